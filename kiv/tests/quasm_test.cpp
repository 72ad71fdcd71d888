// The command language in a plain Tcl interpreter: the lexer's tokens, the records the parser
// carries out (the interface's procedures are stubs that log their calls), and tapes played
// record by record.
#include <gtest/gtest.h>

#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kiv/error_message.h"
#include "kiv/interpreter.h"
#include "kiv/quasm_lexer.h"
#include "kiv/quasm_parser.h"
#include "kiv/simulation_library.h"
#include "kiv/tape_client.h"
#include "kiv/tape_play.h"
#include "kiv/tests/fake_module.h"
#include "kiv/tests/tcl_session.h"

namespace {

// ---- the lexer ----

std::string TokenName(int token) {
    // Four kinds of token carry their text in quasmlval, which has to be read before the caller
    // frees it. Command words have a name only. In the default case a code from 1 to 127 is a
    // character shown in quotes, and anything else is shown as a number, such as -1 at the end of
    // the text.
    switch (token) {
    case STRING: return "STRING:" + std::string(quasmlval);
    case INTEGER: return "INTEGER:" + std::string(quasmlval);
    case IDENT: return "IDENT:" + std::string(quasmlval);
    case REAL: return "REAL:" + std::string(quasmlval);
    case MODULE: return "MODULE";
    case RESET: return "RESET";
    case TRACE: return "TRACE";
    case UNTRACE: return "UNTRACE";
    case SHOW: return "SHOW";
    case LIST: return "LIST";
    case LOAD: return "LOAD";
    case HELP: return "HELP";
    case RETURN: return "RETURN";
    default: return token > 0 && token < 128 ? std::string("'") + char(token) + "'" : std::to_string(token);
    }
}

std::string Tokens(const std::string &text, bool old_syntax = false) {
    // setInputString wants a writable pointer, which the const text can't give.
    std::string copy = text;
    setInputString(&copy[0]);
    __OldFlag = old_syntax;
    // The line count starts from 0 for each text; CountsLines reads the count after this function
    // has returned.
    QuasmSetLineNumber(0);
    std::string tokens;
    // The bound keeps a lexer that never reports the end from hanging the test. The longest case,
    // the one with B(3) and return(x, 2.5), needs 12 tokens with the final -1.
    for (int k = 0; k < 20; ++k) {
        const int token = quasmlex();
        if (token == STRING || token == INTEGER || token == IDENT || token == REAL) {
            tokens += TokenName(token) + " ";
            // The text of such a token belongs to the caller. TokenName has already copied it into
            // the result, so it can go now.
            std::free(quasmlval);
        } else {
            tokens += TokenName(token) + " ";
        }
        // Any code of zero or below ends the list, not just -1: the byte \x80 comes back as -128,
        // so the y after it in that case is never read.
        if (token <= 0) break;
    }
    // Both the syntax flag and the record text gathered while lexing outlive this call; clearing
    // them keeps one case from changing the next.
    __OldFlag = 0;
    KivGetAndResetCurrentTapeRecord();
    return tokens;
}

// The cases fix where tokens divide. A minus sign joins the digits after it, so "1-2" gives 1 and
// -2, while a plus sign stays a token of its own. An exponent without digits is not part of the
// number: "1E" gives 1 and the name E. The pair of "reset;" rows differs only in old_syntax, which
// makes the bare word a command. Command words are matched in lower case, so "!Reset" is a "!" and
// a name.
TEST(QuasmLexer, Tokens) {
    const struct {
        const char *text, *tokens;
        bool old_syntax;
    } cases[] = {
        {"!Reset", "'!' IDENT:Reset -1 ", false},
        {"modules", "IDENT:modules -1 ", false},
        {"reset;", "IDENT:reset ';' -1 ", false},
        {"reset;", "RESET ';' -1 ", true},
        {"!reset", "RESET -1 ", false},
        {"!resetx", "RESET IDENT:x -1 ", false},
        {"!trace!show", "TRACE SHOW -1 ", false},
        {"!untrace !list !load !help !module", "UNTRACE LIST LOAD HELP MODULE -1 ", false},
        {"!return return", "'!' RETURN RETURN -1 ", false},
        {"\"a\"\"b\"", "STRING:a\"b -1 ", false},
        {"\"\"", "STRING: -1 ", false},
        {"\"abc\nx", "'\"' IDENT:abc IDENT:x -1 ", false},
        {"-.5E+2 -1.e-5 5. .5", "REAL:-.5E+2 REAL:-1.e-5 REAL:5. REAL:.5 -1 ", false},
        {"1E", "INTEGER:1 IDENT:E -1 ", false},
        {"1e+x", "INTEGER:1 IDENT:e '+' IDENT:x -1 ", false},
        {"0x1f", "INTEGER:0 IDENT:x1f -1 ", false},
        {"1.5f", "REAL:1.5 IDENT:f -1 ", false},
        {"1-2", "INTEGER:1 INTEGER:-2 -1 ", false},
        {"--1", "'-' INTEGER:-1 -1 ", false},
        {"+3", "'+' INTEGER:3 -1 ", false},
        {"- . -.", "'-' '.' '-' '.' -1 ", false},
        {"% a comment\r\nA_1", "IDENT:A_1 -1 ", false},
        {"a\rb", "IDENT:a '\r' IDENT:b -1 ", false},
        {"x \x80 y", "IDENT:x -128 ", false},
        {"\"\xe9t\xe9\"", "STRING:\xe9t\xe9 -1 ", false},
        {"B(3) return(x, 2.5);", "IDENT:B '(' INTEGER:3 ')' RETURN '(' IDENT:x ',' REAL:2.5 ')' ';' -1 ", false},
        {"", "-1 ", false},
    };
    for (const auto &c : cases) EXPECT_EQ(Tokens(c.text, c.old_syntax), c.tokens) << c.text;
}

// The text holds three newlines, so the count goes from 0 to 3: "\r\n" counts once, and the
// newline that ends a comment counts like the others.
TEST(QuasmLexer, CountsLines) {
    Tokens("a\nb\r\n% c\r\nd");
    EXPECT_EQ(QuasmLineNumber(), 3);
}

// The outer quotes go and each doubled quote inside becomes one: six quotes lose the outer two,
// and the four left give two. The result is allocated for the caller, who frees it.
TEST(QuasmLexer, CleanupString) {
    const struct {
        const char *quoted, *clean;
    } cases[] = {{"\"a\"\"b\"", "a\"b"}, {"\"\"", ""}, {"\"\"\"\"\"\"", "\"\""}, {"\"x y\"", "x y"}};
    for (const auto &c : cases) {
        char *clean = CleanupString(c.quoted);
        EXPECT_STREQ(clean, c.clean);
        std::free(clean);
    }
}

// ---- records carried out in a Tcl interpreter ----

class Records : public TclSession {
protected:
    // Runs the parser once on the text; clears the log, the last error and the error code first.
    int Parse(std::string &text) {
        // The log, the error text, the error code and the gathered record text all persist between
        // calls, so each is cleared first; what a test reads afterwards then comes from this text
        // alone.
        Tcl_Eval(TheInterp, "set ::log {}; set ::errorCode NONE");
        KivSetErrorMessage("");
        KivGetAndResetCurrentTapeRecord();
        setInputString(&text[0]);
        // Reads a single record. The string is the caller's, so it is still there when a test
        // calls quasmparse directly to go on with the records after it.
        return quasmparse();
    }
};

// What one record should leave behind: the parser's result, the calls logged by the interface
// stubs, the last error message and Tcl's errorCode. A null error_code means that the code is not
// compared.
struct RecordCase {
    const char *module, *text;
    int status;
    const char *log, *error, *error_code;
};

TEST_F(Records, EachRecordMakesItsCalls) {
    const char *const hint =
        "Input has same name as a quasm command.\nIf it is a command it must be prefixed by \"!\".";
    // These two strings must outlive the table, which keeps only their c_str pointers.
    const std::string reset_refused = std::string("reset: bad input name\n") + hint;
    const std::string reset_code = "0 QUASM_ERROR {" + reset_refused + "}";
    // A record can be refused in two ways. A syntax error, as in "B=1 I, B=2;", logs no call and
    // shows only in errorCode. A record that parses but fails a check, as in "B=x;", is displayed
    // first, and its message goes to both the last error and errorCode. In neither case does the
    // log hold an input call or a run. Errors add up within a record: "B=1 B=x B;" reports the bad
    // value and the missing one.
    const RecordCase cases[] = {
        {"M", "reset;", QUASM_ERROR, "TapePlayerDisplayRecord", reset_refused.c_str(),
         reset_code.c_str()},
        {"M", "B=x;", QUASM_ERROR, "TapePlayerDisplayRecord", "x: bad input value for input B\n",
         "0 QUASM_ERROR {x: bad input value for input B\n}"},
        {"M", "I=3;", QUASM_ERROR, "TapePlayerDisplayRecord", "3: bad value for pure input I\n",
         "0 QUASM_ERROR {3: bad value for pure input I\n}"},
        {"M", "B;", QUASM_ERROR, "TapePlayerDisplayRecord", "missing value for valued input B\n",
         "0 QUASM_ERROR {missing value for valued input B\n}"},
        {"M", "X;", QUASM_ERROR, "TapePlayerDisplayRecord", "X: bad input name\n", nullptr},
        {"M", "B=1 B=x B;", QUASM_ERROR, "TapePlayerDisplayRecord",
         "x: bad input value for input B\nmissing value for valued input B\n", nullptr},
        {"M", "B(-12) I;", QUASM_INPUT, "TapePlayerDisplayRecord resetpanelinputs {I_B -12} I_I M_run", "", "NONE"},
        {"M", "B=\"7\", I;", QUASM_INPUT, "TapePlayerDisplayRecord resetpanelinputs {I_B 7} I_I M_run", "", "NONE"},
        {"M", ";", QUASM_INPUT, "TapePlayerDisplayRecord resetpanelinputs M_run", "", "NONE"},
        {"M", "% a comment\n ;", QUASM_INPUT, "TapePlayerDisplayRecord resetpanelinputs M_run", "", "NONE"},
        {"M", "!reset;", QUASM_INPUT, "TapePlayerDisplayRecord reset {resetbutton active}", "", "NONE"},
        {"M", "!reset ;", QUASM_INPUT, "TapePlayerDisplayRecord reset {resetbutton active}", "", "NONE"},
        {"M", "B=1 I, B=2;", QUASM_ERROR, "", "", "0 QUASM_ERROR {Current tape input: parse error\n}"},
        {"M", "=;", QUASM_ERROR, "", "", "0 QUASM_ERROR {Current tape input: parse error\n}"},
        {"M", "", 0, "", "", "NONE"},
        {"M", "!module;", 0, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!module M;", 0, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!show I B;", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!list;", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!trace I;", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!untrace I;", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!load \"t.zsi\";", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!load -;", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "-", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "?", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"M", "!help;", QUASM_COMMAND, "TapePlayerDisplayRecord", "", "NONE"},
        {"T", "DONE(3) return(-2147483648);", QUASM_INPUT,
         "TapePlayerDisplayRecord resetpanelinputs {R_DONE 3 {0 {-2147483648}}} T_run", "", "NONE"},
        // A return whose reference values its task refuses plays nothing, with the text simulator's words.
        {"T", "HOLD DONE(3) return(4, 2);", QUASM_ERROR, "TapePlayerDisplayRecord",
         "bad reference arguments for the return DONE: 1 expected, 2 given\n",
         "0 QUASM_ERROR {bad reference arguments for the return DONE: 1 expected, 2 given\n}"},
        {"T", "DONE(3) return(x);", QUASM_ERROR, "TapePlayerDisplayRecord",
         "bad reference value for the return DONE: x refused as argument 1 of the task compute\n", nullptr},
        {"T", "LEVEL=2.5 HOLD;", QUASM_INPUT, "TapePlayerDisplayRecord resetpanelinputs {S_LEVEL 2.5} I_HOLD T_run",
         "", "NONE"},
        {"T", "GO;", QUASM_ERROR, "TapePlayerDisplayRecord", "Implication error(s):\nGO => HOLD\n", nullptr},
        {"T", "GO, HOLD, STOP;", QUASM_ERROR, "TapePlayerDisplayRecord",
         "Exclusion   error(s):\nGO # STOP # HOLD\n", nullptr},
        {"T", "DONE;", QUASM_ERROR, "TapePlayerDisplayRecord", "missing value for valued return DONE\n", nullptr},
        {"T", "DONE=x;", QUASM_ERROR, "TapePlayerDisplayRecord", "x: bad return value for return DONE\n", nullptr},
    };
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.text);
        // Each row names its module because the checks depend on that module's tables: the M rows
        // use its inputs, while returns, the sensor and the relations need T.
        ASSERT_EQ(__UseModule(c.module), 1);
        std::string text = c.text;
        EXPECT_EQ(Parse(text), c.status);
        EXPECT_EQ(Global("log"), c.log);
        EXPECT_STREQ(KivLastErrorMessage(), c.error);
        if (c.error_code) { EXPECT_EQ(Global("errorCode"), c.error_code); }
        // Inputs checked before the error was found must not stay marked: in "B=1 B=x B;" the
        // first B is good, yet a mark left on it would carry over into the next event.
        if (c.status == QUASM_ERROR) {
            for (int i = 0; i < __NumberOfInputs; ++i) EXPECT_EQ(__IsPresentInput(i), 0) << "no mark is left";
        }
    }
}

// The text "reset;" is a bad input name in the table above; with __OldFlag set it is the command
// and gives the same calls as "!reset;".
TEST_F(Records, OldSyntaxTakesCommandWordsBare) {
    __OldFlag = 1;
    std::string reset = "reset;";
    EXPECT_EQ(Parse(reset), QUASM_INPUT);
    EXPECT_EQ(Global("log"), "TapePlayerDisplayRecord reset {resetbutton active}");
    // An input named like a command word is then only a bad name.
    std::string all = "all;";
    EXPECT_EQ(Parse(all), QUASM_ERROR);
    EXPECT_STREQ(KivLastErrorMessage(), "all: bad input name\n");
}

TEST_F(Records, OneRecordACall) {
    std::string text = "B=1;\n  I ;\n";
    EXPECT_EQ(Parse(text), QUASM_INPUT);
    EXPECT_STREQ(KivGetAndResetCurrentTapeRecord(), "B=1;");
    Tcl_Eval(TheInterp, "set ::log {}");
    // Calling the parser directly, not through Parse, goes on from where the first record ended
    // instead of starting the text again.
    EXPECT_EQ(quasmparse(), QUASM_INPUT);
    EXPECT_EQ(Global("log"), "TapePlayerDisplayRecord resetpanelinputs I_I M_run");
    // The blanks before the record are dropped, but the one inside it, before the semicolon, is
    // kept.
    EXPECT_STREQ(KivGetAndResetCurrentTapeRecord(), "I ;");
    // With only a newline left, the result is 0, the end of the text.
    EXPECT_EQ(quasmparse(), 0);
}

TEST_F(Records, ARecordWithASyntaxErrorRunsNothingUpToItsEnd) {
    // The tail of the refused record is read with it; the next call reads the next record, and the
    // refused record's text is not shown at the front of it.
    const struct {
        // The cases put the error at different distances from the closing semicolon. In "I =;I;"
        // the offending token is the semicolon itself, so recovery must stop there and not run on
        // to the next one, or the second record would be lost. In the last case a newline comes
        // before the semicolon, so the end of a line does not end a record.
        const char *text, *next_record;
    } cases[] = {{"B(1) I, I;\nI;", "I;"}, {"I 5;\nI;", "I;"}, {"I =;I;", "I;"}, {"I (\n;\nI;", "I;"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(Parse(text), QUASM_ERROR);
        EXPECT_EQ(Global("log"), "");
        EXPECT_STREQ(KivGetAndResetCurrentTapeRecord(), "");
        Tcl_Eval(TheInterp, "set ::log {}");
        EXPECT_EQ(quasmparse(), QUASM_INPUT);
        EXPECT_EQ(Global("log"), "TapePlayerDisplayRecord resetpanelinputs I_I M_run");
        EXPECT_STREQ(KivGetAndResetCurrentTapeRecord(), c.next_record);
    }
}

// The replaced KivExit adds 7 to the status it is given, so exit code 7 shows both that the
// procedure was called and that it was given 0. The "I 5" in front is a syntax error, and the "."
// still ends the process.
TEST_F(Records, EndRecordGoesThroughTheInterfacesExit) {
    EXPECT_EXIT(
        {
            Tcl_Eval(TheInterp, "proc KivExit {status} { exit [expr {$status + 7}] }");
            std::string text = "I 5 .";
            setInputString(&text[0]);
            quasmparse();
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(Records, AFailingInputProcedureDoesNotStopTheEvent) {
    // Replaces the logging stub, so I_I is missing from the expected log even though it is called.
    ASSERT_EQ(Tcl_Eval(TheInterp, "proc I_I args {error boom}"), TCL_OK);
    std::string text = "I B=4;";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse(text), QUASM_INPUT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "boom\n");
    // The error goes to the error stream, while the event still gives B its value and runs the
    // module.
    EXPECT_EQ(Global("log"), "TapePlayerDisplayRecord resetpanelinputs {I_B 4} M_run");
}

TEST_F(Records, ValuesAreOneWordWhateverTheyHold) {
    std::string text = "B=\"[exit 3] $x {\";";
    // Row 1 is B. Its own check would refuse this text as an integer, so one that accepts
    // everything stands in; it stays in the shared input table until FakeModulesRestore copies the
    // start rows back.
    FakeM.input_table[1].p_check_input = [](char *) { return 1; };
    EXPECT_EQ(Parse(text), QUASM_INPUT);
    // The four words are the display call, the panel reset, the call for B and the run. Had the
    // value been evaluated as script, "[exit 3]" would have ended the process, and had it been
    // split, the call for B would hold more than two words.
    ASSERT_EQ(Tcl_Eval(TheInterp, "llength $::log"), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(TheInterp), "4");
    ASSERT_EQ(Tcl_Eval(TheInterp, "lindex $::log 2 1"), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(TheInterp), "[exit 3] $x {");
}

// Texts made of the language's fragments in any order: every call ends with one of the parser's
// results, and a bounded number of calls reaches the end or a module command.
TEST_F(Records, AnyTextEndsInKnownResults) {
    // A lone "." is left out on purpose: as a record it ends the process.
    const char *const fragments[] = {"B", "I", "=", "(", ")", ",", ";", " ", "\n", "-", "12", "1e5", "\"s\"\"\"",
                                  "return", "!reset", "!module", "!show", "?", "%c\n", "\"", "\x80", "_x", "!", "\r"};
    // A fixed seed gives the same 3000 texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int k = 0; k < 3000; ++k) {
        std::string text;
        // From 0 to 11 fragments; an empty text has to give 0 at the first call.
        const int length = random() % 12;
        for (int p = 0; p < length; ++p) text += fragments[random() % (sizeof fragments / sizeof fragments[0])];
        Tcl_Eval(TheInterp, "set ::log {}");
        setInputString(&text[0]);
        int calls = 0, result;
        do {
            result = quasmparse();
            EXPECT_TRUE(result == 0 || result == QUASM_INPUT || result == QUASM_COMMAND || result == QUASM_ERROR)
                << result << " on " << text;
        } while (result != 0 && ++calls < 100);
        EXPECT_LT(calls, 100) << text;
        KivGetAndResetCurrentTapeRecord();
        // Clears input marks, so that one random text does not affect the next.
        __ResetInput();
    }
}

// A procedure of the interface that parses a text of its own in the middle of an event leaves the
// event's inputs whole.
int ParseText(ClientData, Tcl_Interp *, int argc, const char *argv[]) {
    if (argc != 2) return TCL_ERROR;
    std::string text = argv[1];
    // Points the lexer at another text while the outer record's inputs are still being played.
    setInputString(&text[0]);
    return quasmparse() == QUASM_INPUT ? TCL_OK : TCL_ERROR;
}

// The log shows the nesting: I_I runs the inner event, which sets B to 9 and runs M, and then the
// outer event goes on with its own B of 4 and its own run. If both records shared their stored
// inputs, the 4 would be lost.
TEST_F(Records, ARecordReadInsideAnother) {
    Tcl_CreateCommand(TheInterp, "parse", ParseText, nullptr, nullptr);
    ASSERT_EQ(Tcl_Eval(TheInterp, "proc I_I args {lappend ::log I_I; parse {B=9;}}"), TCL_OK);
    std::string text = "I B=4;";
    EXPECT_EQ(Parse(text), QUASM_INPUT);
    EXPECT_EQ(Global("log"), "TapePlayerDisplayRecord resetpanelinputs I_I TapePlayerDisplayRecord resetpanelinputs "
                             "{I_B 9} M_run {I_B 4} M_run");
}

TEST_F(Records, EndRecordEndsTheProcess) {
    EXPECT_EXIT(
        {
            std::string text = ".";
            setInputString(&text[0]);
            quasmparse();
        },
        ::testing::ExitedWithCode(0), "");
}

// ---- tapes ----

class Tapes : public Records {
protected:
    std::string Write(const std::string &name, const std::string &text) {
        const std::string path = ::testing::TempDir() + name;
        // The unnamed stream is destroyed at the end of this statement, so the tape is written out
        // and closed before anyone opens the path.
        std::ofstream(path) << text;
        return path;
    }
    // Writes the tape and opens it; the test closes it with Close.
    TAPE Open(const std::string &name, const std::string &text) {
        TAPE tape = {nullptr, nullptr};
        int status = -1;
        std::string path = Write(name, text);
        ClientOpenTapeForReading(&tape, &status, &path[0]);
        EXPECT_EQ(status, TAPE_OK);
        return tape;
    }
    void Close(TAPE &tape) {
        ClientCloseTape(&tape);
        EXPECT_EQ(tape.file, nullptr);
        // ClientCloseTape closes the file and clears the pointer but leaves the name, which the
        // holder of the tape frees.
        std::free(tape.name);
    }
    int PlayNext(TAPE &tape) {
        int status = -1;
        ClientGetAndPlayNextRecord(&status, &tape);
        return status;
    }
};

// A null name and an empty one both count as no tape, while a name whose file can't be opened is
// an error. The failed open still stores the name, which is why it is freed before the variable is
// used again.
TEST_F(Tapes, OpenAndPlayToTheEnd) {
    TAPE tape = {nullptr, nullptr};
    int status = -1;
    ClientOpenTapeForReading(&tape, &status, nullptr);
    EXPECT_EQ(status, NO_TAPE);
    ClientOpenTapeForReading(&tape, &status, const_cast<char *>(""));
    EXPECT_EQ(status, NO_TAPE);
    std::string missing = ::testing::TempDir() + "no-such-tape.zsi";
    ClientOpenTapeForReading(&tape, &status, &missing[0]);
    EXPECT_EQ(status, TAPE_ERROR);
    EXPECT_EQ(std::string(_TAPE_to_text(tape)), missing);

    std::free(tape.name);
    tape = Open("play.zsi", "B=1;\n% Outputs: O\n%\n!reset;\n!show I;\nI;\n");
    // One result per call. The comment lines give no result of their own, and asking again after
    // the end gives END_OF_TAPE again.
    const int expected[] = {QUASM_INPUT, QUASM_INPUT, QUASM_COMMAND, QUASM_INPUT, END_OF_TAPE, END_OF_TAPE};
    std::vector<std::string> records;
    for (int want : expected) {
        EXPECT_EQ(PlayNext(tape), want);
        records.push_back(KivGetAndResetCurrentTapeRecord());
    }
    // A record's text starts at its first visible character: comments before it belong to it.
    EXPECT_EQ(records, (std::vector<std::string>{"B=1;", "% Outputs: O\n%\n!reset;", "!show I;", "I;", "", ""}));
    Close(tape);
}

TEST_F(Tapes, BadRecordsAndStatementsThatAreNoRecord) {
    TAPE tape = Open("bad.zsi", "B=1 I, B;\n!module M;\nI;\n");
    EXPECT_EQ(PlayNext(tape), QUASM_ERROR);
    // The error code ends with the refused record's line in the tape.
    EXPECT_EQ(Global("errorCode"), "0 QUASM_ERROR {Current tape input: parse error\n} 1");
    KivGetAndResetCurrentTapeRecord();
    // The module command ends a call without reaching the end of the tape.
    int next = PlayNext(tape);
    while (next == QUASM_ERROR) next = PlayNext(tape);
    // The parser returns 0 for a module command just as it does at the end of a text; here "I;" is
    // still unread, so the player reports TAPE_ERROR and not END_OF_TAPE.
    EXPECT_EQ(next, TAPE_ERROR);
    Close(tape);
}

TEST_F(Tapes, TextsBetweenRecordsOfATape) {
    TAPE tape = Open("mixed.zsi", "B=1;\nI;\n");
    EXPECT_EQ(PlayNext(tape), QUASM_INPUT);
    // A text given in between, cut in the middle of a token, leaves nothing behind for the tape.
    std::string text = "B=12";
    // "B=12" has no semicolon, so the text ends in the middle of a record and is refused.
    EXPECT_EQ(Parse(text), QUASM_ERROR);
    Tcl_Eval(TheInterp, "set ::log {}");
    EXPECT_EQ(PlayNext(tape), QUASM_INPUT);
    // Playing from a tape logs one more resetpanelinputs, ahead of the display call, than parsing
    // a text does.
    EXPECT_EQ(Global("log"), "resetpanelinputs TapePlayerDisplayRecord resetpanelinputs I_I M_run");
    Close(tape);
}

TEST_F(Tapes, ARecordLongerThanTheBufferIsKeptWhole) {
    // The record is 6005 characters long: 6000 for the value and 5 for the name, the equals sign,
    // the quotes and the semicolon. The two blanks put in front of it must not show up in the kept
    // text.
    std::string record = "B=\"" + std::string(6000, 'x') + "\";";
    FakeM.input_table[1].p_check_input = [](char *) { return 1; };
    std::string text = "  " + record;
    EXPECT_EQ(Parse(text), QUASM_INPUT);
    EXPECT_EQ(std::string(KivGetAndResetCurrentTapeRecord()), record);
}

TEST(TapeType, AssignmentCopiesTheName) {
    char name[] = "a.zsi";
    // stdin serves only as a file pointer that is known and not null; nothing is read from it.
    TAPE from = {name, stdin}, to = {nullptr, nullptr};
    _TAPE(&to, from);
    // The copy gets a name of its own but shares the file pointer. Only the copy's name is freed
    // below, since the original is a local array.
    EXPECT_NE(to.name, name);
    EXPECT_STREQ(to.name, "a.zsi");
    EXPECT_EQ(to.file, stdin);
    EXPECT_STREQ(_TAPE_to_text(to), "a.zsi");
    std::free(to.name);
}

}  // namespace
