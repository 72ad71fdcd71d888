// A vector of bits in 32-bit words: bit i is bit (i mod 32) of word (i div 32).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace trov {

class TROVBitVector {
public:
    TROVBitVector() = default;
    explicit TROVBitVector(int bits) { SetSize(bits); }
    TROVBitVector(const TROVBitVector &) = delete;
    TROVBitVector &operator=(const TROVBitVector &) = delete;
    ~TROVBitVector() { delete[] words; }

    // Drops the present bits; the new ones are all clear.
    void SetSize(int bits);
    int GetSize() const { return iBitCount; }
    int GetLongSize() const { return (iBitCount + 31) / 32; }
    int GetByteSize() const { return 4 * GetLongSize(); }
    const std::uint32_t *GetWords() const { return words; }

    void Set(int i) { words[i / 32] |= std::uint32_t(1) << (i % 32); }
    void Clear(int i) { words[i / 32] &= ~(std::uint32_t(1) << (i % 32)); }
    bool Test(int i) const { return (words[i / 32] >> (i % 32)) & 1; }
    void ClearAll();
    // Takes the other vector's size and bits.
    void Assign(const TROVBitVector &other);
    // A new vector with the same bits; owned by the caller.
    TROVBitVector *Copy() const;
    // Same bit count and same words.
    bool Equals(const TROVBitVector &other) const;
    void CheckInvariant() const {}

private:
    int iBitCount = 0;
    std::uint32_t *words = nullptr;
};

// The set bits of a vector, kept as their ascending numbers with the vector's size. A state keeps
// its registers, awaited inputs and halt set this way: it holds few true bits among many, and a
// whole vector per state would make the automaton's memory grow with states times registers.
class TROVBitList {
public:
    explicit TROVBitList(const TROVBitVector &bits);
    // The bits given, ascending and each below the size.
    TROVBitList(int size, std::vector<int> bits) : iBitCount(size), iaBits(std::move(bits)) {}
    TROVBitList(TROVBitList &&) = default;
    TROVBitList &operator=(TROVBitList &&) = default;
    TROVBitList(const TROVBitList &) = delete;
    TROVBitList &operator=(const TROVBitList &) = delete;

    int GetSize() const { return iBitCount; }
    const std::vector<int> &GetBits() const { return iaBits; }
    // Same size and the same bits set.
    bool Equals(const TROVBitList &other) const { return iBitCount == other.iBitCount && iaBits == other.iaBits; }
    void CheckInvariant() const {}

private:
    int iBitCount;
    std::vector<int> iaBits;
};

}  // namespace trov
