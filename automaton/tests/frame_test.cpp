// The program frame: option decoding and the reporting layer.
#include <gtest/gtest.h>

#include <string>

#include "automaton/frame.h"
#include "automaton/information.h"
#include "automaton/options.h"
#include "automaton/output_manager.h"

using namespace trov;

namespace {

// Each row is decoded alone, as the single argument after the program name. The flag is held as a
// pointer so that one loop can check the statics of both classes.
TEST(Options, EachOptionSetsItsFlag) {
    const struct {
        const char *option;
        int *flag;
        int value;
    } cases[] = {
        {"-W", &TROVOutputManager::iWarningLevel, 0},
        {"-w", &TROVOutputManager::iWarningLevel, 2},
        {"-dags", &TROVOptions::bDAGs, 1},
        {"-dumpnets", &TROVOptions::bDumpNets, 1},
        {"-keepalltests", &TROVOptions::bRetainAllTests, 1},
        {"-noinputsort", &TROVOptions::bInputSort, 0},
        {"-nocache", &TROVOptions::bCaching, 0},
        {"-nofromfiletag", &TROVOptions::bFromFileTag, 0},
        {"-noversiontag", &TROVOptions::bTROVVersionTag, 0},
        {"-size", &TROVOptions::bShowAutomatonSize, 1},
        {"-show", &TROVOptions::bShowStateConstructionProgress, 1},
        {"-simul", &TROVOptions::bSimul, 1},
        {"-stat", &TROVOptions::bStats, 1},
        {"-strongconstructiveness", &TROVOptions::bStrongConstructiveness, 1},
    };
    for (const auto &c : cases) {
        *c.flag = 1 - (c.value != 0);  // the other value, so the decoding must change it
        // The warning level has three values in play, so both of its rows start from 1: -W must
        // lower it to 0 and -w must raise it to 2.
        if (c.flag == &TROVOutputManager::iWarningLevel) *c.flag = 1;
        const char *argv[] = {"trov", c.option};
        int position = 1;
        DecodeOption(2, position, argv);
        EXPECT_EQ(*c.flag, c.value) << c.option;
        // Starting from 1, the position must end one past the option, here equal to the argument
        // count.
        EXPECT_EQ(position, 2) << c.option;
    }
    // -v sets two flags at once, which a table row can't express. Both are cleared first so that a
    // value left by the -show row can't pass for its effect.
    TROVOutputManager::bVerboseModeEnabled = 0;
    TROVOptions::bShowStateConstructionProgress = 0;
    const char *verbose[] = {"trov", "-v"};
    int position = 1;
    DecodeOption(2, position, verbose);
    EXPECT_EQ(TROVOutputManager::bVerboseModeEnabled, 1);
    EXPECT_EQ(TROVOptions::bShowStateConstructionProgress, 1);
    // These statics outlive the test, so the values that change what gets printed are put back.
    TROVOutputManager::bVerboseModeEnabled = 0;
    TROVOutputManager::iWarningLevel = 1;
}

TEST(Options, UnknownOptionIsReportedAndSkipped) {
    const char *argv[] = {"trov", "-bogus"};
    int position = 1;
    testing::internal::CaptureStderr();
    DecodeOption(2, position, argv);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*** trov error: Unknown option [-bogus] was ignored.\n");
    // An unknown option still moves the position on, just as a known one does.
    EXPECT_EQ(position, 2);
}

TEST(OutputManager, WarningLevels) {
    // A warning is printed when its own level is at least the warning level: with the limit at 2,
    // level 1 is dropped and level 2 appears.
    const struct {
        int warningLevel, level;
        bool printed;
    } cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {1, 2, true}, {2, 1, false}, {2, 2, true}};
    for (const auto &c : cases) {
        TROVOutputManager::iWarningLevel = c.warningLevel;
        testing::internal::CaptureStderr();
        TROVOutputManager::Warning(c.level, "odd %d", 7);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed ? "*** trov warning: odd 7\n" : "")
            << c.warningLevel << " " << c.level;
    }
    TROVOutputManager::iWarningLevel = 1;
}

TEST(OutputManager, ProgressLineIsRewrittenAndClosed) {
    TROVOutputManager::bVerboseModeEnabled = 0;
    // The gap is the number of extra spaces after the prefix, so 2 gives three spaces before the
    // text below.
    TROVOutputManager::iCurrentVerboseGap = 2;
    testing::internal::CaptureStderr();
    // With verbose mode off this call must print nothing, while the _always variants still print.
    TROVOutputManager::VerboseOutput("hidden");
    TROVOutputManager::VerboseOutputOnSameLine_always("Building state %d/%d...", 1, 2);
    TROVOutputManager::VerboseOutputOnSameLine_always("Building state %d/%d...", 2, 2);
    // The progress line is still open here, so the warning must first end it with a newline. The
    // second progress call instead returns to the line start with \r and overwrites the first.
    TROVOutputManager::Warning(2, "late");
    TROVOutputManager::VerboseOutput_always("done");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "--- trov:   Building state 1/2...\r--- trov:   Building state 2/2...\n"
              "*** trov warning: late\n"
              "--- trov:   done\n");
    // The warning closed the progress line and "done" ended with its own newline, so no line is
    // left open.
    EXPECT_EQ(TROVOutputManager::bLastOutputOnSameLine, 0);
    TROVOutputManager::iCurrentVerboseGap = 0;
}

TEST(OutputManager, ErrorsEndWithStatus69) {
    // The exit happens in a child process, whose status and stderr are matched, so the test itself
    // goes on afterwards.
    EXPECT_EXIT(TROVOutputManager::FatalError("Could not redirect input from [%s]...", "x.sc"),
                testing::ExitedWithCode(69), "^\\*\\*\\* trov error: Could not redirect input from \\[x.sc\\]...\n$");
    const char *argv[] = {"trov", "-v", "a.sc"};
    // The internal error report echoes these arguments one per line, so they must be set before
    // the child process starts.
    TROVOptions::iArgCount = 3;
    TROVOptions::strArgs = argv;
    EXPECT_EXIT(TROVOutputManager::InternalError("lost net %d", 4), testing::ExitedWithCode(69),
                "\\*\\*\\* trov internal error \\*\\*\\*\\*\\*\nInternal error occured, please report bug to "
                "[^\n]*, including :\n(.*\n)*The command-line was :\n\ttrov\n\t-v\n\ta.sc\n\n"
                "The internal error message is :\nlost net 4\n$");
}

// The times vary from run to run, so only the format is checked: seconds with three decimals, and
// nothing before or after the line.
TEST(OutputManager, StatsPrintTheDifferences) {
    TROVProcessInfo a;
    TROVProcessInfo b;
    testing::internal::CaptureStderr();
    TROVOutputManager::PrintStats("TOTAL", a, b);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(testing::internal::RE::FullMatch(
        err, "--- trov: TOTAL: real: [0-9]+\\.[0-9]{3}s, user: [0-9]+\\.[0-9]{3}s, kernel: [0-9]+\\.[0-9]{3}s\n"))
        << err;
}

TEST(Information, LibrariesAreJoined) {
    // The list is a static that may already hold names, so it is set aside to start from null and
    // put back at the end.
    char *saved = Information::librairies_string;
    Information::librairies_string = nullptr;
    // A null name must leave the list null rather than start an empty one.
    Information::UseLibrary(nullptr);
    EXPECT_EQ(Information::librairies_string, nullptr);
    Information::UseLibrary("a (p1)");
    Information::UseLibrary("b (p2)");
    // The separator goes only between names, so the first one is stored without a leading comma.
    EXPECT_STREQ(Information::librairies_string, "a (p1), b (p2)");
    Information::librairies_string = saved;
}

}  // namespace
