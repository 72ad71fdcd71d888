// Sets of goloop indexes. Sets of one origin share one reference-counted word array taken from a
// private pool, so copying a set (done at every statement visit of the static analysis) costs a
// pointer copy; | and & write fresh arrays, |= and &= copy on write.
//
// Up to DenseLimit goloops an array is a bit map: word 0 the reference count, then the membership
// bits, 32 per word. Beyond, a bit map per set would grow with the square of the module, while a
// set holds the few loops one instant can reach: the array is then word 0 the reference count,
// word 1 the member count, word 2 its capacity class, then the members in increasing order.
#pragma once

#include <ostream>

namespace brame {

class GoloopSet {
public:
    static constexpr int ChunkGoloopWordSize = 1022;
    static constexpr int DenseLimit = 1024;
    static int Size;
    static int ArraySize;
    static long *EmptyValue;
    static unsigned long *BIT;
    static long *Singletons;
    static bool SizeDefined;
    static bool Sparse;
    static long *Free;

    struct GoloopChunkRecord {
        long *chunk;
        GoloopChunkRecord *next;
    };
    static GoloopChunkRecord *ChunkList;

    // The empty set. One made before the size is known holds no array: it reads as the empty
    // set and takes one when first changed.
    GoloopSet();
    explicit GoloopSet(int i);
    GoloopSet(const GoloopSet &other);
    GoloopSet &operator=(const GoloopSet &other);
    ~GoloopSet();

    int Member(int i) const;
    // The least member not below from, or -1.
    int Next(int from) const;
    int Isempty() const;
    bool operator==(const GoloopSet &b) const;
    bool operator!=(const GoloopSet &b) const { return !(*this == b); }

    GoloopSet operator|(const GoloopSet &b) const;
    GoloopSet operator|(int i) const;
    GoloopSet operator&(const GoloopSet &b) const;
    GoloopSet operator&(int i) const;
    GoloopSet &operator|=(const GoloopSet &b);
    GoloopSet &operator|=(int i);
    GoloopSet &operator&=(const GoloopSet &b);
    GoloopSet &operator&=(int i);

    // The shared array (for tests of the sharing).
    const long *Array() const { return Value(); }
    long ReferenceCount() const { return value ? value[0] : 0; }

    static long *NewGoloopSetArray();
    static void NewGoloopSetChunk();
    static void DeleteGoloopSetArray(long *array);
    // A member list with room for count members, its count set to 0.
    static long *NewSparseArray(int count);

private:
    friend int DefineGoloopSetSize(int n);
    // Wraps a fresh array without touching its count.
    explicit GoloopSet(long *array) : value(array) {}
    // Makes the array ours alone before writing into it.
    void Unshare();
    // The array, the empty one for a set made before the size was known.
    const long *Value() const { return value ? value : EmptyValue; }
    // Gives such a set the empty array before it is changed.
    void TakeEmpty();
    long *value;
};

// Sizes the sets for n goloop indexes (per module, after ClearGoloopSets); returns n.
int DefineGoloopSetSize(int n);
// Frees every array of the current size.
void ClearGoloopSets();
std::ostream &operator<<(std::ostream &, const GoloopSet &);

}  // namespace brame
