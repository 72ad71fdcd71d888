// The statements that parallels, preemptions, traps, exits and execs compile to, checked on small
// modules parsed, checked and coded in each dialect. Sources carry position marks so that no
// source pragma is printed and the tables read as bare statement lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "front/keywords.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/parser.h"
#include "front/statement.h"
#include "front/tests/compile_fixture.h"
#include "front/tree.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// Compiles small module sources through the front end and compares the printed statement table,
// character for character, with the text expected for that source and dialect. A table of cases
// drives one parameterised test: each row goes through Compile, which sets the dialect flags,
// parses, checks, codes and prints, in that order. The parser hands its module over through a
// callback into a file-scope pointer, and coding leaves its result in a global table, so the steps
// share global state and cannot overlap. A separate death test calls the base class's exit coding
// directly and expects the process to end with an error.
Module *parsed = nullptr;

// Passed to ParseSource as its callback, since the parse itself returns only a status. It stores
// the pointer and nothing more. A second call would replace the first module, so each source in
// the table holds exactly one module.
void Keep(Module *m) { parsed = m; }

// Each name stands for one setting of the three mode flags. The same source can give quite
// different tables: the trap exited from a parallel takes 12 statements in ic8, with Trapscope,
// Endscope and Branchsel lines, but 9 in ic7, where a Reset and plain Halt and Watchdog lines do
// the work.
enum Dialect { ic8, ic7, ic6, weakdog };

// Assigns all three global flags on every call, the false ones included, so that nothing of the
// dialect used before survives into the next compilation. A new dialect needs its own distinct
// combination here, or it will compile exactly as an existing one.
void SetDialect(Dialect d) {
    // The weakdog dialect is ic8 with one more flag, not a fourth family: its expected table still
    // prints Pause, where ic7 prints Halt and Watchdog.
    ic8_mode = d == ic8 || d == weakdog;
    // ic7 has no flag of its own; it is what remains when all three are false. ic6 differs from it
    // by this flag alone, which shows in the trap exited from a parallel: ic7 prints "Parallel:
    // {2} (0, 0) <0>" and ic6 prints "Parallel: (0, 0) <0>".
    v3_mode = d == ic6;
    // With this flag a weak abort of a pause becomes 4 statements around a Weakdog; without it,
    // the same source in ic8 becomes a Fork and Parallel of 12 statements with exit levels up to
    // 3.
    weakdog_mode = d == weakdog;
}

// The "statements" block of the single module of the source, after checking and coding.
std::string Compile(const std::string &source, Dialect dialect) {
    // Set before the parse, so that parsing, checking, coding and printing all run under one
    // dialect.
    SetDialect(dialect);
    // The pointer still holds the module of the previous call. Without this reset, a source that
    // fails to parse before the callback runs would go on to check and code that older module, and
    // the failure would be reported against the wrong table.
    parsed = nullptr;
    // The mark ends with a newline, so the module text starts on a line of its own and the rows
    // need not repeat the mark.
    int result = ParseSource("@file \"t.zmbl\"\n" + source, "t.zmbl", Keep);
    // A zero result means success. EXPECT is used because the ASSERT macros return without a value
    // and so cannot stand in a function that returns a string; the function therefore runs on
    // after a failure, and the source is printed to identify the row.
    EXPECT_EQ(result, 0) << source;
    // Since the check above does not stop the function, a missing module has to be caught before
    // it is dereferenced. The text returned can match no row, because every expected table begins
    // with "statements:", so the caller's comparison fails as well.
    if (parsed == nullptr) return "no module";
    // Success is 1 here, the opposite of the parse result. A failed check is recorded but does not
    // prevent coding, so a table mismatch reported after this failure may be only its consequence.
    EXPECT_EQ(parsed->TypeCheck(), 1) << source;
    // Coding follows checking and hands back nothing here: the statements are read from the global
    // statement_table, not from the module. That is why the table is printed straight afterwards,
    // before another module can be coded.
    parsed->Code();
    std::ostringstream out;
    // The table's own output operator writes the text, so the cases pin the printed layout along
    // with the statements. Blanks count: "(0,2 )" from an abort and "(0,2)" from an await are
    // different expectations.
    out << statement_table;
    // The flags outlive this call, so ic8 is put back for whatever test runs next in the same
    // process. This comes after the printing, because the table has to be written under the
    // dialect it was coded in.
    SetDialect(ic8);
    return out.str();
}

// One compilation and its expected result. The pointers refer to string literals, which live as
// long as the program, so the test framework can copy rows freely and nothing has to be released.
struct Case {
    // Written as a readable phrase. It labels a failed comparison as it stands, and the name
    // generator below turns it into the test's name.
    const char *name;
    Dialect dialect;
    // The module text alone, without the file mark that Compile puts in front.
    const char *source;
    // The whole print, from the header to "end:", with the blanks at line ends. The count in the
    // header includes statement 0, so a table headed "statements: 4" ends at statement 3. A change
    // that inserts one statement shifts the numbers after it and every reference to them, so
    // expect several lines to differ.
    const char *statements;
};

// Holds no state and does no set-up; it only names the suite and fixes the parameter type that
// GetParam returns.
class PreemptCode : public ::testing::TestWithParam<Case> {};

// Runs once for each row, as a separate test, so one wrong table does not hide the results of the
// others.
TEST_P(PreemptCode, Statements) {
    const Case &c = GetParam();
    // Compile returns a std::string, so this compares contents and not addresses.
    EXPECT_EQ(Compile(c.source, c.dialect), c.statements) << c.name;
}

// Targets are statement numbers and signals are numbered in order of declaration, traps after the
// interface signals. In Present the first target is taken when the signal is present, the second
// when it is absent. In "abort of halt", statement 3 tests S, signal 0: if present it goes to 0,
// the Return; if absent, back to the Watchdog at 2. The start point need not be 1: "immediate
// abort" starts at 4, which tests S first and reaches the Pause at 1 only if S is absent. A
// counted delay starts at the Action that precedes its body.
const Case cases[] = {
    {"parallel of two pauses", ic8, "module M: pause || pause end module\n",
     "statements: 8\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Fork: {2} (4, 6) \n"
     "2: Parallel: [0] (0) <0> \n"
     "3: Branchsel: [0] <2>\n"
     "4: Pause: (7) <3> 1 \n"
     "5: Branchsel: [1] <2>\n"
     "6: Pause: (7) <5> 2 \n"
     "7: Exit: [0] {2} \n"
     "end:\n"},
    {"parallel of two pauses ic7", ic7, "module M: pause || pause end module\n",
     "statements: 8\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Fork: {2} (3, 5) \n"
     "2: Parallel: {0} (0) <0> \n"
     "3: Halt: <4> 1 \n"
     "4: Watchdog: {7} <2> \n"
     "5: Halt: <6> 2 \n"
     "6: Watchdog: {7} <2> \n"
     "7: Exit: {2} 0 \n"
     "end:\n"},
    {"abort of halt", ic8, "module M: input S; abort halt when S end module\n",
     "statements: 4\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Pause: (1) <2> 1 \n"
     "2: Watchdog: {3} <0> \n"
     "3: Present: [0] (0,2 ) \n"
     "end:\n"},
    {"await with three cases", ic8, "module M: input A, B, C; output X, Y; await case A do emit X case B case C do emit Y end await end module\n",
     "statements: 8\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Pause: (1) <2> 1 \n"
     "2: Watchdog: {3} <0> \n"
     "3: Present: [0] (4 ,5) \n"
     "4: Emit: [3] (0) \n"
     "5: Present: [1] (0,6) \n"
     "6: Present: [2] (7 ,2 ) \n"
     "7: Emit: [4] (0) \n"
     "end:\n"},
    {"every", ic8, "module M: input S; every S do pause end every end module\n",
     "statements: 5\n"
     "startpoint: 4\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {2} <0> \n"
     "2: Present: [0] (3 ,1) \n"
     "3: Pause: (4) <1> 1 \n"
     "4: Pause: (4) <1> 2 \n"
     "end:\n"},
    {"loop each", ic8, "module M: input S; output O; loop emit O; pause each S end module\n",
     "statements: 6\n"
     "startpoint: 2\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {5} <0> \n"
     "2: Emit: [1] (3) \n"
     "3: Pause: (4) <1> 1 \n"
     "4: Pause: (4) <1> 2 \n"
     "5: Present: [0] (2 ,1) \n"
     "end:\n"},
    {"do upto", ic8, "module M: input S; output O; do emit O upto S end module\n",
     "statements: 5\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Emit: [1] (2) \n"
     "2: Pause: (2) <3> 1 \n"
     "3: Watchdog: {4} <0> \n"
     "4: Present: [0] (0,3 ) \n"
     "end:\n"},
    {"sustain under abort ic7", ic7, "module M: input S; output O; loop abort sustain O when S end loop end module\n",
     "statements: 7\n"
     "startpoint: 2\n"
     "goloops: 1\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {2} <4> \n"
     "2: Emit: [1] (3) \n"
     "3: Halt: <1> 1 \n"
     "4: Watchdog: {5} <0> \n"
     "5: Present: [0] (6,4 ) \n"
     "6: Goloop: (2) \n"
     "end:\n"},
    {"trap exited in its body", ic8, "module M: trap T in exit T end trap end module\n",
     "statements: 5\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   0 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Emit: [0] (4) \n"
     "4: Exit: [0] {2} \n"
     "end:\n"},
    {"trap exited from a parallel", ic8, "module M: trap T in exit T || pause end trap end module\n",
     "statements: 12\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 2\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   0 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Fork: {4} (6, 9) \n"
     "4: Parallel: [2] (11, 11) <2> \n"
     "5: Branchsel: [0] <4>\n"
     "6: Emit: [0] (7) \n"
     "7: Exit: [2] {4} \n"
     "8: Branchsel: [1] <4>\n"
     "9: Pause: (10) <8> 1 \n"
     "10: Exit: [0] {4} \n"
     "11: Exit: [0] {2} \n"
     "end:\n"},
    {"trap exited from a parallel ic7", ic7, "module M: trap T in exit T || pause end trap end module\n",
     "statements: 9\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 2\n"
     "0: Return: 0 \n"
     "1: Reset: [0] (2) \n"
     "2: Fork: {3} (4, 6) \n"
     "3: Parallel: {2} (0, 0) <0> \n"
     "4: Emit: [0] (5) \n"
     "5: Exit: {3} 2 \n"
     "6: Halt: <7> 1 \n"
     "7: Watchdog: {8} <3> \n"
     "8: Exit: {3} 0 \n"
     "end:\n"},
    {"trap exited from a parallel ic6", ic6, "module M: trap T in exit T || pause end trap end module\n",
     "statements: 9\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 2\n"
     "0: Return: 0 \n"
     "1: Reset: [0] (2) \n"
     "2: Fork: {3} (4, 6) \n"
     "3: Parallel: (0, 0) <0> \n"
     "4: Emit: [0] (5) \n"
     "5: Exit: {3} 2 \n"
     "6: Halt: <7> 1 \n"
     "7: Watchdog: {8} <3> \n"
     "8: Exit: {3} 0 \n"
     "end:\n"},
    {"one trap one handler", ic8, "module M: output O; trap T in exit T handle T do emit O end trap end module\n",
     "statements: 6\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   1 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Emit: [1] (4) \n"
     "4: Emit: [0] (5) \n"
     "5: Exit: [0] {2} \n"
     "end:\n"},
    {"two traps one handler", ic8, "module M: output O; trap T, U in exit U handle T do emit O end trap end module\n",
     "statements: 7\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   1 ,\n"
     "   2 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Emit: [2] (4) \n"
     "4: Present: [1] (5 ,6) \n"
     "5: Emit: [0] (6) \n"
     "6: Exit: [0] {2} \n"
     "end:\n"},
    {"two traps one handler ic7", ic7, "module M: output O; trap T, U in exit U handle T do emit O end trap end module\n",
     "statements: 6\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Reset: [1] (2) \n"
     "2: Reset: [2] (3) \n"
     "3: Emit: [2] (4) \n"
     "4: Present: [1] (5 ,0) \n"
     "5: Emit: [0] (0) \n"
     "end:\n"},
    {"two handlers in parallel", ic8, "module M: output O, P; trap T, U in exit U handle T do emit O handle U do emit P end trap end module\n",
     "statements: 15\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   2 ,\n"
     "   3 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Emit: [3] (4) \n"
     "4: Fork: {5} (7, 11) \n"
     "5: Parallel: [0] (14) <2> \n"
     "6: Branchsel: [0] <5>\n"
     "7: Present: [2] (8 ,9) \n"
     "8: Emit: [0] (9) \n"
     "9: Exit: [0] {5} \n"
     "10: Branchsel: [1] <5>\n"
     "11: Present: [3] (12 ,13) \n"
     "12: Emit: [1] (13) \n"
     "13: Exit: [0] {5} \n"
     "14: Exit: [0] {2} \n"
     "end:\n"},
    {"exit crossing an inner trap and a parallel", ic8, "module M: input S; trap T in abort [trap U in [exit T || pause] end trap] when S end trap end module\n",
     "statements: 17\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 3\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   1 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Trapscope: [\n"
     "   2 \n"
     "] {4} (5)\n"
     "4: Endscope: [3] (16, 16) <14> \n"
     "5: Fork: {6} (8, 11) \n"
     "6: Parallel: [3] (13, 13) <4> \n"
     "7: Branchsel: [0] <6>\n"
     "8: Emit: [1] (9) \n"
     "9: Exit: [3] {6} \n"
     "10: Branchsel: [1] <6>\n"
     "11: Pause: (12) <10> 1 \n"
     "12: Exit: [0] {6} \n"
     "13: Exit: [0] {4} \n"
     "14: Watchdog: {15} <2> \n"
     "15: Present: [0] (16,14 ) \n"
     "16: Exit: [0] {2} \n"
     "end:\n"},
    {"valued exit", ic8, "module M: output O : integer; trap T : integer in exit T(3) handle T do emit O(??T) end trap end module\n",
     "statements: 10\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   1 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Action: [3] (4) \n"
     "4: Emit: [1] (5) \n"
     "5: Emit: [0] (6) \n"
     "6: Access: [\n"
     "   1 \n"
     "] (7)\n"
     "7: Action: [4] (8) \n"
     "8: Updated: [0] (9) \n"
     "9: Exit: [0] {2} \n"
     "end:\n"},
    {"valued exit ic7", ic7, "module M: output O : integer; trap T : integer in exit T(3) handle T do emit O(??T) end trap end module\n",
     "statements: 9\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Reset: [1] (2) \n"
     "2: Action: [2] (3) \n"
     "3: Action: [3] (4) \n"
     "4: Emit: [1] (5) \n"
     "5: Emit: [0] (6) \n"
     "6: Access: [1] (7) \n"
     "7: Action: [4] (8) \n"
     "8: Updated: [0] (0) \n"
     "end:\n"},
    {"weak abort as a parallel", ic8, "module M: input S; weak abort pause when S end module\n",
     "statements: 12\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 3\n"
     "0: Return: 0 \n"
     "1: Fork: {2} (4, 7) \n"
     "2: Parallel: [3] (0, 0, 0) <0> \n"
     "3: Branchsel: [0] <2>\n"
     "4: Pause: (5) <3> 1 \n"
     "5: Exit: [2] {2} \n"
     "6: Branchsel: [1] <2>\n"
     "7: Pause: (7) <8> 2 \n"
     "8: Watchdog: {9} <6> \n"
     "9: Present: [0] (10,8 ) \n"
     "10: Exit: [3] {2} \n"
     "11: Exit: [0] {2} \n"
     "end:\n"},
    {"weak abort with weakdog", weakdog, "module M: input S; weak abort pause when S end module\n",
     "statements: 4\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Pause: (0) <2> 1 \n"
     "2: Weakdog: {3} <0> \n"
     "3: Present: [0] (0,2 ) \n"
     "end:\n"},
    {"exec", ic8, "module M: task t()(); return R; exec t()() return R end module\n",
     "statements: 5\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Pause: [0] (1) <2> 1 \n"
     "2: Watchdog: {3} <0> \n"
     "3: Present: [0] (4,2) \n"
     "4: Action: [4] (0) \n"
     "end:\n"},
    {"exec of three cases", ic8, "module M: task t()(); return R1, R2, R3; exec case t()() return R1 case t()() return R2 case t()() return R3 end exec end module\n",
     "statements: 9\n"
     "startpoint: 8\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {2} <0> \n"
     "2: Present: [0] (3,4) \n"
     "3: Action: [8] (0) \n"
     "4: Present: [1] (5,6) \n"
     "5: Action: [13] (0) \n"
     "6: Present: [2] (7,1) \n"
     "7: Action: [18] (0) \n"
     "8: Pause: [2, 1, 0] (8) <1> 1 \n"
     "end:\n"},
    {"exec of three cases ic7", ic7, "module M: task t()(); return R1, R2, R3; exec case t()() return R1 case t()() return R2 case t()() return R3 end exec end module\n",
     "statements: 9\n"
     "startpoint: 8\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {2} <0> \n"
     "2: Present: [0] (3,4) \n"
     "3: Action: [5] (0) \n"
     "4: Present: [1] (5,6) \n"
     "5: Action: [10] (0) \n"
     "6: Present: [2] (7,1) \n"
     "7: Action: [15] (0) \n"
     "8: Halt: <1> 1  {2, 1, 0}\n"
     "end:\n"},
    {"weak abort inside a trap restores the trap stack", ic8, "module M: input S; output O; trap T in weak abort pause when S do emit O end weak abort; exit T end trap end module\n",
     "statements: 17\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 3\n"
     "0: Return: 0 \n"
     "1: Trapscope: [\n"
     "   2 \n"
     "] {2} (3)\n"
     "2: Endscope: [2] (0) <0> \n"
     "3: Fork: {4} (6, 9) \n"
     "4: Parallel: [4] (15, 15, 14, 16) <2> \n"
     "5: Branchsel: [0] <4>\n"
     "6: Pause: (7) <5> 1 \n"
     "7: Exit: [2] {4} \n"
     "8: Branchsel: [1] <4>\n"
     "9: Pause: (9) <10> 2 \n"
     "10: Watchdog: {11} <8> \n"
     "11: Present: [0] (12 ,10 ) \n"
     "12: Exit: [3] {4} \n"
     "13: Exit: [0] {4} \n"
     "14: Emit: [1] (15) \n"
     "15: Emit: [2] (16) \n"
     "16: Exit: [0] {2} \n"
     "end:\n"},
    {"weak abort inside a trap restores the trap stack ic7", ic7, "module M: input S; output O; trap T in weak abort pause when S do emit O end weak abort; exit T end trap end module\n",
     "statements: 14\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 3\n"
     "0: Return: 0 \n"
     "1: Reset: [2] (2) \n"
     "2: Fork: {3} (4, 7) \n"
     "3: Parallel: {4} (13, 13, 12, 0) <0> \n"
     "4: Halt: <5> 1 \n"
     "5: Watchdog: {6} <3> \n"
     "6: Exit: {3} 2 \n"
     "7: Halt: <8> 2 \n"
     "8: Watchdog: {9} <3> \n"
     "9: Present: [0] (10 ,8 ) \n"
     "10: Exit: {3} 3 \n"
     "11: Exit: {3} 0 \n"
     "12: Emit: [1] (13) \n"
     "13: Emit: [2] (0) \n"
     "end:\n"},
    // Counted and immediate delays in each context they are coded in, and tests of composite events:
    // a target or position passed to the wrong place rewires these statements.
    {"counted suspension", ic8, "module M: input S; output O; suspend loop emit O; pause end loop when 2 S end module\n",
     "statements: 9\n"
     "startpoint: 7\n"
     "goloops: 1\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Emit: [1] (2) \n"
     "2: Pause: (3) <8> 1 \n"
     "3: Goloop: (1) \n"
     "4: Watchdog: {5} <0> \n"
     "5: Present: [0] (6,4) \n"
     "6: Test: [4] (8 ,4) \n"
     "7: Action: [3] (1) \n"
     "8: Stay: <4> \n"
     "end:\n"},
    {"counted suspension ic7", ic7, "module M: input S; output O; suspend loop emit O; pause end loop when 2 S end module\n",
     "statements: 10\n"
     "startpoint: 8\n"
     "goloops: 1\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Emit: [1] (2) \n"
     "2: Halt: <3> 1 \n"
     "3: Watchdog: {4} <9> \n"
     "4: Goloop: (1) \n"
     "5: Watchdog: {6} <0> \n"
     "6: Present: [0] (7,5) \n"
     "7: Test: [3] (9 ,5) \n"
     "8: Action: [2] (1) \n"
     "9: Stay: <5> \n"
     "end:\n"},
    {"immediate suspension ic7", ic7, "module M: input S; output O; suspend loop emit O; pause end loop when immediate S end module\n",
     "statements: 12\n"
     "startpoint: 9\n"
     "goloops: 1\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Emit: [1] (2) \n"
     "2: Halt: <3> 1 \n"
     "3: Watchdog: {4} <11> \n"
     "4: Goloop: (1) \n"
     "5: Watchdog: {10} <0> \n"
     "6: Halt: <7> 2 \n"
     "7: Watchdog: {8} <0> \n"
     "8: Present: [0] (7 ,1) \n"
     "9: Present: [0] (6 ,1) \n"
     "10: Present: [0] (11 ,5) \n"
     "11: Stay: <5> \n"
     "end:\n"},
    {"counted loop each", ic8, "module M: input S; output O; loop emit O; pause each 2 S end module\n",
     "statements: 8\n"
     "startpoint: 7\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {5} <0> \n"
     "2: Emit: [1] (3) \n"
     "3: Pause: (4) <1> 1 \n"
     "4: Pause: (4) <1> 2 \n"
     "5: Present: [0] (6,1) \n"
     "6: Test: [4] (7 ,1) \n"
     "7: Action: [3] (2) \n"
     "end:\n"},
    {"counted every ic6", ic6, "module M: input S; output O; every 2 S do emit O end every end module\n",
     "statements: 8\n"
     "startpoint: 2\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {3} <0> \n"
     "2: Action: [2] (7) \n"
     "3: Present: [0] (4,1) \n"
     "4: Test: [3] (5 ,1) \n"
     "5: Action: [2] (6) \n"
     "6: Emit: [1] (7) \n"
     "7: Halt: <1> 1 \n"
     "end:\n"},
    {"immediate every", ic8, "module M: input S; output O; every immediate S do emit O end every end module\n",
     "statements: 6\n"
     "startpoint: 3\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Watchdog: {2} <0> \n"
     "2: Present: [0] (4 ,1) \n"
     "3: Present: [0] (4 ,5) \n"
     "4: Emit: [1] (5) \n"
     "5: Pause: (5) <1> 1 \n"
     "end:\n"},
    {"counted upto", ic8, "module M: input S; output O; do emit O upto 2 S end module\n",
     "statements: 7\n"
     "startpoint: 6\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Emit: [1] (2) \n"
     "2: Pause: (2) <3> 1 \n"
     "3: Watchdog: {4} <0> \n"
     "4: Present: [0] (5,3 ) \n"
     "5: Test: [4] (0,3 ) \n"
     "6: Action: [3] (1) \n"
     "end:\n"},
    {"immediate abort", ic8, "module M: input S; abort halt when immediate S end module\n",
     "statements: 5\n"
     "startpoint: 4\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Pause: (1) <2> 1 \n"
     "2: Watchdog: {3} <0> \n"
     "3: Present: [0] (0,2 ) \n"
     "4: Present: [0] (0,1 ) \n"
     "end:\n"},
    {"counted abort with handler ic7", ic7, "module M: input S; output O; abort halt when 2 S do emit O end abort end module\n",
     "statements: 7\n"
     "startpoint: 5\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Halt: <2> 1 \n"
     "2: Watchdog: {3} <0> \n"
     "3: Present: [0] (4,2 ) \n"
     "4: Test: [3] (6 ,2 ) \n"
     "5: Action: [2] (1) \n"
     "6: Emit: [1] (0) \n"
     "end:\n"},
    {"composite test ic6", ic6, "module M: input A, B, C; output O, P; present [(A or B) and not C] then emit O else emit P end present end module\n",
     "statements: 8\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Present: [0] (2,3) \n"
     "2: Access: [1] (5) \n"
     "3: Present: [1] (5,4) \n"
     "4: Access: [2] (7) \n"
     "5: Present: [2] (7,6) \n"
     "6: Emit: [3] (0) \n"
     "7: Emit: [4] (0) \n"
     "end:\n"},
    {"composite await ic7", ic7, "module M: input A, B, C; await [(A or B) and not C] end module\n",
     "statements: 4\n"
     "startpoint: 1\n"
     "goloops: 0\n"
     "exitlevels: 0\n"
     "0: Return: 0 \n"
     "1: Halt: <2> 1 \n"
     "2: Watchdog: {3} <0> \n"
     "3: Present: [and:(or:(0, 1), not:(2))] (0,2) \n"
     "end:\n"},
};

// ValuesIn takes every element of the array, so a new row becomes a test without any change here.
// The function given last builds the final part of each test's name; without it the tests would be
// known by their index, which changes when a row is inserted.
INSTANTIATE_TEST_SUITE_P(Cases, PreemptCode, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // A copy, because the row's name is a string literal and must not be
                             // written to.
                             std::string name = info.param.name;
                             // The framework accepts only letters, digits and underscores in a
                             // test name, so "trap exited in its body" becomes
                             // "trap_exited_in_its_body". The loop variable is a reference so that
                             // the change reaches the string, and the cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char &ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             // The framework refuses duplicate names, so two rows must differ in
                             // more than blanks and punctuation: "a b" and "a-b" would both become
                             // "a_b".
                             return name;
                         });

// Exits are coded by their pure and valued forms only; reaching the base is a fault of the caller.
TEST(PreemptCodeDeath, BaseExitIsAnInternalError) {
    // A pure exit supplies the base part that the test needs. It is built by hand, without a
    // parse, hence the marker for no source position.
    PureExit exit_node(new Identifier("T"), TheNoTextPointer);
    Exit &base = exit_node;
    // Naming the class in the call switches off virtual dispatch; a plain call to Code could run
    // the derived form instead. The statement runs in a child process, so the exit does not end
    // the test program. The child must exit normally with code 1, which a crash would not satisfy,
    // and its error output must match the pattern, where the dots are escaped to match only dots.
    // The arguments are fresh objects that merely fill the parameter list.
    EXPECT_EXIT(base.Exit::Code(new front::TableIndexRef, new front::TableIndexRef, new front::TableIndexRef,
                                new front::TableIndexRefStack, 0),
                ::testing::ExitedWithCode(1), "Internal error #2\\.6\\.1: \"code\"");
}

}  // namespace
