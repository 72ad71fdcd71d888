// The scanner over the edge cases of the lexical level: one row per input, the tokens it gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "front/keywords.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/parser_value.h"
#include "front/tests/compile_fixture.h"
#include "front/text_pointer.h"
#include "front/tokens.h"
#include "front/tree.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

struct Scanned {
    int token;
    std::string text;
    unsigned line, column;
    int marked;
};

// Scans text (which may hold NUL bytes) as a whole file.
std::vector<Scanned> Scan(const std::string &text) {
    FILE *in = ScanSource(text, "test.zmbl");
    std::vector<Scanned> tokens;
    for (int token; (token = yylex()) != END_OF_INPUT;) {
        Scanned s{token, yytext, 0, 0, 0};
        if (token == INTEGER || token == FLOAT || token == DOUBLE) {
            TextPointer *p = yylval.expr->GetTextPointer();
            s.line = p->GetLine();
            s.column = p->GetColumn();
        } else {
            s.line = yylval.at.line;
            s.column = yylval.at.column;
            s.marked = int(yylval.at.comes_from_at_line_column);
        }
        tokens.push_back(s);
    }
    std::fclose(in);
    return tokens;
}

std::string Describe(const std::vector<Scanned> &tokens) {
    std::string out;
    for (const Scanned &s : tokens) {
        if (!out.empty()) out += " ";
        out += std::to_string(s.token) + ":" + s.text;
    }
    return out;
}

TEST(Lexer, TokensOfEachInput) {
    struct Case {
        const char *input;
        const char *tokens;
    } cases[] = {
        {"module", "259:module"},
        {"Module", "257:Module"},
        {"end END", "281:end 257:END"},
        {"x_1", "257:x_1"},
        {"_x", "95:_ 257:x"},
        {"12", "313:12"},
        {"1.5", "315:1.5"},
        {"1.5f", "314:1.5f"},
        {"1.", "315:1."},
        {"1e3", "315:1e3"},
        {"2.5E-3f", "314:2.5E-3f"},
        {"12f", "313:12 257:f"},
        {":= : :x", "276::= 58:: 58:: 257:x"},
        {">= > => = ?? ? || |", "327:>= 62:> 273:=> 61:= 320:?? 63:? 309:|| 124:|"},
        {"<= <> < <x", "326:<= 325:<> 60:< 60:< 257:x"},
        {"a\"b\"c", "257:a 258:\"b\" 257:c"},
        {"\"say \"\"hi\"\"\"", "258:\"say \"\"hi\"\"\""},
        {"\"\"", "258:\"\""},
        {"a %{ x %{ y }% z }% b", "257:a 257:b"},
        {"a %{ x }%{ y }% b", "257:a 123:{ 257:y 125:}"},  // "}%" closes; "% b" is a line comment
        {"a % line comment\nb", "257:a 257:b"},
        {"a %} not a block\nb", "257:a 257:b"},
        {"a %{ never closed", "257:a"},
        {"; ( ) [ ] , . # / * + -", "59:; 40:( 41:) 91:[ 93:] 44:, 46:. 35:# 47:/ 42:* 43:+ 45:-"},
        {"pre(?S)", "324:pre 40:( 63:? 257:S 41:)"},
        {"a@3@4 b", "257:a 257:b"},
    };
    for (const Case &c : cases) EXPECT_EQ(Describe(Scan(c.input)), c.tokens) << c.input;
}

TEST(Lexer, EveryKeywordHasItsToken) {
    InitializeHashTable();
    int count = 0;
    for (const KeyWordListEntry *k = KeyWordList; k->text; ++k, ++count)
        EXPECT_EQ(TheKeyWordHashTable.GetToken(k->text), k->token) << k->text;
    EXPECT_EQ(count, 59);
    EXPECT_EQ(TheKeyWordHashTable.Size(), 151);
    EXPECT_EQ(TheKeyWordHashTable.GetToken("modules"), IDENTIFIER);
    EXPECT_EQ(TheKeyWordHashTable.GetToken("edn"), IDENTIFIER);  // same hash as "end"
    EXPECT_EQ(TheKeyWordHashTable.GetToken("ABORT"), IDENTIFIER);
}

// Every keyword is found by the scanner too, and a keyword with a capital, a digit or an
// underscore in it or after it is a name.
TEST(Lexer, KeywordsAndNamesLikeThem) {
    InitializeHashTable();
    for (const KeyWordListEntry *k = KeyWordList; k->text; ++k) {
        std::string word = k->text;
        std::string capital = word;
        capital[0] = char(capital[0] - 'a' + 'A');
        std::string expected = std::to_string(k->token) + ":" + word;
        for (const std::string &name : {capital, word + "1", word + "_", "x" + word, word.substr(0, 1) + "9" + word.substr(1)})
            expected += " 257:" + name;
        EXPECT_EQ(Describe(Scan(word + " " + capital + " " + word + "1 " + word + "_ x" + word + " " + word.substr(0, 1) + "9" +
                                word.substr(1))),
                  expected)
            << word;
    }
}

TEST(Lexer, LinesAndColumns) {
    auto tokens = Scan("module M:\n  emit S ;\n\tx := 10 <> y");
    ASSERT_EQ(tokens.size(), 11u);
    EXPECT_EQ(tokens[0].line, 1u);
    EXPECT_EQ(tokens[0].column, 1u);
    EXPECT_EQ(tokens[2].column, 9u);  // ":"
    EXPECT_EQ(tokens[3].line, 2u);    // emit
    EXPECT_EQ(tokens[3].column, 3u);
    EXPECT_EQ(tokens[5].column, 10u);  // ";"
    EXPECT_EQ(tokens[6].line, 3u);     // x after a tab, which counts one column
    EXPECT_EQ(tokens[6].column, 2u);
    EXPECT_EQ(tokens[7].column, 4u);   // :=
    EXPECT_EQ(tokens[8].column, 7u);   // 10
    EXPECT_EQ(tokens[9].token, NE);    // <> carries the position of "<"
    EXPECT_EQ(tokens[9].column, 10u);
    // A comment and a string over the columns they cover.
    tokens = Scan("%{ab}% \"x\"\"y\" z %{\n}% w");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].column, 8u);
    EXPECT_EQ(tokens[1].column, 15u);
    EXPECT_EQ(tokens[2].line, 2u);
    EXPECT_EQ(tokens[2].column, 4u);
}

TEST(Lexer, PositionMarks) {
    int errors = ErrorsDetected;
    auto tokens = Scan("abc@12@7 :=@3@4 <@5@6 x;@1@2");
    EXPECT_EQ(Describe(tokens), "257:abc 276::= 60:< 257:x 59:; 313:1 313:2");
    EXPECT_EQ(tokens[0].line, 12u);
    EXPECT_EQ(tokens[0].column, 7u);
    EXPECT_EQ(tokens[0].marked, 1);
    EXPECT_EQ(tokens[1].line, 3u);
    EXPECT_EQ(tokens[1].column, 4u);
    EXPECT_EQ(tokens[2].line, 5u);
    EXPECT_EQ(tokens[2].marked, 1);
    EXPECT_EQ(tokens[3].line, 1u);  // counted: the marks took their columns
    EXPECT_EQ(tokens[3].column, 23u);
    EXPECT_EQ(tokens[3].marked, 0);
    // No mark is looked for after a one-character token: "@1" is an "@" construct.
    EXPECT_EQ(ErrorsDetected, errors + 2);
    EXPECT_EQ(TextPointer::GetFileContainsAtLineColumnPragma(), 1);

    errors = ErrorsDetected;
    tokens = Scan("a @12@7");
    EXPECT_EQ(Describe(tokens), "257:a 313:12 313:7");
    EXPECT_EQ(ErrorsDetected, errors + 2);  // two word-less "@" constructs
    EXPECT_EQ(tokens[0].marked, 0);

    // A marked column past the range of the position's field is kept as its largest value.
    struct Case {
        const char *input;
        unsigned column;
    } columns[] = {
        {"a@1@2147483647", 2147483647u},
        {"a@1@2147483648", 2147483647u},
        {"a@1@3000000000", 2147483647u},
    };
    for (const Case &c : columns) {
        tokens = Scan(c.input);
        ASSERT_EQ(tokens.size(), 1u) << c.input;
        EXPECT_EQ(tokens[0].line, 1u) << c.input;
        EXPECT_EQ(tokens[0].column, c.column) << c.input;
        EXPECT_EQ(tokens[0].marked, 1) << c.input;
    }
}

TEST(Lexer, FileAndDirLines) {
    int errors = ErrorsDetected;
    auto tokens = Scan("@file \"src/a \"\"q\"\".zmbl\"\n@dir \"/home/x\"\nmodule");
    EXPECT_EQ(Describe(tokens), "259:module");
    EXPECT_STREQ(TextPointer::GetUserFileName(), "src/a \"\"q\"\".zmbl");
    EXPECT_STREQ(TextPointer::GetUserDirName(), "/home/x");
    EXPECT_EQ(tokens[0].line, 3u);
    EXPECT_EQ(ErrorsDetected, errors);

    tokens = Scan("@file \"\"\nx");
    EXPECT_STREQ(TextPointer::GetUserFileName(), "");
    EXPECT_EQ(Describe(tokens), "257:x");

    tokens = Scan("@line 3\nx");
    EXPECT_EQ(ErrorsDetected, errors + 1);
    EXPECT_EQ(Describe(tokens), "313:3 257:x");

    // No string on the line: reported, and the value is taken from the next line.
    tokens = Scan("@dir\n\"d\" x");
    EXPECT_EQ(ErrorsDetected, errors + 2);
    EXPECT_STREQ(TextPointer::GetUserDirName(), "d");
    EXPECT_EQ(Describe(tokens), "257:x");
}

TEST(Lexer, OnlyTheRealEndOfFileEndsTheInput) {
    // A NUL byte is a token the grammar rejects, not the end of input; no text holds one, so it is
    // the last token read of its input (an endless device of them ends there), the next input read
    // again.
    auto tokens = Scan(std::string("a\0b", 3));
    EXPECT_EQ(Describe(tokens), "257:a 310:\\0");
    tokens = Scan("b");
    EXPECT_EQ(Describe(tokens), "257:b");
    // 0xFF is an ordinary character: kept in strings and comments, a token of its own elsewhere.
    tokens = Scan("\"x\xff\" % \xff\n \xff y");
    EXPECT_EQ(Describe(tokens), "258:\"x\xff\" 255:\xff 257:y");
}

TEST(Lexer, LongTokensDoNotOverflow) {
    std::string name(5000, 'n');
    std::string text(3000, 't');
    auto tokens = Scan(name + " \"" + text + "\" 1" + std::string(2000, '0') + ".5");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, name);
    EXPECT_EQ(tokens[1].text, "\"" + text + "\"");
    EXPECT_EQ(tokens[2].token, DOUBLE);
    EXPECT_EQ(tokens[2].text.size(), 2003u);
}

TEST(Lexer, NumberValues) {
    Scan("42");
    auto *atom = dynamic_cast<IntegerConstantAtom *>(yylval.expr);
    ASSERT_NE(atom, nullptr);
    EXPECT_EQ(atom->value, 42);
    EXPECT_EQ(atom->negative, 0);
    Scan("3.25f");
    auto *f = dynamic_cast<FloatConstantAtom *>(yylval.expr);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->text, "3.25f");
}

TEST(LexerDeathTest, FatalErrorsExit255) {
    const char *inputs[] = {"x := 1.e", "1e+", "\"wrapped\nstring\"", "\"never closed",
                            "@file \"wrapped\n\""};
    for (const char *input : inputs)
        EXPECT_EXIT(Scan(input), testing::ExitedWithCode(255), "Syntax error") << input;
    EXPECT_EXIT(Scan("x 1.e"), testing::ExitedWithCode(255), "col 3\n        last token \"1.e\"");
}

}  // namespace
