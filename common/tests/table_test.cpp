#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/module.h"

namespace {

std::vector<int> Entries(const Table<int> &table) {
    std::vector<int> seen;
    table.All([&](int *entry) {
        seen.push_back(*entry);
        return true;
    });
    return seen;
}

// A slot far beyond the entries read (the reader's own actions after a huge declared count) is
// kept aside, found again, and joins the others once the entries reach it.
TEST(Table, FarSlotIsKeptAsideThenJoinsTheEntries) {
    const int far = 2000000000;
    Table<int> table(far + 1);
    EXPECT_EQ(table.Count(), far + 1);
    table.Slot(far) = new int(-1);
    table.Slot(0) = new int(0);
    EXPECT_EQ(*table.Get(far), -1);
    EXPECT_EQ(&table.Slot(far), &table.Slot(far));
    EXPECT_EQ(table.Get(far - 1), nullptr);
    EXPECT_EQ(table.Get(far + 1), nullptr);
    EXPECT_EQ(table.Stored(), 2);
    EXPECT_EQ(Entries(table), (std::vector<int>{0, -1}));

    // Near slots are kept in order; once they pass the far one, it is one of them.
    Table<int> close(10000);
    close.Slot(9000) = new int(9000);
    for (int i = 0; i < 9000; i += 500) close.Slot(i) = new int(i);
    close.Slot(9001) = new int(9001);
    EXPECT_EQ(*close.Get(9000), 9000);
    EXPECT_EQ(*close.Get(9001), 9001);
    EXPECT_EQ(close.Stored(), 20);
    std::vector<int> seen = Entries(close);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.size(), 20u);
}

TEST(Table, AllStopsAtTheFirstRefusal) {
    Table<int> table(5);
    for (int i = 0; i < 5; ++i) table.Slot(i) = new int(i);
    int asked = 0;
    EXPECT_FALSE(table.All([&](int *entry) {
        ++asked;
        return *entry < 2;
    }));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(AllEntries<int>(nullptr, [](int *) { return false; }));
}

}  // namespace
