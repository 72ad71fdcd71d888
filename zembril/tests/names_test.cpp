// File-name functions and the shell quoting of names.
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "tessil/test_hooks.h"
#include "zembril/file_names.h"
#include "zembril/shell_quote.h"

using namespace zembril;

namespace {
std::string S(const String &s) { return s.toCharPtr(); }
}

TEST(FileNames, PartsOfAName) {
    struct Case { const char *name, *base, *noSuffix, *suffix; } cases[] = {
        {"a.zmbl", "a.zmbl", "a", "zmbl"},
        {"dir/sub/prog.ic", "prog.ic", "dir/sub/prog", "ic"},
        {"ic", "ic", "ic", "ic"},            // no dot: the whole name is the suffix
        {".zmbl", ".zmbl", "", "zmbl"},      // the dot comes first
        {"a.b.c", "a.b.c", "a.b", "c"},
        {"dir/", "", "dir/", "dir/"},
        {"x.", "x.", "x", ""},
    };
    for (auto &c : cases) {
        EXPECT_EQ(S(BaseName(c.name)), c.base) << c.name;
        EXPECT_EQ(S(RemoveSuffix(c.name)), c.noSuffix) << c.name;
        EXPECT_EQ(S(Suffix(c.name)), c.suffix) << c.name;
    }
}

TEST(FileNames, JoinAndTrailingSlash) {
    EXPECT_EQ(S(FileJoin("", "a.ic")), "a.ic");
    EXPECT_EQ(S(FileJoin("/tmp/", "ic12.ic")), "/tmp/ic12.ic");
    EXPECT_EQ(S(FileJoin("out", "a.ic")), "out/a.ic");
    EXPECT_EQ(S(StripTrailingSlash("out/")), "out");
    EXPECT_EQ(S(StripTrailingSlash("out//")), "out/");
    EXPECT_EQ(S(StripTrailingSlash("/")), "/");
    EXPECT_EQ(S(StripTrailingSlash("out")), "out");
}

TEST(FileNames, FileTests) {
    EXPECT_TRUE(IsDirectory("/"));
    EXPECT_FALSE(IsDirectory("/bin/sh"));
    EXPECT_TRUE(IsExecutable("/bin/sh"));
    EXPECT_FALSE(IsExecutable("/"));  // a directory is not a program
    EXPECT_FALSE(IsExecutable("/no/such/file"));
    EXPECT_FALSE(IsDirectory("/no/such/dir"));
}

TEST(ShellQuote, QuotesAndUnquotes) {
    struct Case { const char *name, *quoted; } cases[] = {
        {"a.zmbl", "\"a.zmbl\""},
        {"with blank.zmbl", "\"with blank.zmbl\""},
        {"q\"uote.zmbl", "\"q\\\"uote.zmbl\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"$(rm -rf x)`id`", "\"\\$(rm -rf x)\\`id\\`\""},
        {"", "\"\""},
    };
    for (auto &c : cases) {
        EXPECT_EQ(S(QuoteForShell(c.name)), c.quoted) << c.name;
        EXPECT_EQ(S(Unquote(c.quoted)), c.name) << c.quoted;
    }
    // Unquote stops at the closing quote and keeps a backslash that escapes nothing.
    EXPECT_EQ(S(Unquote("\"a\" \"b\"")), "a");
    EXPECT_EQ(S(Unquote("\"a\\nb\"")), "a\\nb");
}

TEST(ShellQuote, QuotedNamesSurviveTheShell) {
    // What the shell makes of the quoted form is the name itself.
    for (const char *name : {"plain", "two words", "q\"uote", "b\\s", "$HOME", "`id`", "a'b", "*"}) {
        std::string command = "printf %s " + S(QuoteForShell(name));
        FILE *p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buffer[256] = {};
        size_t n = fread(buffer, 1, sizeof buffer - 1, p);
        pclose(p);
        EXPECT_EQ(std::string(buffer, n), name);
    }
}

TEST(ShellQuote, ShellWordQuotesOnlyWhenNeeded) {
    EXPECT_EQ(S(ShellWord("/usr/local/lib/zembril/bin/zmblic")), "/usr/local/lib/zembril/bin/zmblic");
    EXPECT_EQ(S(ShellWord("/my dir/bin/tolk")), "\"/my dir/bin/tolk\"");
    EXPECT_EQ(S(ShellWord("/x;rm/sscc")), "\"/x;rm/sscc\"");
}

TEST(ShellQuote, ListsOfQuotedNames) {
    String list = "\"a.zmbl\" \"b \\\"x\\\" c.zmbl\" \"d\\\\\"";
    EXPECT_TRUE(IsAQuotedFileNameOf("\"a.zmbl\"", list));
    EXPECT_TRUE(IsAQuotedFileNameOf("\"b \\\"x\\\" c.zmbl\"", list));
    EXPECT_TRUE(IsAQuotedFileNameOf("\"d\\\\\"", list));
    EXPECT_FALSE(IsAQuotedFileNameOf("\"./a.zmbl\"", list));
    EXPECT_FALSE(IsAQuotedFileNameOf("\"c.zmbl\"", list));  // part of a name is no name
    EXPECT_FALSE(IsAQuotedFileNameOf("\"a.zmbl\"", ""));

    EXPECT_EQ(S(FirstQuotedFileName(list)), "\"a.zmbl\"");
    EXPECT_EQ(S(FirstQuotedFileName(list)), "\"b \\\"x\\\" c.zmbl\"");
    EXPECT_EQ(S(FirstQuotedFileName(list)), "\"d\\\\\"");  // an escaped backslash does not escape the quote
    EXPECT_EQ(S(FirstQuotedFileName(list)), "");
    EXPECT_TRUE(list.empty());

    std::vector<String> all = QuotedFileNames("\"a\" \"b \\\" c\" \"d\\\\\"");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(S(all[1]), "\"b \\\" c\"");
    EXPECT_EQ(S(all[2]), "\"d\\\\\"");
    EXPECT_TRUE(QuotedFileNames("").empty());

    String noQuote = "plain words";
    EXPECT_EQ(S(FirstQuotedFileName(noQuote)), "");
    EXPECT_TRUE(noQuote.empty());
}

TEST(ShellQuote, UnclosedNameIsAnInternalError) {
    int before = tessil_test::internal_errors;
    String list = "\"a\" \"never closed";
    EXPECT_EQ(S(FirstQuotedFileName(list)), "\"a\"");
    FirstQuotedFileName(list);
    EXPECT_EQ(tessil_test::internal_errors, before + 1);
    EXPECT_EQ(tessil_test::last_text.rfind("Wrong list of quoted names", 0), 0u);
    EXPECT_TRUE(list.empty());
}

TEST(Commands, WordsComeBackAsTheyWereGiven) {
    // Every word the driver writes into a command, plain or quoted, is one argument again, and
    // the name after ">" is where standard output goes; a ">" inside a quoted word is a word.
    const char *words[] = {"/bin/tolk", "-main", "M$x", "two words", "q\"uote", "b\\s", "`id`",
                           "$(touch x)", ";", ">", "line\nend", "", "a'b", "-zmblic:-W"};
    String command;
    for (const char *w : words) command += ShellWord(w);
    command += String(">") + QuoteForShell("/tmp/out put.ic");
    Command parsed = ParseCommand(command);
    ASSERT_EQ(parsed.words.size(), std::size(words)) << S(command);
    for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(parsed.words[i], words[i]) << i;
    EXPECT_TRUE(parsed.redirected);
    EXPECT_EQ(parsed.output, "/tmp/out put.ic");

    Command plain = ParseCommand("/bin/sscc -B \"a\" \"/tmp/x.ssc\"");
    EXPECT_FALSE(plain.redirected);
    EXPECT_EQ(plain.words, (std::vector<std::string>{"/bin/sscc", "-B", "a", "/tmp/x.ssc"}));
    EXPECT_TRUE(ParseCommand("").words.empty());
}

TEST(Commands, UserTextBecomesQuotedWords) {
    struct Case { const char *text; std::vector<std::string> words; } cases[] = {
        {"-shared_var", {"-shared_var"}},
        {"-a  -b\t-c", {"-a", "-b", "-c"}},
        {"$(touch p);`id`", {"$(touch", "p);`id`"}},
        {"a;b|c&d", {"a;b|c&d"}},
        {" -x \"y z\" ", {"-x", "\"y", "z\""}},  // quotes are characters, not syntax
        {"", {}},
    };
    for (const Case &c : cases) {
        String list = ShellWords(c.text);
        EXPECT_EQ(ParseCommand(list).words, c.words) << c.text << " -> " << S(list);
    }
    EXPECT_EQ(S(ShellWords("-x $HOME")), "-x \"\\$HOME\"");
}

TEST(Commands, NamesThatLookLikeOptions) {
    EXPECT_EQ(S(NotAnOption("-main.ic")), "./-main.ic");
    EXPECT_EQ(S(NotAnOption("a-b.ic")), "a-b.ic");
    EXPECT_EQ(S(NotAnOption("/tmp/-x.ic")), "/tmp/-x.ic");
    EXPECT_EQ(S(NotAnOption("dir/-x.ic")), "dir/-x.ic");
}
