// One reaction over the accessors (kiv/reaction.h), on the hand-written records of fake_module.c.
#include <gtest/gtest.h>

#include <string>

#include "kiv/reaction.h"
#include "kiv/simulation_library.h"
#include "kiv/tests/fake_module.h"

namespace {

// Performs inputs and returns on the fake modules M and T, runs reactions, and compares the
// statuses, messages and emitted-signal lists with fixed expectations. Inputs are performed first,
// KivReact then uses them up, and the lists are read back from that last reaction. The module
// records and the table are globals shared by the tests, so SetUp restores them and selects M each
// time; tests that need a sensor or a return switch to T. A test shapes the outcome of a reaction
// by replacing FakeM.run.
class Reaction : public ::testing::Test {
protected:
    void SetUp() override {
        FakeModulesRestore();
        // The table and its count must be in place before __UseModule looks M up by name. If that
        // lookup fails, the assertion keeps the test body from running.
        extModuleTable = FakeModuleTable;
        pNumberOfModules = &FakeModuleCount;
        __NoVarCheckFlag = 0;
        ASSERT_EQ(__UseModule("M"), 1);
    }
};

// Reactions of M that end as the module's record then says.
int Terminates() {
    // A result of 0 with no error code set is what KivReact reports as KIV_MODULE_TERMINATED.
    __ResetModuleEntryBeforeReaction();
    __ResetModuleEntryAfterReaction();
    return 0;
}
int EmitsOTwice() {
    // error_info 2 is the index of O, which the message then names. The error code decides the
    // status even though the function returns 1, as an ordinary reaction does.
    FakeM.run_time_error_code = 2;
    FakeM.error_info = 2;
    return 1;
}
int FindsACycle() {
    FakeM.run_time_error_code = 3;
    return -1;
}

TEST_F(Reaction, InputsThenEmittedSignalsByKindAndForm) {
    EXPECT_EQ(KivPerformInput(0, nullptr), KIV_REACTION_OK);
    EXPECT_EQ(KivPerformInput(1, "41"), KIV_REACTION_OK);
    ASSERT_EQ(KivReact(), KIV_REACTION_OK);
    EXPECT_STREQ(KivEmittedSignals(KIV_ALL_SIGNALS, 0), "I B(41) O ");
    EXPECT_STREQ(KivEmittedSignals(KIV_OUTPUT_SIGNALS, 0), "O ");
    EXPECT_STREQ(KivEmittedSignals(KIV_INPUT_SIGNALS, 1), "I B(\"41\") ");
    EXPECT_STREQ(KivEmittedSignals(KIV_LOCAL_SIGNALS, 0), "");
    // One flag per signal index, in the order I, B, O, so only B is picked.
    const char selected[] = {0, 1, 0};
    EXPECT_STREQ(KivEmittedSignalsIn(selected, 0), "B(41) ");

    // Nothing performed: nothing emitted.
    ASSERT_EQ(KivReact(), KIV_REACTION_OK);
    EXPECT_STREQ(KivEmittedSignals(KIV_ALL_SIGNALS, 0), "");
}

// Tables copied into the emitted list may repeat a signal; a number beyond the signals is no signal.
int CopiesOTwiceAndANumberBeyond() {
    __ResetModuleEntryBeforeReaction();
    unsigned short *emitted = __ModuleEmittedList();
    // Element 0 holds the count and the signal numbers follow it, so starting from a count of 0
    // the loop leaves 3, 2, 99, 2. The lists must then show a single O and skip 99.
    for (unsigned short s : {2, 99, 2}) emitted[++emitted[0]] = s;
    __ResetModuleEntryAfterReaction();
    return 1;
}

TEST_F(Reaction, EachEmittedSignalIsListedOnce) {
    FakeM.run = CopiesOTwiceAndANumberBeyond;
    ASSERT_EQ(KivReact(), KIV_REACTION_OK);
    EXPECT_STREQ(KivEmittedSignals(KIV_ALL_SIGNALS, 0), "O ");
    EXPECT_STREQ(KivEmittedSignals(KIV_OUTPUT_SIGNALS, 1), "O ");
    const char selected[] = {0, 0, 1};
    EXPECT_STREQ(KivEmittedSignalsIn(selected, 0), "O ");
}

TEST_F(Reaction, StatusesAndTheirMessages) {
    const struct {
        int (*run)();
        int status;
        const char *message;
    } cases[] = {
        {Terminates, KIV_MODULE_TERMINATED, ""},
        {M_reading_B, KIV_UNINITIALIZED_VARIABLE, "Uninitialized variable:\n\nvalue of signal B"},
        {EmitsOTwice, KIV_SIGNAL_EMITTED_TWICE, "Single signal emitted twice:\n\nO"},
        {FindsACycle, KIV_CAUSALITY_ERROR, "Causality error\n\n"},
    };
    for (const auto &c : cases) {
        // Restores the records and selects M again, so the run function and error code left by one
        // row cannot reach the next.
        SetUp();
        FakeM.run = c.run;
        const int status = KivReact();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(std::string(KivReactionMessage(status)), c.message);
    }
}

TEST_F(Reaction, SensorValuesAreChecked) {
    ASSERT_EQ(__UseModule("T"), 1);
    EXPECT_EQ(KivPerformInput(3, "abc"), KIV_BAD_SENSOR_VALUE);
    EXPECT_STREQ(KivReactionMessage(KIV_BAD_SENSOR_VALUE), "Bad value:  abc   for sensor:  LEVEL\n");
    EXPECT_EQ(KivPerformInput(3, "2.5"), KIV_REACTION_OK);
    // A missing value shares its status with a malformed one; only the message tells the two
    // apart.
    EXPECT_EQ(KivPerformInput(3, nullptr), KIV_BAD_SENSOR_VALUE);
    EXPECT_STREQ(KivReactionMessage(KIV_BAD_SENSOR_VALUE), "Missing value for input:  LEVEL\n");
}

TEST_F(Reaction, ARefusedValueIsNamedWholeHoweverLong) {
    ASSERT_EQ(__UseModule("T"), 1);
    const std::string value(5000, 'x');
    EXPECT_EQ(KivPerformInput(3, value.c_str()), KIV_BAD_SENSOR_VALUE);
    EXPECT_EQ(std::string(KivReactionMessage(KIV_BAD_SENSOR_VALUE)), "Bad value:  " + value + "   for sensor:  LEVEL\n");
}

TEST_F(Reaction, AValuedInputWithoutItsValueIsNotPerformed) {
    EXPECT_EQ(KivPerformInput(1, nullptr), KIV_BAD_SENSOR_VALUE);
    EXPECT_STREQ(KivReactionMessage(KIV_BAD_SENSOR_VALUE), "Missing value for input:  B\n");
    ASSERT_EQ(KivReact(), KIV_REACTION_OK);
    EXPECT_STREQ(KivEmittedSignals(KIV_ALL_SIGNALS, 0), "") << "B was not performed";
}

// The check alone gives the result of performing, and performs nothing even when it accepts.
TEST_F(Reaction, CheckingAnInputPerformsNothing) {
    struct Row {
        int input;
        const char *value;
        int status;
    };
    const Row rows[] = {{0, nullptr, KIV_REACTION_OK}, {1, "12", KIV_REACTION_OK}, {1, nullptr, KIV_BAD_SENSOR_VALUE}};
    for (const Row &row : rows) {
        EXPECT_EQ(KivCheckInput(row.input, row.value), row.status) << row.input;
        EXPECT_EQ(KivPerformInput(row.input, row.value), row.status) << row.input;
    }
    ASSERT_EQ(__UseModule("T"), 1);
    EXPECT_EQ(KivCheckInput(3, "abc"), KIV_BAD_SENSOR_VALUE);
    EXPECT_STREQ(KivReactionMessage(KIV_BAD_SENSOR_VALUE), "Bad value:  abc   for sensor:  LEVEL\n");
    ASSERT_EQ(__UseModule("M"), 1);
    // Uses up whatever the loop above performed on M, so the next reaction can show only what the
    // two checks below might have left behind.
    ASSERT_EQ(KivReact(), KIV_REACTION_OK);
    EXPECT_EQ(KivCheckInput(0, nullptr), KIV_REACTION_OK);
    EXPECT_EQ(KivCheckInput(1, "5"), KIV_REACTION_OK);
    ASSERT_EQ(KivReact(), KIV_REACTION_OK);
    EXPECT_STREQ(KivEmittedSignals(KIV_ALL_SIGNALS, 0), "") << "a checked input is not performed";
}

TEST_F(Reaction, ReturnsStoreTheirReferenceValuesOnlyWhenAllAreRight) {
    ASSERT_EQ(__UseModule("T"), 1);
    const char *seven[] = {"7"}, *wrong[] = {"x"}, *two[] = {"1", "2"};
    EXPECT_EQ(KivPerformReturn(0, "3", 1, seven), 1);
    EXPECT_EQ(FakeTArgument, 7);
    // The return takes exactly one reference value: "x" fails by its form, while counts of 2 and 0
    // fail although the return value "3" is unchanged.
    EXPECT_EQ(KivPerformReturn(0, "3", 1, wrong), 0);
    EXPECT_EQ(KivPerformReturn(0, "3", 2, two), 0);
    EXPECT_EQ(KivPerformReturn(0, "3", 0, nullptr), 0);
    EXPECT_EQ(FakeTArgument, 7) << "a refused return stores nothing";
}

}  // namespace
