// Incarnation indexes and exit sets.
#include <gtest/gtest.h>

#include <sstream>

#include "brame/exit_set.h"
#include "brame/incarn_index.h"
#include "tessil/test_hooks.h"

using brame::ExitSet;
using brame::IncarnIndex;

namespace {

// A table row: the argument and the result it must give. Each pair of numbers is the depth, then
// the index.
struct IndexCase {
    IncarnIndex in;
    IncarnIndex out;
};

// Compares depth and index separately, so a failure shows which of the two went wrong.
void ExpectIndex(const IncarnIndex &got, const IncarnIndex &want) {
    EXPECT_EQ(got.Depth(), want.Depth());
    EXPECT_EQ(got.Index(), want.Index());
}

// Pop takes one level off the depth and caps the index at the new depth: (2, 2) and (2, 1) both
// become (1, 1), while (2, 0) keeps index 0. Push adds a level and leaves the index alone.
TEST(IncarnIndex, PushPop) {
    const IndexCase pops[] = {{{2, 2}, {1, 1}}, {{2, 1}, {1, 1}}, {{2, 0}, {1, 0}}, {{1, 1}, {0, 0}}};
    for (auto &c : pops) ExpectIndex(brame::Pop(c.in), c.out);
    ExpectIndex(brame::Push(IncarnIndex(2, 1)), IncarnIndex(3, 1));
    // A count of 0 as second argument changes nothing, for Push and for Pop.
    ExpectIndex(brame::Push(IncarnIndex(2, 1), 0), IncarnIndex(2, 1));
    ExpectIndex(brame::Pop(IncarnIndex(2, 2), 0), IncarnIndex(2, 2));
    ExpectIndex(brame::Pop(brame::Push(IncarnIndex(3, 1))), IncarnIndex(3, 1));
}

// The result takes the depth of the second argument, and the index is capped at that depth. So (3,
// 2) chopped to depth 1 gives (1, 1), and a shallower index is deepened: (0, 0) gives (1, 0).
TEST(IncarnIndex, Chop) {
    const IndexCase chops[] = {{{3, 2}, {1, 1}}, {{3, 0}, {1, 0}}, {{3, 3}, {1, 1}}, {{0, 0}, {1, 0}}};
    for (auto &c : chops) ExpectIndex(brame::Chop(c.in, IncarnIndex(1, 0)), c.out);
    ExpectIndex(brame::Chop(IncarnIndex(1, 1), IncarnIndex(3, 0)), IncarnIndex(3, 1));
}

TEST(IncarnIndex, BasesAndNames) {
    ExpectIndex(brame::BaseSurfaceIncarnIndex, IncarnIndex(1, 0));
    ExpectIndex(brame::BaseDepthIncarnIndex, IncarnIndex(1, 1));
    ExpectIndex(brame::BaseIncarnIndex(1), IncarnIndex(1, 1));
    // The depth index of a nest has its index equal to its depth, so (4, 2) gives (4, 4).
    ExpectIndex(brame::DepthIncarnIndex(IncarnIndex(4, 2)), IncarnIndex(4, 4));
    EXPECT_STREQ(IncarnIndex(1, 0).Name(), "_0");
    // The full name puts the index before the depth, the reverse of the constructor's order.
    EXPECT_STREQ(IncarnIndex(2, 1).FullName(), "1/2");
    EXPECT_STREQ(brame::NoIncarnIndex().Name(), "");
    EXPECT_STREQ(brame::NoIncarnIndex().FullName(), "");
    EXPECT_STREQ(brame::TraceIncarnIndex().Name(), "");
    EXPECT_STREQ(brame::TraceIncarnIndex().FullName(), "trace:");
    EXPECT_EQ(IncarnIndex(2, 1).Size(), 3);
    EXPECT_TRUE(IncarnIndex(2, 2).IsDepth());
}

TEST(IncarnIndex, InternalErrors) {
    int before = tessil_test::internal_errors;
    brame::BaseIncarnIndex(2);
    EXPECT_EQ(tessil_test::internal_errors, before + 1);
    EXPECT_EQ(tessil_test::last_text, "Wrong call to BaseIncarnIndex");
    // This constructor takes the index first and only the depth from its second argument. Index 2
    // does not fit depth 1, which is the second error counted below.
    IncarnIndex(2, IncarnIndex(1, 0));
    EXPECT_EQ(tessil_test::last_text, "calling IncarnIndex with d=1 < i=2");
    IncarnIndex ok(1, IncarnIndex(1, 0));
    EXPECT_EQ(tessil_test::internal_errors, before + 2);
    ExpectIndex(ok, IncarnIndex(1, 1));
}

TEST(IncarnIndexList, ConsAndAppendOrders) {
    brame::IncarnIndexList list;
    list.Append(IncarnIndex(1, 0));
    list.Cons(IncarnIndex(1, 1));
    list.Append(IncarnIndex(2, 2));
    brame::IncarnIndexListIterator next(list);
    // The iterator answers null past the last element, which ends the loop.
    std::string order;
    while (IncarnIndex *i = next()) order += i->FullName() + std::string(" ");
    EXPECT_EQ(order, "1/1 0/1 2/2 ");
    EXPECT_EQ(list.Length(), 3);
}

ExitSet Set(std::initializer_list<int> levels) {
    ExitSet s;
    for (int l : levels) s |= l;
    return s;
}

std::string Text(const ExitSet &s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// The result is the union of both sets without the levels below the larger of the two minima. For
// {2, 5} and {0, 3} the minima are 2 and 0, so 0 is dropped from the union and 2, 3, 5 remain. An
// empty set sets no bound.
TEST(ExitSet, ChopToMaxiMin) {
    struct {
        ExitSet a, b;
        const char *result;
    } cases[] = {
        {Set({1, 3}), Set({2}), "2 3 "}, {Set({0}), Set({1, 2}), "1 2 "}, {Set({1}), Set({1}), "1 "},
        {Set({}), Set({2}), "2 "},       {Set({4}), Set({}), "4 "},       {Set({0, 31}), Set({5}), "5 31 "},
        {Set({0, 63}), Set({40}), "40 63 "},
        {Set({2, 5}), Set({0, 3}), "2 3 5 "},
    };
    for (auto &c : cases) {
        // The chop changes its set in place; the copy keeps the input for the failure message.
        ExitSet a = c.a;
        a.ChopToMaxiMin(c.b);
        EXPECT_EQ(Text(a), c.result) << Text(c.a) << "| " << Text(c.b);
    }
}

std::string mapped;
void Record(int i) { mapped += std::to_string(i) + ","; }

TEST(ExitSet, Operations) {
    EXPECT_EQ(brame::DefineExitSetSize(65), -1);
    EXPECT_EQ(brame::DefineExitSetSize(-1), -1);
    EXPECT_EQ(brame::DefineExitSetSize(64), 64);
    // Levels 31 and 32 lie on both sides of a 32-bit boundary, and 63 is the highest level a size
    // of 64 allows.
    ExitSet a = Set({0, 2, 31, 32, 63});
    EXPECT_EQ(Text(a - Set({2, 32})), "0 31 63 ");
    EXPECT_EQ(Text(a | Set({5})), "0 2 5 31 32 63 ");
    EXPECT_TRUE(a.Member(63));
    EXPECT_TRUE(a.Member(32));
    EXPECT_FALSE(a.Member(33));
    EXPECT_FALSE(a.Member(1));
    EXPECT_TRUE(ExitSet().Isempty());
    mapped.clear();
    a.Map(Record);
    EXPECT_EQ(mapped, "0,2,31,32,63,");
    EXPECT_EQ(brame::TrueExitLevel(7), 7);
}

}  // namespace
