// The command-line loop, the input list and the error wrappers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "support/command_line.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/test_hooks.h"

// The words AnalyzeOption was handed, in order. It lasts as long as the program, so a test clears
// it before use.
static std::vector<std::string> options;

// Takes "-main" with the word after it.
int AnalyzeOption(char **argv, int index) {
    options.push_back(argv[index]);
    // The result is the index at which the command-line loop goes on; index + 2 keeps the word
    // after "-main" from being taken for an input file.
    return std::string(argv[index]) == "-main" ? index + 2 : index + 1;
}

namespace {

std::vector<std::string> Names(const InputFileList &list) {
    std::vector<std::string> names;
    InputFileListIterator next(list);
    while (InputFileCell *cell = next()) names.push_back(cell->name);
    return names;
}

TEST(InputFileList, KeepsOrderAndWords) {
    InputFileList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(Names(list).empty());
    const char *a = "a.lc";
    list.Append(a);
    list.Append("b.lc");
    // An empty name is an entry like the others and counts in the length.
    list.Append("");
    EXPECT_FALSE(list.Empty());
    EXPECT_EQ(list.Length(), 3);
    // EXPECT_EQ on two char pointers compares addresses, so equal letters at another address would
    // fail here.
    EXPECT_EQ(list.First()->name, a);  // not copied
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a.lc", "b.lc", ""}));
}

TEST(AnalyzeCommandLine, OptionsAndFiles) {
    char *argv[] = {(char *)"brame", (char *)"-sc8", (char *)"x.lc", (char *)"-main",
                    (char *)"m",     (char *)"y.lc", (char *)"-"};
    options.clear();
    AnalyzeCommandLine(7, argv);
    // A lone "-" goes to the option hook and not to the input list, while "m" shows up in neither,
    // having been taken with "-main".
    EXPECT_EQ(options, (std::vector<std::string>{"-sc8", "-main", "-"}));
    // The files land in a global list, and the exact comparison needs it to have been empty before
    // the call.
    EXPECT_EQ(Names(TheInputFileList), (std::vector<std::string>{"x.lc", "y.lc"}));
}

// What a parse saw of each input: its name, and each token with its line.
std::vector<std::string> parsed;

int ParseAll(LineLexer &lexer) {
    LexKind kind;
    // Token 0 ends the input, so the loop stops there and records no entry for it.
    while (int token = lexer.ScanToken(kind))
        parsed.push_back(std::string(lexer.Name()) + ":" + std::to_string(lexer.Line()) + ":" + lexer.Text() + ":" +
                         std::to_string(token));
    return 0;
}

TEST(ParseInputs, EachFileReadFromLineOneAndAnEmptyOneRefused) {
    // The process id keeps the files of test programs running at the same time apart.
    std::string dir = testing::TempDir() + "parse_inputs_" + std::to_string(getpid());
    std::string a = dir + "_a.sc", b = dir + "_b.sc", c = dir + "_c.sc";
    std::ofstream(a) << "x\n\ny\n";
    std::ofstream(b) << "-- only a comment\n";
    std::ofstream(c) << "\nz";
    TheInputFileList.Clear();
    // The list keeps these pointers, so a, b and c must live until it is cleared below.
    for (const std::string *name : {&a, &b, &c}) TheInputFileList.Append(name->c_str());
    LineLexer lexer({257, 258, 259, 261, 262}, LexerRules());
    std::ostringstream echo;
    lexer.echoStream = &echo;
    parsed.clear();
    // The counter is shared by the whole test program, so only its growth is compared.
    int before = tessil_test::syntax_errors;
    ParseInputs(lexer, ParseAll);
    // The file without a token is a syntax error at its end; the others are not.
    EXPECT_EQ(tessil_test::syntax_errors, before + 1);
    EXPECT_EQ(tessil_test::last_text, "syntax error");
    EXPECT_EQ(parsed, (std::vector<std::string>{a + ":1:x:260", a + ":3:y:260", c + ":2:z:260"}));
    // The global name stays at the last input after the parse.
    EXPECT_STREQ(CodeFileName, c.c_str());
    EXPECT_EQ(echo.str(), "");  // no echo unless asked for
    TheInputFileList.Clear();
    for (const std::string *name : {&a, &b, &c}) std::remove(name->c_str());
}

const char *syntaxTexts[] = {"syntax error: \"#1\", last token \"#2\"", nullptr};
// Messages are numbered from 1, the table from 0: number 2 prints entry 1, "cannot open input
// file", and number 4 prints entry 3, "cannot open output file". A null ends the table.
const char *systemTexts[] = {"out of memory", "cannot open input file: #1", "cannot reopen standard input",
                             "cannot open output file: #1", "unknown option: #1", nullptr};

TEST(Errors, ReportThroughTheProgramPackages) {
    Message syntaxError(BRAME, SyntaxErrorLevel, syntaxTexts, nullptr);
    Message systemError(BRAME, SystemErrorLevel, systemTexts, exit_hook);
    // The error count fills #1, and @1 gives the plural: 2 prints "2 errors", 1 prints "1 error".
    SimpleMessage finalMessage(BRAME, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
    std::ostringstream out;
    syntaxError.SetStream(&out);
    systemError.SetStream(&out);
    finalMessage.SetStream(&out);
    CommonMessages m;
    m.syntaxError = &syntaxError;
    m.systemError = &systemError;
    m.finalMessage = &finalMessage;
    m.cannotOpenInputFile = 2;
    SetCommonMessages(m);

    NumberOfErrors = 0;
    SyntaxError_Syntax("f.lc", 3, "syntax error", "end:");
    EXPECT_EQ(NumberOfErrors, 1);
    std::string text = out.str();
    EXPECT_NE(text.find("syntax error: \"syntax error\", last token \"end:\""), std::string::npos) << text;
    EXPECT_NE(text.find("f.lc"), std::string::npos) << text;

    out.str("");
    // The test's exit only counts, so the code after a system error still runs and can be checked.
    int exits = tessil_test::exits;
    UnkownOption_Syst("foo");
    EXPECT_NE(out.str().find("unknown option: foo"), std::string::npos) << out.str();
    EXPECT_EQ(tessil_test::exits, exits + 1);

    out.str("");
    // The directory does not exist, so the open fails and the report is reached.
    RedirectInput("/nonexistent/in.lc");
    EXPECT_NE(out.str().find("cannot open input file: /nonexistent/in.lc"), std::string::npos);

    // The message number is the program's.
    out.str("");
    // The same report now prints another text, which shows that the number is looked up at each
    // report and not fixed in the wrapper.
    m.cannotOpenInputFile = 4;
    SetCommonMessages(m);
    CannotOpenInputFile_Syst("z");
    EXPECT_NE(out.str().find("cannot open output file: z"), std::string::npos);

    out.str("");
    NumberOfErrors = 2;
    exits = tessil_test::exits;
    error_hook();
    EXPECT_NE(out.str().find("2 errors during compilation"), std::string::npos) << out.str();
    EXPECT_EQ(tessil_test::exits, exits + 1);

    out.str("");
    // Without errors the hook prints no final message.
    NumberOfErrors = 0;
    error_hook();
    EXPECT_EQ(out.str(), "");
    // The registered messages are locals of this test; resetting keeps later reports from reaching
    // them after they are gone.
    SetCommonMessages(CommonMessages());
}

TEST(Errors, CommonTextsUnderTheDefaultNumbers) {
    Message syntaxError(SORVEX, SyntaxErrorLevel, CommonSyntaxTexts, nullptr);
    Message systemError(SORVEX, SystemErrorLevel, CommonSystemTexts, exit_hook);
    SimpleMessage finalMessage(SORVEX, FinalMessageLevel, CommonFinalText, nullptr);
    std::ostringstream out;
    syntaxError.SetStream(&out);
    systemError.SetStream(&out);
    finalMessage.SetStream(&out);
    // Here no number is set by hand, so the reports below must find their texts in the common
    // tables under the default numbers.
    RegisterCommonMessages(syntaxError, systemError, finalMessage);
    EXPECT_EQ(TheCommonMessages().syntaxError, &syntaxError);
    EXPECT_EQ(TheCommonMessages().systemError, &systemError);
    EXPECT_EQ(TheCommonMessages().finalMessage, &finalMessage);

    // Every text the shared reports name, under the number they print it by.
    NumberOfErrors = 0;
    SyntaxError_Syntax("f.sc", 2, "syntax error", "\\0");
    EXPECT_NE(out.str().find("syntax error: \"syntax error\", last token \"\\0\""), std::string::npos)
        << out.str();
    out.str("");
    UnkownOption_Syst("foo");
    EXPECT_NE(out.str().find("unknown option: foo"), std::string::npos) << out.str();
    out.str("");
    CannotOpenInputFile_Syst("in.sc");
    EXPECT_NE(out.str().find("cannot open input file: in.sc"), std::string::npos) << out.str();
    out.str("");
    // The report has no argument of its own to pass: it fills the output file text with "standard
    // output".
    CannotWriteOutput_Syst();
    EXPECT_NE(out.str().find("cannot open output file: standard output"), std::string::npos) << out.str();
    EXPECT_STREQ(CommonSystemTexts[0], "out of memory");
    EXPECT_STREQ(CommonSystemTexts[2], "cannot reopen standard input");
    // The null after five texts marks the table's end; a text added to the table moves it and this
    // index.
    EXPECT_EQ(CommonSystemTexts[5], nullptr);
    EXPECT_EQ(CommonSyntaxTexts[1], nullptr);
    out.str("");
    NumberOfErrors = 1;
    error_hook();
    EXPECT_NE(out.str().find("1 error during compilation"), std::string::npos) << out.str();
    NumberOfErrors = 0;
    SetCommonMessages(CommonMessages());
}

}  // namespace

#include "support/instance.h"

namespace {

TEST(Instance, NamesAndSourceFile) {
    PragmaList none;
    // Without a name of its own, the instance answers with the module's name for both, and an
    // empty directory puts no slash before the file.
    Instance plain(0, "M", 0, "", "m.zmbl", none);
    EXPECT_STREQ(plain.Name(), "M");
    EXPECT_STREQ(plain.ModuleName(), "M");
    EXPECT_STREQ(plain.SourceFileName(), "m.zmbl");
    Instance local(3, "u", "N", 0, "lib", "n.zmbl", none);
    EXPECT_STREQ(local.Name(), "u");
    EXPECT_STREQ(local.ModuleName(), "N");
    EXPECT_EQ(local.Father(), 0);
    // A directory is joined to the file name with one slash.
    EXPECT_STREQ(local.SourceFileName(), "lib/n.zmbl");
}

}  // namespace
