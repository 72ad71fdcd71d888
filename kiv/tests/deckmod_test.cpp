// The tape player through its Tcl commands, row by row of its state table. The interface's
// output procedures are stubs that log their calls; the tapes play records on the module M of
// fake_module.c. The same table runs on the player's C of both roads of the chain.
#include <gtest/gtest.h>

#include <tcl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv/DECKMOD.h"
#include "kiv/deck_binding.h"
#include "kiv/interpreter.h"
#include "kiv/simulation_library.h"
#include "kiv/tape_client.h"
#include "kiv/tests/fake_module.h"
#include "kiv/tests/tcl_session.h"

namespace {

const char *const OutputProcedures[] = {
    "DECKMOD_O_EMPTY_CONFIG", "DECKMOD_O_LOAD_CONFIG",       "DECKMOD_O_EJECT_TAPE",  "DECKMOD_O_PLAY_RECORD",
    "DECKMOD_O_PLAY_CONFIG",  "DECKMOD_O_SILENT_PLAY_CONFIG", "DECKMOD_O_STOP_CONFIG", "DECKMOD_O_END_OF_TAPE",
    "DECKMOD_O_START_TIMER",  "DECKMOD_O_CALL_BACK",          "DECKMOD_O_ERROR",       "DECKMOD_O_RESET_SIMULATOR",
    "DECKMOD_O_UNSELECT_TAPE", "DECKMOD_O_SELECT_TAPE"};

// One reaction: the inputs set (their names without DECKMOD_I_) and the outputs expected, each
// without DECKMOD_O_ and with its argument, "T" standing for the tape's name.
struct Step {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

struct Scenario {
    const char *name;
    const char *tape;  // the tape's text; nullptr: no file
    std::vector<Step> steps;
};

class TapePlayer : public TclSession {
protected:
    void SetUp() override {
        TclSession::SetUp();
        // The tapes of a test go into a folder of its own, removed with them when the test ends.
        std::string pattern = ::testing::TempDir() + "deck-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        scratch = pattern;
        std::string script = "set ::outputs {}; set ::selected {};"
                             "proc DECKMOD_S_SELECTED_TAPE {} {return $::selected};";
        for (const char *procedure : OutputProcedures)
            script += std::string("proc ") + procedure + " args {lappend ::outputs [list " + (procedure + 10) +
                      " {*}$args]};";
        ASSERT_EQ(Tcl_Eval(TheInterp, script.c_str()), TCL_OK) << Tcl_GetStringResult(TheInterp);
        DECKMOD_reset();  // the module of the previous test, as a new process would find it
        Tape_Init(TheInterp);
        EXPECT_EQ(Outputs(), "EMPTY_CONFIG") << "the boot reaction";
    }

    void TearDown() override {
        std::error_code ignored;
        if (!scratch.empty()) { EXPECT_GT(std::filesystem::remove_all(scratch, ignored), 0u) << scratch; }
        TclSession::TearDown();
    }

    std::string ScratchPrefix() const { return scratch + "/"; }

    std::string Outputs() {
        std::string outputs = Tcl_GetVar(TheInterp, "outputs", TCL_GLOBAL_ONLY);
        Tcl_Eval(TheInterp, "set ::outputs {}");
        return outputs;
    }

    std::string React(const std::vector<std::string> &inputs) {
        for (const std::string &input : inputs)
            EXPECT_EQ(Tcl_Eval(TheInterp, ("DECKMOD_I_" + input).c_str()), TCL_OK) << input;
        EXPECT_EQ(Tcl_Eval(TheInterp, "DECKMOD"), TCL_OK);
        EXPECT_STREQ(Tcl_GetStringResult(TheInterp), "");
        return Outputs();
    }

    std::string scratch;

    void Play(const Scenario &s) {
        std::string path;
        if (s.tape) {
            path = ScratchPrefix() + "" + s.name + ".zsi";
            std::ofstream(path) << s.tape;
        } else {
            path = ScratchPrefix() + "missing.zsi";
        }
        Tcl_SetVar(TheInterp, "selected", path.c_str(), TCL_GLOBAL_ONLY);
        int number = 0;
        for (const Step &step : s.steps) {
            std::string expected;
            for (const std::string &output : step.outputs) {
                if (!expected.empty()) expected += ' ';
                const size_t t = output.find(" T");
                if (t != std::string::npos)
                    expected += "{" + output.substr(0, t) + " " + path + "}";
                else
                    expected += output.find(' ') == std::string::npos ? output : "{" + output + "}";
            }
            std::string inputs;
            for (const std::string &input : step.inputs) inputs += input + " ";
            EXPECT_EQ(React(step.inputs), expected) << s.name << ", reaction " << ++number << ": " << inputs;
        }
    }
};

const char *const Records = "B=1;\n!show I;\nI;\n";  // an input, a command, an input

// From Empty to Loaded, and to each state beyond.
const Step Load = {{"LOAD"}, {"LOAD_CONFIG T", "STOP_CONFIG", "UNSELECT_TAPE T"}};
const Step PlayStep = {{"PLAY"}, {"PLAY_RECORD", "PLAY_CONFIG", "START_TIMER"}};
const Step SilentPlay = {{"SILENT_PLAY"}, {"PLAY_RECORD", "SILENT_PLAY_CONFIG", "CALL_BACK"}};
const Step Eject = {{"EJECT"}, {"EJECT_TAPE", "SELECT_TAPE T"}};
const Step Nothing = {{}, {}};

TEST_F(TapePlayer, StateTable) {
    const Scenario scenarios[] = {
        {"load-with-reset", Records, {{{"LOAD", "RESET"}, {"LOAD_CONFIG T", "STOP_CONFIG", "RESET_SIMULATOR",
                                                           "UNSELECT_TAPE T"}}}},
        {"load-failure", nullptr, {{{"LOAD"}, {"EMPTY_CONFIG", "ERROR 0"}}, {{"LOAD"}, {"EMPTY_CONFIG", "ERROR 0"}}}},
        {"empty-ignores-the-rest", Records,
         {{{"STEP", "PLAY", "SILENT_PLAY", "EJECT", "STOP", "END_TIMER", "RESET"}, {}}, Nothing, Load}},
        {"eject-wins", Records, {Load, {{"EJECT", "STEP", "PLAY"}, {"EJECT_TAPE", "SELECT_TAPE T"}},
                                 {{"LOAD"}, {"EMPTY_CONFIG"}}, Nothing, Load}},
        {"step-wins-over-play", Records, {Load, {{"STEP", "PLAY"}, {"PLAY_RECORD", "STOP_CONFIG"}},
                                          {{"STEP"}, {"STOP_CONFIG"}}, {{"STEP"}, {"PLAY_RECORD", "STOP_CONFIG"}}}},
        {"play-wins-over-silent-play", Records,
         {Load, {{"PLAY", "SILENT_PLAY"}, {"PLAY_RECORD", "PLAY_CONFIG", "START_TIMER"}}}},
        {"loaded-ignores-the-rest", Records,
         {Load, {{"STOP", "RESET", "END_TIMER", "LOAD"}, {}}, Nothing, {{"STEP"}, {"PLAY_RECORD", "STOP_CONFIG"}}}},
        {"silent-play-from-loaded", Records, {Load, SilentPlay}},
        {"playing-stop", Records, {Load, PlayStep, {{"STOP", "PLAY"}, {"STOP_CONFIG"}}, {{"STEP"}, {"STOP_CONFIG"}}}},
        {"playing-play", Records, {Load, PlayStep, {{"PLAY", "SILENT_PLAY"}, {"PLAY_CONFIG", "START_TIMER"}}}},
        {"playing-silent-play", Records,
         {Load, PlayStep, {{"SILENT_PLAY", "END_TIMER"}, {"SILENT_PLAY_CONFIG", "CALL_BACK"}}}},
        {"playing-end-of-timer", Records,
         {Load, PlayStep, {{"END_TIMER"}, {"START_TIMER"}}, {{"END_TIMER"}, {"PLAY_RECORD", "START_TIMER"}}}},
        {"playing-ignores-the-rest", Records,
         {Load, PlayStep, {{"EJECT", "STEP", "LOAD", "RESET"}, {}}, Nothing, {{"END_TIMER"}, {"START_TIMER"}}}},
        {"silent-playing-stop", Records, {Load, SilentPlay, {{"STOP", "PLAY"}, {"STOP_CONFIG"}}, Nothing}},
        {"silent-playing-play", Records, {Load, SilentPlay, {{"PLAY"}, {"PLAY_CONFIG", "START_TIMER"}}}},
        {"silent-playing-goes-on", Records,
         {Load, SilentPlay, {{}, {"CALL_BACK"}}, {{"SILENT_PLAY", "EJECT"}, {"PLAY_RECORD", "SILENT_PLAY_CONFIG",
                                                                            "CALL_BACK"}}}},
        {"end-of-tape-while-playing", Records,
         {Load, PlayStep, {{"END_TIMER"}, {"START_TIMER"}}, {{"END_TIMER"}, {"PLAY_RECORD", "START_TIMER"}},
          {{"END_TIMER"}, {"EJECT_TAPE", "END_OF_TAPE", "SELECT_TAPE T"}}, {{}, {"EMPTY_CONFIG"}}, Load}},
        {"empty-tape-play", "", {Load, {{"PLAY"}, {"EJECT_TAPE", "PLAY_CONFIG", "END_OF_TAPE", "SELECT_TAPE T"}}}},
        {"empty-tape-step", "% nothing\n", {Load, {{"STEP"}, {"EJECT_TAPE", "END_OF_TAPE", "SELECT_TAPE T"}}}},
        {"end-of-tape-while-silent", "B=2;\n",
         {Load, SilentPlay, {{"SILENT_PLAY"}, {"EJECT_TAPE", "SILENT_PLAY_CONFIG", "END_OF_TAPE", "SELECT_TAPE T"}}}},
        // A refused record ran nothing: the error is told and the tape goes on with the next record.
        {"parse-error", "B=1 I, B;\nI;\n",
         {Load, {{"PLAY"}, {"PLAY_CONFIG", "START_TIMER", "ERROR 5"}},
          {{"END_TIMER"}, {"PLAY_RECORD", "START_TIMER"}},
          {{"END_TIMER"}, {"EJECT_TAPE", "END_OF_TAPE", "SELECT_TAPE T"}}, {{}, {"EMPTY_CONFIG"}}}},
        {"refused-event", "O;\n",
         {Load, {{"STEP"}, {"STOP_CONFIG", "ERROR 5"}}, {{"STEP"}, {"EJECT_TAPE", "END_OF_TAPE", "SELECT_TAPE T"}}}},
        {"refused-event-in-silent-play", "O;\nI;\n",
         {Load, {{"SILENT_PLAY"}, {"SILENT_PLAY_CONFIG", "CALL_BACK", "ERROR 5"}}, {{}, {"PLAY_RECORD", "CALL_BACK"}}}},
        {"stop-after-a-refused-record", "O;\nI;\n",
         {Load, {{"PLAY"}, {"PLAY_CONFIG", "START_TIMER", "ERROR 5"}}, {{"STOP"}, {"STOP_CONFIG"}},
          {{"STEP"}, {"PLAY_RECORD", "STOP_CONFIG"}}}},
        {"no-record", "!module M;\nI;\n", {Load, {{"STEP"}, {"EJECT_TAPE", "ERROR 0", "SELECT_TAPE T"}}}},
        {"reset-record", "!reset;\n", {Load, {{"STEP"}, {"PLAY_RECORD", "STOP_CONFIG"}}}},
    };
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        // Back to Empty as the interface does it: a reset and the boot reaction.
        ASSERT_EQ(Tcl_Eval(TheInterp, "DECKMOD_reset; DECKMOD"), TCL_OK);
        EXPECT_EQ(Outputs(), "EMPTY_CONFIG");
        Play(s);
    }
}

TEST_F(TapePlayer, BootIgnoresTheInputs) {
    const std::string path = ScratchPrefix() + "boot.zsi";
    std::ofstream(path) << Records;
    Tcl_SetVar(TheInterp, "selected", path.c_str(), TCL_GLOBAL_ONLY);
    ASSERT_EQ(Tcl_Eval(TheInterp, "DECKMOD_reset"), TCL_OK);
    EXPECT_EQ(React({"LOAD", "RESET", "PLAY"}), "EMPTY_CONFIG");
    EXPECT_EQ(React({"LOAD"}), "{LOAD_CONFIG " + path + "} STOP_CONFIG {UNSELECT_TAPE " + path + "}");
}

TEST_F(TapePlayer, NoTapeSelected) {
    Tcl_SetVar(TheInterp, "selected", "", TCL_GLOBAL_ONLY);
    EXPECT_EQ(React({"LOAD"}), "EMPTY_CONFIG {ERROR 2}");
    // A name too long for a string value is no tape either.
    Tcl_SetVar(TheInterp, "selected", std::string(200, 'x').c_str(), TCL_GLOBAL_ONLY);
    EXPECT_EQ(React({"LOAD"}), "EMPTY_CONFIG {ERROR 2}");
}

TEST_F(TapePlayer, RecordsReachTheInterface) {
    const std::string path = ScratchPrefix() + "records.zsi";
    std::ofstream(path) << "B=4 I;\n!reset;\n";
    Tcl_SetVar(TheInterp, "selected", path.c_str(), TCL_GLOBAL_ONLY);
    React({"LOAD"});
    Tcl_Eval(TheInterp, "set ::log {}");
    EXPECT_EQ(React({"STEP"}), "PLAY_RECORD STOP_CONFIG");
    EXPECT_STREQ(Tcl_GetVar(TheInterp, "log", TCL_GLOBAL_ONLY),
                 "resetpanelinputs TapePlayerDisplayRecord resetpanelinputs {I_B 4} I_I M_run");
    Tcl_Eval(TheInterp, "set ::log {}");
    EXPECT_EQ(React({"STEP"}), "PLAY_RECORD STOP_CONFIG");
    EXPECT_STREQ(Tcl_GetVar(TheInterp, "log", TCL_GLOBAL_ONLY),
                 "resetpanelinputs TapePlayerDisplayRecord reset {resetbutton active}");
}

// The error code of a refused record names its line in the tape: where a syntax error was found,
// at the ";" of an event the checks refuse. A tape loaded again counts from its first line.
TEST_F(TapePlayer, RefusedRecordsSetTheErrorCodeWithTheirLine) {
    struct Case {
        const char *name, *tape;
        int steps;
        const char *code;
    };
    const Case cases[] = {
        {"first-line", "=;\n", 1, "0 QUASM_ERROR {Current tape input: parse error\n} 1"},
        {"after-comments-and-blank-lines", "B=1;\n% note\n\nI =;\nI;\n", 2,
         "0 QUASM_ERROR {Current tape input: parse error\n} 4"},
        {"found-on-the-record's-second-line", "B=1;\nI\n 5;\n", 2, "0 QUASM_ERROR {Current tape input: parse error\n} 3"},
        {"refused-event", "B=1;\nI;\n\nO\n;\n", 3, "0 QUASM_ERROR {O: bad input name\n} 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPrefix() + "error.zsi";
        std::ofstream(path) << c.tape;
        Tcl_SetVar(TheInterp, "selected", path.c_str(), TCL_GLOBAL_ONLY);
        // The same tape twice: each time from an empty player, the lines from the first.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(Tcl_Eval(TheInterp, "DECKMOD_reset; DECKMOD"), TCL_OK);
            React({"LOAD"});
            Tcl_SetVar(TheInterp, "errorCode", "NONE", TCL_GLOBAL_ONLY);
            for (int k = 0; k < c.steps; ++k) React({"STEP"});
            EXPECT_STREQ(Tcl_GetVar(TheInterp, "errorCode", TCL_GLOBAL_ONLY), c.code) << "round " << round;
            React({"EJECT"});
            React({});
        }
    }
}

TEST_F(TapePlayer, AFailingOutputProcedureEndsTheProcess) {
    ASSERT_EQ(Tcl_Eval(TheInterp, "proc DECKMOD_O_EMPTY_CONFIG args {error broken}"), TCL_OK);
    Tcl_Interp *interp = TheInterp;
    EXPECT_EXIT(
        {
            TheInterp = nullptr;  // before the interface exists, messages go to the error stream
            Tcl_Eval(interp, "DECKMOD_reset; DECKMOD");
        },
        ::testing::ExitedWithCode(1), "internal error: DECKMOD_O_EMPTY_CONFIG\nbroken");
}

}  // namespace
