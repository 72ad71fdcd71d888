// The heap of the programs of the chain, which build one object per token, statement or net: linked
// into those programs only, it replaces the global operator new and delete.
//
// Objects of up to 512 bytes come from blocks of 2 MB, each block serving one size class, with a
// free list per class; the blocks are carved from one reserved range of addresses, and a class's
// blocks after its first are asked to be backed by huge pages. An object so costs its rounded
// size and no header, and a million-line input touches far fewer pages than with one heap block
// per object.
//
// Objects of up to 32 KB take sixteen sizes per power of two above 512 bytes, in blocks of their
// class as well. Larger objects (tables, vectors, text blocks) take whole pages, and above a huge
// page whole huge pages, their sizes kept in a table beside them; they are cut from a second
// reserved range, backed by huge pages throughout, which also serves the aligned operator new for
// blocks on a huge page (other alignments beyond the classes' go to malloc). Freed, a block of
// up to a huge page waits on the free list of its size; a bigger one gives its pages back first,
// as malloc would unmap it. Every object once a range is used up or could not be reserved goes to
// malloc. A sanitizer build keeps the sanitizer's own operators, which check every block; one unit
// test builds the heap under its own names instead of the operators, another replaces the operators
// even there and calls them.
//
// The heap assumes one thread: its free lists, blocks and ranges are plain globals, taken and
// changed without a lock. Every program that links it runs on one thread; one that starts a
// second thread which may allocate must not link it.
//
// What it buys: bench/small-objects relinks the default road's programs that link it (zmblic,
// tolk, brame, sorvex, quon) without it and runs both chains side by side on one generated source,
// with the same output.
// The last run (Release, clang, one processor of a loaded machine, a 300k-line source of the huge
// shape) measured for the heap against glibc's malloc, over the chain, 0.46 times the user CPU
// time, 0.65 times user and system CPU together (the kernel clears its huge pages) and 1.06 times
// the largest peak memory; by program, user and system CPU together 0.97 times (zmblic) down to
// 0.52 times (tolk), peak memory 0.90 (sorvex) to 1.06 times (brame). On a 200k-line source of the
// many shape: 0.45 times the user CPU, 0.67 times user and system CPU and 1.00 times the largest
// peak; brame alone there 1.07 times user and system CPU and 1.13 times its peak. Run the bench
// again before counting on it.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "tessil/allocate.h"

#if defined(TESSIL_ADDRESS_SANITIZER) && !defined(TESSIL_SMALL_OBJECTS_TESTING) && \
    !defined(TESSIL_SMALL_OBJECTS_OPERATORS_TESTING)
#define TESSIL_SMALL_OBJECTS_OFF 1
#endif

#ifndef TESSIL_SMALL_OBJECTS_OFF

namespace {

// Sizes of up to Largest bytes go by steps of Granule; then sixteen sizes per power of two up to
// MediumLargest. Each class has blocks of its own in the first range, so its objects need no header.
const std::size_t Granule = 16;
const std::size_t Largest = 512;
const std::size_t MediumLargest = 32768;
const std::size_t GranuleClasses = Largest / Granule + 1;
const std::size_t Classes = GranuleClasses + 16 * 6;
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

char *AlignToBlock(char *p) {
    return reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(p) + BlockSize - 1) & ~(BlockSize - 1));
}

// Reserves `size` bytes of addresses, pages taken only when touched; gives the first 2 MB boundary in
// them and sets `end` past them, or gives null.
char *ReserveRange(std::size_t size, char *&end) {
    void *range = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED) return nullptr;
    end = static_cast<char *>(range) + size;
    return AlignToBlock(static_cast<char *>(range));
}

void Reserve() {
    heap.tried = true;
    char *end;
    heap.base = ReserveRange(RangeSize, end);
    heap.blocks_used = 0;
}

bool InRange(const void *p) {
    const char *c = static_cast<const char *>(p);
    return heap.base != nullptr && c >= heap.base && c < heap.base + heap.blocks_used * BlockSize;
}

// The class of a size of up to MediumLargest bytes: a size s with 2^e < s <= 2^(e+1) above
// Largest takes 2^e + q * 2^(e-4) bytes, for the least q of 1 to 16 that holds it.
std::size_t ClassOf(std::size_t size) {
    if (size <= Largest) return size == 0 ? 1 : (size + Granule - 1) / Granule;
    unsigned power = 63 - unsigned(__builtin_clzll(size - 1));
    std::size_t step = std::size_t(1) << (power - 4);
    std::size_t q = (size - (std::size_t(1) << power) + step - 1) / step;
    return GranuleClasses + (power - 9) * 16 + (q - 1);
}

std::size_t ClassSize(std::size_t cls) {
    if (cls < GranuleClasses) return cls * Granule;
    std::size_t step = cls - GranuleClasses;
    unsigned power = unsigned(step / 16) + 9;
    return (std::size_t(1) << power) + (step % 16 + 1) * (std::size_t(1) << (power - 4));
}

void *Small(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (FreeCell *cell = heap.free_cells[cls]) {
        heap.free_cells[cls] = cell->next;
        return cell;
    }
    std::size_t rounded = ClassSize(cls);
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

// A large object's block is a whole number of 4 KB pages up to a huge page, and of huge pages
// beyond; a table beside the range holds the page count of each block, by its first page, so a
// block needs no header and a size of whole pages takes just those. The range has two parts, so
// that aligning a block on a huge page leaves no gap: blocks of pages are cut one after the other
// from the first, blocks of huge pages from the second. Blocks of up to a huge page wait on a free
// list per page count once freed. A bigger block, freed, gives all its pages back and waits in a
// short list of such blocks, to be taken again for a request it holds with little to spare; its
// untouched end costs no memory.
const std::size_t PageSize = 4096;
const std::size_t PagedClasses = BlockSize / PageSize + 1;
const std::size_t BigFreeSlots = 64;
const std::size_t LargeMost = std::size_t(1) << 40;
const std::size_t LargeRangeSize = std::size_t(64) << 30;

struct BigBlock {
    char *at;
    std::size_t bytes;
};

// Where the next new block of a part is cut.
struct Part {
    char *top = nullptr;
    char *end = nullptr;
};

struct LargeHeap {
    char *base = nullptr;  // the reserved range; null when none could be had
    char *end = nullptr;
    Part paged, huge;
    std::uint32_t *pages = nullptr;  // the page count of the block starting at each page
    FreeCell *free_cells[PagedClasses] = {};
    BigBlock big_free[BigFreeSlots] = {};
    std::size_t big_free_count = 0;
    bool tried = false;
};

LargeHeap large;

void ReserveLarge() {
    large.tried = true;
    char *pages_end;
    void *pages = ReserveRange(LargeRangeSize / PageSize * sizeof(std::uint32_t) + BlockSize, pages_end);
    if (pages == nullptr) return;
    large.pages = static_cast<std::uint32_t *>(pages);
    large.base = ReserveRange(LargeRangeSize, large.end);
    if (large.base == nullptr) return;
    char *middle = AlignToBlock(large.base + (large.end - large.base) / 2);
    large.paged = {large.base, middle};
    large.huge = {middle, large.end};
#ifdef MADV_HUGEPAGE
    madvise(large.base, std::size_t(large.end - large.base), MADV_HUGEPAGE);
#endif
}

std::uint32_t &PagesOf(const char *block) { return large.pages[std::size_t(block - large.base) / PageSize]; }

bool InLargeRange(const void *p) {
    const char *c = static_cast<const char *>(p);
    return large.base != nullptr && c >= large.base && c < large.end;
}

std::size_t LargeBlockBytes(std::size_t size) {
    if (size <= BlockSize) return (size + PageSize - 1) & ~(PageSize - 1);
    return (size + BlockSize - 1) & ~(BlockSize - 1);
}

// The smallest given-back block that holds `bytes` with a quarter to spare at most; `bytes`
// becomes its size.
char *TakeBigBlock(std::size_t &bytes) {
    std::size_t best = BigFreeSlots;
    for (std::size_t i = 0; i < large.big_free_count; i++) {
        const BigBlock &free = large.big_free[i];
        if (free.bytes >= bytes && free.bytes - bytes <= bytes / 4 &&
            (best == BigFreeSlots || free.bytes < large.big_free[best].bytes))
            best = i;
    }
    if (best == BigFreeSlots) return nullptr;
    char *at = large.big_free[best].at;
    bytes = large.big_free[best].bytes;
    large.big_free[best] = large.big_free[--large.big_free_count];
    return at;
}

char *Cut(Part &part, std::size_t bytes) {
    if (bytes > std::size_t(part.end - part.top)) return nullptr;
    char *block = part.top;
    part.top += bytes;
    return block;
}

// A block of `size` bytes; `on_huge_page` asks for one that starts on a huge page.
void *Large(std::size_t size, bool on_huge_page = false) {
    if (size > LargeMost) return nullptr;
    std::size_t bytes = on_huge_page ? (size + BlockSize - 1) & ~(BlockSize - 1) : LargeBlockBytes(size);
    bool huge = bytes > BlockSize || on_huge_page;
    char *block = nullptr;
    if (!huge) {
        if (FreeCell *cell = large.free_cells[bytes / PageSize]) {
            large.free_cells[bytes / PageSize] = cell->next;
            return cell;
        }
    } else {
        block = TakeBigBlock(bytes);
    }
    if (block == nullptr) {
        if (!large.tried) ReserveLarge();
        if (large.base == nullptr) return nullptr;
        block = Cut(huge ? large.huge : large.paged, bytes);
        if (block == nullptr) return nullptr;
    }
    PagesOf(block) = std::uint32_t(bytes / PageSize);
    return block;
}

void ReleaseLarge(char *block) {
    std::size_t bytes = std::size_t(PagesOf(block)) * PageSize;
    if (bytes <= BlockSize) {
        large.free_cells[bytes / PageSize] = new (block) FreeCell{large.free_cells[bytes / PageSize]};
        return;
    }
    // All its pages go back, to be cleared again when reused.
    madvise(block, bytes, MADV_DONTNEED);
    if (large.big_free_count < BigFreeSlots) large.big_free[large.big_free_count++] = {block, bytes};
}

void *Allocate(std::size_t size) {
    if (size <= MediumLargest) {
        if (void *p = Small(size)) return p;
    } else if (void *p = Large(size)) {
        return p;
    }
    return tessil::AllocateOrAskHandler([size] { return std::malloc(size == 0 ? 1 : size); });
}

// Stores of their own ask for blocks on huge pages (tessil::AllocateHugePageBlock); other alignments
// beyond the classes' are rare and left to malloc.
void *AllocateAligned(std::size_t size, std::size_t alignment) {
    if (alignment <= Granule) return Allocate(size);
    if (alignment <= BlockSize && size >= BlockSize / 2)
        if (void *p = Large(size, alignment > PageSize)) return p;
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return tessil::AllocateOrAskHandler(
        [rounded, alignment] { return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded); });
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
void *AllocateAligned(std::size_t size, std::size_t alignment) { return ::AllocateAligned(size, alignment); }
bool FromLargeRange(const void *p) { return InLargeRange(p); }
std::size_t Room(std::size_t size) {
    return size <= MediumLargest ? ClassSize(ClassOf(size)) : LargeBlockBytes(size);
}

}  // namespace tessil::heap_testing

#else

#ifdef TESSIL_SMALL_OBJECTS_OPERATORS_TESTING
namespace tessil::heap_testing {

// Whether the heap, rather than malloc, holds p.
bool FromHeap(const void *p) { return InRange(p) || InLargeRange(p); }

}  // namespace tessil::heap_testing
#endif

namespace {

template <class Allocation> void *OrNull(Allocation allocation) noexcept {
    try {
        return allocation();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    return OrNull([size] { return Allocate(size); });
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return OrNull([size] { return Allocate(size); });
}
void *operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, std::size_t(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, std::size_t(alignment));
}
void *operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept {
    return OrNull([=] { return AllocateAligned(size, std::size_t(alignment)); });
}
void *operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept {
    return OrNull([=] { return AllocateAligned(size, std::size_t(alignment)); });
}
void operator delete(void *p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void *p, std::align_val_t) noexcept { Release(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { Release(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { Release(p); }
void operator delete(void *p) noexcept { Release(p); }
void operator delete[](void *p) noexcept { Release(p); }
void operator delete(void *p, std::size_t) noexcept { Release(p); }
void operator delete[](void *p, std::size_t) noexcept { Release(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { Release(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { Release(p); }

#endif  // TESSIL_SMALL_OBJECTS_TESTING

#endif
