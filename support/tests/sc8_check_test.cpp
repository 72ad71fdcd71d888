// The sc8 check on a small module the chain would write, each case one piece of it changed: the
// fault's line and token as the automaton generator's grammar would name them, or none.
#include <gtest/gtest.h>

#include <string>

#include "support/format_check.h"
#include "support/tests/changed_text.h"
#include "tessil/test_hooks.h"

namespace {

const std::string Good =
    "-- O is emitted when I is present, from the second instant on.\n"  // 1
    "sc8: main: module: emit\n"                                           // 2
    "instances: 1\n"                                                      // 3
    "root: 0\n"                                                           // 4
    "0: emit 0 \"\" \"emit.zmbl\" %lc: 1 1 0%\n"                          // 5
    "end:\n"                                                              // 6
    "signals: 2\n"                                                        // 7
    "0: input: I 0 pure: bool: 0 0 previous: -\n"                         // 8
    "1: output: O 1 single: 1 - - - - previous: -\n"                      // 9
    "end:\n"                                                              // 10
    "variables: 2\n"                                                      // 11
    "0: $0 %sigbool: 0%\n"                                                // 12
    "1: $1 %sigval: 1%\n"                                                 // 13
    "end:\n"                                                              // 14
    "actions: 2\n"                                                        // 15
    "0: input: 0\n"                                                       // 16
    "1: output: 1 %lc: 3 5 0%\n"                                          // 17
    "end:\n"                                                              // 18
    "pauses: 1\n"                                                         // 19
    "0: %lc: 4 1 0%\n"                                                    // 20
    "end:\n"                                                              // 21
    "nets: 6 registers: 2 signals: 2\n"                                   // 22
    "0: I 0 0/0 inp: 0 ift: 0 0\n"                                        // 23
    "1: BOOT_REGISTER 0 0/0 reg: $1 $0\n"                                 // 24
    "2: O 0 0/0 outp: 1 act: 1 0 and: (0 !1 !5)\n"                        // 25
    "3: K0 0 0/0 K0: $0\n"                                                // 26
    "4: K1 0 0/0 K1: $1\n"                                                // 27
    "5: P 0 0/0 pause: 0 access: (1) reg: $0 2\n"                         // 28
    "end:\n"                                                              // 29
    "endmodule:\n";                                                       // 30

std::string Replaced(const std::string &from, const std::string &to) {
    return formatcheck_test::ChangedText(Good, from, to);
}

// The name serves only to tell the cases apart in a failure message. The other members are the
// input and the answer expected for it.
struct Case {
    const char *name;
    // A std::string and not a C string, because one case carries a NUL in its middle and the bytes
    // behind it must reach the check as well.
    std::string text;
    int line;           // 0: the text is taken
    const char *token;  // the token the fault names
};

TEST(Sc8Check, OneFaultAtItsLine) {
    // The net count has slack that the signal count lacks: with six rows given, 12 is taken and 13
    // is refused, while three signals announced for two rows are already a fault. In the unknown
    // byte's case the blank after \xff ends the escape; a hex digit right behind it would be read
    // as part of the byte.
    const Case cases[] = {
        {"as written", Good, 0, ""},
        {"no module at all", "", 0, ""},
        {"another module after", Good + Good, 0, ""},
        {"comment after the end", Good + "-- done\n", 0, ""},
        {"empty pragma after the end", Good + "%%\n", 0, ""},
        {"unknown byte skipped", Replaced("root: 0", "root: \xff 0"), 0, ""},
        {"nets left as placeholders", Replaced("nets: 6", "nets: 12"), 0, ""},
        // A register's pause is numbered by the generator, not looked up in the pause table.
        {"pause past the pause table", Replaced("pause: 0", "pause: 1"), 0, ""},
        {"NUL and text after the end", Good + std::string("\0x\n", 3), 31, "\\0"},
        {"text after the end", Good + "x\n", 31, "x"},
        {"pragma after the end", Good + "%lc: 1 1 0%\n", 31, "lc: 1 1 0"},
        {"header alone after the end", Good + "sc8:\n", 32, "end of file"},
        {"carriage return", Replaced("root: 0\n", "root: 0\r\n"), 4, "\\r"},
        {"number of a leading zero", Replaced("nets: 6", "nets: 06"), 22, "06"},
        {"number past the largest int", Replaced("root: 0", "root: 2147483648"), 4, "2147483648"},
        {"signed row", Replaced("1: output: O", "+1: output: O"), 9, "+"},
        {"signal row given twice", Replaced("1: output: O", "0: output: O"), 9, ":"},
        {"signal row past the count", Replaced("1: output: O", "2: output: O"), 9, ":"},
        {"signal row missing", Replaced("signals: 2\n0", "signals: 3\n0"), 10, "end:"},
        {"huge signal count", Replaced("signals: 2\n0", "signals: 2000000000\n0"), 10, "end:"},
        {"input signal without bool", Replaced("pure: bool: 0 0 previous", "pure: previous"), 8, "previous:"},
        {"name written as a label", Replaced("module: emit", "module: emit:"), 2, ":"},
        {"wrong variable pragma", Replaced("%sigval: 1%", "%sigval: x%"), 13, "sigval: x"},
        {"pragma of two pieces", Replaced("%lc: 3 5 0%", "%lc: 3,5 0%"), 0, ""},
        {"variable value of a pure signal", Replaced("%sigval: 1%", "%sigval: 0%"), 13, "sigval: 0"},
        {"pragma after a table", Replaced("end:\nactions:", "end: %lc: 1 1 0%\nactions:"), 14, "lc: 1 1 0"},
        {"action of an unknown kind", Replaced("0: input: 0", "0: present: 0"), 16, "present:"},
        {"net row given twice", Replaced("5: P 0", "4: P 0"), 28, ":"},
        {"net row past the count", Replaced("5: P 0", "6: P 0"), 28, ":"},
        {"nets announced past those given", Replaced("nets: 6", "nets: 13"), 29, "end:"},
        {"huge net count", Replaced("nets: 6", "nets: 2000000000"), 29, "end:"},
        {"net past the table", Replaced("!1 !5)", "!1 !6)"), 25, "6"},
        {"net past the constants", Replaced("K1: $1", "K1: $2"), 27, "2"},
        {"net in an access list past the table", Replaced("access: (1)", "access: (9)"), 28, "9"},
        {"signal past its table", Replaced("outp: 1", "outp: 2"), 25, "2"},
        {"action past its table", Replaced("ift: 0 0", "ift: 2 0"), 23, "2"},
        {"register without its initial value", Replaced("reg: $0 2", "reg: 2"), 28, "2"},
        {"register's initial value past 1", Replaced("reg: $1 $0", "reg: $2 $0"), 24, "2"},
        {"register's initial value past the largest int", Replaced("reg: $0 2", "reg: $2147483647 2"), 28,
         "2147483647"},
        // The generator gives each input signal one input net.
        {"two input nets of a signal", Replaced("3: K0 0 0/0 K0: $0", "3: I 0 0/0 inp: 0 ift: 0 0"), 26, "0"},
        {"pragma inside a net", Replaced("K0: $0", "%lc: 1 1 0% K0: $0"), 26, "lc: 1 1 0"},
        {"no endmodule", Replaced("endmodule:\n", ""), 30, "end of file"},
    };
    for (const Case &c : cases) {
        // Taken afresh for each case, since the counter is a global that other tests may have
        // moved; only the difference made by this one call counts.
        const int reported = tessil_test::syntax_errors;
        // The length is passed along with the pointer, so a NUL inside the text does not end it
        // early.
        auto fault = formatcheck::CheckText(formatcheck::Format::Sc8, c.text.data(), c.text.size());
        // The fault is the check's answer: nothing is reported on the reader's behalf.
        EXPECT_EQ(tessil_test::syntax_errors, reported) << c.name;
        // Lines count from 1, so 0 is free to mean that no fault is expected. The case is finished
        // here, as there is no fault whose members could be read below.
        if (c.line == 0) {
            EXPECT_FALSE(fault) << c.name << ": " << (fault ? fault->what + " at " + fault->token : "");
            continue;
        }
        // An assertion and not an expectation: the next lines read through the fault, so its
        // absence must leave the test at once, and the cases after this one are then not run.
        ASSERT_TRUE(fault) << c.name;
        // The wording of the fault is only printed, never compared, so it can be changed without
        // touching the table.
        EXPECT_EQ(fault->line, c.line) << c.name << ": " << fault->what;
        EXPECT_EQ(fault->token, c.token) << c.name << ": " << fault->what;
    }
}

}  // namespace
