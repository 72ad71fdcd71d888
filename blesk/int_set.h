// A bounded set of small non-negative integers (elements 0 to n-1 for a set of bound n), kept as
// the sorted list of its elements. Copies share that list until one of them changes, so the
// dependency analysis can hand one set to many expressions and pay for its elements only where
// they differ; each operation costs a pass over the elements of the sets involved, not over the
// bound. Misuse (an element outside the bound, sets of different sizes mixed) is an internal
// error; the size of a set is its bound rounded up to a multiple of 32.
// One thread. Figure (bench/blesk-soft-huge, Release, 20k lines): 3.7 s and 235 MB with bit
// arrays of the bound's size, 1.5 s and 68 MB with these lists. A union with a set that holds the
// other copies nothing.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

namespace blesk {

class IntSet {
public:
    // Bound 0, no element.
    IntSet() = default;
    // Empty, of bound n; a bound below 1 is taken as 1.
    explicit IntSet(int n);
    // Of bound n, holding the elements listed in increasing order without repeats, each below n.
    IntSet(int n, std::vector<int> sorted);

    int UpperBound() const { return bound; }
    // False for an element at or above the bound; a negative one is an internal error.
    bool operator[](int e) const;
    IntSet &operator|=(int e);
    IntSet &operator-=(int e);
    // Every element of s added (the sizes must agree), or removed (the bounds must agree).
    IntSet &operator|=(const IntSet &s);
    IntSet &operator-=(const IntSet &s);
    // The elements of s; the bounds must agree.
    IntSet &operator=(const IntSet &s);
    IntSet(const IntSet &s) = default;
    // This set becomes a and b.
    void SetToAAndB(const IntSet &a, const IntSet &b);
    bool IsEmpty() const { return Size() == 0; }
    bool IsDisjointFrom(const IntSet &s) const;
    int Cardinal() const { return int(Size()); }
    bool operator==(const IntSet &s) const;
    // By bound, then by the highest element in one set and not in the other: the set holding it is
    // the greater.
    bool operator<(const IntSet &s) const;
    void Reset() { elements.reset(); }
    // values[e] = 1 or 0 for every e below both the bound and m.
    void ExpandInto(int *values, int m) const;
    // The smallest element; an empty set is an internal error.
    int Min() const;
    // A new set of the same bound holding the elements from a to b inclusive; the caller owns it.
    IntSet *SubSet(int a, int b) const;
    // For each element e, table[e] receives every element of s.
    void MapOr(IntSet **table, const IntSet &s) const;
    // For each element e, s receives every element of table[e].
    void MapOr(IntSet &s, IntSet **table) const;
    // The elements in increasing order; empty for an empty set.
    const std::vector<int> &Elements() const { return elements ? *elements : NoElements(); }
    // True when both sets share one list of elements (and so are equal).
    bool SharesElementsWith(const IntSet &s) const { return elements && elements == s.elements; }

private:
    friend class IntSetIterator;
    static const std::vector<int> &NoElements();
    std::size_t Size() const { return elements ? elements->size() : 0; }
    int Words() const { return (bound + 31) / 32; }
    // The list, copied first when another set shares it.
    std::vector<int> &Own();
    int bound = 0;
    std::shared_ptr<std::vector<int>> elements;  // null when empty
};

// " e" for each element in increasing order: an empty set writes nothing.
std::ostream &operator<<(std::ostream &os, const IntSet &s);

// The elements in increasing order, then -1 for ever. Elements added to the set behind the last
// one returned are not seen; those ahead of it are.
class IntSetIterator {
public:
    explicit IntSetIterator(const IntSet &set) : set(set) {}
    int operator()();

private:
    const IntSet &set;
    int next = 0;  // the element to look at first
};

}  // namespace blesk
