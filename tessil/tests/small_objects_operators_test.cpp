// The replaced global operator new and delete themselves, in every form: each size comes from the
// heap, aligned for any object, apart from the others and writable; freed room is served again;
// the aligned forms keep their alignment; the nothrow forms give null where the others throw.
// Built with the heap's operators even in a sanitizer build, so that every build calls them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

// Leaks kept: none made, but the leak checker does not scan the heap's own ranges, so a malloc
// block that only the heap's objects point to would pass for a leak.

namespace tessil::heap_testing {
bool FromHeap(const void *p);
}  // namespace tessil::heap_testing

namespace {

using tessil::heap_testing::FromHeap;

bool AlignedTo(const void *p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

bool Filled(const unsigned char *p, std::size_t size, unsigned char c) {
    for (std::size_t i = 0; i < size; i++)
        if (p[i] != c) return false;
    return true;
}

// Sizes on both sides of the heap's limits: its smallest step, its granule classes, its classes of
// sixteen sizes per power of two, whole pages, and whole huge pages.
const std::size_t Sizes[] = {0,    1,     8,     15,    16,      17,      48,      511,          512,
                             513,  1000,  4095,  4096,  32768,   32769,   65536,   (1 << 20) + 3, 2 << 20,
                             (2 << 20) + 1, 5 << 20};

// The four ways of asking for plain room, each with the delete that matches it.
struct Form {
    const char *name;
    void *(*allocate)(std::size_t);
    void (*release)(void *, std::size_t);
};

const Form Forms[] = {
    {"new", [](std::size_t n) { return ::operator new(n); }, [](void *p, std::size_t) { ::operator delete(p); }},
    {"new[]", [](std::size_t n) { return ::operator new[](n); }, [](void *p, std::size_t) { ::operator delete[](p); }},
    {"new, sized delete", [](std::size_t n) { return ::operator new(n); },
     [](void *p, std::size_t n) { ::operator delete(p, n); }},
    {"new[], sized delete[]", [](std::size_t n) { return ::operator new[](n); },
     [](void *p, std::size_t n) { ::operator delete[](p, n); }},
    {"nothrow new", [](std::size_t n) { return ::operator new(n, std::nothrow); },
     [](void *p, std::size_t) { ::operator delete(p, std::nothrow); }},
    {"nothrow new[]", [](std::size_t n) { return ::operator new[](n, std::nothrow); },
     [](void *p, std::size_t) { ::operator delete[](p, std::nothrow); }},
};

struct Room {
    unsigned char *at;
    std::size_t size;
    unsigned char fill;
};

TEST(Operators, EveryFormServesEverySizeFromTheHeapAlignedApartAndWritable) {
    for (const Form &form : Forms) {
        std::vector<Room> rooms;
        unsigned char fill = 1;
        for (int round = 0; round < 2; round++)
            for (std::size_t size : Sizes) {
                auto at = static_cast<unsigned char *>(form.allocate(size));
                ASSERT_NE(at, nullptr) << form.name << " " << size;
                EXPECT_TRUE(AlignedTo(at, alignof(std::max_align_t))) << form.name << " " << size;
                EXPECT_TRUE(FromHeap(at)) << form.name << " " << size;
                std::memset(at, fill, size);
                rooms.push_back({at, size, fill});
                fill = static_cast<unsigned char>(fill % 200 + 1);
            }
        for (const Room &room : rooms) {
            EXPECT_TRUE(Filled(room.at, room.size, room.fill)) << form.name << " " << room.size;
            form.release(room.at, room.size);
        }
    }
}

TEST(Operators, FreedRoomIsServedAgainForTheSameSize) {
    for (std::size_t size : {24, 200, 3000, 40000}) {
        void *first = ::operator new(size);
        ::operator delete(first, size);
        void *again = ::operator new(size);
        EXPECT_EQ(again, first) << size;
        ::operator delete(again);
    }
}

TEST(Operators, ObjectsNeedingTheLargestAlignmentAreAligned) {
    struct alignas(std::max_align_t) Widest {
        unsigned char bytes[3 * alignof(std::max_align_t)];
    };
    std::vector<Widest *> objects;
    std::vector<Widest *> arrays;
    for (int i = 0; i < 64; i++) {
        objects.push_back(new Widest);
        arrays.push_back(new Widest[std::size_t(i % 7 + 1)]);
    }
    for (int i = 0; i < 64; i++) {
        EXPECT_TRUE(AlignedTo(objects[std::size_t(i)], alignof(std::max_align_t)));
        EXPECT_TRUE(AlignedTo(arrays[std::size_t(i)], alignof(std::max_align_t)));
        EXPECT_TRUE(FromHeap(objects[std::size_t(i)]));
        delete objects[std::size_t(i)];
        delete[] arrays[std::size_t(i)];
    }
}

TEST(Operators, AlignedFormsKeepTheirAlignment) {
    struct Case {
        std::size_t size;
        std::size_t alignment;
    };
    // Alignments up to the heap's granule come from its classes; a huge page from its large blocks;
    // the ones between from malloc.
    const Case cases[] = {{40, 8}, {40, 16}, {100, 32}, {1000, 64}, {5000, 4096}, {3 << 20, 2 << 20}, {1 << 20, 2 << 20}};
    for (const Case &c : cases) {
        const std::align_val_t alignment{c.alignment};
        void *plain = ::operator new(c.size, alignment);
        void *array = ::operator new[](c.size, alignment);
        void *quiet = ::operator new(c.size, alignment, std::nothrow);
        void *quiet_array = ::operator new[](c.size, alignment, std::nothrow);
        for (void *p : {plain, array, quiet, quiet_array}) {
            ASSERT_NE(p, nullptr) << c.size << " " << c.alignment;
            EXPECT_TRUE(AlignedTo(p, c.alignment)) << c.size << " " << c.alignment;
            std::memset(p, 0x5a, c.size);
        }
        if (c.alignment <= 16 || c.alignment == (std::size_t(2) << 20)) {
            EXPECT_TRUE(FromHeap(plain)) << c.size;
        }
        ::operator delete(plain, alignment);
        ::operator delete[](array, c.size, alignment);
        ::operator delete(quiet, alignment, std::nothrow);
        ::operator delete[](quiet_array, alignment, std::nothrow);
    }
}

TEST(Operators, ARequestNoMemoryHoldsThrowsOrGivesNull) {
    // More than the address space can give: the heap declines it, malloc too, and with no
    // new-handler the plain forms throw where the nothrow forms give null.
    const std::size_t impossible = std::size_t(1) << 62;
    std::new_handler before = std::set_new_handler(nullptr);
    EXPECT_THROW(::operator delete(::operator new(impossible)), std::bad_alloc);
    EXPECT_THROW(::operator delete[](::operator new[](impossible)), std::bad_alloc);
    EXPECT_THROW(::operator delete(::operator new(impossible, std::align_val_t(64)), std::align_val_t(64)),
                 std::bad_alloc);
    EXPECT_EQ(::operator new(impossible, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](impossible, std::nothrow), nullptr);
    EXPECT_EQ(::operator new(impossible, std::align_val_t(64), std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](impossible, std::align_val_t(64), std::nothrow), nullptr);
    std::set_new_handler(before);
}

TEST(Operators, TheNewHandlerIsAskedBeforeGivingUp) {
    static int asked = 0;
    asked = 0;
    std::new_handler before = std::set_new_handler([] {
        asked++;
        std::set_new_handler(nullptr);  // the second failure ends the loop
    });
    EXPECT_EQ(::operator new(std::size_t(1) << 62, std::nothrow), nullptr);
    EXPECT_EQ(asked, 1);
    std::set_new_handler(before);
}

}  // namespace
