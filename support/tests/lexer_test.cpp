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
        LexerInput = file;
        EchoStream = &echo;
        echo.str("");
        Echoing = 1;
        SilentFlag = 0;
        TheLexerTokens = {257, 258, 259, 261, 262};
        ResetLexer();
    }
    // Starts a token on its first character, as a yylex does.
    void Start() {
        ReadChar();
        ClearYytext();
        AddCharToYytext(char(CurrentChar));
    }
    void TearDown() override {
        if (file) std::fclose(file);
        LexerInput = nullptr;
        EchoStream = nullptr;
    }
    std::string input;
    FILE *file = nullptr;
    std::ostringstream echo;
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
        EXPECT_EQ(ScanInteger(), c.token);
        EXPECT_STREQ(yytext, c.text);
        EXPECT_EQ(echo.str(), c.text);
        EXPECT_EQ(CurrentChar, c.next);
        if (c.token != 257) {
            EXPECT_STREQ(LexValue.text, c.text);
        }
    }
    Feed("12 ");
    Start();
    ScanInteger();
    EXPECT_EQ(LexValue.integer, 12);
}

TEST_F(Lexer, HugeIntegerSaturates) {
    Feed("99999999999999999999 ");
    Start();
    EXPECT_EQ(ScanInteger(), 257);
    EXPECT_EQ(LexValue.integer, INT_MAX);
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
        EXPECT_EQ(ScanInteger(), 257);
        EXPECT_EQ(LexValue.integer, c.value);
    }
}

TEST_F(Lexer, FatalErrorsEndWith255) {
    const char *inputs[] = {"1e ", "1.5E+x", "\"ab\ncd\"", "\"ab", "%lc: 1\n%", "%lc: 1"};
    for (const char *text : inputs) {
        SCOPED_TRACE(text);
        Feed(text);
        Start();
        char first = yytext[0];
        if (first == '"') {
            EXPECT_EXIT(ScanString(), ::testing::ExitedWithCode(255), "");
        } else if (first == '%') {
            EXPECT_EXIT(ScanPragma(262), ::testing::ExitedWithCode(255), "");
        } else {
            EXPECT_EXIT(ScanInteger(), ::testing::ExitedWithCode(255), "");
        }
    }
}

TEST_F(Lexer, StringWithDoubledQuotes) {
    Feed("\"a\"\"b\" x");
    Start();
    EXPECT_EQ(ScanString(), 261);
    EXPECT_STREQ(LexValue.text, "a\"b");
    EXPECT_EQ(echo.str(), "\"a\"\"b\"");
    EXPECT_EQ(CurrentChar, ' ');
}

TEST_F(Lexer, ByteFFIsOrdinaryAndNulIsASyntaxError) {
    Feed(std::string("\"a\xff") + '\0' + "b\" ");
    Start();
    int before = tessil_test::syntax_errors;
    EXPECT_EQ(ScanString(), 261);
    EXPECT_EQ(tessil_test::syntax_errors, before + 1);
    EXPECT_STREQ(LexValue.text, "a\xff" "b");
    EXPECT_EQ(CurrentChar, ' ');
    // 0xFF is no end of input.
    Feed("\xff\xff");
    EXPECT_EQ(ReadChar(), 0xff);
    EXPECT_EQ(ReadChar(), 0xff);
    EXPECT_EQ(ReadChar(), EOF);
}

TEST_F(Lexer, Pragma) {
    Feed("%lc: 3 4 5%x");
    Start();
    EXPECT_EQ(ScanPragma(262), 262);
    EXPECT_STREQ(LexValue.text, "%lc: 3 4 5%");
    EXPECT_NE(LexValue.text, yytext);
    EXPECT_EQ(echo.str(), "%lc: 3 4 5%");
    EXPECT_EQ(CurrentChar, 'x');
}

TEST_F(Lexer, LongTokensGrowTheBuffer) {
    std::string body(50000, 'p');
    Feed("%" + body + "% " + "\"" + body + "\"");
    Start();
    ScanPragma(262);
    EXPECT_EQ(yyleng, 50002);
    EXPECT_EQ(std::string(LexValue.text), "%" + body + "%");
    ReadChar();
    ClearYytext();
    AddCharToYytext('"');
    ScanString();
    EXPECT_EQ(std::string(LexValue.text), body);
}

TEST_F(Lexer, EchoFollowsTheSwitches) {
    const int settings[][3] = {{1, 0, 1}, {0, 0, 0}, {1, 1, 0}};  // Echoing, SilentFlag, echoed
    for (auto &s : settings) {
        Feed("42 ");
        Echoing = s[0];
        SilentFlag = s[1];
        Start();
        ScanInteger();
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
std::vector<Scanned> ScanAll(const LexerRules &rules) {
    std::vector<Scanned> tokens;
    for (;;) {
        LexKind kind;
        int token = ScanToken(rules, kind);
        tokens.push_back({token, kind, yytext ? yytext : ""});
        if (kind == LexKind::End) return tokens;
    }
}

TEST_F(Lexer, ScanTokenClasses) {
    Feed("12 1.5f \"a\"\"b\" %lc: 1% -7 ^x^ ab_1:c : !");
    std::vector<Scanned> tokens = ScanAll(namedEnd);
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
            std::vector<Scanned> tokens = ScanAll(namedEnd);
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
    EXPECT_EQ(ScanToken(doubleEcho, kind), 257);
    EXPECT_EQ(LexValue.integer, 42);
    EXPECT_EQ(ScanToken(doubleEcho, kind), 261);
    EXPECT_STREQ(LexValue.text, "q\"");
    EXPECT_EQ(ScanToken(doubleEcho, kind), 262);
    EXPECT_STREQ(LexValue.text, "%p%");
    EXPECT_EQ(ScanToken(doubleEcho, kind), 260);
    EXPECT_STREQ(LexValue.text, "word");
    EXPECT_NE(LexValue.text, yytext);
}

TEST_F(Lexer, NulLeftAsLookaheadIsAToken) {
    // The NUL right after a word is the look-ahead when the next token is asked for.
    for (const LexerRules *rules : {&doubleEcho, &namedEnd}) {
        Feed(std::string("M") + '\0' + "\nN");
        std::vector<Scanned> tokens = ScanAll(*rules);
        ASSERT_EQ(tokens.size(), 4u);
        EXPECT_EQ(tokens[0].text, "M");
        EXPECT_EQ(tokens[1].token, 1);
        EXPECT_EQ(tokens[1].kind, LexKind::Character);
        EXPECT_EQ(tokens[1].text, "\\0");
        EXPECT_EQ(tokens[2].text, "N");
        EXPECT_EQ(tokens[3].kind, LexKind::End);
    }
    // And so is a NUL as the very first byte.
    Feed(std::string(1, '\0'));
    LexKind kind;
    EXPECT_EQ(ScanToken(namedEnd, kind), 1);
    EXPECT_EQ(ScanToken(namedEnd, kind), 0);
}

TEST_F(Lexer, EndOfInputStartsAfresh) {
    LexKind kind;
    Feed("x");
    ScanToken(doubleEcho, kind);
    EXPECT_EQ(ScanToken(doubleEcho, kind), 0);
    EXPECT_STREQ(yytext, "x");
    EXPECT_EQ(LookaheadRead, 0);
    EXPECT_EQ(CurrentChar, 0);
    Feed("x");
    ScanToken(namedEnd, kind);
    EXPECT_EQ(ScanToken(namedEnd, kind), 0);
    EXPECT_STREQ(yytext, "end of file");
    EXPECT_EQ(LookaheadRead, 0);
}

TEST_F(Lexer, ANewInputDropsWhatIsLeftOfTheBlockRead) {
    // The next input file starts afresh even when the parse of the one before stopped early.
    for (const LexerRules *rules : {&doubleEcho, &namedEnd}) {
        LexKind kind;
        Feed("first rest of the first input");
        EXPECT_EQ(ScanToken(*rules, kind), 260);
        EXPECT_STREQ(yytext, "first");
        Feed("second");
        EXPECT_EQ(ScanToken(*rules, kind), 260);
        EXPECT_STREQ(yytext, "second");
        EXPECT_EQ(ScanToken(*rules, kind), 0);
    }
}

TEST_F(Lexer, CommentLineEndEchoedByTheRules) {
    const struct {
        const LexerRules *rules;
        const char *echo;
    } cases[] = {{&namedEnd, "-- note\n"}, {&doubleEcho, "-- note\n\n"}};
    for (auto &c : cases) {
        Feed("-- note\nx");
        LineNumber = 1;
        LexKind kind;
        EXPECT_EQ(ScanToken(*c.rules, kind), 260);
        EXPECT_EQ(echo.str(), c.echo);
        EXPECT_EQ(LineNumber, 2);
    }
}

TEST_F(Lexer, CommentCutByTheEndIsFatal) {
    for (const LexerRules *rules : {&doubleEcho, &namedEnd}) {
        Feed("x -- no line end");
        LexKind kind;
        ScanToken(*rules, kind);
        EXPECT_EXIT(ScanToken(*rules, kind), ::testing::ExitedWithCode(255), "");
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
        LineNumber = 1;
        int before = tessil_test::syntax_errors;
        std::vector<Scanned> tokens = ScanAll(*c.rules);
        EXPECT_EQ(tessil_test::syntax_errors, before + 1);
        EXPECT_EQ(tessil_test::last_text, "Bad LUSTRE pragma");
        EXPECT_EQ(echo.str(), c.echo);
        EXPECT_EQ(LineNumber, c.lines);
    }
    Feed("^closed^ x");
    int before = tessil_test::syntax_errors;
    ScanAll(doubleEcho);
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

TEST(Yywrap, SetsEndOfFile) {
    EXPECT_EQ(yywrap(), 1);
    EXPECT_STREQ(yytext, "end of file");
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
    // A keyword gives its token and no text; an identifier a copy of its own.
    EXPECT_EQ(ScanToken(doubleEcho, kind), 339);
    EXPECT_EQ(LexValue.text, nullptr);
    EXPECT_EQ(ScanToken(doubleEcho, kind), 260);
    EXPECT_STREQ(LexValue.text, "ic8:");
    EXPECT_NE(LexValue.text, yytext);
    // Without copies the identifier is left in yytext alone.
    const LexerRules noCopies = {true, false, false};
    Feed("ic8:");
    EXPECT_EQ(ScanToken(noCopies, kind), 260);
    EXPECT_EQ(LexValue.text, nullptr);
    EXPECT_STREQ(yytext, "ic8:");
}

}  // namespace
