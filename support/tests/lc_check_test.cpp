// The lc check: a bound module the binder writes is taken whole; each case changes one piece of it
// and names the line, the last token and the fault the check must report.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "support/format_check.h"
#include "support/tests/changed_text.h"
#include "tessil/test_hooks.h"

namespace {

// Signals: 0 the pure input A, 1 the valued input V, 2 the valued output W, 3 the local L.
const char *const boundText =
    "ic8:\t-- closed\n"
    "module: m\n"
    "\n"
    "instances: 1\n"
    "root: 0\n"
    "0: m 0 \"\" \"p.zmbl\" %lc: 4 1 0% %lc_end: 10 1 0%\n"
    "end:\n"
    "\n"
    "signals: 4\n"
    "0: input: A 1 pure:  bool: 0 0 previous: -  %lc: 5 7 0%\n"
    "1: input: V 3 single: 1 4 4 7 8  bool: 2 2 previous: 0  %lc: 5 10 0%\n"
    "2: output: W 5 single: 3 6 - - - previous: 1  %lc: 6 8 0%\n"
    "3: local: L pure: previous: -\n"
    "end:\n"
    "\n"
    "variables: 5\n"
    "0: $0 %sigbool: 0% %lc: 5 7 0%\n"
    "1: $1 %sigval: 1% %lc: 5 10 0%\n"
    "2: $0 %sigbool: 1% %lc: 5 10 0%\n"
    "3: $1 %sigval: 2% %lc: 6 8 0%\n"
    "4: $1 %preval: 1% %lc: 5 10 0%\n"
    "end:\n"
    "\n"
    "actions: 10\n"
    "0: call: $0 (0) (@$0)\n"
    "1:  input: 0 %lc: 5 7 0%\n"
    "2: call: $0 (2) (@$0)\n"
    "3:  input: 1 %lc: 5 10 0%\n"
    "4: call: $1 (1) (#0) %lc: 5 15 0%\n"
    "5:  output: 2 %lc: 6 8 0%\n"
    "6: reset: 3 %lc: 6 8 0%\n"
    "7: call: $1 (4) (#0) %lc: 5 15 0%\n"
    "8: call: $1 (4) (1)\n"
    "9: call: $1 (3) (4) %lc: 8 13 0%\n"
    "end:\n"
    "\n"
    "pauses: 3\n"
    "0: %lc: 10 1 0%\n"
    "1: %lc: 8 5 0%\n"
    "2: %lc: 9 1 0%\n"
    "end:\n"
    "\n"
    "statements: 15\n"
    "startpoint: 2\n"
    "goloops: 1\n"
    "exitlevels: 0\n"
    "0: Return: 0 %lc: 10 1 0%\n"
    "1: Watchdog: {12} <0> %lc: 9 1 0%\n"
    "2: Fork: {3} (5, 7) %lc: 8 10 0%\n"
    "3: Parallel: [0] (11) <1> %lc: 8 10 0%\n"
    "4: Branchsel: [0] <3> \n"
    "5: Pause: (5) <4> 1 %lc: 8 5 0%\n"
    "6: Branchsel: [1] <3> \n"
    "7: Emit: [2] (8) %lc: 8 13 0%\n"
    "8: Action: [9] (9) %lc: 8 13 0%\n"
    "9: Updated: [2] (13) %lc: 8 13 0%\n"
    "10: Exit: [0] {3} %lc: 8 10 0%\n"
    "11: Pause: (11) <1> 2 %lc: 9 1 0%\n"
    "12: Present: [and:(0, not:(pre:(1)))] (2 %lc: 7 1 0%,1) %lc: 9 1 0%\n"
    "13: Access: [1 %lc: 8 1 0%, 2] (14)\n"
    "14: Goloop: (10)\n"
    "end:\n"
    "\n"
    "endmodule:\n";

// boundText itself stays as it is; each call returns a changed copy. Only the first occurrence of
// from is replaced, so from must be long enough to name its place: "[0]" alone would change row 3,
// Parallel, and not rows 4 or 10, which hold it too.
std::string Changed(const std::string &from, const std::string &to) {
    return formatcheck_test::ChangedText(boundText, from, to);
}

// A value is the fault found and an empty result means the text was taken, so good texts are
// tested with EXPECT_FALSE. The length is passed along, so a zero byte does not cut the text
// short.
std::optional<formatcheck::Fault> Check(const std::string &text) {
    return formatcheck::CheckText(formatcheck::Format::Lc, text.data(), text.size());
}

// The line of the first row that begins so in the bound text.
int LineOf(const std::string &start) {
    std::string text = boundText;
    std::string::size_type at = text.find("\n" + start);
    EXPECT_NE(at, std::string::npos) << start;
    int line = 2;
    for (std::string::size_type i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

TEST(LcCheck, TheBindersModuleIsTakenAloneTwiceAndBeforeBlanks) {
    EXPECT_FALSE(Check(boundText));
    std::string second(boundText);
    // The 10 characters are "module: m" and its line end. The second module needs another name,
    // since the same name twice in one input is refused below.
    second.replace(second.find("module: m\n"), 10, "module: n\n");
    EXPECT_FALSE(Check(std::string(boundText) + "\n" + second + "-- the end\n\n"));
    // One input binds a module once.
    EXPECT_TRUE(Check(std::string(boundText) + "\n" + boundText));
    // A row's number may stand apart from its colon on its line.
    EXPECT_FALSE(Check(Changed("7: Emit:", "7 : Emit:")));
    // Statements named before their rows, in any order.
    EXPECT_FALSE(Check(Changed("14: Goloop: (10)\n", "") .replace(std::string(boundText).find("0: Return"), 0,
                                                                   "14: Goloop: (10)\n")));
}

// The cases cover the layout of rows, numbers past a table, names of rows of the wrong kind, loops
// among fathers and, in the last group, the place where control takes each statement.
TEST(LcCheck, EachDamagedPieceIsRefusedAtItsLine) {
    struct Case {
        const char *name, *from, *to;
        const char *row;  // the refused row, by its start in the bound text
        // The token is the last one read when the fault is known, not always the whole piece
        // changed: a source place is one token from % to %, while in "$2" the $ alone is already
        // refused where a signal is emitted.
        const char *token, *what;
    };
    // Rows count from 0, so a table's own size is the first number past it: 15 for statements, 4
    // for signals, 10 for actions, 3 for pauses. The text has no execs, so even exec 0 is refused.
    // For the branch cases, Fork 2 starts branch 0 of parallel 3 at statement 5 and branch 1 at
    // statement 7. Pause 5 sits under Branchsel 4, which is numbered [0], so numbering it [1], or
    // reaching 5 from both branches, contradicts the fork.
    const Case cases[] = {
        {"a statement row given twice", "7: Emit: [2] (8) %lc: 8 13 0%\n",
         "7: Emit: [2] (8) %lc: 8 13 0%\n7: Emit: [3] (8)\n", "8: Action", ":", "statement number 7 given twice"},
        {"updated names a pure signal", "9: Updated: [2]", "9: Updated: [3]", "9: Updated", "3",
         "statement 9 names signal 3, which has no value"},
        {"access names a pure signal", "13: Access: [1 %lc: 8 1 0%, 2]", "13: Access: [1 %lc: 8 1 0%, 0]",
         "13: Access", "0", "statement 13 names signal 0, which has no value"},
        {"an empty access list", "13: Access: [1 %lc: 8 1 0%, 2]", "13: Access: []", "13: Access", "]",
         "syntax error"},
        {"a source place names no instance", "10: Exit: [0] {3} %lc: 8 10 0%", "10: Exit: [0] {3} %lc: 8 10 1%",
         "10: Exit", "%lc: 8 10 1%", "bad instance number"},
        {"a branch's source place names no instance", "(2 %lc: 7 1 0%,1)", "(2 %lc: 2 20 1%,1)", "12: Present",
         "%lc: 2 20 1%", "bad instance number"},
        {"a source place with a predefined column", "5: Pause: (5) <4> 1 %lc: 8 5 0%",
         "5: Pause: (5) <4> 1 %lc: 7 $ 0%", "5: Pause", "%lc: 7 $ 0%", "wrong pragma"},
        {"a source line past the largest int", "11: Pause: (11) <1> 2 %lc: 9 1 0%",
         "11: Pause: (11) <1> 2 %lc: 2147483648 1 0%", "11: Pause", "%lc: 2147483648 1 0%", "wrong pragma"},
        {"a source place without numbers", "0: Return: 0 %lc: 10 1 0%", "0: Return: 0 %lc::%", "0: Return",
         "%lc::%", "wrong pragma"},
        {"an end of construct with a number too many", "4: Branchsel: [0] <3> ",
         "4: Branchsel: [0] <3> %lc_end: 1 2 0 3%", "4: Branchsel", "%lc_end: 1 2 0 3%", "wrong pragma"},
        {"a continuation past the table", "7: Emit: [2] (8)", "7: Emit: [2] (15)", "7: Emit", "15",
         "statement number 15 out of range"},
        {"a signal past the table", "7: Emit: [2] (8)", "7: Emit: [4] (8)", "7: Emit", "4",
         "signal number 4 out of range"},
        {"a predefined signal emitted", "7: Emit: [2] (8)", "7: Emit: [$2] (8)", "7: Emit", "$", "syntax error"},
        {"an action past the table", "8: Action: [9]", "8: Action: [10]", "8: Action", "10",
         "action number 10 out of range"},
        {"a halt past the table", "5: Pause: (5) <4> 1", "5: Pause: (5) <4> 3", "5: Pause", "3",
         "halt number 3 out of range"},
        {"an exec where the module has none", "5: Pause: (5)", "5: Pause: [0] (5)", "5: Pause", "0",
         "exec number 0 out of range"},
        {"a fork of a branch selector", "2: Fork: {3}", "2: Fork: {4}", "2: Fork", "4",
         "statement 2 names parallel 4, which the module does not hold"},
        {"a pause under an emit", "5: Pause: (5) <4>", "5: Pause: (5) <7>", "5: Pause", "7",
         "statement 5 names selection node 7, which the module does not hold"},
        {"an exit to a branch selector", "10: Exit: [0] {3}", "10: Exit: [0] {4}", "10: Exit", "4",
         "statement 10 names synchroniser 4, which the module does not hold"},
        {"a watchdog its own father", "1: Watchdog: {12} <0>", "1: Watchdog: {12} <1>", "1: Watchdog", "1",
         "the fathers of statement 1 come back to statement 1"},
        {"two fathers of each other", "3: Parallel: [0] (11) <1>", "3: Parallel: [0] (11) <4>", "3: Parallel", "4",
         "the fathers of statement 3 come back to statement 3"},
        {"a parallel under a loop of fathers",
         "3: Parallel: [0] (11) <1> %lc: 8 10 0%\n4: Branchsel: [0] <3> \n5: Pause: (5) <4> 1 %lc: 8 5 0%\n"
         "6: Branchsel: [1] <3> ",
         "3: Parallel: [0] (11) <4> %lc: 8 10 0%\n4: Branchsel: [0] <6> \n5: Pause: (5) <4> 1 %lc: 8 5 0%\n"
         "6: Branchsel: [1] <4> ",
         "3: Parallel", "4", "the fathers of statement 3 come back to statement 4"},
        {"an exit past its parallel's levels", "10: Exit: [0] {3}", "10: Exit: [2] {3}", "10: Exit", "2",
         "statement 10 exits parallel 3 with level 2, which has 2 levels"},
        {"a predefined type past the language's", "1: $1 %sigval: 1%", "1: $5 %sigval: 1%", "1: $1 %sigval", "5",
         "type number $5 out of range"},
        {"a predefined procedure past the language's", "4: call: $1 (1)", "4: call: $5 (1)", "4: call", "5",
         "procedure number $5 out of range"},
        {"a combination of a signal without a function", "6: reset: 3", "6: combine: 2 #0", "6: reset", "2",
         "action 6 combines signal 2, which has no combination function"},
        {"a parallel forked twice", "4: Branchsel: [0] <3> ", "4: Fork: {3} ()", "4: Branchsel", "}",
         "parallel 3 is forked twice"},
        {"a parallel without continuation", "3: Parallel: [0] (11)", "3: Parallel: [0] ()", "3: Parallel", ")",
         "syntax error"},
        {"the older parallel layout", "3: Parallel: [0]", "3: Parallel: {0}", "3: Parallel", "{",
         "syntax error"},
        {"the older exit layout", "10: Exit: [0] {3}", "10: Exit: {3} 0", "10: Exit", "{", "syntax error"},
        {"a halt statement", "4: Branchsel: [0] <3> ", "4: Halt: <3> 0", "4: Branchsel", "Halt:", "syntax error"},
        {"a signal reset", "7: Emit: [2] (8)", "7: Reset: [2] (8)", "7: Emit", "Reset:", "syntax error"},
        {"a scope of an interface signal", "4: Branchsel: [0] <3> ", "4: Sigscope: [1] {3} (5)", "4: Branchsel",
         "1", "statement 4 declares signal 1, which is neither local nor a trap"},
        {"a goloop too many", "7: Emit: [2] (8)", "7: Goloop: (8)", "14: Goloop", "Goloop:",
         "goloop number 1 out of range"},
        {"a nested pre", "not:(pre:(1))", "not:(pre:(pre:(1)))", "12: Present", "pre:",
         "Sorry, no nested pre's yet"},
        {"a pre0", "not:(pre:(1))", "not:(pre0:(1))", "12: Present", "pre0:", "syntax error"},
        {"an or of nothing", "and:(0, not:(pre:(1)))", "or:()", "12: Present", ")", "syntax error"},
        {"no return", "0: Return: 0", "0: Stay: <1>", "end:\n\nendmodule", "end:",
         "the module has no Return: statement"},
        {"a start point without its row", "statements: 15\nstartpoint: 2", "statements: 16\nstartpoint: 15",
         "startpoint", "15", "the module starts at statement 15, which it does not hold"},
        {"a start point past the table", "startpoint: 2", "startpoint: 15", "startpoint", "15",
         "start point statement number 15 out of range"},
        {"a statement missing", "statements: 15", "statements: 16", "end:\n\nendmodule", "end:",
         "missing statement"},
        {"a goloop missing", "goloops: 1", "goloops: 2", "end:\n\nendmodule", "end:", "missing goloop"},
        {"an instance missing", "instances: 1\nroot: 0", "instances: 2\nroot: 0", "end:\n\nsignals", "end:",
         "missing instance"},
        {"a row number apart from its colon by a line end", "7: Emit:", "7\n: Emit:", "8: Action", ":",
         "syntax error"},
        {"a keyword apart from its colon", "7: Emit:", "7: Emit :", "7: Emit", "Emit", "syntax error"},
        {"a misspelt endmodule", "endmodule:", "endmodul:", "endmodule", "endmodul:", "syntax error"},
        // Where each statement runs: its parallel and its branch.
        {"a branch selector of the other branch", "4: Branchsel: [0] <3> ", "4: Branchsel: [1] <3> ",
         "4: Branchsel", "1", "inconsistent branch numbering for parallel 3"},
        {"a pause reached from both branches", "2: Fork: {3} (5, 7)", "2: Fork: {3} (5, 5)", "4: Branchsel", "0",
         "inconsistent branch numbering for parallel 3"},
        {"an exit to the Return from inside a parallel", "10: Exit: [0] {3}", "10: Exit: [0] {0}", "10: Exit", "0",
         "statement 10, which runs in parallel 3, exits statement 0"},
        {"a branch sent on where its parallel goes on", "9: Updated: [2] (13)", "9: Updated: [2] (11)",
         "9: Updated", "11", "statement 9 leads to statement 11 in parallel 3, which runs outside every parallel"},
        {"a statement leading to a parallel", "7: Emit: [2] (8)", "7: Emit: [2] (3)", "7: Emit", "3",
         "statement 7 leads to parallel 3, which only its fork starts"},
        {"a statement leading to a branch selector", "7: Emit: [2] (8)", "7: Emit: [2] (6)", "7: Emit", "6",
         "statement 7 leads to branch selector 6, which control does not enter"},
        {"a pause of a branch selected by the Return", "5: Pause: (5) <4>", "5: Pause: (5) <0>", "5: Pause", "0",
         "statement 5, which runs in parallel 3, is selected by the Return statement 0"},
        {"a parallel selected inside itself", "3: Parallel: [0] (11) <1>", "3: Parallel: [0] (11) <3>",
         "3: Parallel", "3", "the fathers of statement 3 come back to statement 3"},
        {"a trap handler leading to a branch selector", "3: Parallel: [0] (11)", "3: Parallel: [0] (11, 6)",
         "3: Parallel", "6", "statement 3 leads to branch selector 6, which control does not enter"},
        {"a Return's halt past the table", "0: Return: 0", "0: Return: 3", "0: Return", "3",
         "halt number 3 out of range"},
        {"a scope of a parallel", "2: Fork: {3} (5, 7)", "2: Sigscope: [3] {3} (7)", "2: Fork", "3",
         "statement 2 names scope end 3, which the module does not hold"},
        {"a fork of a scope end", "3: Parallel:", "3: Endscope:", "2: Fork", "3",
         "statement 2 names parallel 3, which the module does not hold"},
        {"a scope declaring its signal twice", "4: Branchsel: [0] <3> ", "4: Sigscope: [3, 3] {3} (5)",
         "4: Branchsel", "3", "statement 4 declares signal 3, which statement 4 declares"},
        {"a local signal no scope declares", "7: Emit: [2] (8)", "7: Emit: [3] (8)", "7: Emit", "3",
         "statement 7 names signal 3, which no scope declares"},
    };
    for (const Case &c : cases) {
        auto fault = Check(Changed(c.from, c.to));
        // Stops the test when no fault came back, since the lines below read through it; the
        // EXPECT checks let the other cases go on after a mismatch.
        ASSERT_TRUE(fault) << c.name;
        // LineOf counts in the unchanged text, so row names what stood on the refused line before
        // the change. The second row 7 is put in after the first and takes the line of row 8,
        // hence "8: Action". Faults known only when a table closes are expected at its "end:".
        EXPECT_EQ(fault->line, LineOf(c.row)) << c.name;
        EXPECT_EQ(fault->token, c.token) << c.name;
        EXPECT_EQ(fault->what, c.what) << c.name;
    }
    // The check only answers: it reports nothing through the program's hooks.
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    EXPECT_EQ(tessil_test::internal_errors, 0);
}

TEST(LcCheck, WhatFollowsTheModuleIsAnotherModuleOrNothing) {
    std::string text = boundText;
    int last = LineOf("endmodule:") + 1;
    // The zero byte is built with an explicit length because a literal would end at it. The third
    // tail begins a module properly but stops after its name, so it must be refused as well.
    for (const std::string &tail : {std::string("x\n"), std::string("\n", 1) + std::string(1, '\0') + "text\n",
                                    std::string("ic8:\nmodule: n\n")}) {
        auto fault = Check(text + tail);
        ASSERT_TRUE(fault) << tail;
        // The tail starts on line last, but the fault may come further down: in the second tail
        // the zero byte stands one line later.
        EXPECT_GE(fault->line, last) << tail;
    }
}

TEST(LcCheck, ASignalExpressionAsDeepAsTheFileIsLongIsRead) {
    // A check that called itself once for each level would risk running out of stack at this
    // depth. The expression comes to 1,200,001 characters: 5 to open and 1 to close each level,
    // and the "0" inside.
    const int depth = 200000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "not:(";
    deep += "0";
    deep += std::string(depth, ')');
    EXPECT_FALSE(Check(Changed("and:(0, not:(pre:(1)))", deep)));
    // One closing parenthesis is dropped, so the list's own "]" arrives while a level is still
    // open and is the token refused.
    auto fault = Check(Changed("and:(0, not:(pre:(1)))", deep.substr(0, deep.size() - 1)));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->token, "]");
}

// Of the statements named wrongly, the first in the file is the one reported, however late its
// row tells: a name of a row never given is known wrong at the table's end only, a name of a row
// given before at once.
TEST(LcCheck, TheFirstStatementNamedWronglyIsReported) {
    struct Case {
        const char *name, *from1, *to1, *from2, *to2;
        const char *row, *token, *what;
    };
    // With 16 statements announced, 15 is in range but has no row, so naming it is a fault of its
    // own kind and not "out of range". In the second case Exit 10 names row 4 after that row was
    // read, while Fork 2 named it before; Fork 2 must still be the one reported. In the third case
    // both names in row 2 are wrong, and the one standing first, 4, is reported.
    const Case cases[] = {
        {"a row never given, then a row of the wrong kind given before", "statements: 15", "statements: 16",
         "2: Fork: {3} (5, 7)", "2: Fork: {3} (5, 15)", "2: Fork", "15",
         "statement 2 names statement 15, which the module does not hold"},
        {"a row of the wrong kind given later, then one given before", "2: Fork: {3}", "2: Fork: {4}",
         "10: Exit: [0] {3}", "10: Exit: [0] {4}", "2: Fork", "4",
         "statement 2 names parallel 4, which the module does not hold"},
        {"two names on one line, the second known wrong first", "statements: 15", "statements: 16",
         "2: Fork: {3} (5, 7)", "2: Fork: {4} (5, 15)", "2: Fork", "4",
         "statement 2 names parallel 4, which the module does not hold"},
    };
    for (const Case &c : cases) {
        // The second change is made on the result of the first, so from2 must still occur there.
        const std::string text = formatcheck_test::ChangedText(Changed(c.from1, c.to1), c.from2, c.to2);
        auto fault = Check(text);
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->line, LineOf(c.row)) << c.name;
        EXPECT_EQ(fault->token, c.token) << c.name;
        EXPECT_EQ(fault->what, c.what) << c.name;
    }
}

// A statement runs where the circuit translator gives it its incarnations; a file it could not
// translate is refused by every reader, at the first row, in the file, that names a statement out
// of its place.
TEST(LcCheck, EveryStatementRunsInOnePlace) {
    // Branches may end in one exit; what no walk from the start point reaches is not held to a place.
    EXPECT_FALSE(Check(Changed("2: Fork: {3} (5, 7)", "2: Fork: {3} (10, 7)")));
    // Nothing in the module leads to statement 6, so its going on to parallel 3 passes, although
    // the same step is refused for statement 7, which the walk reaches.
    EXPECT_FALSE(Check(Changed("6: Branchsel: [1] <3> ", "6: Emit: [0] (3)")));
    // A local signal lives in its scope: the scope's body names it, what follows the scope does not.
    const std::string scoped = Changed("2: Fork: {3} (5, 7)", "2: Sigscope: [3] {3} (7)");
    // Row 2 now opens a scope for local signal 3 with its body at statement 7, and row 3 closes
    // it. Both rows must change together: a scope that names a parallel as its end is refused.
    const std::string endscope = formatcheck_test::ChangedText(scoped, "3: Parallel:", "3: Endscope:");
    EXPECT_FALSE(Check(formatcheck_test::ChangedText(endscope, "7: Emit: [2]", "7: Emit: [3]")));
    // Statement 12 is the test of the watchdog in row 1, outside the scope that ends at row 3, so
    // naming signal 3 there is a fault although statement 7 may emit it.
    auto fault = Check(formatcheck_test::ChangedText(endscope, "and:(0, not:(pre:(1)))", "not:(3)"));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, LineOf("12: Present"));
    EXPECT_EQ(fault->token, "3");
    EXPECT_EQ(fault->what, "statement 12 names signal 3 outside its scope (statement 2)");
    // A module that runs another is not expanded: its statements are held to nothing more.
    std::string run = Changed("statements: 15", "statements: 16");
    // The row goes just before the end of the statement table, the only "end:" followed by
    // "endmodule". With it in place, an exit to the Return from inside parallel 3, refused in the
    // cases above, is taken.
    run.insert(run.find("end:\n\nendmodule"), "15: Run: n [ 1] (11) <3>\n");
    EXPECT_FALSE(Check(formatcheck_test::ChangedText(run, "10: Exit: [0] {3}", "10: Exit: [0] {0}")));
    // A chain of statements as long as the file is walked without recursion.
    const int length = 100000;
    std::string chain = Changed("statements: 15", "statements: " + std::to_string(15 + length));
    std::string rows;
    // Each new row leads to the next: 15 to 16, 16 to 17, and so on. The last, 100014, leads to 8,
    // where statement 7 used to go, so once 7 points at 15 the chain lies between 7 and 8 in the
    // same branch.
    for (int i = 0; i < length; ++i)
        rows += std::to_string(15 + i) + ": Emit: [2] (" + std::to_string(i + 1 < length ? 16 + i : 8) + ")\n";
    chain.insert(chain.find("end:\n\nendmodule"), rows);
    std::string linked = formatcheck_test::ChangedText(chain, "7: Emit: [2] (8)", "7: Emit: [2] (15)");
    EXPECT_FALSE(Check(linked));
    // "(8)" directly before "end:" stands only in the last row of the chain. Sending that row to
    // 11, outside the parallel, puts the fault at the far end, so the whole chain must be walked
    // to find it.
    linked.replace(linked.find("(8)\nend:"), 3, "(11)");
    fault = Check(linked);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->what, "statement " + std::to_string(14 + length) +
                               " leads to statement 11 in parallel 3, which runs outside every parallel");
}

// A file is read in blocks: a token across two of them reads as in one piece, and a fault in it is
// reported as it is in a text read whole.
TEST(LcCheck, TokensAcrossTheReadingBlocksReadAsWhole) {
    const std::string damaged = Changed("5: Pause: (5) <4> 1 %lc: 8 5 0%", "5: Pause: (5) <4> 1 %lc: 8 5 1%");
    // pad is the length of the comment line with its line end: 2 dashes, pad - 3 letters and 1
    // break. The module thus starts at byte pad, and for pad from 65496 to 65540 the edge at byte
    // 65536 moves back through its first 40 bytes and then into the comment before it.
    for (std::size_t pad = 65536 - 40; pad < 65536 + 5; ++pad) {
        // A comment line long enough that the module's first lines meet the block's end.
        const std::string lead = "--" + std::string(pad - 3, 'c') + "\n";
        for (const std::string &body : {std::string(boundText), damaged}) {
            const std::string text = lead + body;
            FILE *file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
            // Without this, reading would start at the end of what was just written.
            std::rewind(file);
            const auto read = formatcheck::CheckInput(formatcheck::Format::Lc, file);
            const auto whole = Check(text);
            std::fclose(file);
            // Both readings must agree on whether there is a fault before either one is read
            // through; the good text then has nothing more to compare.
            ASSERT_EQ(read.has_value(), whole.has_value()) << pad;
            if (!whole) continue;
            EXPECT_EQ(read->line, whole->line) << pad;
            EXPECT_EQ(read->token, whole->token) << pad;
            EXPECT_EQ(read->what, whole->what) << pad;
        }
    }
    // The damaged text's fault is the one a text read whole reports.
    auto fault = Check(damaged);
    ASSERT_TRUE(fault);
    // The loop shows only that the two readings agree; this pins down the fault they agree on.
    EXPECT_EQ(fault->what, "bad instance number");
}

TEST(LcCheck, ARunLeftIsReadWithItsRenamings) {
    // One more row, before the table's end.
    auto withRun = [](const std::string &run) {
        std::string text = Changed("statements: 15", "statements: 16");
        text.insert(text.find("end:\n\nendmodule"), run + "\n");
        return text;
    };
    // The row has each kind of renaming the test tries, with a literal (#-2) and a predefined
    // constant with arguments (d) among the constants. Its (3) leads to a parallel, which passes
    // here because a module with a Run is not held to the places of its statements.
    const std::string run = "15: Run: u/n [ types: t = $1 ; constants: c = #-2 , d = $1 (@$0, 2) ; "
                            "functions: f = \"g\" ; signals: s = 3 ; 1] (3) <3>";
    EXPECT_FALSE(Check(withRun(run)));
    // Each pair spoils one piece of the good row. Signals end at 3 and variables at 4, so 4 and 5
    // are past them, and statement 16 is past the 16 announced; "d = 2" has neither the # nor the
    // $ that the constants of the good row carry.
    for (const auto &bad : {std::make_pair("s = 3", "s = 4"), std::make_pair("(@$0, 2)", "(@$0, 5)"),
                            std::make_pair(" 1] (3)", " 4] (3)"), std::make_pair("<3>", "<16>"),
                            std::make_pair("d = $1 (@$0, 2)", "d = 2")}) {
        std::string text = run;
        // If the first text did not occur in run, find would give npos and replace would throw, so
        // a mistyped pair cannot pass unseen.
        text.replace(text.find(bad.first), std::string(bad.first).size(), bad.second);
        auto fault = Check(withRun(text));
        ASSERT_TRUE(fault) << bad.second;
        // The added row pushes "end:" down by one, so it stands on the line where "end:" is in the
        // unchanged text.
        EXPECT_EQ(fault->line, LineOf("end:\n\nendmodule")) << bad.second;
    }
}

}  // namespace
