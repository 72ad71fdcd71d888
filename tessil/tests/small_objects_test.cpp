// The heap behind operator new, built under its own names: objects of every size are aligned, apart
// and fully writable, freed ones are reused, and a big freed object gives its pages back without
// touching its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tessil::heap_testing {
void *Allocate(std::size_t size);
void Release(void *p);
bool FromLargeRange(const void *p);
std::size_t Room(std::size_t size);
void *AllocateAligned(std::size_t size, std::size_t alignment);
}  // namespace tessil::heap_testing

namespace {

using namespace tessil::heap_testing;

bool Filled(const char *p, std::size_t size, char c) {
    for (std::size_t i = 0; i < size; i++)
        if (p[i] != c) return false;
    return true;
}

TEST(Heap, ObjectsOfEverySizeAreAlignedApartAndWritable) {
    const std::size_t sizes[] = {1,     16,    17,     512,   513,     1000,    1024,   4096,          20000,
                                 32768, 32769, 65536, 100000, 1 << 20, 2 << 20, (3 << 20) + 5, 9 << 20};
    struct Room {
        char *at;
        std::size_t size;
        char fill;
    };
    std::vector<Room> rooms;
    char fill = 1;
    for (int round = 0; round < 3; round++)
        for (std::size_t size : sizes) {
            char *at = static_cast<char *>(Allocate(size));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << size;
            EXPECT_EQ(FromLargeRange(at), size > 32768) << size;
            std::memset(at, fill, size);
            rooms.push_back({at, size, fill});
            fill = char(fill % 120 + 1);
        }
    // Every object still holds what was written into it: none overlaps another.
    for (const Room &room : rooms) {
        EXPECT_TRUE(Filled(room.at, room.size, room.fill)) << room.size;
        Release(room.at);
    }
}

TEST(Heap, RoomsWasteLittle) {
    // An eighth or a page at most; beyond a huge page, the rest of the last one, which stays untouched.
    for (std::size_t size = 1; size < (std::size_t(1) << 32); size = size * 9 / 8 + 1) {
        std::size_t room = Room(size);
        std::size_t spare = size > (std::size_t(2) << 20) ? std::size_t(2) << 20 : std::max(size / 8, std::size_t(4096));
        EXPECT_GE(room, size);
        EXPECT_LE(room, size + spare) << size;
    }
}

TEST(Heap, FreedObjectsAreReusedForTheirClass) {
    for (std::size_t size : {std::size_t(40), std::size_t(700), std::size_t(70000), (std::size_t(30) << 20) + 1}) {
        void *first = Allocate(size);
        Release(first);
        void *again = Allocate(size);
        EXPECT_EQ(again, first) << size;
        // An object of another class does not take the freed room.
        Release(again);
        void *other = Allocate(size * 2);
        EXPECT_NE(other, first) << size;
        Release(other);
        Release(Allocate(size));
    }
}

TEST(Heap, ABigFreedObjectGivesBackOnlyItsOwnPages) {
    // A size no other test frees a block for, so that it is cut between its neighbours.
    const std::size_t big = (20 << 20) + 100;
    // Neighbours large enough to be cut from the same range, just before and after it.
    const std::size_t Near = 40000;
    char *before = static_cast<char *>(Allocate(Near));
    char *object = static_cast<char *>(Allocate(big));
    char *after = static_cast<char *>(Allocate(Near));
    ASSERT_TRUE(FromLargeRange(before) && FromLargeRange(after));
    std::memset(before, 'b', Near);
    std::memset(object, 'o', big);
    std::memset(after, 'a', Near);
    Release(object);
    EXPECT_TRUE(Filled(before, Near, 'b'));
    EXPECT_TRUE(Filled(after, Near, 'a'));
    // Its pages read as zero until written again.
    std::size_t zero = 0;
    for (std::size_t i = 0; i < big; i++) zero += object[i] == 0;
    EXPECT_GE(zero, std::size_t(4) << 20);
    // Taken again, a block is whole and writable.
    char *again = static_cast<char *>(Allocate(big));
    std::memset(again, 'n', big);
    EXPECT_TRUE(Filled(before, Near, 'b'));
    EXPECT_TRUE(Filled(after, Near, 'a'));
    Release(again);
    Release(before);
    Release(after);
}

TEST(Heap, AlignedObjectsAreAlignedApartAndWritable) {
    const std::size_t huge = std::size_t(2) << 20;
    const struct {
        std::size_t size, alignment;
    } cases[] = {{1, 32}, {100, 64}, {40000, 8192}, {std::size_t(1) << 20, 4096}, {huge, huge},
                 {huge + 1, huge}, {std::size_t(4) << 20, huge}, {std::size_t(4) << 20, 16}};
    std::vector<std::pair<char *, std::size_t>> objects;
    char fill = 1;
    for (const auto &c : cases) {
        char *at = static_cast<char *>(AllocateAligned(c.size, c.alignment));
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % c.alignment, 0u) << c.size << " " << c.alignment;
        std::memset(at, fill++, c.size);
        objects.push_back({at, c.size});
    }
    fill = 1;
    for (auto &[at, size] : objects) {
        EXPECT_TRUE(Filled(at, size, fill++)) << size;
        Release(at);
    }
}

}  // namespace
