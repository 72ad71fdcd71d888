// The shared scanners on their edge cases: numbers, strings, pragmas, growth, echo, keywords, and
// the token loop under both programs' rules.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/errors.h"
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "tessil/test_hooks.h"

KeyWordTable TheKeyWordTable(211, 260);

// Leaks kept: token values are copies that the readers keep for the whole run, never freed.

namespace {

// Feeds text (NULs and all) to the lexer, echo on into a string.
class Lexer : public ::testing::Test {
protected:
    void Feed(const std::string &text) {
        input = text;
        if (file) std::fclose(file);
        file = fmemopen(input.empty() ? nullptr : &input[0], input.size(), "r");
        ASSERT_NE(file, nullptr);
        lexer.Start(file, "t.lc");
        lexer.echoStream = &echo;
        echo.str("");
        lexer.echoing = true;
        lexer.silent = false;
    }
    // Starts a token on its first character, as a program's lexer does.
    void Start() {
        lexer.ReadChar();
        lexer.ClearText();
        lexer.AddChar(char(lexer.Current()));
    }
    void TearDown() override {
        if (file) std::fclose(file);
    }
    std::string input;
    FILE *file = nullptr;
    std::ostringstream echo;
    LineLexer lexer{{257, 258, 259, 261, 262}, LexerRules()};
};

struct NumberCase {
    const char *input;
    int token;
    const char *text;
    int next;  // look-ahead left behind
};

TEST_F(Lexer, Numbers) {
    const NumberCase cases[] = {
        {"12 ", 257, "12", ' '},      {"1.5 ", 259, "1.5", ' '},   {"1.5f,", 258, "1.5f", ','},
        {"2e3f)", 258, "2e3f", ')'},  {"2E-3\n", 259, "2E-3", '\n'}, {"3.e+12", 259, "3.e+12", EOF},
        {"7x", 257, "7", 'x'},        {"0", 257, "0", EOF},          {"4.", 259, "4.", EOF},
        {"5.25", 259, "5.25", EOF},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.input);
        Feed(c.input);
        Start();
        EXPECT_EQ(lexer.ScanInteger(), c.token);
        EXPECT_STREQ(lexer.Text(), c.text);
        EXPECT_EQ(echo.str(), c.text);
        EXPECT_EQ(lexer.Current(), c.next);
        if (c.token != 257) {
            EXPECT_STREQ(lexer.value.text, c.text);
        }
    }
    Feed("12 ");
    Start();
    lexer.ScanInteger();
    EXPECT_EQ(lexer.value.integer, 12);
}

TEST_F(Lexer, HugeIntegerSaturates) {
    Feed("99999999999999999999 ");
    Start();
    EXPECT_EQ(lexer.ScanInteger(), 257);
    EXPECT_EQ(lexer.value.integer, INT_MAX);
}

TEST_F(Lexer, IntegerValuesUpToTheLimit) {
    const struct {
        const char *input;
        int value;
    } cases[] = {
        {"0 ", 0},
        {"000123 ", 123},
        {"2147483646 ", 2147483646},
        {"2147483647 ", INT_MAX},
        {"2147483648 ", INT_MAX},
        {"4294967297 ", INT_MAX},
        {"000000000000000000007;", 7},
        {"123456789012345678901234567890 ", INT_MAX},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        Feed(c.input);
        Start();
        EXPECT_EQ(lexer.ScanInteger(), 257);
        EXPECT_EQ(lexer.value.integer, c.value);
    }
}

TEST_F(Lexer, FatalErrorsEndWith255) {
    const char *inputs[] = {"1e ", "1.5E+x", "\"ab\ncd\"", "\"ab", "%lc: 1\n%", "%lc: 1"};
    for (const char *text : inputs) {
        SCOPED_TRACE(text);
        Feed(text);
        Start();
        char first = lexer.Text()[0];
        if (first == '"') {
            EXPECT_EXIT(lexer.ScanString(), ::testing::ExitedWithCode(255), "");
        } else if (first == '%') {
            EXPECT_EXIT(lexer.ScanPragma(262), ::testing::ExitedWithCode(255), "");
        } else {
            EXPECT_EXIT(lexer.ScanInteger(), ::testing::ExitedWithCode(255), "");
        }
    }
}

TEST_F(Lexer, StringWithDoubledQuotes) {
    Feed("\"a\"\"b\" x");
    Start();
    EXPECT_EQ(lexer.ScanString(), 261);
    EXPECT_STREQ(lexer.value.text, "a\"b");
    EXPECT_EQ(echo.str(), "\"a\"\"b\"");
    EXPECT_EQ(lexer.Current(), ' ');
}

TEST_F(Lexer, ByteFFIsOrdinaryAndNulIsASyntaxError) {
    Feed(std::string("\"a\xff") + '\0' + "b\" ");
    Start();
    int before = tessil_test::syntax_errors;
    EXPECT_EQ(lexer.ScanString(), 261);
    EXPECT_EQ(tessil_test::syntax_errors, before + 1);
    EXPECT_STREQ(lexer.value.text, "a\xff" "b");
    EXPECT_EQ(lexer.Current(), ' ');
    // 0xFF is no end of input.
    Feed("\xff\xff");
    EXPECT_EQ(lexer.ReadChar(), 0xff);
    EXPECT_EQ(lexer.ReadChar(), 0xff);
    EXPECT_EQ(lexer.ReadChar(), EOF);
}

TEST_F(Lexer, Pragma) {
    Feed("%lc: 3 4 5%x");
    Start();
    EXPECT_EQ(lexer.ScanPragma(262), 262);
    EXPECT_STREQ(lexer.value.text, "%lc: 3 4 5%");
    EXPECT_NE(lexer.value.text, lexer.Text());
    EXPECT_EQ(echo.str(), "%lc: 3 4 5%");
    EXPECT_EQ(lexer.Current(), 'x');
}

TEST_F(Lexer, LongTokensGrowTheBuffer) {
    std::string body(50000, 'p');
    Feed("%" + body + "% " + "\"" + body + "\"");
    Start();
    lexer.ScanPragma(262);
    EXPECT_EQ(lexer.Length(), 50002);
    EXPECT_EQ(std::string(lexer.value.text), "%" + body + "%");
    lexer.ReadChar();
    lexer.ClearText();
    lexer.AddChar('"');
    lexer.ScanString();
    EXPECT_EQ(std::string(lexer.value.text), body);
}

TEST_F(Lexer, EchoFollowsTheSwitches) {
    const int settings[][3] = {{1, 0, 1}, {0, 0, 0}, {1, 1, 0}};  // echoing, silent, echoed
    for (auto &s : settings) {
        Feed("42 ");
        lexer.echoing = s[0];
        lexer.silent = s[1];
        Start();
        lexer.ScanInteger();
        EXPECT_EQ(echo.str(), s[2] ? "42" : "");
    }
}

// The rules of each program: brame echoes a stopping line end twice, sorvex names the end of input.
const LexerRules doubleEcho = {true, false};
const LexerRules namedEnd = {false, true};

struct Scanned {
    int token;
    LexKind kind;
    std::string text;
};

// Every token up to the end of input, with its text.
std::vector<Scanned> ScanAll(LineLexer &lexer, const LexerRules &rules) {
    lexer.rules = rules;
    std::vector<Scanned> tokens;
    for (;;) {
        LexKind kind;
        int token = lexer.ScanToken(kind);
        tokens.push_back({token, kind, lexer.Text()});
        if (kind == LexKind::End) return tokens;
    }
}

TEST_F(Lexer, ScanTokenClasses) {
    Feed("12 1.5f \"a\"\"b\" %lc: 1% -7 ^x^ ab_1:c : !");
    std::vector<Scanned> tokens = ScanAll(lexer, namedEnd);
    const Scanned expected[] = {
        {257, LexKind::Integer, "12"},   {258, LexKind::Float, "1.5f"},
        {261, LexKind::String, "\"a\"\"b\""}, {262, LexKind::Pragma, "%lc: 1%"},
        {'-', LexKind::Character, "-"},  {257, LexKind::Integer, "7"},
        {260, LexKind::Word, "ab_1:"},    {260, LexKind::Word, "c"},
        {':', LexKind::Character, ":"},  {'!', LexKind::Character, "!"},
        {0, LexKind::End, "end of file"},
    };
    ASSERT_EQ(tokens.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < tokens.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].token, expected[i].token);
        EXPECT_EQ(tokens[i].kind, expected[i].kind);
        EXPECT_EQ(tokens[i].text, expected[i].text);
    }
    // Words are left to the caller to echo (and respell); everything else is echoed as read.
    EXPECT_EQ(echo.str(), "12 1.5f \"a\"\"b\" %lc: 1% -7 ^x^  : !");
}

TEST_F(Lexer, TokensAcrossTheEndOfAReadBlock) {
    // The input is read a block at a time: a token or a run of blanks cut by the end of a block
    // goes on in the next one, and one longer than a block spans several.
    const std::string longWord(3 * InputBlockSize, 'w');
    const std::string longPragma = "%" + std::string(2 * InputBlockSize + 7, 'p') + "%";
    const struct {
        std::string token;
        int number;
        LexKind kind;
    } cases[] = {
        {"12345", 257, LexKind::Integer},        {"6.25e-3f", 258, LexKind::Float},
        {"%lc: 10 20 3%", 262, LexKind::Pragma}, {"\"q\"\"r\"", 261, LexKind::String},
        {"name_1:", 260, LexKind::Word},         {longWord, 260, LexKind::Word},
        {longPragma, 262, LexKind::Pragma},
    };
    for (auto &c : cases) {
        for (std::size_t before : {InputBlockSize - 1, InputBlockSize - 2, InputBlockSize - 3, InputBlockSize - 4}) {
            SCOPED_TRACE(c.token.substr(0, 20) + " after " + std::to_string(before));
            // Blanks up to the cut, the token, blanks across the next cut, a last token.
            std::string tail(InputBlockSize - c.token.size() % InputBlockSize + 1, ' ');
            Feed(std::string(before, ' ') + c.token + tail + "!");
            std::vector<Scanned> tokens = ScanAll(lexer, namedEnd);
            ASSERT_EQ(tokens.size(), 3u);
            EXPECT_EQ(tokens[0].token, c.number);
            EXPECT_EQ(tokens[0].kind, c.kind);
            EXPECT_TRUE(tokens[0].text == c.token) << tokens[0].text.size() << " bytes";
            EXPECT_EQ(tokens[1].token, '!');
            EXPECT_EQ(tokens[2].kind, LexKind::End);
            // Everything but a word is echoed as read.
            std::string echoed = std::string(before, ' ') + (c.kind == LexKind::Word ? "" : c.token) + tail + "!";
            EXPECT_TRUE(echo.str() == echoed) << echo.str().size() << " bytes echoed, " << echoed.size() << " read";
        }
    }
}

TEST_F(Lexer, ScanTokenValues) {
    LexKind kind;
    Feed("42 \"q\"\"\" %p% word");
    lexer.rules = doubleEcho;
    EXPECT_EQ(lexer.ScanToken(kind), 257);
    EXPECT_EQ(lexer.value.integer, 42);
    EXPECT_EQ(lexer.ScanToken(kind), 261);
    EXPECT_STREQ(lexer.value.text, "q\"");
    EXPECT_EQ(lexer.ScanToken(kind), 262);
    EXPECT_STREQ(lexer.value.text, "%p%");
    EXPECT_EQ(lexer.ScanToken(kind), 260);
    EXPECT_STREQ(lexer.value.text, "word");
    EXPECT_NE(lexer.value.text, lexer.Text());
}

// A string or pragma of NULs without end (a device read as a file): the first NUL is a syntax
// error, the second ends the input there, which ends the token as the end of input does.
TEST_F(Lexer, SecondNulInATokenEndsTheInput) {
    const std::string nuls(3 * InputBlockSize, '\0');
    const char *openings[] = {"\"", "%"};
    for (const char *opening : openings) {
        SCOPED_TRACE(opening);
        Feed(opening + nuls + opening);
        Start();
        if (*opening == '"') {
            EXPECT_EXIT(lexer.ScanString(), ::testing::ExitedWithCode(255), "");
        } else {
            EXPECT_EXIT(lexer.ScanPragma(262), ::testing::ExitedWithCode(255), "");
        }
    }
}

TEST_F(Lexer, NulLeftAsLookaheadIsAToken) {
    // The NUL right after a word is the look-ahead when the next token is asked for; it is the
    // last token of the input, whatever follows it.
    for (const LexerRules *rules : {&doubleEcho, &namedEnd}) {
        Feed(std::string("M") + '\0' + "\nN");
        std::vector<Scanned> tokens = ScanAll(lexer, *rules);
        ASSERT_EQ(tokens.size(), 3u);
        EXPECT_EQ(tokens[0].text, "M");
        EXPECT_EQ(tokens[1].token, 1);
        EXPECT_EQ(tokens[1].kind, LexKind::Character);
        EXPECT_EQ(tokens[1].text, "\\0");
        EXPECT_EQ(tokens[2].kind, LexKind::End);
    }
    // The next input is read again.
    Feed("N");
    lexer.rules = namedEnd;
    LexKind first;
    lexer.ScanToken(first);
    EXPECT_EQ(first, LexKind::Word);
    // And so is a NUL as the very first byte.
    Feed(std::string(1, '\0'));
    lexer.rules = namedEnd;
    LexKind kind;
    EXPECT_EQ(lexer.ScanToken(kind), 1);
    EXPECT_EQ(lexer.ScanToken(kind), 0);
}

TEST_F(Lexer, EndOfInputStartsAfresh) {
    LexKind kind;
    Feed("x");
    lexer.rules = doubleEcho;
    lexer.ScanToken(kind);
    EXPECT_EQ(lexer.ScanToken(kind), 0);
    EXPECT_STREQ(lexer.Text(), "x");
    EXPECT_FALSE(lexer.LookaheadRead());
    EXPECT_EQ(lexer.Current(), 0);
    Feed("x");
    lexer.rules = namedEnd;
    lexer.ScanToken(kind);
    EXPECT_EQ(lexer.ScanToken(kind), 0);
    EXPECT_STREQ(lexer.Text(), "end of file");
    EXPECT_FALSE(lexer.LookaheadRead());
}

TEST_F(Lexer, ANewInputDropsWhatIsLeftOfTheBlockRead) {
    // The next input file starts afresh even when the parse of the one before stopped early.
    for (const LexerRules *rules : {&doubleEcho, &namedEnd}) {
        LexKind kind;
        lexer.rules = *rules;
        Feed("first rest of the first input");
        EXPECT_EQ(lexer.ScanToken(kind), 260);
        EXPECT_STREQ(lexer.Text(), "first");
        Feed("second");
        EXPECT_EQ(lexer.ScanToken(kind), 260);
        EXPECT_STREQ(lexer.Text(), "second");
        EXPECT_EQ(lexer.ScanToken(kind), 0);
    }
}

TEST_F(Lexer, CommentLineEndEchoedByTheRules) {
    const struct {
        const LexerRules *rules;
        const char *echo;
    } cases[] = {{&namedEnd, "-- note\n"}, {&doubleEcho, "-- note\n\n"}};
    for (auto &c : cases) {
        Feed("-- note\nx");
        lexer.rules = *c.rules;
        LexKind kind;
        EXPECT_EQ(lexer.ScanToken(kind), 260);
        EXPECT_EQ(echo.str(), c.echo);
        EXPECT_EQ(lexer.Line(), 2);
    }
}

TEST_F(Lexer, CommentCutByTheEndIsFatal) {
    for (const LexerRules *rules : {&doubleEcho, &namedEnd}) {
        Feed("x -- no line end");
        lexer.rules = *rules;
        LexKind kind;
        lexer.ScanToken(kind);
        EXPECT_EXIT(lexer.ScanToken(kind), ::testing::ExitedWithCode(255), "");
    }
}

TEST_F(Lexer, UnclosedAnnotation) {
    const struct {
        const LexerRules *rules;
        const char *input;
        const char *echo;
        int lines;
    } cases[] = {
        {&namedEnd, "^open\nx", "^open\n", 2},   {&doubleEcho, "^open\nx", "^open\n\n", 2},
        {&namedEnd, "^open", "^open", 1},         {&doubleEcho, "^open", "^open", 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.input);
        Feed(c.input);
        int before = tessil_test::syntax_errors;
        std::vector<Scanned> tokens = ScanAll(lexer, *c.rules);
        EXPECT_EQ(tessil_test::syntax_errors, before + 1);
        EXPECT_EQ(tessil_test::last_text, "Bad LUSTRE pragma");
        EXPECT_EQ(echo.str(), c.echo);
        EXPECT_EQ(lexer.Line(), c.lines);
    }
    Feed("^closed^ x");
    int before = tessil_test::syntax_errors;
    ScanAll(lexer, doubleEcho);
    EXPECT_EQ(tessil_test::syntax_errors, before);
    EXPECT_EQ(echo.str(), "^closed^ ");
}

TEST(UnquoteString, Table) {
    const char *cases[][2] = {
        {"\"\"", ""}, {"\"a\"", "a"}, {"\"a\"\"b\"", "a\"b"}, {"\"\"\"\"", "\""},
        {"", ""},     {"\"", ""},     {"\"ab", "ab"},         {"\"a\"b\"", "a\"b"},
    };
    for (auto &c : cases) EXPECT_STREQ(UnquoteString(c[0]), c[1]) << c[0];
}

TEST_F(Lexer, NameEndOfInput) {
    Feed("word");
    lexer.NameEndOfInput();
    EXPECT_STREQ(lexer.Text(), "end of file");
}

TEST(KeyWords, LookupAndFallback) {
    KeyWordTable table(211, 316);
    table.AddKeyWord("module:", 263);
    table.AddKeyWord("output:", 278);
    table.AddKeyWord("output:", 999);  // the later entry heads the chain
    EXPECT_EQ(table.GetToken("module:"), 263);
    EXPECT_EQ(table.GetToken("output:"), 999);
    EXPECT_EQ(table.GetToken("module"), 316);
    EXPECT_EQ(table.GetToken(""), 316);
    EXPECT_EQ(table.Hash("ab"), ('a' + 'b') % 211);
    int h = table.Hash("\xff\xff\xff");
    EXPECT_EQ(h, (3 * 255) % 211);
    EXPECT_EQ(table.GetToken("\xff\xff\xff"), 316);
}

TEST_F(Lexer, WordsLookedUpAndIdentifiersCopied) {
    const KeyWord rows[] = {{"endmodule:", 264}, {"end:", 339}};
    InitializeLexicalAnalyzer(rows, 2);
    LexKind kind;
    Feed("end: ic8:");
    lexer.rules = doubleEcho;
    // A keyword gives its token and no text; an identifier a copy of its own.
    EXPECT_EQ(lexer.ScanToken(kind), 339);
    EXPECT_EQ(lexer.value.text, nullptr);
    EXPECT_EQ(lexer.ScanToken(kind), 260);
    EXPECT_STREQ(lexer.value.text, "ic8:");
    EXPECT_NE(lexer.value.text, lexer.Text());
    // Without copies the identifier is left in the text alone.
    const LexerRules noCopies = {true, false, false};
    Feed("ic8:");
    lexer.rules = noCopies;
    EXPECT_EQ(lexer.ScanToken(kind), 260);
    EXPECT_EQ(lexer.value.text, nullptr);
    EXPECT_STREQ(lexer.Text(), "ic8:");
}

// Two lexers over two inputs read side by side; the reports name the one that scanned last.
TEST(LineLexers, EachKeepsItsOwnStateAndTheReportedOneScannedLast) {
    std::string a = "12\n\n34 \"s\"", b = "%p%\n7";
    FILE *fa = fmemopen(&a[0], a.size(), "r");
    FILE *fb = fmemopen(&b[0], b.size(), "r");
    ASSERT_TRUE(fa && fb);
    {
        LexerRules rules;
        LineLexer first({257, 258, 259, 261, 262}, rules), second({300, 301, 302, 303, 304}, rules);
        first.Start(fa, "a.sc");
        second.Start(fb, "b.sc");
        EXPECT_EQ(ReportedLineLexer(), &second);
        LexKind kind;
        EXPECT_EQ(first.ScanToken(kind), 257);
        EXPECT_EQ(second.ScanToken(kind), 304);
        EXPECT_EQ(first.ScanToken(kind), 257);
        EXPECT_EQ(first.value.integer, 34);
        EXPECT_STREQ(LineLexerFile(), "a.sc");
        EXPECT_EQ(LineLexerLine(), 3);
        EXPECT_STREQ(LineLexerToken(), "34");
        EXPECT_EQ(second.ScanToken(kind), 300);
        EXPECT_EQ(second.value.integer, 7);
        EXPECT_STREQ(second.Text(), "7");
        EXPECT_EQ(second.Line(), 2);
        EXPECT_STREQ(LineLexerFile(), "b.sc");
        EXPECT_EQ(LineLexerLine(), 2);
        EXPECT_EQ(first.ScanToken(kind), 261);
        EXPECT_STREQ(first.value.text, "s");
        EXPECT_EQ(first.Line(), 3);
    }
    // None left: the place before any read.
    EXPECT_EQ(ReportedLineLexer(), nullptr);
    EXPECT_STREQ(LineLexerFile(), "stdin");
    EXPECT_EQ(LineLexerLine(), 1);
    EXPECT_STREQ(LineLexerToken(), "");
    std::fclose(fa);
    std::fclose(fb);
}

}  // namespace
