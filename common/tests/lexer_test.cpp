#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/lexer.h"
#include "tessil/test_hooks.h"

namespace {

struct LexicalExit : std::runtime_error {
    explicit LexicalExit(int status) : std::runtime_error("exit"), status(status) {}
    int status;
};
void ThrowExit(int status) { throw LexicalExit(status); }

// Reads the text as one input, token by token: "code" or "code=text" or "code#value".
class Lexer {
public:
    explicit Lexer(const std::string &text) : text(text), input(Open(this->text)), lexer(input, "test", ThrowExit) {
        tessil_test::syntax_errors = 0;
        tessil_test::last_text.clear();
    }
    ~Lexer() { std::fclose(input); }
    int Next() { return lexer.Next(); }
    // The next token as All writes it.
    std::string NextDescribed() {
        const int token = lexer.Next();
        std::string t = std::to_string(token);
        if (token == IntegerToken) t += "#" + std::to_string(lexer.Value().integer);
        else if (token == FloatToken || token == DoubleToken || token == StringToken) t += "=" + std::string(lexer.Value().text);
        return t;
    }
    std::vector<std::string> All() {
        std::vector<std::string> tokens;
        for (std::string t; (t = NextDescribed()) != "0";) tokens.push_back(t);
        return tokens;
    }
    // Reads every token; the status the lexer ended the run with, 0 when it read to the end.
    int StatusOfAll() {
        try {
            All();
        } catch (const LexicalExit &e) {
            return e.status;
        }
        return 0;
    }
    // The same, with no kind of pragma kept (the equations of a run without -simul).
    int StatusOfAllDroppingPragmas() {
        lexer.ReadPragmaKinds(0);
        int status = StatusOfAll();
        lexer.ReadPragmaKinds(~0u);
        return status;
    }
    // The token text as the grammar and the reports read it.
    std::string Text() const { return std::string(lexer.Text(), size_t(lexer.Length())); }
    ObjectCodeLexer &operator*() { return lexer; }
    ObjectCodeLexer *operator->() { return &lexer; }

private:
    static FILE *Open(std::string &text) {
        static bool keywords = (InitializeLexicalAnalyzer(), true);
        (void)keywords;
        return fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    }
    std::string text;
    FILE *input;
    ObjectCodeLexer lexer;
};

struct TokenCase {
    const char *input;
    std::vector<std::string> tokens;
};

TEST(ObjectCodeLexer, Tokens) {
    const TokenCase cases[] = {
        {"module:", {"262"}},
        {"module", {"257"}},
        {"module :", {"257", "58"}},
        {"oc5: ssc5: casc5:", {"257", "257", "257"}},
        {"_assign_int _assig", {"269", "257"}},
        {"in: input: out: output:", {"277", "277", "279", "279"}},
        {"return: nets: reg0: reg1: andnot: endmodule:", {"302", "305", "323", "324", "315", "332"}},
        {"12", {"258#12"}},
        {"1.5 1.5f 2e-3f 12. 3E+2", {"261=1.5", "260=1.5", "260=2e-3", "261=12.", "261=3E+2"}},
        {"-12", {"45", "258#12"}},
        {"\"a\"\"b\"", {"259=a\"b"}},
        {"\"\"", {"259="}},
        {"1 -- comment ; \"x\n2", {"258#1", "258#2"}},
        {"^lustre^ 3", {"258#3"}},
        {"a\tb\fc", {"257", "257", "257"}},
        {"( ) , $ # @ ? ! . / < > { } [ ] ;", {"40", "41", "44", "36", "35", "64", "63", "33", "46", "47", "60", "62",
                                               "123", "125", "91", "93", "59"}},
        // A 0xFF byte is an ordinary character; a NUL byte is a token no rule takes.
        {"\xff" "1", {"255", "258#1"}},
        {"\"\xff\"", {"259=\xff"}},
    };
    for (const TokenCase &c : cases) {
        Lexer lexer(c.input);
        EXPECT_EQ(lexer.All(), c.tokens) << c.input;
        EXPECT_EQ(tessil_test::syntax_errors, 0) << c.input;
    }
}

// The text of each token as the grammar and the error reports read it: its characters whole,
// a NUL inside counted in the length, and the token before an error kept as far as it was read.
TEST(ObjectCodeLexer, TokenTextAndLength) {
    struct Case {
        std::string input;
        int token;
        std::string text;
    };
    const Case cases[] = {
        {"abc:", 257, "abc:"},
        {"wire: 1", 321, "wire:"},
        {"12345", IntegerToken, "12345"},
        {"2.5e3", DoubleToken, "2.5e3"},
        {std::string("\"a\0b\"", 5), StringToken, std::string("\"a\0b\"", 5)},
        {"\"a\"\"b\"", StringToken, "\"a\"\"b\""},
        {"(", '(', "("},
        {"\xff", 255, "\xff"},
    };
    for (const Case &c : cases) {
        Lexer lexer(c.input);
        EXPECT_EQ(lexer.Next(), c.token) << c.input;
        EXPECT_EQ(lexer.Text(), c.text) << c.input;
    }
}

TEST(ObjectCodeLexer, ErrorsShowTheTokenReadSoFar) {
    // A NUL inside a pragma, kept or dropped, is refused there: no text holds one.
    const std::pair<std::string, const char *> cases[] = {
        {"1e x", "1e"}, {"%name: x", "%name: x"}, {"\"ab", "\"ab"}, {"abc -- the end", "abc"},
        {std::string("%name: a\0b% x", 14), "%name: a"}, {std::string("%alias: a\0b% x", 15), "%alias: a"}};
    for (auto &c : cases) {
        Lexer lexer(c.first);
        bool refused = false;
        try {
            lexer.All();
        } catch (const LexicalExit &) {
            refused = true;
        }
        EXPECT_TRUE(refused) << c.first;
        EXPECT_EQ(lexer.Text(), c.second) << c.first;
    }
}

// Under a mask of kinds, the others are still read (and their faults reported) but not kept.
TEST(ObjectCodeLexer, PragmaKindsRead) {
    const unsigned name = 1u << Pragma::NamePragmaKind, lc = 1u << Pragma::LcPragmaKind;
    const struct {
        unsigned kinds;
        const char *input;
        std::vector<int> kept;
        int errors;
    } cases[] = {
        {~0u, "%name: a% %lc: 1 2 0% x", {Pragma::NamePragmaKind, Pragma::LcPragmaKind}, 0},
        {lc, "%name: a% %lc: 1 2 0% x", {Pragma::LcPragmaKind}, 0},
        {name, "%name: a% %lc: 1 2 0% x", {Pragma::NamePragmaKind}, 0},
        {0u, "%name: a% %lc: 1 2 0% x", {}, 0},
        // Dropped, yet checked as when kept: the bad number and the missing end.
        {0u, "%lc: 1 x 0% x", {}, 2},
    };
    for (auto &c : cases) {
        Lexer lexer(c.input);
        lexer->ReadPragmaKinds(c.kinds);
        EXPECT_EQ(lexer.Next(), IdentifierToken) << c.input;
        lexer->ReadPragmaKinds(~0u);
        PragmaList *list = lexer->TakePragmas();
        std::vector<int> kinds;
        PragmaListIterator next(*list);
        while (Pragma *p = next()) kinds.push_back(p->Kind());
        delete list;
        EXPECT_EQ(kinds, c.kept) << std::hex << c.kinds << " " << c.input;
        EXPECT_EQ(tessil_test::syntax_errors, c.errors) << c.input;
    }
}

// Integers are read in full up to the largest int; one past it is refused (see LexicalErrors),
// never wrapped round to a small number (4294967297 is not 1).
TEST(ObjectCodeLexer, IntegersUpToTheLargestInt) {
    const struct {
        const char *text;
        int value;
    } numbers[] = {{"0", 0}, {"9", 9}, {"2147483646", 2147483646}, {"2147483647", 2147483647}};
    for (const auto &number : numbers) {
        Lexer lexer(std::string(number.text) + " ");
        ASSERT_EQ(lexer.Next(), IntegerToken) << number.text;
        EXPECT_EQ(lexer->Value().integer, number.value) << number.text;
    }
    Lexer lexer("2147483647 10");
    EXPECT_EQ(lexer.All(), (std::vector<std::string>{"258#2147483647", "258#10"}));
}

// A dropped pragma is reported exactly as Pragma::Parse reports it, whether its text is in the
// plain form the writers produce or not; and it is dropped or kept by the kind Parse gives it.
TEST(ObjectCodeLexer, DroppedPragmasAreCheckedAsParsed) {
    const struct {
        std::string text;
        int errors;
    } cases[] = {
        {"%lc: 1 2 0%", 0},
        {"%lc:1\t2\f0 %", 0},
        {"%  lc: 1 2 0%", 0},
        {"%lc: 1 2%", 1},               // a number missing: built all the same
        {"%lc: 1 2 0 4%", 1},           // one too many
        {"%lc: 1 x 0%", 2},
        {"%lc: 1a 2 0%", 0},            // the rest of a word after a number is skipped
        {"%lc: -1 +2 0%", 0},
        {"%lc: 1234567890 2 0%", 0},    // ten digits that fit
        {"%lc: 9999999999 2 0%", 2},    // ten that do not
        {"%lc: 1 2 0\v%", 0},
        {"%lc_end: 5 1 1%", 0},
        {"%instance: 83330 1 0%", 0},
        {"%inst: 3%", 0},
        {"%inst: 3 4%", 1},
        {"%inst:%", 1},
        {"%inc: 1%", 0},
        {"%incarn: 0 0%", 0},
        {"%incarn: 0%", 1},
        {"%sip: 1 2 3 4 5%", 0},
        {"%siu: 1 2 3 4%", 1},
        {"%sies: 1 0 3 50 1%", 0},
        {"%sius: 1 0 3 50 1%", 0},
        {"%sips: 0 0 3 25 1%", 0},
        {"%sias: 1 2 3 4 5%", 0},
        {"%name: a%", 0},
        {"%name:a %", 0},
        {"%name: a b%", 1},
        {"%name:%", 1},
        {"%name: %", 1},
        {"%alias: ACT_5 ACT_6%", 0},
        {"%awaited: 1 x%", 1},
        {"%emitted: 3 4%", 0},
        {"%previous: 4 5%", 1},
        {"%other text%", 0},
    };
    for (auto &c : cases) {
        // What Pragma::Parse makes of the text by itself.
        std::string copy = c.text;
        char *cursor = copy.data();
        tessil_test::syntax_errors = 0;
        Pragma *parsed = Pragma::Parse(cursor);
        const int parsedErrors = tessil_test::syntax_errors;
        const unsigned kind = 1u << parsed->Kind();
        delete parsed;
        EXPECT_EQ(parsedErrors, c.errors) << c.text;
        // Dropped (every other kind read), then kept (its own kind read).
        for (unsigned kinds : {~kind & ((1u << Pragma::NumberOfPragmaKinds) - 1), kind}) {
            Lexer lexer(c.text + " x");
            lexer->ReadPragmaKinds(kinds);
            EXPECT_EQ(lexer.Next(), IdentifierToken) << c.text;
            lexer->ReadPragmaKinds(~0u);
            PragmaList *list = lexer->TakePragmas();
            EXPECT_EQ(list->Length(), kinds == kind ? 1 : 0) << std::hex << kinds << " " << c.text;
            delete list;
            EXPECT_EQ(tessil_test::syntax_errors, c.errors) << std::hex << kinds << " " << c.text;
        }
    }
}

// A dropped pragma still leaves its text as the last token read (errors after an item's pragmas
// show it), wherever it lies in the blocks the input is read in.
TEST(ObjectCodeLexer, DroppedPragmaTextIsTheLastToken) {
    const std::string pragma = "%name: THEN_16669_0_%";
    for (std::size_t at : {std::size_t(0), std::size_t(65536 - 10), std::size_t(65536 - 1), std::size_t(65536),
                           std::size_t(2 * 65536 - 3)}) {
        std::string filler(at, ' ');
        for (std::size_t i = 1; i + 1 < at; i += 40) filler[i] = '\n';
        Lexer lexer(filler + pragma + "\n%lc: 7 8 9%" + std::string(3, ' '));
        lexer->ReadPragmaKinds(0);
        lexer->ReadRemainingPragmas();
        lexer->ReadPragmaKinds(~0u);
        EXPECT_EQ(lexer.Text(), "%lc: 7 8 9%") << at;
        EXPECT_EQ(tessil_test::syntax_errors, 0) << at;
        PragmaList *list = lexer->TakePragmas();
        EXPECT_EQ(list->Length(), 0) << at;
        delete list;
        EXPECT_EQ(lexer.All(), std::vector<std::string>{}) << at;
    }
    // The same across a block end, one pragma at each of the last positions of the first block.
    for (std::size_t at = 65536 - pragma.size() - 1; at <= 65536; ++at) {
        Lexer lexer(std::string(at, ' ') + pragma + " 5");
        lexer->ReadPragmaKinds(0);
        lexer->ReadRemainingPragmas();
        lexer->ReadPragmaKinds(~0u);
        EXPECT_EQ(lexer.Text(), pragma.c_str()) << at;
        EXPECT_EQ(lexer.All(), std::vector<std::string>{"258#5"}) << at;
    }
}

// A pragma of a dropped kind that wraps or is not closed is a fault all the same.
TEST(ObjectCodeLexer, DroppedPragmasThatWrapOrRunOut) {
    const std::pair<const char *, const char *> cases[] = {
        {"%name: x\n%", "Zembril pragma wrapped"}, {"%alias: x\ny%", "Zembril pragma wrapped"},
        {"%lc: 1\n2 3%", "Zembril pragma wrapped"}, {"%lc: 1 2 3", "EOF in Zembril pragma"},
        {"%alias: x y", "EOF in Zembril pragma"},
    };
    for (auto &c : cases) {
        Lexer lexer(c.first);
        EXPECT_EQ(lexer.StatusOfAllDroppingPragmas(), 255) << c.first;
        EXPECT_EQ(tessil_test::last_text, c.second) << c.first;
    }
}

// A lexical fault met after a dropped pragma shows that pragma as the last token read, wherever
// the blocks of the input end.
TEST(ObjectCodeLexer, FaultAfterDroppedPragmaShowsIt) {
    const std::string pragma = "%lc: 3 25 1%";
    for (std::size_t at : {std::size_t(0), std::size_t(65536 - 12), std::size_t(65536 - 13), std::size_t(65536 - 2)}) {
        // A comment long enough to fill the next block, so that the pragma's text is gone from it.
        for (const std::string &rest : {std::string(" -- to the end"), " -- " + std::string(70000, 'c'),
                                        std::string("  %name: x")}) {
            Lexer lexer(std::string(at, ' ') + pragma + rest);
            EXPECT_EQ(lexer.StatusOfAllDroppingPragmas(), 255) << at << rest.substr(0, 20);
            EXPECT_EQ(lexer.Text(), rest[2] == '%' ? "%name: x" : pragma.c_str()) << at << rest.substr(0, 20);
        }
    }
}

TEST(ObjectCodeLexer, NulByte) {
    Lexer lexer(std::string("a\0b", 3));
    EXPECT_EQ(lexer.Next(), IdentifierToken);
    EXPECT_EQ(lexer.Next(), NulToken);
    EXPECT_EQ(lexer.Text(), "\\0");
    EXPECT_EQ(lexer.Next(), IdentifierToken);
    EXPECT_EQ(lexer.Next(), 0);
}

TEST(ObjectCodeLexer, CountsLines) {
    Lexer lexer("a\n-- comment\n\n%name: x%\nb");
    lexer.All();
    EXPECT_EQ(lexer->Line(), 5);
}

TEST(ObjectCodeLexer, PragmasJoinTheCurrentList) {
    Lexer lexer("%name: x% a %lc: 3 4 0%");
    EXPECT_EQ(lexer.Next(), IdentifierToken);
    EXPECT_EQ(lexer->Pragmas().Length(), 1);
    EXPECT_STREQ(lexer->Pragmas().GetName(), "x");
    EXPECT_EQ(lexer.Next(), 0);
    PragmaList *list = lexer->TakePragmas();
    EXPECT_EQ(list->Length(), 2);
    EXPECT_EQ(list->GetLcPragma()->LineNum(), 3);
    delete list;
    EXPECT_EQ(lexer->Pragmas().Length(), 0);
}

TEST(ObjectCodeLexer, ReadRemainingPragmasStopsAtTheNextToken) {
    struct Case {
        const char *input;
        int pragmas;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {" %a%\n -- note\n %b% ^x^ 7", 2, {"258#7"}},
        {" %a% -5", 1, {"45", "258#5"}},
        {" %a%", 1, {}},
        {"x %a%", 0, {"257"}},
    };
    for (const Case &c : cases) {
        Lexer lexer(c.input);
        lexer->ReadRemainingPragmas();
        PragmaList *list = lexer->TakePragmas();
        EXPECT_EQ(list->Length(), c.pragmas) << c.input;
        delete list;
        EXPECT_EQ(lexer.All(), c.rest) << c.input;
    }
}

TEST(ObjectCodeLexer, LexicalErrors) {
    struct Case {
        const char *input;
        const char *text;
        int status;  // 0: scanning goes on
    };
    const Case cases[] = {
        {"1e x", "Bad float number (exp missing)", 255},
        {"2.5E+", "Bad float number (exp missing)", 255},
        {"%name: x\n%", "Zembril pragma wrapped", 255},
        {"%name: x", "EOF in Zembril pragma", 255},
        {"\"ab\ncd\"", "string wrapped", 255},
        {"\"ab", "EOF in string", 255},
        {"a -- the end", "Unexpected EOF", 255},
        {"^x\n", "Bad LUSTRE pragma", 0},
        // Spelt as no writer spells them: read in the block, or across its end.
        {"007 ", "bad number", 1},
        {"1 00", "bad number", 1},
        {"2147483648 ", "bad number", 1},
        {"1 4294967297", "bad number", 1},
        {"99999999999999999999 ", "bad number", 1},
        {"a\r\n", "carriage return", 1},
        {"%lc: 1 2 3%\r\n", "carriage return", 1},
        {"a\vb", "vertical tab", 1},
        {"%lc: 1 2 3%\v\n", "vertical tab", 1},
    };
    for (const Case &c : cases) {
        Lexer lexer(c.input);
        int status = lexer.StatusOfAll();
        EXPECT_EQ(tessil_test::syntax_errors, 1) << c.input;
        EXPECT_EQ(tessil_test::last_text, c.text) << c.input;
        EXPECT_EQ(status, c.status) << c.input;
    }
}

TEST(ObjectCodeLexer, LongTokensGrowTheBuffer) {
    std::string name(300000, 'n');
    std::string pragma = "%name: " + std::string(200000, 'p') + "%";
    Lexer lexer(name + " " + pragma + " 1");
    EXPECT_EQ(lexer.All(), (std::vector<std::string>{"257", "258#1"}));
    PragmaList *list = lexer->TakePragmas();
    ASSERT_EQ(list->Length(), 1);
    EXPECT_EQ(std::string(list->GetName()).size(), 200000u);
    delete list;
}

TEST(ObjectCodeLexer, EachInputStartsAfresh) {
    {
        Lexer first("a");
        EXPECT_EQ(first.All(), std::vector<std::string>{"257"});
    }
    Lexer second("7");
    EXPECT_EQ(second.All(), std::vector<std::string>{"258#7"});
    EXPECT_EQ(second->Line(), 1);
}

TEST(ObjectCodeLexer, CleanupString) {
    const std::pair<const char *, const char *> cases[] = {
        {"\"abc\"", "abc"}, {"\"\"", ""}, {"\"a\"\"\"\"b\"", "a\"\"b"}, {"\"\"\"\"", "\""}};
    for (auto &c : cases) {
        char *s = CleanupString(c.first);
        EXPECT_STREQ(s, c.second) << c.first;
        delete[] s;
    }
}

}  // namespace

// Two lexers over two inputs read side by side, a token of one then a token of the other: each
// reads its own input with its own look-ahead (given back or not), blocks, line count, pragma list
// and token text, and the reports name the one that read last.
TEST(ObjectCodeLexer, TwoLexersSideBySide) {
    const std::string comment = "-- " + std::string(70000, 'c') + "\n";  // past the first block
    Lexer a("alpha %name: a% 1\n" + comment + "2.5 \"s\" -3 end:");
    Lexer b("%lc: 4 5 0% beta\n\n7 -5\n" + comment + "x");
    EXPECT_EQ(a.NextDescribed(), "257");
    EXPECT_STREQ(ReportedToken(), "alpha");
    EXPECT_EQ(b.NextDescribed(), "257");
    EXPECT_STREQ(ReportedToken(), "beta");
    EXPECT_EQ(a->Pragmas().Length(), 0);
    EXPECT_EQ(b->Pragmas().Length(), 1);
    EXPECT_EQ(a.NextDescribed(), "258#1");
    EXPECT_EQ(b.NextDescribed(), "258#7");
    EXPECT_EQ(ReportedLine(), 3);
    EXPECT_STREQ(a->Pragmas().GetName(), "a");
    EXPECT_EQ(b->Pragmas().GetLcPragma()->LineNum(), 4);
    // b stops on the '-' and gives the '5' back; a reads on past its own first block.
    b->ReadRemainingPragmas();
    EXPECT_EQ(a.NextDescribed(), "261=2.5");
    EXPECT_EQ(ReportedLine(), 3);
    EXPECT_STREQ(ReportedToken(), "2.5");
    std::vector<std::string> restOfA, restOfB;
    for (bool endA = false, endB = false; !endA || !endB;) {
        if (!endA) {
            std::string t = a.NextDescribed();
            if (!(endA = t == "0")) restOfA.push_back(t);
        }
        if (!endB) {
            std::string t = b.NextDescribed();
            if (!(endB = t == "0")) restOfB.push_back(t);
        }
    }
    EXPECT_EQ(restOfA, (std::vector<std::string>{"259=s", "45", "258#3", "331"}));
    EXPECT_EQ(restOfB, (std::vector<std::string>{"45", "258#5", "257"}));
    EXPECT_EQ(a->Line(), 3);
    EXPECT_EQ(b->Line(), 5);
    EXPECT_EQ(tessil_test::syntax_errors, 0);
}

// Once the lexer the reports name is gone, they name none.
TEST(ObjectCodeLexer, ReportsNameNoLexerLeft) {
    {
        Lexer lexer("a\nb");
        lexer.All();
        EXPECT_EQ(ReportedLine(), 2);
        EXPECT_STREQ(ReportedToken(), "end of file");
    }
    EXPECT_EQ(ReportedLine(), 0);
    EXPECT_STREQ(ReportedToken(), "");
}
