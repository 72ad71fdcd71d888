// Automaton bodies: the trees the reader builds from state and sub-dag lines, their lengths in
// code entries, the lists their leaves gather, and the numbers the reader refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/action.h"
#include "common/action_tree.h"
#include "common/lexer.h"
#include "common/reader.h"
#include "common/tests/test_back_end.h"
#include "tessil/test_hooks.h"

namespace {

using test_back_end::Parse;

// Actions: 0 and 1 test inputs A and B, 2 and 3 emit X and Y, 4 resets a variable without value
// (ignored in automaton code), 5 tests a condition.
const char Tables[] =
    "signals: 4\n0: input: A 0 pure: bool: 0\n1: input: B 1 pure: bool: 1\n2: output: X 2 pure:\n"
    "3: output: Y 3 pure:\nend:\n"
    "variables: 3\n0: $0\n1: $0\n2: $1\nend:\n"
    "actions: 6\n0: present: 0\n1: present: 1\n2: output: 2\n3: output: 3\n4: reset: 2\n5: if: @$1\nend:\n";

class AutomatonReader : public ::testing::Test {
protected:
    void SetUp() override {
        static bool keywords = (InitializeLexicalAnalyzer(), true);
        (void)keywords;
        test_back_end::Reset();
        test_back_end::accepted = {"oc5:", "casc5:"};
        tessil_test::syntax_errors = 0;
        FalseActionFlag = ChangeDagActionFlag = IgnoreUninitializedResetFlag = 1;
        test_back_end::AcceptSubDags = true;
    }
    void TearDown() override {
        FalseActionFlag = ChangeDagActionFlag = IgnoreUninitializedResetFlag = 0;
        test_back_end::AcceptSubDags = false;
        test_back_end::CountLocalEmitted = false;
    }
    static std::string Oc(const std::string &body, const std::string &header = "oc5:") {
        return header + "\nmodule: M\n" + Tables + body + "endmodule:\n";
    }
    // The log lines of the states and sub-dags read.
    static std::vector<std::string> Trees() {
        std::vector<std::string> trees;
        for (const std::string &line : test_back_end::log)
            if (line.find("): ") != std::string::npos) trees.push_back(line);
        return trees;
    }
};

TEST_F(AutomatonReader, TreesAndTheirLengths) {
    const struct {
        const char *line;
        const char *tree;
    } cases[] = {
        // A leaf alone takes its two entries; an ignored action is left out.
        {"0: <0>", "state 0 (2): <0>"},
        {"0: 2 4 3 <1>", "state 0 (4): 2 3 <1>"},
        // Then-branch running off its end with a non-empty else-branch: a jump (2 entries).
        {"0: 0 (2 3 2) (3) <0>", "state 0 (10): 0?(2 3 2 .|3 .) <0>"},
        // Empty else-branch, or a then-branch ending in a leaf: no jump.
        {"0: 0 (2) () <0>", "state 0 (5): 0?(2 .|.) <0>"},
        {"0: 0 (<1>) (2) <0>", "state 0 (7): 0?(<1>|2 .) <0>"},
        {"0: 5 (2 <1>) (<0>)", "state 0 (7): 5!(2 <1>|<0>)"},
        // Open items chain in the order of the text.
        {"0: 2 0 (3) () 1 () (2) <1>", "state 0 (11): 2 0?(3 .|.) 1?(.|2 .) <1>"},
        // Nested branches.
        {"0: 0 (1 (2 <0>) (<1>)) (3 <0>)", "state 0 (12): 0!(1!(2 <0>|<1>)|3 <0>)"},
    };
    for (const auto &c : cases) {
        test_back_end::Reset();
        test_back_end::accepted = {"oc5:"};
        Parse(Oc(std::string("states: 2 startpoint: 0 calls: 0\n") + c.line + "\n1: <1>\nend:\n"));
        EXPECT_EQ(tessil_test::syntax_errors, 0) << c.line;
        ASSERT_FALSE(Trees().empty()) << c.line;
        EXPECT_EQ(Trees()[0], c.tree) << c.line;
    }
}

TEST_F(AutomatonReader, SubDagsComeFirstAndEachKindIsKept) {
    std::vector<int> numbers;
    test_back_end::onEngine = [&] {
        const Module &m = *TheModulePointer;
        numbers = {m.subDags, m.states, m.initialState, m.sinkState};
    };
    Parse(Oc("dags: 4 calls: 2\n0: 2 {1} ;\n1: 0 (3) () ;\n2: 3 <1>\n3: ;\nend:\n"
             "states: 2 startpoint: 1 calls: 2\n0: {0} [2]\n1: 2 {3} 3 <0>\nend:\n"));
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    // Line 0 ends in a call of sub-dag 1, whose kind it takes: it is written once line 1 is read.
    const std::vector<std::string> expected = {
        "open dag 1 (3): 0?(3 .|.) .", "open dag 0 (3): 2 {1} .", "closed dag 2 (3): 3 <1>",
        "open dag 3 (0): .",       "state 0 (4): {0} [2]",        "state 1 (6): 2 {3} 3 <0>",
    };
    EXPECT_EQ(Trees(), expected);
    // Sub-dags, states, the start state and no sink.
    EXPECT_EQ(numbers, (std::vector<int>{4, 2, 1, -1}));
}

// "{j};" is the call that ends a path and goes on in sub-dag j, written in branches, at the end of
// states and at the end of sub-dag lines. Inside a state or branch j ends in leaves; a sub-dag line
// ending in it takes j's kind, whichever line comes first, along chains of such lines.
TEST_F(AutomatonReader, TailCallsOfSubDags) {
    const struct {
        const char *dags, *states;
        std::vector<std::string> trees;
    } cases[] = {
        {"0: 1 ([1]) (<1>)\n1: 3 <0>\n", "0: 5 (<0>) ()\n0 ({0};) ()\n<1>\n1: 2 {0};\n",
         {"closed dag 0 (6): 1!([1]|<1>)", "closed dag 1 (3): 3 <0>",
          "state 0 (10): 5?(<0>|.) 0?([0]|.) <1>", "state 1 (3): 2 [0]"}},
        // A line calling a later one, which ends in leaves: written after it, closed.
        {"0: 2 {1};\n1: 3 <1>\n", "0: {0};\n1: <0>\n",
         {"closed dag 1 (3): 3 <1>", "closed dag 0 (3): 2 [1]", "state 0 (2): [0]", "state 1 (2): <0>"}},
        // A line calling an earlier open one: open, written at once.
        {"0: 0 (3) () ;\n1: 2 {0};\n", "0: {1} <1>\n1: <0>\n",
         {"open dag 0 (3): 0?(3 .|.) .", "open dag 1 (3): 2 {0} .", "state 0 (4): {1} <1>",
          "state 1 (2): <0>"}},
        // A chain of lines that wait: each is written once the one it calls is.
        {"0: {1};\n1: 3 {2};\n2: 2 <1>\n", "0: [0]\n1: {1};\n",
         {"closed dag 2 (3): 2 <1>", "closed dag 1 (3): 3 [2]", "closed dag 0 (2): [1]", "state 0 (2): [0]",
          "state 1 (2): [1]"}},
        // Open items before the call, with the emitted pragma after it.
        {"0: 0 (2) () {1}; %emitted: 3%\n1: <0>\n", "0: [0]\n1: <1>\n",
         {"closed dag 1 (2): <0>", "closed dag 0 (5): 0?(2 .|.) [1]", "state 0 (2): [0]", "state 1 (2): <1>"}},
    };
    for (const auto &c : cases) {
        test_back_end::Reset();
        test_back_end::accepted = {"oc5:"};
        tessil_test::syntax_errors = 0;
        Parse(Oc(std::string("dags: ") + std::to_string(std::count(c.dags, c.dags + std::strlen(c.dags), '\n')) +
                 " calls: 0\n" + c.dags + "end:\nstates: 2 startpoint: 1 calls: 0\n" + c.states + "end:\n"));
        EXPECT_EQ(tessil_test::syntax_errors, 0) << c.dags;
        EXPECT_EQ(Trees(), c.trees) << c.dags;
    }
}

TEST_F(AutomatonReader, SubDagsRefusedByTheProgram) {
    test_back_end::AcceptSubDags = false;
    int sink = -1;
    test_back_end::onEngine = [&] { sink = TheModulePointer->sinkState; };
    Parse(Oc("dags: 1 calls: 0\n0: <0>\nend:\nstates: 1 startpoint: 0 sink: 0 calls: 0\n0: [0]\nend:\n"));
    ASSERT_GE(test_back_end::log.size(), 4u);
    EXPECT_EQ(test_back_end::log[3], "CannotHandleSubDags");
    EXPECT_EQ(sink, 0);
}

TEST_F(AutomatonReader, LeavesGatherTheirPath) {
    std::vector<std::string> emitted;
    test_back_end::onState = [&](const State &state) {
        // The leaf that ends the then-branch of the state's test.
        auto &test = static_cast<const OpenTest &>(state.Tree());
        auto &leaf = static_cast<const NewState &>(*test.Then());
        std::string text;
        IndexListIterator next(leaf.Emitted());
        while (Index *i = next()) text += std::to_string(i->Value()) + " ";
        emitted.push_back(text);
        EXPECT_EQ(state.Awaited().Length(), 2);
    };
    // Inner branch first, then the state's level, then the leaf's own emitted pragma.
    Parse(Oc("states: 1 startpoint: 0 calls: 0\n0: 2 0 (3 <0> %emitted: 1%) (<0> %awaited: 0 1%)\nend:\n"));
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    EXPECT_EQ(emitted, (std::vector<std::string>{"3 2 1 "}));
}

TEST_F(AutomatonReader, SimulationLeavesCountTheirEmittedSignals) {
    test_back_end::CountLocalEmitted = true;
    Parse(Oc("states: 1 startpoint: 0 calls: 0\n0: 2 <0> %emitted: 2 3%\nend:\n"));
    EXPECT_EQ(Trees(), (std::vector<std::string>{"state 0 (6): 2 <0>"}));
}

TEST_F(AutomatonReader, RefusedNumbers) {
    const char *cases[] = {
        "states: 1 startpoint: 1 calls: 0\n0: <0>\nend:\n",                     // start beyond the states
        "states: 1 startpoint: 0 sink: 1 calls: 0\n0: <0>\nend:\n",             // sink beyond them
        "states: 1 startpoint: 0 calls: 0\n0: <1>\nend:\n",                     // next state beyond them
        "states: 2 startpoint: 0 calls: 0\n0: <0>\nend:\n",                     // a state missing
        "states: 1 startpoint: 0 calls: 0\n0: <0>\n0: <0>\nend:\n",             // a state twice
        "states: 1 startpoint: 0 calls: 0\n0: 9 <0>\nend:\n",                   // no such action
        "states: 1 startpoint: 0 calls: 0\n0: 6 <0>\nend:\n",                   // a predefined action
        "states: 1 startpoint: 0 calls: 0\n0: 0 <0>\nend:\n",                   // a test run in sequence
        "states: 1 startpoint: 0 calls: 0\n0: 2 (<0>) (<0>)\nend:\n",           // an emission as a test
        "states: 1 startpoint: 0 calls: 0\n0: [0]\nend:\n",                     // no sub-dag at all
        "dags: 1 calls: 0\n0: <0>\nend:\nstates: 1 startpoint: 0 calls: 0\n0: {0} <0>\nend:\n",  // kind
        "dags: 1 calls: 0\nend:\nstates: 1 startpoint: 0 calls: 0\n0: <0>\nend:\n",             // missing
        "dags: 1 calls: 0\n0: <3>\nend:\nstates: 1 startpoint: 0 calls: 0\n0: [0]\nend:\n",     // its state
        "dags: 2 calls: 0\n0: [1]\n1: ;\nend:\nstates: 1 startpoint: 0 calls: 0\n0: [0]\nend:\n",  // later kind
        // A tail call inside a state or a branch of an open sub-dag, read before or after it.
        "dags: 1 calls: 0\n0: ;\nend:\nstates: 1 startpoint: 0 calls: 0\n0: {0};\nend:\n",
        "dags: 2 calls: 0\n0: 0 ({1};) (<0>)\n1: ;\nend:\nstates: 1 startpoint: 0 calls: 0\n0: [0]\nend:\n",
        // Lines that end in calls of each other, or of themselves, or of no line.
        "dags: 2 calls: 0\n0: {1};\n1: 2 {0};\nend:\nstates: 1 startpoint: 0 calls: 0\n0: <0>\nend:\n",
        "dags: 1 calls: 0\n0: {0};\nend:\nstates: 1 startpoint: 0 calls: 0\n0: <0>\nend:\n",
        "dags: 1 calls: 0\n0: {1};\nend:\nstates: 1 startpoint: 0 calls: 0\n0: <0>\nend:\n",
        // A line that waits is a line all the same: not given twice.
        "dags: 2 calls: 0\n0: {1};\n0: <0>\n1: <0>\nend:\nstates: 1 startpoint: 0 calls: 0\n0: <0>\nend:\n",
    };
    for (const char *body : cases) {
        tessil_test::syntax_errors = 0;
        Parse(Oc(body));
        EXPECT_EQ(tessil_test::syntax_errors, 1) << body;
    }
}

TEST_F(AutomatonReader, LaterModulesMayLeaveTheHeaderOut) {
    const std::string body = "states: 1 startpoint: 0 calls: 0\n0: <0>\nend:\nendmodule:\n";
    EXPECT_EQ(Parse("oc5:\n-- one header for the run\nmodule: A\n" + body + "module: B\n" + body), 0);
    int versions = 0, footers = 0;
    for (const std::string &line : test_back_end::log) {
        versions += line == "CheckVersion oc5:";
        footers += line == "PrintFooter";
    }
    EXPECT_EQ(versions, 2);
    EXPECT_EQ(footers, 2);
    // The first module of an input needs one.
    EXPECT_EQ(Parse("module: A\n" + body), 1);
    EXPECT_EQ(tessil_test::syntax_errors, 1);
}

TEST_F(AutomatonReader, CascadeHeaderWithAnAutomatonBody) {
    Parse(Oc("states: 1 startpoint: 0 calls: 0\n0: <0>\nend:\n", "casc5:"));
    const std::vector<std::string> expected = {"CheckVersion casc5:", "PrintCascadeHeader", "BadVersion",
                                               "state 0 (2): <0>", "PrintEngine"};
    EXPECT_EQ(test_back_end::log, expected);
}

}  // namespace
