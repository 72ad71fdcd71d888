// The shared chains under the index, integer and pragma lists: order across the cells held in the
// pool and its growing blocks, sharing copies and Concat, and pools freed once nothing holds them.
#include "tessil/cell_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tessil_detail::Chain;
using tessil_detail::ChainWalker;
// Alive() counts pools across the whole process, so the tests that use it read it first and
// compare against that baseline, not against zero.
typedef tessil_detail::CellPool<int> Pool;

// The walker yields a pointer to each value and null at the end, so a stored 0 does not stop the
// loop.
std::vector<int> Walk(const Chain<int> &chain) {
    std::vector<int> values;
    ChainWalker<int> next(chain);
    while (int *v = next()) values.push_back(*v);
    return values;
}

// Half-open: Range(5, 20) gives the 15 values 5 to 19, and from >= to gives an empty vector.
std::vector<int> Range(int from, int to) {
    std::vector<int> values;
    for (int i = from; i < to; ++i) values.push_back(i);
    return values;
}

TEST(CellChain, EmptyChainWalksNothingAndHoldsNoPool) {
    std::size_t before = Pool::Alive();
    {
        Chain<int> chain;
        EXPECT_TRUE(chain.Empty());
        EXPECT_EQ(chain.First(), nullptr);
        EXPECT_EQ(chain.Last(), nullptr);
        EXPECT_TRUE(Walk(chain).empty());
        chain.Reset();
        Chain<int> copy = chain;
        EXPECT_TRUE(Walk(copy).empty());
        EXPECT_EQ(Pool::Alive(), before);
    }
    EXPECT_EQ(Pool::Alive(), before);
}

// Sizes around the cells held in the pool object (3) and the block boundaries (4, 8, ... 512).
TEST(CellChain, AppendKeepsOrderAcrossPoolAndBlocks) {
    std::size_t before = Pool::Alive();
    // By the sizes above, 3 cells fill the pool object, 7 = 3 + 4 also fill the first block and 15
    // = 3 + 4 + 8 the second, so 4, 8 and 16 each need one cell more than is at hand.
    for (int n : {1, 2, 3, 4, 7, 8, 15, 16, 1019, 1020, 1021, 5000}) {
        SCOPED_TRACE(n);
        {
            Chain<int> chain;
            for (int i = 0; i < n; ++i) chain.Append(i);
            EXPECT_EQ(chain.Length(), n);
            EXPECT_EQ(Walk(chain), Range(0, n));
            EXPECT_EQ(chain.Last()->value, n - 1);
            // Growing adds blocks to the same pool, so the count rises by one whatever n is.
            EXPECT_EQ(Pool::Alive(), before + 1);
        }
        EXPECT_EQ(Pool::Alive(), before);
    }
}

TEST(CellChain, ConsPutsAtTheHead) {
    for (int n : {1, 3, 4, 100}) {
        SCOPED_TRACE(n);
        Chain<int> chain;
        for (int i = 0; i < n; ++i) chain.Cons(i);
        std::vector<int> expected;
        for (int i = n - 1; i >= 0; --i) expected.push_back(i);
        EXPECT_EQ(Walk(chain), expected);
        // The first value put in stays last: later calls must move only the head.
        EXPECT_EQ(chain.Last()->value, 0);
    }
}

TEST(CellChain, InsertAndRemoveInTheMiddle) {
    Chain<int> chain;
    for (int i : {1, 3, 5}) chain.Append(i);
    // A null position means the head: 1, 3, 5 becomes 0, 1, 3, 5, so First()->next below is the
    // cell holding 1.
    chain.InsertAfter(nullptr, 0);
    chain.InsertAfter(chain.First()->next, 2);  // after 1
    chain.InsertAfter(chain.Last(), 6);
    EXPECT_EQ(Walk(chain), (std::vector<int>{0, 1, 2, 3, 5, 6}));
    chain.RemoveAfter(nullptr);            // 0
    chain.RemoveAfter(chain.First());      // 2
    EXPECT_EQ(Walk(chain), (std::vector<int>{1, 3, 5, 6}));
    // The list is 1, 3, 5, 6 here, so this is the cell holding 5. Removing 6 must move the end
    // back to it, or Append(7) would link behind a cell no longer in the chain.
    auto *before_last = chain.First()->next->next;
    chain.RemoveAfter(before_last);  // 6, the last
    EXPECT_EQ(chain.Last()->value, 5);
    chain.Append(7);
    EXPECT_EQ(Walk(chain), (std::vector<int>{1, 3, 5, 7}));
}

TEST(CellChain, GrowingASharingCopyLeavesTheOriginalAsItWas) {
    std::size_t before = Pool::Alive();
    {
        Chain<int> original;
        for (int i = 0; i < 10; ++i) original.Append(i);
        Chain<int> copy = original;
        EXPECT_EQ(Pool::Alive(), before + 1);
        // Both chains end at the cell holding 9. After this call its next link leads to 10, so a
        // walk of the original has to stop at its own last cell, not at a null link.
        copy.Append(10);  // links past the shared last cell
        original.Append(99);  // must not follow the copy's new cell
        EXPECT_EQ(Walk(copy), Range(0, 11));
        std::vector<int> expected = Range(0, 10);
        expected.push_back(99);
        EXPECT_EQ(Walk(original), expected);
    }
    EXPECT_EQ(Pool::Alive(), before);
}

TEST(CellChain, ConcatenatedCellsOutliveTheirOwnChain) {
    std::size_t before = Pool::Alive();
    {
        Chain<int> front;
        for (int i = 0; i < 5; ++i) front.Append(i);
        {
            Chain<int> back;
            for (int i = 5; i < 20; ++i) back.Append(i);
            front.Concat(back);
            // back must still end at 19 and keep its own cells after being joined to front.
            EXPECT_EQ(Walk(back), Range(5, 20));
        }
        // back's pool is held by front's pool now.
        EXPECT_EQ(Pool::Alive(), before + 2);
        EXPECT_EQ(Walk(front), Range(0, 20));
        EXPECT_EQ(front.Last()->value, 19);
    }
    EXPECT_EQ(Pool::Alive(), before);
}

TEST(CellChain, ConcatOntoAnEmptyChainSharesThePool) {
    std::size_t before = Pool::Alive();
    {
        // Held by pointer so that the chain can be destroyed, and the pool count checked, before
        // the scope ends.
        auto empty = std::make_unique<Chain<int>>();
        {
            Chain<int> other;
            for (int i = 0; i < 4; ++i) other.Append(i);
            empty->Concat(other);
        }
        EXPECT_EQ(Pool::Alive(), before + 1);
        EXPECT_EQ(Walk(*empty), Range(0, 4));
        empty.reset();
        EXPECT_EQ(Pool::Alive(), before);
    }
}

TEST(CellChain, ConcatWithItselfAppendsCopies) {
    Chain<int> chain;
    for (int i = 0; i < 4; ++i) chain.Append(i);
    // Linking the last cell to the chain's own first would make a cycle that no walk leaves, hence
    // copies of the four values.
    chain.Concat(chain);
    EXPECT_EQ(Walk(chain), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

// One pool per Concat, each kept by the one before: freed without a recursion as deep as the chain.
TEST(CellChain, ALongChainOfKeptPoolsIsFreed) {
    std::size_t before = Pool::Alive();
    const int n = 200000;
    {
        Chain<int> all;
        all.Append(-1);
        for (int i = 0; i < n; ++i) {
            Chain<int> piece;
            piece.Append(i);
            all.Concat(piece);
        }
        EXPECT_EQ(all.Length(), n + 1);
        EXPECT_EQ(all.Last()->value, n - 1);
        // One pool for the chain's own first cell and one for each of the n pieces, all still held
        // although every piece is gone.
        EXPECT_EQ(Pool::Alive(), before + n + 1);
    }
    EXPECT_EQ(Pool::Alive(), before);
}

TEST(CellChain, AssignmentAndMoveHandOverTheHold) {
    std::size_t before = Pool::Alive();
    {
        Chain<int> a, b;
        a.Append(1);
        b.Append(2);
        b.Append(3);
        a = b;  // a's own pool goes
        EXPECT_EQ(Pool::Alive(), before + 1);
        Chain<int> &alias = a;
        // Self-assignment, through a reference so that compilers do not warn about it; the chain
        // must keep its cells.
        a = alias;
        EXPECT_EQ(Walk(a), (std::vector<int>{2, 3}));
        Chain<int> c(std::move(a));
        EXPECT_TRUE(a.Empty());
        EXPECT_EQ(Walk(c), (std::vector<int>{2, 3}));
        // c now holds the pool alone, so the cells must survive this.
        b.Reset();
        EXPECT_EQ(Pool::Alive(), before + 1);
        EXPECT_EQ(Walk(c), (std::vector<int>{2, 3}));
        // The last hold goes here, and the pool with it, before any of the chains leaves scope.
        c = Chain<int>();
        EXPECT_EQ(Pool::Alive(), before);
    }
    EXPECT_EQ(Pool::Alive(), before);
}

}  // namespace
