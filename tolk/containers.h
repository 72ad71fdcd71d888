// Growable arrays of indexes and of integers: argument type lists, exclusion lists, exec lists.
#pragma once

#include <ostream>

#include "tessil/index.h"

namespace tolk {

class IndexDArray {
public:
    explicit IndexDArray(int unused = 0);
    ~IndexDArray() { delete[] items; }
    IndexDArray(const IndexDArray &other) : IndexDArray() { *this = other; }
    IndexDArray &operator=(const IndexDArray &other);

    void Cons(Index index);
    void Remove();
    void Flush() { length = 0; }
    int Length() const { return length; }
    Index operator[](int i) const;

private:
    Index *items;
    int length;
    int capacity;
};

class IntList {
public:
    IntList();
    explicit IntList(int value);
    ~IntList() { delete[] items; }
    IntList(const IntList &other) : IntList() { *this = other; }
    IntList &operator=(const IntList &other);

    void Cons(int value);
    void Remove();
    void Flush() { length = 0; }
    int Length() const { return length; }
    int IsEmpty() const { return length == 0; }
    int operator[](int i) const;

private:
    int *items;
    int length;
    int capacity;
};

// Elements separated by ",", nothing around them.
std::ostream &operator<<(std::ostream &out, const IndexDArray &list);
// Elements separated by ", ".
std::ostream &operator<<(std::ostream &out, const IntList &list);

}  // namespace tolk
