// The simulator's Tcl commands over the hand-written modules M and T, in a plain Tcl interpreter
// whose interface procedures are stubs.
#include <gtest/gtest.h>

#include <tcl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kiv/error_message.h"
#include "kiv/kernel_tables.h"
#include "kiv/simulator_commands.h"
#include "kiv/tests/fake_module.h"
#include "kiv/version.h"
#include "kiv/tests/tcl_session.h"

namespace {

// One step of a scripted session as Expect replays it: a Tcl script, the status catch must report
// for it, and the exact text it must leave as its result. The code is a plain int because some
// rows wait for statuses other than TCL_OK and TCL_ERROR, such as 5 or -1. Rows of a test share
// one interpreter, so a row sees the selected module, breakpoints, marks and colours left by the
// rows above it; moving a row can change what later ones answer.
struct Row {
    const char *script;
    int code;
    std::string result;
};

// Fixture that registers the commands in the session's interpreter and gives two ways to drive
// them: Expect for an exact status and text, Eval for a script that has to succeed and whose
// result the test reads itself. Where only the start of a message is fixed, or the process ends,
// the tests call Tcl_Eval directly.
class Commands : public TclSession {
protected:
    void SetUp() override {
        // The base goes first because KivGuiInit works on TheInterp. The error message is set
        // without an interpreter, so it is emptied here for the rows that read it back, such as
        // the last_error_message row in OtherCommands.
        TclSession::SetUp();
        KivSetErrorMessage("");
        KivGuiInit(TheInterp);
    }
    void TearDown() override {
        KwKernelDrop();
        // OtherCommands points this at its own table, and the first runC row there counts on
        // finding no table, so the pointer must not survive the test that set it.
        runcArray = nullptr;
        TclSession::TearDown();
    }

    // Runs the rows in order in the one interpreter, each under catch as the interface runs them:
    // the statuses beyond error reach the caller that way only.
    void Expect(const std::vector<Row> &rows) {
        for (const Row &row : rows) {
            // The script travels in a global variable and not inside the command text, so its
            // braces, quotes and brackets need no second level of quoting. Even the unbalanced
            // brace of the run "{" row gets through intact.
            Tcl_SetVar(TheInterp, "script", row.script, TCL_GLOBAL_ONLY);
            // catch absorbs the status of the row's script, so this outer evaluation answers
            // TCL_OK even when the row fails. Building the answer with list keeps an empty result,
            // or one with blanks, as a single second element. A failing ASSERT here leaves Expect
            // only; the calling test goes on.
            ASSERT_EQ(Tcl_Eval(TheInterp, "list [catch $::script result] $result"), TCL_OK);
            // Both elements belong to the interpreter's result list, so their strings have to be
            // compared before the next Tcl_Eval replaces that result.
            Tcl_Obj *answer = Tcl_GetObjResult(TheInterp), *code, *result;
            Tcl_ListObjIndex(nullptr, answer, 0, &code);
            Tcl_ListObjIndex(nullptr, answer, 1, &result);
            EXPECT_EQ(Tcl_GetString(code), std::to_string(row.code)) << row.script << " -> " << Tcl_GetString(result);
            EXPECT_EQ(Tcl_GetString(result), row.result) << row.script;
        }
    }
    // Returns a copy of the result, which stays valid when a later script replaces it. A failure
    // is recorded but does not stop the test.
    std::string Eval(const char *script) {
        EXPECT_EQ(Tcl_Eval(TheInterp, script), TCL_OK) << script << " -> " << Tcl_GetStringResult(TheInterp);
        return Tcl_GetStringResult(TheInterp);
    }
};

// Walks the table up to the row with a null name, which ends it. The two index checks pin the
// order at both ends: with 91 rows the last command sits at index 90. Adding a command means
// changing the count, and the last index too.
TEST_F(Commands, TableHoldsEveryCommandInOrder) {
    int rows = 0;
    for (const KivCommand *row = KivNewCommands; row->name; ++row, ++rows) {
        Tcl_CmdInfo info;
        EXPECT_TRUE(Tcl_GetCommandInfo(TheInterp, row->name, &info)) << row->name;
        EXPECT_EQ(row->clientData, nullptr);
    }
    EXPECT_EQ(rows, 91);
    EXPECT_STREQ(KivNewCommands[0].name, "currentmodule");
    EXPECT_STREQ(KivNewCommands[90].name, "kivquasmoutput");
}

// The rows before "currentmodule M" rely on no module being selected yet. They show that the
// argument count is checked before the selection: father without an argument complains of its
// count, while instances, whose count is right, asks for a module. Counts include the command word
// itself, hence "got 1 expecting 2" for a bare father. With three modules the valid indices are 0
// to 2, so module_index 3 is refused. For module_index x, Tcl's own integer message stays in front
// of the command's text.
TEST_F(Commands, ArgumentCountsAndSelection) {
    Expect({
        {"father", TCL_ERROR, "father: wrong # arg: got 1 expecting 2"},
        {"currentmodule a b", TCL_ERROR, "currentmodule: bad arg counta"},
        {"currentmodule X", TCL_ERROR, "currentmodule: bad module nameX"},
        {"instances", TCL_ERROR, "instances: no module selected"},
        {"kivquasmevent {I;}", TCL_ERROR, "kivquasmevent: no module selected"},
        {"modules", TCL_OK, "M T M"},
        {"modules x", TCL_ERROR, "modules: wrong # arg: got 2 expecting 1"},
        {"module_index 3", TCL_ERROR, "module_index: bad index value3"},
        {"module_index x", TCL_ERROR, "expected integer but got \"x\"module_index: bad index valuex"},
        {"module_index", TCL_ERROR, "module_index: bad arg count"},
        {"currentmodule M", TCL_OK, ""},
        {"currentmodule", TCL_OK, "M"},
        {"setbreak 0", TCL_ERROR, "setbreak: wrong # arg: got 2 expecting 3"},
        {"resetBP -local", TCL_ERROR, "resetBP: wrong # arg: got 2 expecting 3"},
        {"checkinputvalue 1", TCL_ERROR, "checkinputvalue: wrong # arg: got 2 expecting 3"},
        {"watchings 0 {}", TCL_ERROR, "watchings: wrong # arg: got 3 expecting 4"},
        {"kivquasmevent", TCL_ERROR, "kivquasmevent: wrong # arg: got 1 expecting 2"},
        {"father 7", TCL_ERROR, "father: index 7 out of range"},
        {"father x", TCL_ERROR, "expected integer but got \"x\""},
        {"kiv_exit", TCL_ERROR, "kiv_exit: wrong # arg: got 1 expecting 2"},
        {"brokenhalts", TCL_ERROR, ""},
        {"breakpoints 0 1", TCL_ERROR, ""},
        {"brokeninstances 0 1", TCL_ERROR, ""},
        {"module_index 1", TCL_OK, ""},
        {"currentmodule", TCL_OK, "T"},
    });
}

TEST_F(Commands, ItemsAndValuesOfM) {
    Expect({
        {"currentmodule M", TCL_OK, ""},
        {"pureinputs", TCL_OK, "{0 \"I\" 0 2.6} "},
        {"valuedinputs", TCL_OK, "{1 \"B\" 0 3.9} "},
        {"sensors", TCL_OK, ""},
        {"pureoutputs", TCL_OK, "{2 \"O\" 0 4.7} "},
        {"valuedoutputs", TCL_OK, ""},
        {"halts", TCL_OK, "{0 \"halt\" 0 5.3} "},
        {"instances", TCL_OK, "1 0"},
        {"sourceinfo 0", TCL_OK, "{/src} {m.zmbl} M 1 9"},
        {"sons 0", TCL_OK, ""},
        {"father 0", TCL_OK, "0"},
        {"variablevalue 0", TCL_OK, "-*-"},
        {"signalvalue 0", TCL_OK, "*pure*"},
        {"signalvalue 1", TCL_OK, "-*-"},
        {"quotestring {a\"b}", TCL_OK, "\"a\"\"b\""},
        {"quotestring {}", TCL_OK, "\"\""},
        {"instance_signals 0", TCL_OK, "2 1 0"},
        {"instance_declarations 0", TCL_OK, "4.7 3.9 2.6"},
        {"instance_emissions 0", TCL_OK, "7.3 6.3"},
        {"instance_tests 0", TCL_OK, "5.8"},
        {"instance_accesses 0", TCL_OK, ""},
        {"instance_halts 0", TCL_OK, "0"},
        {"signalemission 2", TCL_OK, "{{ 0 6.3 }} {{ 0 7.3 }}"},
        {"signaltest 0", TCL_OK, "{{ 0 5.8 }}"},
        {"signalaccess 0", TCL_OK, ""},
        {"checkinputvalue 1 12", TCL_OK, ""},
        {"checkinputvalue 1 x", TCL_ERROR, "Bad value:  x  for input signal:  B\n"},
        {"checkinputvalue z 1", TCL_ERROR, "Bad signal index value:  z\n"},
        {"checkinputvalue 2 1", TCL_ERROR, "Bad signal index value:  2\n"},
        {"error_code", TCL_OK, "0"},
        {"error_text", TCL_OK, ""},
        {"kivquasmoutput", TCL_OK, ""},
    });
}

// Follows M through accepted and refused runs. Each argument of run is one item, an index with an
// optional value, so {1 12} gives B the value 12 and {0 1 2} has one word too many. getoutputs and
// activehalts answer from the latest reaction at once, while activeinstances stays empty until
// updatesp. An unknown filter word given to kivquasmoutput behaves as no filter.
TEST_F(Commands, ReactionsOfM) {
    Expect({
        {"currentmodule M", TCL_OK, ""},
        {"activehalts", TCL_OK, ""},
        {"inactiveinstances", TCL_OK, "0"},
        {"run {0}", TCL_OK, ""},
        {"activeinstances", TCL_OK, ""},
        {"getoutputs", TCL_OK, "0 2 "},
        {"kivquasmoutput", TCL_OK, "I O "},
        {"kivquasmoutput output", TCL_OK, "O "},
        {"kivquasmoutput input", TCL_OK, "I "},
        {"kivquasmoutput local", TCL_OK, ""},
        {"kivquasmoutput bogus", TCL_OK, "I O "},
        {"activehalts", TCL_OK, "0 "},
        // The halt flags follow the module at updatesp; a module without nets has an empty table.
        {"updatesp", TCL_OK, ""},
        {"activeinstances", TCL_OK, "0"},
        {"instance_activesignals 0", TCL_OK, "2 0"},
        {"instance_activehalts 0", TCL_OK, "0"},
        {"run {1 12}", TCL_OK, ""},
        {"getoutputs", TCL_OK, "{1 {12}} "},
        {"signalvalue 1", TCL_OK, "12"},
        {"variablevalue 0", TCL_OK, "12"},
        {"kivquasmoutput", TCL_OK, "B(\"12\") "},
        // A valued input needs its value: its input function takes one.
        {"run {1}", TCL_ERROR, "No value for input signal:  B\n"},
        {"run {9}", TCL_ERROR, "run: index 9 out of range"},
        {"run {a}", TCL_ERROR, "expected integer but got \"a\""},
        {"run {0 1 2}", TCL_ERROR, "run: bad item {0 1 2}"},
        {"run \"{\"", TCL_ERROR, "unmatched open brace in list"},
        {"run", TCL_OK, ""},
        {"getoutputs", TCL_OK, ""},
        {"resetautomaton", TCL_OK, ""},
        {"activehalts", TCL_OK, ""},
        {"resetautomaton x", TCL_ERROR, "resetautomaton: wrong # arg: got 2 expecting 1"},
    });
    // The three reactions are run {0}, run {1 12} and the bare run. The five refused calls are
    // turned down before the module is entered, so they add nothing and B keeps 12.
    EXPECT_EQ(FakeMReactions, 3);
    EXPECT_EQ(FakeMValueOfB, 12);
}

TEST_F(Commands, RunTimeErrorsAndTermination) {
    Expect({{"currentmodule M", TCL_OK, ""}});
    // The entry point is replaced after the module was selected, which works because run reaches
    // it through the module record at each call. This one reads B before any value was given, so
    // the run fails with a message spread over lines, and error_text gives the same words on one
    // line.
    FakeM.run = M_reading_B;
    Expect({
        {"run", 1, "Uninitialized variable:\n\nvalue of signal B"},
        {"error_code", TCL_OK, "1"},
        {"error_text", TCL_OK, "Uninitialized variable value of signal B"},
    });
    // A reaction that returns 0 comes back from run as status -1 with an empty result, which only
    // a caller using catch can tell from an ordinary error. A lambda without captures converts to
    // the plain function pointer the field holds.
    FakeM.run = [] {
        __ResetModuleEntryBeforeReaction();
        return 0;
    };
    Expect({{"resetautomaton", TCL_OK, ""}, {"run", -1, ""}});
}

// A breakpoint is set on a halt, but brokenhalts and brokeninstances name it only once the halt is
// active and updatesp has refreshed the flags; before the run both are empty. hasBreakPoints
// answers two flags, the instance's own breakpoints and those of its subtree with itself included.
// The refused option changes nothing, and a successful resetBP also puts the Tcl variable
// status(halt,0) back to 0.
TEST_F(Commands, BreakpointsOfOneInstance) {
    Expect({
        {"currentmodule M", TCL_OK, ""},
        {"setbreak 0 1", TCL_OK, ""},
        {"havebreakinstances", TCL_OK, "0"},
        {"breakpoints 0", TCL_OK, "0"},
        {"brokenhalts 0", TCL_OK, ""},
        {"brokeninstances", TCL_OK, ""},
        {"hasBreakPoints 0", TCL_OK, "1 1"},
        {"run", TCL_OK, ""},
        {"updatesp", TCL_OK, ""},
        {"brokenhalts 0", TCL_OK, "0"},
        {"brokeninstances", TCL_OK, "0"},
        {"resetBP -sideways 0", TCL_ERROR, "resetBP : bad option -sideways - should be -local or -recursive\n"},
        {"resetBP -local 0", TCL_OK, ""},
        {"set status(halt,0)", TCL_OK, "0"},
        {"breakpoints 0", TCL_OK, ""},
        {"hasBreakPoints 0", TCL_OK, "0 0"},
    });
}

// T is a chain of instances, 0 over 1 over 2, and halt 1 belongs to instance 2. Setting that halt
// therefore gives hasBreakPoints 0 the answer "0 1" (nothing of its own, something below) and
// instance 2 the answer "1 1", with 0 and 1 listed as inheriting. resetBP -local 1 leaves the
// breakpoint of instance 2 alone, because the option does not descend; -recursive 0 then clears
// halts 0 and 1 together.
TEST_F(Commands, InstanceTreeAndBreakpointsOfT) {
    Expect({
        {"currentmodule T", TCL_OK, ""},
        {"instances", TCL_OK, "3 0"},
        {"sons 0", TCL_OK, "{12.3 1} "},
        {"sons 1", TCL_OK, "{6.3 2} "},
        {"instance_runs 0", TCL_OK, "1"},
        {"father 2", TCL_OK, "1"},
        {"motherinstances 1", TCL_OK, "2 1 "},
        {"motherinstances 0", TCL_OK, ""},
        {"sourceinfo 2", TCL_OK, "{/lib} {leaf.zmbl} Leaf 1 5"},
        {"sensors", TCL_OK, "{4 \"LEVEL\" 1 2.29} "},
        {"pureinputs", TCL_OK, "{0 \"GO\" 0 2.6} {1 \"STOP\" 0 2.10} {2 \"HOLD\" 0 2.16} "},
        {"valuedreturns", TCL_OK, "{3 \"DONE\" 0 3.7} "},
        {"purereturns", TCL_OK, ""},
        {"execs", TCL_OK, "{compute 0 DONE 3} "},
        {"execstatus 0", TCL_OK, "{} I"},
        {"isactiveexec 0", TCL_OK, "0"},
        {"taskargs ref 0", TCL_ERROR, "Inactive"},
        {"checktaskrefargs 0 {5}", TCL_OK, ""},
        {"checktaskrefargs 0 {x}", TCL_ERROR, "0 "},
        {"settaskrefargs 0 {7}", TCL_OK, ""},
        {"setbreak 1 1", TCL_OK, ""},
        {"havebreakinstances", TCL_OK, "2"},
        {"haveheritedbreakinstances", TCL_OK, "0 1"},
        {"hasBreakPoints 0", TCL_OK, "0 1"},
        {"hasBreakPoints 2", TCL_OK, "1 1"},
        {"setbreak 0 3", TCL_OK, ""},
        {"resetBP -local 1", TCL_OK, ""},
        {"breakpoints 2", TCL_OK, "1"},
        {"resetBP -recursive 0", TCL_OK, ""},
        {"list $status(halt,0) $status(halt,1)", TCL_OK, "0 0"},
        {"breakpoints 0", TCL_OK, ""},
        {"breakpoints 2", TCL_OK, ""},
    });
    // settaskrefargs stores the argument even though the exec is inactive, a state in which
    // taskargs answers only "Inactive".
    EXPECT_EQ(FakeTArgument, 7);
}

TEST_F(Commands, AnActiveExec) {
    Expect({{"currentmodule T", TCL_OK, ""}});
    // These lists hold a count followed by that many exec indices, so 1 then 0 means one entry,
    // exec 0. They are filled after the selection, and the commands read them as they stand.
    FakeT.active_list[0] = 1, FakeT.active_list[1] = 0;
    FakeT.started_list[0] = 1, FakeT.started_list[1] = 0;
    Expect({
        {"isactiveexec 0", TCL_OK, "1"},
        {"execstatus 0", TCL_OK, "{S} A"},
        {"taskargs ref 0", TCL_OK, " {r {-*-} } "},
        {"settaskrefargs 0 {41}", TCL_OK, ""},
        {"taskargs val 0", TCL_OK, "{} "},
        {"checktaskrefargs 0 {1 2}", TCL_ERROR, ""},
        {"string match {*Wrong # of referenced arguments*} $::errorInfo", TCL_OK, "1"},
    });
    // The check of {1 2} came after the value 41 was stored and was refused for its number of
    // arguments. Its text is found in errorInfo and not in the result, so the row that looks for
    // it has to follow directly, before another error overwrites errorInfo.
    EXPECT_EQ(FakeTArgument, 41);
    // The suspended list takes precedence over the active one: exec 0 is still in both the active
    // and started lists, yet its state letter changes from A to W.
    FakeT.suspended_list[0] = 1, FakeT.suspended_list[1] = 0;
    Expect({{"execstatus 0", TCL_OK, "{S} W"}});
}

// A sensor without a usable value ends run with status 5, and a missing value is reported as a bad
// empty one; a return signal without its value is an ordinary error. The second half checks the
// relations between GO, STOP and HOLD, signals 0, 1 and 2: GO alone breaks an implication, the
// three together satisfy the implications but break an exclusion, and HOLD alone is accepted.
TEST_F(Commands, InputsSensorsAndRelationsOfT) {
    Expect({
        {"currentmodule T", TCL_OK, ""},
        {"run {4 abc}", 5, "Bad value:  abc   for sensor:  LEVEL\n"},
        {"run {4}", 5, "Bad value:     for sensor:  LEVEL\n"},
        {"run {4 2.5}", TCL_OK, ""},
        {"run {3 4}", TCL_OK, ""},
        {"run {3}", TCL_ERROR, "No value for return signal:  DONE\n"},
        {"checkevent 9", TCL_ERROR, "checkevent: index 9 out of range"},
    });
    ASSERT_EQ(Tcl_Eval(TheInterp, "checkevent 0"), TCL_ERROR);
    // Copied because the next Tcl_Eval replaces the result. The rfind calls with position 0 test
    // only how the text starts, leaving the wording after the heading free.
    const std::string implication = Tcl_GetStringResult(TheInterp);
    EXPECT_EQ(implication.rfind("Implication error(s):\n", 0), 0u) << implication;
    EXPECT_EQ(implication.find("Exclusion"), std::string::npos);
    ASSERT_EQ(Tcl_Eval(TheInterp, "checkevent 0 1 2"), TCL_ERROR);
    const std::string exclusion = Tcl_GetStringResult(TheInterp);
    EXPECT_EQ(exclusion.rfind("Exclusion   error(s):\n", 0), 0u) << exclusion;
    EXPECT_EQ(exclusion.back(), '\n');
    // A failed check forgets every mark.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(__IsPresentInput(i), 0) << i;
    // An accepted event keeps its marks.
    Expect({{"checkevent 2", TCL_OK, ""}});
    // HOLD was the only signal in the accepted event, so GO has to stay unmarked.
    EXPECT_EQ(__IsPresentInput(2), 1);
    EXPECT_EQ(__IsPresentInput(0), 0);
}

// getnewsp reports only what changed since it was last asked, so a second call answers nothing,
// and colorsp none makes the coloured points come back as 0. The order follows KivHashBucket for
// instance 0: 11.3 falls in bucket 229, 10.3 in 278 and 9.3 in 327. Point 9.3 is absent from the
// first report because its net is known at 0, which earns no colour.
TEST_F(Commands, NetSourcePointsAndColours) {
    // Net 0 (9.3) known at 0; net 1 (10.3 and 11.3) unknown at 1: their buckets put 11.3 first.
    Expect({
        {"currentmodule T", TCL_OK, ""},
        {"sourcepoints 0", TCL_OK, "{ 11 3 } { 10 3 } { 9 3 } "},
        {"updatesp", TCL_OK, ""},
        {"colorsp greenandpink", TCL_OK, ""},
        {"getnewsp 0", TCL_OK, "{11 3 unknown} {10 3 unknown} "},
        {"getnewsp 0", TCL_OK, ""},
        {"pinkinstances", TCL_OK, "0"},
        {"plaininstances", TCL_OK, "0"},
        {"greeninstances", TCL_OK, ""},
        {"heritedpinkinstances", TCL_OK, ""},
        {"colorsp none", TCL_OK, ""},
        {"getnewsp 0", TCL_OK, "{11 3 0} {10 3 0} "},
        {"pinkinstances", TCL_OK, ""},
    });
    // The modes over a known net at 1 and an unknown one. The net table is not one that
    // FakeModulesRestore restores: the value goes back when the test ends.
    struct NetValue {
        ~NetValue() { FakeT.net_table[0].value = 0; }
    } restore;
    FakeT.net_table[0].value = 1;
    struct Mode {
        const char *name;
        std::string report;
    };
    const Mode modes[] = {
        {"greenonly", "{9 3 1} "},
        {"pinkonly", "{11 3 unknown} {10 3 unknown} "},
        {"pinkandgreen", "{11 3 unknown} {10 3 unknown} {9 3 1} "},
        {"greenandpink", "{11 3 unknown} {10 3 unknown} {9 3 1} "},
        {"anything", "{11 3 unknown} {10 3 unknown} {9 3 1} "},
    };
    for (const Mode &mode : modes) {
        // Clears the colours of the previous mode and drains the report that this causes, so the
        // next getnewsp describes the new mode alone. updatesp then reads the nets again; the
        // first pass needs it because net 0 was changed to 1 after the last update.
        Eval("colorsp none; getnewsp 0; updatesp");
        Eval((std::string("colorsp ") + mode.name).c_str());
        EXPECT_EQ(Eval("getnewsp 0"), mode.report) << mode.name;
    }
    // Rests on the colours left by the last mode of the table, an unknown name that acts like both
    // colours together.
    EXPECT_EQ(Eval("greeninstances"), "0");
}

// No module was selected, so there is no net table at all, unlike M, whose table is merely empty.
// The command ends the process with status 1; EXPECT_EXIT runs it in a child process, so the other
// tests survive, and its empty pattern accepts whatever is printed.
TEST_F(Commands, NoNetTableIsAnInternalError) {
    EXPECT_EXIT(Tcl_Eval(TheInterp, "updatesp"), ::testing::ExitedWithCode(1), "");
}

// The source point is moved before currentmodule because the declaration table is built at
// selection; 2.10 then disappears and 2.6 is listed twice. Flags add up: LEVEL marks instance 1,
// and browsing 2.6 of instance 0 makes the list "0 1". Repeating a flag does not toggle it,
// refused calls leave the flags as they were, and the bare command clears them.
TEST_F(Commands, SignalBrowsing) {
    // STOP is moved onto GO's declaration: one record holds both.
    FakeT.signal_table[1].source_point = FakeT.signal_table[0].source_point;
    Expect({
        {"currentmodule T", TCL_OK, ""},
        {"instance_declarations 0", TCL_OK, "3.7 2.16 2.6 2.6"},
        {"signalbrowseflag 4", TCL_OK, ""},
        {"set currentFlaggedSignum", TCL_OK, "4"},
        {"flaggedinstances", TCL_OK, "1"},
        {"heritedflaggedinstances", TCL_OK, "0"},
        {"instance_flagged_declarations 1", TCL_OK, "2.29"},
        {"instance_flagged_runs 0", TCL_OK, "12.3"},
        {"signalbrowseflag 4", TCL_OK, ""},
        {"flaggedinstances", TCL_OK, "1"},
        {"signalbrowseflag 0 2.6", TCL_OK, ""},
        {"instance_flagged_declarations 0", TCL_OK, "2.6 2.6"},
        {"flaggedinstances", TCL_OK, "0 1"},
        {"signalbrowseflag 0 9.9", TCL_ERROR, ""},
        {"signalbrowseflag 0 x", TCL_ERROR, ""},
        {"signalbrowseflag 99", TCL_ERROR, ""},
        {"signalbrowseflag 1 2 3", TCL_ERROR, ""},
        {"signalbrowseflag", TCL_OK, ""},
        {"set currentFlaggedSignum", TCL_OK, "{}"},
        {"flaggedinstances", TCL_OK, ""},
        {"instance_flagged_declarations 1", TCL_OK, ""},
    });
    // Both signals of the shared record are browsed, the newest first: the oldest is named last.
    Eval("signalbrowseflag 0 2.6");
    EXPECT_EQ(Eval("set currentFlaggedSignum"), "0");
}

// Breakpoints and browse flags belong to the tables of the selected module. Going to M and back to
// T builds new ones, so nothing set earlier comes back.
TEST_F(Commands, SelectingAnotherModuleRebuildsTheTables) {
    Expect({
        {"currentmodule T", TCL_OK, ""},
        {"setbreak 0 1", TCL_OK, ""},
        {"signalbrowseflag 4", TCL_OK, ""},
        {"currentmodule M", TCL_OK, ""},
        {"currentmodule T", TCL_OK, ""},
        {"breakpoints 0", TCL_OK, ""},
        {"flaggedinstances", TCL_OK, ""},
    });
}

TEST_F(Commands, RefusedVersionLeavesNoTables) {
    Expect({{"currentmodule M", TCL_OK, ""}});
    // The version is spoilt after M was selected. Asking for T still fails on M's text, and the
    // refusal also drops the earlier selection, so instances answers as if no module had ever been
    // chosen.
    FakeM.version_id = (char *)"Simulation interface release 4";
    ASSERT_EQ(Tcl_Eval(TheInterp, "currentmodule T"), TCL_ERROR);
    EXPECT_EQ(std::string(Tcl_GetStringResult(TheInterp)).rfind("*** Error: bad version of generated code: "
                                                                 "Simulation interface release 4 (expected: ",
                                                                 0),
              0u)
        << Tcl_GetStringResult(TheInterp);
    Expect({{"instances", TCL_ERROR, "instances: no module selected"}});
}

// Sample function for runC: the word after the name arrives as text, and the int returned becomes
// the result, so "21" gives 42.
int Twice(char *text) { return 2 * std::atoi(text); }

TEST_F(Commands, OtherCommands) {
    // The null entry ends the table. Until runcArray points here, even twice is unsupported, with
    // the same wording that an unknown name gets later.
    static KivRunCEntry table[] = {{"twice", Twice}, {nullptr, nullptr}};
    char info[KIV_INFO_SIZE];
    Expect({
        {"runC twice 21", TCL_ERROR, "runC twice 21 not supported"},
    });
    runcArray = table;
    Expect({
        {"runC twice 21", TCL_OK, "42"},
        {"runC thrice 21", TCL_ERROR, "runC thrice 21 not supported"},
        {"trace_or_error_message \"a \\} \\[b\\]\"", TCL_OK, ""},
        {"lindex $::log end 0", TCL_OK, "Alert"},
        {"lindex $::log end 1", TCL_OK, " a } [b]  "},
        {"kivinfo x y", TCL_OK, std::string(InfoToString(info))},
        {"lrange [lindex $::log end] 2 end", TCL_OK, "-type error -choice {{ OK { } }}"},
        {"last_error_message", TCL_OK, ""},
    });
}

// The procedures below stand in for the interface that kivquasmevent drives: it clears the pending
// inputs, calls I_ plus the input's name for each input, then the module's name plus _run. B(5)
// thus queues the item {1 5}, and M_run expands the queue so that each item becomes one argument
// of run. tape_record hands over the accepted record and empties the tape.
TEST_F(Commands, QuasmEventRunsOneReaction) {
    Eval("currentmodule M");
    Eval("proc resetpanelinputs {} {set ::pending {}}\n"
         "proc I_I {} {lappend ::pending 0}\n"
         "proc I_B {value} {lappend ::pending [list 1 $value]}\n"
         "proc M_run {} {set ::status [catch {run {*}$::pending} ::message]; set ::outputs [kivquasmoutput]}");
    Expect({
        {"kivquasmevent {I;}", TCL_OK, ""},
        {"list $::status $::outputs", TCL_OK, "0 {I O }"},
        {"tape_record", TCL_OK, "I;"},
        {"tape_record", TCL_OK, ""},
        {"kivquasmevent {B(5);}", TCL_OK, ""},
        {"list $::status $::outputs", TCL_OK, "0 {B(\"5\") }"},
        // A refused record runs nothing and still answers 0.
        {"kivquasmevent {NOSUCH;}", TCL_OK, ""},
        {"last_error_message", TCL_OK, "NOSUCH: bad input name\n"},
    });
    // Two records were accepted; the one naming an unknown input never reached M_run.
    EXPECT_EQ(FakeMReactions, 2);
    EXPECT_EQ(FakeMValueOfB, 5);
}

// tree fills the global array MT_Module for a module index, with keys made of an instance index
// and a property beside a few totals. The names are sorted because a Tcl array lists them in no
// fixed order.
TEST_F(Commands, TreeOfOneInstance) {
    Eval("currentmodule M");
    Expect({
        {"tree 0", TCL_OK, ""},
        {"lsort [array names MT_Module]", TCL_OK,
         "0:depth 0:father 0:name 0:sub 0:unfold 0:visible max_depth max_len root"},
        {"list $MT_Module(0:name) $MT_Module(0:depth) $MT_Module(0:unfold) $MT_Module(0:visible)", TCL_OK,
         "M 0 0 0"},
        {"list $MT_Module(0:father) $MT_Module(0:sub)", TCL_OK, "0 {}"},
        {"list $MT_Module(max_len) $MT_Module(max_depth) $MT_Module(root)", TCL_OK, "5 0 0"},
        {"tree", TCL_ERROR, "bad #args : moduleIndex"},
        {"tree 0 1", TCL_ERROR, "bad #args : moduleIndex"},
        {"tree -1", TCL_ERROR, "bad module index"},
        {"tree 3", TCL_ERROR, "bad module index"},
        {"tree x", TCL_ERROR, "expected integer but got \"x\""},
    });
}

TEST_F(Commands, TreeOfThreeLevels) {
    // The table lists Leaf before Sub: sons still come in increasing index order.
    std::swap(FakeT.instance_table[1], FakeT.instance_table[2]);
    FakeT.instance_table[1].father_index = 2;
    FakeT.instance_table[2].father_index = 0;
    Eval("currentmodule T");
    Expect({
        {"set MT_Module(0:unfold) 1; tree 1", TCL_OK, ""},
        {"list $MT_Module(0:sub) $MT_Module(2:sub) $MT_Module(1:sub)", TCL_OK, "2 1 {}"},
        {"list $MT_Module(1:depth) $MT_Module(2:depth) $MT_Module(1:father) $MT_Module(0:father)", TCL_OK,
         "2 1 2 0"},
        {"list $MT_Module(max_len) $MT_Module(max_depth) $MT_Module(0:unfold)", TCL_OK, "8 2 0"},
    });
}

TEST(SourcePointBuckets, AreNeverNegative) {
    struct Case {
        int instance, line, column;
        unsigned bucket;
    };
    const Case cases[] = {
        {0, 0, -1, (0u * 256u + 0xFFFFFFFFu) * 256u % 1009u},
        {0, 9, 3, 327},
        {0, 11, 3, 229},
        {3, 40000, 7, ((40000u * 256u + 7u) * 256u + 3u) % 1009u},
    };
    for (const Case &c : cases) {
        const unsigned bucket = KivHashBucket(c.instance, c.line, c.column);
        EXPECT_EQ(bucket, c.bucket) << c.line;
        EXPECT_LT(bucket, 1009u);
    }
}

}  // namespace
