#include "tessil/pragma.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tessil/test_hooks.h"

namespace {

// Snapshot of the global error counters, taken by the member initializers when the object is made.
// The New functions subtract it from the current totals, so the object must be created before the
// call being measured. The counters are not zeroed between tests, which is why only differences
// are compared.
struct Reports {
    int syntax = tessil_test::syntax_errors;
    int internal = tessil_test::internal_errors;
    int NewSyntax() const { return tessil_test::syntax_errors - syntax; }
    int NewInternal() const { return tessil_test::internal_errors - internal; }
};

// Parses a copy of text (so a reader past its end is caught by the sanitizer).
std::unique_ptr<Pragma> ParseText(const std::string &text) {
    std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    char *cursor = buffer.get();
    return std::unique_ptr<Pragma>(Pragma::Parse(cursor));
}

// Uses a fresh stream on each call, so number format and width are the defaults and nothing
// carries over from an earlier print.
std::string Printed(const Pragma &p) {
    std::ostringstream os;
    os << p;
    return os.str();
}

class PragmaTest : public ::testing::Test {
protected:
    // Both are static and outlive a test: parsing a "%computed:" text sets a flag as a side
    // effect, and one test turns raw printing on. Clearing before and after each test keeps the
    // results independent of the order in which tests run.
    void SetUp() override {
        UnknownPragma::raw_print = 0;
        ComputedPragma::ClearFlags();
    }
    void TearDown() override {
        UnknownPragma::raw_print = 0;
        ComputedPragma::ClearFlags();
    }
};

struct Case {
    const char *text;
    int kind;
    const char *printed;  // with raw printing off
    int reports;          // "wrong pragma" reports
};

// One row per behaviour of the reader: the kind chosen, what prints back, how many reports.
const Case kCases[] = {
    {"%lc: 12 5 0%", 1, "%lc: 12 5 0%", 0},
    {"%lc:12 5 0%", 1, "%lc: 12 5 0%", 0},
    {"%lc_end: 3 4 0%", 2, "%lc_end: 3 4 0%", 0},
    {"%instance: 3 4 0%", 3, "%instance: 3 4 0%", 0},
    {"%inst: 2%", 4, "%inst: 2%", 0},
    {"%inc: -7%", 5, "%inc: -7%", 0},
    {"%incarn: 3 1%", 6, "%incarn: 3 1%", 0},
    {"%sip: 1 2 3 4 5%", 7, "%sip: 1 2 3 4 5%", 0},
    {"%siu: 1 2 3 4 5%", 8, "%siu: 1 2 3 4 5%", 0},
    {"%sies: 1 2 3 4 5%", 9, "%sies: 1 2 3 4 5%", 0},
    {"%sius: 1 2 3 4 5%", 10, "%sius: 1 2 3 4 5%", 0},
    {"%sips: 1 2 3 4 5%", 11, "%sips: 1 2 3 4 5%", 0},
    {"%sias: 1 2 3 4 5%", 12, "%sias: 1 2 3 4 5%", 0},
    {"%name: abc%", 13, "%name: abc%", 0},
    {"%previous: 7%", 14, "%previous: 7%", 0},
    {"%previous: first:%", 15, "%previous: first:%", 0},
    {"%sigbool: $3%", 16, "%sigbool: $3%", 0},
    {"%sigval: 4%", 17, "%sigval: 4%", 0},
    {"%preval: 5%", 18, "%preval: 5%", 0},
    {"%count:%", 19, "%count: %", 0},
    {"%wire: whatever%", 20, "%wire: %", 0},
    {"%register:%", 21, "%register: %", 0},
    {"%awaited: 1 $2 3%", 22, "%awaited: 1 $2 3%", 0},
    {"%awaited:%", 22, "%awaited: %", 0},
    {"%emitted: 4%", 23, "%emitted: 4%", 0},
    {"%haltset: 0 1%", 24, "%haltset: 0 1%", 0},
    {"%computed: emitted:%", 25, "%computed: emitted:%", 0},
    {"%  lc: 1 2 3%", 1, "%lc: 1 2 3%", 0},
    {"inst: 9%", 4, "%inst: 9%", 0},
    // Numbers as "%d" reads them: the rest of the item is skipped.
    {"%lc: 12abc 5 0%", 1, "%lc: 12 5 0%", 0},
    // A missing number is reported; the pragma is still built with -1 in its place.
    {"%lc: 12 5%", 1, "%lc: 12 5 -1%", 1},
    // An extra number makes an unknown pragma.
    {"%inst: 2 3%", 0, "", 1},
    {"%lc: 1 x 3%", 0, "", 2},
    // Missing closing sign: reported, never read past the end.
    {"%lc: 1 2 3", 0, "", 1},
    {"%lc: 1 2", 0, "", 2},
    {"%inst:", 0, "", 2},
    {"%name: abc", 0, "", 1},
    {"%awaited: 1 2", 0, "", 1},
    {"%sigval: 4", 17, "%sigval: 4%", 1},
    {"%count:", 19, "%count: %", 0},
    {"%", 0, "", 0},
    {"", 0, "", 0},
    {"%s", 0, "", 0},
    {"%pr", 0, "", 0},
    {"%in", 0, "", 0},
    // Overflowing numbers are wrong pragmas.
    {"%inst: 99999999999%", 0, "", 2},
    {"%awaited: 1 4294967297%", 0, "", 1},
    {"%previous: 99999999999%", 0, "", 1},
    {"%inst: 2147483647%", 4, "%inst: 2147483647%", 0},
    {"%inc: -2147483648%", 5, "%inc: -2147483648%", 0},
    // Index lists: a non-number is reported, -1 fails silently.
    {"%awaited: 1 x%", 0, "", 1},
    {"%emitted: 1 -1 2%", 0, "", 0},
    {"%haltset: $%", 0, "", 1},
    // One index: undefined makes an unknown pragma; trailing text is reported.
    {"%sigbool: -1%", 0, "", 0},
    {"%sigval: x%", 0, "", 1},
    {"%preval: 3 4%", 18, "%preval: 3%", 1},
    // One word.
    {"%name: a b%", 0, "", 1},
    {"%name:%", 0, "", 1},
    {"%previous: x%", 14, "%previous: 0%", 0},
    {"%previous: -1%", 15, "%previous: first:%", 0},
    // Computed rows.
    {"%computed: awaited:%", 25, "%computed: awaited:%", 0},
    {"%computed: haltset:%", 25, "%computed: haltset:%", 0},
    {"%computed: other:%", 0, "", 0},
    // Keywords close to real ones.
    {"%foo: 1%", 0, "", 0},
    {"%lcx: 1 2 3%", 0, "", 0},
    {"%counter:%", 0, "", 0},
    {"%LC: 1 2 3%", 0, "", 0},
};

// Runs each row of the table through parse and print. Some rows guard against wrapping: 4294967297
// is 2^32 + 1, so a reader that let it wrap to 32 bits would accept it as 1 instead of reporting
// it. The neighbours 2147483647 and -2147483648 are the ends of a 32-bit int and must still be
// read.
TEST_F(PragmaTest, ParsesAndPrintsEveryKind) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.text);
        Reports before;
        std::unique_ptr<Pragma> p = ParseText(c.text);
        // Even the empty text must give an object, never null. ASSERT leaves the test here because
        // the following lines dereference the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind(), c.kind);
        EXPECT_EQ(Printed(*p), c.printed);
        EXPECT_EQ(before.NewSyntax(), c.reports);
        EXPECT_EQ(before.NewInternal(), 0);
        // The last message is compared only for rows that report something, since nothing here
        // clears it and a silent row would see the text left by an earlier one.
        if (c.reports) {
            EXPECT_EQ(tessil_test::last_text, "wrong pragma");
        }
    }
}

// Every cut of every text (the closing sign lost anywhere) reads within its buffer.
TEST_F(PragmaTest, TruncatedTextsStayInBounds) {
    for (const Case &c : kCases) {
        std::string text = c.text;
        // Runs from the empty string up to and including the whole text, so "%inst: 2%" with its 9
        // characters gives 10 cuts. Each cut gets its own buffer of n + 1 bytes.
        for (size_t n = 0; n <= text.size(); ++n) {
            SCOPED_TRACE(text.substr(0, n));
            std::unique_ptr<Pragma> p = ParseText(text.substr(0, n));
            ASSERT_NE(p, nullptr);
            EXPECT_GE(p->Kind(), Pragma::UnknownPragmaKind);
            EXPECT_LE(p->Kind(), Pragma::ComputedPragmaKind);
            Printed(*p);
        }
    }
}

// The kept text loses the opening sign, the blanks right after it and the closing sign, but not
// blanks at the end: "%  odd text %" keeps "odd text ". Printing adds both signs back, so "%lc: 1
// 2" comes out with a closing sign it never had.
TEST_F(PragmaTest, UnknownPragmaKeepsRawText) {
    struct Raw {
        const char *text, *kept, *printed;
    } cases[] = {
        {"%foo: 1%", "foo: 1", "%foo: 1%"},
        {"%lcx: 1 2 3%", "lcx: 1 2 3", "%lcx: 1 2 3%"},
        {"%  odd text %", "odd text ", "%odd text %"},
        {"%name: a b%", "name: a b", "%name: a b%"},
        {"%awaited: 1 x%", "awaited: 1 x", "%awaited: 1 x%"},
        {"%lc: 1 2", "lc: 1 2", "%lc: 1 2%"},
    };
    UnknownPragma::PrintPragma(1);
    for (const Raw &r : cases) {
        SCOPED_TRACE(r.text);
        std::unique_ptr<Pragma> p = ParseText(r.text);
        // Must stop the test on a mismatch, because the static_cast below is unchecked and would
        // be undefined behaviour on another class.
        ASSERT_EQ(p->Kind(), Pragma::UnknownPragmaKind);
        EXPECT_STREQ(static_cast<UnknownPragma &>(*p).Text(), r.kept);
        EXPECT_EQ(Printed(*p), r.printed);
    }
}

TEST_F(PragmaTest, ValuesReadBack) {
    auto lc = ParseText("%lc: 12 5 0%");
    auto &l = dynamic_cast<LcPragma &>(*lc);
    EXPECT_EQ(l.LineNum(), 12);
    EXPECT_EQ(l.ColumnNum(), 5);
    EXPECT_EQ(l.InstanceNum(), 0);
    EXPECT_TRUE(l.IsDefined());

    // The text order is signal, incarnation, line, column, instance. The five numbers all differ,
    // so two swapped fields cannot go unnoticed.
    auto sip = ParseText("%sius: 8 2 10 11 3%");
    auto &s = dynamic_cast<SigIncarnPragma &>(*sip);
    EXPECT_EQ(s.SignalNum(), 8);
    EXPECT_EQ(s.IncarnationNum(), 2);
    EXPECT_EQ(s.LineNum(), 10);
    EXPECT_EQ(s.ColumnNum(), 11);
    EXPECT_EQ(s.InstanceNum(), 3);

    auto inc = ParseText("%incarn: 4 6%");
    EXPECT_EQ(dynamic_cast<IncarnPragma &>(*inc).ActionRank(), 4);
    EXPECT_EQ(dynamic_cast<IncarnPragma &>(*inc).IncarnNum(), 6);

    auto aw = ParseText("%awaited: 1 $2 3%");
    const IndexList &list = dynamic_cast<IndexListPragma &>(*aw).GetIndexList();
    ASSERT_EQ(list.Length(), 3);
    // Each call returns a pointer to the next index and moves on, then null once the list is used
    // up, so the order of these calls is part of the check. The second argument of Index is 1
    // where the text has a "$".
    IndexListIterator next(list);
    EXPECT_TRUE(*next() == Index(1, 0));
    EXPECT_TRUE(*next() == Index(2, 1));
    EXPECT_TRUE(*next() == Index(3, 0));
    EXPECT_EQ(next(), nullptr);

    auto sb = ParseText("%sigbool: $3%");
    EXPECT_TRUE(dynamic_cast<IndexPragma &>(*sb).GetIndex().IsPredefined());

    auto prev = ParseText("%previous: first:%");
    EXPECT_TRUE(dynamic_cast<PreviousPragma &>(*prev).IsFirst());
    // The first form is stored as -1, which is why "%previous: -1%" in the main table reads back
    // as "first:".
    EXPECT_EQ(dynamic_cast<PreviousPragma &>(*prev).PreviousNum(), -1);

    auto name = ParseText("%name: speed_2%");
    EXPECT_STREQ(dynamic_cast<NamePragma &>(*name).Name(), "speed_2");
}

// Parsing has a side effect here: it sets the static flag of the row named in the text. The zero
// checks on the other two rows rely on SetUp having cleared them.
TEST_F(PragmaTest, ComputedSetsOnlyItsRow) {
    auto p = ParseText("%computed: emitted:%");
    EXPECT_EQ(ComputedPragma::Flags[0].flag, 0);
    EXPECT_EQ(ComputedPragma::Flags[1].flag, 1);
    EXPECT_EQ(ComputedPragma::Flags[2].flag, 0);
    EXPECT_TRUE(ComputedPragma::AnyFlagSet());
    ComputedPragma::ClearFlags();
    EXPECT_FALSE(ComputedPragma::AnyFlagSet());
}

TEST_F(PragmaTest, WritersConstructors) {
    LcPragma lc(7, 8, 2);
    SipPragma sip(4, 1, lc);
    SiasPragma sias(sip);
    LcEndPragma end(lc);
    InstancePragma inst(1, 2, 3);
    IndexList l;
    l.Append(Index(5, 0));
    l.Append(Index(0, 1));
    EmittedPragma em(l);
    IncarnPragma incarn(2, 0);
    PreviousPragma first(-1), prev(3);
    SigValPragma sv(Index(9, 0));
    ComputedPragma computed(2);
    NamePragma name("x");
    // Holds references, not copies, so each object is tested as its own class and must outlive the
    // array.
    struct {
        const Pragma &p;
        int kind;
        const char *printed;
    } cases[] = {
        {lc, 1, "%lc: 7 8 2%"},
        {sip, 7, "%sip: 4 1 7 8 2%"},
        {sias, 12, "%sias: 4 1 7 8 2%"},
        {end, 2, "%lc_end: 7 8 2%"},
        {inst, 3, "%instance: 1 2 3%"},
        {em, 23, "%emitted: 5 $0%"},
        {incarn, 6, "%incarn: 2 0%"},
        {first, 15, "%previous: first:%"},
        {prev, 14, "%previous: 3%"},
        {sv, 17, "%sigval: 9%"},
        {computed, 25, "%computed: haltset:%"},
        {name, 13, "%name: x%"},
    };
    for (auto &c : cases) {
        EXPECT_EQ(c.p.Kind(), c.kind) << c.printed;
        EXPECT_EQ(Printed(c.p), c.printed);
    }
    // The emitted pragma took over the list's cells; the list still walks them.
    EXPECT_EQ(l.Length(), 2);
}

// Copying within one class keeps the kind, while building a plain LcPragma from an LcEndPragma
// must set it to the plain one. If the kind were copied along with the numbers, plain would print
// as "%lc_end: 3 4 5%".
TEST_F(PragmaTest, CopyOfLocatorKeepsItsKind) {
    LcEndPragma end(3, 4, 5);
    LcEndPragma endCopy(end);
    LcPragma plain(end);
    SiuPragma siu(1, 2, LcPragma(3, 4, 5));
    SiuPragma siuCopy(siu);
    EXPECT_EQ(endCopy.Kind(), Pragma::LcEndPragmaKind);
    EXPECT_EQ(plain.Kind(), Pragma::LcPragmaKind);
    EXPECT_EQ(Printed(plain), "%lc: 3 4 5%");
    EXPECT_EQ(siuCopy.Kind(), Pragma::SiuPragmaKind);
    EXPECT_EQ(Printed(siuCopy), "%siu: 1 2 3 4 5%");
}

TEST_F(PragmaTest, Equality) {
    struct {
        const char *a, *b;
        bool equal;
    } cases[] = {
        {"%inst: 4%", "%inst: 4%", true},
        {"%inst: 4%", "%inst: 5%", false},
        {"%foo%", "%bar%", false},
        {"%foo%", "%foo%", true},
        {"%lc: 1 2 3%", "%lc: 1 2 3%", true},
        {"%lc: 1 2 3%", "%lc_end: 1 2 3%", false},
        {"%lc: 1 2 3%", "%lc: 1 2 4%", false},
        {"%sip: 1 2 3 4 5%", "%sip: 1 2 3 4 5%", true},
        {"%sip: 1 2 3 4 5%", "%sip: 9 2 3 4 5%", false},
        {"%sip: 1 2 3 4 5%", "%siu: 1 2 3 4 5%", false},
        {"%incarn: 1 2%", "%incarn: 1 3%", false},
        {"%name: a%", "%name: a%", true},
        {"%previous: first:%", "%previous: first:%", true},
        {"%previous: 2%", "%previous: 3%", false},
        {"%sigbool: $1%", "%sigbool: 1%", false},
        {"%count:%", "%count: x%", true},
        {"%awaited: 1 2%", "%awaited: 1 2%", true},
        {"%awaited: 1 2%", "%awaited: 2 1%", false},
        {"%awaited:%", "%awaited: 1%", false},
        {"%computed: awaited:%", "%computed: emitted:%", false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        auto a = ParseText(c.a), b = ParseText(c.b);
        EXPECT_EQ(*a == *b, c.equal);
        EXPECT_EQ(*a != *b, !c.equal);
    }
}

// A program-defined pragma class compares through its own hook.
class TestUserPragma : public Pragma {
public:
    explicit TestUserPragma(int v, PragmaKind k = UserPragmaKind) : Pragma(k), value(v) {}
    void Print(std::ostream &os) const override { os << "%user: " << value << '%'; }
    // The pointer form of dynamic_cast gives null for another class, so the answer is false and
    // nothing is thrown.
    bool UserIsEqualTo(const Pragma &o) const override {
        auto *u = dynamic_cast<const TestUserPragma *>(&o);
        return u && u->value == value;
    }
    int value;
};

TEST_F(PragmaTest, UserKindAndOutOfRangeKind) {
    TestUserPragma a(1), b(1), c(2);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);

    Reports before;
    // The value 40 matches no kind, so the comparison has no rule to apply: it must report exactly
    // one internal error and answer false.
    TestUserPragma bad(1, static_cast<Pragma::PragmaKind>(40));
    EXPECT_FALSE(bad == a);
    EXPECT_EQ(before.NewInternal(), 1);
    EXPECT_EQ(tessil_test::last_text, "operator==(Pragma&, Pragma&)");

    // A class that claims a library kind it is not still compares safely.
    TestUserPragma liar(3, Pragma::IncPragmaKind);
    // Both sides carry the same kind and the number 3, so only the difference in class can make
    // them unequal.
    IncPragma inc(3);
    EXPECT_FALSE(liar == inc);
}

// Each row misuses one library entry point and names the message it must leave behind. The call
// must then return normally with something that can be turned into a string. The lambdas capture
// nothing, which lets them convert to the plain function pointer in the table.
TEST_F(PragmaTest, InternalErrorsReturnSafely) {
    struct {
        const char *text;
        std::string (*run)();
    } cases[] = {
        {"Pragma::Token", [] { return std::string(Pragma::Token()); }},
        {"IndexListPragma::Token", [] { return std::string(IndexListPragma::Token()); }},
        {"SigIncarnPragma::PragmaToken",
         [] { return Printed(SigIncarnPragma(1, 2, LcPragma(3, 4, 5))); }},
        {"Invalid ComputedPragma", [] { return Printed(ComputedPragma(-1)); }},
        {"Invalid ComputedPragma", [] { return Printed(ComputedPragma(3)); }},
        {"NamePragma::NamePragma", [] { return Printed(NamePragma(nullptr)); }},
        {"Pragma::ParsePragmaToken: null token",
         [] {
             // A local array gives the parser writable characters, which a string literal would
             // not.
             char text[] = "%lc: 1 2 3%";
             char *c = text;
             return std::string(Pragma::ParsePragmaToken(c, nullptr) ? "moved" : "");
         }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        Reports before;
        std::string out = c.run();
        // A call may report more than once, so only the last message is fixed, not the count.
        EXPECT_GE(before.NewInternal(), 1);
        EXPECT_EQ(tessil_test::last_text, c.text);
        EXPECT_EQ(out.find("moved"), std::string::npos);
    }
}

// The printers are static and the fixture does not reset them. Both texts are therefore printed
// first, the printers restored with null, and only then are the results compared. The last check
// shows that null brings back the built-in form.
TEST_F(PragmaTest, PrintersCanBeReplaced) {
    LcPragma::SetPrinter([](std::ostream &os, const LcPragma &lc) { os << "L" << lc.LineNum(); });
    SigIncarnPragma::SetPrinter(
        [](std::ostream &os, const SigIncarnPragma &s) { os << s.PragmaToken() << s.SignalNum(); });
    auto lc = ParseText("%lc_end: 3 4 0%");
    auto sip = ParseText("%sips: 6 0 1 1 0%");
    std::string a = Printed(*lc), b = Printed(*sip);
    LcPragma::SetPrinter(nullptr);
    SigIncarnPragma::SetPrinter(nullptr);
    EXPECT_EQ(a, "L3");
    EXPECT_EQ(b, "sips:6");
    EXPECT_EQ(Printed(*lc), "%lc_end: 3 4 0%");
}

// A PreviousPragma has no instance number of its own and answers with the static root number, so
// an existing object changes from 0 to 6 when the root does. InstanceNumPragma stores its own.
TEST_F(PragmaTest, RootInstanceNumber) {
    PreviousPragma p(2);
    EXPECT_EQ(p.InstanceNum(), 0);
    SourcePragma::SetRootInstanceNum(6);
    EXPECT_EQ(p.InstanceNum(), 6);
    EXPECT_EQ(SourcePragma::RootInstanceNum(), 6);
    // Puts the shared root number back to 0, the value this test itself expects at its start.
    SourcePragma::SetRootInstanceNum(0);
    InstanceNumPragma inst(3);
    inst.SetInstanceNum(9);
    EXPECT_EQ(Printed(inst), "%inst: 9%");
}

// The numbers of a pragma are put together before they reach the stream: extremes, texts longer
// than that assembly and pragmas written one after another must read as each piece would.
TEST_F(PragmaTest, PrintsExtremesLongNamesAndRuns) {
    // The different last letter makes a name that lost its end visible. The 88-character cut below
    // gives a printed text of 96 characters: 7 for "%name: ", the name and the closing sign.
    std::string long_name(300, 'n');
    long_name.back() = 'z';
    struct Case {
        std::string text, printed;
    } cases[] = {
        {"%lc: 2147483647 -2147483648 0%", "%lc: 2147483647 -2147483648 0%"},
        {"%sias: -1 2147483647 -2147483648 -1 -1%", "%sias: -1 2147483647 -2147483648 -1 -1%"},
        {"%incarn: -7 0%", "%incarn: -7 0%"},
        {"%previous: -2147483648%", "%previous: -2147483648%"},
        {"%name: " + long_name + "%", "%name: " + long_name + "%"},
        {"%name: " + long_name.substr(0, 88) + "%", "%name: " + long_name.substr(0, 88) + "%"},
    };
    std::string all;
    std::ostringstream run;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto p = ParseText(c.text);
        EXPECT_EQ(Printed(*p), c.printed);
        run << *p << '|';
        all += c.printed + "|";
    }
    EXPECT_EQ(run.str(), all);
}

// A stream set to its own number format keeps it for every number, as the stream's operators do.
TEST_F(PragmaTest, StreamFormatsAreKept) {
    auto lc = ParseText("%lc: 10 11 12%");
    auto sip = ParseText("%sip: 26 1 2 3 4%");
    auto previous = ParseText("%previous: 15%");
    // Flags stay set on a stream, so each number follows them: 26 prints as 1a in hex. Width
    // applies only to the next item written, so with width 3 the opening sign is padded to "  %"
    // and the numbers after it are not.
    struct Case {
        std::ios::fmtflags flags;
        int width;
        const char *lc, *sip, *previous;
    } cases[] = {
        {std::ios::hex, 0, "%lc: a b c%", "%sip: 1a 1 2 3 4%", "%previous: f%"},
        {std::ios::dec | std::ios::showpos, 0, "%lc: +10 +11 +12%", "%sip: +26 +1 +2 +3 +4%", "%previous: +15%"},
        {std::ios::dec, 3, "  %lc: 10 11 12%", "  %sip: 26 1 2 3 4%", "  %previous: 15%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lc);
        std::ostringstream a, b, d;
        for (std::ostringstream *os : {&a, &b, &d}) {
            os->flags(c.flags);
            os->width(c.width);
        }
        a << *lc;
        b << *sip;
        d << *previous;
        EXPECT_EQ(a.str(), c.lc);
        EXPECT_EQ(b.str(), c.sip);
        EXPECT_EQ(d.str(), c.previous);
    }
}

// Names around the length kept in the object itself, through parsing, copying and equality.
TEST_F(PragmaTest, NamesOfEveryLengthKeepTheirText) {
    for (std::size_t length : {0, 1, 9, 10, 11, 12, 13, 40, 500}) {
        SCOPED_TRACE(length);
        std::string name(length, 'a');
        // A repeating alphabet instead of one letter, so a shifted or partly overwritten name
        // differs from the expected one.
        for (std::size_t i = 0; i < length; ++i) name[i] = char('a' + i % 26);
        NamePragma made(name.c_str());
        EXPECT_EQ(std::string(made.Name()), name);
        NamePragma copy(made);
        EXPECT_EQ(std::string(copy.Name()), name);
        EXPECT_TRUE(copy == made);
        if (length > 0) {
            auto parsed = ParseText("%name: " + name + "%");
            ASSERT_EQ(parsed->Kind(), Pragma::NamePragmaKind);
            EXPECT_EQ(Printed(*parsed), "%name: " + name + "%");
            EXPECT_TRUE(*parsed == made);
            // A prefix one character shorter must be unequal, which fails if equality compares
            // only the characters both names share.
            NamePragma shorter(name.substr(0, length - 1).c_str());
            EXPECT_FALSE(shorter == made);
        }
    }
}

// Many pragmas of every size made, some freed and made again: none overlaps another.
TEST_F(PragmaTest, ManyPragmasMadeFreedAndMadeAgainStayApart) {
    const int n = 30000;  // several chunks of every size
    // Gives the text for number i in one of five forms. Each holds i and is spelled exactly as it
    // prints, so the expected output can be computed again instead of stored.
    auto text = [](int i) {
        switch (i % 5) {
        case 0: return "%lc: " + std::to_string(i) + " 2 0%";
        case 1: return "%sips: " + std::to_string(i) + " 1 2 3 4%";
        case 2: return "%inst: " + std::to_string(i) + "%";
        case 3: return "%name: n" + std::to_string(i) + "%";
        default: return "%emitted: " + std::to_string(i) + " $2 7%";
        }
    };
    std::vector<std::unique_ptr<Pragma>> made;
    for (int i = 0; i < n; ++i) made.push_back(ParseText(text(i)));
    for (int i = 0; i < n; i += 3) made[i].reset();
    for (int i = 0; i < n; i += 3) made[i] = ParseText(text(i));
    // Checks the survivors as well as the remade ones, since a reused block that overlapped a
    // neighbour would damage either. ASSERT stops at the first mismatch.
    for (int i = 0; i < n; ++i) ASSERT_EQ(Printed(*made[i]), text(i)) << i;
}

// Numbers are read as "%d" reads them: any white space before the sign, digits up to the first
// other character.
TEST_F(PragmaTest, NumbersSkipEveryWhiteSpaceBeforeThem) {
    // White space and a plus sign are read but not stored, so "\n\n+12" prints as 12, and none of
    // it counts as an error.
    struct Case {
        std::string text, printed;
    } cases[] = {
        {"%inc:\r7%", "%inc: 7%"},       {"%inc: \v-3%", "%inc: -3%"},   {"%inc:\n\n+12%", "%inc: 12%"},
        {"%inc: \t\f 0%", "%inc: 0%"},   {"%incarn: 1 \r2%", "%incarn: 1 2%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed);
        Reports before;
        auto p = ParseText(c.text);
        EXPECT_EQ(Printed(*p), c.printed);
        EXPECT_EQ(before.NewSyntax(), 0);
    }
    // A letter or a lone sign is no number.
    for (const char *text : {"%inc: a%", "%inc: -%", "%inc: \x01%"}) {
        SCOPED_TRACE(text);
        Reports before;
        auto p = ParseText(text);
        // Only the refusal and at least one report are required; the exact count is left open.
        EXPECT_NE(p->Kind(), Pragma::IncPragmaKind);
        EXPECT_GT(before.NewSyntax(), 0);
    }
}

TEST_F(PragmaTest, NullPragmaPointerPrintsNothing) {
    std::ostringstream os;
    const Pragma *none = nullptr;
    os << none;
    EXPECT_EQ(os.str(), "");
}

// What ParseWritten makes of text against what Parse makes of it: the same pragma (kind and
// printed form, Parse reporting nothing), or null when Parse must read the text.
TEST_F(PragmaTest, WrittenFormsReadAsTheParserReadsThem) {
    // These texts are spelled exactly as the library prints them, so the result must also print
    // back to the input itself. 2147483647 is the largest number accepted.
    const std::vector<std::string> written = {
        "%sip: 0 0 0 0 0%",           "%siu: 3 1 17 10 2%",          "%sies: 4 0 10 19 0%",
        "%sius: 2147483647 0 1 1 0%", "%sips: 1 0 17 10 2147483647%", "%sias: 12 3 4 5 6%",
        "%incarn: 0 0%",              "%incarn: 7 2147483647%",      "%previous: 5%",
        "%previous: 0%"};
    for (const std::string &text : written) {
        // Taken before both readers run, so the zero check below covers the two together.
        Reports reports;
        std::unique_ptr<Pragma> fast(Pragma::ParseWritten(text.data(), text.size()));
        std::unique_ptr<Pragma> parsed = ParseText(text);
        ASSERT_TRUE(fast) << text;
        EXPECT_EQ(fast->Kind(), parsed->Kind()) << text;
        EXPECT_EQ(Printed(*fast), Printed(*parsed)) << text;
        EXPECT_EQ(Printed(*fast), text);
        EXPECT_EQ(reports.NewSyntax(), 0) << text;
    }
    // Any other spelling goes to the parser, which judges it: blanks, signs, leading zeros, a
    // number past the largest int, too few or too many numbers, "first:", other keywords.
    const std::vector<std::string> others = {
        "%sips:1 0 17 10 0%",   "%sips: 1  0 17 10 0%", "%sips: 1 0 17 10 0 %", "%sips: 1\t0 17 10 0%",
        "%sips: +1 0 17 10 0%", "%sips: -1 0 17 10 0%", "%sips: 01 0 17 10 0%", "%sips: 1 0 17 10%",
        "%sips: 1 0 17 10 0 0%", "%sips: 2147483648 0 1 1 0%", "%sips: 99999999999999999999 0 1 1 0%",
        "%incarn: 0%",          "%incarn: 0 0 0%",      "%previous: first:%",   "%previous: 5 %",
        "%previous: 5",         "%sigval: 3%",          "%lc: 1 1 0%",          "%sipx: 1 0 17 10 0%",
        "%si: 1 0 17 10 0%",    "%",                    "%%",                   "%sips: %",
        "sips: 1 0 17 10 0%",   "%previous:5%",         "%incarn: 0 0%%"};
    for (const std::string &text : others)
        EXPECT_EQ(std::unique_ptr<Pragma>(Pragma::ParseWritten(text.data(), text.size())), nullptr) << text;
}

}  // namespace
