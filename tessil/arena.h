// Storage for the many small objects a reader builds: nodes, positions, symbols and list cells.
//
// One heap block per object costs a header, a rounding and a call each; at a million lines that
// doubles the memory and most of the time goes to touching fresh pages. Objects that live until
// the program ends take their room from large blocks instead (ArenaAllocate); cells that come and
// go are recycled through a free list of their size (CellPool).
//
//   class Node {
//   public:
//       static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
//       static void operator delete(void *) {}  // the room is kept until the program ends
//   };
//
// Under the address sanitizer every object is a heap block of its own again, so that overruns
// and uses after free are still caught.
#pragma once

#include <cstddef>

namespace tessil {

// Room for size bytes, aligned for any object of that size (sizes that are no multiple of the
// largest alignment are served at pointer alignment), given back only by a release.
void *ArenaAllocate(std::size_t size);
// Room for an object whose type needs no more than pointer alignment: served at the next pointer
// boundary, so objects whose size is a multiple of the largest alignment cost no padding. Only
// for class hierarchies none of whose members (long double, over-aligned types) need more.
void *ArenaAllocatePacked(std::size_t size);
// A block of `size` bytes (whole huge pages) aligned on a huge page and asked to be backed by huge
// pages, for stores of their own built like the arena; a failure reaches the new-handler. Freed
// with the aligned operator delete.
void *AllocateHugePageBlock(std::size_t size);
// The bytes taken from the arena so far (rounded sizes, without the unused tails of blocks).
std::size_t ArenaBytes();

// A point of the arena to come back to. A reader that handles its input in independent parts
// (the modules of a source file) takes one before a part and releases it after: all room taken
// since is given back at once and served again, so the arena stays at the size of the largest
// part. Nothing taken after the mark may be used once it is released, nor may a CellPool keep
// cells of that room; marks are released newest first.
struct ArenaMark {
    std::size_t blocks;     // blocks in use
    std::size_t room_left;  // in the newest of them
    std::size_t large;      // objects of their own heap block
    std::size_t taken;
    std::size_t cells;  // without the arena (sanitizer builds): pool cells taken so far
};
ArenaMark ArenaPosition();
void ArenaRelease(const ArenaMark &mark);

// A free list of cells of one size over the arena: Free keeps a cell for the next Allocate.
// A release of the arena empties every pool's list, as its cells may lie in the room given back;
// it also frees the cells taken since its mark, as the arena's room holds them.
class CellPool {
public:
    explicit CellPool(std::size_t size);
    ~CellPool();
    CellPool(const CellPool &) = delete;
    CellPool &operator=(const CellPool &) = delete;
    void *Allocate();
    void Free(void *cell);
    void Forget() { free_cells = nullptr; }

private:
    struct FreeCell {
        FreeCell *next;
    };
    std::size_t size;
    FreeCell *free_cells = nullptr;
    CellPool *next_pool;  // every pool, for releases
    friend void ArenaRelease(const ArenaMark &mark);
};

}  // namespace tessil
