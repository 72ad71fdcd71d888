// Lists of integers: access lists, equation and statement numbers, free-variable lists.
//
// Cells are shared the way IndexList shares them: a plain copy, intList(other, 0) and Concat walk
// the same cells, which stay valid as long as any list can reach them.
#pragma once

#include <iosfwd>

#include "tessil/cell_chain.h"

class intList {
public:
    intList() = default;
    explicit intList(const int &value) { Append(value); }
    // copy non-zero: new cells; zero: shares the other list's cells.
    intList(const intList &other, int copy);
    // A plain copy shares the cells.
    intList(const intList &other) = default;
    intList(intList &&other) noexcept = default;
    // Forgets the own cells, then appends copies of the other list's values.
    intList &operator=(const intList &other);
    intList &operator=(intList &&other) noexcept = default;

    void Append(const int &value) { chain.Append(value); }
    // At the head.
    void Cons(const int &value) { chain.Cons(value); }
    // Links the other list's cells after ours; both lists then share them.
    void Concat(intList &other) { chain.Concat(other.chain); }
    // Appends a copy of every value of the other list.
    void Merge(const intList &other) { chain.AppendCopies(other.chain); }

    int Length() const { return chain.Length(); }
    bool Empty() const { return chain.Empty(); }
    // The first value; on an empty list an internal error, then -1.
    int First() const;
    // Removes the first value and returns it; on an empty list an internal error, then -1.
    int RemoveFirst();
    bool Member(int value) const;

    void DeleteCells() { chain.Reset(); }
    void ResetToEmpty() { chain.Reset(); }

private:
    friend class intListIterator;
    tessil_detail::Chain<int> chain;
};

// The values separated by single blanks.
std::ostream &operator<<(std::ostream &, const intList &);

class intListIterator {
public:
    explicit intListIterator(const intList &list) : walk(list.chain) {}
    // A pointer to the next value, null after the last.
    int *operator()() { return walk(); }

private:
    tessil_detail::ChainWalker<int> walk;
};
