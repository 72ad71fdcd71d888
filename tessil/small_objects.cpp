// The heap of the programs of the chain, which build one object per token, statement or net: linked
// into those programs only, it replaces the global operator new and delete.
//
// Objects of up to 512 bytes come from blocks of 2 MB, each block serving one size class, with a
// free list per class; the blocks are carved from one reserved range of addresses, and a class's
// blocks after its first are asked to be backed by huge pages. An object so costs its rounded
// size and no header, and a million-line input touches far fewer pages than with one heap block
// per object.
//
// Larger objects (tables, vectors, text blocks) take four sizes per power of two and a header of
// 16 bytes that holds their class; they are cut one after the other from a second reserved range,
// backed by huge pages throughout, and wait on their class's free list once freed. A freed object
// of several huge pages first gives those pages back, as malloc would unmap it. Every object once
// a range is used up or could not be reserved goes to malloc. A sanitizer build keeps the
// sanitizer's own operators, which check every block; the unit test builds the heap under its own
// names instead of the operators.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "tessil/allocate.h"

#if defined(TESSIL_ADDRESS_SANITIZER) && !defined(TESSIL_SMALL_OBJECTS_TESTING)
#define TESSIL_SMALL_OBJECTS_OFF 1
#endif

#ifndef TESSIL_SMALL_OBJECTS_OFF

namespace {

const std::size_t Granule = 16;
const std::size_t Largest = 512;
const std::size_t Classes = Largest / Granule + 1;
const std::size_t BlockShift = 21;
const std::size_t BlockSize = std::size_t(1) << BlockShift;
const std::size_t RangeSize = std::size_t(8) << 30;
const std::size_t Blocks = RangeSize / BlockSize;

struct FreeCell {
    FreeCell *next;
};

struct Heap {
    char *base = nullptr;  // the reserved range; null when none could be had
    std::size_t blocks_used = 0;
    unsigned char block_class[Blocks] = {};
    FreeCell *free_cells[Classes] = {};
    char *room[Classes] = {};
    std::size_t room_left[Classes] = {};
    bool tried = false;
};

// Zero-initialised before any constructor runs, so operator new may be called at any time.
Heap heap;

void Reserve() {
    heap.tried = true;
    void *range = mmap(nullptr, RangeSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
    if (range == MAP_FAILED) return;
    // The first whole block starts at the next 2 MB boundary.
    std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(range) + BlockSize - 1) & ~(BlockSize - 1);
    heap.base = reinterpret_cast<char *>(start);
    heap.blocks_used = 0;
}

bool InRange(const void *p) {
    const char *c = static_cast<const char *>(p);
    return heap.base != nullptr && c >= heap.base && c < heap.base + heap.blocks_used * BlockSize;
}

void *Small(std::size_t size) {
    std::size_t cls = (size + Granule - 1) / Granule;
    if (cls == 0) cls = 1;
    if (FreeCell *cell = heap.free_cells[cls]) {
        heap.free_cells[cls] = cell->next;
        return cell;
    }
    std::size_t rounded = cls * Granule;
    if (heap.room_left[cls] < rounded) {
        if (!heap.tried) Reserve();
        // The range less the part lost to the alignment of its start.
        if (heap.base == nullptr || heap.blocks_used + 1 >= Blocks) return nullptr;
        char *block = heap.base + heap.blocks_used * BlockSize;
#ifdef MADV_HUGEPAGE
        // A class's first block keeps small pages: most classes hold a few objects, and a huge
        // page each would cost 2 MB of resident memory per class.
        if (heap.room[cls] != nullptr) madvise(block, BlockSize, MADV_HUGEPAGE);
#endif
        heap.block_class[heap.blocks_used] = static_cast<unsigned char>(cls);
        heap.room[cls] = block;
        heap.room_left[cls] = BlockSize;
        heap.blocks_used++;
    }
    void *at = heap.room[cls];
    heap.room[cls] += rounded;
    heap.room_left[cls] -= rounded;
    return at;
}

// The large objects' classes: a total size t (header included) with 2^e < t <= 2^(e+1) takes
// 2^e + q * 2^(e-2) bytes for the least q of 1 to 4 that holds it; class 0 is 640 bytes.
const unsigned LargeFirstPower = 9;
const unsigned LargeLastPower = 40;
const std::size_t LargeClasses = 4 * (LargeLastPower - LargeFirstPower + 1);
const std::size_t LargeMost = (std::size_t(1) << (LargeLastPower + 1)) - Granule;
const std::size_t LargeRangeSize = std::size_t(64) << 30;

unsigned LargeClass(std::size_t total) {
    unsigned power = 63 - unsigned(__builtin_clzll(total - 1));
    std::size_t quarter = std::size_t(1) << (power - 2);
    std::size_t q = (total - (std::size_t(1) << power) + quarter - 1) / quarter;
    return (power - LargeFirstPower) * 4 + unsigned(q - 1);
}

std::size_t LargeClassSize(unsigned cls) {
    unsigned power = cls / 4 + LargeFirstPower;
    return (std::size_t(1) << power) + std::size_t(cls % 4 + 1) * (std::size_t(1) << (power - 2));
}

struct LargeHeap {
    char *base = nullptr;  // the reserved range; null when none could be had
    char *top = nullptr;   // where the next new object is cut
    char *end = nullptr;
    FreeCell *free_cells[LargeClasses] = {};
    bool tried = false;
};

LargeHeap large;

void ReserveLarge() {
    large.tried = true;
    void *range = mmap(nullptr, LargeRangeSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
    if (range == MAP_FAILED) return;
    std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(range) + BlockSize - 1) & ~(BlockSize - 1);
    large.base = large.top = reinterpret_cast<char *>(start);
    large.end = static_cast<char *>(range) + LargeRangeSize;
#ifdef MADV_HUGEPAGE
    madvise(large.base, std::size_t(large.end - large.base), MADV_HUGEPAGE);
#endif
}

bool InLargeRange(const void *p) {
    const char *c = static_cast<const char *>(p);
    return large.base != nullptr && c >= large.base && c < large.top;
}

void *Large(std::size_t size) {
    if (size > LargeMost) return nullptr;
    unsigned cls = LargeClass(size + Granule);
    char *object;
    if (FreeCell *cell = large.free_cells[cls]) {
        large.free_cells[cls] = cell->next;
        object = reinterpret_cast<char *>(cell);
    } else {
        std::size_t bytes = LargeClassSize(cls);
        if (!large.tried) ReserveLarge();
        if (large.base == nullptr || std::size_t(large.end - large.top) < bytes) return nullptr;
        object = large.top + Granule;
        large.top += bytes;
    }
    *reinterpret_cast<unsigned *>(object - Granule) = cls;
    return object;
}

void ReleaseLarge(char *object) {
    unsigned cls = *reinterpret_cast<unsigned *>(object - Granule);
    std::size_t bytes = LargeClassSize(cls);
    if (bytes >= 2 * BlockSize) {
        // The whole huge pages past the free-list cell go back; they are cleared again when reused.
        std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(object) + sizeof(FreeCell) + BlockSize - 1) &
                              ~(BlockSize - 1);
        std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(object - Granule) + bytes) & ~(BlockSize - 1);
        if (to > from) madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
    }
    large.free_cells[cls] = new (object) FreeCell{large.free_cells[cls]};
}

void *Allocate(std::size_t size) {
    if (size <= Largest) {
        if (void *p = Small(size)) return p;
    } else if (void *p = Large(size)) {
        return p;
    }
    return tessil::AllocateOrAskHandler([size] { return std::malloc(size == 0 ? 1 : size); });
}

void Release(void *p) {
    if (p == nullptr) return;
    if (InLargeRange(p)) {
        ReleaseLarge(static_cast<char *>(p));
        return;
    }
    if (!InRange(p)) {
        std::free(p);
        return;
    }
    std::size_t block = std::size_t(static_cast<char *>(p) - heap.base) >> BlockShift;
    std::size_t cls = heap.block_class[block];
    heap.free_cells[cls] = new (p) FreeCell{heap.free_cells[cls]};
}

}  // namespace

#ifdef TESSIL_SMALL_OBJECTS_TESTING

namespace tessil::heap_testing {

void *Allocate(std::size_t size) { return ::Allocate(size); }
void Release(void *p) { ::Release(p); }
bool FromLargeRange(const void *p) { return InLargeRange(p); }
std::size_t LargeRoom(std::size_t size) { return LargeClassSize(LargeClass(size + Granule)) - Granule; }

}  // namespace tessil::heap_testing

#else

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void *p) noexcept { Release(p); }
void operator delete[](void *p) noexcept { Release(p); }
void operator delete(void *p, std::size_t) noexcept { Release(p); }
void operator delete[](void *p, std::size_t) noexcept { Release(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { Release(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { Release(p); }

#endif  // TESSIL_SMALL_OBJECTS_TESTING

#endif
