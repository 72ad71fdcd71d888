// Goloop sets: sharing, copy on write, pool growth, sizes at word boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "brame/goloop_set.h"

using brame::GoloopSet;

namespace {

// Prints the members in ascending order with a space after each one, the last included, so {3, 35}
// gives "3 35 ".
std::string Text(const GoloopSet &s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

class GoloopSets : public ::testing::Test {
protected:
    // Clearing first lets one test go through several sizes; sets of the earlier size are gone by
    // the time this is called again.
    void Define(int n) {
        brame::ClearGoloopSets();
        brame::DefineGoloopSetSize(n);
    }
    void TearDown() override { brame::ClearGoloopSets(); }
};

TEST_F(GoloopSets, SizesAtWordBoundaries) {
    // The pairs are loop count and array length, which follow n / 32 + 2: 31 gives 2, 32 gives 3,
    // 64 gives 4.
    const int cases[][2] = {{0, 2}, {1, 2}, {31, 2}, {32, 3}, {33, 3}, {64, 4}};
    for (auto &c : cases) {
        Define(c[0]);
        EXPECT_EQ(GoloopSet::ArraySize, c[1]) << c[0];
        GoloopSet empty;
        EXPECT_TRUE(empty.Isempty());
    }
    Define(32);
    GoloopSet last(31);
    // Members start at word 1, 32 to a word, so member 31 is the top bit of that word and word 2
    // stays zero. The shift is unsigned because 1L << 31 would overflow where long has 32 bits.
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
    // Defining the size reaches back to sets that already exist: early now points at the same
    // shared empty array as a set made afterwards.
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
    // With a single number, &= keeps that member or nothing: {3, 7, 35} becomes {7}, and then &= 8
    // leaves it empty. c shared its array with b, so b must not change.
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
    // The union has an array to itself, although both operands were single-member sets.
    EXPECT_EQ(a.ReferenceCount(), 1);
    EXPECT_EQ(Text(a), "1 4 ");
    EXPECT_EQ(Text(a & 4), "4 ");
    EXPECT_TRUE((a & 5).Isempty());
    EXPECT_EQ(Text(a & (GoloopSet(4) | 9)), "4 ");
    EXPECT_EQ(Text(a | 9), "1 4 9 ");
    EXPECT_TRUE(a.Member(4));
    EXPECT_FALSE(a.Member(5));
    // Equality goes by members: these two sets were built separately and in the opposite order.
    EXPECT_EQ(a, GoloopSet(4) | 1);
    EXPECT_NE(a, GoloopSet(4));
}

TEST_F(GoloopSets, ReleasedArraysAreReused) {
    Define(10);
    const long *first;
    {
        GoloopSet a = GoloopSet(1) | 2;
        // Kept only to compare addresses; the array is given back when a goes out of scope, and
        // the next union must pick it up.
        first = a.Array();
    }
    GoloopSet b = GoloopSet(3) | 4;
    EXPECT_EQ(b.Array(), first);
}

TEST_F(GoloopSets, ManyArraysAcrossChunks) {
    Define(100);  // 5 words an array, 204 arrays a chunk
    std::vector<GoloopSet> sets;
    // 1000 arrays at 204 a chunk need five chunks. Each set holds two neighbouring numbers,
    // wrapping from 99 to 0, so arrays that overlapped would lose members.
    for (int i = 0; i < 1000; i++) sets.push_back(GoloopSet(i % 100) | ((i + 1) % 100));
    for (int i = 0; i < 1000; i++) {
        ASSERT_TRUE(sets[i].Member(i % 100));
        ASSERT_TRUE(sets[i].Member((i + 1) % 100));
    }
}

TEST_F(GoloopSets, MoreLoopsThanOneChunkHolds) {
    // As a bit map this takes 40000 / 32 + 2 = 1252 words.
    Define(40000);  // an array is larger than 1022 words
    GoloopSet a = GoloopSet(39999) | 0;
    GoloopSet b = a | 20000;
    EXPECT_TRUE(b.Member(39999));
    EXPECT_TRUE(b.Member(20000));
    EXPECT_TRUE(b.Member(0));
    EXPECT_FALSE(a.Member(20000));
}

// Beyond DenseLimit loops a set keeps its members in order instead of a bit map; every operation
// must give what the bit map gives.
class LargeGoloopSets : public GoloopSets {
protected:
    // Derived from DenseLimit so that the sets stay in the ordered-list form if the limit changes.
    // It is initialized with the fixture object, before SetUp uses it.
    const int n = GoloopSet::DenseLimit * 3;
    void SetUp() override { Define(n); }
};

TEST_F(LargeGoloopSets, OperationsMatchMembership) {
    // Without this check the tests below could pass on the bit map and prove nothing about lists.
    ASSERT_TRUE(GoloopSet::Sparse);
    // The largest member goes in first, so 5 and 2000 must be inserted ahead of it.
    GoloopSet a = GoloopSet(n - 1) | 5 | 2000;
    GoloopSet b = GoloopSet(5) | GoloopSet(7) | 0;
    EXPECT_EQ(Text(a), "5 2000 " + std::to_string(n - 1) + " ");
    EXPECT_EQ(Text(a | b), "0 5 7 2000 " + std::to_string(n - 1) + " ");
    EXPECT_EQ(Text(a & b), "5 ");
    EXPECT_EQ(Text(a & 2000), "2000 ");
    EXPECT_TRUE((a & 7).Isempty());
    EXPECT_TRUE((a & GoloopSet(6)).Isempty());
    EXPECT_TRUE(a.Member(2000));
    EXPECT_FALSE(a.Member(2001));
    EXPECT_FALSE(GoloopSet().Member(0));
    EXPECT_EQ(a | b, b | a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a & GoloopSet(5), b & GoloopSet(5));
    // An intersection that comes out empty must equal the shared empty set, however it was
    // reached.
    EXPECT_EQ(GoloopSet(9) & GoloopSet(10), GoloopSet());
}

TEST_F(LargeGoloopSets, WritesLeaveSharersAlone) {
    GoloopSet a = GoloopSet(10) | 20;
    GoloopSet b = a;
    EXPECT_EQ(a.Array(), b.Array());
    b |= 15;
    EXPECT_EQ(Text(a), "10 20 ");
    EXPECT_EQ(Text(b), "10 15 20 ");
    GoloopSet c = b;
    // The operand was built as 20 then 15, and c still shares its list with b, so the result {15,
    // 20} needs a list of its own.
    c &= GoloopSet(20) | 15;
    EXPECT_EQ(Text(b), "10 15 20 ");
    EXPECT_EQ(Text(c), "15 20 ");
    GoloopSet d = c;
    d &= 15;
    EXPECT_EQ(Text(c), "15 20 ");
    EXPECT_EQ(Text(d), "15 ");
    GoloopSet e = d;
    e |= c;
    EXPECT_EQ(Text(d), "15 ");
    EXPECT_EQ(Text(e), "15 20 ");
    // Here the operand is e itself, so the list being read is also the one being written; both
    // operations must leave {15, 20}.
    const GoloopSet &same = e;
    e |= same;
    e &= same;
    EXPECT_EQ(Text(e), "15 20 ");
}

TEST_F(LargeGoloopSets, GrowsInPlaceInAnyOrder) {
    // Members come in out of order and outgrow each capacity on the way.
    GoloopSet s;
    std::vector<int> in;
    // The expected text is not freed of duplicates, so the test relies on these 300 remainders all
    // being different.
    for (int k = 0; k < 300; k++) in.push_back((k * 7919) % n);
    // s starts on the shared empty set, so the first insertion must move it to its own list; later
    // ones grow that list.
    for (int i : in) s |= i;
    s |= in[17];  // already there
    std::sort(in.begin(), in.end());
    std::string expected;
    for (int i : in) expected += std::to_string(i) + " ";
    EXPECT_EQ(Text(s), expected);
    EXPECT_TRUE(GoloopSet().Isempty());  // the shared empty set was never written
}

TEST_F(LargeGoloopSets, ReleasedListsAreReused) {
    std::vector<GoloopSet> sets;
    for (int round = 0; round < 3; round++) {
        // Lists have one to three members, since the numbers may coincide: i = 0 in round 0 gives
        // just {0}. Later rounds can draw on lists that clear() released, and round changes the
        // contents.
        for (int i = 0; i < 5000; i++) sets.push_back(GoloopSet(i % n) | ((i * 31) % n) | round);
        for (int i = 0; i < 5000; i++) {
            ASSERT_TRUE(sets[i].Member(i % n)) << i;
            ASSERT_TRUE(sets[i].Member((i * 31) % n)) << i;
            ASSERT_TRUE(sets[i].Member(round)) << i;
        }
        sets.clear();
    }
}

TEST_F(LargeGoloopSets, ListsKeepTheirMembersAcrossGrowingChunksAndAClear) {
    // Enough lists for chunks of every size up to the largest, and several of that; then all
    // are dropped and cleared, as after a module's analysis, and the sets serve again.
    const int count = 200000;
    for (int module = 0; module < 2; module++) {
        SCOPED_TRACE(module);
        std::vector<GoloopSet> sets;
        sets.reserve(count);
        // The third member shifts with module, so lists left over from the first pass would not
        // match in the second.
        for (int i = 0; i < count; i++) sets.push_back(GoloopSet(i % n) | ((i * 31) % n) | ((i * 7 + module) % n));
        for (int i = 0; i < count; i++) {
            std::vector<int> expected = {i % n, (i * 31) % n, (i * 7 + module) % n};
            std::sort(expected.begin(), expected.end());
            // Sets drop duplicates, so the expected list must too: for i = 0 in module 1, the
            // numbers 0, 0, 1 become {0, 1}.
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            std::vector<int> members;
            for (int g = sets[i].Next(0); g >= 0; g = sets[i].Next(g + 1)) members.push_back(g);
            ASSERT_EQ(members, expected) << i;
        }
        // The sets must go before Define clears the storage, so that none still refers to a list
        // in it.
        sets.clear();
        Define(n);
    }
}

TEST_F(GoloopSets, NextWalksMembersInOrder) {
    // The first two sizes use the bit map and the last, one past the limit, the ordered list; both
    // must walk alike.
    for (int size : {40, GoloopSet::DenseLimit, GoloopSet::DenseLimit + 1}) {
        Define(size);
        // 31, 32 and 33 straddle a word boundary of the bit map, and size - 1 is the last number
        // allowed.
        GoloopSet s = GoloopSet(0) | 31 | 32 | 33 | (size - 1);
        std::vector<int> seen;
        for (int g = s.Next(0); g >= 0; g = s.Next(g + 1)) seen.push_back(g);
        EXPECT_EQ(seen, (std::vector<int>{0, 31, 32, 33, size - 1})) << size;
        // The starting number need not be a member: for size 40, Next(34) skips to 39.
        EXPECT_EQ(s.Next(34), size - 1) << size;
        // Starting at size itself must be allowed, because the loop above does so after finding
        // size - 1.
        EXPECT_EQ(s.Next(size), -1) << size;
        EXPECT_EQ(GoloopSet().Next(0), -1) << size;
    }
}

}  // namespace
