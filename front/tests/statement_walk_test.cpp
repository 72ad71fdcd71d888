// The walk that statement checks and code generation run on: steps must come in the order the
// recursive calls would make, however deep the nesting.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "front/statement_walk.h"

extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

using front::Later;

namespace {

struct Node {
    int id;
    std::vector<Node *> children;
};

// What a recursive walk records: entering a node, each child, then leaving it.
void Recursive(Node *node, std::vector<std::string> &log) {
    log.push_back("enter " + std::to_string(node->id));
    for (Node *child : node->children) Recursive(child, log);
    log.push_back("leave " + std::to_string(node->id));
}

// The same walk as steps: each node schedules its children and then its leaving.
void Stepped(Node *node, std::vector<std::string> &log) {
    log.push_back("enter " + std::to_string(node->id));
    for (Node *child : node->children) Later([child, &log] { Stepped(child, log); });
    Later([node, &log] { log.push_back("leave " + std::to_string(node->id)); });
}

TEST(StatementWalk, StepsRunInTheOrderOfTheRecursiveWalk) {
    std::mt19937 random(2024);
    for (int round = 0; round < 50; ++round) {
        std::vector<Node> nodes(200);
        for (int i = 0; i < 200; ++i) nodes[i].id = i;
        for (int i = 1; i < 200; ++i) nodes[random() % i].children.push_back(&nodes[i]);
        std::vector<std::string> expected, got;
        Recursive(&nodes[0], expected);
        Later([&] { Stepped(&nodes[0], got); });
        ASSERT_EQ(got, expected) << "round " << round;
        EXPECT_FALSE(front::WalkRunning());
    }
}

// Outside a walk a step runs before Later returns, so a caller that is not a step sees its effect.
TEST(StatementWalk, AStepOutsideAWalkRunsAtOnce) {
    std::vector<int> log;
    Later([&] {
        log.push_back(1);
        Later([&] { log.push_back(3); });
        log.push_back(2);
    });
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    Later([&] { log.push_back(4); });
    EXPECT_EQ(log.back(), 4);
}

// A chain a million deep: each level schedules the next level and then its own leaving, so the
// leavings come innermost first, and no level waits on the machine stack.
TEST(StatementWalk, AMillionLevelsLeaveInnermostFirst) {
    const int depth = 1000000;
    std::vector<int> left;
    left.reserve(depth);
    struct Level {
        static void Enter(int level, int depth, std::vector<int> &left) {
            if (level + 1 < depth) Later([level, depth, &left] { Enter(level + 1, depth, left); });
            Later([level, &left] { left.push_back(level); });
        }
    };
    Later([&] { Level::Enter(0, depth, left); });
    ASSERT_EQ(left.size(), size_t(depth));
    EXPECT_EQ(left.front(), depth - 1);
    EXPECT_EQ(left.back(), 0);
    for (int i = 1; i < depth; ++i) ASSERT_EQ(left[i], left[i - 1] - 1);
}

}  // namespace
