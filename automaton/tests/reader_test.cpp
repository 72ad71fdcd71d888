// The sc8 reader: what it builds from a text, how it reports what it cannot read.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "automaton/module.h"
#include "automaton/net.h"
#include "automaton/reader.h"
#include "automaton/declaration.h"
#include "automaton/sc8_scanner.h"
#include "tessil/test_hooks.h"

// Leaks kept: the automaton generator keeps its circuit, its undo log and what it read for the
// whole run.

using namespace trov;

namespace {

// Owns the modules handed over since the last Parse. Parse clears the list, so a reference
// obtained from Only() dies with the next Parse.
std::vector<std::unique_ptr<ZembrilModule>> modules;
// Counts calls of Translate even when the module is deleted at once, so the number of completed
// modules is known while the list stays empty.
int translated = 0;
// ManyModules turns this off for its parse and must turn it on again, because Only() needs a
// module that was kept.
bool keepModules = true;

}  // namespace

// The reader hands every module it completes to Translate; here it is kept for the test.
void trov::Translate(ZembrilModule *module) {
    // Ownership passes to this function on both paths: the module ends up in the list or is
    // deleted.
    ++translated;
    if (keepModules) modules.emplace_back(module);
    else delete module;
}

namespace {

// Parses the text as one input file; returns the parser's result.
int Parse(const std::string &text) {
    // The line number, the error count and the scanner's state are globals that outlive a parse,
    // so a text that stopped in an error would otherwise affect the next one.
    // tessil_test::last_text is not reset here and says something only after a failed parse.
    modules.clear();
    translated = 0;
    LineNumber = 1;
    tessil_test::syntax_errors = 0;
    ResetScannerState();
    // The size is passed explicitly, so a zero byte inside the text still reaches the scanner. The
    // stream reads from the string's own buffer, which must live until fclose; mode r does not
    // write to it, hence the const_cast.
    std::FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    // fmemopen may refuse a buffer of size zero, so an empty text is read from /dev/null, which is
    // at its end from the first read.
    if (text.empty()) input = std::fopen("/dev/null", "r");
    int result = ParseInput(input);
    std::fclose(input);
    return result;
}

// The size check does not stop the test: with no module at(0) throws, with several the first one
// is returned. The module remains owned by the list.
ScModule &Only() {
    EXPECT_EQ(modules.size(), 1u);
    return *static_cast<ScModule *>(modules.at(0).get());
}

// The module's tables and nets in the sc8 dialect.
std::string Sc8(const ScModule &module) {
    // The style is a global setting and is not put back afterwards.
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC8;
    std::ostringstream out;
    // The order of this list is the order of the sections in the expected text. Empty tables are
    // skipped, so they leave no header behind.
    for (ZembrilTable *t : {module.GetInstanceTable(), module.GetTypeTable(), module.GetConstantTable(),
                            module.GetFunctionTable(), module.GetProcedureTable(), module.GetSignalTable(),
                            module.GetImplicationTable(), module.GetExclusionTable(),
                            module.GetVariableTable(), module.GetTaskTable(), module.GetExecTable(),
                            module.GetActionTable(), module.GetPauseTable()})
        if (t->Size() > 0) t->Print(out);
    // Nets are printed one by one instead of through the table, so the result has no nets: header
    // and no end: line. Each position is dereferenced, which requires that gaps hold a dumb net
    // and not null.
    ZembrilTable *nets = module.GetNetTable();
    for (int i = 0; i < nets->Size(); ++i) nets->PolyGet(i)->PrintObj(out);
    return out.str();
}

// The nets are given as 3, 0, 2 on purpose, and number 1 is left out although four are announced:
// this tests both placement by index and the filling of a gap.
const char kEveryEntry[] =
    "sc8:\nmain: sorted: module: M\n"
    "instances: 2\nroot: 0\n"
    "0: M 0 \"\" \"m.zmbl\" %lc: 1 1 0%\n"
    "1: Sub / Lib 0 \"dir\" \"lib.zmbl\"\n"
    "end:\n"
    "types: 1\n0: T $0 $0 $1 - %lc: 2 6 0%\nend:\n"
    "constants: 1\n0: C $1 value: #-3\nend:\n"
    "functions: 1\n0: F (0,$1): $3\nend:\n"
    "procedures: 1\n0: P (0) ($1,$2)\nend:\n"
    "signals: 4\n"
    "0: input: I 0 pure: bool: 0 1 previous: -\n"
    "1: output: O 1 multiple: 2 3 - - - $13 previous: - %sigval: 2%\n"
    "2: local: L single: 4 5 6 7 8 previous: 1\n"
    "3: trap: T pure: %lc: 4 4 0%\n"
    "end:\n"
    "implications: 1\n0: 0 1\nend:\n"
    "exclusions: 1\n0: (0,1)\nend:\n"
    "variables: 2\n0: $1 value: #0\n1: 0\nend:\n"
    "tasks: 1\n0: K () ($1)\nend:\n"
    "execs: 1\n0: 0 3 (1) (#\"s\",#1.5f)\nend:\n"
    "actions: 4\n0: input: 0\n1: call: $1 (1) (#-2.50)\n2: if: $9(1,?0,@$1)\n3: combine: 1 2\nend:\n"
    "pause: 1\n0:\nend:\n"
    "nets: 4\nregisters: 1\nsignals: 4\n"
    "3: K 0 0/0 K0:\nor: (1 !2)\n"
    "0: I__I 0 0/0 inp: 0 ift: 0 0\n"
    "2: BOOT 0 0/0\nreg: $1 $0\n"
    "end:\n"
    "endmodule:\n";

// Differs from the input where printing normalizes: instance 0 gets its module name written out as
// M / M, pause: becomes pauses:, the nets come in index order, and the missing net 1 shows as a
// dumb one whose index is a dash.
const char kEveryEntrySc8[] =
    "instances: 2\nroot: 0\n"
    "0: M / M 0 \"\" \"m.zmbl\" %lc: 1 1 0%\n"
    "1: Sub / Lib 0 \"dir\" \"lib.zmbl\"\n"
    "end:\n\n"
    "types: 1\n0: T $0 $0 $1 - %lc: 2 6 0%\nend:\n\n"
    "constants: 1\n0: C $1 value: #-3\nend:\n\n"
    "functions: 1\n0: F (0,$1): $3\nend:\n\n"
    "procedures: 1\n0: P (0) ($1,$2)\nend:\n\n"
    "signals: 4\n"
    "0: input: I 0 pure: bool: 0 1 previous: -\n"
    "1: output: O 1 multiple: 2 3 - - - $13 previous: - %sigval: 2%\n"
    "2: local: L single: 4 5 6 7 8 previous: 1\n"
    "3: trap: T pure:  %lc: 4 4 0%\n"
    "end:\n\n"
    "implications: 1\n0: 0 1\nend:\n\n"
    "exclusions: 1\n0: (0,1)\nend:\n\n"
    "variables: 2\n0: $1 value: #0\n1: 0\nend:\n\n"
    "tasks: 1\n0: K () ($1)\nend:\n\n"
    "execs: 1\n0: 0 3 (1) (#\"s\",#1.5f)\nend:\n\n"
    "actions: 4\n0: input: 0\n1: call: $1 (1) (#-2.50)\n2: if: $9(1,?0,@$1)\n3: combine: 1 2\nend:\n\n"
    "pauses: 1\n0: \nend:\n\n"
    "0: I__I 0 0/0  inp: 0 ift: 0 0\n\n"
    "-: Dumb - trace:  dumb:\n\n"
    "2: BOOT 0 0/0  \nreg: $1 $0\n\n"
    "3: K 0 0/0  K0:\nor: (1 !2)\n\n";

TEST(Reader, BuildsEveryKindOfEntry) {
    // A failed parse must end the test here, since the lines below use the module.
    ASSERT_EQ(Parse(kEveryEntry), 0);
    ScModule &module = Only();
    EXPECT_STREQ(module.Name()->String(), "M");
    EXPECT_EQ(module.IsMain(), 1);
    EXPECT_EQ(module.IsSorted(), 1);
    EXPECT_EQ(Sc8(module), kEveryEntrySc8);
    auto *nets = static_cast<NetTable *>(module.GetNetTable());
    EXPECT_EQ(nets->NumRegs(), 1);  // as announced: the reader's stores are not counted
    EXPECT_EQ(nets->NumSigs(), 4);
    EXPECT_EQ(static_cast<SignalTable *>(module.GetSignalTable())->NumInterfaceSignals(), 2);
    // The text has no net 1, so the reader itself put this one there.
    EXPECT_TRUE(static_cast<Net *>(nets->PolyGet(1))->IsDumb());
}

TEST(Reader, ModuleHeadersAndMissingTables) {
    const struct {
        const char *text;
        int modules, main, sorted;
    } cases[] = {
        {"", 0, 0, 0},
        {"-- only a comment\n  \t\n", 0, 0, 0},
        {"sc8: module: M endmodule:", 1, 0, 0},
        {"sc8: main: module: M endmodule:", 1, 1, 0},
        {"sc8: main: sorted: module: M endmodule:", 1, 1, 1},
        {"sc8: main: module: A endmodule:\nsc8: module: B endmodule:\n", 2, 1, 0},
    };
    // Texts without any module are valid and translate nothing. Where there are two modules only
    // the first is looked at, so main is 1 for A although B lacks the keyword.
    for (const auto &c : cases) {
        ASSERT_EQ(Parse(c.text), 0) << c.text;
        ASSERT_EQ(static_cast<int>(modules.size()), c.modules) << c.text;
        if (c.modules == 0) continue;
        auto &m = *static_cast<ScModule *>(modules[0].get());
        EXPECT_EQ(m.IsMain(), c.main) << c.text;
        EXPECT_EQ(m.IsSorted(), c.sorted) << c.text;
        // Every table left out is there, empty.
        EXPECT_EQ(m.GetInstanceTable()->Size(), 0);
        // The root index exists even without an instances: section and then has the value 0.
        EXPECT_EQ(static_cast<InstanceTable *>(m.GetInstanceTable())->Root()->Value(), 0);
        // Predefined entries are present in a table of size 0; they are counted separately.
        EXPECT_EQ(m.GetTypeTable()->NumPredefined(), 5);
        EXPECT_EQ(m.GetPauseTable()->Size(), 0);
        EXPECT_EQ(m.GetNetTable()->Size(), 0);
        EXPECT_EQ(m.GetNetTable()->NumPredefined(), 2);
    }
}

TEST(Reader, RunAddsItsSubOutputNets) {
    // One Run entry covers the nets 1 to 7: one sel net plus a K0 and K1 pair for the depth and
    // for each of the two surfaces, 1 + 3 * 2 = 7. All seven must come out as nets of their own.
    const char text[] =
        "sc8: main: module: M\n"
        "nets: 8\nregisters: 0\nsignals: 0\n"
        "0: GO 0 0/0\n$1\n"
        "1-7: Run: R / Lib [types: t = 0; constants: c = #1, d = @$0; signals: s = 2, u = 3;"
        " first:] {1 trace: : res: 0 stay: $0 sel: 1 kill: $0 K0: 2 K1: 3\n"
        "0/1: go: 0 kill: $0 K0: 4 K1: 5 0/2: go: 0 kill: $0 K0: 6 K1: 7} %lc: 9 1 0%\n"
        "end:\nendmodule:\n";
    ASSERT_EQ(Parse(text), 0);
    ScModule &module = Only();
    ZembrilTable *nets = module.GetNetTable();
    // Position in this array is the net's index: 2 and 3 belong to the depth, 4 and 5 to surface
    // 0/1, 6 and 7 to surface 0/2.
    const char *names[] = {"GO", "SUB_SEL", "SUB_K0", "SUB_K1", "SUB_K0", "SUB_K1", "SUB_K0", "SUB_K1"};
    for (int i = 0; i < 8; ++i) {
        auto *net = static_cast<Net *>(nets->PolyGet(i));
        ASSERT_NE(net, nullptr) << i;
        EXPECT_STREQ(net->GetNetId()->Name()->String(), names[i]) << i;
        EXPECT_EQ(net->IsSubOutput(), i > 0) << i;
        if (i > 0) {
            // The instance is the number right after the opening brace.
            EXPECT_EQ(net->GetNetId()->InstanceIdx()->Value(), 1);
        }
    }
    EXPECT_TRUE(static_cast<Net *>(nets->PolyGet(1))->GetNetId()->Incarn()->IsTrace());
    // Net 6 is the K0 of the surface written 0/2, and the 2 is what is read back here.
    EXPECT_EQ(static_cast<Net *>(nets->PolyGet(6))->GetNetId()->Incarn()->NumIncarnations(), 2);
    ASSERT_EQ(module.Runs()->Size(), 1);
    // The qualification is needed: inside a test body the plain name Run finds the member function
    // of testing::Test.
    trov::Run *run = module.Runs()->GetNth(0);
    EXPECT_STREQ(run->Name()->String(), "R");
    EXPECT_STREQ(run->ModuleName()->String(), "Lib");
    // Nothing follows first: in the text, which is accepted and gives an undefined index.
    EXPECT_TRUE(run->ScopeRoot()->IsUndefined());
    EXPECT_EQ(run->TypeRenamings()->Size(), 1);
    EXPECT_EQ(run->ConstantRenamings()->Size(), 2);
    // The text has no functions: part; the list is there all the same, with no elements.
    EXPECT_EQ(run->FunctionRenamings()->Size(), 0);
    EXPECT_EQ(run->SignalRenamings()->Size(), 2);
    EXPECT_EQ(run->Surfaces().Size(), 2);
    EXPECT_EQ(run->GetDepth()->K1()->Value(), 3);
    EXPECT_EQ(run->Pragmas()->Size(), 1);
}

TEST(Reader, PragmasKeepTheirOrder) {
    ASSERT_EQ(Parse("sc8: main: module: M pauses: 2\n0: %lc: 1 2 0%%count:%%x y%\n1:\nend: endmodule:"), 0);
    ZembrilTable *pauses = Only().GetPauseTable();
    PragmaList *pragmas = pauses->PolyGet(0)->Pragmas();
    ASSERT_EQ(pragmas->Size(), 3);
    EXPECT_TRUE(pragmas->GetNth(0)->IsSourceRef());
    EXPECT_TRUE(pragmas->GetNth(1)->IsCount());
    EXPECT_TRUE(pragmas->GetNth(2)->IsUnknown());
    EXPECT_EQ(pauses->PolyGet(1)->Pragmas()->Size(), 0);
}

TEST(Reader, SyntaxErrors) {
    // The text is a std::string because one case contains a zero byte; its length of 33 is given,
    // as a plain literal would end at that byte.
    const struct {
        std::string text;
        const char *lastToken;
        int line;
    } cases[] = {
        {"sc8: sorted: module: M endmodule:", "sorted:", 1},
        {"sc8: main: module: M\ntypes: 0 end:\ninstances: 0 root: 0 end:\nendmodule:", "instances:", 3},
        {"sc8: main: module: M\nsignals: 1\n0: present: 1\nend: endmodule:", "present:", 3},
        {"sc8: main: module: M . endmodule:", ".", 1},
        {"sc8: main: module: M %lc: 1 1 0% endmodule:", "lc: 1 1 0", 1},
        {"sc8: main: module: M\n", "", 2},
        {std::string("sc8: main: module: M \0 endmodule:", 33), "\\0", 1},
        {"sc8: main: module: M nets: 2 registers: 0 signals: 0 0: G 0 0/0 k0: $0 end: endmodule:", "k0", 1},
    };
    // In every case the parser stops at the first error, before any endmodule: is accepted, so one
    // error is reported and no module is translated. The last token is the one that did not fit:
    // instances: after types:, for example, because the tables have a fixed order. At the end of
    // the input it is empty, and the line is 2 since the final newline has been counted.
    for (const auto &c : cases) {
        EXPECT_NE(Parse(c.text), 0) << c.text;
        EXPECT_EQ(tessil_test::syntax_errors, 1) << c.text;
        EXPECT_EQ(tessil_test::last_text, "parse error") << c.text;
        EXPECT_STREQ(LastTokenText(), c.lastToken) << c.text;
        EXPECT_EQ(LineNumber, c.line) << c.text;
        EXPECT_TRUE(modules.empty());
    }
}

TEST(Reader, ErrorInSecondModuleLeavesTheFirstTranslated) {
    // Module A is handed over at its own endmodule:, before B is read, so the missing count after
    // types: in B cannot take it back.
    EXPECT_NE(Parse("sc8: main: module: A endmodule:\nsc8: main: module: B types: endmodule:"), 0);
    EXPECT_EQ(translated, 1);
}

TEST(Reader, NonconsecutiveEntryIsFatal) {
    // Entry 0 fills the single announced place, so the next one accepted is 1; 2 would leave a
    // gap. The exit happens in a child process, and the anchored pattern allows no other output on
    // stderr.
    EXPECT_EXIT(Parse("sc8: main: module: M pauses: 1\n0:\n2:\nend: endmodule:"),
                testing::ExitedWithCode(1),
                "^ERROR : ZembrilTable::Set : trying to set a nonconsecutive extra object\n$");
}

TEST(Reader, UnknownBytesAreSkippedWithAWarning) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse("sc8: main:\n module: M\xff pauses: 1 0: %lc: 1,2%\nend: endmodule:\n"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err,
              "WARNING : line 2: unknown character 0xFF skipped\n"
              "WARNING : line 2: unknown character 0x2C skipped\n");
    PragmaList *pragmas = Only().GetPauseTable()->PolyGet(0)->Pragmas();
    ASSERT_EQ(pragmas->Size(), 2);  // the text is split at the comma
    EXPECT_TRUE(pragmas->GetNth(0)->IsSourceRef());
    EXPECT_TRUE(pragmas->GetNth(1)->IsUnknown());
}

TEST(Reader, LexicalEdges) {
    // A comment needs its newline; K0: is a keyword, k0: is not; numbers and names split.
    const struct {
        const char *text;
        int result;
    } cases[] = {
        {"sc8: main: module: M endmodule: --", 1},
        {"sc8: main: module: M endmodule: -- trailing\n", 0},
        {"sc8: main: module: M constants: 1 0: C $0 value: #2.f end: endmodule:", 0},
        {"sc8: main: module: M constants: 1 0: C $0 value: #.5 end: endmodule:", 1},
        // Exponents, as the circuit translator copies them from the source.
        {"sc8: main: module: M constants: 1 0: C $0 value: #1e3 end: endmodule:", 0},
        {"sc8: main: module: M constants: 1 0: C $0 value: #2.5E-2f end: endmodule:", 0},
        {"sc8: main: module: M constants: 1 0: C $0 value: #1e end: endmodule:", 1},
        {"sc8: main: module: M constants: 1 0: C $0 value: #\"a\nb\" end: endmodule:", 0},
        {"sc8: main: module: M 12M endmodule:", 1},
    };
    // A real number needs a digit before its point, so #2.f passes and #.5 fails. In #1e no digits
    // follow the e, and 12M falls apart into a number and a name, neither of which fits there.
    for (const auto &c : cases) {
        // What goes to stderr is caught and dropped; only the result matters here.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse(c.text), c.result) << c.text;
        testing::internal::GetCapturedStderr();
    }
    // The string's newline does not count as a line.
    Parse("sc8: main: module: M constants: 1 0: C $0 value: #\"a\nb\" end: endmodule:");
    EXPECT_EQ(LineNumber, 1);
    std::ostringstream value;
    static_cast<Constant *>(Only().GetConstantTable()->PolyGet(0))->Value()->Print(value);
    EXPECT_EQ(value.str(), "#\"a\nb\"");
    Parse("sc8: main: module: M constants: 1 0: C $0 value: #2.5E-2f end: endmodule:");
    std::ostringstream real;
    static_cast<Constant *>(Only().GetConstantTable()->PolyGet(0))->Value()->Print(real);
    // The constant prints as it was spelled, with its capital E and its suffix, and not as a
    // recomputed number.
    EXPECT_EQ(real.str(), "#2.5E-2f");
}

// Long tables and long files need no parser stack: one level per entry or module would stop
// them at ten thousand (the parser's deepest stack), so a few thousand more show it.
const int kBeyondParserStack = 12000;

TEST(Reader, LongTables) {
    const int count = kBeyondParserStack;
    std::string table = "sc8: main: module: M pauses: " + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) table += std::to_string(i) + ":\n";
    table += "end: endmodule:\n";
    // Each entry is also one more than the announced places would need if any were lost, so the
    // size below proves that all 12000 arrived.
    ASSERT_EQ(Parse(table), 0);
    EXPECT_EQ(Only().GetPauseTable()->Size(), count);
}

TEST(Reader, ManyModules) {
    const int count = kBeyondParserStack;
    std::string file;
    for (int i = 0; i < count; ++i) file += "sc8: main: module: M endmodule:\n";
    // Off, so that thousands of modules are not held at once. The check after the parse is an
    // EXPECT because an ASSERT would leave the function with the flag still off and break later
    // tests.
    keepModules = false;
    EXPECT_EQ(Parse(file), 0);
    keepModules = true;
    EXPECT_EQ(translated, count);
}

TEST(Reader, DeepNestingStopsWithStackOverflow) {
    // Each open call keeps at least its function index and its parenthesis on the parser's stack
    // until it is closed. With 5000 levels that is 10000 symbols, and the enclosing module and
    // table push it over the limit.
    std::string text = "sc8: main: module: M variables: 1 0: $1 value: ";
    for (int i = 0; i < 5000; ++i) text += "$5(";
    text += "#1";
    for (int i = 0; i < 5000; ++i) text += ")";
    text += " end: endmodule:";
    EXPECT_NE(Parse(text), 0);
    // The overflow has a message of its own, which tells it from an ordinary parse error.
    EXPECT_EQ(tessil_test::last_text, "parser stack overflow");
}

}  // namespace
