// The owning cell list: order of append and cons, its count, custom cells, and a long list that is
// freed without recursion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessil/cell_list.h"

namespace {

// The iterator returns a pointer to the next item and null at the end, so a stored 0 is copied
// like any other item and does not stop the loop.
template <class T>
std::vector<T> Items(const tessil::CellList<T> &list) {
    std::vector<T> items;
    tessil::CellListIterator<T> next(list);
    while (T *item = next()) items.push_back(*item);
    return items;
}

TEST(CellList, AppendAndConsKeepTheirOrder) {
    const struct {
        const char *ops;  // 'a' appends, 'c' conses the next number
        std::vector<int> expected;
    } cases[] = {
        {"", {}},
        {"a", {1}},
        {"c", {1}},
        {"aaa", {1, 2, 3}},
        {"ccc", {3, 2, 1}},
        {"aca", {2, 1, 3}},
        {"caa", {1, 2, 3}},
    };
    for (const auto &c : cases) {
        tessil::CellList<int> list;
        int n = 0;
        // Numbers are handed out in the order of the operations: "aca" appends 1, conses 2 in
        // front of it and appends 3, so the list reads 2, 1, 3.
        for (const char *op = c.ops; *op; ++op) {
            if (*op == 'a') list.Append(++n);
            else list.Cons(++n);
        }
        EXPECT_EQ(Items(list), c.expected) << c.ops;
        EXPECT_EQ(list.Length(), int(c.expected.size())) << c.ops;
        EXPECT_EQ(list.Empty(), c.expected.empty()) << c.ops;
    }
}

// The list takes this struct as its second template argument, and the test then follows next
// itself and reads name without an iterator.
struct NamedCell {
    std::string name;
    NamedCell *next;
};

TEST(CellList, CellsOfTheUsersOwnShape) {
    tessil::CellList<std::string, NamedCell> list;
    list.Append("a");
    list.Append("b");
    std::string joined;
    for (NamedCell *cell = list.FirstCell(); cell; cell = cell->next) joined += cell->name;
    EXPECT_EQ(joined, "ab");
}

TEST(CellList, RemoveFirstTakesOneCellAndKeepsTheEnd) {
    const struct {
        std::vector<int> items;
        int removed;
        bool found;
        std::vector<int> expected;
    } cases[] = {
        {{}, 1, false, {}},
        {{1}, 1, true, {}},
        {{1, 2, 3}, 1, true, {2, 3}},
        {{1, 2, 3}, 2, true, {1, 3}},
        {{1, 2, 3}, 3, true, {1, 2}},
        {{1, 2, 1}, 1, true, {2, 1}},
        {{1, 2, 3}, 4, false, {1, 2, 3}},
    };
    for (const auto &c : cases) {
        tessil::CellList<int> list;
        for (int i : c.items) list.Append(i);
        // The search goes by value and takes out just the first match: removing 1 from 1, 2, 1
        // returns true and leaves 2, 1.
        EXPECT_EQ(list.RemoveFirst(c.removed), c.found) << c.removed;
        EXPECT_EQ(Items(list), c.expected) << c.removed;
        EXPECT_EQ(list.Length(), int(c.expected.size())) << c.removed;
        // The last cell is still known: an append lands at the end.
        list.Append(9);
        // Removing 3 from 1, 2, 3 takes the end cell, so the list must move its end back to 2; the
        // append then gives 1, 2, 9.
        std::vector<int> appended = c.expected;
        appended.push_back(9);
        EXPECT_EQ(Items(list), appended) << c.removed;
    }
}

TEST(CellList, TakeFirstEmptiesTheListInOrder) {
    tessil::CellList<std::string, NamedCell> list;
    list.Append("a");
    list.Append("b");
    EXPECT_EQ(list.TakeFirst(), "a");
    EXPECT_EQ(list.TakeFirst(), "b");
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.FirstCell(), nullptr);
    list.Append("c");  // no stale last cell
    EXPECT_EQ(list.TakeFirst(), "c");
    EXPECT_EQ(list.Length(), 0);
}

TEST(CellList, ClearAndSwap) {
    tessil::CellList<int> a, b;
    a.Append(1);
    a.Append(2);
    b.Append(3);
    a.Swap(b);
    EXPECT_EQ(Items(a), std::vector<int>{3});
    EXPECT_EQ(Items(b), (std::vector<int>{1, 2}));
    EXPECT_EQ(b.Length(), 2);
    // b now holds the cells that a built, and 4 lands after 2 only if Swap exchanged the ends
    // along with the starts.
    b.Append(4);
    EXPECT_EQ(Items(b), (std::vector<int>{1, 2, 4}));
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.FirstCell(), nullptr);
    b.Append(5);
    EXPECT_EQ(Items(b), std::vector<int>{5});
}

// A destructor that called itself for each cell would need two million nested calls here and could
// exhaust the stack, so the cells have to be freed in a loop.
TEST(CellList, ALongListIsFreedWithoutRecursion) {
    auto *list = new tessil::CellList<int>;
    for (int i = 0; i < 2000000; ++i) list->Append(i);
    EXPECT_EQ(list->Length(), 2000000);
    delete list;
}

}  // namespace
