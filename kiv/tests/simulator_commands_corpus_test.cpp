// The simulator's Tcl commands over the -simul C of a corpus program of two instances: a hall
// that runs a room.
#include <gtest/gtest.h>

#include <tcl.h>

#include <string>
#include <vector>

#include "kiv/tests/generated_session.h"

namespace {

// Runs the simulator's Tcl commands on the module hall, whose instance 0 runs instance 1, R, and
// compares their string results. The tests cover the static tables, the tree array, then reactions
// with breakpoints, and finally events that reach the module through Tcl procedures. Within a test
// the scripts share one interpreter, so signal values, counts and breakpoints carry over from one
// line to the next and the order of the lines matters.
class TwoRooms : public GeneratedSession {
protected:
    void SetUp() override {
        GeneratedSession::SetUp();
        Select("hall");
    }
};

TEST_F(TwoRooms, InstancesAndItems) {
    struct Row {
        const char *script;
        std::string result;
    };
    // Results are compared whole, trailing spaces included. The third field of a halt is its
    // instance: halts 0 to 2 belong to hall and halt 3 to R, as instance_halts confirms. The root
    // is its own father.
    const Row rows[] = {
        {"modules", "hall"},
        {"instances", "2 0"},
        {"sons 0", "{23.3 1} "},
        {"sons 1", ""},
        {"father 1", "0"},
        {"father 0", "0"},
        {"sourceinfo 1", "{.} {two_rooms.zmbl} R 3 14"},
        {"pureinputs", "{0 \"ENTER\" 0 17.6} "},
        {"valuedinputs", "{1 \"NAME\" 0 18.6} "},
        {"valuedoutputs", "{2 \"SEEN\" 0 19.7} {3 \"HELLO\" 0 20.7} "},
        {"valuedlocals", "{4 \"hall.C\" 0 22.7} "},
        {"halts", "{0 \"halt\" 0 35.0} {1 \"halt\" 0 26.6} {2 \"halt\" 0 31.6} {3 \"halt\" 1 9.6} "},
        {"instance_halts 0", "2 1 0"},
        {"instance_halts 1", "3"},
        {"instance_runs 0", "1"},
        {"motherinstances 3", "1 "},
        {"motherinstances 1", ""},
        {"variablevalue 6", "-*-"},
    };
    for (const Row &row : rows) EXPECT_EQ(Eval(row.script), row.result) << row.script;
}

TEST_F(TwoRooms, Tree) {
    Eval("tree 0");
    // Tcl returns array names in no fixed order, hence the lsort.
    EXPECT_EQ(Eval("lsort [array names MT_Module]"),
              "0:depth 0:father 0:name 0:sub 0:unfold 0:visible 1:depth 1:father 1:name 1:sub 1:unfold 1:visible "
              "max_depth max_len root");
    EXPECT_EQ(Eval("list $MT_Module(0:name) $MT_Module(0:depth) $MT_Module(0:father) $MT_Module(0:sub)"),
              "hall 0 0 1");
    EXPECT_EQ(Eval("list $MT_Module(1:name) $MT_Module(1:depth) $MT_Module(1:father) $MT_Module(1:sub)"),
              "R 1 0 {}");
    EXPECT_EQ(Eval("list $MT_Module(max_len) $MT_Module(max_depth) $MT_Module(root)"), "8 1 0");
    EXPECT_EQ(Error("tree"), "bad #args : moduleIndex");
    EXPECT_EQ(Error("tree -1"), "bad module index");
    // The argument is a module index, not an instance index: instance 1 exists, but hall is the
    // only module, so 1 is refused.
    EXPECT_EQ(Error("tree 1"), "bad module index");
}

TEST_F(TwoRooms, ReactionsAndBreakpointsAcrossInstances) {
    EXPECT_EQ(Eval("run"), "");
    EXPECT_EQ(Eval("setbreak 3 1"), "");
    EXPECT_EQ(Eval("havebreakinstances"), "1");
    EXPECT_EQ(Eval("haveheritedbreakinstances"), "0");
    EXPECT_EQ(Eval("hasBreakPoints 0"), "0 1");
    EXPECT_EQ(Eval("brokeninstances"), "1");
    EXPECT_EQ(Eval("brokeninstances 0"), "1");
    EXPECT_EQ(Eval("instance_breakruns 0"), "1");
    EXPECT_EQ(Eval("areheritedbrokeninstances"), "0");
    EXPECT_EQ(Eval("run {0}"), "");
    // Each entry pairs a signal index with its value, and the local signal 4 is listed beside the
    // output 2. kivquasmoutput separates the kinds and prints hall.C as C.
    EXPECT_EQ(Eval("getoutputs"), "{2 {1}} {4 {1}} ");
    EXPECT_EQ(Eval("kivquasmoutput output"), "SEEN(\"1\") ");
    EXPECT_EQ(Eval("kivquasmoutput local"), "C(\"1\") ");
    EXPECT_EQ(Eval("variablevalue 6"), "1");
    EXPECT_EQ(Eval("run {0}; signalvalue 2"), "2");
    // A value that holds a brace stays one list element.
    EXPECT_EQ(Eval("run {1 a\\}b}; lindex [getoutputs] 0 1"), "\"a}b\"");
    EXPECT_EQ(Eval("instance_activesignals 0"), "3");
    // The breakpoint was set in instance 1, so clearing from instance 0 must descend to reach it.
    EXPECT_EQ(Eval("resetBP -recursive 0; breakpoints 1"), "");
}

TEST_F(TwoRooms, QuasmEventDrivesTheModule) {
    // These procedures collect inputs in pending, and hall_run passes them to run. For the third
    // event pending is 0 {1 x}, and the reset between events keeps the earlier ENTER out of it.
    Eval("proc resetpanelinputs {} {set ::pending {}}\n"
         "proc I_ENTER {} {lappend ::pending 0}\n"
         "proc I_NAME {value} {lappend ::pending [list 1 $value]}\n"
         "proc hall_run {} {\n"
         "    lappend ::statuses [catch {run {*}$::pending}]\n"
         "    lappend ::outputs [kivquasmoutput output]\n"
         "}");
    Eval("kivquasmevent {;}");
    Eval("kivquasmevent {ENTER;}");
    Eval("kivquasmevent {ENTER NAME(\"x\");}");
    EXPECT_EQ(Eval("set ::statuses"), "0 0 0");
    EXPECT_EQ(Eval("set ::outputs"), "{} {SEEN(\"1\") } {SEEN(\"2\") HELLO(\"x\") }");
}

}  // namespace
