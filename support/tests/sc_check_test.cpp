// The sc check on a small module the chain would write, each case one piece of it changed: the
// fault's line and token, or none.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/format_check.h"
#include "support/tests/changed_text.h"
#include "tessil/test_hooks.h"

namespace {

// The cases quote the line numbers on the right, so they must follow any line added or dropped.
// The counts and references fit exactly: seven nets, one "reg:", one "halting:" and one "return:".
// Action 0 is a test, used by net 0's "ift:", and action 1 an output, used by net 2's "act:";
// swapping either number is a fault. A net may cover several lines, as net 1 does from 22 to 24,
// and its fault is expected on the line of the piece at fault, not on the row's first.
const std::string Good =
    "sc6:\n"                                           // 1
    "module: M\n"                                      // 2
    "instances: 1\n"                                   // 3
    "root: 0\n"                                        // 4
    "0: M 0 \"\" \"m.zmbl\"\n"                         // 5
    "end:\n"                                           // 6
    "signals: 2\n"                                     // 7
    "0: input: I 0 pure:\n"                            // 8
    "1: output: O 1 pure:\n"                           // 9
    "end:\n"                                           // 10
    "actions: 2\n"                                     // 11
    "0: present: 0\n"                                  // 12
    "1: output: 1\n"                                   // 13
    "end:\n"                                           // 14
    "halts: 1\n"                                       // 15
    "0: %lc: 4 1 0%\n"                                 // 16
    "end:\n"                                           // 17
    "nets: 7\n"                                        // 18
    "registers: 1\n"                                   // 19
    "signals: 2\n"                                     // 20
    "0: I__I_ in: 0 ift: 0\n"                          // 21
    "1: GO_0_\n"                                       // 22
    "and: (0 !4)\n"                                    // 23
    "%inst: 0% %lc: 3 5 0%\n"                          // 24
    "2: O__O_ out: 1 act: 1\n"                         // 25
    "access: (0 )\n"                                   // 26
    "1\n"                                              // 27
    "3: RET_ return: 0\n"                              // 28
    "$0\n"                                             // 29
    "4: PAUSE_REG_ halt: 0\n"                          // 30
    "reg: $1 6\n"                                      // 31
    "5: HALT_ halting:\n"                              // 32
    "!4\n"                                             // 33
    "6: IN_\n"                                         // 34
    "or: (1 $0)\n"                                     // 35
    "end:\n"                                           // 36
    "\n"                                               // 37
    "endmodule:\n";                                    // 38

std::string Replaced(const std::string &from, const std::string &to) {
    return formatcheck_test::ChangedText(Good, from, to);
}

// The text with its first "from" made "to".
std::string Renamed(std::string text, const std::string &from, const std::string &to) {
    // The text came in by value, so it can be moved on: the caller's string, here Good, keeps its
    // module M while the result gets the name N.
    return formatcheck_test::ChangedText(std::move(text), from, to);
}

// One input and its expected answer; the name appears only in failure messages.
struct Case {
    const char *name;
    // May hold a NUL, which a plain C string would take for its end.
    std::string text;
    int line;           // 0: the text is taken
    const char *token;  // the token the fault names
};

TEST(ScCheck, OneFaultAtItsLine) {
    const Case cases[] = {
        {"as written", Good, 0, ""},
        {"another module after", Good + Renamed(Good, "module: M\n", "module: N\n"), 0, ""},
        {"the same module again", Good + Good, 40, "M"},
        {"comment after the end", Good + "-- done\n", 0, ""},
        {"NUL and text after the end", Good + std::string("\0x\n", 3), 39, "\\0"},
        {"text after the end", Good + "x\n", 40, "end of file"},
        {"pragma after the end", Good + "%lc: 1 1 0%\n", 40, "end of file"},
        {"place with a dollar", Replaced("%lc: 3 5 0%", "%lc: 7 $ 0%"), 24, "%lc: 7 $ 0%"},
        {"place past the largest int", Replaced("%lc: 3 5 0%", "%lc: 99999999999 5 0%"), 24,
         "%lc: 99999999999 5 0%"},
        {"place of two colons", Replaced("%lc: 3 5 0%", "%lc::%"), 24, "%lc::%"},
        {"place of a missing instance", Replaced("%lc: 3 5 0%", "%lc: 3 5 1%"), 24, "%lc: 3 5 1%"},
        {"action row missing", Replaced("actions: 2", "actions: 3"), 14, "end:"},
        // A signal's previous one: "first:" or a plain number, as the analyser reads it.
        {"previous signal", Replaced("1: output: O 1 pure:", "1: output: O 1 pure: %previous: 0%"), 0, ""},
        {"previous of none", Replaced("1: output: O 1 pure:", "1: output: O 1 pure: %previous: first:%"), 0, ""},
        {"previous signed", Replaced("1: output: O 1 pure:", "1: output: O 1 pure: %previous: +0%"), 9,
         "%previous: +0%"},
        {"previous negative", Replaced("1: output: O 1 pure:", "1: output: O 1 pure: %previous: -1%"), 9,
         "%previous: -1%"},
        {"previous a dollar", Replaced("1: output: O 1 pure:", "1: output: O 1 pure: %previous: $%"), 9,
         "%previous: $%"},
        {"previous of a leading zero", Replaced("1: output: O 1 pure:", "1: output: O 1 pure: %previous: 00%"), 9,
         "%previous: 00%"},
        {"signed action operand", Replaced("0: present: 0", "0: present: +0"), 12, "+"},
        {"signed output action", Replaced("1: output: 1\n", "1: output: +1\n"), 13, "+"},
        {"net row given twice", Replaced("6: IN_", "5: IN_"), 34, ":"},
        {"net row past the count", Replaced("6: IN_", "7: IN_"), 34, ":"},
        {"net row missing", Replaced("nets: 7", "nets: 8"), 36, "end:"},
        {"net row of a leading zero", Replaced("6: IN_", "06: IN_"), 34, "06"},
        {"operand past the table", Replaced("and: (0 !4)", "and: (0 !7)"), 23, "7"},
        {"constant net two", Replaced("or: (1 $0)", "or: (1 $2)"), 35, "2"},
        {"constant apart from its dollar", Replaced("or: (1 $0)", "or: (1 $ 0)"), 35, "0"},
        {"signed operand", Replaced("and: (0 !4)", "and: (0 +4)"), 23, "+"},
        {"signal past the table", Replaced("in: 0 ift: 0", "in: 2 ift: 0"), 21, "2"},
        {"input tests an output action", Replaced("in: 0 ift: 0", "in: 0 ift: 1"), 21, "1"},
        {"output runs a test action", Replaced("out: 1 act: 1", "out: 1 act: 0"), 25, "0"},
        {"halt past the table", Replaced("halt: 0", "halt: 1"), 30, "1"},
        {"register of an expression", Replaced("reg: $1 6", "reg: $1 or: (6)"), 31, "or:"},
        {"register initial value 2", Replaced("reg: $1 6", "reg: $2 6"), 31, "2"},
        // "$1" and what is glued to it are one word to the analyser.
        {"register's value a line before its net", Replaced("reg: $1 6", "reg: $1\n6"), 0, ""},
        {"register's value glued to a constant", Replaced("reg: $1 6", "reg: $1$0"), 31, "$"},
        {"constant glued to a net", Replaced("or: (1 $0)", "or: ($0 1)"), 0, ""},
        {"constant glued to the next", Replaced("or: (1 $0)", "or: ($0$1)"), 35, "$"},
        {"constant glued to a word", Replaced("or: (1 $0)", "or: ($0x)"), 35, "x"},
        {"net's name glued to a constant", Replaced("6: IN_\nor: (1 $0)", "6: IN_$0"), 34, "$"},
        {"net's name apart from a constant", Replaced("6: IN_\nor: (1 $0)", "6: IN_ $0"), 0, ""},
        {"registers fewer than given", Replaced("registers: 1", "registers: 2"), 36, "end:"},
        {"registers more than given", Replaced("registers: 1", "registers: 0"), 31, "1"},
        {"no halting net", Replaced("5: HALT_ halting:", "5: HALT_"), 36, "end:"},
        {"no return net", Replaced("3: RET_ return: 0", "3: RET_"), 36, "end:"},
        {"second halting net", Replaced("6: IN_", "6: IN_ halting:"), 34, "halting:"},
        {"pragma inside a net", Replaced("access: (0 )", "access: %inst: 0% (0 )"), 26, "("},
        {"pragma before endmodule", Replaced("end:\n\nendmodule:", "end:\n%inst: 0%\nendmodule:"), 38,
         "endmodule:"},
        {"single presence without its or", Replaced("1: GO_0_\n", "1: GO_0_ single: 1\n"), 23, "and:"},
        {"too many nets", Replaced("nets: 7", "nets: 2000000000"), 18, "2000000000"},
    };
    for (const Case &c : cases) {
        // The counter is shared by the whole test program, so each case compares it with its own
        // starting value and not with zero.
        const int reported = tessil_test::syntax_errors;
        // Pointer and size together give the text's extent, so the bytes after a NUL are part of
        // what is checked.
        auto fault = formatcheck::CheckText(formatcheck::Format::Sc, c.text.data(), c.text.size());
        // The fault is the check's answer: nothing is reported on the reader's behalf.
        EXPECT_EQ(tessil_test::syntax_errors, reported) << c.name;
        // No real line is numbered 0, so it can mark the texts that must be taken. Such a case
        // ends here, before the lines that read the fault.
        if (c.line == 0) {
            EXPECT_FALSE(fault) << c.name << ": " << (fault ? fault->what : "");
            continue;
        }
        // Stops the whole test when a fault is missing, because reading its line and token would
        // then have nothing to read from. A wrong line or token below only fails its own case, and
        // the loop goes on.
        ASSERT_TRUE(fault) << c.name;
        // The fault's description goes into the message alone; line and token are what the table
        // fixes.
        EXPECT_EQ(fault->line, c.line) << c.name << ": " << fault->what;
        EXPECT_EQ(fault->token, c.token) << c.name << ": " << fault->what;
    }
}

}  // namespace
