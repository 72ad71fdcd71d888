// The control-table reader on tables written here: what it copies to the output, the nets it
// makes, and the tables it refuses.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "fimbo/control_table.h"
#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "support/lexer.h"

using namespace fimbo;

namespace {

// The process id keeps test programs running at the same time, and the children of death tests,
// from sharing a file.
std::string TempName(const char *suffix) {
    return std::string(testing::TempDir()) + "fimbo_ctbl_" + std::to_string(getpid()) + suffix;
}

// Reads the table text as the program does; returns what went to the output, and the module
// made in *module when asked. The table's file is gone once standard input reads it, so a reader
// that stops the run (in a death test's child) leaves nothing behind.
std::string ReadTable(const std::string &text, bool silent = false, Module **module = nullptr) {
    // A static initialiser runs once, so the keyword tables are filled on the first call and not
    // for each table read.
    static bool keywords = (InitializeCtblLexicalAnalyzer(), true);
    (void)keywords;
    RegisterMessages();
    Settings settings;
    settings.devNull = silent;
    std::string in = TempName(".ctbl");
    // The unnamed stream is destroyed at the end of the statement, which flushes the text before
    // standard input is opened on it.
    std::ofstream(in) << text;
    if (!std::freopen(in.c_str(), "r", stdin)) ADD_FAILURE() << "cannot reopen standard input";
    std::remove(in.c_str());
    std::ostringstream output;
    // The name serves for messages only, since the text comes from standard input; the refused
    // tables below expect it in their errors.
    CodeFileName = "t.ctbl";
    Module &made = ReadControlTable("t.ctbl", settings, output);
    // The tests use the module after this function has returned, so it must not depend on the
    // locals here.
    if (module) *module = &made;
    return output.str();
}

// The shortest valid rest of a table, from the signature on. None of it may show up in the copied
// output, which stops before the signature.
const char trailer[] =
    "signature: 5\n"
    "dependencies: 0\n"
    "end:\n\n"
    "registers: 0\n"
    "return: E_1 0\n"
    "halting: E_2\n"
    "end:\n\n"
    "endmodule:\n";

}  // namespace

TEST(ControlTableEcho, CopiesHeaderAndDeclarationsUpToTheSignature) {
    struct Case {
        const char *what, *declarations, *echo;
    };
    const Case cases[] = {
        {"no section", "ssc5:\nmodule: m\n", "ssc5:\nmodule: m\n"},
        {"older header", "ssc4_2:\nmodule: m\n", "ssc4_2:\nmodule: m\n"},
        {"sections with pragmas and blank lines",
         "ssc5:\nmodule: m\nsignals: 1\n0: input: I 0 pure: %lc: 1 2 3%\nend:\n\nconstants: 1\n"
         "0: K $1 value: #2.5e3 \"a\"\"b\"\nend:\n",
         "ssc5:\nmodule: m\nsignals: 1\n0: input: I 0 pure: %lc: 1 2 3%\nend:\n\nconstants: 1\n"
         "0: K $1 value: #2.5e3 \"a\"\"b\"\nend:\n"},
        {"a comment is dropped, its line end kept", "ssc5:\nmodule: m -- the module\nsignals: 0 --\nend:\n",
         "ssc5:\nmodule: m \nsignals: 0 \nend:\n"},
        {"sections the keywords do not name", "ssc5:\nmodule: m\nsignals: 0\nend:\nimplications: 1\n0: 1 2\nend:\n"
         "exclusions: 0\nend:\nactions: 1\n0: present: 0\nend:\n",
         "ssc5:\nmodule: m\nsignals: 0\nend:\nimplications: 1\n0: 1 2\nend:\nexclusions: 0\nend:\nactions: 1\n"
         "0: present: 0\nend:\n"},
        {"a lustre annotation is copied", "ssc5:\nmodule: m\ntypes: 1 ^x y^\n0: t - - - -\nend:\n",
         "ssc5:\nmodule: m\ntypes: 1 ^x y^\n0: t - - - -\nend:\n"},
    };
    for (const Case &c : cases) {
        // The label tells which case failed, as all of them share this line.
        EXPECT_EQ(ReadTable(std::string(c.declarations) + trailer), c.echo) << c.what;
    }
}

TEST(ControlTableEcho, SilentRunCopiesNothing) {
    // The table is still read in full; only the copy is left out.
    EXPECT_EQ(ReadTable(std::string("ssc5:\nmodule: m\nsignals: 0\nend:\n") + trailer, true), "");
}

TEST(ControlTableModel, DependenciesRegistersAndSignature) {
    Module *module = nullptr;
    // A dependency line gives its number, a wire, the kind of net, the numbers of the lines it
    // calls and, after the colon, an action index. A DoubleNet line names two wires, the result
    // first and then the call.
    ReadTable(
        "ssc5:\nmodule: m\n"
        "signature: -7\n"
        "dependencies: 4\n"
        "0: a InNet  : 3 \n"
        "1: b OutNet  0 : $4 %name: foo%\n"
        "2: res DoubleNet call 0 1 : 5 %name: bar% %name: baz%\n"
        "3: c OutNet  2 : 6 \n"
        "end:\n\n"
        "registers: 2\n"
        "return: E_9 3\n"
        "halting: E_10\n"
        "0: r halt: 2\n"
        "1: s\n"
        "end:\n\n"
        "endmodule:\n",
        false, &module);
    Module &m = *module;
    EXPECT_STREQ(m.Name(), "m");
    // The signature is signed, and the minus must survive the reading.
    EXPECT_EQ(m.Signature(), -7);

    NetIdent &a = m.GetNet("a");
    ASSERT_TRUE(a.IsInput());
    auto *in = dynamic_cast<InputActNet *>(a.GetNet());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ActionIndex(), 3);
    // A line that calls nothing has an empty list, not a null one.
    EXPECT_EQ(in->PrevActList()->Length(), 0);
    ASSERT_EQ(m.Inputs().Length(), 1);
    EXPECT_EQ(m.Inputs().Head(), in);

    auto *b = dynamic_cast<OutputActNet *>(m.GetNet("b").GetNet());
    ASSERT_NE(b, nullptr);
    // The dollar sign of $4 marks the index as predefined and is not part of the number, which is
    // 4.
    EXPECT_TRUE(b->GetActionIndex().IsPredefined());
    EXPECT_EQ(b->ActionIndex(), 4);
    ASSERT_EQ(b->PrevActList()->Length(), 1);
    // The call was written as line number 0 and has been turned into the wire of that line, a.
    EXPECT_EQ(b->PrevActList()->Head(), &a);
    EXPECT_EQ(b->Pragmas()->Length(), 1);

    auto *call = dynamic_cast<PseudoOutputNet *>(m.GetNet("call").GetNet());
    auto *res = dynamic_cast<PseudoInputNet *>(m.GetNet("res").GetNet());
    ASSERT_NE(call, nullptr);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(call->ActionIndex(), 5);
    EXPECT_EQ(res->ActionIndex(), 5);
    EXPECT_EQ(call->Pragmas()->Length(), 2);
    ASSERT_EQ(call->PrevActList()->Length(), 2);
    ASSERT_EQ(res->PrevActList()->Length(), 1);
    EXPECT_EQ(res->PrevActList()->Head(), &m.GetNet("call"));
    EXPECT_EQ(m.Inputs().Length(), 1) << "an action result is no action input";

    // Line 3 calls line 2: the slot of a DoubleNet line holds its result wire.
    auto *c = dynamic_cast<OutputActNet *>(m.GetNet("c").GetNet());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->PrevActList()->Head(), &m.GetNet("res"));

    auto *r = dynamic_cast<RegNet *>(m.GetNet("r").GetNet());
    auto *s = dynamic_cast<RegNet *>(m.GetNet("s").GetNet());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(s, nullptr);
    // The halt index 2 has no dollar sign, so it is not predefined; register s gives no halt at
    // all, which has to differ from any number.
    EXPECT_FALSE(r->HaltIndex().IsPredefined());
    EXPECT_EQ(int(r->HaltIndex()), 2);
    EXPECT_TRUE(s->HaltIndex().IsUndefined());

    ASSERT_NE(m.ReturnIdent(), nullptr);
    EXPECT_STREQ(m.ReturnIdent()->Name(), "E_9");
    EXPECT_EQ(m.ReturnCount(), 3);
    // E_9 appears in no dependency line: naming it as the return wire is enough to make it an
    // output.
    EXPECT_TRUE(m.ReturnIdent()->IsOutput());
    ASSERT_NE(m.HaltingIdent(), nullptr);
    EXPECT_STREQ(m.HaltingIdent()->Name(), "E_10");
}

// The lines of a table may come in any order and far apart: each call names the first wire of
// the line of that number, whether the number is near those read before or far beyond them, and
// a call list keeps the table's order.
TEST(ControlTableModel, LinesInAnyOrderAndFarApart) {
    Module *module = nullptr;
    ReadTable(
        "ssc5:\nmodule: m\n"
        "signature: 1\n"
        "dependencies: 1000000\n"
        "999999: a InNet  : 1 \n"
        "3: b OutNet  999999 : 2 \n"
        "500000: res DoubleNet call 3 : 3 \n"
        "1: c InNet  : 4 \n"
        "0: d OutNet  1 500000 999999 3 : 5 \n"
        "end:\n\n"
        "registers: 0\nreturn: E_1 0\nhalting: E_2\nend:\n\nendmodule:\n",
        false, &module);
    Module &m = *module;
    // Joins the names of the called wires with blanks, so that one comparison checks both the
    // members and their order. A wire of another kind gives "no call" and fails the comparison
    // instead of crashing the test.
    auto calls = [&](const char *wire) {
        std::string names;
        auto *net = dynamic_cast<OutputActNet *>(m.GetNet(wire).GetNet());
        if (!net) return std::string("no call");
        for (std::size_t k = 0; k < net->PrevActList()->Size(); ++k)
            names += std::string(names.empty() ? "" : " ") + net->PrevActList()->At(k)->Name();
        return names;
    };
    EXPECT_EQ(calls("b"), "a");
    EXPECT_EQ(calls("call"), "b");
    // The list 1 500000 999999 3 becomes c, res, a, b: the order of the calls, neither sorted by
    // number nor in the order of reading.
    EXPECT_EQ(calls("d"), "c res a b");
}

TEST(ControlTableModel, EmptyDependencySectionIsRead) {
    Module *m = nullptr;
    // The trailer counts 0 dependencies, so no input is made, yet the return wire is still set up
    // from its own line.
    ReadTable(std::string("ssc5:\nmodule: m\n") + trailer, false, &m);
    EXPECT_EQ(m->Inputs().Length(), 0);
    EXPECT_NE(m->ReturnIdent(), nullptr);
}

// Each refused table ends the run with status 1 and the message shown.
TEST(ControlTableErrors, RefusedTables) {
    const std::string head = "ssc5:\nmodule: m\n";
    // Closes a table whose dependencies are written in the case itself; it declares no registers.
    const std::string regs = "registers: 0\nreturn: E_1 0\nhalting: E_2\nend:\nendmodule:\n";
    struct Case {
        const char *what;
        std::string text;
        const char *message;
    };
    // The messages are regular expressions, hence the escaped brackets. "last token" shows where
    // the reader stopped: 90001 is below the count of 100000, so that call is refused because the
    // line was not read, not because it is out of range.
    const Case cases[] = {
        {"unknown header", "ssc6:\nmodule: m\n" + std::string(trailer), "bad ssc version \\(use ssc4_2, ssc5\\)"},
        {"a wire in two dependency lines",
         head + "signature: 1\ndependencies: 2\n0: a InNet : 1\n1: a OutNet : 2\nend:\n" + regs,
         "\"t.ctbl\", line 6\n.*node a is duplicated"},
        {"both wires of one line", head + "signature: 1\ndependencies: 1\n0: x DoubleNet x : 1\nend:\n" + regs,
         "node x is duplicated"},
        {"a dependency wire again as a register",
         head + "signature: 1\ndependencies: 1\n0: a OutNet : 1\nend:\nregisters: 1\nreturn: E_1 0\n"
                "halting: E_2\n0: a\nend:\nendmodule:\n",
         "\"t.ctbl\", line 10\n.*node a is duplicated"},
        {"cut inside a declaration section", head + "signals: 1\n0: input: I 0 pure:\n",
         "last token \"end of file\""},
        {"cut after the declarations", head + "signals: 0\nend:\n", "last token \"end of file\""},
        {"no signature after the declarations", head + "signals: 0\nend:\ndependencies: 0\nend:\n" + regs,
         "last token \"dependencies:\""},
        {"a line numbered beyond the count", head + "signature: 1\ndependencies: 1\n1: a InNet : 1\nend:\n" + regs,
         "last token"},
        {"dependencies counted 0 with a line", head + "signature: 1\ndependencies: 0\n0: a InNet : 1\nend:\n" + regs,
         "last token"},
        {"a call of a line not read yet",
         head + "signature: 1\ndependencies: 2\n0: a OutNet 1 : 1\n1: b InNet : 2\nend:\n" + regs, "last token"},
        {"a call of a far line not read, beside a far line read",
         head + "signature: 1\ndependencies: 100000\n90000: a InNet : 1\n0: b OutNet 90001 : 2\nend:\n" + regs,
         "last token \"90001\""},
        {"carriage-return line ends", "ssc5:\r\nmodule: m\r\n", "last token \"\r\""},
        {"text after the end", head + trailer + "ssc5:\n", "last token \"ssc5:\""},
        {"a word other than a section after the module line", head + "sequential:\n" + trailer,
         "last token \"sequential:\""},
    };
    for (const Case &c : cases) {
        // Each table is read in a child process, so the exit ends only the child and the loop goes
        // on to the next case. The message is matched against the child's standard error.
        EXPECT_EXIT(ReadTable(c.text), testing::ExitedWithCode(1), c.message) << c.what;
    }
}
