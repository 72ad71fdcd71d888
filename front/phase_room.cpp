#include "front/phase_room.h"

#include <new>
#include <vector>

#include "tessil/arena.h"

namespace front {

namespace {

const std::size_t Granule = alignof(void *);
bool open = false;
std::size_t taken = 0;

// Objects with a heap block of their own, freed at a restart: those too large for a block, and
// under the sanitizer every object.
std::vector<void *> &Own() {
    static std::vector<void *> *own = new std::vector<void *>;
    return *own;
}

void *TakeOwn(std::size_t size) {
    std::vector<void *> &own = Own();
    if (own.size() == own.capacity()) own.reserve(own.size() * 2 + 16);
    void *p = ::operator new(size);
    own.push_back(p);
    return p;
}

void FreeOwn() {
    std::vector<void *> &own = Own();
    for (void *p : own) ::operator delete(p);
    own.clear();
}

#ifndef TESSIL_ADDRESS_SANITIZER
// Blocks of whole huge pages, as the arena's: the kernel may back them with huge pages.
const std::size_t BlockSize = std::size_t(2) << 20;

std::vector<char *> &Blocks() {
    static std::vector<char *> *blocks = new std::vector<char *>;
    return *blocks;
}
std::size_t used = 0;  // blocks in use, the last one being filled
char *room = nullptr;
std::size_t room_left = 0;

char *NextBlock() {
    std::vector<char *> &blocks = Blocks();
    if (used == blocks.size()) {
        if (blocks.size() == blocks.capacity()) blocks.reserve(blocks.size() * 2 + 16);
        blocks.push_back(static_cast<char *>(tessil::AllocateHugePageBlock(BlockSize)));
    }
    return blocks[used++];
}
#endif

}  // namespace

void *PhaseAllocate(std::size_t size) {
    if (!open) return tessil::ArenaAllocatePacked(size);
    if (size == 0) size = 1;
    std::size_t rounded = (size + Granule - 1) / Granule * Granule;
    taken += rounded;
#ifdef TESSIL_ADDRESS_SANITIZER
    return TakeOwn(rounded);
#else
    if (rounded > room_left) {
        if (rounded > BlockSize / 8) return TakeOwn(rounded);
        room = NextBlock();
        room_left = BlockSize;
    }
    void *at = room;
    room += rounded;
    room_left -= rounded;
    return at;
#endif
}

void OpenPhaseRoom() { open = true; }

void RestartPhaseRoom() {
    FreeOwn();
#ifndef TESSIL_ADDRESS_SANITIZER
    used = 0;
    room = nullptr;
    room_left = 0;
#endif
    taken = 0;
}

void ClosePhaseRoom() {
    RestartPhaseRoom();
    open = false;
}

std::size_t PhaseRoomBytes() { return taken; }

}  // namespace front
