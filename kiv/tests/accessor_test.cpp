// The simulation-interface library over the hand-written records of fake_module.c.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kiv/simulation_library.h"
#include "kiv/tests/fake_module.h"
#include "kiv/type_functions.h"

namespace {

// Exercises the simulation-interface functions against hand-written module records whose tables
// the tests read and alter directly. Before each test the fixture points the library's globals at
// the fake table, restores the records and selects M; tests that need tasks, relations or nested
// instances switch to T. Selection state and flags live in library globals, so a test typically
// changes a record or a flag and then reads the effect through accessors. Reaction tests give
// inputs, run the module, and then look at lists, marks and error codes. The string-list test at
// the end needs no module.
std::string Text(const char *text) { return text ? text : "(null)"; }

// Element 0 of a list is its length and the entries start at index 1, so {2, 5, 7} gives {5, 7}
// and a list starting with 0 gives an empty vector.
std::vector<int> Members(const unsigned short *list) {
    std::vector<int> members;
    for (int k = 1; k <= list[0]; ++k) members.push_back(list[k]);
    return members;
}

class Accessors : public ::testing::Test {
protected:
    // Records are restored before the selection because selecting copies counts out of the record;
    // the other order would leave stale counts in the globals. Both flags are cleared here because
    // tests set them to 1 and some end without putting them back.
    void SetUp() override {
        FakeModulesRestore();
        extModuleTable = FakeModuleTable;
        pNumberOfModules = &FakeModuleCount;
        __NoVarCheckFlag = 0;
        __AgelMode = 0;
        ASSERT_EQ(__UseModule("M"), 1);
    }
    // An ASSERT inside a helper returns from the helper only, so after a failed selection the
    // calling test still goes on, with the previous module current.
    void UseT() { ASSERT_EQ(__UseModule("T"), 1); }
};

TEST_F(Accessors, SelectionCopiesTheRecordAndResetsIt) {
    UseT();
    EXPECT_STREQ(__ModuleName, "T");
    const int counts[] = {__NumberOfInstances, __NumberOfTasks,        __NumberOfSignals,     __NumberOfInputs,
                          __NumberOfReturns,   __NumberOfSensors,      __NumberOfOutputs,     __NumberOfLocals,
                          __NumberOfExceptions, __NumberOfImplications, __NumberOfExclusions, __NumberOfVariables,
                          __NumberOfExecs,     __NumberOfHalts,        __NumberOfNets,        __NumberOfStates};
    // Values follow the order of the array above: 3 instances, 1 task, 5 signals, 4 inputs, and so
    // on to 0 states.
    const std::vector<int> expected = {3, 1, 5, 4, 1, 1, 0, 0, 0, 1, 1, 3, 1, 2, 2, 0};
    EXPECT_EQ(std::vector<int>(std::begin(counts), std::end(counts)), expected);
    // Pointers are compared, not contents: the globals refer to the record's own arrays, so what a
    // reaction writes there is visible without selecting again.
    EXPECT_EQ(__haltList, FakeT.halt_list);
    EXPECT_EQ(__awaitedList, FakeT.awaited_list);
    EXPECT_EQ(__emittedList, FakeT.emitted_list);
    // Selecting runs the record's reset: a variable not initialised is unwritten again.
    FakeM.variable_table[0].written = 1;
    ASSERT_EQ(__UseModuleIndex(0), 1);
    EXPECT_EQ(__VariableWrittenp(0), 0);
}

// The value 99 put in the second M tells the two records apart: a lookup by name must still report
// 3 signals, while index 2 must report 99.
TEST_F(Accessors, SelectionByNameAndIndex) {
    // Two records named M: the first in table order wins.
    FakeMAgain.number_of_signals = 99;
    ASSERT_EQ(__UseModule("M"), 1);
    EXPECT_EQ(__NumberOfSignals, 3);
    UseT();
    // The table holds three records, so 3 is the first index past the end, and -1 is just below
    // the range.
    const struct {
        int index;
        int result;
    } cases[] = {{-1, 0}, {3, 0}, {100, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(__UseModuleIndex(c.index), c.result) << c.index;
        EXPECT_STREQ(__ModuleName, "T") << "a refused index keeps the current module";
    }
    // An unknown name and a null name are both refused with 0, and T stays selected as it does
    // after a refused index.
    EXPECT_EQ(__UseModule("Z"), 0);
    EXPECT_EQ(__UseModule(nullptr), 0);
    EXPECT_STREQ(__ModuleName, "T");
    // Selecting by index reaches the record that the lookup by name hides behind the first M.
    ASSERT_EQ(__UseModuleIndex(2), 1);
    EXPECT_EQ(__NumberOfSignals, 99);
    __UseFirstModule();
    EXPECT_STREQ(__ModuleName, "M");
    EXPECT_STREQ(__ModuleNameOfIndex(1), "T");
    EXPECT_EQ(__ModuleNameOfIndex(3), nullptr);
}

// With a null table both ways of selecting return 0, and the version check answers with a message,
// since null is its sign of success.
TEST_F(Accessors, NoModuleTable) {
    extModuleTable = nullptr;
    EXPECT_EQ(__UseModule("M"), 0);
    EXPECT_EQ(__UseModuleIndex(0), 0);
    EXPECT_NE(__CheckVersion(), nullptr);
}

// Null means the version is accepted. The record at index 2 has another release, yet the first
// check passes, so only the record in slot 0 decides.
TEST_F(Accessors, VersionOfTheFirstRecord) {
    EXPECT_EQ(__CheckVersion(), nullptr);
    // Upper-case text is accepted too, so the comparison does not depend on letter case.
    FakeM.version_id = const_cast<char *>("SIMULATION INTERFACE RELEASE 5");
    EXPECT_EQ(__CheckVersion(), nullptr);
    FakeModuleTable[0] = &FakeMAgain;
    EXPECT_EQ(Text(__CheckVersion()), "*** Error: bad version of generated code: Simulation interface release 4 "
                                      "(expected: Simulation interface release 5).\n");
    // The table is a global that outlives this test, so slot 0 gets its own record back.
    FakeModuleTable[0] = &FakeM;
}

// Signal -1 is the tick: pure, neither input nor output, and answered without an entry in the
// signal table. Variable index 0 is reported for the pure signals as well as for the valued B, so
// the index alone does not tell whether a signal has a value; __IsPureSignal must be asked first.
TEST_F(Accessors, SignalsOfM) {
    const struct {
        int signal;
        const char *name;
        int variable;
        bool pure, input, output;
    } cases[] = {
        {-1, "tick", 0, true, false, false},
        {0, "I", 0, true, true, false},
        {1, "B", 0, false, true, false},
        {2, "O", 0, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(__SignalName(c.signal), c.name);
        EXPECT_EQ(__SignalVariableIndex(c.signal), c.variable);
        // The kind predicates are only taken as zero or nonzero, hence the comparison with 0
        // before matching a bool.
        EXPECT_EQ(__IsPureSignal(c.signal) != 0, c.pure);
        EXPECT_EQ(__IsInputSignal(c.signal) != 0, c.input);
        EXPECT_EQ(__IsOutputSignal(c.signal) != 0, c.output);
        // The bitwise or is 0 only if all four predicates return 0, so one check covers the
        // remaining kinds.
        EXPECT_EQ(__IsLocalSignal(c.signal) | __IsExceptionSignal(c.signal) | __IsSensorSignal(c.signal) |
                      __IsReturnSignal(c.signal),
                  0);
        EXPECT_STREQ(__SignalModuleName(c.signal), "M");
    }
    EXPECT_EQ(__PSignalSourcePoint(-1)->line, 0);
    EXPECT_EQ(__NumberOfSignalEmissionSourcePoints(-1), 0);
    EXPECT_EQ(__SourcePointLine(__PSignalSourcePoint(1)), 3);
    EXPECT_EQ(__SourcePointColumn(__PSignalSourcePoint(1)), 10);
    ASSERT_EQ(__NumberOfSignalEmissionSourcePoints(2), 2);
    EXPECT_EQ(__SourcePointArrayOfSignalEmission(2)[1].line, 7);
    ASSERT_EQ(__NumberOfSignalTestSourcePoints(0), 1);
    EXPECT_EQ(__SourcePointArrayOfSignalTest(0)[0].column, 9);
    EXPECT_EQ(__NumberOfSignalAccessSourcePoints(1), 0);
    // A count of 0 comes with a null array here, so callers must look at the count before
    // indexing.
    EXPECT_EQ(__SourcePointArrayOfSignalAccess(1), nullptr);
}

// A sensor does not count as an input by signal kind, although it has an entry in the input table.
// The module name of signal 4 is that of the instance it is declared in, Sub, not of the selected
// module T.
TEST_F(Accessors, SignalKindsOfT) {
    UseT();
    EXPECT_NE(__IsReturnSignal(3), 0);
    EXPECT_EQ(__IsPureSignal(3), 0);
    EXPECT_NE(__IsSensorSignal(4), 0);
    EXPECT_EQ(__IsInputSignal(4), 0);
    EXPECT_STREQ(__SignalModuleName(4), "Sub");
}

TEST_F(Accessors, InputsOfM) {
    // O is a signal of M but not an input, so the lookup gives -1 for it just as for an unknown,
    // empty or null name.
    const struct {
        const char *name;
        int index;
    } names[] = {{"I", 0}, {"B", 1}, {"O", -1}, {"X", -1}, {"", -1}, {nullptr, -1}};
    for (const auto &c : names) EXPECT_EQ(__IndexOfInputEntryOfName(c.name), c.index) << Text(c.name);
    // The hash stored with the entry must match the name's hash.
    FakeM.input_table[1].hash = 0;
    EXPECT_EQ(__IndexOfInputEntryOfName("B"), -1);
    FakeM.input_table[1].hash = 66;

    // Signals and inputs are numbered separately and the two functions map between them; output O,
    // signal 2, has no input index.
    EXPECT_EQ(__InputIndexOfSignalIndex(1), 1);
    EXPECT_EQ(__InputIndexOfSignalIndex(2), -1);
    EXPECT_EQ(__SignalIndexOfInputIndex(1), 1);
    EXPECT_STREQ(__InputName(1), "B");
    EXPECT_STREQ(__InputTypeName(1), "integer");
    EXPECT_EQ(__IsPureInput(0), 1);
    EXPECT_EQ(__IsPureInput(1), 0);
    EXPECT_EQ(__IsSensorInput(1), 0);
    EXPECT_EQ(__IsMultipleInput(1), 0);
    EXPECT_EQ(__CheckInputString(1, const_cast<char *>("12")), 1);
    // The whole text must be a value: a valid beginning such as "12" does not save "12abc".
    EXPECT_EQ(__CheckInputString(1, const_cast<char *>("12abc")), 0);
    EXPECT_EQ(__PInputSourcePoint(1)->line, 3);

    // Marking sets the state in two places, the input entry and the present field of its signal,
    // and __ResetInput has to clear both.
    __MarkInputAsPresent(1);
    EXPECT_EQ(__IsPresentInput(1), 1);
    EXPECT_EQ(FakeM.signal_table[1].present, 1);
    __ResetInput();
    EXPECT_EQ(__IsPresentInput(1), 0);
    EXPECT_EQ(FakeM.signal_table[1].present, 0);
}

// Matching is one-way for one pair of codes: an input of type -6 accepts a request for -5, but an
// input of type -5 refuses a request for -6. Codes -3 and -1 are shown matching themselves, and -3
// refuses -2.
TEST_F(Accessors, InputTypeMatch) {
    UseT();
    const struct {
        int input_type, asked, match;
    } cases[] = {{-6, -5, 1}, {-6, -6, 1}, {-5, -6, 0}, {-5, -5, 1}, {-3, -3, 1}, {-3, -2, 0}, {-1, -1, 1}};
    for (const auto &c : cases) {
        // Only the type code of entry 3 is rewritten, so the same input serves every case and is
        // still a sensor afterwards.
        FakeT.input_table[3].type_code = c.input_type;
        EXPECT_EQ(__InputTypeMatch(3, c.asked), c.match) << c.input_type << " asked " << c.asked;
    }
    EXPECT_EQ(__IsSensorInput(3), 1);
    EXPECT_EQ(__IsMultipleInput(1), 1);
}

TEST_F(Accessors, ReactionEmitsInAscendingOrder) {
    // This text stands for a variable that has not been written yet.
    EXPECT_STREQ(__VariableValueString(0), "-*-");
    __MarkInputAsPresent(0);
    __PerformPureInput(0);
    __MarkInputAsPresent(1);
    // Marking an input present and performing it are separate steps, and both come before the run.
    // The text "+0041" is read as decimal, so the variable shows 41 after the reaction.
    __PerformValuedInput(1, const_cast<char *>("+0041"));
    ASSERT_EQ(__ModuleRun(), 1);
    // M emitted O, then I, then B.
    EXPECT_EQ(Members(__ModuleEmittedList()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Members(__ModuleHaltList()), (std::vector<int>{0}));
    EXPECT_EQ(__IsEmittedSignal(2), 1);
    EXPECT_EQ(__IsEmittedSignal(-1), 0);
    EXPECT_EQ(__IsPresentInput(0), 0) << "presence is cleared for the next reaction";
    EXPECT_EQ(__VariableWrittenp(0), 1);
    EXPECT_STREQ(__VariableValueString(0), "41");
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);

    // A second run without inputs shows what lasts: the emitted list is empty again and the
    // written mark of variable 0 is gone.
    ASSERT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(Members(__ModuleEmittedList()), std::vector<int>{});
    EXPECT_EQ(__IsWrittenVariable(0), 0) << "marks of a reaction are cleared before the next";
}

TEST_F(Accessors, UninitialisedReadSkipsItsActionAndTheReactionGoesOn) {
    // The record's run function is swapped for one that reads B's variable, which has no value yet
    // because B was not given.
    FakeM.run = M_reading_B;
    EXPECT_EQ(__ModuleRun(), -1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 1);
    // For error code 1 the error info is the index of the variable that was read too early, here
    // 0.
    EXPECT_EQ(__ModuleErrorInfo(), 0);
    EXPECT_EQ(__IsReadVariable(0), 1);
    // What the reaction did before the read stays; the action that read did nothing; the reaction
    // ended, so that the next starts from a whole state.
    EXPECT_EQ(Members(__ModuleHaltList()), (std::vector<int>{0}));
    EXPECT_EQ(__IsEmittedSignal(2), 0);
    EXPECT_EQ(FakeMReactions, 1);
    EXPECT_EQ(__VariablesDefined(), 1) << "no check is left failed after the reaction";

    // The next reaction, given B, reports no error of the one before.
    M_I_B(5);
    EXPECT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
    EXPECT_EQ(__IsEmittedSignal(2), 1);
    EXPECT_EQ(FakeMReactions, 2);
}

// With the flag set the same early read no longer fails: the run returns 1 and O is emitted, but
// the read is still recorded.
TEST_F(Accessors, CheckTurnedOffMarksAndGoesOn) {
    __NoVarCheckFlag = 1;
    FakeM.run = M_reading_B;
    EXPECT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
    EXPECT_EQ(__IsReadVariable(0), 1);
    // Variable 0 carries the value of signal B, so its read mark shows up under signal variables
    // and not under source variables.
    EXPECT_EQ(__IsReadSourceVariable(0), 0);
    EXPECT_EQ(__IsReadSignalVariable(0), 1);
    EXPECT_EQ(__IsEmittedSignal(2), 1);
}

TEST_F(Accessors, CheckVariablesSteps) {
    // Step one writes variable 0, step two reads it: no failure.
    int steps[] = {2, 0, 1, 0, 1, 0, 0};
    EXPECT_EQ(__CheckVariables(steps), 1);
    EXPECT_EQ(__VariableWrittenp(0), 1);
    EXPECT_EQ(__IsWrittenVariable(0), 1);
    EXPECT_EQ(__IsWrittenSignalVariable(0), 1);
    EXPECT_EQ(__IsReadVariable(0), 1);
    // Outside a reaction a failed read is recorded too.
    __ResetVariables();
    // One step with one read of variable 0 and no writes, which fails because the reset made the
    // variable unwritten again.
    int read[] = {1, 1, 0, 0};
    EXPECT_EQ(__CheckVariables(read), 0);
    EXPECT_EQ(__VariablesDefined(), 0);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 1);
    EXPECT_EQ(__CheckVariables(steps), 1);
    // The flag follows the latest check, so a check that passes sets it back to 1 after a failed
    // one.
    EXPECT_EQ(__VariablesDefined(), 1);
}

TEST_F(Accessors, AFailedCheckPutsBackTheMarksOfItsStepsAndKeepsTheFirstError) {
    UseT();
    // Step one writes V0 and V2, step two reads V1, never written: nothing of the check stays.
    int steps[] = {2, 0, 2, 0, 2, 1, 1, 0};
    EXPECT_EQ(__CheckVariables(steps), 0);
    EXPECT_EQ(__VariablesDefined(), 0);
    EXPECT_EQ(__VariableWrittenp(0), 0);
    EXPECT_EQ(__IsWrittenVariable(0), 0);
    EXPECT_EQ(__VariableWrittenp(2), 1) << "an initialised variable stays written";
    EXPECT_EQ(__IsWrittenVariable(2), 0);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 1);
    EXPECT_EQ(__ModuleErrorInfo(), 1);
    // A second failed read of the same reaction does not replace the first error.
    int read_v0[] = {1, 1, 0, 0};
    // V0 is unwritten because of the undo, so this check fails as well, yet the info still names
    // variable 1.
    EXPECT_EQ(__CheckVariables(read_v0), 0);
    EXPECT_EQ(__ModuleErrorInfo(), 1);
    // Nor does a check turned off fail.
    __NoVarCheckFlag = 1;
    // The steps that failed before now pass, and this time the write of V0 stays.
    EXPECT_EQ(__CheckVariables(steps), 1);
    EXPECT_EQ(__VariableWrittenp(0), 1);
}

TEST_F(Accessors, ListsAreEmptiedBeforeAndSortedAfterAReaction) {
    UseT();
    // All seven lists of the record are covered, so a list left out of the sorting or the emptying
    // would show up here.
    unsigned short *lists[] = {FakeT.halt_list,   FakeT.awaited_list,   FakeT.emitted_list, FakeT.started_list,
                               FakeT.killed_list, FakeT.suspended_list, FakeT.active_list};
    for (unsigned short *list : lists) {
        // Four entries out of order, with 0 among them: only positions 1 to 4 may be sorted, since
        // moving the count at position 0 would corrupt the list.
        list[0] = 4;
        list[1] = 9, list[2] = 3, list[3] = 7, list[4] = 0;
    }
    __ResetModuleEntryAfterReaction();
    for (unsigned short *list : lists) EXPECT_EQ(Members(list), (std::vector<int>{0, 3, 7, 9}));
    EXPECT_EQ(__IsStartedExec(7), 1);
    EXPECT_EQ(__IsKilledExec(3), 1);
    EXPECT_EQ(__IsSuspendedExec(9), 1);
    EXPECT_EQ(__IsActiveExec(0), 1);
    EXPECT_EQ(__IsActiveExec(1), 0);
    EXPECT_EQ(__ModuleStartedList(), FakeT.started_list);
    EXPECT_EQ(__ModuleKilledList(), FakeT.killed_list);
    EXPECT_EQ(__ModuleSuspendedList(), FakeT.suspended_list);
    EXPECT_EQ(__ModuleActiveList(), FakeT.active_list);
    EXPECT_EQ(__ModuleAwaitedList(), FakeT.awaited_list);
    __ResetModuleEntryBeforeReaction();
    // Checking the count is enough, because readers go by element 0 and ignore entries left behind
    // it.
    for (unsigned short *list : lists) EXPECT_EQ(list[0], 0);
}

// Variable 0 has no initial value and becomes unwritten, while the initialised variable 2 stays
// written and loses only its mark of the reaction.
TEST_F(Accessors, ResetModuleEntryClearsErrorsAndVariables) {
    UseT();
    FakeT.run_time_error_code = 2;
    FakeT.error_info = 3;
    __WriteVariable(0);
    __WriteVariable(2);
    __ResetModuleEntry();
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0);
    EXPECT_EQ(__ModuleErrorInfo(), 0);
    EXPECT_EQ(__VariableWrittenp(0), 0);
    EXPECT_EQ(__VariableWrittenp(2), 1) << "an initialised variable stays written";
    EXPECT_EQ(__IsWrittenVariable(2), 0);
    EXPECT_EQ(__ModuleState(), 0);
}

// One emission of a single signal per incarnation of its scope: an entry of the scope between two
// emissions makes the second one no error, but does not take back an error already made.
TEST_F(Accessors, SingleEmissionsCountPerIncarnation) {
    UseT();
    // 'e' emits the signal, 'n' enters its scope anew.
    using Steps = std::vector<std::pair<char, int>>;
    // Code 2 reports a second emission and info names the signal. In "two emissions after a new
    // scope", the first emission of 3 is forgotten at 'n', the next one counts as the first, and
    // the last one raises code 2 with info 3. T has 5 signals, so -1, 5 and 999 fall outside the
    // table and must leave the count of signal 0 alone.
    const struct {
        const char *name;
        Steps steps;
        int code, info;
    } cases[] = {
        {"one emission", {{'e', 3}}, 0, 0},
        {"two emissions", {{'e', 3}, {'e', 3}}, 2, 3},
        {"another signal's emission", {{'e', 3}, {'e', 4}}, 0, 0},
        {"a new scope between", {{'e', 3}, {'n', 3}, {'e', 3}}, 0, 0},
        {"another signal's new scope between", {{'e', 3}, {'n', 4}, {'e', 3}}, 2, 3},
        {"a new scope after the error", {{'e', 4}, {'e', 4}, {'n', 4}, {'e', 4}}, 2, 4},
        {"two emissions after a new scope", {{'e', 3}, {'n', 3}, {'e', 3}, {'e', 3}}, 2, 3},
        {"a new scope before any emission", {{'n', 0}, {'e', 0}, {'e', 0}}, 2, 0},
        {"new scopes outside the table", {{'e', 0}, {'n', -1}, {'n', 5}, {'n', 999}, {'e', 0}}, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emission counts and the error must be cleared between cases, since an error once made is
        // kept and would leak into the next case.
        __ResetModuleEntryBeforeReaction();
        for (const auto &[kind, s] : c.steps) kind == 'e' ? __CheckSingleEmission(s) : __ClearSingleEmission(s);
        EXPECT_EQ(__ModuleRunTimeErrorCode(), c.code);
        EXPECT_EQ(__ModuleErrorInfo(), c.info);
    }
}

TEST_F(Accessors, InstancesAndPaths) {
    UseT();
    EXPECT_EQ(__RootInstanceIndex(), 0);
    // A path is put together from the father chain: instance 2 has father 1, which has father 0,
    // giving "T.Sub.Leaf.". The root is its own father, which is why its father is 0.
    const struct {
        int instance;
        const char *path, *file, *dir, *module;
        int father;
    } cases[] = {
        {0, "T.", "t.zmbl", "/src", "T", 0},
        {1, "T.Sub.", "sub.zmbl", "/src", "Sub", 0},
        {2, "T.Sub.Leaf.", "leaf.zmbl", "/lib", "Leaf", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(__InstancePath(c.instance), c.path);
        EXPECT_STREQ(__InstanceFileName(c.instance), c.file);
        EXPECT_STREQ(__InstanceDirectoryName(c.instance), c.dir);
        EXPECT_STREQ(__InstanceModuleName(c.instance), c.module);
        EXPECT_EQ(__InstanceFatherInstanceIndex(c.instance), c.father);
        // A source point stores just an instance index for its place; file, directory, module and
        // father are looked up through that instance.
        struct __SourcePoint *start = __PInstanceSourcePoint(c.instance);
        EXPECT_EQ(__SourcePointInstanceIndex(start), c.instance);
        EXPECT_STREQ(__SourcePointFileName(start), c.file);
        EXPECT_STREQ(__SourcePointDirectoryName(start), c.dir);
        EXPECT_STREQ(__SourcePointModuleName(start), c.module);
        EXPECT_EQ(__SourcePointFatherInstanceIndex(start), c.father);
    }
    EXPECT_EQ(__PInstanceEndPoint(0)->line, 20);
    EXPECT_EQ(__PInstanceInstancePoint(2)->instance_index, 1);
    // A father chain that never reaches instance 0 ends after as many steps as there are instances.
    FakeT.instance_table[1].father_index = 2;
    EXPECT_STREQ(__InstancePath(2), "Leaf.Sub.Leaf.");
    // Father 7 is outside the table of three instances, so the walk ends at Sub and the path lacks
    // its root.
    FakeT.instance_table[1].father_index = 7;
    EXPECT_STREQ(__InstancePath(2), "Sub.Leaf.");
    // No instance runs in itself: no root.
    FakeT.instance_table[0].instance_point.instance_index = 1;
    EXPECT_EQ(__RootInstanceIndex(), -1);
}

TEST_F(Accessors, Relations) {
    UseT();
    EXPECT_STREQ(__ImplicationText(0), "GO => HOLD");
    EXPECT_STREQ(__ExclusionText(0), "GO # STOP # HOLD");
    EXPECT_EQ(__PImplicationSourcePoint(0)->line, 5);
    EXPECT_EQ(__PExclusionSourcePoint(0)->line, 6);
    // A result of 1 means the relation holds. The implication fails only for GO without HOLD; the
    // exclusion fails as soon as two of its three signals are present. With all three present the
    // implication gives 1 and the exclusion 0.
    const struct {
        bool go, stop, hold;
        int implication, exclusion;
    } cases[] = {
        {false, false, false, 1, 1}, {true, false, false, 0, 1}, {true, false, true, 1, 0},
        {false, true, false, 1, 1},  {false, true, true, 1, 0},  {true, true, true, 1, 0},
    };
    for (const auto &c : cases) {
        // Presence marks add up, so without this reset a case would inherit the inputs of the one
        // before it.
        __ResetInput();
        if (c.go) __MarkInputAsPresent(0);
        if (c.stop) __MarkInputAsPresent(1);
        if (c.hold) __MarkInputAsPresent(2);
        EXPECT_EQ(__CheckImplication(0), c.implication) << c.go << c.stop << c.hold;
        EXPECT_EQ(__CheckExclusion(0), c.exclusion) << c.go << c.stop << c.hold;
    }
}

TEST_F(Accessors, VariableComments) {
    UseT();
    // The comment kind picks both the wording and the class of the variable. With linkback 0 the
    // source name stands alone, "r"; with 1 the source variable gets its instance path,
    // "T.Sub.Leaf.r". Kind 11 is beyond the known kinds: it has no comment and belongs to no
    // class, but is still printed.
    const struct {
        int kind, linkback;
        const char *comment;
        bool source, signal, counter, print;
    } cases[] = {
        {0, 1, "source variable T.Sub.Leaf.r", true, false, false, true},
        {0, 0, "source variable r", true, false, false, true},
        {1, 1, "value of signal r", false, true, false, true},
        {2, 1, "boolean of signal r", false, false, false, false},
        {3, 1, "**counter", false, false, true, true},
        {4, 1, "value of sensor r", false, true, false, true},
        {5, 1, "boolean of sensor r", false, false, false, false},
        {6, 1, "boolean of return signal r", false, false, false, false},
        {7, 1, "value of return signal r", false, true, false, true},
        {8, 1, "wire r", false, false, false, false},
        {9, 1, "register r", false, false, false, false},
        {10, 1, "previous value of signal r", false, true, false, true},
        {11, 1, nullptr, false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        FakeT.variable_table[0].comment_kind = c.kind;
        FakeT.variable_table[0].source_point.linkback = c.linkback;
        EXPECT_EQ(Text(__VariableCommentString(0)), Text(c.comment));
        EXPECT_EQ(__IsSourceVariable(0) != 0, c.source);
        EXPECT_EQ(__IsSignalVariable(0) != 0, c.signal);
        EXPECT_EQ(__IsCounterVariable(0) != 0, c.counter);
        EXPECT_EQ(__VariableToPrint(0) != 0, c.print);
    }
    EXPECT_STREQ(__VariableFullName(0), "__T_V0");
    EXPECT_STREQ(__VariableShortName(0), "V0");
    EXPECT_STREQ(__VariableTypeName(2), "double");
    EXPECT_STREQ(__VariableSourceName(2), "LEVEL");
    EXPECT_EQ(__PVariableSourcePoint(0)->instance_index, 2);
}

TEST_F(Accessors, VariableValues) {
    UseT();
    EXPECT_STREQ(__VariableValueString(0), "-*-");
    EXPECT_STREQ(__VariableValueString(2), "0.500000");
    __AgelMode = 1;
    // In Agel mode an unwritten variable is shown as empty text instead of the usual sign; a
    // written number looks the same in both modes.
    EXPECT_STREQ(__VariableValueString(0), "");
    EXPECT_STREQ(__VariableValueString(2), "0.500000");
    // A string variable is quoted once more for the Agel front end.
    char text[STRLEN] = "a\"b";
    // Changing the type code and the pointer together turns V1 into a string; the pointer must
    // refer to storage that lasts as long as the value is read.
    FakeT.variable_table[1].type_code = -4;
    FakeT.variable_table[1].p_variable = text;
    // Without this mark the function would show V1 as unwritten and not look at the text.
    __WriteVariable(1);
    // Quoting doubles each inner quote and adds one at both ends. Plain mode does it once; Agel
    // mode applies it again to that result, so each of its four quotes becomes two, plus the outer
    // pair.
    EXPECT_STREQ(__VariableValueString(1), "\"\"\"a\"\"\"\"b\"\"\"");
    __AgelMode = 0;
    EXPECT_STREQ(__VariableValueString(1), "\"a\"\"b\"");
}

TEST_F(Accessors, ReturnsExecsAndTasks) {
    UseT();
    EXPECT_EQ(__IndexOfReturnEntryOfName("DONE"), 0);
    EXPECT_EQ(__IndexOfReturnEntryOfName("GO"), -1);
    EXPECT_EQ(__ReturnIndexOfSignalIndex(3), 0);
    // GO is signal 0, an input, so it has no return entry by index or by name.
    EXPECT_EQ(__ReturnIndexOfSignalIndex(0), -1);
    EXPECT_EQ(__SignalIndexOfReturnIndex(0), 3);
    EXPECT_STREQ(__ReturnName(0), "DONE");
    EXPECT_STREQ(__ReturnTypeName(0), "integer");
    EXPECT_EQ(__IsPureReturn(0), 0);
    EXPECT_EQ(__CheckReturnString(0, const_cast<char *>("-3")), 1);
    EXPECT_EQ(__CheckReturnString(0, const_cast<char *>("")), 0);
    EXPECT_EQ(__PReturnSourcePoint(0)->line, 3);
    __MarkReturnAsPresent(0);
    EXPECT_EQ(__IsPresentReturn(0), 1);
    EXPECT_EQ(FakeT.signal_table[3].present, 1);
    __PerformValuedReturn(0, const_cast<char *>("8"));
    EXPECT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(__IsPresentReturn(0), 0);
    // The return has stored 8, but the variable is shown only if it counts as written, so the mark
    // is set by hand.
    __WriteVariable(1);
    EXPECT_STREQ(__VariableValueString(1), "8");

    EXPECT_EQ(__ExecIndexOfReturnIndex(0), 0);
    EXPECT_EQ(__ReturnIndexOfExecIndex(0), 0);
    // T has one exec, so index 1 is out of range and gives -1.
    EXPECT_EQ(__ReturnIndexOfExecIndex(1), -1);
    EXPECT_STREQ(__TaskNameOfExecIndex(0), "compute");
    EXPECT_EQ(__TaskNbArgRefOfExecIndex(0), 1);
    EXPECT_EQ(__TaskNbArgValOfExecIndex(0), 1);
    EXPECT_EQ(__VarIndexesArrayOfExecIndex(0)[0], 0);
    EXPECT_EQ(__VarIndexesOfExecIndex(0), __VarIndexesArrayOfExecIndex(0));
    EXPECT_EQ(__PExecSourcePoint(0)->line, 8);
    EXPECT_EQ(__PTaskSourcePoint(0)->column, 6);
}

TEST_F(Accessors, TaskReferenceArguments) {
    UseT();
    // The first argument is a return index; the exec is found through the return's entry, and its
    // task takes exactly one reference argument.
    EXPECT_EQ(__CheckTaskReferenceArgSize(0, 1), 1);
    EXPECT_EQ(__CheckTaskReferenceArgSize(0, 0), 0);
    const struct {
        int k;
        const char *text;
        int accepted, value;
    } cases[] = {{0, "17", 1, 17}, {0, "x", 0, 17}, {0, " -4 ", 1, -4}, {1, "5", 0, -4}, {-1, "5", 0, -4}};
    for (const auto &c : cases) {
        EXPECT_EQ(__CheckAndSetTaskReferenceArg(0, c.k, const_cast<char *>(c.text)), c.accepted) << c.text;
        EXPECT_EQ(FakeTArgument, c.value) << c.text;
    }
    // This is one more than the largest 32-bit int, so it is refused rather than wrapped.
    EXPECT_EQ(__CheckTaskReferenceArg(0, 0, const_cast<char *>("2147483648")), 0);
    __SetTaskReferenceArg(0, 0, const_cast<char *>("9"));
    EXPECT_EQ(FakeTArgument, 9);

    // The value argument's text lives on the heap until the exec's return frees it.
    char **values = __ArgValuesOfExecIndex(0);
    __Strdup(&values[1], const_cast<char *>("2.5"));
    EXPECT_STREQ(values[1], "2.5");
    __FreeExpressionsOfExec(0);
    EXPECT_EQ(values[1], nullptr);
    EXPECT_EQ(values[0], reinterpret_cast<char *>(&FakeTArgument)) << "reference arguments stay";
    // Freeing twice must do no harm, which works because the first call left the slot null.
    __FreeExpressionsOfExec(0);

    // A return of no exec takes no reference argument.
    FakeT.return_table[0].exec_index = -1;
    // Without an exec the only accepted argument count is 0, and every position is out of range.
    EXPECT_EQ(__CheckTaskReferenceArgSize(0, 0), 1);
    EXPECT_EQ(__CheckTaskReferenceArgSize(0, 1), 0);
    EXPECT_EQ(__CheckAndSetTaskReferenceArg(0, 0, const_cast<char *>("1")), 0);
}

TEST_F(Accessors, HaltsAndNets) {
    UseT();
    EXPECT_EQ(__PHaltSourcePoint(1)->line, 11);
    // Whether a net is known and what its value is are separate questions: net 1 is not known, yet
    // its value reads as 1.
    EXPECT_EQ(__IsKnownNet(0), 1);
    EXPECT_EQ(__IsKnownNet(1), 0);
    EXPECT_EQ(__ValueOfNet(0), 0);
    EXPECT_EQ(__ValueOfNet(1), 1);
    EXPECT_EQ(__NumberOfSourcePointsOfNet(1), 2);
    EXPECT_EQ(__SourcePointArrayOfNet(1)[1].line, 11);
}

TEST(StringLists, KeepOrderAndCount) {
    char a[] = "a", b[] = "b", c[] = "c";
    __StringList list;
    // Initialising puts the first text into the list, so the length is 1 before anything is
    // appended.
    __StringListInit(&list, a);
    EXPECT_EQ(__StringListLength(&list), 1);
    EXPECT_EQ(__StringListAppend(&list, b), &list);
    __StringListAppend(&list, c);
    EXPECT_EQ(__StringListLength(&list), 3);
    std::vector<std::string> texts;
    for (__StringCell *cell = list.first; cell; cell = cell->next) texts.push_back(static_cast<char *>(cell->element));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.last->element, c) << "texts are not copied";
    EXPECT_EQ(__StringListLength(nullptr), 0);

    // A list of null pointers and length 0 is a valid empty list; the first append has to set both
    // ends to the same cell.
    __StringList empty = {nullptr, nullptr, 0};
    __StringListAppend(&empty, a);
    EXPECT_EQ(empty.first, empty.last);
    EXPECT_EQ(empty.length, 1);
    // This cell sits on the stack and is not linked into a list, so it needs no clearing.
    __StringCell cell;
    __StringCellInit(&cell, b);
    EXPECT_EQ(cell.next, nullptr);
    KivListClear(&list);
    KivListClear(&empty);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(__StringListLength(&list), 0);
}

}  // namespace
