// The arena and the cell pool: every room is aligned, apart from the others and fully writable.
#include "tessil/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

bool Aligned(const void *p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0; }

TEST(Arena, RoomsAreAlignedDistinctAndCounted) {
    // Sizes across block ends, and one larger than a block's share, which gets a block of its own.
    const std::size_t sizes[] = {1, 7, 16, 17, 100, 40000, 600 * 1024, 3};
    std::vector<std::pair<char *, std::size_t>> rooms;
    std::size_t before = tessil::ArenaBytes();
    std::size_t rounded = 0;
    for (int round = 0; round < 40; round++)
        for (std::size_t size : sizes) {
            char *room = static_cast<char *>(tessil::ArenaAllocate(size));
            ASSERT_TRUE(Aligned(room)) << size;
            std::memset(room, round & 0xFF, size);
            rooms.push_back({room, size});
            rounded += (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
        }
    EXPECT_EQ(tessil::ArenaBytes() - before, rounded);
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
        ASSERT_TRUE(Aligned(cell));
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

}  // namespace
