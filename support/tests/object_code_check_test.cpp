// The check of ssc and oc: a well-formed file of each is taken, and each file made by changing one
// piece of it is refused at the line of the change, with what is wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/format_check.h"
#include "support/tests/changed_text.h"

namespace {

using formatcheck::CheckText;
using formatcheck::Format;

// Every table the equations need, an action of each kind an equation names, a valued signal, two
// registers, one of them a halt.
const std::string goodSsc =
    "ssc5:\n"                                          // 1
    "module: m\n"                                      // 2
    "instances: 1\n"                                   // 3
    "root: 0\n"                                        // 4
    "0: m 0 \".\" \"m.zmbl\" %lc: 1 1 0%\n"            // 5
    "end:\n"                                           // 6
    "signals: 3\n"                                     // 7
    "0: input: A 1 pure: bool: 0 %lc: 2 7 0%\n"        // 8
    "1: output: O 3 single: 1 %lc: 3 8 0%\n"           // 9
    "2: local: pure: %name: L%\n"                      // 10
    "end:\n"                                           // 11
    "variables: 2\n"                                   // 12
    "0: $0 %sigbool: 0%\n"                             // 13
    "1: $1 %sigval: 1%\n"                              // 14
    "end:\n"                                           // 15
    "actions: 5\n"                                     // 16
    "0: call: $0 (0) (@$0)\n"                          // 17
    "1:  present: 0 %lc: 2 7 0%\n"                     // 18
    "2:  if: 1\n"                                      // 19
    "3:  output: 1\n"                                  // 20
    "4:  reset: 1\n"                                   // 21
    "end:\n"                                           // 22
    "halts: 2\n"                                       // 23
    "0: %lc: 1 1 0%\n"                                 // 24
    "1: %lc: 4 1 0%\n"                                 // 25
    "end:\n"                                           // 26
    "-- nets 9\n"                                      // 27
    "equations: 6\n"                                   // 28
    "registers: 2\n"                                   // 29
    "return: 3 0\n"                                    // 30
    "halting: 2\n"                                     // 31
    "0: wire: and:(5,@1)\n"                            // 32
    " %name: A_%%inst: 0%\n"                           // 33
    "1: act:3 cond:0\n"                                // 34
    " %name: O_%%emitted: 1%\n"                        // 35
    "2: wire: or:(0,! 4)\n"                            // 36
    " %name: H_%%inst: 0%\n"                           // 37
    "3: wire: !$1\n"                                   // 38
    " %name: R_%\n"                                    // 39
    "4: reg1: !$1\n"                                   // 40
    " %name: BOOT_%\n"                                 // 41
    "5: reg0: 0 halt:1\n"                              // 42
    " %name: PAUSE_%\n"                                // 43
    "end:\n"                                           // 44
    "\n"                                               // 45
    "endmodule:\n";                                    // 46

const std::string goodOc =
    "oc5:\n"                                           // 1
    "module: T\n"                                      // 2
    "signals: 2\n"                                     // 3
    "0: input: A 0 pure: bool: 0\n"                    // 4
    "1: output: X 1 pure:\n"                           // 5
    "end:\n"                                           // 6
    "variables: 1\n"                                   // 7
    "0: $0\n"                                          // 8
    "end:\n"                                           // 9
    "actions: 2\n"                                     // 10
    "0: present: 0\n"                                  // 11
    "1: output: 1\n"                                   // 12
    "end:\n"                                           // 13
    "halts: 1\n"                                       // 14
    "0:\n"                                             // 15
    "end:\n"                                           // 16
    "states: 1\n"                                      // 17
    "startpoint: 0\n"                                  // 18
    "calls: 1\n"                                       // 19
    "0: 0 (1 <0>) (<0>) %haltset: 0%\n"                // 20
    "end:\n"                                           // 21
    "endmodule:\n";                                    // 22

struct Change {
    const char *name;
    const char *find;     // the first place of the good file changed
    std::string replace;  // what it becomes
    int line;             // the line the fault names
    const char *what;     // part of what the fault says
};

std::string Changed(const std::string &good, const Change &c) {
    return formatcheck_test::ChangedText(good, c.find, c.replace);
}

void ExpectRefused(Format format, const std::string &good, const Change &c) {
    const std::string text = Changed(good, c);
    const auto fault = CheckText(format, text.data(), text.size());
    ASSERT_TRUE(fault.has_value()) << c.name;
    EXPECT_EQ(fault->line, c.line) << c.name << ": " << fault->what << " at \"" << fault->token << "\"";
    EXPECT_NE(fault->what.find(c.what), std::string::npos) << c.name << ": " << fault->what;
}

TEST(ObjectCodeCheck, TakesWellFormedFiles) {
    EXPECT_FALSE(CheckText(Format::Ssc, goodSsc.data(), goodSsc.size()).has_value());
    EXPECT_FALSE(CheckText(Format::Oc, goodOc.data(), goodOc.size()).has_value());
    // What may follow a module: blanks, comments, another module (which takes the header before).
    for (const char *tail : {"\n\n  \t\n", "-- a comment\n", "module: n\nequations: 1\nregisters: 0\n"
                                                               "return: 0 0\nhalting: 0\n0: wire: $1\nend:\nendmodule:\n"}) {
        const std::string text = goodSsc + tail;
        EXPECT_FALSE(CheckText(Format::Ssc, text.data(), text.size()).has_value()) << tail;
    }
    // Sequential code may read an action equation's value, and run a test as an action.
    const std::string sequential = Changed(Changed(goodSsc, {"", "ssc5:\n", "ssc5: sequential:\n", 0, ""}),
                                           {"", "or:(0,! 4)", "or:(1,! 4)", 0, ""});
    const std::string sequentialTest = Changed(sequential, {"", "1: act:3", "1: act:2", 0, ""});
    EXPECT_FALSE(CheckText(Format::Ssc, sequential.data(), sequential.size()).has_value());
    EXPECT_FALSE(CheckText(Format::Ssc, sequentialTest.data(), sequentialTest.size()).has_value());
}

TEST(ObjectCodeCheck, RefusesEachDamagedSscAtItsLine) {
    const Change changes[] = {
        // An action equation runs an action an equation may name: a test would call its own wire.
        {"action equation names an if: action", "1: act:3", "1: act:2", 34, "bad action number"},
        {"action equation names a present: action", "1: act:3", "1: act:1", 34, "bad action number"},
        {"action equation names no action", "1: act:3", "1: act:7", 34, "bad action number"},
        {"equation tests an output action", "and:(5,@1)", "and:(5,@3)", 32, "bad test action"},
        {"equation tests a call", "and:(5,@1)", "and:(5,@0)", 32, "bad test action"},
        {"return past the equations", "return: 3 0", "return: 16 0", 30, "bad equation number"},
        {"halting past the equations", "halting: 2", "halting: 16", 31, "bad halting equation"},
        {"return names an action equation", "return: 3 0", "return: 1 0", 30, "bad equation reference"},
        {"halting names an action equation", "halting: 2", "halting: 1", 31, "bad equation reference"},
        {"halting negated", "halting: 2", "halting: !2", 31, "syntax error"},
        {"bool: variable past the table", "pure: bool: 0", "pure: bool: 2", 8, "bad signal declaration"},
        {"value variable past the table", "single: 1", "single: 5", 9, "bad signal variable"},
        {"signal names an action past the table", "input: A 1", "input: A 5", 8, "bad signal declaration"},
        {"previous: past the signals", "%name: L%", "%name: L%%previous: 7%", 10, "bad signal number"},
        {"emitted: past the signals", "%emitted: 1%", "%emitted: 3%", 35, "bad signal number"},
        {"action row given twice", "4:  reset: 1", "3:  reset: 1", 21, "given twice"},
        {"signal row given twice", "2: local: pure:", "1: local: pure:", 10, "given twice"},
        {"equation row given twice", "3: wire: !$1", "2: wire: !$1", 38, "given twice"},
        {"action row past the table", "4:  reset: 1", "5:  reset: 1", 21, "out of range"},
        {"actions past the largest count", "actions: 5", "actions: 2147483645", 16, "bad table count"},
        // The registers' slots move with the count: row 0 reads a wire's slot after its own.
        {"equations far more than given", "equations: 6", "equations: 2000000000", 32, "unsorted equation"},
        {"more registers than equations", "registers: 2", "registers: 7", 29, "bad equation count"},
        {"register in a wire's slot", "4: reg1: !$1", "4: wire: !$1", 40, "bad equation number"},
        {"wire reads a later wire", "or:(0,! 4)", "or:(3,! 4)", 36, "unsorted equation"},
        {"wire reads itself", "or:(0,! 4)", "or:(2,! 4)", 36, "unsorted equation"},
        {"wire reads an action equation", "or:(0,! 4)", "or:(1,! 4)", 36, "bad equation reference"},
        {"register reads two wires", "reg0: 0 halt:1", "reg0: and:(0,2) halt:1", 42, "bad register input"},
        {"register's halt past the table", "halt:1", "halt:2", 42, "bad halt number"},
        {"equation of a missing instance", "%name: A_%%inst: 0%", "%name: A_%%inst: 1%", 33, "bad instance"},
        {"locator of a missing instance", "1:  present: 0 %lc: 2 7 0%", "1:  present: 0 %lc: 2 7 1%", 18,
         "bad instance"},
        {"malformed locator", "%lc: 3 8 0%", "%lc: 3 $ 0%", 9, "wrong pragma"},
        {"sigval: of a pure signal", "%sigval: 1%", "%sigval: 0%", 14, ""},
        {"signed number", "present: 0", "present: +0", 18, "syntax error"},
        {"number with a leading zero", "present: 0", "present: 00", 18, "bad number"},
        {"number past the largest int", "present: 0", "present: 2147483648", 18, "bad number"},
        {"root has a father", "0: m 0 \".\"", "0: m - \".\"", 5, "bad father instance"},
        {"type of a variable missing", "1: $1 %sigval", "1: 3 %sigval", 14, "bad type number"},
        {"call of a variable missing", "call: $0 (0)", "call: $0 (4)", 17, "bad action"},
        // A predefined procedure assigns its one value to its one reference.
        {"call without its reference", "call: $0 (0)", "call: $0 ( )", 17, "bad action"},
        {"call with two references", "call: $0 (0)", "call: $0 (0,1)", 17, "bad action"},
        {"call without its value", "(@$0)\n", "()\n", 17, "bad action"},
        {"call with two values", "(@$0)\n", "(@$0,@$0)\n", 17, "bad action"},
        // Only a value with a combining function is combined: the readers call the function.
        {"combine of a single signal", "4:  reset: 1", "4:  combine: 1 @$0", 21, "bad action"},
        {"text after the module", "endmodule:\n", "endmodule:\nanything at all\n", 47, "syntax error"},
        {"NUL then text after the module", "endmodule:\n", std::string("endmodule:\n\0tail\n", 17), 47,
         "syntax error"},
        {"module without end", "\nendmodule:\n", "\n", 46, "syntax error"},
    };
    for (const Change &c : changes) ExpectRefused(Format::Ssc, goodSsc, c);
}

// A call gives a declared procedure the references and values its row declares; a multiple
// signal's value is combined.
TEST(ObjectCodeCheck, CallsAndCombinationsFitTheirDeclarations) {
    const std::string declared =
        Changed(Changed(goodSsc, {"", "signals: 3", "procedures: 1\n0: p ($1) ($1,$0)\nend:\nsignals: 3", 0, ""}),
                {"", "single: 1", "multiple: 1 $5", 0, ""});
    const std::string taken =
        Changed(Changed(declared, {"", "call: $0 (0) (@$0)", "call: 0 (1) (@$0,@$1)", 0, ""}),
                {"", "4:  reset: 1", "4:  combine: 1 @$0", 0, ""});
    const auto fault = CheckText(Format::Ssc, taken.data(), taken.size());
    EXPECT_FALSE(fault.has_value()) << fault->what << " at line " << fault->line;
    const Change changes[] = {
        {"one value fewer", "(@$0,@$1)", "(@$0)", 20, "bad action"},
        {"one value more", "(@$0,@$1)", "(@$0,@$1,@$1)", 20, "bad action"},
        {"one reference more", "call: 0 (1)", "call: 0 (1,0)", 20, "bad action"},
        {"no reference", "call: 0 (1)", "call: 0 ()", 20, "bad action"},
    };
    for (const Change &c : changes) ExpectRefused(Format::Ssc, taken, c);
}

// The source-place and name pragmas of nearly every line are read in their usual spelling without
// the pragma parser: every spelling, usual or not, gets the parser's verdict.
TEST(ObjectCodeCheck, SourcePlacesAndNamesReadInEverySpellingAlike) {
    struct Case {
        const char *find, *replace;
        int line;          // 0: taken
        const char *what;  // part of what the fault says
    };
    const Case cases[] = {
        {"%inst: 0%\n", "%inst: 1%\n", 33, "bad instance number"},
        {"%inst: 0%\n", "%inst:  1%\n", 33, "bad instance number"},
        {"%inst: 0%\n", "%inst: 00%\n", 0, ""},
        {"%inst: 0%\n", "%inst:0%\n", 0, ""},
        {"%inst: 0%\n", "%inst: 0 0%\n", 33, "wrong pragma"},
        {"%inst: 0%\n", "%inst: %\n", 33, "wrong pragma"},
        {"%lc: 2 7 0%", "%lc: 2 7 1%", 8, "bad instance number"},
        {"%lc: 2 7 0%", "%lc:  2 7 1%", 8, "bad instance number"},
        {"%lc: 2 7 0%", "%lc: 2 7 00%", 0, ""},
        {"%lc: 2 7 0%", "%lc:2 7 0%", 0, ""},
        {"%lc: 2 7 0%", "%lc: 2 7 0 %", 0, ""},
        {"%lc: 2 7 0%", "%lc: 2 7%", 8, "wrong pragma"},
        {"%lc: 2 7 0%", "%lc: 2 7 0 0%", 8, "wrong pragma"},
        {"%lc: 2 7 0%", "%lc: 2147483648 7 0%", 8, "wrong pragma"},
        {"%name: L%", "%name:L%", 0, ""},
        {"%name: L%", "%name:  L%", 0, ""},
        {"%name: L%", "%name: L M%", 10, "wrong pragma"},
        {"%name: L%", "%name:%", 10, "wrong pragma"},
    };
    for (const Case &c : cases) {
        const std::string text = formatcheck_test::ChangedText(goodSsc, c.find, c.replace);
        const auto fault = CheckText(Format::Ssc, text.data(), text.size());
        if (c.line == 0) {
            EXPECT_FALSE(fault.has_value()) << c.replace << ": " << (fault ? fault->what : "");
            continue;
        }
        ASSERT_TRUE(fault.has_value()) << c.replace;
        EXPECT_EQ(fault->line, c.line) << c.replace;
        EXPECT_EQ(fault->token, std::string(c.replace).substr(0, std::string(c.replace).find('\n'))) << c.replace;
        EXPECT_NE(fault->what.find(c.what), std::string::npos) << c.replace << ": " << fault->what;
    }
}

// A file of another format is left to its reader, which refuses its version at the header.
TEST(ObjectCodeCheck, LeavesAnotherFormatToItsReader) {
    const std::string text = Changed(goodSsc, {"", "ssc5:", "oc5:", 0, ""});
    EXPECT_FALSE(CheckText(Format::Ssc, text.data(), text.size()).has_value());
    EXPECT_FALSE(CheckText(Format::Oc, goodSsc.data(), goodSsc.size()).has_value());
    const std::string cut = "ssc5:\nmodule: M\n";
    EXPECT_FALSE(CheckText(Format::Oc, cut.data(), cut.size()).has_value());
    EXPECT_TRUE(CheckText(Format::Ssc, cut.data(), cut.size()).has_value());
}

// A header the format does not take is refused by the readers once its word is whole: a refused
// blank or a NUL right after it is refused first, at the header's line, as every reader meets it.
TEST(ObjectCodeCheck, RefusesAFaultRightAfterAnUnknownHeader) {
    struct Case {
        Format format;
        std::string header;
        const char *token;
    } cases[] = {
        {Format::Ssc, "ssc5\v:", "\\v"}, {Format::Ssc, "ssc6:\r", "\\r"},  {Format::Oc, "oc5\v:", "\\v"},
        {Format::Oc, "oc6: \r", "\\r"},  {Format::Sc, "sc5\v:", "\\v"},    {Format::Ssc, std::string("ssc5\0:", 6), "\\0"},
    };
    for (const Case &c : cases) {
        const std::string text = c.header + "\nmodule: M\nendmodule:\n";
        const auto fault = CheckText(c.format, text.data(), text.size());
        ASSERT_TRUE(fault.has_value()) << c.token;
        EXPECT_EQ(fault->line, 1) << c.token;
        EXPECT_EQ(fault->token, c.token);
    }
    // Followed by what a reader reads on, the header is left to the readers' version message.
    for (const char *text : {"ssc6:\nmodule: M\nendmodule:\n", "ssc5 :\nmodule: M\nendmodule:\n"})
        EXPECT_FALSE(CheckText(Format::Ssc, text, std::strlen(text)).has_value()) << text;
}

// Every reader of an ssc needs its equations: a module of declarations alone is refused at its end.
TEST(ObjectCodeCheck, AnSscModuleHoldsItsEquations) {
    const std::string text = goodSsc.substr(0, goodSsc.find("-- nets")) + "endmodule:\n";
    const auto fault = CheckText(Format::Ssc, text.data(), text.size());
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->line, 27);
    EXPECT_EQ(fault->token, "endmodule:");
}

// An input with no module is its reader's to judge: a named file is refused, an empty standard
// input gives nothing in some. The check takes it in every format, as it does an lc's.
TEST(ObjectCodeCheck, LeavesAnInputWithNoModuleToItsReader) {
    for (Format format : {Format::Ssc, Format::Oc, Format::Sc, Format::Sc8, Format::Lc})
        for (const std::string text : {"", "-- nothing but a comment\n", "\n \n"})
            EXPECT_FALSE(CheckText(format, text.data(), text.size()).has_value()) << static_cast<int>(format);
}

TEST(ObjectCodeCheck, NulAfterTheModuleIsRefusedInEveryFormat) {
    for (const auto &good : {std::make_pair(Format::Ssc, goodSsc), std::make_pair(Format::Oc, goodOc)}) {
        std::string text = good.second + std::string("\0x", 2);
        const auto fault = CheckText(good.first, text.data(), text.size());
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->token, "\\0");
    }
}

TEST(ObjectCodeCheck, RefusesEachDamagedOcAtItsLine) {
    const Change changes[] = {
        {"action row given twice", "1: output: 1", "0: output: 1", 12, "given twice"},
        {"action names a signal past the table", "1: output: 1", "1: output: 2", 12, "bad signal number"},
        {"haltset past the halts", "%haltset: 0%", "%haltset: 1%", 20, "bad halt number"},
        {"signal row past the table", "1: output: X", "2: output: X", 5, "out of range"},
        {"signal missing", "signals: 2", "signals: 3", 6, "missing signal"},
        {"text after the module", "endmodule:\n", "endmodule:\n}\n", 23, "syntax error"},
    };
    for (const Change &c : changes) ExpectRefused(Format::Oc, goodOc, c);
}

// A count is checked against the rows read, never used to size anything: a huge one costs no more
// than a small one.
TEST(ObjectCodeCheck, HugeCountsCostNothing) {
    std::string text = Changed(goodSsc, {"", "actions: 5", "actions: 2000000000", 0, ""});
    text = Changed(text, {"", "equations: 6", "equations: 2000000000", 0, ""});
    text = Changed(text, {"", "halts: 2", "halts: 2147483647", 0, ""});
    const auto fault = CheckText(Format::Ssc, text.data(), text.size());
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->what, "missing halt");
}

// Rows of the action table may be missing (an action nothing names): a count far past them is
// taken.
TEST(ObjectCodeCheck, ActionRowsMayBeMissing) {
    const std::string text = Changed(goodSsc, {"", "actions: 5", "actions: 2000000000", 0, ""});
    EXPECT_FALSE(CheckText(Format::Ssc, text.data(), text.size()).has_value());
}

}  // namespace
