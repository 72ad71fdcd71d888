/*
 * Checks how numbered messages are assembled and printed. A package collects arguments, list
 * arguments, locators and trailing lines through chained calls, and Print then expands the
 * placeholders of the chosen text, lays out the header and lines, empties the collections and runs
 * the hook. The tests compare the complete output, first for the placeholders in one large table,
 * then for the layout at each level, and finally for the package and its argument list. Output
 * goes to a string stream set on the package or passed to Print, and the hook counter is set to
 * zero before it is used.
 */
#include "tessil/message.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tessil/information.h"
#include "tessil/test_hooks.h"

namespace {

// Shared by all tests that install CountingHook, so each sets it to 0 before the calls it counts.
int hook_runs = 0;
void CountingHook() { ++hook_runs; }

// Messages are numbered from 1, so number n is element n - 1, and the null marks the end: number 5
// does not exist.
const char *const kTexts[] = {
    "cannot open input file: #1",  // 1
    "#1 error@1 during compilation",  // 2
    "#1 state@1, #2 action@2",  // 3
    "first line\nsecond line #1",  // 4
    nullptr,
};

// Prints message n of a fresh package after fill() added its arguments.
std::string Printed(const char *text, const std::function<void(MessagePackage &)> &fill,
                    MessageLevel level = ErrorLevel, Processor processor = ZMBLIC) {
    // Each call builds its own package with a single text, which is message 1, so no argument is
    // left over from another case.
    SimpleMessage package(processor, level, text, nullptr);
    std::ostringstream out;
    package.SetStream(&out);
    // The arguments must be in place before Print, which expands them and then empties the lists.
    fill(package);
    package.Print(1);
    return out.str();
}

void None(MessagePackage &) {}

struct ExpansionCase {
    const char *name;
    const char *text;
    std::function<void(MessagePackage &)> fill;
    // Holds the expanded text alone; the header, locator and trailing lines are cut off before the
    // comparison.
    const char *expected;
};

TEST(MessageExpansion, Table) {
    // In a text, #n stands for argument n, %n for list argument n, and @n for a plural ending
    // chosen by counts. A range joins arguments with ", " and list arguments with "; ", $ means
    // the last one, and a doubled mark prints a single mark. A range that runs backward uses its
    // first number only, so #2-1 prints b.
    const std::vector<ExpansionCase> cases = {
        {"argument", "cannot open input file: #1", [](MessagePackage &m) { m.Arg("a.zmbl"); },
         "cannot open input file: a.zmbl"},
        {"missing argument", "cannot open input file: #1", None, "cannot open input file: "},
        {"plural one", "#1 error@1 during compilation", [](MessagePackage &m) { m.Arg(1); },
         "1 error during compilation"},
        {"plural three", "#1 error@1 during compilation", [](MessagePackage &m) { m.Arg(3); },
         "3 errors during compilation"},
        {"plural zero", "#1 error@1 during compilation", [](MessagePackage &m) { m.Arg(0); },
         "0 error during compilation"},
        {"two plurals", "#1 state@1, #2 action@2", [](MessagePackage &m) { m.Arg(1).Arg(2); },
         "1 state, 2 actions"},
        {"y to ies", "#1 entr@1y", [](MessagePackage &m) { m.Arg(2); }, "2 entries"},
        {"y kept", "#1 entr@1y", [](MessagePackage &m) { m.Arg(1); }, "1 entry"},
        {"text counts one", "signal@1 #1", [](MessagePackage &m) { m.Arg("S"); }, "signal S"},
        {"range of texts counts", "signal@1-3 #1-3",
         [](MessagePackage &m) { m.Arg("A").Arg("B").Arg("C"); }, "signals A, B, C"},
        {"plural range capped", "signal@2-9", [](MessagePackage &m) { m.Arg("A").Arg("B"); },
         "signal"},
        {"plural missing argument", "signal@3 end", [](MessagePackage &m) { m.Arg(5); },
         "signal end"},
        {"negative count", "#1 item@1", [](MessagePackage &m) { m.Arg(-4); }, "-4 item"},
        {"plural of a backward range", "x@2-1", [](MessagePackage &m) { m.Arg(1).Arg(2); }, "xs"},
        {"range backward", "#2-1", [](MessagePackage &m) { m.Arg("a").Arg("b").Arg("c"); }, "b"},
        {"range beyond", "#1-5", [](MessagePackage &m) { m.Arg("a").Arg("b").Arg("c"); },
         "a, b, c, , "},
        {"range to last", "<#2-$>", [](MessagePackage &m) { m.Arg("a").Arg("b").Arg("c"); },
         "<b, c>"},
        {"last alone", "<#$>", [](MessagePackage &m) { m.Arg("a").Arg("b"); }, "<b>"},
        {"last of empty list", "<#$>", None, "<>"},
        {"first beyond", "<#4-5>", [](MessagePackage &m) { m.Arg("a"); }, "<>"},
        {"index zero", "<#0>", [](MessagePackage &m) { m.Arg("a"); }, "<>"},
        {"doubled marks", "## %% @@", None, "# % @"},
        {"doubled before digit", "##1", [](MessagePackage &m) { m.Arg("a"); }, "#1"},
        {"mark at end", "50%", None, "50%"},
        {"hash at end", "number #", None, "number #"},
        {"at at end", "x@", None, "x@"},
        {"mark and word", "a % word", [](MessagePackage &m) { m.AddListArg("L"); }, "a  word"},
        {"mark blank number", "a % 1.", [](MessagePackage &m) { m.AddListArg("L"); }, "a L."},
        {"hash blank number", "<# 2>", [](MessagePackage &m) { m.Arg("a").Arg("b"); }, "<b>"},
        {"hash plus sign", "<#+1>", [](MessagePackage &m) { m.Arg("a"); }, "<a>"},
        {"hash negative", "<#-1>", [](MessagePackage &m) { m.Arg("a"); }, "<>"},
        {"hash letter", "<#x>", [](MessagePackage &m) { m.Arg("a"); }, "<x>"},
        {"huge index", "<#99999999999999999999>", [](MessagePackage &m) { m.Arg("a"); }, "<>"},
        {"mixed marks", "<#%1>", [](MessagePackage &m) { m.Arg("a").AddListArg("L"); }, "<L>"},
        {"list join", "<%1>", [](MessagePackage &m) { m.AddListArg("a").AddListArg("b"); },
         "<a, b>"},
        {"list range", "<%1-$>",
         [](MessagePackage &m) { m.AddListArg("a").AddListArg("b").NewListArg().AddListArg("c"); },
         "<a, b; c>"},
        {"empty new list", "<%1-$>", [](MessagePackage &m) { m.NewListArg().NewListArg(); }, "<; >"},
        {"empty join", "<%1>", [](MessagePackage &m) { m.NewListArg().AddListArg("").AddListArg("x"); },
         "<x>"},
        {"null texts", "<#1-2>", [](MessagePackage &m) { m.Arg(nullptr).Arg((const char *)nullptr, "b"); },
         "<, >"},
        {"text then number", "<#1 #2>", [](MessagePackage &m) { m.Arg("n", 7L); }, "<n 7>"},
        {"number then text", "<#1 #2>", [](MessagePackage &m) { m.Arg(7L, "n"); }, "<7 n>"},
        {"text and text", "<#1 #2>", [](MessagePackage &m) { m.Arg("a", "b"); }, "<a b>"},
        {"zero is a number", "<#1>", [](MessagePackage &m) { m.Arg(0); }, "<0>"},
        {"text and zero", "<#1 #2>", [](MessagePackage &m) { m.Arg("a", 0); }, "<a 0>"},
        {"long numbers", "<#1 #2>", [](MessagePackage &m) { m.Arg(LONG_MIN).Arg(ULONG_MAX); },
         "<-9223372036854775808 18446744073709551615>"},
        {"plural by locator", "file@0", [](MessagePackage &m) { m.FileLine("a", 1); }, "files"},
        {"no plural without locator", "file@0", None, "file"},
        {"plural by trailing line", "instance@ here",
         [](MessagePackage &m) { m.FileLineColumnInstance2("a", 1, 2, "M", 3); }, "instances here"},
        {"no plural without trailing line", "instance@ here", None, "instance here"},
        {"continuation", "one\ntwo", None, "one\n        two"},
        {"argument with line break", "<#1>", [](MessagePackage &m) { m.Arg("a\nb"); },
         "<a\n        b>"},
    };
    // The plural adds up the counts in its range, where a text counts as one: three texts under
    // @1-3 give "signals", while a count of 1, 0 or -4 stays singular. A following y becomes
    // "ies", turning entr@1y into "entries" for 2. With @0 a locator decides, and with a bare @ a
    // trailing line does.
    for (const ExpansionCase &c : cases) {
        hook_runs = 0;
        std::string all = Printed(c.text, c.fill);
        // Strip header, locator and trailing lines: the text is the line(s) starting with 8 blanks
        // right after the first line (no locator) or after the locator line.
        size_t start = all.find("\n        ") + 9;
        std::string body = all.substr(start);
        size_t trailing = body.find("\n        = ");
        // The cut keeps one line break, so the text ends in one whether or not trailing lines
        // followed, and pop_back removes it in both cases.
        if (trailing != std::string::npos) body = body.substr(0, trailing + 1);
        ASSERT_FALSE(body.empty()) << c.name;
        body.pop_back();
        EXPECT_EQ(body, c.expected) << c.name;
    }
}

TEST(MessageLayout, HeaderWithoutLocatorEndsInColonBlank) {
    // The number has three parts, processor, level and message: 2 for ZMBLIC, 4 for the error
    // level and 1 for the text. The blank after the colon stays even with no locator behind it.
    EXPECT_EQ(Printed("text", None), "*** zmblic: Error #2.4.1: \n        text\n");
}

TEST(MessageLayout, OneLocatorOnTheHeaderLine) {
    Message error(ZMBLIC, ErrorLevel, kTexts, nullptr);
    std::ostringstream out;
    error.SetStream(&out);
    error.FileLine("a.zmbl", 12).Arg("x.zmbl").Print(1);
    EXPECT_EQ(out.str(),
              "*** zmblic: Error #2.4.1: \"a.zmbl\", line 12\n"
              "        cannot open input file: x.zmbl\n");
}

TEST(MessageLayout, SeveralLocatorsOnTheirOwnLines) {
    // More than one locator moves them all off the header line. Each takes its own line, marked
    // "-", except the last, which is marked "=".
    std::string got = Printed("text", [](MessagePackage &m) {
        m.FileLine("a.zmbl", 1).FileLineColumn("b.zmbl", 2, 7).FileLine("c.zmbl", 3);
    });
    EXPECT_EQ(got,
              "*** zmblic: Error #2.4.1: \n"
              "        - \"a.zmbl\", line 1\n"
              "        - \"b.zmbl\", line 2, col 7\n"
              "        = \"c.zmbl\", line 3\n"
              "        text\n");
}

TEST(MessageLayout, TwoLocators) {
    // Two locators are already enough to leave the header line; only a single one stays on it.
    std::string got = Printed("text", [](MessagePackage &m) { m.FileLine("a", 1).FileLine("b", 2); });
    EXPECT_EQ(got, "*** zmblic: Error #2.4.1: \n        - \"a\", line 1\n        = \"b\", line 2\n        text\n");
}

TEST(MessageLayout, ContinuationLinesIndented) {
    Message error(TOLK, WarningLevel, kTexts, nullptr);
    std::ostringstream out;
    error.SetStream(&out);
    // The line break inside the argument is indented by eight blanks just like the one in the
    // text, so the message spans three lines.
    error.Arg("x\ny").Print(4);
    EXPECT_EQ(out.str(),
              "*** tolk: Warning #3.2.4: \n"
              "        first line\n"
              "        second line x\n"
              "        y\n");
}

TEST(MessageLayout, TrailingLinesAfterTheText) {
    // Lines with an instance come after the text and never move up to the header line, not even
    // when there is just one. The marks follow the same rule as for locators, with "=" on the
    // last.
    std::string got = Printed("text", [](MessagePackage &m) {
        m.FileLineColumnInstance2("a.zmbl", 3, 4, "M", 1).FileLineColumnInstance2("b.zmbl", 5, 6, "N", 2);
    });
    EXPECT_EQ(got,
              "*** zmblic: Error #2.4.1: \n"
              "        text\n"
              "        - \"a.zmbl\", line 3, col 4, M<1>\n"
              "        = \"b.zmbl\", line 5, col 6, N<2>\n");
    got = Printed("text", [](MessagePackage &m) { m.FileLineColumnInstance2("a", 1, 2, "M", 0); });
    EXPECT_EQ(got, "*** zmblic: Error #2.4.1: \n        text\n        = \"a\", line 1, col 2, M<0>\n");
}

TEST(MessageLayout, SimpleLevels) {
    EXPECT_EQ(Printed("#1 errors", [](MessagePackage &m) { m.Arg(3); }, FinalMessageLevel),
              "*** zmblic: 3 errors\n");
    // At the simple levels the text follows the name directly, with no level word and no number,
    // and the locator given here does not appear.
    EXPECT_EQ(Printed("reading #1", [](MessagePackage &m) { m.Arg("a.zmbl").FileLine("a", 1); },
                      VerboseLevel),
              "--- zmblic: reading a.zmbl\n");
    EXPECT_EQ(Printed("a\nb", None, VerboseLevel, BRAME), "--- brame: a\n        b\n");
}

TEST(MessageLayout, SimpleMessageAtAnOrdinaryLevel) {
    // The level and not the class chooses the layout: a SimpleMessage at an ordinary level gets
    // the full header with its number and locator. Arguments that the text does not mention are
    // left out without notice.
    SimpleMessage internal(QUON, InternalErrorLevel, "please report", nullptr);
    std::ostringstream out;
    internal.SetStream(&out);
    internal.FileLine("code.cpp", 99).Arg("r7_03").Arg("check").Print(1);
    EXPECT_EQ(out.str(), "*** quon: Internal error #5.6.1: \"code.cpp\", line 99\n        please report\n");
}

TEST(MessageLayout, EveryLevelWord) {
    const char *expected[] = {
        "*** zembril:  #1.0.1: \n        t\n",
        "*** zembril: Minor Warning #1.1.1: \n        t\n",
        "*** zembril: Warning #1.2.1: \n        t\n",
        "*** zembril: Syntax error #1.3.1: \n        t\n",
        "*** zembril: Error #1.4.1: \n        t\n",
        "*** zembril: System error #1.5.1: \n        t\n",
        "*** zembril: Internal error #1.6.1: \n        t\n",
        "*** zembril: t\n",
        "--- zembril: t\n",
    };
    // The strings stand in the order of the levels, so a new level needs its own entry at the same
    // position. Level 0 has an empty word, which leaves two blanks after the colon.
    for (int level = 0; level < MessageLevelCount; ++level)
        EXPECT_EQ(Printed("t", None, MessageLevel(level), ZEMBRIL), expected[level]) << level;
}

TEST(MessageLayout, MissingMessagePrintsTheFallback) {
    Message error(ZMBLIC, ErrorLevel, kTexts, nullptr);
    std::ostringstream out;
    error.SetStream(&out);
    // A number without a text, whether zero, negative or past the end, is still shown in the
    // header, and the collected arguments are printed in place of the text.
    error.Print(0);
    error.Print(-3);
    error.Print(5);
    EXPECT_EQ(out.str(),
              "*** zmblic: Error #2.4.0: \n        ( ;  )\n"
              "*** zmblic: Error #2.4.-3: \n        ( ;  )\n"
              "*** zmblic: Error #2.4.5: \n        ( ;  )\n");
    out.str("");
    // The fallback puts arguments before the first semicolon and list arguments after it.
    // NewListArg starts a second list, so x and y are joined by a comma and z follows another
    // semicolon.
    error.Arg("a").Arg(2).AddListArg("x").AddListArg("y").NewListArg().AddListArg("z").Print(77);
    EXPECT_EQ(out.str(), "*** zmblic: Error #2.4.77: \n        ( a, 2; x, y; z )\n");
    SimpleMessage final_message(ZMBLIC, FinalMessageLevel, "done", nullptr);
    out.str("");
    final_message.SetStream(&out);
    // A SimpleMessage has only message 1, so 2 falls back as well, here in the short layout
    // without a number.
    final_message.Print(2);
    EXPECT_EQ(out.str(), "*** zmblic: ( ;  )\n");
}

TEST(MessagePackage, PrintEmptiesListsAndRunsHook) {
    Message error(ZMBLIC, ErrorLevel, kTexts, CountingHook);
    std::ostringstream out;
    error.SetStream(&out);
    hook_runs = 0;
    error.Arg("a").AddListArg("l").FileLine("f", 1).FileLineColumnInstance2("f", 1, 1, "M", 1).Print(1);
    EXPECT_EQ(hook_runs, 1);
    EXPECT_EQ(error.Arguments().Size(), 0);
    EXPECT_EQ(error.ListArguments().Size(), 0);
    EXPECT_EQ(error.LocatorLines().Size(), 0);
    EXPECT_EQ(error.TrailingLines().Size(), 0);
    out.str("");
    // Nothing is left from the first call: the locator is gone and #1 expands to nothing.
    error.Print(1);
    EXPECT_EQ(out.str(), "*** zmblic: Error #2.4.1: \n        cannot open input file: \n");
    EXPECT_EQ(hook_runs, 2);
}

TEST(MessagePackage, SilencedPackageStillRunsItsHook) {
    Message error(ZMBLIC, ErrorLevel, kTexts, CountingHook);
    std::ostringstream out;
    error.SetStream(&out);
    // A null stream turns the output off, but Print still empties the four lists and runs the
    // hook, so a hook that ends the program keeps its effect.
    error.SetStream(nullptr);
    hook_runs = 0;
    error.Arg("a").AddListArg("l").FileLine("f", 1).FileLineColumnInstance2("f", 1, 1, "M", 1).Print(1);
    error.Print(2);
    EXPECT_EQ(hook_runs, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(error.Arguments().Size(), 0);
    EXPECT_EQ(error.ListArguments().Size(), 0);
    EXPECT_EQ(error.LocatorLines().Size(), 0);
    EXPECT_EQ(error.TrailingLines().Size(), 0);
}

TEST(MessagePackage, DefaultStreamIsStandardError) {
    Message error(ZMBLIC, ErrorLevel, kTexts, nullptr);
    EXPECT_EQ(error.GetStream(), &std::cerr);
}

TEST(MessagePackage, PrintWithStreamKeepsLists) {
    Message error(ZMBLIC, ErrorLevel, kTexts, CountingHook);
    hook_runs = 0;
    error.Arg("x").FileLine("f", 2);
    std::ostringstream out;
    // This form of Print leaves the lists and the hook alone, which is why the second call prints
    // the same text again.
    error.Print(1, out, 0);
    error.Print(1, out, 0);
    EXPECT_EQ(hook_runs, 0);
    EXPECT_EQ(error.Arguments().Size(), 1);
    EXPECT_EQ(error.LocatorLines().Size(), 1);
    const std::string one = "*** zmblic: Error #2.4.1: \"f\", line 2\n        cannot open input file: x\n";
    EXPECT_EQ(out.str(), one + one);
    out.str("");
    // A last argument of 1 prints the text with its placeholders unexpanded, while header and
    // locator stay as before.
    error.Print(1, out, 1);
    EXPECT_EQ(out.str(), "*** zmblic: Error #2.4.1: \"f\", line 2\n        cannot open input file: #1\n");
}

TEST(MessagePackage, ChangeProcessorNameKeepsTheNumber) {
    Message error(QUON, ErrorLevel, kTexts, nullptr);
    SimpleMessage verbose(QUON, VerboseLevel, "v", nullptr);
    EXPECT_STREQ(error.Header(), "*** quon: Error");
    EXPECT_STREQ(verbose.Header(), "--- quon: ");
    // Only the name in the header changes. The processor number is kept, so the message below
    // shows sucto together with the 5 of QUON.
    error.ChangeProcessorName(SUCTO);
    verbose.ChangeProcessorName(SUCRA);
    EXPECT_STREQ(error.Header(), "*** sucto: Error");
    EXPECT_STREQ(verbose.Header(), "--- sucra: ");
    std::ostringstream out;
    error.Print(2, out, 0);
    // Nine blanks precede "error": eight for the indent, then the empty argument, then the blank
    // that follows #1 in the text.
    EXPECT_EQ(out.str(), "*** sucto: Error #5.4.2: \n         error during compilation\n");
    EXPECT_EQ(error.ProcessorNumber(), QUON);
}

TEST(MessagePackage, UnknownProcessorHasAnEmptyName) {
    // Numbers outside the name table, above or below it, give an empty name instead of reading
    // beyond the table.
    SimpleMessage m(Processor(99), ErrorLevel, "t", nullptr);
    EXPECT_STREQ(m.Header(), "*** : Error");
    m.ChangeProcessorName(-1);
    EXPECT_STREQ(m.Header(), "*** : Error");
}

TEST(MessagePackage, Tables) {
    EXPECT_STREQ(MessagePackage::ProcessorNames[0], "");
    EXPECT_STREQ(MessagePackage::ProcessorNames[ZMBLIC], "zmblic");
    EXPECT_STREQ(MessagePackage::ProcessorNames[SORVEX], "sorvex");
    // The names are indexed by processor number, with an empty one at 0 and a null after the last
    // at 40. These numbers appear in printed messages, so moving an entry changes the output.
    EXPECT_STREQ(MessagePackage::ProcessorNames[40], "fipar");
    EXPECT_EQ(MessagePackage::ProcessorNames[41], nullptr);
    EXPECT_EQ(TOLK, 3);
    EXPECT_EQ(BRAME, 17);
    EXPECT_EQ(VETCH, 25);
    EXPECT_EQ(LODRA, 32);
    EXPECT_STREQ(MessagePackage::LevelNames[SyntaxErrorLevel], "Syntax error");
    // The simple layout starts at level 7; level 6, the internal error, still has the ordinary
    // one.
    EXPECT_EQ(MessagePackage::MessageTypes[7], MessagePackage::Simple);
    EXPECT_EQ(MessagePackage::MessageTypes[6], MessagePackage::Ordinary);
}

TEST(MessagePackage, GetMessage) {
    Message error(ZMBLIC, ErrorLevel, kTexts, nullptr);
    EXPECT_EQ(error.GetMessage(0), nullptr);
    EXPECT_STREQ(error.GetMessage(1), kTexts[0]);
    EXPECT_STREQ(error.GetMessage(4), kTexts[3]);
    EXPECT_EQ(error.GetMessage(5), nullptr);
    SimpleMessage single(ZMBLIC, VerboseLevel, "only", nullptr);
    // A single text behaves like a table of one: number 1 finds it, 0 and 2 give null.
    EXPECT_STREQ(single.GetMessage(1), "only");
    EXPECT_EQ(single.GetMessage(2), nullptr);
    EXPECT_EQ(single.GetMessage(0), nullptr);
}

TEST(MessagePackage, PrintAllMessages) {
    const std::string dashes(50, '-');
    SimpleMessage single(ZMBLIC, FinalMessageLevel, "#1 error@1", nullptr);
    std::ostringstream out;
    // The listing shows the header in quotes between two lines of 50 dashes, then each message
    // with its placeholders unexpanded.
    single.PrintAllMessages(out);
    EXPECT_EQ(out.str(), dashes + "\n\t\"*** zmblic: \"\n" + dashes + "\n\n*** zmblic: #1 error@1\n\n");

    // The listing runs up to the null, so both texts appear, numbered 1 and 2.
    const char *const texts[] = {"a #1", "b\nc", nullptr};
    Message warning(TOLK, WarningLevel, texts, nullptr);
    out.str("");
    warning.PrintAllMessages(out);
    EXPECT_EQ(out.str(), dashes + "\n\t\"*** tolk: Warning\"\n" + dashes +
                             "\n\n*** tolk: Warning #3.2.1: \n        a #1\n"
                             "*** tolk: Warning #3.2.2: \n        b\n        c\n\n");
}

TEST(ArgumentList, IndexedAccess) {
    ArgumentList list;
    // Positions count from 1, and null means that there is no such argument; this holds for an
    // empty list, for 0 and for numbers past the end.
    EXPECT_EQ(list[1], nullptr);
    list.Append("a", 1);
    list.Append("b", 5);
    // A null text is stored as an empty one, so null as a result keeps its single meaning of no
    // argument at this position.
    list.Append(nullptr, 1);
    EXPECT_EQ(list.Size(), 3);
    EXPECT_STREQ(list[2], "b");
    EXPECT_STREQ(list[3], "");
    // Reading goes back from 3 to 1 and then repeats 1, so the answer must not depend on what was
    // read before.
    EXPECT_STREQ(list[1], "a");
    EXPECT_STREQ(list[1], "a");
    EXPECT_EQ(list.Count(2), 5);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[4], nullptr);
    EXPECT_STREQ(list[3], "");
    list.Clear();
    // Clearing must also drop anything remembered about earlier reads, or position 1 could still
    // give "a" here or after the next append.
    EXPECT_EQ(list[1], nullptr);
    list.Append("z", 1);
    EXPECT_STREQ(list[1], "z");
}

TEST(ArgumentList, Iterator) {
    ArgumentList list;
    list.Append("a", 1);
    list.Append("b", 1);
    // The iterator can be built from a pointer, as here, or from a reference, as below, and it
    // keeps returning null once the end is reached.
    ArgumentListIterator it(&list);
    EXPECT_STREQ(it(), "a");
    EXPECT_STREQ(it(), "b");
    EXPECT_EQ(it(), nullptr);
    EXPECT_EQ(it(), nullptr);
    ArgumentList empty;
    ArgumentListIterator none(empty);
    EXPECT_EQ(none(), nullptr);
}

// A range over many arguments walks the list once; quadratic walking would not finish in time.
TEST(ArgumentList, RangeWalksOnce) {
    SimpleMessage m(ZMBLIC, VerboseLevel, "#1-$ %1-$ @1-$", nullptr);
    std::ostringstream out;
    const int n = 200000;
    for (int i = 0; i < n; ++i) m.Arg(1).NewListArg();
    m.Print(1, out, 0);
    std::string s = out.str();
    // The arguments take n digits and n - 1 separators of two characters, or 3n - 2. The empty
    // lists leave only their 2(n - 1) separator characters. Two blanks, the plural s and the line
    // break add 4, so n = 200000 gives 1000000 characters after the header.
    EXPECT_EQ(s.size(), std::string("--- zmblic: ").size() + (n * 3 - 2) + 1 + (n - 1) * 2 + 1 + 1 + 1);
}

TEST(MessagePackage, LongTextsDoNotOverflow) {
    std::string big(100000, 'x');
    std::string got = Printed("<#1>", [&](MessagePackage &m) {
        m.Arg(big.c_str()).FileLine(big.c_str(), 1);
        // These join into one list argument of 10000198 characters, 100 texts and 99 separators.
        // The text has no % mark, so they are collected but not printed.
        for (int i = 0; i < 100; ++i) m.AddListArg(big.c_str());
    });
    EXPECT_NE(got.find("<" + big + ">"), std::string::npos);
    EXPECT_NE(got.find("\"" + big + "\", line 1"), std::string::npos);
}

}  // namespace

// The internal-error report every program builds: a level-6 SimpleMessage whose text holds no
// placeholder, with the locator of the failed check and exit_hook as its hook.
namespace {

TEST(MessagePackage, InternalErrorReport) {
    SimpleMessage internal(QUON, InternalErrorLevel, "please report this fault with the -info output",
                           exit_hook);
    std::ostringstream out;
    internal.SetStream(&out);
    // The exit hook used here counts and returns instead of ending the program, so the test
    // compares the count with its value before the call.
    int exits = tessil_test::exits;
    // The version and the failed check are passed as arguments, but the text has no placeholder,
    // so the report shows only the locator and the fixed text.
    internal.FileLine("index.cpp", 42).Arg(Information::VersionName()).Arg("bad index").Print(1);
    EXPECT_EQ(out.str(),
              "*** quon: Internal error #5.6.1: \"index.cpp\", line 42\n"
              "        please report this fault with the -info output\n");
    EXPECT_EQ(tessil_test::exits, exits + 1);
}

}  // namespace
