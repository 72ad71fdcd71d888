/*
 * Holds sets of goloop indices as reference-counted arrays in one of two shapes, picked for the
 * whole program by DefineGoloopSetSize: a bit map up to DenseLimit goloops, a sorted member list
 * above it. In both shapes word 0 counts the holders while an array is in use and links to the
 * next free array once it is released. Copies share an array, so a change in place first needs an
 * array with a single holder. Arrays are carved from chunks that go back to the heap together in
 * ClearGoloopSets, after which the contents of older sets are gone.
 */
#include "brame/goloop_set.h"

#include <algorithm>
#include <cstring>

namespace brame {

int GoloopSet::Size = 0;
int GoloopSet::ArraySize = 0;
long *GoloopSet::EmptyValue = nullptr;
unsigned long *GoloopSet::BIT = nullptr;
long *GoloopSet::Singletons = nullptr;
bool GoloopSet::SizeDefined = false;
bool GoloopSet::Sparse = false;
long *GoloopSet::Free = nullptr;
GoloopSet::GoloopChunkRecord *GoloopSet::ChunkList = nullptr;

// A bit map puts 32 members in each long, whatever its width, so member 40 is bit 8 of word 1 + 40
// / 32 = 2.
static long Mask(int i) { return long(1UL << (i % 32)); }

// Member lists: free lists by capacity class (room for 2^k members), carved from the chunks.
static constexpr int SparseHeader = 3;
static constexpr int SparseClasses = 32;
static constexpr int SparseChunkWords = 8192;
static long *SparseFree[SparseClasses];
static long *SparseNext = nullptr;
static long *SparseEnd = nullptr;
// Member-list chunks double up to blocks that the heap gives back whole when the sets are
// cleared: the sets of a large module's analysis are all dropped before its wiring. (Bit maps,
// for few goloops, are small.)
static constexpr long ChunkWordsMost = long(1) << 19;
static long SparseChunkNext = SparseChunkWords;

static long Count(const long *array) { return array[1]; }
static const long *Begin(const long *array) { return array + SparseHeader; }
static const long *End(const long *array) { return array + SparseHeader + array[1]; }

// Picks the smallest class whose room 2^k holds count: 5 members take class 3, room for 8, 11
// words with the header. The array comes back with one holder and no members; its item words are
// not cleared, so the caller fills them and then sets the count.
long *GoloopSet::NewSparseArray(int count) {
    int k = 0;
    while ((1L << k) < count) k++;
    long *array = SparseFree[k];
    if (array) {
        SparseFree[k] = reinterpret_cast<long *>(array[0]);
    } else {
        long words = SparseHeader + (1L << k);
        // Both pointers start null, so the first request also comes here. The tail of the old
        // chunk is given up until the sets are cleared, and a list longer than the planned chunk
        // gets a chunk of its own length.
        if (SparseEnd - SparseNext < words) {
            long size = std::max<long>(SparseChunkNext, words);
            SparseChunkNext = std::min(SparseChunkNext * 2, ChunkWordsMost);
            long *chunk = new long[size];
            ChunkList = new GoloopChunkRecord{chunk, ChunkList};
            SparseNext = chunk;
            SparseEnd = chunk + size;
        }
        array = SparseNext;
        SparseNext += words;
    }
    array[0] = 1;
    array[1] = 0;
    array[2] = k;
    return array;
}

static long *SparseCopy(const long *from, int room) {
    long *array = GoloopSet::NewSparseArray(room);
    std::copy(Begin(from), End(from), array + SparseHeader);
    array[1] = Count(from);
    return array;
}

// The binary search relies on the members being in increasing order, which the set algorithms and
// the in-place insertion keep.
static bool SparseMember(const long *array, int i) {
    return std::binary_search(Begin(array), End(array), long(i));
}

// Sets the count from the end of the members written.
static long *Ending(long *array, const long *end) {
    array[1] = end - (array + SparseHeader);
    return array;
}

void GoloopSet::NewGoloopSetChunk() {
    // A chunk holds at least one array, whatever the number of goloops.
    int words = std::max(ChunkGoloopWordSize, ArraySize);
    long *chunk = new long[words]();
    ChunkList = new GoloopChunkRecord{chunk, ChunkList};
    int arrays = words / ArraySize;
    for (int k = 0; k < arrays; k++) {
        long *array = chunk + k * ArraySize;
        // Threads the new arrays into a free list through word 0, with 0 ending the list.
        array[0] = k + 1 < arrays ? reinterpret_cast<long>(array + ArraySize) : 0;
    }
    Free = chunk;
}

// Only word 0 is set here. A recycled array still has the bits of its last use, so the caller must
// write all of words 1 to ArraySize - 1.
long *GoloopSet::NewGoloopSetArray() {
    if (!Free) NewGoloopSetChunk();
    long *array = Free;
    Free = reinterpret_cast<long *>(array[0]);
    array[0] = 1;
    return array;
}

void GoloopSet::DeleteGoloopSetArray(long *array) {
    // Once the sets are cleared the chunks are freed, so a set destroyed later must not touch its
    // count.
    if (!SizeDefined || !array) return;
    if (--array[0] > 0) return;
    if (Sparse) {
        array[0] = reinterpret_cast<long>(SparseFree[array[2]]);
        SparseFree[array[2]] = array;
    } else {
        array[0] = reinterpret_cast<long>(Free);
        Free = array;
    }
}

int DefineGoloopSetSize(int n) {
    GoloopSet::Size = n;
    // One word for the count and enough for n bits: n = 40 gives 3 words, the last two covering
    // members 0 to 63.
    GoloopSet::ArraySize = n / 32 + 2;
    GoloopSet::Sparse = n > GoloopSet::DenseLimit;
    if (GoloopSet::Sparse) {
        GoloopSet::EmptyValue = GoloopSet::NewSparseArray(0);
    } else {
        GoloopSet::EmptyValue = GoloopSet::NewGoloopSetArray();
        std::fill(GoloopSet::EmptyValue + 1, GoloopSet::EmptyValue + GoloopSet::ArraySize, 0L);
    }
    GoloopSet::BIT = new unsigned long[32];
    for (int k = 0; k < 32; k++) GoloopSet::BIT[k] = 1UL << k;
    GoloopSet::SizeDefined = true;
    if (GoloopSet::Sparse) return n;  // singletons are made when asked for
    GoloopSet::Singletons = new long[size_t(GoloopSet::ArraySize) * (n > 0 ? n : 1)]();
    for (int i = 0; i < n; i++) {
        long *array = GoloopSet::Singletons + size_t(i) * GoloopSet::ArraySize;
        // This first count belongs to the table itself. It keeps the count from reaching zero,
        // which would put a piece of the table on the free list, and it makes Unshare copy a
        // singleton before a write.
        array[0] = 1;
        array[1 + i / 32] = Mask(i);
    }
    GoloopSet::SizeDefined = true;
    return n;
}

void ClearGoloopSets() {
    if (!GoloopSet::SizeDefined) return;
    while (GoloopSet::GoloopChunkRecord *r = GoloopSet::ChunkList) {
        GoloopSet::ChunkList = r->next;
        delete[] r->chunk;
        delete r;
    }
    GoloopSet::SizeDefined = false;
    GoloopSet::Free = nullptr;
    // These heads point into the chunks just freed, so they must be emptied before a new size is
    // defined.
    std::fill(SparseFree, SparseFree + SparseClasses, nullptr);
    SparseNext = SparseEnd = nullptr;
    SparseChunkNext = SparseChunkWords;
    GoloopSet::Sparse = false;
    GoloopSet::EmptyValue = nullptr;
    delete[] GoloopSet::BIT;
    GoloopSet::BIT = nullptr;
    delete[] GoloopSet::Singletons;
    GoloopSet::Singletons = nullptr;
}

// Sets made before the size is known (two per statement as the module is read) hold no array
// rather than a record each until the size is defined.
GoloopSet::GoloopSet() : value(nullptr) {
    if (SizeDefined) TakeEmpty();
}

// Gives a set without an array a share of the common empty one. The size must be defined by now,
// since EmptyValue is null until then.
void GoloopSet::TakeEmpty() {
    if (value) return;
    value = EmptyValue;
    value[0]++;
}

// A bit map shares the ready-made singleton and allocates nothing, so i must be from 0 to Size -
// 1; a member list gets a fresh array with room for one.
GoloopSet::GoloopSet(int i) {
    if (Sparse) {
        value = NewSparseArray(1);
        value[SparseHeader] = i;
        value[1] = 1;
        return;
    }
    value = Singletons + size_t(i) * ArraySize;
    value[0]++;
}

GoloopSet::GoloopSet(const GoloopSet &other) : value(other.value) {
    if (value) value[0]++;
}

GoloopSet &GoloopSet::operator=(const GoloopSet &other) {
    // Equal pointers are skipped because releasing first could drop the last count of the very
    // array about to be taken, as in a self-assignment.
    if (value != other.value) {
        DeleteGoloopSetArray(value);
        value = other.value;
        if (value) value[0]++;
    }
    return *this;
}

GoloopSet::~GoloopSet() { DeleteGoloopSetArray(value); }

int GoloopSet::Member(int i) const {
    if (!value) return 0;
    if (Sparse) return SparseMember(value, i) ? 1 : 0;
    return value[1 + i / 32] & Mask(i) ? 1 : 0;
}

int GoloopSet::Next(int from) const {
    if (!value || from < 0) return -1;
    if (Sparse) {
        const long *p = std::lower_bound(Begin(value), End(value), long(from));
        return p == End(value) ? -1 : int(*p);
    }
    for (int i = from; i < Size; i++) {
        // Clears the bits below from in its word. With {3, 40} and from = 4, word 1 has nothing
        // left, i moves to 31 and then 32, and bit 8 of the next word gives 32 + 8 = 40.
        long word = value[1 + i / 32] & ~(Mask(i) - 1);
        if (word) return i - i % 32 + __builtin_ctzl(static_cast<unsigned long>(word));
        i |= 31;  // next word
    }
    return -1;
}

int GoloopSet::Isempty() const {
    if (!value) return 1;
    if (Sparse) return Count(value) == 0;
    for (int w = 1; w < ArraySize; w++)
        if (value[w]) return 0;
    return 1;
}

bool GoloopSet::operator==(const GoloopSet &b) const {
    if (value == b.value) return true;
    // A set made before the size was known has no array, yet equals one whose array is empty.
    if (!value || !b.value) return Isempty() && b.Isempty();
    if (Sparse) return Count(value) == Count(b.value) && std::equal(Begin(value), End(value), Begin(b.value));
    return std::memcmp(value + 1, b.value + 1, sizeof(long) * (ArraySize - 1)) == 0;
}

GoloopSet GoloopSet::operator|(const GoloopSet &b) const {
    const long *mine = Value(), *other = b.Value();
    if (Sparse) {
        // The two counts together bound the union, and Ending then stores the true count: {1, 4}
        // with {4, 9} gets room for 4 and ends with 3 members.
        long *result = NewSparseArray(int(Count(mine) + Count(other)));
        return GoloopSet(Ending(result, std::set_union(Begin(mine), End(mine), Begin(other), End(other),
                                                       result + SparseHeader)));
    }
    long *result = NewGoloopSetArray();
    for (int w = 1; w < ArraySize; w++) result[w] = mine[w] | other[w];
    return GoloopSet(result);
}

GoloopSet GoloopSet::operator|(int i) const {
    const long *mine = Value();
    if (Sparse) {
        long one = i;
        long *result = NewSparseArray(int(Count(mine) + 1));
        return GoloopSet(
            Ending(result, std::set_union(Begin(mine), End(mine), &one, &one + 1, result + SparseHeader)));
    }
    long *result = NewGoloopSetArray();
    std::memcpy(result + 1, mine + 1, sizeof(long) * (ArraySize - 1));
    result[1 + i / 32] |= Mask(i);
    return GoloopSet(result);
}

GoloopSet GoloopSet::operator&(const GoloopSet &b) const {
    const long *mine = Value(), *other = b.Value();
    if (Sparse) {
        long *result = NewSparseArray(int(std::min(Count(mine), Count(other))));
        return GoloopSet(Ending(result, std::set_intersection(Begin(mine), End(mine), Begin(other),
                                                              End(other), result + SparseHeader)));
    }
    long *result = NewGoloopSetArray();
    for (int w = 1; w < ArraySize; w++) result[w] = mine[w] & other[w];
    return GoloopSet(result);
}

GoloopSet GoloopSet::operator&(int i) const {
    if (Sparse) {
        long *result = NewSparseArray(1);
        if (Member(i)) {
            result[SparseHeader] = i;
            result[1] = 1;
        }
        return GoloopSet(result);
    }
    long *result = NewGoloopSetArray();
    bool member = Member(i);
    std::fill(result + 1, result + ArraySize, 0L);
    if (member) result[1 + i / 32] = Mask(i);
    return GoloopSet(result);
}

// Leaves this set as the only holder of its array, so that it can be written in place. The common
// empty array also has a count of its own, so a set that uses it sees at least 2 and copies.
void GoloopSet::Unshare() {
    TakeEmpty();
    if (value[0] == 1) return;
    if (Sparse) {
        value[0]--;
        value = SparseCopy(value, int(Count(value)));
        return;
    }
    long *fresh = NewGoloopSetArray();
    std::memcpy(fresh + 1, value + 1, sizeof(long) * (ArraySize - 1));
    value[0]--;  // another holder keeps it
    value = fresh;
}

GoloopSet &GoloopSet::operator|=(const GoloopSet &b) {
    if (Sparse) {
        // An empty b or the same array changes nothing, so no new list is built and the sharing
        // stays.
        if (!b.Isempty() && value != b.value) *this = *this | b;
        return *this;
    }
    // Taken before Unshare, which may move this set to a new array; the old one stays valid
    // because Unshare moves only when another holder remains.
    const long *other = b.Value();
    Unshare();
    for (int w = 1; w < ArraySize; w++) value[w] |= other[w];
    return *this;
}

GoloopSet &GoloopSet::operator|=(int i) {
    if (Sparse) {
        if (Member(i)) return *this;
        TakeEmpty();
        // Inserts in place only with a single holder and a free slot. {2, 5, 9} in class 2 takes 7
        // by shifting 9 up; the next new member finds 4 of 4 slots used and moves to a class 3
        // list with room for 8.
        if (value[0] != 1 || Count(value) == 1L << value[2]) {
            *this = *this | i;
            return *this;
        }
        long *end = value + SparseHeader + Count(value);
        long *at = std::upper_bound(value + SparseHeader, end, long(i));
        std::copy_backward(at, end, end + 1);
        *at = i;
        value[1]++;
        return *this;
    }
    Unshare();
    value[1 + i / 32] |= Mask(i);
    return *this;
}

GoloopSet &GoloopSet::operator&=(const GoloopSet &b) {
    if (Sparse) {
        if (value != b.value) *this = *this & b;
        return *this;
    }
    const long *other = b.Value();
    Unshare();
    for (int w = 1; w < ArraySize; w++) value[w] &= other[w];
    return *this;
}

GoloopSet &GoloopSet::operator&=(int i) {
    if (Sparse) {
        *this = *this & i;
        return *this;
    }
    // Asked before the fill, which wipes the bit in question.
    bool member = Member(i);
    Unshare();
    std::fill(value + 1, value + ArraySize, 0L);
    if (member) value[1 + i / 32] = Mask(i);
    return *this;
}

// Walks with Next, so both shapes print alike: members in increasing order, each followed by a
// space, and nothing for an empty set.
std::ostream &operator<<(std::ostream &out, const GoloopSet &set) {
    for (int i = set.Next(0); i >= 0; i = set.Next(i + 1)) out << i << ' ';
    return out;
}

}  // namespace brame
