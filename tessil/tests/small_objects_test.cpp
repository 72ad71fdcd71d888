// The heap behind operator new, built under its own names: objects of every size are aligned, apart
// and fully writable, freed ones are reused, and a big freed object gives its pages back without
// touching its neighbours.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tessil::heap_testing {
void *Allocate(std::size_t size);
void Release(void *p);
bool FromLargeRange(const void *p);
std::size_t LargeRoom(std::size_t size);
}  // namespace tessil::heap_testing

namespace {

using namespace tessil::heap_testing;

bool Filled(const char *p, std::size_t size, char c) {
    for (std::size_t i = 0; i < size; i++)
        if (p[i] != c) return false;
    return true;
}

TEST(Heap, ObjectsOfEverySizeAreAlignedApartAndWritable) {
    const std::size_t sizes[] = {1, 16, 17, 512, 513, 624, 625, 1000, 1024, 4096, 65536, 100000, 1 << 20,
                                 (3 << 20) + 5, 9 << 20};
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
            EXPECT_EQ(FromLargeRange(at), size > 512) << size;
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

TEST(Heap, LargeRoomsWasteAtMostAQuarter) {
    for (std::size_t size = 513; size < (std::size_t(1) << 30); size = size * 5 / 4 + 3) {
        std::size_t room = LargeRoom(size);
        EXPECT_GE(room, size);
        EXPECT_LE(room, size + size / 4 + 16) << size;
    }
}

TEST(Heap, FreedObjectsAreReusedForTheirClass) {
    for (std::size_t size : {std::size_t(40), std::size_t(700), std::size_t(70000)}) {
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
    const std::size_t big = (6 << 20) + 100;
    char *before = static_cast<char *>(Allocate(3000));
    char *object = static_cast<char *>(Allocate(big));
    char *after = static_cast<char *>(Allocate(3000));
    std::memset(before, 'b', 3000);
    std::memset(object, 'o', big);
    std::memset(after, 'a', 3000);
    Release(object);
    EXPECT_TRUE(Filled(before, 3000, 'b'));
    EXPECT_TRUE(Filled(after, 3000, 'a'));
    // Reused, it is whole and writable again; the pages given back read as zero until written.
    char *again = static_cast<char *>(Allocate(big));
    ASSERT_EQ(again, object);
    std::size_t zero = 0;
    for (std::size_t i = 0; i < big; i++) zero += again[i] == 0;
    EXPECT_GE(zero, std::size_t(4) << 20);
    std::memset(again, 'n', big);
    EXPECT_TRUE(Filled(after, 3000, 'a'));
    Release(again);
    Release(before);
    Release(after);
}

}  // namespace
