#include "blesk/int_set.h"

#include <bitset>

#include "tessil/hooks.h"

namespace blesk {

namespace {

constexpr int WordBits = 32;

std::uint32_t Mask(int e) { return std::uint32_t(1) << (e % WordBits); }

void Misuse(int line, const char *text) { InternalError("intset", line, text); }

}  // namespace

IntSet::IntSet(int n) : bound(n < 1 ? 1 : n), words(std::size_t((bound + WordBits - 1) / WordBits), 0) {}

bool IntSet::operator[](int e) const {
    if (e < 0) {
        Misuse(__LINE__, "negative element");
        return false;
    }
    if (e >= bound) return false;
    return words[std::size_t(e / WordBits)] & Mask(e);
}

IntSet &IntSet::operator|=(int e) {
    if (e < 0 || e >= bound) Misuse(__LINE__, "element outside the set's bound");
    else words[std::size_t(e / WordBits)] |= Mask(e);
    return *this;
}

IntSet &IntSet::operator-=(int e) {
    if (e < 0 || e >= bound) Misuse(__LINE__, "element outside the set's bound");
    else words[std::size_t(e / WordBits)] &= ~Mask(e);
    return *this;
}

IntSet &IntSet::operator|=(const IntSet &s) {
    if (s.words.size() != words.size()) {
        Misuse(__LINE__, "union of sets of different sizes");
        return *this;
    }
    for (std::size_t i = 0; i < words.size(); ++i) words[i] |= s.words[i];
    return *this;
}

IntSet &IntSet::operator-=(const IntSet &s) {
    if (s.words.size() != words.size() || s.bound != bound) {
        Misuse(__LINE__, "difference of sets of different sizes");
        return *this;
    }
    for (std::size_t i = 0; i < words.size(); ++i) words[i] &= ~s.words[i];
    return *this;
}

IntSet &IntSet::operator=(const IntSet &s) {
    if (this == &s) return *this;
    if (s.words.size() != words.size() || s.bound != bound) {
        Misuse(__LINE__, "copy between sets of different sizes");
        return *this;
    }
    words = s.words;
    return *this;
}

void IntSet::SetToAAndB(const IntSet &a, const IntSet &b) {
    if (a.words.size() != words.size() || b.words.size() != words.size()) {
        Misuse(__LINE__, "intersection of sets of different sizes");
        return;
    }
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = a.words[i] & b.words[i];
}

bool IntSet::IsEmpty() const {
    for (std::uint32_t w : words)
        if (w) return false;
    return true;
}

bool IntSet::IsDisjointFrom(const IntSet &s) const {
    if (s.bound != bound) {
        Misuse(__LINE__, "sets of different bounds compared");
        return false;
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] & s.words[i]) return false;
    return true;
}

int IntSet::Cardinal() const {
    int count = 0;
    for (std::uint32_t w : words) count += int(std::bitset<WordBits>(w).count());
    return count;
}

bool IntSet::operator==(const IntSet &s) const {
    if (s.bound != bound) return false;
    if (s.words.size() != words.size()) {
        Misuse(__LINE__, "sets of one bound and different sizes");
        return false;
    }
    return words == s.words;
}

bool IntSet::operator<(const IntSet &s) const {
    if (bound != s.bound) return bound < s.bound;
    if (s.words.size() != words.size()) {
        Misuse(__LINE__, "sets of one bound and different sizes");
        return false;
    }
    for (std::size_t i = words.size(); i-- > 0;)
        if (words[i] != s.words[i]) return words[i] < s.words[i];
    return false;
}

void IntSet::Reset() {
    for (std::uint32_t &w : words) w = 0;
}

void IntSet::ExpandInto(int *values, int m) const {
    int n = m < bound ? m : bound;
    for (int e = 0; e < n; ++e) values[e] = (*this)[e] ? 1 : 0;
}

int IntSet::Min() const {
    IntSetIterator next(*this);
    int e = next();
    if (e < 0) Misuse(__LINE__, "smallest element of an empty set");
    return e;
}

IntSet *IntSet::SubSet(int a, int b) const {
    if (a < 0 || a >= bound || b < 0 || b >= bound || b < a) {
        Misuse(__LINE__, "subset outside the set's bound");
        return new IntSet(bound);
    }
    auto *subset = new IntSet(bound);
    IntSetIterator next(*this);
    for (int e = next(); e >= 0 && e <= b; e = next())
        if (e >= a) *subset |= e;
    return subset;
}

void IntSet::MapOr(IntSet **table, const IntSet &s) const {
    IntSetIterator next(*this);
    for (int e = next(); e >= 0; e = next()) *table[e] |= s;
}

void IntSet::MapOr(IntSet &s, IntSet **table) const {
    IntSetIterator next(*this);
    for (int e = next(); e >= 0; e = next()) s |= *table[e];
}

std::ostream &operator<<(std::ostream &os, const IntSet &s) {
    IntSetIterator next(s);
    for (int e = next(); e >= 0; e = next()) os << ' ' << e;
    return os;
}

int IntSetIterator::operator()() {
    int words = int(set.words.size());
    while (next < words * WordBits) {
        std::uint32_t word = set.words[std::size_t(next / WordBits)] >> (next % WordBits);
        if (!word) {
            next = (next / WordBits + 1) * WordBits;
            continue;
        }
        // The lowest bit set from here on.
        int e = next;
        while (!(word & 1)) {
            word >>= 1;
            ++e;
        }
        next = e + 1;
        return e;
    }
    next = words * WordBits;
    return -1;
}

}  // namespace blesk
