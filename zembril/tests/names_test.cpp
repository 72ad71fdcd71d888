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
    // A dot followed by nothing differs from no dot: x. has an empty suffix, while dir/ is its own
    // suffix although its base name is empty.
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
    // A slash goes in between just when the folder is not empty and does not end with one.
    EXPECT_EQ(S(FileJoin("", "a.ic")), "a.ic");
    EXPECT_EQ(S(FileJoin("/tmp/", "ic12.ic")), "/tmp/ic12.ic");
    EXPECT_EQ(S(FileJoin("out", "a.ic")), "out/a.ic");
    EXPECT_EQ(S(StripTrailingSlash("out/")), "out");
    EXPECT_EQ(S(StripTrailingSlash("out//")), "out/");
    // The root keeps its slash: stripped to an empty name, it would be joined as the current
    // folder.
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
    // Inside double quotes the shell still acts on the quote, the backslash, the dollar and the
    // backquote, so these four get a backslash. An empty name becomes a pair of quotes, without
    // which the argument would vanish.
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
        // A format without a separator shows a split as well: two words, if unquoted, would come
        // out as twowords, and * as the names of files in the folder.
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

    // The name is cut from the front of the list itself and returned still quoted, so these calls
    // depend on their order and leave the list empty in the end.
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

    // Text without a quote yields no name but is used up, so a loop that runs until the list is
    // empty comes to an end.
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
    // rfind from position 0 can match just at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(tessil_test::last_text.rfind("Wrong list of quoted names", 0), 0u);
    EXPECT_TRUE(list.empty());
}

namespace {
// The words /bin/sh makes of a shown command, one a line; a word may hold no line end here.
std::vector<std::string> WordsTheShellSees(const String &shown) {
    // printf repeats its format for each argument and so writes one line per word; called with no
    // arguments it still writes one empty line.
    std::string command = "printf '%s\\n' " + S(shown);
    FILE *p = popen(command.c_str(), "r");
    std::vector<std::string> words;
    if (!p) return words;
    char buffer[4096] = {};
    std::string all;
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) all.append(buffer, n);
    pclose(p);
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
        words.push_back(all.substr(start, end - start));
    return words;
}
}  // namespace

TEST(Commands, ArgumentsReachTheProgramAsGiven) {
    // Each argument is kept whole, and its shown form gives the same word back through a shell.
    const char *words[] = {"/bin/tolk", "-main", "M$x", "two words", "q\"uote", "b\\s", "`id`",
                           "$(touch x)", ";", ">", "", "a'b", "-zmblic:-W", "x;y.zmbl", "*"};
    Arguments byWord, byName;
    for (const char *w : words) {
        byWord.Word(w);
        byName.Name(w);
    }
    // Word and Name differ in how they show an argument, not in the argument: $(touch x) and the
    // empty word must be kept as they are by both.
    for (const Arguments *arguments : {&byWord, &byName}) {
        ASSERT_EQ(arguments->Words().size(), std::size(words));
        for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(arguments->Words()[i], words[i]) << i;
        EXPECT_EQ(WordsTheShellSees(arguments->Shown()), arguments->Words()) << S(arguments->Shown());
    }
    // Names are always quoted; plain words stay bare.
    EXPECT_EQ(S(Arguments().Word("-B").Name("a").Shown()), "-B \"a\"");
    EXPECT_TRUE(Arguments().Words().empty());
}

TEST(Commands, ShownWithTheirOutput) {
    Command command;
    command.arguments.Word("/my dir/bin/zmblic").Name("my prog.zmbl");
    EXPECT_EQ(S(command.Shown()), "\"/my dir/bin/zmblic\" \"my prog.zmbl\"");
    command.OutputTo("/tmp/out put.ic");
    EXPECT_EQ(S(command.Shown()), "\"/my dir/bin/zmblic\" \"my prog.zmbl\" > \"/tmp/out put.ic\"");
    // The redirection is part of the shown text alone; as a word it would reach the program as an
    // argument.
    EXPECT_EQ(command.arguments.Words().size(), 2u);
}

TEST(Commands, UserTextBecomesWords) {
    // Runs of blanks and tabs separate words and make no empty ones, not even at the ends. Since
    // nothing else is interpreted, "y z" falls into two words, each holding one of the quotes.
    struct Case { const char *text; std::vector<std::string> words; } cases[] = {
        {"-shared_var", {"-shared_var"}},
        {"-a  -b\t-c", {"-a", "-b", "-c"}},
        {"$(touch p);`id`", {"$(touch", "p);`id`"}},
        {"a;b|c&d", {"a;b|c&d"}},
        {" -x \"y z\" ", {"-x", "\"y", "z\""}},  // quotes are characters, not syntax
        {"a\\ b", {"a\\", "b"}},                // so is a backslash
        {"", {}},
    };
    for (const Case &c : cases) {
        Arguments arguments;
        arguments.UserWords(c.text);
        EXPECT_EQ(arguments.Words(), c.words) << c.text;
        // The leading x gives printf an argument even when the text is empty; without it the one
        // empty line would be read back as a word.
        EXPECT_EQ(WordsTheShellSees(String("x") + arguments.Shown()),
                  [&] { std::vector<std::string> w{"x"}; w.insert(w.end(), c.words.begin(), c.words.end()); return w; }())
            << c.text;
    }
    EXPECT_EQ(S(Arguments().UserWords("-x $HOME").Shown()), "-x \"\\$HOME\"");
}

TEST(Commands, NamesOfAList) {
    Arguments arguments;
    // Names undoes the quoting of each entry, so the words hold the plain names: the escaped quote
    // and backslash of the second one come back as single characters.
    arguments.Names(QuoteForShell("a b.ic") + QuoteForShell("c\"d\\.ic") + QuoteForShell("e$.ic"));
    EXPECT_EQ(arguments.Words(), (std::vector<std::string>{"a b.ic", "c\"d\\.ic", "e$.ic"}));
    EXPECT_TRUE(Arguments().Names("").Words().empty());
}

TEST(Commands, NamesThatLookLikeOptions) {
    // A leading dash would make a program read the name as an option, so ./ goes in front. Just
    // the first character of the whole path counts: dir/-x.ic stays as it is.
    EXPECT_EQ(S(NotAnOption("-main.ic")), "./-main.ic");
    EXPECT_EQ(S(NotAnOption("a-b.ic")), "a-b.ic");
    EXPECT_EQ(S(NotAnOption("/tmp/-x.ic")), "/tmp/-x.ic");
    EXPECT_EQ(S(NotAnOption("dir/-x.ic")), "dir/-x.ic");
}
