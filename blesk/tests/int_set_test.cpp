// The bounded bit sets of the dependency analysis.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "blesk/int_set.h"
#include "blesk/tests/test_reader.h"

namespace {

using blesk::IntSet;
using blesk::IntSetIterator;

// Elements may come in any order, but each must lie between 0 and bound - 1, or the insertion
// stops.
IntSet Of(int bound, std::vector<int> elements) {
    IntSet s(bound);
    for (int e : elements) s |= e;
    return s;
}

// The end is -1 and 0 is a valid element, so the loop tests for a negative value, not for zero.
std::vector<int> Elements(const IntSet &s) {
    std::vector<int> out;
    IntSetIterator next(s);
    for (int e = next(); e >= 0; e = next()) out.push_back(e);
    EXPECT_EQ(next(), -1) << "stays at the end";
    return out;
}

std::string Text(const IntSet &s) {
    std::ostringstream os;
    os << s;
    return os.str();
}

}  // namespace

TEST(IntSet, BoundsAndWords) {
    IntSet s(40);
    s |= 39;
    EXPECT_TRUE(s[39]);
    EXPECT_FALSE(s[40]) << "asking beyond the bound answers false";
    // Only reading past the bound is tolerated. Changing the set at 40 stops, and a negative
    // element stops even a read.
    EXPECT_THROW(s |= 40, blesk_test::Stopped);
    EXPECT_THROW(s -= -1, blesk_test::Stopped);
    EXPECT_THROW((void)s[-1], blesk_test::Stopped);
    // An explicit bound of 0 is raised to 1; only the default constructor gives a bound of 0.
    EXPECT_EQ(IntSet(0).UpperBound(), 1);
    EXPECT_EQ(IntSet().UpperBound(), 0);
    EXPECT_TRUE(IntSet().IsEmpty());
}

TEST(IntSet, IteratesAcrossWordsInOrder) {
    EXPECT_EQ(Elements(IntSet(70)), std::vector<int>{});
    EXPECT_EQ(Elements(Of(70, {32, 0, 31, 69})), (std::vector<int>{0, 31, 32, 69}));
    EXPECT_EQ(Text(Of(70, {5, 2})), " 2 5");
    EXPECT_EQ(Text(IntSet(3)), "");
    EXPECT_EQ(Of(70, {40, 33}).Min(), 33);
    EXPECT_THROW(IntSet(5).Min(), blesk_test::Stopped);
    // The elements lie on both sides of the 32 bit boundaries, so the count has to add up several
    // words.
    EXPECT_EQ(Of(70, {0, 31, 32, 64}).Cardinal(), 4);
}

TEST(IntSet, UnionDifferenceIntersection) {
    IntSet a = Of(40, {1, 33}), b = Of(40, {33, 2});
    IntSet u(a);
    u |= b;
    EXPECT_EQ(Elements(u), (std::vector<int>{1, 2, 33}));
    u -= a;
    EXPECT_EQ(Elements(u), (std::vector<int>{2}));
    IntSet i(40);
    i.SetToAAndB(a, b);
    EXPECT_EQ(Elements(i), (std::vector<int>{33}));
    EXPECT_FALSE(a.IsDisjointFrom(b));
    EXPECT_TRUE(Of(40, {1}).IsDisjointFrom(Of(40, {2})));
    // Sets of other sizes do not mix.
    IntSet other(70);
    EXPECT_THROW(a |= other, blesk_test::Stopped);
    // Bounds 39 and 40 need the same number of words, so it is the bound itself that must match,
    // even for an empty operand.
    EXPECT_THROW(a -= Of(39, {}), blesk_test::Stopped);
    EXPECT_THROW(a = other, blesk_test::Stopped);
}

// A union with a set that holds the other, either way round; a set changed afterwards changes
// alone.
TEST(IntSet, UnionWithASetHoldingTheOther) {
    IntSet big = Of(40, {1, 5, 9, 33}), small = Of(40, {5, 33});
    IntSet u(big);
    u |= small;
    EXPECT_EQ(Elements(u), (std::vector<int>{1, 5, 9, 33}));
    IntSet w(small);
    w |= big;
    EXPECT_EQ(Elements(w), (std::vector<int>{1, 5, 9, 33}));
    // w has just become equal to big. Had the union taken over big's words instead of copying
    // them, removing 1 here would remove it from big too.
    w |= 20;
    w -= 1;
    EXPECT_EQ(Elements(w), (std::vector<int>{5, 9, 20, 33}));
    EXPECT_EQ(Elements(big), (std::vector<int>{1, 5, 9, 33}));
    EXPECT_EQ(Elements(u), (std::vector<int>{1, 5, 9, 33}));
    EXPECT_EQ(Elements(small), (std::vector<int>{5, 33}));
    IntSet v = Of(40, {5, 6});
    v |= small;
    EXPECT_EQ(Elements(v), (std::vector<int>{5, 6, 33})) << "neither holds the other";
}

TEST(IntSet, SubSetAndComparison) {
    IntSet s = Of(40, {0, 3, 7, 35});
    // Both ends of the range belong to the result, which keeps the elements' values and the bound
    // of 40. The caller owns the new set.
    std::unique_ptr<IntSet> part(s.SubSet(3, 7));
    EXPECT_EQ(Elements(*part), (std::vector<int>{3, 7}));
    EXPECT_EQ(part->UpperBound(), 40);
    EXPECT_THROW(s.SubSet(5, 4), blesk_test::Stopped);
    EXPECT_THROW(s.SubSet(0, 40), blesk_test::Stopped);
    EXPECT_TRUE(Of(40, {35}) == Of(40, {35}));
    EXPECT_FALSE(Of(40, {35}) == Of(41, {35}));
    // The highest word decides, as an unsigned number.
    EXPECT_TRUE(Of(40, {0, 1, 2}) < Of(40, {32}));
    EXPECT_FALSE(Of(40, {32}) < Of(40, {32}));
    // The smaller bound comes first whatever the elements are: {39} under 40 precedes an empty set
    // under 41.
    EXPECT_TRUE(Of(40, {39}) < Of(41, {}));
    s.Reset();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(IntSet, ExpandAndMapOr) {
    int values[5] = {9, 9, 9, 9, 9};
    // Only the three positions within the set's bound are written, as 0 or 1; the last two entries
    // keep their 9.
    Of(3, {1}).ExpandInto(values, 5);
    EXPECT_EQ(std::vector<int>(values, values + 5), (std::vector<int>{0, 1, 0, 9, 9}));
    IntSet t0(8), t1(8), t2(8);
    IntSet *table[] = {&t0, &t1, &t2};
    // With the table first, the given set is added to the entry of each element, here t0 and t2.
    // With the target first, as below, the entries are gathered: t1 gives 6 and t2 gives 5.
    Of(3, {0, 2}).MapOr(table, Of(8, {5}));
    EXPECT_EQ(Elements(t0), std::vector<int>{5});
    EXPECT_TRUE(t1.IsEmpty());
    t1 |= 6;
    IntSet gathered(8);
    Of(3, {1, 2}).MapOr(gathered, table);
    EXPECT_EQ(Elements(gathered), (std::vector<int>{5, 6}));
}
