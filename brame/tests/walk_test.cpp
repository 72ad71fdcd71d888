// The explicit-stack walk: steps pushed around a call run in the order a recursive walk would
// run them, and answers pass from a call to the step after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brame/walk.h"
#include "tessil/test_hooks.h"

using brame::GoloopSet;
using brame::Walk;

namespace {

struct Tree {
    std::vector<std::vector<int>> children;  // by node
};

// What a recursive walk prints: "(n" on entry, the children, ")" on exit.
void Recursive(const Tree &t, int n, std::string &log) {
    log += "(" + std::to_string(n);
    for (int c : t.children[n]) Recursive(t, c, log);
    log += ")";
}

// The same walk as steps: entry now, the exit pushed first, the children pushed last to first.
void Visit(Walk &w, const Tree &t, int n, std::string &log) {
    log += "(" + std::to_string(n);
    w.Push([&log] { log += ")"; });
    const std::vector<int> &cs = t.children[n];
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
        int c = *it;
        w.Push([&w, &t, c, &log] { Visit(w, t, c, log); });
    }
}

TEST(Walk, StepsRunInTheOrderOfTheRecursiveWalk) {
    const Tree trees[] = {
        {{{}}},
        {{{1, 2}, {}, {}}},
        {{{1, 4}, {2, 3}, {}, {}, {5}, {}}},
        {{{1}, {2}, {3}, {}}},
    };
    for (const Tree &t : trees) {
        std::string expected, actual;
        Recursive(t, 0, expected);
        Walk w;
        w.Push([&w, &t, &actual] { Visit(w, t, 0, actual); });
        w.Run();
        EXPECT_EQ(actual, expected);
    }
}

TEST(Walk, ALongChainNeedsNoCallStack) {
    const int n = 1000000;
    Walk w;
    int depth = 0, deepest = 0;
    std::function<void(int)> visit = [&](int i) {
        depth++;
        if (depth > deepest) deepest = depth;
        w.Push([&depth] { depth--; });
        if (i + 1 < n) w.Push([&visit, i] { visit(i + 1); });
    };
    w.Push([&visit] { visit(0); });
    w.Run();
    EXPECT_EQ(deepest, n);
    EXPECT_EQ(depth, 0);
}

TEST(Walk, AnswersGatherThroughSavedSets) {
    brame::ClearGoloopSets();
    brame::DefineGoloopSetSize(8);
    Walk w;
    // A node answers the union of its children's answers and its own index; leaves answer {i}.
    const std::vector<std::vector<int>> children = {{1, 2}, {3}, {}, {}};
    std::function<void(int)> visit = [&](int n) {
        w.saved.push_back(GoloopSet(n));
        w.Push([&w] {
            w.result = w.saved.back();
            w.saved.pop_back();
        });
        for (auto it = children[n].rbegin(); it != children[n].rend(); ++it) {
            w.Push([&w] { w.saved.back() |= w.result; });
            int c = *it;
            w.Push([&visit, c] { visit(c); });
        }
    };
    w.Push([&visit] { visit(0); });
    w.Run();
    for (int i = 0; i < 8; i++) EXPECT_EQ(w.result.Member(i), i < 4 ? 1 : 0) << i;
    EXPECT_TRUE(w.saved.empty());
}

TEST(Walk, KeepsItsFirstChunkAndGivesBackTheOthers) {
    // A step of one captured pointer takes two words of a chunk.
    const std::size_t perChunk = Walk::ChunkBytes / (2 * sizeof(void *));
    struct Case {
        std::size_t waiting;  // steps waiting at once, at the deepest
        std::size_t chunks;   // chunks held then
    };
    const Case cases[] = {
        {1, 1},
        {1000, 1},
        {perChunk, 1},
        {perChunk + 1, 2},
        {2 * perChunk + 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.waiting);
        Walk w;
        EXPECT_EQ(w.Chunks(), 0u);
        std::size_t ran = 0;
        for (std::size_t i = 0; i < c.waiting; i++) w.Push([&ran] { ran++; });
        EXPECT_EQ(w.Chunks(), c.chunks);
        w.Run();
        EXPECT_EQ(ran, c.waiting);
        EXPECT_EQ(w.Chunks(), 1u);
        // The walk goes on serving after its chunks went back.
        w.Push([&ran] { ran++; });
        w.Run();
        EXPECT_EQ(ran, c.waiting + 1);
    }
}

// Counts the live copies of a capture, to see that each step's captures are destroyed once.
struct Tracked {
    explicit Tracked(int &live) : live(&live) { ++*this->live; }
    Tracked(const Tracked &o) : live(o.live) { ++*live; }
    ~Tracked() { --*live; }
    int *live;
};

TEST(Walk, StepsOfEverySizeRunLastInFirstOutAcrossChunks) {
    // Steps of two to eight captured words (three to nine in the stack, 46 bytes on average),
    // pushed in a cycle, so that chunk ends fall between steps of every size and leave gaps of
    // every size behind them. A little over two chunks' worth.
    const int n = 4 * int(Walk::ChunkBytes / 46 / 2 + 250);
    std::vector<int> order;
    int live = 0;
    {
        Walk w;
        Tracked t(live);
        for (int i = 0; i < n; i++) {
            long a = i, b = i + 1, c = i + 2;
            switch (i % 4) {
            case 0: w.Push([&order, i] { order.push_back(i); }); break;
            case 1: w.Push([&order, i, t] { order.push_back(i); }); break;
            case 2:
                w.Push([&order, i, a, b, c, t] {
                    EXPECT_EQ(b - a, 1);
                    EXPECT_EQ(c - a, 2);
                    order.push_back(i);
                });
                break;
            default:
                w.Push([&order, i, a, b, c, t, t2 = t, u = a * 3] {
                    EXPECT_EQ(u, 3 * a);
                    EXPECT_EQ(c - b, 1);
                    order.push_back(i);
                });
                break;
            }
        }
        EXPECT_EQ(w.Chunks(), 3u);
        // The pushes' captures are copies: one per step of cases 1 and 2, two of case 3.
        EXPECT_EQ(live, 1 + n / 4 * 4);
        w.Run();
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
    ASSERT_EQ(int(order.size()), n);
    for (int i = 0; i < n; i++) ASSERT_EQ(order[std::size_t(i)], n - 1 - i) << i;
}

TEST(Walk, StepsLeftUnrunAreDestroyedWithTheWalk) {
    int live = 0, ran = 0;
    {
        Walk w;
        Tracked t(live);
        // Enough to reach a second chunk.
        for (std::size_t i = 0; i < Walk::ChunkBytes / 16; i++) w.Push([t, &ran] { ran++; });
        EXPECT_EQ(w.Chunks(), 2u);
        EXPECT_GT(live, 1);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(ran, 0);
}

TEST(Walk, AStepThatPushesAcrossAChunkEndRunsWhatItPushedFirst) {
    // Steps pushed while the walk goes to and fro across a chunk end: the chunk above is kept as
    // it empties and served again.
    const std::size_t perChunk = Walk::ChunkBytes / (2 * sizeof(void *));
    Walk w;
    for (std::size_t i = 0; i + 2 < perChunk; i++) w.Push([] {});
    std::string log;
    std::function<void(int)> bounce = [&](int left) {
        log += "b" + std::to_string(left);
        if (left > 0) {
            w.Push([&bounce, left] { bounce(left - 1); });
            w.Push([&log, left] { log += "a" + std::to_string(left); });
            w.Push([&log, left] { log += "c" + std::to_string(left); });
        }
    };
    w.Push([&bounce] { bounce(50); });
    w.Run();
    std::string expected;
    for (int left = 50; left > 0; left--)
        expected += "b" + std::to_string(left) + "c" + std::to_string(left) + "a" + std::to_string(left);
    EXPECT_EQ(log, expected + "b0");
    EXPECT_EQ(w.Chunks(), 1u);
}

}  // namespace
