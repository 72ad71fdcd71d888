/*
 * Allocates, copies and compares the word arrays of bit vectors and gathers set bits into
 * ascending lists; a vector of size 0 has no array, hence the null tests.
 */
#include "automaton/bit_vector.h"

#include <cstring>

namespace trov {

void TROVBitVector::SetSize(int bits) {
    delete[] words;
    words = nullptr;
    iBitCount = bits;
    if (bits > 0) words = new std::uint32_t[GetLongSize()]();
}

void TROVBitVector::ClearAll() {
    if (words) std::memset(words, 0, GetByteSize());
}

void TROVBitVector::Assign(const TROVBitVector &other) {
    SetSize(other.iBitCount);
    if (words) std::memcpy(words, other.words, GetByteSize());
}

TROVBitVector *TROVBitVector::Copy() const {
    TROVBitVector *copy = new TROVBitVector(iBitCount);
    if (words) std::memcpy(copy->words, words, GetByteSize());
    return copy;
}

bool TROVBitVector::Equals(const TROVBitVector &other) const {
    if (iBitCount != other.iBitCount) return false;
    // Whole words are compared, so the bits past the size in the last word must stay clear in both
    // vectors.
    return !words || std::memcmp(words, other.words, GetByteSize()) == 0;
}

// Words without a set bit are skipped whole.
TROVBitList::TROVBitList(const TROVBitVector &bits) : iBitCount(bits.GetSize()) {
    const std::uint32_t *words = bits.GetWords();
    std::size_t count = 0;
    for (int w = 0; w < bits.GetLongSize(); w++) count += static_cast<std::size_t>(__builtin_popcount(words[w]));
    iaBits.reserve(count);
    // Clearing the lowest set bit each round gives ascending numbers: word 1 holding binary 1010
    // yields 33, then 35.
    for (int w = 0; w < bits.GetLongSize(); w++)
        for (std::uint32_t word = words[w]; word; word &= word - 1) iaBits.push_back(32 * w + __builtin_ctz(word));
}

}  // namespace trov
