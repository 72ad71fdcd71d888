/*
 * Holds the size and bit table shared by exit sets and their longer operations; Map looks no
 * further than the Size that DefineExitSetSize gives.
 */
#include "brame/exit_set.h"

namespace brame {

int ExitSet::Size = 0;
uint64_t *ExitSet::BIT = nullptr;
bool ExitSet::SizeDefined = false;

int DefineExitSetSize(int n) {
    // The cast turns a negative n into a huge one, so it is refused too.
    if (unsigned(n) > 64) return -1;
    delete[] ExitSet::BIT;
    ExitSet::Size = n;
    ExitSet::BIT = new uint64_t[n > 0 ? n : 1];
    for (int i = 0; i < n; i++) ExitSet::BIT[i] = uint64_t(1) << i;
    ExitSet::SizeDefined = true;
    return n;
}

void ClearExitSets() {
    if (!ExitSet::SizeDefined) return;
    ExitSet::SizeDefined = false;
    delete[] ExitSet::BIT;
    ExitSet::BIT = nullptr;
}

int TrueExitLevel(int level) { return level; }

int ParallelCodes(int levels) {
    if (levels <= 0) return 2;
    return levels < ExitSet::Size ? levels + 1 : ExitSet::Size + 1;
}

void ExitSet::Map(void (*f)(int)) const {
    for (int i = 0; i < Size; i++)
        if (Member(i)) f(i);
}

void ExitSet::ChopToMaxiMin(const ExitSet &b) {
    if (b.word == 0) return;
    if (word == 0) {
        word = b.word;
        return;
    }
    uint64_t a = word;
    // The left side adds to a the members of b from a's smallest up; the right side masks off what
    // is below b's smallest. {0, 2} with {1, 3} gives 5 | 10 = 15, then 14, which is {1, 2, 3}.
    word = ((-a & b.word) | a) & ((-b.word) | b.word);
}

std::ostream &operator<<(std::ostream &out, const ExitSet &set) {
    for (int i = 0; i < 64; i++)
        if (set.Member(i)) out << i << ' ';
    return out;
}

}  // namespace brame
