// The owning cell list: order of append and cons, its count, custom cells, and a long list that is
// freed without recursion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessil/cell_list.h"

namespace {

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
        for (const char *op = c.ops; *op; ++op) {
            if (*op == 'a') list.Append(++n);
            else list.Cons(++n);
        }
        EXPECT_EQ(Items(list), c.expected) << c.ops;
        EXPECT_EQ(list.Length(), int(c.expected.size())) << c.ops;
        EXPECT_EQ(list.Empty(), c.expected.empty()) << c.ops;
    }
}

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

TEST(CellList, ALongListIsFreedWithoutRecursion) {
    auto *list = new tessil::CellList<int>;
    for (int i = 0; i < 2000000; ++i) list->Append(i);
    EXPECT_EQ(list->Length(), 2000000);
    delete list;
}

}  // namespace
