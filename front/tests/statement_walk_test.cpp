// The walk that statement checks and code generation run on: steps must come in the order the
// recursive calls would make, however deep the nesting.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "front/statement_walk.h"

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

// Steps of every kind of capture wait side by side: small and large plain values, and captures
// with a destructor. Each runs once with the values it was given, in order, and what it holds is
// released once it has run.
TEST(StatementWalk, CapturesOfEverySizeKeepTheirValuesAndOrder) {
    std::vector<long> log;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    Later([&log, held] {
        for (int level = 0; level < 3; ++level) {
            char one = char('a' + level);
            std::array<long, 7> fits{};  // with the log's address: the largest copied in place
            std::array<long, 20> large{};
            for (int i = 0; i < 7; ++i) fits[size_t(i)] = level * 100 + i;
            for (int i = 0; i < 20; ++i) large[size_t(i)] = level * 1000 + i;
            std::string text = "level " + std::to_string(level);
            Later([&log, one] { log.push_back(one); });
            Later([&log, fits] { for (long v : fits) log.push_back(v); });
            Later([&log, large] { for (long v : large) log.push_back(v); });
            Later([&log, text, held] { log.push_back(long(text.size()) + *held); });
        }
        log.push_back(-1);
    });
    held.reset();
    EXPECT_TRUE(watch.expired()) << "a finished step still holds its captures";
    std::vector<long> expected{-1};
    for (int level = 0; level < 3; ++level) {
        expected.push_back('a' + level);
        for (int i = 0; i < 7; ++i) expected.push_back(level * 100 + i);
        for (int i = 0; i < 20; ++i) expected.push_back(level * 1000 + i);
        expected.push_back(7 + 7);
    }
    EXPECT_EQ(log, expected);
}

// One step scheduling a hundred thousand steps of mixed sizes, more than one block of the stack
// holds, each scheduling one more: they run in the order scheduled, each followed by its own.
TEST(StatementWalk, AWideRunOfStepsKeepsItsOrderAcrossBlocks) {
    const int width = 100000;
    std::vector<long> log;
    log.reserve(2 * width);
    Later([&log] {
        for (int i = 0; i < width; ++i) {
            if (i % 3 == 0) {
                Later([&log, i] {
                    log.push_back(i);
                    Later([&log, i] { log.push_back(-i - 1); });
                });
            } else {
                std::array<long, 6> padding{};
                padding[5] = i;
                Later([&log, padding] {
                    log.push_back(padding[5]);
                    Later([&log, padding] { log.push_back(-padding[5] - 1); });
                });
            }
        }
    });
    ASSERT_EQ(log.size(), size_t(2 * width));
    for (int i = 0; i < width; ++i) {
        ASSERT_EQ(log[size_t(2 * i)], i);
        ASSERT_EQ(log[size_t(2 * i + 1)], -i - 1);
    }
}

}  // namespace
