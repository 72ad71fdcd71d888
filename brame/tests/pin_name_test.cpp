// Pin names: patterns written with their numbers, large numbers and plain texts kept as text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brame/pin.h"
#include "brame/pin_name.h"

using brame::NameCode;
using namespace brame;

namespace {

TEST(NameCode, PatternsWriteTheirNumbers) {
    // The text must be the same whether or not the numbers fit; pattern_kept tells only which form
    // holds it. Numbers that a pattern does not use are 0.
    struct Case {
        NamePattern pattern;
        int a, b, c;
        const char *text;
        bool pattern_kept;
    };
    const Case cases[] = {
        {GoName, 0, 0, 0, "GO_0", true},
        {GoName, 2147483647, 0, 0, "GO_2147483647", true},
        {ActName, 12, 0, 0, "ACT_12_0", true},
        {ActName, 12, 1, 0, "ACT_12_1", true},
        {ActName, 3, 4095, 0, "ACT_3_4095", true},
        {ActName, 3, 4096, 0, "ACT_3_4096", false},  // past the field: kept as text
        {TestName, 7, 70000, 0, "TEST_7_70000", false},
        {ParallelMinName, 123456, 2, 4095, "PARALLEL_123456_MIN_K2_B4095", true},
        {ParallelMinName, 5, 1, 10000, "PARALLEL_5_MIN_K1_B10000", false},
        {ParallelKillName, 9, 0, 0, "PARALLEL_9_KILL", true},
        {StayOrName, 40, 0, 0, "STAY_OR_PIN 40 -- SHOULD NEVER APPEAR", true},
        {KillOrName, 41, 0, 0, "KILL_OR_PIN_41--SHOULD_NEVER_APPEAR", true},
        {TraceSignalName, 8, 0, 0, "TRACE_S8", true},
        {SignalExprName, 17, 4, 0, "SE_17_4", true},
        {ActName, -1, 0, 0, "ACT_-1_0", false},
        {DeadName, -2147483647 - 1, -3, 0, "DEAD_-2147483648_B-3", false},
    };
    // The second and third numbers stay in the pattern up to 4095, and a negative number turns the
    // name into text. The first number may be as large as 2147483647.
    for (const Case &c : cases) {
        NameCode name(c.pattern, c.a, c.b, c.c);
        EXPECT_STREQ(name.Text(), c.text);
        EXPECT_EQ(name.IsPattern(), c.pattern_kept) << c.text;
    }
}

TEST(NameCode, TextIsCopied) {
    char text[] = "ROOT_RES";
    NameCode name(text);
    // Overwrites the caller's buffer with a text of the same length, so the name can only pass if
    // it holds its own copy.
    std::strcpy(text, "CHANGED!");
    EXPECT_STREQ(name.Text(), "ROOT_RES");
    EXPECT_FALSE(name.IsPattern());
    EXPECT_STREQ(NameCode("").Text(), "");
}

TEST(NameCode, NamesOfOneLineStayValidTogether) {
    std::vector<NameCode> names;
    for (int i = 0; i < 8; i++) names.emplace_back(GoName, i);
    std::vector<const char *> texts;
    // All eight pointers are collected before the first is compared. If Text() wrote into one
    // shared buffer, each would read as the last name, GO_7.
    for (const NameCode &n : names) texts.push_back(n.Text());
    for (int i = 0; i < 8; i++) EXPECT_EQ(std::string(texts[i]), "GO_" + std::to_string(i));
}

// A pin takes its name as a NameCode or as plain characters, and its output wire answers with the
// name of the pin it belongs to.
TEST(NameCode, PinsAnswerWithTheirName) {
    OrPin gate(NameCode(ParallelUnionName, 31, 2));
    Reg0Pin reg(NameCode(PauseRegName, 5));
    Pin plain("I__I");
    EXPECT_STREQ(gate.PinName(), "PARALLEL_31_UNION_K2");
    EXPECT_STREQ(reg.PinName(), "PAUSE_REG_5");
    EXPECT_STREQ(plain.PinName(), "I__I");
    EXPECT_STREQ(plain.OutWire().PinName(), "I__I");
}

}  // namespace
