#include "tessil/arena.h"
#include "tessil/allocate.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#ifdef TESSIL_ADDRESS_SANITIZER
#define TESSIL_ARENA_OFF 1
#endif

namespace tessil {

namespace {

[[maybe_unused]] const std::size_t Alignment = alignof(std::max_align_t);
const std::size_t Granule = alignof(void *);
std::size_t taken = 0;
CellPool *pools = nullptr;

#ifdef TESSIL_ARENA_OFF
// Without the arena a pool's cell is a heap block of its own. Once the program takes a mark, its
// cells belong to the arena as they do in the arena's blocks: a release frees those taken since
// the mark, whoever still points to them. Each block starts with this head; the cells taken
// since the first mark are chained, newest last.
struct CellHead {
    CellHead *older;
    CellHead *newer;
    std::size_t serial;
    bool chained;
};
const std::size_t CellHeadRoom = (sizeof(CellHead) + alignof(std::max_align_t) - 1) /
                                 alignof(std::max_align_t) * alignof(std::max_align_t);
bool cells_owned = false;    // set by the first mark
CellHead *newest_cell = nullptr;
std::size_t cell_serial = 0;
#endif

// Objects with a heap block of their own, oldest first, so that a release can free the newer ones.
// Under the sanitizer this is every object, so that a use after a release is reported.
std::vector<void *> &Large() {
    static std::vector<void *> *large = new std::vector<void *>;
    return *large;
}

void *TakeLarge(std::size_t size) {
    void *p = ::operator new(size);
    try {
        Large().push_back(p);
    } catch (...) {
        ::operator delete(p);
        throw;
    }
    return p;
}

#ifndef TESSIL_ARENA_OFF
// Blocks of whole huge pages: the kernel may back them with huge pages when asked.
const std::size_t BlockSize = std::size_t(4) << 20;

// Every block ever made, kept for reuse after a release; the first `used` are in use.
std::vector<char *> &Blocks() {
    static std::vector<char *> *blocks = new std::vector<char *>;
    return *blocks;
}
std::size_t used = 0;
char *room = nullptr;
std::size_t room_left = 0;

char *NewBlock() {
    std::vector<char *> &blocks = Blocks();
    if (used < blocks.size()) return blocks[used++];
    if (blocks.size() == blocks.capacity()) blocks.reserve(blocks.size() * 2 + 16);
    void *block = AllocateHugePageBlock(BlockSize);
    blocks.push_back(static_cast<char *>(block));
    used++;
    return static_cast<char *>(block);
}
#endif

}  // namespace

void *AllocateHugePageBlock(std::size_t size) {
    // Through the aligned operator new, so that a program's own heap may serve it.
    void *block = ::operator new(size, std::align_val_t(std::size_t(2) << 20));
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

namespace {

void *Take(std::size_t size, [[maybe_unused]] bool packed) {
    if (size == 0) size = 1;
    std::size_t rounded = (size + Granule - 1) / Granule * Granule;
#ifdef TESSIL_ARENA_OFF
    taken += rounded;
    return TakeLarge(rounded);
#else
    // The size of an object is a multiple of its alignment: only sizes that are multiples of the
    // largest alignment may need it, the others are served at the next granule.
    std::size_t misalign = reinterpret_cast<std::uintptr_t>(room) % Alignment;
    std::size_t pad = !packed && rounded % Alignment == 0 && misalign != 0 ? Alignment - misalign : 0;
    if (rounded + pad > room_left) {
        // A large object gets a heap block of its own; the current block keeps its room.
        if (rounded > BlockSize / 8) {
            taken += rounded;
            return TakeLarge(rounded);
        }
        room = NewBlock();
        room_left = BlockSize;
        pad = 0;
    }
    taken += rounded + pad;
    void *at = room + pad;
    room += rounded + pad;
    room_left -= rounded + pad;
    return at;
#endif
}

}  // namespace

void *ArenaAllocate(std::size_t size) { return Take(size, false); }

void *ArenaAllocatePacked(std::size_t size) { return Take(size, true); }

std::size_t ArenaBytes() { return taken; }

ArenaMark ArenaPosition() {
#ifdef TESSIL_ARENA_OFF
    cells_owned = true;
    return {0, 0, Large().size(), taken, cell_serial};
#else
    return {used, room_left, Large().size(), taken, 0};
#endif
}

void ArenaRelease(const ArenaMark &mark) {
    for (CellPool *pool = pools; pool != nullptr; pool = pool->next_pool) pool->Forget();
    std::vector<void *> &large = Large();
    while (large.size() > mark.large) {
        ::operator delete(large.back());
        large.pop_back();
    }
#ifdef TESSIL_ARENA_OFF
    while (newest_cell != nullptr && newest_cell->serial >= mark.cells) {
        CellHead *cell = newest_cell;
        newest_cell = cell->older;
        if (newest_cell != nullptr) newest_cell->newer = nullptr;
        ::operator delete(cell);
    }
#else
    used = mark.blocks;
    room_left = mark.room_left;
    room = used == 0 ? nullptr : Blocks()[used - 1] + (BlockSize - room_left);
#endif
    taken = mark.taken;
}

CellPool::CellPool(std::size_t size)
    : size(size < sizeof(FreeCell) ? sizeof(FreeCell) : size), next_pool(pools) {
    pools = this;
}

CellPool::~CellPool() {
    for (CellPool **at = &pools; *at != nullptr; at = &(*at)->next_pool)
        if (*at == this) {
            *at = next_pool;
            break;
        }
}

void *CellPool::Allocate() {
#ifdef TESSIL_ARENA_OFF
    CellHead *cell = static_cast<CellHead *>(::operator new(CellHeadRoom + size));
    *cell = {nullptr, nullptr, cell_serial++, cells_owned};
    if (cells_owned) {
        cell->older = newest_cell;
        if (newest_cell != nullptr) newest_cell->newer = cell;
        newest_cell = cell;
    }
    return reinterpret_cast<char *>(cell) + CellHeadRoom;
#else
    if (free_cells == nullptr) return ArenaAllocate(size);
    FreeCell *cell = free_cells;
    free_cells = cell->next;
    return cell;
#endif
}

void CellPool::Free(void *cell) {
    if (cell == nullptr) return;
#ifdef TESSIL_ARENA_OFF
    CellHead *head = reinterpret_cast<CellHead *>(static_cast<char *>(cell) - CellHeadRoom);
    if (head->chained) {
        if (head->newer != nullptr)
            head->newer->older = head->older;
        else
            newest_cell = head->older;
        if (head->older != nullptr) head->older->newer = head->newer;
    }
    ::operator delete(head);
#else
    free_cells = new (cell) FreeCell{free_cells};
#endif
}

}  // namespace tessil
