// Growable arrays of indexes and of integers: argument type lists, exclusion lists, exec lists.
#pragma once

#include <algorithm>
#include <new>
#include <ostream>
#include <type_traits>

#include "tessil/hooks.h"
#include "tessil/index.h"

namespace tolk {

// One growable array for both element types. Checks names what differs: the internal-error
// unit, lines and texts, and the value a bad index answers.
template <class T, class Checks> class GrowableArray {
    // A short list keeps its elements in place of the pointer to them: most lists of the ic (the
    // variables of a call, the argument types of a function) hold one or two, and a heap block each
    // would cost more than the list.
    static constexpr int InPlace = int(sizeof(T *) / sizeof(T));
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "a growable array holds plain values");

public:
    GrowableArray() : store{nullptr}, length(0), capacity(InPlace) {}
    ~GrowableArray() { Free(); }
    GrowableArray(const GrowableArray &other) : GrowableArray() { *this = other; }
    GrowableArray &operator=(const GrowableArray &other) {
        if (this == &other)
            return *this;
        Free();
        capacity = other.capacity > InPlace ? other.capacity : InPlace;
        if (capacity > InPlace)
            store.items = new T[capacity];
        length = other.length;
        std::copy(other.Data(), other.Data() + length, Data());
        return *this;
    }

    // The capacity doubles, so a long list costs linear time to build.
    void Cons(T value) {
        if (length == capacity) {
            int larger_capacity = capacity > 0 ? capacity * 2 : 4;
            T *larger = new T[larger_capacity];
            std::copy(Data(), Data() + length, larger);
            Free();
            store.items = larger;
            capacity = larger_capacity;
        }
        new (Data() + length) T(value);
        length++;
    }
    void Remove() {
        if (length == 0) {
            InternalError(Checks::unit, Checks::remove_line, Checks::remove_text);
            return;
        }
        length--;
    }
    void Flush() { length = 0; }
    int Length() const { return length; }
    int IsEmpty() const { return length == 0; }
    int Capacity() const { return capacity; }
    T operator[](int i) const {
        if (i < 0 || i >= length) {
            InternalError(Checks::unit, Checks::index_line, Checks::index_text);
            return Checks::Bad();
        }
        return Data()[i];
    }

private:
    bool OnHeap() const { return capacity > InPlace; }
    T *Data() { return OnHeap() ? store.items : reinterpret_cast<T *>(store.place); }
    const T *Data() const { return OnHeap() ? store.items : reinterpret_cast<const T *>(store.place); }
    void Free() {
        if (OnHeap())
            delete[] store.items;
        capacity = InPlace;
    }

    union Store {
        T *items;
        alignas(T) unsigned char place[sizeof(T *)];
    } store;
    int length;
    int capacity;
};

struct IndexDArrayChecks {
    static constexpr const char *unit = "indexlist";
    static constexpr int remove_line = 89;
    static constexpr const char *remove_text = "IndexDArray::Remove = null size";
    static constexpr int index_line = 107;
    static constexpr const char *index_text = "IndexDArray[] = index outside range";
    static Index Bad() { return Index(); }
};

struct IntListChecks {
    static constexpr const char *unit = "integerlist";
    static constexpr int remove_line = 79;
    static constexpr const char *remove_text = "IntList::Remove = null size";
    static constexpr int index_line = 110;
    static constexpr const char *index_text = "IntList[] = index outside range";
    static int Bad() { return -1; }
};

// Classes rather than aliases: the parser's value union declares them ahead.
class IndexDArray : public GrowableArray<Index, IndexDArrayChecks> {
public:
    explicit IndexDArray(int = 0) {}
};

class IntList : public GrowableArray<int, IntListChecks> {
public:
    IntList() = default;
    explicit IntList(int value) { Cons(value); }
};

// Elements separated by ",", nothing around them.
std::ostream &operator<<(std::ostream &out, const IndexDArray &list);
// Elements separated by ", ".
std::ostream &operator<<(std::ostream &out, const IntList &list);

}  // namespace tolk
