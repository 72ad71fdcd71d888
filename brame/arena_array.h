// A list of fixed length in the module's arena: a pointer and a count where a vector would be three
// words and a heap block of its own. Statements of a large module hold a hundred thousand of them.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "tessil/arena.h"

namespace brame {

template <class T>
class ArenaArray {
public:
    ArenaArray() = default;
    explicit ArenaArray(const std::vector<T> &list) : count(int(list.size())) {
        if (list.empty()) return;
        items = static_cast<T *>(tessil::ArenaAllocate(sizeof(T) * list.size()));
        for (int i = 0; i < count; i++) ::new (&items[i]) T(list[std::size_t(i)]);
    }
    // The items' room is the arena's; only what they hold themselves is freed here.
    ~ArenaArray() {
        for (int i = 0; i < count; i++) items[i].~T();
    }
    ArenaArray(const ArenaArray &) = delete;
    ArenaArray &operator=(const ArenaArray &) = delete;

    int size() const { return count; }
    bool empty() const { return count == 0; }
    T &operator[](int i) { return items[i]; }
    const T &operator[](int i) const { return items[i]; }
    T *begin() { return items; }
    T *end() { return items + count; }
    const T *begin() const { return items; }
    const T *end() const { return items + count; }

private:
    T *items = nullptr;
    int count = 0;
};

}  // namespace brame
