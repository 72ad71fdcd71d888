// all_types: a valued input and output of each predefined type, through its -simul C.
#include <gtest/gtest.h>

#include <algorithm>

#include "kiv/simulation_library.h"
#include "kiv/tests/corpus_helpers.h"

namespace {

// Runs the generated all_types module with one valued input and output per predefined type. Each
// test starts after the first instant, gives inputs by name, runs a reaction and compares emitted
// signals and value texts. Values stay in the module between reactions while presence does not,
// which the tests of PEEK depend on, since PEEK reads the value of I.
bool Emitted(const std::string &name) {
    const std::vector<std::string> names = EmittedNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

class AllTypes : public ::testing::Test {
protected:
    void SetUp() override {
        UseGeneratedModule();
        ASSERT_EQ(__ModuleRun(), 1) << "the first instant starts every loop";
    }
};

TEST_F(AllTypes, ListsEqualTheSource) { EXPECT_EQ(ModuleListing(), ExpectedListing(KIV_CORPUS_EXPECTED)); }

TEST_F(AllTypes, ValuesOfEveryTypeGoThroughAReaction) {
    // Each output is computed from its input, so a value that is merely echoed is caught: true
    // gives false, 41 gives 42, 1.5 gives 3 and 5 gives 2.5. The string comes back unchanged,
    // shown with its inner quote doubled.
    const struct {
        const char *input, *value, *input_shown, *output, *output_shown;
    } cases[] = {
        {"B", "true", "true", "OB", "false"},
        {"I", "+0041", "41", "OI", "42"},
        {"F", "1.5", "1.500000", "OF", "3.000000"},
        {"D", " 5 ", "5.000000", "OD", "2.500000"},
        {"S", "a\"b", "\"a\"\"b\"", "OS", "\"a\"\"b\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        GiveInput(c.input, c.value);
        ASSERT_EQ(__ModuleRun(), 1);
        EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
        EXPECT_TRUE(Emitted(c.output));
        EXPECT_EQ(SignalValue(c.input), c.input_shown);
        EXPECT_EQ(SignalValue(c.output), c.output_shown);
        const std::vector<std::string> names = EmittedNames();
        std::vector<int> indexes;
        // Names are turned back into signal indexes because the ascending order holds for indexes,
        // not for names.
        for (const std::string &n : names) indexes.push_back(SignalNamed(n));
        EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    }
}

TEST_F(AllTypes, InputChecksOfEachType) {
    const struct {
        const char *input, *value;
        int accepted;
    } cases[] = {
        {"B", " false ", 1}, {"B", "True", 0},      {"B", "", 0},     {"I", "2147483647", 1},
        {"I", "-2147483648", 1}, {"I", "-2147483649", 0}, {"I", "2147483648", 0},
        {"I", "12abc", 0}, {"I", "", 0},     {"F", "1e40", 0},
        {"F", ".5", 1},      {"D", "1e40", 1},      {"D", "1.5 x", 0}, {"S", "", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(__CheckInputString(InputNamed(c.input), const_cast<char *>(c.value)), c.accepted)
            << c.input << " '" << c.value << "'";
    EXPECT_EQ(__IsPureInput(InputNamed("PEEK")), 1);
    EXPECT_EQ(__InputTypeMatch(InputNamed("D"), -5), 1);
    EXPECT_EQ(__InputTypeMatch(InputNamed("F"), -6), 0);
}

TEST_F(AllTypes, ReadingAValueNeverGivenFailsTheReaction) {
    GiveInput("PEEK");
    EXPECT_EQ(__ModuleRun(), -1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 1);
    // The info names the variable behind I, which PEEK read before any value was given.
    EXPECT_EQ(__ModuleErrorInfo(), __SignalVariableIndex(SignalNamed("I")));

    __ModuleReset();
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
    // After a reset the first instant has to run again before inputs are awaited.
    ASSERT_EQ(__ModuleRun(), 1);
    GiveInput("I", "3");
    ASSERT_EQ(__ModuleRun(), 1);
    GiveInput("PEEK");
    ASSERT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(SignalValue("SEEN"), "3");
}

TEST_F(AllTypes, CheckTurnedOff) {
    __NoVarCheckFlag = 1;
    GiveInput("PEEK");
    EXPECT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
    EXPECT_TRUE(Emitted("SEEN"));
    EXPECT_EQ(__IsReadVariable(__SignalVariableIndex(SignalNamed("I"))), 1);
    __NoVarCheckFlag = 0;
}

}  // namespace
