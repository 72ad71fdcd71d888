// The ic lexer over its edge cases: each case is an input and the tokens it must give.
#include "tolk/lexer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tolk/hash_table.h"
#include "tolk/keywords.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tolk/tokens.h"
#include "tolk/tests/input_text.h"

namespace {

// One token as "number:text" (the value for numbers, the interned text for literals).
std::string Describe(int token) {
    switch (token) {
    case INTEGER: return "INTEGER:" + std::to_string(yylval.integer) + ":" + yytext;
    case LABEL: return "LABEL:" + std::to_string(yylval.integer) + ":" + yytext;
    case IDENTIFIER: return std::string("IDENTIFIER:") + yylval.text;
    case STRING: return std::string("STRING:") + yylval.text;
    case FLOAT: return std::string("FLOAT:") + yylval.text;
    case DOUBLE: return std::string("DOUBLE:") + yylval.text;
    case PRAGMA: {
        std::string d = std::string("PRAGMA:") + yylval.text;
        delete[] yylval.text;  // the reader owns each pragma text
        return d;
    }
    case NulToken: return "NUL";
    case YYerror: return std::string("ERROR:") + yytext;
    default:
        if (token > PRAGMA)
            return std::string("KEY:") + std::to_string(token) + ":" + yytext;
        return std::string("CHAR:") + yytext;
    }
}

struct Scan {
    std::vector<std::string> tokens;
    std::string errors;
    int lines;
};

// Scans the text as one input through standard input.
Scan ScanText(const std::string &text) {
    static bool loaded = false;
    if (!loaded) {
        tolk::InitializeLexicalAnalyzer();
        loaded = true;
    }
    Scan scan;
    scan.errors = tolk_test::WithInput(text, [&] {
        ResetLexer();
        for (int token; (token = yylex()) != 0;)
            scan.tokens.push_back(Describe(token));
        scan.lines = tolk::LineNumber;
    });
    return scan;
}

using Tokens = std::vector<std::string>;

struct Case {
    const char *input;
    Tokens tokens;
    const char *error;  // a text the syntax-error output must hold, or null for none
};

const Case cases[] = {
    // numbers
    // A row's number and its colon, apart or not, as every reader of the lc takes them.
    {"12 12: 12 :", {"INTEGER:12:12", "LABEL:12:12", "LABEL:12:12"}, nullptr},
    {"3\t: 4\f:5", {"LABEL:3:3", "LABEL:4:4", "INTEGER:5:5"}, nullptr},
    {"1.5 1. 2e10 3.0e-2 4.5f 7E+1f", {"DOUBLE:1.5", "DOUBLE:1.", "DOUBLE:2e10", "DOUBLE:3.0e-2", "FLOAT:4.5f", "FLOAT:7E+1f"}, nullptr},
    {"1e+", {"DOUBLE:1e+"}, "Bad exponent, last token: 1e+"},
    {"5f", {"INTEGER:5:5", "IDENTIFIER:f"}, nullptr},
    {"- -3", {"CHAR:-", "CHAR:-", "INTEGER:3:3"}, nullptr},
    {"2147483647", {"INTEGER:2147483647:2147483647"}, nullptr},
    {"2147483648", {"ERROR:2147483648"}, "integer too large, last token: 2147483648"},
    {"99999999999:", {"ERROR:99999999999", "CHAR::"}, "integer too large, last token: 99999999999"},
    // Spelt as no writer spells them.
    {"0 007", {"INTEGER:0:0", "ERROR:007"}, "bad number, last token: 007"},
    {"00:", {"ERROR:00", "CHAR::"}, "bad number, last token: 00"},
    {"4294967297", {"ERROR:4294967297"}, "integer too large, last token: 4294967297"},
    {"99999999999999999999999", {"ERROR:99999999999999999999999"},
     "integer too large, last token: 99999999999999999999999"},
    // words and keywords
    {"module: module ic8: a:b Return: return: Reset:",
     {"KEY:264:module:", "IDENTIFIER:module", "IDENTIFIER:ic8:", "IDENTIFIER:a:", "IDENTIFIER:b", "KEY:342:Return:",
      "KEY:342:return:", "KEY:306:Reset:"},
     nullptr},
    {"_x1 Module: MODULE: halt: states:", {"IDENTIFIER:_x1", "IDENTIFIER:Module:", "IDENTIFIER:MODULE:", "KEY:369:halt:", "KEY:335:states:"}, nullptr},
    // strings
    {"\"ab\" \"a\"\"b\" \"\"", {"STRING:\"ab\"", "STRING:\"a\"\"b\"", "STRING:\"\""}, nullptr},
    {"\"abc\nx", {"STRING:\"abc", "IDENTIFIER:x"}, "string wrapped, last token: \"abc"},
    {"\"abc", {"STRING:\"abc"}, "EOF in string, last token: \"abc"},
    // pragmas
    {"%lc: 1 2 3%%name: x%", {"PRAGMA:%lc: 1 2 3%", "PRAGMA:%name: x%"}, nullptr},
    {"%lc: 1\n2", {"PRAGMA:%lc: 1", "INTEGER:2:2"}, "Zembril pragma  wrapped, last token: %lc: 1"},
    {"%lc", {"PRAGMA:%lc"}, "EOF in Zembril pragma, last token: %lc"},
    // comments and foreign annotations
    {"1 -- comment 2\n3", {"INTEGER:1:1", "INTEGER:3:3"}, nullptr},
    {"4 -- no newline", {"INTEGER:4:4", "CHAR:-"}, "Unexpected EOF"},
    {"a ^lustre text^ b", {"IDENTIFIER:a", "IDENTIFIER:b"}, nullptr},
    {"a ^open\nb", {"IDENTIFIER:a", "IDENTIFIER:b"}, "Bad LUSTRE pragma"},
    {"a ^open", {"IDENTIFIER:a"}, "Unexpected EOF"},
    // other characters
    {"( ) , \r", {"CHAR:(", "CHAR:)", "CHAR:,", "CHAR:\r"}, nullptr},
};

TEST(IcLexer, TableOfCases) {
    for (const Case &c : cases) {
        Scan scan = ScanText(c.input);
        EXPECT_EQ(scan.tokens, c.tokens) << "input: " << c.input;
        if (c.error == nullptr)
            EXPECT_EQ(scan.errors, "") << "input: " << c.input;
        else
            EXPECT_NE(scan.errors.find(c.error), std::string::npos) << "input: " << c.input << "\nerrors: " << scan.errors;
    }
}

TEST(IcLexer, ErrorNamesFileAndLine) {
    Scan scan = ScanText("a\nb\n\"x\ny");
    EXPECT_NE(scan.errors.find("in.ic"), std::string::npos) << scan.errors;
    EXPECT_NE(scan.errors.find("line 3"), std::string::npos) << scan.errors;
    EXPECT_EQ(scan.lines, 4);
}

TEST(IcLexer, LiteralsAndNamesAreInterned) {
    Scan first = ScanText("name \"s\" 1.5");
    char *name = yylval.text;
    (void)first;
    ScanText("name");
    EXPECT_EQ(SaveIdentifier("name"), SaveIdentifier(std::string("name").c_str()));
    EXPECT_EQ(SaveString("\"s\""), SaveString(std::string("\"s\"").c_str()));
    EXPECT_EQ(yylval.text, SaveIdentifier("name"));
    (void)name;
}

TEST(IcLexer, WrappedStringValueSurvivesTheNextToken) {
    Scan scan = ScanText("\"abc\nlongword");
    ASSERT_EQ(scan.tokens.size(), 2u);
    EXPECT_EQ(scan.tokens[0], "STRING:\"abc");
    EXPECT_EQ(SaveString("\"abc"), SaveString("\"abc"));
    // The value was interned, so it is the table's copy and not the token buffer.
    ScanText("\"abc\nx");
    EXPECT_NE(static_cast<void *>(yylval.text), static_cast<void *>(yytext));
}

TEST(IcLexer, LongPragmaIsDeliveredWhole) {
    std::string body(5000, 'x');
    Scan scan = ScanText("%name: " + body + "% 7");
    ASSERT_EQ(scan.tokens.size(), 2u);
    EXPECT_EQ(scan.tokens[0], "PRAGMA:%name: " + body + "%");
    EXPECT_EQ(scan.tokens[1], "INTEGER:7:7");
}

TEST(IcLexer, HighAndNulBytes) {
    Scan scan = ScanText(std::string("a\xff" "b", 3) + std::string(1, '\0') + "c");
    // 0xFF is an ordinary character; a NUL does not read as the end of input, but is the last token
    // read of it (no text holds one), the next input read again.
    EXPECT_EQ(scan.tokens, (Tokens{"IDENTIFIER:a", "CHAR:\xff", "IDENTIFIER:b", "NUL"}));
    EXPECT_EQ(ScanText("c").tokens, (Tokens{"IDENTIFIER:c"}));
}

TEST(KeyWords, TableHasEveryRowAndFirstEntryWins) {
    EXPECT_EQ(tolk::KeyWordCount, 111);
    tolk::InitializeLexicalAnalyzer();
    EXPECT_EQ(tolk::KeyWordToken("Copymodule:"), COPYMODULE);
    EXPECT_EQ(tolk::KeyWordToken("execs:"), EXECS);
    EXPECT_EQ(tolk::KeyWordToken("module"), 0);
}

TEST(KeyWords, EveryRowIsFoundAndItsWordWithoutTheColonIsNone) {
    tolk::InitializeLexicalAnalyzer();
    EXPECT_EQ(tolk::KeyWordToken(""), 0);
    EXPECT_EQ(tolk::KeyWordToken(":"), 0);
    for (int i = 0; i < tolk::KeyWordCount; i++) {
        std::string word = tolk::KeyWords[i].word;
        EXPECT_EQ(tolk::KeyWordToken(word.c_str()), tolk::KeyWords[i].token) << word;
        word.pop_back();
        EXPECT_EQ(tolk::KeyWordToken(word.c_str()), 0) << word;
    }
}

TEST(HashTable, HashAndInterning) {
    EXPECT_EQ(HashTable::Hash("", 7), 0u);
    // Characters above 127 count as negative values.
    EXPECT_EQ(HashTable::Hash("\xff", 1013), (0xFFFFFFFFu ^ 0xF0u ^ 0xF0000000u) % 1013u);
    // Tables never free their texts: keep this one reachable.
    static HashTable &t = *new HashTable(5);
    char text[] = "abc";
    char *stored = t.save(text);
    EXPECT_NE(stored, text);
    EXPECT_EQ(t.save("abc"), stored);
    EXPECT_EQ(t.save(nullptr), nullptr);
    EXPECT_EQ(t.member("abc"), 1);
    EXPECT_EQ(t.member("abd"), 0);
    static char own[] = "own";
    EXPECT_EQ(t.add(own), own);
    EXPECT_EQ(t.save("own"), own);
}

TEST(HashTable, Stat) {
    static HashTable &t = *new HashTable(3);
    // Find two texts of one bucket.
    std::vector<std::string> same;
    for (char c = 'a'; same.size() < 2; c++)
        if (HashTable::Hash(std::string(1, c).c_str(), 3) == 0)
            same.push_back(std::string(1, c));
    t.save(same[0].c_str());
    t.save(same[1].c_str());
    std::ostringstream out;
    t.stat(out);
    EXPECT_EQ(out.str(), "Size: 3 Items: 2 Empty slots: 2 Collisions (max): 1 (1)\n");
}

// Many distinct names: the table grows, each text is stored once and found again, and the
// statistics count them all.
TEST(HashTable, GrowsWithManyNames) {
    static HashTable &t = *new HashTable(3);
    const int count = 50000;
    std::vector<char *> stored;
    for (int i = 0; i < count; i++)
        stored.push_back(t.save(("name" + std::to_string(i)).c_str()));
    for (int i = 0; i < count; i++) {
        std::string text = "name" + std::to_string(i);
        ASSERT_EQ(t.save(text.c_str()), stored[size_t(i)]) << text;
        ASSERT_STREQ(stored[size_t(i)], text.c_str());
    }
    EXPECT_EQ(t.member("name50000"), 0);
    std::string long_text(100000, 'x');
    char *kept = t.save(long_text.c_str());
    EXPECT_EQ(kept, t.save(long_text.c_str()));
    EXPECT_EQ(std::string(kept), long_text);
    std::ostringstream out;
    t.stat(out);
    std::istringstream in(out.str());
    std::string size_word, items_word;
    long size = 0, items = 0;
    in >> size_word >> size >> items_word >> items;
    EXPECT_EQ(items, count + 1);
    EXPECT_GE(size, items);
}

}  // namespace
