/*
 * Works on sorted element lists that several sets may share. Adding or removing one element goes
 * through Own, which splits the list off when another set holds it; an operation on two sets
 * builds a new list or takes over the other set's pointer, so no third set sees the change. A null
 * list reads as empty through Elements and Size. After a misuse report each method falls back to a
 * fixed result: the set unchanged or empty, false, or -1.
 */
#include "blesk/int_set.h"

#include <algorithm>
#include <iterator>

#include "tessil/hooks.h"

namespace blesk {

namespace {

void Misuse(int line, const char *text) { InternalError("intset", line, text); }

}  // namespace

IntSet::IntSet(int n) : bound(n < 1 ? 1 : n) {}

IntSet::IntSet(int n, std::vector<int> sorted) : bound(n < 1 ? 1 : n) {
    if (sorted.empty()) return;
    // The list is taken as sorted, so testing its two ends bounds everything between them. After a
    // report the set stays empty.
    if (sorted.front() < 0 || sorted.back() >= bound) Misuse(__LINE__, "element outside the set's bound");
    else elements = std::make_shared<std::vector<int>>(std::move(sorted));
}

// Gives Elements something to refer to when the pointer is null; one static vector serves all
// empty sets.
const std::vector<int> &IntSet::NoElements() {
    static const std::vector<int> none;
    return none;
}

// Changes in place must go through here: writing straight to a shared list would alter the other
// sets that hold it. From null it makes an empty list, which the caller has to fill.
std::vector<int> &IntSet::Own() {
    if (!elements) elements = std::make_shared<std::vector<int>>();
    else if (elements.use_count() > 1) elements = std::make_shared<std::vector<int>>(*elements);
    return *elements;
}

bool IntSet::operator[](int e) const {
    if (e < 0) {
        Misuse(__LINE__, "negative element");
        return false;
    }
    const std::vector<int> &list = Elements();
    return std::binary_search(list.begin(), list.end(), e);
}

IntSet &IntSet::operator|=(int e) {
    if (e < 0 || e >= bound) {
        Misuse(__LINE__, "element outside the set's bound");
        return *this;
    }
    // An element above the last one is appended without a search or a shift, so a set filled in
    // increasing order stays cheap.
    if (elements && !elements->empty() && elements->back() < e) {
        Own().push_back(e);
        return *this;
    }
    const std::vector<int> &list = Elements();
    auto at = std::lower_bound(list.begin(), list.end(), e);
    if (at != list.end() && *at == e) return *this;
    // Kept as an index because Own may put a new vector in place, and the iterator would still
    // point into the old one.
    std::size_t position = std::size_t(at - list.begin());
    std::vector<int> &own = Own();
    own.insert(own.begin() + std::ptrdiff_t(position), e);
    return *this;
}

IntSet &IntSet::operator-=(int e) {
    if (e < 0 || e >= bound) {
        Misuse(__LINE__, "element outside the set's bound");
        return *this;
    }
    const std::vector<int> &list = Elements();
    auto at = std::lower_bound(list.begin(), list.end(), e);
    if (at == list.end() || *at != e) return *this;
    std::size_t position = std::size_t(at - list.begin());
    std::vector<int> &own = Own();
    own.erase(own.begin() + std::ptrdiff_t(position));
    // Null is the form of an empty set, so the list goes with its last element.
    if (own.empty()) elements.reset();
    return *this;
}

IntSet &IntSet::operator|=(const IntSet &s) {
    // Only the word counts are compared: bounds 33 and 64 both give 2 words and may be united, 32
    // and 33 give 1 and 2 and may not.
    if (s.Words() != Words()) {
        Misuse(__LINE__, "union of sets of different sizes");
        return *this;
    }
    if (s.IsEmpty() || SharesElementsWith(s)) return *this;
    if (IsEmpty()) {
        elements = s.elements;
        return *this;
    }
    // A set that holds the other one keeps, or takes, its list: nothing is copied.
    const std::vector<int> &a = *elements, &b = *s.elements;
    if (b.size() <= a.size() && std::includes(a.begin(), a.end(), b.begin(), b.end())) return *this;
    if (a.size() <= b.size() && std::includes(b.begin(), b.end(), a.begin(), a.end())) {
        elements = s.elements;
        return *this;
    }
    std::vector<int> merged;
    merged.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
    elements = std::make_shared<std::vector<int>>(std::move(merged));
    return *this;
}

IntSet &IntSet::operator-=(const IntSet &s) {
    if (s.Words() != Words() || s.bound != bound) {
        Misuse(__LINE__, "difference of sets of different sizes");
        return *this;
    }
    if (IsEmpty() || s.IsEmpty()) return *this;
    if (SharesElementsWith(s)) {
        elements.reset();
        return *this;
    }
    std::vector<int> rest;
    std::set_difference(elements->begin(), elements->end(), s.elements->begin(), s.elements->end(),
                        std::back_inserter(rest));
    // Nothing was removed: the old list stays, and with it the sharing with other sets.
    if (rest.size() == elements->size()) return *this;
    if (rest.empty()) elements.reset();
    else elements = std::make_shared<std::vector<int>>(std::move(rest));
    return *this;
}

IntSet &IntSet::operator=(const IntSet &s) {
    if (this == &s) return *this;
    // Assignment does not change the bound. A default-constructed set has bound 0 and so refuses a
    // set of bound 8; copy construction is the way to take over a bound.
    if (s.Words() != Words() || s.bound != bound) {
        Misuse(__LINE__, "copy between sets of different sizes");
        return *this;
    }
    elements = s.elements;
    return *this;
}

void IntSet::SetToAAndB(const IntSet &a, const IntSet &b) {
    if (a.Words() != Words() || b.Words() != Words()) {
        Misuse(__LINE__, "intersection of sets of different sizes");
        return;
    }
    // Collected apart before the own list is touched, so a or b may be this very set.
    std::vector<int> both;
    const std::vector<int> &x = a.Elements(), &y = b.Elements();
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(both));
    if (both.empty()) elements.reset();
    else elements = std::make_shared<std::vector<int>>(std::move(both));
}

bool IntSet::IsDisjointFrom(const IntSet &s) const {
    if (s.bound != bound) {
        Misuse(__LINE__, "sets of different bounds compared");
        return false;
    }
    const std::vector<int> &a = Elements(), &b = s.Elements();
    // One walk over both lists, moving on in the one with the smaller element: for {1,4} and {2,4}
    // it passes 1, then 2, and stops at the common 4.
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) return false;
        if (a[i] < b[j]) ++i;
        else ++j;
    }
    return true;
}

bool IntSet::operator==(const IntSet &s) const {
    if (s.bound != bound) return false;
    return SharesElementsWith(s) || Elements() == s.Elements();
}

// Compares from the largest elements down: {3,7} is below {5,7} because 3 < 5 after the equal 7s,
// and {7} is below {3,7} because it runs out first.
bool IntSet::operator<(const IntSet &s) const {
    if (bound != s.bound) return bound < s.bound;
    const std::vector<int> &a = Elements(), &b = s.Elements();
    auto i = a.rbegin(), j = b.rbegin();
    for (; i != a.rend() && j != b.rend(); ++i, ++j)
        if (*i != *j) return *i < *j;
    return i == a.rend() && j != b.rend();
}

void IntSet::ExpandInto(int *values, int m) const {
    // Entries from n up are not written, so with m above the bound the tail of values keeps what
    // it held.
    int n = m < bound ? m : bound;
    for (int e = 0; e < n; ++e) values[e] = 0;
    for (int e : Elements()) {
        if (e >= n) break;
        values[e] = 1;
    }
}

int IntSet::Min() const {
    if (IsEmpty()) {
        Misuse(__LINE__, "smallest element of an empty set");
        return -1;
    }
    return elements->front();
}

IntSet *IntSet::SubSet(int a, int b) const {
    if (a < 0 || a >= bound || b < 0 || b >= bound || b < a) {
        Misuse(__LINE__, "subset outside the set's bound");
        return new IntSet(bound);
    }
    const std::vector<int> &list = Elements();
    // Both ends are included: from {1,4,6,9}, a = 4 and b = 6 give {4,6}. A range without elements
    // gives an empty set.
    return new IntSet(bound, std::vector<int>(std::lower_bound(list.begin(), list.end(), a),
                                              std::upper_bound(list.begin(), list.end(), b)));
}

// The table is indexed by element value, so it needs a set at each element of this one; its other
// entries are not read.
void IntSet::MapOr(IntSet **table, const IntSet &s) const {
    for (int e : Elements()) *table[e] |= s;
}

void IntSet::MapOr(IntSet &s, IntSet **table) const {
    for (int e : Elements()) s |= *table[e];
}

std::ostream &operator<<(std::ostream &os, const IntSet &s) {
    for (int e : s.Elements()) os << ' ' << e;
    return os;
}

// Searches afresh from next at each call and keeps no position in the list, so the set may change
// between calls. For {2,5} next goes 0, 3, 6, and at the end it is parked at the bound.
int IntSetIterator::operator()() {
    const std::vector<int> &list = set.Elements();
    auto at = std::lower_bound(list.begin(), list.end(), next);
    if (at == list.end()) {
        if (next < set.bound) next = set.bound;
        return -1;
    }
    next = *at + 1;
    return *at;
}

}  // namespace blesk
