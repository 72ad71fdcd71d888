// Goloop sets: sharing, copy on write, pool growth, sizes at word boundaries.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "brame/goloop_set.h"

using brame::GoloopSet;

namespace {

std::string Text(const GoloopSet &s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

class GoloopSets : public ::testing::Test {
protected:
    void Define(int n) {
        brame::ClearGoloopSets();
        brame::DefineGoloopSetSize(n);
    }
    void TearDown() override { brame::ClearGoloopSets(); }
};

TEST_F(GoloopSets, SizesAtWordBoundaries) {
    const int cases[][2] = {{0, 2}, {1, 2}, {31, 2}, {32, 3}, {33, 3}, {64, 4}};
    for (auto &c : cases) {
        Define(c[0]);
        EXPECT_EQ(GoloopSet::ArraySize, c[1]) << c[0];
        GoloopSet empty;
        EXPECT_TRUE(empty.Isempty());
    }
    Define(32);
    GoloopSet last(31);
    EXPECT_EQ(last.Array()[1], long(1UL << 31));
    EXPECT_EQ(last.Array()[2], 0);
    EXPECT_EQ(Text(last), "31 ");
}

TEST_F(GoloopSets, DeclaredBeforeSizeBecomesEmpty) {
    brame::ClearGoloopSets();
    GoloopSet early;
    {
        GoloopSet dropped;  // must not be written to once gone
    }
    brame::DefineGoloopSetSize(5);
    EXPECT_TRUE(early.Isempty());
    EXPECT_EQ(early.Array(), GoloopSet::EmptyValue);
    EXPECT_EQ(early, GoloopSet());
}

TEST_F(GoloopSets, CopyOnWrite) {
    Define(40);
    GoloopSet a(3);
    GoloopSet b = a;
    EXPECT_EQ(a.Array(), b.Array());
    b |= 35;  // shared: b gets its own array
    EXPECT_NE(a.Array(), b.Array());
    EXPECT_EQ(Text(a), "3 ");
    EXPECT_EQ(Text(b), "3 35 ");
    const long *own = b.Array();
    b |= 7;  // alone now: in place
    EXPECT_EQ(b.Array(), own);
    EXPECT_EQ(Text(b), "3 7 35 ");
    EXPECT_EQ(Text(GoloopSet(3)), "3 ");  // the singleton is untouched

    GoloopSet c = b;
    c &= 7;
    EXPECT_EQ(Text(c), "7 ");
    EXPECT_EQ(Text(b), "3 7 35 ");
    c &= 8;
    EXPECT_TRUE(c.Isempty());
    GoloopSet d = b;
    d &= GoloopSet(35) | 3;
    EXPECT_EQ(Text(d), "3 35 ");
}

TEST_F(GoloopSets, FreshResults) {
    Define(10);
    GoloopSet a = GoloopSet(1) | GoloopSet(4);
    EXPECT_EQ(a.ReferenceCount(), 1);
    EXPECT_EQ(Text(a), "1 4 ");
    EXPECT_EQ(Text(a & 4), "4 ");
    EXPECT_TRUE((a & 5).Isempty());
    EXPECT_EQ(Text(a & (GoloopSet(4) | 9)), "4 ");
    EXPECT_EQ(Text(a | 9), "1 4 9 ");
    EXPECT_TRUE(a.Member(4));
    EXPECT_FALSE(a.Member(5));
    EXPECT_EQ(a, GoloopSet(4) | 1);
    EXPECT_NE(a, GoloopSet(4));
}

TEST_F(GoloopSets, ReleasedArraysAreReused) {
    Define(10);
    const long *first;
    {
        GoloopSet a = GoloopSet(1) | 2;
        first = a.Array();
    }
    GoloopSet b = GoloopSet(3) | 4;
    EXPECT_EQ(b.Array(), first);
}

TEST_F(GoloopSets, ManyArraysAcrossChunks) {
    Define(100);  // 5 words an array, 204 arrays a chunk
    std::vector<GoloopSet> sets;
    for (int i = 0; i < 1000; i++) sets.push_back(GoloopSet(i % 100) | ((i + 1) % 100));
    for (int i = 0; i < 1000; i++) {
        ASSERT_TRUE(sets[i].Member(i % 100));
        ASSERT_TRUE(sets[i].Member((i + 1) % 100));
    }
}

TEST_F(GoloopSets, MoreLoopsThanOneChunkHolds) {
    Define(40000);  // an array is larger than 1022 words
    GoloopSet a = GoloopSet(39999) | 0;
    GoloopSet b = a | 20000;
    EXPECT_TRUE(b.Member(39999));
    EXPECT_TRUE(b.Member(20000));
    EXPECT_TRUE(b.Member(0));
    EXPECT_FALSE(a.Member(20000));
}

}  // namespace
