// The storage of a module's equations: expression lists that grow by appends (in the arena), and
// the chunked slots of the equation table.
#include <gtest/gtest.h>

#include <vector>

#include "common/equation.h"
#include "common/expression.h"
#include "common/store.h"
#include "tessil/arena.h"

namespace {

std::vector<int> Values(const ExpressionList &list) {
    std::vector<int> values;
    for (const Expression *e : list) values.push_back(static_cast<const IntegerExpression *>(e)->Value());
    return values;
}

TEST(ExpressionList, EmptyHasNoElements) {
    ExpressionList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Length(), 0);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(ExpressionList, KeepsAppendOrderThroughGrowth) {
    // Sizes around the doublings, and one far past an arena block of slots.
    for (int n : {1, 2, 3, 4, 5, 17, 300000}) {
        ExpressionList *list = new ExpressionList(*new IntegerExpression(0));
        for (int i = 1; i < n; ++i) list->Append(*new IntegerExpression(i));
        ASSERT_EQ(list->Length(), n);
        EXPECT_FALSE(list->Empty());
        std::vector<int> values = Values(*list);
        ASSERT_EQ(values.size(), size_t(n));
        for (int i = 0; i < n; ++i) ASSERT_EQ(values[size_t(i)], i) << "of " << n;
        EXPECT_EQ(static_cast<IntegerExpression *>(list->Nth(n - 1))->Value(), n - 1);
    }
}

TEST(ExpressionList, ExactCopyAndTakeOver) {
    Expression *elements[] = {new IntegerExpression(4), new IntegerExpression(5), new IntegerExpression(6)};
    for (int n = 0; n <= 3; ++n) {
        ExpressionList exact(elements, n);
        ASSERT_EQ(exact.Length(), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(exact.Nth(i), elements[i]);
        // Appending past the exact room still works.
        exact.Append(*elements[0]);
        EXPECT_EQ(Values(exact).back(), 4);
        EXPECT_EQ(exact.Length(), n + 1);
    }
    // A call takes its arguments over: the list given is left empty, the call holds them in order.
    ExpressionList given(elements, 3);
    FunctionCallExpression call(BooleanAndFunctionIndex, given);
    EXPECT_TRUE(given.Empty());
    EXPECT_EQ(Values(call.Arguments()), (std::vector<int>{4, 5, 6}));
    FunctionCallExpression negation(BooleanNotFunctionIndex, ExpressionList(elements + 2, 1));
    EXPECT_EQ(Values(negation.Arguments()), std::vector<int>{6});
}

TEST(ExpressionList, ListsWithTheirExpressionsGiveTheirRoomBack) {
    module_store::Release(false);
    module_store::Begin();
    std::size_t before = tessil::ArenaBytes();
    for (int k = 0; k < 100; ++k) {
        ExpressionList *list = new ExpressionList;
        for (int i = 0; i < 10; ++i) list->Append(*new IntegerExpression(i));
    }
    EXPECT_GT(tessil::ArenaBytes(), before);
    module_store::Release(false);
    EXPECT_EQ(tessil::ArenaBytes(), before);
}

TEST(ChunkedSlots, EmptyHasNoSlots) {
    ChunkedSlots<int> slots;
    EXPECT_EQ(slots.Get(0), nullptr);
    EXPECT_EQ(slots.Get(1u << 20), nullptr);
    int visited = 0;
    slots.ForEach([&](int *) { ++visited; });
    EXPECT_EQ(visited, 0);
}

TEST(ChunkedSlots, SlotsAcrossChunksStayPutAndComeInNumberOrder) {
    // Set out of order, around chunk boundaries and far beyond them.
    const std::vector<std::size_t> numbers = {9000, 0, 4095, 4096, 1, 100000, 4097, 8191};
    std::vector<int> values(numbers.size());
    ChunkedSlots<int> slots;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        values[i] = int(numbers[i]);
        slots.Slot(numbers[i]) = &values[i];
    }
    int *first = slots.Get(0);
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(slots.Get(numbers[i]), &values[i]) << numbers[i];
    // Growth made no copy: a slot read before keeps its place.
    EXPECT_EQ(slots.Get(0), first);
    for (std::size_t unset : {2u, 4094u, 8192u, 99999u, 100001u, 200000u}) EXPECT_EQ(slots.Get(unset), nullptr) << unset;
    std::vector<int> order;
    slots.ForEach([&](int *v) { order.push_back(*v); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 4095, 4096, 4097, 8191, 9000, 100000}));
}

}  // namespace
