// The explicit-stack walk: steps pushed around a call run in the order a recursive walk would
// run them, and answers pass from a call to the step after it.
#include <gtest/gtest.h>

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

TEST(Walk, KeepsTheRoomOfAShortWalkAndGivesBackThatOfALongOne) {
    struct Case {
        std::size_t waiting;  // steps waiting at once, at the deepest
        bool kept;
    };
    const Case cases[] = {
        {1, true},
        {1000, true},
        {Walk::MiddleRoom, true},
        // Past the middle room the room jumps to a large block, which goes back.
        {Walk::MiddleRoom + 1, false},
        {Walk::KeptRoom + 1, false},
        {Walk::LargeRoom * 2 + 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.waiting);
        Walk w;
        std::size_t ran = 0;
        for (std::size_t i = 0; i < c.waiting; i++) w.Push([&ran] { ran++; });
        std::size_t room = w.Room();
        EXPECT_GE(room, c.waiting);
        w.Run();
        EXPECT_EQ(ran, c.waiting);
        EXPECT_EQ(w.Room(), c.kept ? room : 0u);
        // The walk goes on serving after its room went back.
        w.Push([&ran] { ran++; });
        w.Run();
        EXPECT_EQ(ran, c.waiting + 1);
    }
}

}  // namespace
