// One module M (tsim/M.zmbl) reacts to one run of events through the simulator's Tcl commands
// (checkevent, then run, as the interface calls them) and through the text simulator m_tsim: both
// roads must give the same outputs, reaction by reaction, and refuse the same events.
#include <gtest/gtest.h>

#include <tcl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiv/reaction.h"
#include "kiv/tests/generated_session.h"

namespace {

// One event: the command-language record m_tsim reads, and the items of run, each a signal name
// and an optional value (names become signal indexes before the call).
struct Event {
    const char *record;
    const char *items;
};

struct Case {
    const char *name;
    std::vector<Event> events;
};

class Roads : public GeneratedSession {
protected:
    void SetUp() override {
        GeneratedSession::SetUp();
        Eval("proc index {name} {\n"
             "    foreach list {pureinputs valuedinputs sensors purereturns valuedreturns} {\n"
             "        foreach item [$list] {\n"
             "            if {[lindex $item 1] eq $name} { return [lindex $item 0] }\n"
             "        }\n"
             "    }\n"
             "    error \"no input $name\"\n"
             "}\n"
             "proc react {items} {\n"
             "    set event [lmap item $items {lreplace $item 0 0 [index [lindex $item 0]]}]\n"
             // The interface checks the input relations first.
             "    if {[catch {checkevent {*}[lmap item $event {lindex $item 0}]}]} { return 1 }\n"
             "    return [catch {run {*}$event}]\n"
             "}");
        Select("M");
    }

    // The output lines of a reaction, as m_tsim prints them; nothing for a refused event.
    std::string TclRoad(const std::vector<Event> &events) {
        std::string lines;
        for (const Event &event : events) {
            Tcl_Obj *script = Tcl_ObjPrintf("react {%s}", event.items);
            Tcl_IncrRefCount(script);
            EXPECT_EQ(Tcl_EvalObjEx(TheInterp, script, 0), TCL_OK) << Tcl_GetStringResult(TheInterp);
            Tcl_DecrRefCount(script);
            const std::string status = Tcl_GetStringResult(TheInterp);
            if (status != "0" && status != "-1") continue;
            std::string outputs = KivEmittedSignals(KIV_OUTPUT_SIGNALS, 0);
            if (!outputs.empty()) outputs.pop_back();
            lines += "--- Output:" + (outputs.empty() ? "" : " " + outputs) + "\n";
            if (status == "-1") lines += "--- Terminated\n";
        }
        return lines;
    }

    static std::string TextRoad(const std::vector<Event> &events) {
        std::string input;
        for (const Event &event : events) input += std::string(event.record) + "\n";
        const std::string path = ::testing::TempDir() + "roads-input";
        FILE *file = std::fopen(path.c_str(), "w");
        EXPECT_NE(file, nullptr);
        if (!file) return "";
        std::fputs(input.c_str(), file);
        std::fclose(file);
        FILE *session = popen(("'" KIV_M_TSIM "' < '" + path + "' 2>/dev/null").c_str(), "r");
        EXPECT_NE(session, nullptr);
        if (!session) return "";
        std::string text, lines;
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, session)) > 0) text.append(buffer, got);
        EXPECT_EQ(pclose(session), 0);
        std::remove(path.c_str());
        for (size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            if (line.rfind("--- ", 0) == 0) lines += line + "\n";
        }
        return lines;
    }
};

TEST_F(Roads, BothRoadsGiveTheSameOutputs) {
    const Case cases[] = {
        {"pure and valued inputs", {{"TICK ADD(4);", "TICK {ADD 4}"}, {"TICK;", "TICK"}, {";", ""}}},
        {"a string", {{"WORD(\"a b\") TICK;", "{WORD {a b}} TICK"}}},
        // A valued input without its value refuses the whole event: the pure input given with it
        // is not left pending for the next reaction.
        {"a valued input without its value", {{"TICK ADD;", "TICK ADD"}, {";", ""}, {"TICK;", "TICK"}}},
        // The same for a sensor value its type refuses, and a sensor without a value.
        {"a refused sensor value", {{"TICK LEVEL(x) PEEK;", "TICK {LEVEL x} PEEK"}, {";", ""}}},
        {"a sensor without value", {{"ADD(3) LEVEL;", "{ADD 3} LEVEL"}, {"TICK;", "TICK"}}},
        {"an accepted sensor value", {{"LEVEL(12) PEEK TICK;", "{LEVEL 12} PEEK TICK"}}},
        {"a broken input relation", {{"TICK STOP;", "TICK STOP"}, {"TICK;", "TICK"}}},
        {"the end of the module", {{"STOP;", "STOP"}, {";", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Tcl_Eval(TheInterp, "resetautomaton"), TCL_OK);
        const std::string text = TextRoad(c.events);
        EXPECT_NE(text, "") << "m_tsim reacted to nothing";
        EXPECT_EQ(TclRoad(c.events), text);
    }
}

// A return through run ends its task with the reference values set before it; a valued return
// needs its value.
TEST_F(Roads, AReturnEndsItsTask) {
    ASSERT_EQ(Tcl_Eval(TheInterp, "run; run [list [index ASK] 3]"), TCL_OK) << Tcl_GetStringResult(TheInterp);
    ASSERT_EQ(Tcl_Eval(TheInterp, "settaskrefargs 0 {9}; run [index SQUARED]; kivquasmoutput output"), TCL_OK)
        << Tcl_GetStringResult(TheInterp);
    EXPECT_EQ(std::string(Tcl_GetStringResult(TheInterp)), "ROOT(\"9\") ");
}

}  // namespace
