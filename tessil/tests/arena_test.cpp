// The arena and the cell pool: every room is aligned for its size, apart from the others and fully
// writable.
#include "tessil/arena.h"
#include "tessil/allocate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

// Leaks kept: arena room lives until the program ends; under the sanitizer each arena object and
// pool cell is a heap block of its own that nothing frees.

namespace {


// What an object of that size may need: the largest alignment when the size is a multiple of it,
// pointer alignment otherwise.
bool AlignedFor(const void *p, std::size_t size) {
    std::size_t rounded = (size + alignof(void *) - 1) / alignof(void *) * alignof(void *);
    std::size_t need = rounded % alignof(std::max_align_t) == 0 ? alignof(std::max_align_t) : alignof(void *);
    return reinterpret_cast<std::uintptr_t>(p) % need == 0;
}

TEST(Arena, RoomsAreAlignedDistinctAndCounted) {
    // Sizes across block ends, and one larger than a block's share, which gets a block of its own.
    const std::size_t sizes[] = {1, 7, 16, 17, 100, 40000, 600 * 1024, 3, 32, 24, 48};
    std::vector<std::pair<char *, std::size_t>> rooms;
    std::size_t before = tessil::ArenaBytes();
    std::size_t rounded = 0;
    for (int round = 0; round < 40; round++)
        for (std::size_t size : sizes) {
            char *room = static_cast<char *>(tessil::ArenaAllocate(size));
            ASSERT_TRUE(AlignedFor(room, size)) << size;
            std::memset(room, round & 0xFF, size);
            rooms.push_back({room, size});
            rounded += (size + alignof(void *) - 1) / alignof(void *) * alignof(void *);
        }
    // Each room is counted at its rounded size, and the padding before an aligned one at most once.
    std::size_t counted = tessil::ArenaBytes() - before;
    EXPECT_GE(counted, rounded);
    EXPECT_LE(counted, rounded + 40 * (sizeof sizes / sizeof sizes[0]) * alignof(void *));
    // No two rooms overlap: each still holds what was written into it.
    for (std::size_t i = 0; i < rooms.size(); i++) {
        char expected = char((i / (sizeof sizes / sizeof sizes[0])) & 0xFF);
        ASSERT_EQ(rooms[i].first[0], expected) << i;
        ASSERT_EQ(rooms[i].first[rooms[i].second - 1], expected) << i;
    }
}

TEST(Arena, CellPoolGivesDistinctCellsAndTakesThemBack) {
    tessil::CellPool pool(24);
    std::set<void *> live;
    for (int i = 0; i < 1000; i++) {
        void *cell = pool.Allocate();
        ASSERT_TRUE(AlignedFor(cell, 24));
        ASSERT_TRUE(live.insert(cell).second) << "cell handed out twice";
        std::memset(cell, 0xAB, 24);
    }
    // Freed cells come back, and still never two live cells at one address.
    std::vector<void *> freed(live.begin(), live.end());
    for (std::size_t i = 0; i < freed.size(); i += 2) {
        pool.Free(freed[i]);
        live.erase(freed[i]);
    }
    pool.Free(nullptr);
    for (int i = 0; i < 600; i++) ASSERT_TRUE(live.insert(pool.Allocate()).second) << "cell handed out twice";
}

// Packed rooms are served at pointer alignment even when their size is a multiple of the largest
// alignment: a run of them costs their rounded sizes and nothing more, and they lie end to end.
TEST(Arena, PackedRoomsTakeNoPadding) {
    // Pointer-sized and larger-aligned sizes alternate, so that a room served at the largest
    // alignment would need padding after every odd one.
    const std::size_t sizes[] = {8, 16, 24, 32, 5, 48, 40, 64, 1, 16};
    const std::size_t count = sizeof sizes / sizeof sizes[0];
    std::vector<std::pair<char *, std::size_t>> rooms;
    std::size_t before = tessil::ArenaBytes();
    std::size_t rounded = 0;
    for (int round = 0; round < 20; round++)
        for (std::size_t size : sizes) {
            char *room = static_cast<char *>(tessil::ArenaAllocatePacked(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignof(void *), 0u) << size;
            std::memset(room, round + 1, size);
            rooms.push_back({room, size});
            rounded += (size + alignof(void *) - 1) / alignof(void *) * alignof(void *);
        }
    EXPECT_EQ(tessil::ArenaBytes() - before, rounded);
    for (std::size_t i = 0; i < rooms.size(); i++) {
        char expected = char(i / count + 1);
        ASSERT_EQ(rooms[i].first[0], expected) << i;
        ASSERT_EQ(rooms[i].first[rooms[i].second - 1], expected) << i;
    }
#ifndef TESSIL_ADDRESS_SANITIZER
    // End to end, but where a new block was started.
    std::size_t gaps = 0;
    for (std::size_t i = 1; i < rooms.size(); i++) {
        std::size_t step = (rooms[i - 1].second + alignof(void *) - 1) / alignof(void *) * alignof(void *);
        gaps += rooms[i].first != rooms[i - 1].first + step;
    }
    EXPECT_LE(gaps, 1u);
#endif
}

// What is taken before a mark survives its release; what is taken after is served again, so that
// a reader releasing after each part stays at the size of its largest part.
TEST(Arena, ReleaseKeepsOlderRoomsAndServesTheNewerOnesAgain) {
    char *kept = static_cast<char *>(tessil::ArenaAllocate(40));
    std::memset(kept, 0x5A, 40);
    tessil::ArenaMark mark = tessil::ArenaPosition();
    std::size_t bytes = tessil::ArenaBytes();
    std::vector<char *> first;
    // Several blocks' worth, and large objects of their own heap block.
    for (int i = 0; i < 3000; i++) {
        std::size_t size = i % 100 == 0 ? 700 * 1024 : 4000;
        char *room = static_cast<char *>(tessil::ArenaAllocate(size));
        std::memset(room, 0x11, size);
        if (size == 4000) first.push_back(room);
    }
    EXPECT_GT(tessil::ArenaBytes(), bytes);
    tessil::ArenaRelease(mark);
    EXPECT_EQ(tessil::ArenaBytes(), bytes);
    for (int i = 0; i < 40; i++) ASSERT_EQ(kept[i], 0x5A) << i;
    // A second part of the same shape lands where the first one was.
    std::set<char *> again;
    for (int i = 0; i < 3000; i++) {
        std::size_t size = i % 100 == 0 ? 700 * 1024 : 4000;
        char *room = static_cast<char *>(tessil::ArenaAllocate(size));
        ASSERT_TRUE(AlignedFor(room, size));
        std::memset(room, 0x22, size);
        if (size == 4000) again.insert(room);
    }
    for (int i = 0; i < 40; i++) ASSERT_EQ(kept[i], 0x5A) << i;
#ifndef TESSIL_ADDRESS_SANITIZER
    std::size_t reused = 0;
    for (char *room : first) reused += again.count(room);
    EXPECT_EQ(reused, first.size());
#endif
    tessil::ArenaRelease(mark);
    EXPECT_EQ(tessil::ArenaBytes(), bytes);
}

// Cells freed into a pool may lie in the room a release gives back: the pool forgets them rather
// than hand out room the arena serves again.
TEST(Arena, ReleaseEmptiesThePools) {
    tessil::CellPool pool(32);
    tessil::ArenaMark mark = tessil::ArenaPosition();
    void *cell = pool.Allocate();
    pool.Free(cell);
    tessil::ArenaRelease(mark);
    char *room = static_cast<char *>(tessil::ArenaAllocate(32));
    std::memset(room, 0x33, 32);
    char *next = static_cast<char *>(pool.Allocate());
    std::memset(next, 0x44, 32);
    EXPECT_NE(static_cast<void *>(next), static_cast<void *>(room));
    EXPECT_EQ(room[0], 0x33);
    EXPECT_EQ(room[31], 0x33);
}

// A release frees the pool cells taken since its mark (sanitizer builds keep each cell a heap block
// of its own and must not lose the ones whose holders the release gave back), never an older cell
// nor one freed before it: the sanitizer reports a use after free or a double free here.
TEST(Arena, ReleaseGivesBackOnlyTheCellsTakenSinceTheMark) {
    tessil::CellPool pool(24);
    char *older = static_cast<char *>(pool.Allocate());
    std::memset(older, 0x55, 24);
    tessil::ArenaMark outer = tessil::ArenaPosition();
    char *kept = static_cast<char *>(pool.Allocate());
    std::memset(kept, 0x66, 24);
    tessil::ArenaMark inner = tessil::ArenaPosition();
    std::vector<void *> cells;
    for (int i = 0; i < 6; i++) cells.push_back(pool.Allocate());
    pool.Free(cells[2]);  // a middle one
    pool.Free(cells[5]);  // the newest
    pool.Free(cells[0]);  // the oldest since the mark
    void *after = pool.Allocate();
    std::memset(after, 0x77, 24);
    tessil::ArenaRelease(inner);
    for (int i = 0; i < 24; i++) {
        ASSERT_EQ(older[i], 0x55) << i;
        ASSERT_EQ(kept[i], 0x66) << i;
    }
    // The pool still serves and takes back cells after a release.
    char *again = static_cast<char *>(pool.Allocate());
    std::memset(again, 0x11, 24);
    pool.Free(again);
    tessil::ArenaRelease(outer);
    for (int i = 0; i < 24; i++) ASSERT_EQ(older[i], 0x55) << i;
    pool.Free(older);
}

}  // namespace
