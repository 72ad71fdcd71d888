// Fixed lists in the arena: the items are copies of the list given, in order, and what they hold
// themselves is freed with the array (their room is the arena's).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brame/arena_array.h"

using brame::ArenaArray;

namespace {

int live = 0;

// Counts the items alive, and owns a heap text so that a lost or doubled destructor shows under
// the sanitizers too.
struct Item {
    explicit Item(int n) : n(n), text(std::string(40, char('a' + n % 26))) { live++; }
    Item(const Item &other) : n(other.n), text(other.text) { live++; }
    ~Item() { live--; }
    int n;
    std::string text;
};

TEST(ArenaArray, CopiesItemsInOrderAndFreesThemOnce) {
    for (int length : {0, 1, 3, 200}) {
        SCOPED_TRACE("length " + std::to_string(length));
        live = 0;
        {
            std::vector<Item> list;
            for (int i = 0; i < length; i++) list.emplace_back(i * 7);
            int before = live;
            {
                const ArenaArray<Item> array(list);
                EXPECT_EQ(array.size(), length);
                EXPECT_EQ(array.empty(), length == 0);
                EXPECT_EQ(live, before + length);
                int i = 0;
                for (const Item &item : array) {
                    EXPECT_EQ(item.n, list[std::size_t(i)].n);
                    EXPECT_EQ(item.text, list[std::size_t(i)].text);
                    // A copy, not the list's own item.
                    EXPECT_NE(&item, &list[std::size_t(i)]);
                    i++;
                }
                EXPECT_EQ(i, length);
                if (length > 0) {
                    EXPECT_EQ(array[length - 1].n, (length - 1) * 7);
                }
            }
            EXPECT_EQ(live, before);
        }
        EXPECT_EQ(live, 0);
    }
}

TEST(ArenaArray, EmptyArrayHasNoItems) {
    const ArenaArray<int> none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0);
    EXPECT_EQ(none.begin(), none.end());
}

}  // namespace
