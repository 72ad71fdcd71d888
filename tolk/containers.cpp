#include "tolk/containers.h"

#include "tessil/hooks.h"

namespace tolk {

IndexDArray::IndexDArray(int) : items(new Index[4]), length(0), capacity(4) {}

IndexDArray &IndexDArray::operator=(const IndexDArray &other) {
    if (this == &other)
        return *this;
    Index *fresh = new Index[other.capacity];
    for (int i = 0; i < other.length; i++)
        fresh[i] = other.items[i];
    delete[] items;
    items = fresh;
    length = other.length;
    capacity = other.capacity;
    return *this;
}

void IndexDArray::Cons(Index index) {
    if (length == capacity) {
        Index *larger = new Index[capacity + 4];
        for (int i = 0; i < length; i++)
            larger[i] = items[i];
        delete[] items;
        items = larger;
        capacity += 4;
    }
    items[length++] = index;
}

void IndexDArray::Remove() {
    if (length == 0) {
        InternalError("indexlist", 89, "IndexDArray::Remove = null size");
        return;
    }
    length--;
}

Index IndexDArray::operator[](int i) const {
    if (i < 0 || i >= length) {
        InternalError("indexlist", 107, "IndexDArray[] = index outside range");
        return Index();
    }
    return items[i];
}

IntList::IntList() : items(new int[4]), length(0), capacity(4) {}

IntList::IntList(int value) : IntList() {
    Cons(value);
}

IntList &IntList::operator=(const IntList &other) {
    if (this == &other)
        return *this;
    int *fresh = new int[other.capacity];
    for (int i = 0; i < other.length; i++)
        fresh[i] = other.items[i];
    delete[] items;
    items = fresh;
    length = other.length;
    capacity = other.capacity;
    return *this;
}

void IntList::Cons(int value) {
    if (length == capacity) {
        int *larger = new int[capacity + 4];
        for (int i = 0; i < length; i++)
            larger[i] = items[i];
        delete[] items;
        items = larger;
        capacity += 4;
    }
    items[length++] = value;
}

void IntList::Remove() {
    if (length == 0) {
        InternalError("integerlist", 79, "IntList::Remove = null size");
        return;
    }
    length--;
}

int IntList::operator[](int i) const {
    if (i < 0 || i >= length) {
        InternalError("integerlist", 110, "IntList[] = index outside range");
        return -1;
    }
    return items[i];
}

std::ostream &operator<<(std::ostream &out, const IndexDArray &list) {
    for (int i = 0; i < list.Length(); i++)
        out << (i ? "," : "") << list[i];
    return out;
}

std::ostream &operator<<(std::ostream &out, const IntList &list) {
    for (int i = 0; i < list.Length(); i++)
        out << (i ? ", " : "") << list[i];
    return out;
}

}  // namespace tolk
