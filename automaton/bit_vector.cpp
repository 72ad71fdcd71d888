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
    return !words || std::memcmp(words, other.words, GetByteSize()) == 0;
}

}  // namespace trov
