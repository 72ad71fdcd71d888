// Sets of exit levels (completion codes) 0 to 63 in one word.
#pragma once

#include <cstdint>
#include <ostream>

namespace brame {

class ExitSet {
public:
    static int Size;
    static uint64_t *BIT;
    static bool SizeDefined;

    ExitSet() : word(0) {}

    int Member(int i) const { return (word & (uint64_t(1) << i)) != 0; }
    int Isempty() const { return word == 0; }
    ExitSet &operator|=(int i) {
        word |= uint64_t(1) << i;
        return *this;
    }
    ExitSet operator|(const ExitSet &b) const { return ExitSet(word | b.word); }
    // Left without the members of right.
    ExitSet operator-(const ExitSet &b) const { return ExitSet(word & ~b.word); }
    bool operator==(const ExitSet &b) const { return word == b.word; }
    bool operator!=(const ExitSet &b) const { return word != b.word; }
    // Calls f with each member, increasing.
    void Map(void (*f)(int)) const;
    // The union, without the levels below the larger of the two smallest members.
    void ChopToMaxiMin(const ExitSet &b);
    uint64_t Word() const { return word; }

private:
    explicit ExitSet(uint64_t w) : word(w) {}
    uint64_t word;
};

// n levels (at most 64, else -1 and nothing changes).
int DefineExitSetSize(int n);
void ClearExitSets();
int TrueExitLevel(int level);
// The codes of a parallel whose row gives that count of levels: one more, two at least. No exit
// leaves at a level past the exit set, so a count past it gives the set's size and one more: a
// damaged count makes no wire for each level it names.
int ParallelCodes(int levels);
std::ostream &operator<<(std::ostream &, const ExitSet &);

}  // namespace brame
