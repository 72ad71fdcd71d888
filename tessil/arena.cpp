#include "tessil/arena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TESSIL_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSIL_ARENA_OFF 1
#endif
#endif

namespace tessil {

namespace {

const std::size_t Alignment = alignof(std::max_align_t);
std::size_t taken = 0;

#ifndef TESSIL_ARENA_OFF
// Blocks of whole huge pages: the kernel may back them with huge pages when asked.
const std::size_t BlockSize = std::size_t(4) << 20;

char *room = nullptr;
std::size_t room_left = 0;

char *NewBlock() {
    void *block;
    while ((block = std::aligned_alloc(std::size_t(2) << 20, BlockSize)) == nullptr) {
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
#ifdef MADV_HUGEPAGE
    madvise(block, BlockSize, MADV_HUGEPAGE);
#endif
    return static_cast<char *>(block);
}
#endif

}  // namespace

void *ArenaAllocate(std::size_t size) {
    if (size == 0) size = 1;
    std::size_t rounded = (size + Alignment - 1) / Alignment * Alignment;
    taken += rounded;
#ifdef TESSIL_ARENA_OFF
    return ::operator new(rounded);
#else
    if (rounded > room_left) {
        // A large object gets a heap block of its own; the current block keeps its room.
        if (rounded > BlockSize / 8) return ::operator new(rounded);
        room = NewBlock();
        room_left = BlockSize;
    }
    void *at = room;
    room += rounded;
    room_left -= rounded;
    return at;
#endif
}

std::size_t ArenaBytes() { return taken; }

CellPool::CellPool(std::size_t size) : size(size < sizeof(FreeCell) ? sizeof(FreeCell) : size) {}

void *CellPool::Allocate() {
#ifdef TESSIL_ARENA_OFF
    return ::operator new(size);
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
    ::operator delete(cell);
#else
    free_cells = new (cell) FreeCell{free_cells};
#endif
}

}  // namespace tessil
