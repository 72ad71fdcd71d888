// The shared scanners on their edge cases: numbers, strings, pragmas, growth, echo, keywords.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>

#include "brame/lib/keyword_table.h"
#include "brame/lib/lexer.h"
#include "tessil/test_hooks.h"

// 211 is the modulus of the hash and 260 the token for a word the table does not hold;
// GetWordTokenCopies relies on the latter.
KeyWordTable TheKeyWordTable(211, 260);

// Token values are copies that the readers keep for the whole run, never freed.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

namespace {

// Feeds text (NULs and all) to the lexer, echo on into a string.
class Lexer : public ::testing::Test {
protected:
    void Feed(const std::string &text) {
        // fmemopen reads from the buffer it is given, so the text is kept in a member that lives
        // as long as the file.
        input = text;
        if (file) std::fclose(file);
        file = fmemopen(input.empty() ? nullptr : &input[0], input.size(), "r");
        ASSERT_NE(file, nullptr);
        LexerInput = file;
        EchoStream = &echo;
        echo.str("");
        Echoing = 1;
        SilentFlag = 0;
        // The tests compare with these codes: 257 integer, 258 number with the f suffix, 259
        // double, 261 string.
        TheLexerTokens = {257, 258, 259, 261};
        // Tests feed several texts in a row; the look-ahead left by one must not start the next.
        ResetLexer();
    }
    // Starts a token on its first character, as a yylex does.
    void Start() {
        ReadChar();
        ClearYytext();
        AddCharToYytext(char(CurrentChar));
    }
    // The globals point at members of this fixture, which is destroyed after each test.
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

// Every case enters through ScanInteger, whatever its kind: "3.e+12" passes on to ScanFraction and
// then ScanExponent. The expected text leaves out the look-ahead, which must be neither stored nor
// echoed.
TEST_F(Lexer, Numbers) {
    const NumberCase cases[] = {
        {"12 ", 257, "12", ' '},      {"1.5 ", 259, "1.5", ' '},   {"1.5f,", 258, "1.5f", ','},
        {"2e3f)", 258, "2e3f", ')'},  {"2E-3\n", 259, "2E-3", '\n'}, {"3.e+12", 259, "3.e+12", EOF},
        {"7x", 257, "7", 'x'},        {"0", 257, "0", EOF},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.input);
        Feed(c.input);
        Start();
        EXPECT_EQ(ScanInteger(), c.token);
        EXPECT_STREQ(yytext, c.text);
        EXPECT_EQ(echo.str(), c.text);
        EXPECT_EQ(CurrentChar, c.next);
        // An integer leaves its value in LexValue.integer and does not set the text.
        if (c.token != 257) {
            EXPECT_STREQ(LexValue.text, c.text);
        }
    }
    Feed("12 ");
    Start();
    ScanInteger();
    EXPECT_EQ(LexValue.integer, 12);
}

// Twenty digits exceed long long as well as int, so the conversion has to stop early to pass.
TEST_F(Lexer, HugeIntegerSaturates) {
    Feed("99999999999999999999 ");
    Start();
    EXPECT_EQ(ScanInteger(), 257);
    EXPECT_EQ(LexValue.integer, INT_MAX);
}

TEST_F(Lexer, FatalErrorsEndWith255) {
    const char *inputs[] = {"1e ", "1.5E+x", "\"ab\ncd\"", "\"ab", "%lc: 1\n%", "%lc: 1"};
    for (const char *text : inputs) {
        SCOPED_TRACE(text);
        Feed(text);
        Start();
        // Picks the scanner by the token's first character.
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

// The echo keeps the source spelling with both quotes, while the value holds just one.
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
    // The NUL is reported once and dropped, and the scan continues to the closing quote.
    EXPECT_EQ(tessil_test::syntax_errors, before + 1);
    // The literal is split because b is a hexadecimal digit and would be read as part of the \xff
    // escape.
    EXPECT_STREQ(LexValue.text, "a\xff" "b");
    EXPECT_EQ(CurrentChar, ' ');
    // 0xFF is no end of input.
    Feed("\xff\xff");
    // A byte read as a signed char would give -1 here, which equals EOF.
    EXPECT_EQ(ReadChar(), 0xff);
    EXPECT_EQ(ReadChar(), 0xff);
    EXPECT_EQ(ReadChar(), EOF);
}

TEST_F(Lexer, Pragma) {
    Feed("%lc: 3 4 5%x");
    Start();
    EXPECT_EQ(ScanPragma(262), 262);
    EXPECT_STREQ(LexValue.text, "%lc: 3 4 5%");
    // The value must be a copy, since the next token reuses yytext.
    EXPECT_NE(LexValue.text, yytext);
    EXPECT_EQ(echo.str(), "%lc: 3 4 5%");
    EXPECT_EQ(CurrentChar, 'x');
}

TEST_F(Lexer, LongTokensGrowTheBuffer) {
    std::string body(50000, 'p');
    Feed("%" + body + "% " + "\"" + body + "\"");
    Start();
    ScanPragma(262);
    // 50000 characters of body and the two percent signs.
    EXPECT_EQ(yyleng, 50002);
    EXPECT_EQ(std::string(LexValue.text), "%" + body + "%");
    // ScanPragma left the space in CurrentChar; this read moves on to the opening quote, which is
    // then put into yytext by hand.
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
        // Set after Feed, which switches the echo on.
        Echoing = s[0];
        SilentFlag = s[1];
        Start();
        ScanInteger();
        EXPECT_EQ(echo.str(), s[2] ? "42" : "");
    }
}

TEST(UnquoteString, Table) {
    // The second row holds malformed texts: empty, a lone quote, a missing closing quote, and a
    // single quote inside, which is kept.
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
    // Without its colon the word is a different one and gets the fallback, 316.
    EXPECT_EQ(table.GetToken("module"), 316);
    EXPECT_EQ(table.GetToken(""), 316);
    EXPECT_EQ(table.Hash("ab"), ('a' + 'b') % 211);
    int h = table.Hash("\xff\xff\xff");
    // Bytes count as unsigned: 765 % 211 is 132. Signed characters would sum to -3 and could give
    // a negative index.
    EXPECT_EQ(h, (3 * 255) % 211);
    EXPECT_EQ(table.GetToken("\xff\xff\xff"), 316);
}

TEST(KeyWords, GetWordTokenCopies) {
    const KeyWord rows[] = {{"endmodule:", 264}, {"end:", 339}};
    InitializeLexicalAnalyzer(rows, 2);
    char word[] = "end:";
    EXPECT_EQ(GetWordToken(word), 339);
    EXPECT_STREQ(LexValue.text, "end:");
    EXPECT_NE(LexValue.text, word);
    // An unknown word gets the fallback token of TheKeyWordTable, yet its text is still delivered.
    EXPECT_EQ(GetWordToken("ic8:"), 260);
    EXPECT_STREQ(LexValue.text, "ic8:");
}

}  // namespace
