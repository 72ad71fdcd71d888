// The heap of the readers that build one object per token (zmblic, tolk): linked into those
// programs only, it replaces the global operator new and delete.
//
// Objects of up to 512 bytes come from blocks of 2 MB, each block serving one size class, with a
// free list per class; the blocks are carved from one reserved range of addresses, and a class's
// blocks after its first are asked to be backed by huge pages. An object so costs its rounded
// size and no header, and a million-line input touches far fewer pages than with one heap block
// per object. Larger objects, and every
// object once the range is used up or could not be reserved, go to malloc. A sanitizer build
// keeps the sanitizer's own operators, which check every block.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "tessil/allocate.h"

#ifdef TESSIL_ADDRESS_SANITIZER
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

void *Allocate(std::size_t size) {
    if (size <= Largest)
        if (void *p = Small(size)) return p;
    return tessil::AllocateOrAskHandler([size] { return std::malloc(size == 0 ? 1 : size); });
}

void Release(void *p) {
    if (p == nullptr) return;
    if (!InRange(p)) {
        std::free(p);
        return;
    }
    std::size_t block = std::size_t(static_cast<char *>(p) - heap.base) >> BlockShift;
    std::size_t cls = heap.block_class[block];
    heap.free_cells[cls] = new (p) FreeCell{heap.free_cells[cls]};
}

}  // namespace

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

#endif
