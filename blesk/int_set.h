// A bounded set of small non-negative integers kept as a bit array: element e of a set of bound n
// (elements 0 to n-1) is bit e mod 32 of word e div 32. The dependency analysis keeps its sets of
// actions, variables and calls this way, so that a union, a difference or a comparison costs one
// pass over the words. Misuse (an element outside the bound, sets of different sizes mixed) is an
// internal error.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace blesk {

class IntSet {
public:
    // Bound 0, no words.
    IntSet() = default;
    // Empty, of bound n; a bound below 1 is taken as 1.
    explicit IntSet(int n);

    int UpperBound() const { return bound; }
    // False for an element at or above the bound; a negative one is an internal error.
    bool operator[](int e) const;
    IntSet &operator|=(int e);
    IntSet &operator-=(int e);
    // Every element of s added (the word counts must agree), or removed (the bounds must agree).
    IntSet &operator|=(const IntSet &s);
    IntSet &operator-=(const IntSet &s);
    // The elements of s, into this set's own storage; the bounds must agree.
    IntSet &operator=(const IntSet &s);
    IntSet(const IntSet &s) = default;
    // This set becomes a and b.
    void SetToAAndB(const IntSet &a, const IntSet &b);
    bool IsEmpty() const;
    bool IsDisjointFrom(const IntSet &s) const;
    int Cardinal() const;
    bool operator==(const IntSet &s) const;
    // By bound, then by the words as unsigned numbers from the highest down.
    bool operator<(const IntSet &s) const;
    void Reset();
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

private:
    friend class IntSetIterator;
    int bound = 0;
    std::vector<std::uint32_t> words;
};

// " e" for each element in increasing order: an empty set writes nothing.
std::ostream &operator<<(std::ostream &os, const IntSet &s);

// The elements in increasing order, then -1 for ever.
class IntSetIterator {
public:
    explicit IntSetIterator(const IntSet &set) : set(set) {}
    int operator()();

private:
    const IntSet &set;
    int next = 0;  // the element to look at first
};

}  // namespace blesk
