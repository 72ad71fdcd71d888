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

// Room for size bytes, aligned for any object, never given back.
void *ArenaAllocate(std::size_t size);
// The bytes taken from the arena so far (rounded sizes, without the unused tails of blocks).
std::size_t ArenaBytes();

// A free list of cells of one size over the arena: Free keeps a cell for the next Allocate.
class CellPool {
public:
    explicit CellPool(std::size_t size);
    void *Allocate();
    void Free(void *cell);

private:
    struct FreeCell {
        FreeCell *next;
    };
    std::size_t size;
    FreeCell *free_cells = nullptr;
};

}  // namespace tessil
