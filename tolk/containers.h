// Growable arrays of indexes and of integers: argument type lists, exclusion lists, exec lists.
#pragma once

#include <ostream>

#include "tessil/hooks.h"
#include "tessil/index.h"

namespace tolk {

// One growable array for both element types. Checks names what differs: the internal-error
// unit, lines and texts, and the value a bad index answers.
template <class T, class Checks> class GrowableArray {
public:
    GrowableArray() : items(new T[4]), length(0), capacity(4) {}
    ~GrowableArray() { delete[] items; }
    GrowableArray(const GrowableArray &other) : GrowableArray() { *this = other; }
    GrowableArray &operator=(const GrowableArray &other) {
        if (this == &other)
            return *this;
        T *fresh = new T[other.capacity];
        for (int i = 0; i < other.length; i++)
            fresh[i] = other.items[i];
        delete[] items;
        items = fresh;
        length = other.length;
        capacity = other.capacity;
        return *this;
    }

    // The capacity doubles, so a long list costs linear time to build.
    void Cons(T value) {
        if (length == capacity) {
            int larger_capacity = capacity * 2;
            T *larger = new T[larger_capacity];
            for (int i = 0; i < length; i++)
                larger[i] = items[i];
            delete[] items;
            items = larger;
            capacity = larger_capacity;
        }
        items[length++] = value;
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
        return items[i];
    }

private:
    T *items;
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
