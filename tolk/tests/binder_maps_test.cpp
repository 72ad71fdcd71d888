// The binder's number maps: a local number outside its map is an input error, never a read past it.
#include <gtest/gtest.h>

#include <vector>

#include "tolk/binder.h"
#include "tolk/messages.h"

using namespace tolk;

namespace {

TEST(BinderMaps, IndexThroughMap) {
    Module m(const_cast<char *>("M"));
    std::vector<Index> map = {Index(7, Index::Integer), Index(-1, Index::Undefined)};
    error.SetStream(nullptr);
    struct Case {
        Index local;
        Index expected;
        int errors;
    } cases[] = {
        {Index(0, Index::Integer), Index(7, Index::Integer), 0},
        {Index(1, Index::Integer), Index(), 0},
        {Index(3, Index::Predefined), Index(3, Index::Predefined), 0},  // predefined objects are their own
        {Index(), Index(), 0},
        {Index(2, Index::Integer), Index(), 1},  // one past the map
        {Index(9, Index::Integer), Index(), 1},
    };
    for (const Case &c : cases) {
        int before = NumberOfErrors;
        Index bound = GiveFinalIndex(c.local, map, &m, "signal");
        EXPECT_EQ(bound.Type(), c.expected.Type()) << c.local.Value();
        EXPECT_EQ(bound.Value(), c.expected.Value()) << c.local.Value();
        EXPECT_EQ(NumberOfErrors - before, c.errors) << c.local.Value();
    }
}

TEST(BinderMaps, NumberThroughMap) {
    Module m(const_cast<char *>("M"));
    std::vector<int> map = {4, -2};
    error.SetStream(nullptr);
    struct Case {
        int local, expected, errors;
    } cases[] = {{0, 4, 0}, {1, -2, 0}, {2, -1, 1}, {-1, -1, 1}};
    for (const Case &c : cases) {
        int before = NumberOfErrors;
        EXPECT_EQ(GiveFinalNumber(c.local, map, &m, "variable"), c.expected) << c.local;
        EXPECT_EQ(NumberOfErrors - before, c.errors) << c.local;
    }
}

}  // namespace
