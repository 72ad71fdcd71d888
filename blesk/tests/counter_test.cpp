// The counters of the blif writer: their names, their values and their models.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "blesk/counter.h"
#include "blesk/module.h"

TEST(Counter, NamedByItsVariableAndKeepsTheLastValue) {
    char name[] = "m";
    blesk::Module module(name);
    blesk::Counter counter(module, Index(12, 0));
    // The name comes from the variable's index, 12, not from a value.
    EXPECT_STREQ(counter.Name(), "counter_Z12");
    counter.InitialValue(-3);
    EXPECT_FALSE(counter.Positive());
    counter.InitialValue(5);
    EXPECT_EQ(counter.GetInitialValue(), 5);
    EXPECT_TRUE(counter.Positive());
}

TEST(Counter, ExcessRoundedBinaryLog) {
    // The logarithm is rounded up: 4 and 8 are exact, 5 and 9 step to the next number, and 0 and 1
    // both give 0.
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 3}, {9, 4}};
    for (const auto &row : expected) EXPECT_EQ(blesk::Counter::ExcessRoundedBinaryLog(row[0]), row[1]) << row[0];
}

TEST(Counter, OneModelPerInitialValueLoadingTheCountMinusTheCarryDelays) {
    char name[] = "m";
    blesk::Module module(name);
    blesk::Counter five(module, Index(0, 0)), again(module, Index(1, 0)), one(module, Index(2, 0));
    five.InitialValue(5);
    again.InitialValue(5);
    one.InitialValue(1);
    // Shared by the calls below: a value already in the set writes no second model.
    std::set<int> written;
    std::ostringstream text;
    five.PrintCircuit(text, written);
    again.PrintCircuit(text, written);
    std::string model = text.str();
    // The model is named by the initial value, 5, although this counter's variable has index 0.
    EXPECT_EQ(model.rfind(".model counter_Z5\n.inputs reset incr\n.outputs out\n", 0), 0u);
    EXPECT_EQ(model.find(".model", 1), std::string::npos) << "one model for two counters of 5";
    // 5 needs three stages whose carries are latched: the reset loads 8 - 5 + 3 = 6, bits 0, 1, 1.
    EXPECT_NE(model.find(".names reset resetelse0 nextsum0\n01 1\n"), std::string::npos);
    // With reset at 1 the row "01 1" cannot match, so bit 0 loads 0; "00 0" cannot match either,
    // but it lists zeros, so bits 1 and 2 load 1.
    EXPECT_NE(model.find(".names reset resetelse1 nextsum1\n00 0\n"), std::string::npos);
    EXPECT_NE(model.find(".names reset resetelse2 nextsum2\n00 0\n"), std::string::npos);
    EXPECT_NE(model.find(".latch nextcout1 carry2 0\n"), std::string::npos);
    EXPECT_NE(model.find(".latch nextcout2 overflow 0\n"), std::string::npos);
    std::ostringstream small;
    one.PrintCircuit(small, written);
    // A count of 1 needs no latch: out simply follows incr.
    EXPECT_EQ(small.str(), ".model counter_Z1\n.inputs reset incr\n.outputs out\n.names incr out\n1 1\n.end\n\n");
    // The largest int a call may load is a counter of 31 stages, its model written once.
    blesk::Counter largest(module, Index(3, 0)), twice(module, Index(4, 0));
    // By the same rule the load is 2^31 - 2147483647 + 31 = 32, and 2^31 itself does not fit a
    // 32-bit int. Stages count from 0, so the last carry is nextcout30.
    largest.InitialValue(2147483647);
    twice.InitialValue(2147483647);
    std::ostringstream wide;
    largest.PrintCircuit(wide, written);
    twice.PrintCircuit(wide, written);
    EXPECT_EQ(wide.str().find(".model", 1), std::string::npos);
    EXPECT_NE(wide.str().find(".latch nextcout30 overflow 0\n"), std::string::npos);
}
