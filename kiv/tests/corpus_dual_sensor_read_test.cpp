// dual_sensor_read: two execs of two tasks, through its -simul C.
#include <gtest/gtest.h>

#include "kiv/simulation_library.h"
#include "kiv/tests/corpus_helpers.h"

namespace {

// Runs the generated dual_sensor_read module, where TRIGGER starts two execs and the return of one
// ends the other. The test plays the part of the left task: it sets the reference argument, gives
// the return and runs the next reaction.
class DualSensorRead : public ::testing::Test {
protected:
    void SetUp() override {
        UseGeneratedModule();
        ASSERT_EQ(__ModuleRun(), 1);
    }
};

TEST_F(DualSensorRead, ListsEqualTheSource) { EXPECT_EQ(ModuleListing(), ExpectedListing(KIV_CORPUS_EXPECTED)); }

TEST_F(DualSensorRead, ReturnSetsTheReferenceArgument) {
    GiveInput("TRIGGER");
    ASSERT_EQ(__ModuleRun(), 1);
    // Return and exec indexes are found from names, so the test does not depend on the order of
    // the generated tables.
    const int left = __IndexOfReturnEntryOfName("LEFT_DONE"), right = __IndexOfReturnEntryOfName("RIGHT_DONE");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    const int left_exec = __ExecIndexOfReturnIndex(left), right_exec = __ExecIndexOfReturnIndex(right);
    EXPECT_STREQ(__TaskNameOfExecIndex(left_exec), "read_left");
    EXPECT_EQ(__TaskNbArgRefOfExecIndex(left_exec), 1);
    EXPECT_EQ(__TaskNbArgValOfExecIndex(left_exec), 0);
    EXPECT_EQ(__IsStartedExec(left_exec), 1);
    EXPECT_EQ(__IsStartedExec(right_exec), 1);
    // The return signal itself carries no value; the result travels through the task's reference
    // argument.
    EXPECT_EQ(__IsPureReturn(left), 1);

    EXPECT_EQ(__CheckTaskReferenceArgSize(left, 1), 1);
    EXPECT_EQ(__CheckTaskReferenceArgSize(left, 2), 0);
    EXPECT_EQ(__CheckAndSetTaskReferenceArg(left, 0, const_cast<char *>("4x")), 0);
    // The argument has to be set before the reaction that sees the return, because that reaction
    // emits VALUE from it. The refused "4x" before it leaves nothing behind that shows in the 42.
    EXPECT_EQ(__CheckAndSetTaskReferenceArg(left, 0, const_cast<char *>("42")), 1);
    __MarkReturnAsPresent(left);
    __PerformPureReturn(left);
    ASSERT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
    EXPECT_EQ(EmittedNames(), (std::vector<std::string>{"VALUE", "FROM_LEFT"}));
    EXPECT_EQ(SignalValue("VALUE"), "42");
    // The right exec had not returned, so the reaction to the left return kills it.
    EXPECT_EQ(__IsKilledExec(right_exec), 1);
    EXPECT_EQ(__IsPresentReturn(left), 0);
}

}  // namespace
