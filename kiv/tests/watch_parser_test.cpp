// The parser of watched statements on module texts written here: the entries and their chains of
// halting-point tokens, token positions, numbers and the errors, lexical ones included; its
// keywords against the front end's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/keywords.h"
#include "kiv/error_message.h"
#include "kiv/watch_parser.h"

namespace {

// One entry as "keyword@line.column: token@line.column token@line.column ...".
std::vector<std::string> Entries() {
    // Reads the global list that the last parse left, in list order. In the tables below, an entry
    // whose statement closes later comes earlier, so the outer statement precedes the ones nested
    // in it.
    std::vector<std::string> out;
    for (const ZmblWatching *w = WatchingList; w; w = w->next) {
        std::string text = std::string(w->text) + "@" + std::to_string(w->line) + "." + std::to_string(w->column) + ":";
        // The chain ends at w->last and the next pointer of that node is not followed, so an entry
        // shows its own tokens only, whatever comes after them.
        for (const ZmblNode *n = w->first; n; n = n == w->last ? nullptr : n->next)
            text += " " + std::string(n->text) + "@" + std::to_string(n->line) + "." + std::to_string(n->column);
        if (!w->first) { EXPECT_EQ(w->last, nullptr); }
        out.push_back(text);
    }
    return out;
}

// Puts three header lines before the body, so the body starts at line + 3, and sets "end module"
// on a line of its own after it. The answer is that of the parser: 0 when parsed, -1 on an error.
int Parse(const std::string &body, int line = 1) {
    std::string text = "module M:\ninput S, T;\noutput O : integer;\n" + body + "\nend module\n";
    return ParseZembrilString(&text[0], line);
}

struct Case {
    const char *name;
    const char *body;  // statement of a module whose first line is 1; the body starts on line 4
    std::vector<std::string> entries;
};

TEST(WatchParser, EntriesAndChains) {
    const std::vector<Case> cases = {
        {"upto holds the pause and the await", "do pause; await S upto 3 T",
         {"upto@4.18: pause@4.3 await@4.10"}},
        {"weak abort gives two entries, abort first", "weak abort halt when S",
         {"abort@4.5: halt@4.11", "weak@4.0: halt@4.11"}},
        {"soft is weak", "soft abort halt when S do nothing end soft abort",
         {"abort@4.5: halt@4.11", "soft@4.0: halt@4.11"}},
        {"body without halting points", "abort emit O(1) when S", {"abort@4.0:"}},
        {"loop each and every put their keyword first in the outer chain",
         "abort loop pause each S; every T do halt end every when S",
         {"abort@4.0: each@4.17 pause@4.11 every@4.25 halt@4.36", "every@4.25: halt@4.36",
          "each@4.17: pause@4.11"}},
        {"watching keeps the timeout out of its own entry but not the outer one",
         "suspend do await S watching T timeout pause end timeout when S",
         {"when@4.56: await@4.11 pause@4.38", "watching@4.19: await@4.11"}},
        {"abort do part and cases join the outer chain only",
         "suspend [abort pause when S do halt end abort || abort halt when case S do pause case T end] when T",
         {"when@4.93: pause@4.15 halt@4.31 halt@4.55 pause@4.75", "abort@4.49: halt@4.55",
          "abort@4.9: pause@4.15"}},
        {"weak abort with a do part and end weak abort", "weak abort pause when S do halt end weak abort",
         {"abort@4.5: pause@4.11", "weak@4.0: pause@4.11"}},
        {"runs, execs, sustain, declarations and control statements",
         "signal L in var v := 0 : integer in trap X in\n"
         "  run R / sub [signal S / A]; exec K(v)(1) return S; sustain L\n"
         "  || present S then exit X else v := v + 1 end present;\n"
         "  if ?S > 1 then await immediate T elsif pre(?S) = 2 then pause else halt end if;\n"
         "  positive repeat 2 times copymodule sub end repeat\n"
         "handle X do abort pause when S end trap end var end signal",
         {"abort@9.12: pause@9.18"}},
        {"an exec with a do part", "abort exec K()(1) return S do await T end exec when S",
         {"abort@4.0: exec@4.6 await@4.30"}},
        {"nested every inside loop each", "loop every S do await T end each 2 S",
         {"each@4.28: every@4.5 await@4.16", "every@4.5: await@4.16"}},
        {"await case and await do", "abort await case S do pause case T end await; await S do halt end when T",
         {"abort@4.0: await@4.6 pause@4.22 await@4.46 halt@4.57"}},
        {"comments and pragmas are skipped", "abort % a comment\n %{ note %{ nested }% }% halt when S",
         {"abort@4.0: halt@5.25"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a failed parse, since the list would then say nothing about the case.
        ASSERT_EQ(Parse(c.body), 0) << KivLastErrorMessage();
        EXPECT_EQ(Entries(), c.entries);
    }
}

// Every module of the example programs parses, each from its own first line.
TEST(WatchParser, ExamplePrograms) {
    // Counts the modules parsed, so that the check at the end can tell a real pass from a run that
    // found nothing.
    int modules = 0;
    for (const auto &entry : std::filesystem::directory_iterator(KIV_EXAMPLES)) {
        if (entry.path().extension() != ".zmbl") continue;
        std::ifstream in(entry.path());
        std::string line, text;
        int number = 0, first = 0;
        // Parses the module gathered so far and reports under the file's path. Before the first
        // header first is still 0 and there is nothing to parse.
        auto parse = [&] {
            if (!first) return;
            ++modules;
            EXPECT_EQ(ParseZembrilString(&text[0], first), 0) << entry.path() << ": " << KivLastErrorMessage();
        };
        while (std::getline(in, line)) {
            ++number;
            // A header counts only at the very start of a line. It closes the module before it, so
            // parse must run before first and text are replaced.
            if (line.rfind("module ", 0) == 0) {
                parse();
                // The parser gets the header's line within the file, so the position in an error
                // message can be looked up there directly.
                first = number;
                text.clear();
            }
            // Lines ahead of the first header are dropped; the header line itself is kept, as
            // first was set just above.
            if (first) text += line + "\n";
        }
        // No header follows the last module, so it has to be parsed here.
        parse();
    }
    EXPECT_GT(modules, 30);
}

TEST(WatchParser, PositionsCountFromTheGivenLine) {
    // The body stands three lines below the header: 40 + 3 = 43.
    ASSERT_EQ(Parse("abort halt when S", 40), 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"abort@43.0: halt@43.6"});
    EXPECT_STREQ(ZmblModuleName(), "M");
}

TEST(WatchParser, TabCountsOneColumnAndCarriageReturnNone) {
    // Two tabs put abort at column 2; its five letters and one more tab put halt at 8. Were tabs
    // widened to tab stops, both columns would be larger.
    std::string text = "module M:\r\n\t\tabort\thalt when S\r\nend module";
    ASSERT_EQ(ParseZembrilString(&text[0], 1), 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"abort@2.2: halt@2.8"});
}

// A trailing f makes the number a float and is dropped from the kept text; a real without it is a
// double. A point or an exponent alone is enough to make a real, as in "2." and "1e5".
TEST(WatchParser, Numbers) {
    struct Number {
        const char *text;
        int token;
        const char *kept;
        int kind;
    };
    const std::vector<Number> numbers = {
        {"12", ZMBL_INTEGER, "12", 'i'}, {"1.5f", ZMBL_REAL, "1.5", 'f'}, {"1e5", ZMBL_REAL, "1e5", 'd'},
        {"2.", ZMBL_REAL, "2.", 'd'},    {"3.25E-2f", ZMBL_REAL, "3.25E-2", 'f'}, {"7e+1", ZMBL_REAL, "7e+1", 'd'},
    };
    for (const Number &n : numbers) {
        SCOPED_TRACE(n.text);
        ZmblLexStart(n.text, 1);
        EXPECT_EQ(zmbllex(), n.token);
        EXPECT_STREQ(LastToken()->text, n.kept);
        EXPECT_EQ(LastToken()->numberKind, n.kind);
        // The end must follow at once: a suffix left unread would show up here as a second token.
        EXPECT_EQ(zmbllex(), 0);
    }
}

TEST(WatchParser, LexerTokens) {
    ZmblLexStart("x_1 := \"a\"\"b\" ?? || <> => a:b weak soft |", 1);
    std::vector<std::string> texts;
    std::vector<int> tokens;
    // 0 marks the end of the text, and a negative answer would stop the loop as well. LastToken
    // describes the token just read, so its text is copied before the next call.
    for (int t = zmbllex(); t > 0; t = zmbllex()) {
        texts.push_back(LastToken()->text);
        tokens.push_back(t);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"x_1", ":=", "\"a\"\"b\"", "??", "||", "<>", "=>", "a", ":", "b", "weak",
                                               "soft", "|"}));
    EXPECT_EQ(tokens[0], ZMBL_IDENT);
    EXPECT_EQ(tokens[2], ZMBL_STRING);
    // A single-character token is its own character code.
    EXPECT_EQ(tokens[8], ':');
    EXPECT_EQ(tokens[10], tokens[11]);  // one keyword, two spellings
    EXPECT_NE(tokens[10], ZMBL_IDENT);
}

// The parser reads the module text the front end reads: every keyword of the front end's table is
// a keyword here too, and only the dialect's "copy" and "soft" are added. A word of no table
// stays a name.
TEST(WatchParser, KeywordsAreTheFrontEndsAndTheDialects) {
    // Reads one word and returns its token, checking as well that the word was taken whole and
    // nothing follows it.
    const auto lex = [](const std::string &word) {
        ZmblLexStart(word.c_str(), 1);
        const int token = zmbllex();
        EXPECT_EQ(LastToken()->text, word);
        EXPECT_EQ(zmbllex(), 0) << word;
        return token;
    };
    std::vector<std::string> words;
    // The table ends with an entry whose text is null.
    for (const KeyWordListEntry *entry = KeyWordList; entry->text; ++entry) words.emplace_back(entry->text);
    // Guards against a table that is empty or cut short, with which the loops below would pass
    // without checking much.
    ASSERT_GT(words.size(), 50u);
    std::vector<int> tokens;
    for (const std::string &word : words) {
        const int token = lex(word);
        // Keyword tokens are expected above ZMBL_STRING, so a word read as a name or a literal
        // fails here.
        EXPECT_GT(token, ZMBL_STRING) << word << " is no keyword of the watch parser";
        tokens.push_back(token);
    }
    // Each word its own token, but for the two spellings of one.
    for (size_t i = 0; i < tokens.size(); ++i)
        for (size_t j = i + 1; j < tokens.size(); ++j) EXPECT_NE(tokens[i], tokens[j]) << words[i] << " " << words[j];
    const struct {
        const char *word;
        const char *sameAs;  // the front end's word of the same token, or null for a new one
    } dialect[] = {{"soft", "weak"}, {"copy", nullptr}};
    for (const auto &d : dialect) {
        const int token = lex(d.word);
        EXPECT_GT(token, ZMBL_STRING) << d.word;
        if (d.sameAs) {
            EXPECT_EQ(token, lex(d.sameAs)) << d.word;
        } else {
            // A word new in the dialect needs a token that no word of the front end shares.
            for (size_t i = 0; i < tokens.size(); ++i) EXPECT_NE(token, tokens[i]) << d.word << " " << words[i];
        }
    }
    // Keywords match in lower case only and as whole words: "ABORT" is a name, and so is a keyword
    // with anything added, such as "end2".
    for (const char *name : {"Module", "ABORT", "copies", "softly", "weak_", "end2", "iff"})
        EXPECT_EQ(lex(name), ZMBL_IDENT) << name;
}

// Errors leave the message as the last error and answer -1; a lexical error does not end the process.
TEST(WatchParser, Errors) {
    struct Bad {
        const char *body;
        const char *message;
    };
    const std::vector<Bad> bad = {
        {"abort halt S", "Parse error line 4, col 12 -- last token: S\n"},
        {"emit O(\"open string)", "Parse error line 4, col 8 -- last token: \"open string)\n"},
        {"v := 1ex", "Parse error line 4, col 6 -- last token: 1e\n"},
        {"v := 1e+", "Parse error line 4, col 6 -- last token: 1e+\n"},
        {"do halt", "Parse error line 5, col 1 -- last token: end\n"},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.body);
        EXPECT_EQ(Parse(b.body), -1);
        EXPECT_STREQ(KivLastErrorMessage(), b.message);
    }
    // Here the string is cut off by the end of the text instead of the end of a line; the message
    // still gives the column of its opening quote.
    std::string unclosed = "module M: emit O(\"never closed";
    EXPECT_EQ(ParseZembrilString(&unclosed[0], 1), -1);
    EXPECT_STREQ(KivLastErrorMessage(), "Parse error line 1, col 18 -- last token: \"never closed\n");
    std::string not_a_module = "abort halt when S";
    EXPECT_EQ(ParseZembrilString(&not_a_module[0], 1), -1);
}

// 3000 open brackets must give an ordinary error instead of exhausting the stack, while 300 nested
// aborts still parse. Each of those aborts makes an entry of its own, which gives the 300 counted
// at the end.
TEST(WatchParser, DeepNestingIsRefused) {
    std::string body;
    for (int k = 0; k < 3000; ++k) body += "[";
    body += "halt";
    for (int k = 0; k < 3000; ++k) body += "]";
    EXPECT_EQ(Parse(body), -1);
    std::string fine;
    for (int k = 0; k < 300; ++k) fine += "abort ";
    fine += "halt";
    for (int k = 0; k < 300; ++k) fine += " when S";
    ASSERT_EQ(Parse(fine), 0);
    EXPECT_EQ(Entries().size(), 300u);
}

TEST(WatchParser, SecondCallFreesTheFirstList) {
    ASSERT_EQ(Parse("abort halt when S || abort pause when T"), 0);
    EXPECT_EQ(Entries().size(), 2u);
    // A halt that nothing watches makes no entry, so the list must be empty and not still hold the
    // two from the parse before.
    ASSERT_EQ(Parse("halt"), 0);
    EXPECT_EQ(WatchingList, nullptr);
    ASSERT_EQ(Parse("suspend halt when S"), 0);
    // The entry of a suspend carries the position of its "when", not that of the word suspend.
    EXPECT_EQ(Entries(), std::vector<std::string>{"when@4.13: halt@4.8"});
    // gc drops the results of the last parse, both the entries and the halting points, so pointers
    // into either list must not be used after it.
    gc();
    EXPECT_EQ(WatchingList, nullptr);
    EXPECT_EQ(HaltList, nullptr);
}

}  // namespace
