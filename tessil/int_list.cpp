/*
 * Implements the integer lists as a thin layer over a chain of shared cells. Copying either shares
 * the cells or appends fresh ones, and reading walks the chain through intListIterator, whose null
 * result ends each loop.
 */
#include "tessil/int_list.h"

#include <ostream>

#include "tessil/hooks.h"

intList::intList(const intList &other, int copy) {
    if (copy) chain.AppendCopies(other.chain);
    else chain = other.chain;
}

intList &intList::operator=(const intList &other) {
    if (this == &other) return *this;
    tessil_detail::Chain<int> source = other.chain;  // keeps the cells alive if other shares ours
    chain.Reset();
    // Appending to the emptied chain builds new cells, so later changes here leave the other list
    // alone.
    chain.AppendCopies(source);
    return *this;
}

int intList::First() const {
    if (chain.Empty()) {
        InternalError("int_list", __LINE__, "intList::First of empty list");
        return -1;
    }
    return chain.First()->value;
}

int intList::RemoveFirst() {
    if (chain.Empty()) {
        InternalError("int_list", __LINE__, "intList::RemoveFirst of empty list");
        return -1;
    }
    // Read before the removal, which may free the cell.
    int value = chain.First()->value;
    chain.RemoveAfter(nullptr);
    return value;
}

bool intList::Member(int value) const {
    intListIterator next(*this);
    while (int *v = next())
        if (*v == value) return true;
    return false;
}

std::ostream &operator<<(std::ostream &os, const intList &list) {
    intListIterator next(list);
    bool first = true;
    while (int *v = next()) {
        if (!first) os << ' ';
        first = false;
        os << *v;
    }
    return os;
}
