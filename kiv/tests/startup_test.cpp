// The interpreter start, the input handler, and code arrays, without a display.
#include <gtest/gtest.h>

#include <tcl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kiv/code_array.h"
#include "kiv/error_message.h"
#include "kiv/simulator_api.h"
#include "kiv/startup.h"

namespace {

// The global Tcl variables an application finds when its initialisation is called, kept as text so
// that a case can list the expected values in the same form.
struct Published {
    std::string argv, argc, argv0, interactive;
};
// The initialisation callback is a plain function pointer without a context argument, so what it
// saw and what it should answer pass through these two variables.
Published published;
int initStatus = TCL_OK;

// Copies the variables while the interpreter is still there. The four of them have to be set
// before this call, since a std::string cannot be built from a null pointer.
int RecordingInit(Tcl_Interp *interp) {
    published = {Tcl_GetVar(interp, "argv", TCL_GLOBAL_ONLY), Tcl_GetVar(interp, "argc", TCL_GLOBAL_ONLY),
                 Tcl_GetVar(interp, "argv0", TCL_GLOBAL_ONLY), Tcl_GetVar(interp, "tcl_interactive", TCL_GLOBAL_ONLY)};
    // TCL_STATIC makes Tcl keep the pointer without copying or freeing it, which suits a string
    // literal. This is the text the failing start prints.
    if (initStatus != TCL_OK) Tcl_SetResult(interp, (char *)"no way", TCL_STATIC);
    return initStatus;
}

// A script name is taken from the word after an abbreviated -file, or from a first word without a
// dash; it becomes argv0 and makes the session non-interactive. An option with no usable word
// after it is dropped, so -file -ki leaves only -ki. Remaining words are published as a Tcl list,
// hence {a b} in braces and the lone brace escaped, with argc counting them: 2.
TEST(InterpreterStart, PublishesTheWords) {
    const std::string terminal = isatty(0) ? "1" : "0";
    struct Case {
        std::vector<std::string> words;
        Published expected;
    };
    const Case cases[] = {
        {{"prog", "-fi", "x.tcl", "-debug"}, {"-debug", "1", "x.tcl", "0"}},
        {{"prog", "-f"}, {"", "0", "prog", terminal}},
        {{"prog", "-x"}, {"-x", "1", "prog", terminal}},
        {{"prog", "-file", "-ki"}, {"-ki", "1", "prog", terminal}},
        {{"prog", "-"}, {"-", "1", "prog", terminal}},
        {{"prog", "script.tcl", "a b", "{"}, {"{a b} \\{", "2", "script.tcl", "0"}},
        {{"prog"}, {"", "0", "prog", terminal}},
    };
    for (const Case &c : cases) {
        std::vector<char *> argv;
        // The pointers refer to the strings of the case, which outlive the call. The closing null
        // follows the convention of main and is not included in the count passed on.
        for (const std::string &w : c.words) argv.push_back(const_cast<char *>(w.c_str()));
        argv.push_back(nullptr);
        // Set in each pass because the test of the failing start leaves TCL_ERROR here.
        initStatus = TCL_OK;
        Kiv_Tk_Main(static_cast<int>(c.words.size()), argv.data(), RecordingInit);
        // The label is the second word, or the first when there is only one: 1 % 1 is 0.
        EXPECT_EQ(published.argv, c.expected.argv) << c.words[1 % c.words.size()];
        EXPECT_EQ(published.argc, c.expected.argc) << c.words[1 % c.words.size()];
        EXPECT_EQ(published.argv0, c.expected.argv0) << c.words[1 % c.words.size()];
        EXPECT_EQ(published.interactive, c.expected.interactive) << c.words[1 % c.words.size()];
    }
}

// The start has to end the process with status 1 and print the result left by the callback, so it
// runs in a child process.
TEST(InterpreterStart, AFailingInitialisationEndsTheProcess) {
    char name[] = "prog";
    char *argv[] = {name, nullptr};
    initStatus = TCL_ERROR;
    EXPECT_EXIT(Kiv_Tk_Main(1, argv, RecordingInit), ::testing::ExitedWithCode(1),
                "Application initialization failed: no way");
}

// The handler needs a callback, but no event loop runs here to call it.
void Ignore(void *, int) {}

// Deleting with -1 while nothing is installed succeeds. A second creation answers 1 while the
// first handler is in place, and deleting another descriptor answers -1 and leaves the installed
// one alone, as the next successful delete shows. After that the place is free for the other pipe
// end.
TEST(InputHandler, OneAtATime) {
    // File handlers live in the notifier of a started Tcl.
    Tcl_FindExecutable(nullptr);
    Tcl_Interp *interp = Tcl_CreateInterp();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_EQ(KivDeleteInputHandler(-1), 0);
    EXPECT_EQ(KivCreateInputHandler(pipeEnds[0], Ignore), 0);
    EXPECT_EQ(KivCreateInputHandler(pipeEnds[1], Ignore), 1);
    EXPECT_STREQ(KivLastErrorMessage(), "InputHandler: cannot create");
    EXPECT_EQ(KivDeleteInputHandler(pipeEnds[1]), -1);
    EXPECT_STREQ(KivLastErrorMessage(), "InputHandler: cannot delete");
    EXPECT_EQ(KivDeleteInputHandler(pipeEnds[0]), 0);
    EXPECT_EQ(KivCreateInputHandler(pipeEnds[1], Ignore), 0);
    EXPECT_EQ(KivDeleteInputHandler(pipeEnds[1]), 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    Tcl_DeleteInterp(interp);
}

class CodeArrays : public ::testing::Test {
protected:
    void SetUp() override {
        // Tcl wants this call before the first interpreter is created, as it prepares the library
        // itself.
        Tcl_FindExecutable(nullptr);
        interp = Tcl_CreateInterp();
    }
    void TearDown() override { Tcl_DeleteInterp(interp); }
    Tcl_Interp *interp = nullptr;
};

// The procedure spans three lines, so it is defined only if the lines are joined by newlines and
// evaluated as one script. Loading stops at the empty string whatever the line count says: "set a
// 5" behind it must not run, and a stays 1.
TEST_F(CodeArrays, LoadJoinsTheLinesUpToTheEmptyOne) {
    static const char *const lines[] = {"set a 1", "proc f {} {", "    return 2", "}", "", "set a 5"};
    const KivCodeArray array = {"SAMPLE", lines, 6, 30};
    EXPECT_EQ(Tcl_LoadCodeArray(interp, &array), 0);
    EXPECT_STREQ(Tcl_GetVar(interp, "a", TCL_GLOBAL_ONLY), "1");
    ASSERT_EQ(Tcl_Eval(interp, "f"), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "2");
}

TEST_F(CodeArrays, AFailureNamesTheArray) {
    static const char *const lines[] = {"set a 1", "error boom", ""};
    // The counts leave out the closing empty string: two lines, 7 + 10 = 17 characters.
    const KivCodeArray array = {"BROKEN", lines, 2, 17};
    EXPECT_EQ(Tcl_LoadCodeArray(interp, &array), 1);
    const std::string info = Tcl_GetVar(interp, "errorInfo", TCL_GLOBAL_ONLY);
    EXPECT_NE(info.find("Cannot load code array \"BROKEN\""), std::string::npos) << info;
}

// The embedded scripts hold every line of their files in order ("|" between the files of one
// script), blank lines as blanks.
TEST_F(CodeArrays, EmbeddedScriptsHoldTheirFiles) {
    const struct {
        const KivCodeArray *array;
        const char *files;
    } scripts[] = {{&SCRIPT, KIV_INTERFACE_TCL}, {&KIV_SERVER_SCRIPT, KIV_SERVER_TCL}};
    for (const auto &script : scripts) {
        std::istringstream files(script.files);
        std::string file, line;
        // Both counters run on across the files of a script, since the array holds them as one
        // sequence.
        int k = 0, characters = 0;
        while (std::getline(files, file, '|')) {
            std::ifstream in(file);
            ASSERT_TRUE(in) << file;
            while (std::getline(in, line)) {
                // Keeps the index inside the array before the line is read.
                ASSERT_LT(k, script.array->lineCount);
                // A blank line is stored as one blank because an empty string would end the array
                // early; it also counts as one character in the total below.
                EXPECT_EQ(script.array->lines[k], line.empty() ? std::string(" ") : line) << file << ":" << k + 1;
                characters += static_cast<int>(line.empty() ? 1 : line.size());
                ++k;
            }
        }
        EXPECT_EQ(k, script.array->lineCount) << script.files;
        EXPECT_EQ(characters, script.array->charCount) << script.files;
        EXPECT_STREQ(script.array->lines[k], "") << script.files;
    }
    EXPECT_STREQ(KIV_SERVER_SCRIPT.name, "KIV_SERVER_SCRIPT");
    EXPECT_STREQ(SCRIPT.name, "SCRIPT");
}

// The server script alone, in a plain interpreter: records are cut where they end, whether the
// bytes come at once or one at a time (a quote, a comment or a number split between two reads).
class ServerSplitter : public CodeArrays {
protected:
    void SetUp() override {
        CodeArrays::SetUp();
        ASSERT_EQ(Tcl_LoadCodeArray(interp, &KIV_SERVER_SCRIPT), 0);
    }
    // A new client on channel "ch" with an empty buffer.
    void Connect() {
        // Drops the scan state of the previous client, which would otherwise be applied to a
        // buffer that starts afresh. On the first connection there may be nothing to unset, and
        // the status is ignored.
        Tcl_UnsetVar2(interp, "Socket::scan", "ch", TCL_GLOBAL_ONLY);
        Tcl_SetVar2(interp, "Socket::pending", "ch", "", TCL_GLOBAL_ONLY);
    }
    // Appends bytes to the buffer as a read does and returns the records taken off it.
    std::vector<std::string> Receive(const std::string &bytes) {
        // TCL_APPEND_VALUE adds to what earlier reads left, so an unfinished record is completed
        // by later bytes.
        Tcl_SetVar2(interp, "Socket::pending", "ch", bytes.c_str(), TCL_GLOBAL_ONLY | TCL_APPEND_VALUE);
        EXPECT_EQ(Tcl_Eval(interp, "Socket::SplitRecords ch"), TCL_OK) << Tcl_GetStringResult(interp);
        Tcl_Obj *list = Tcl_GetObjResult(interp);
        int count = 0;
        Tcl_Obj **items = nullptr;
        std::vector<std::string> records;
        if (Tcl_ListObjGetElements(interp, list, &count, &items) != TCL_OK) return records;
        // Copies each record, because the list belongs to the interpreter and the next call
        // replaces it.
        for (int k = 0; k < count; ++k) records.emplace_back(Tcl_GetString(items[k]));
        return records;
    }
    std::string Left() { return Tcl_GetVar2(interp, "Socket::pending", "ch", TCL_GLOBAL_ONLY); }
};

// A semicolon ends a record unless it stands in a string or a comment, and a doubled quote stays
// inside its string. A point ends one too, as in "x.", but not as part of a number such as 1.5, 5.
// or .5, so "B(-." has to wait for more bytes. Blanks and comments before a record stay with it.
TEST_F(ServerSplitter, CutsRecordsWhereTheyEnd) {
    struct Case {
        const char *sent;
        std::vector<std::string> records;
        const char *left;
    };
    const Case cases[] = {
        {"I;", {"I;"}, ""},
        {"I; B(5);", {"I;", " B(5);"}, ""},
        {"B(\"a;b\"\"c\"); I", {"B(\"a;b\"\"c\");"}, " I"},
        {"% note; here\nI;", {"% note; here\nI;"}, ""},
        {"% a \"quote; in a comment\nI;", {"% a \"quote; in a comment\nI;"}, ""},
        {"B(\"%; not a comment\");", {"B(\"%; not a comment\");"}, ""},
        {"B(1.5);.", {"B(1.5);", "."}, ""},
        {"B(5.);x. I;", {"B(5.);", "x.", " I;"}, ""},
        {"B(-.", {}, "B(-."},
        {"B(-.5)", {}, "B(-.5)"},
        {"B(.5); .", {"B(.5);", " ."}, ""},
        {"% c\n.", {"% c\n."}, ""},
        {"I\n.5;", {"I\n.5;"}, ""},
        {"x.;", {"x.", ";"}, ""},
        {"B(\"open;", {}, "B(\"open;"},
        {"?", {"?"}, ""},
        {"", {}, ""},
    };
    for (const Case &c : cases) {
        Connect();
        EXPECT_EQ(Receive(c.sent), c.records) << c.sent;
        EXPECT_EQ(Left(), c.left) << c.sent;
        // The same bytes one read each: the same records, the same bytes left.
        Connect();
        std::vector<std::string> records;
        const std::string sent = c.sent;
        for (char byte : sent) {
            // One read may complete a record or none, so the results are gathered across the reads
            // before they are compared.
            for (std::string &record : Receive(std::string(1, byte))) records.push_back(record);
        }
        EXPECT_EQ(records, c.records) << "one byte a read: " << c.sent;
        EXPECT_EQ(Left(), c.left) << "one byte a read: " << c.sent;
    }
}

// A long comment brought by many reads is looked at once, not again at every read. The scan's
// searches are counted in the bytes they look at: the splitter's own "string first" and "regexp"
// go through counting stand-ins in its namespace, which hand the call on unchanged.
TEST_F(ServerSplitter, ALongCommentInManyReadsIsScannedOnce) {
    // Commands called inside namespace Socket are looked up there first, so these two procedures
    // shadow the global ones. uplevel runs the real command in the caller's frame, where regexp
    // has to set its match variables. A search counts from its start to the end of its match, or
    // to the end of the text when nothing is found: a hit at 4 from 0 counts 5. The second regexp
    // call exists only to learn where the match ends.
    const char *counting = R"TCL(
        namespace eval Socket { variable examined 0 }
        proc Socket::string {op args} {
            variable examined
            set result [uplevel 1 [list ::string $op {*}$args]]
            if {$op eq "first"} {
                lassign $args needle text from
                if {$from eq ""} { set from 0 }
                set end [expr {$result < 0 ? [::string length $text] : $result + 1}]
                if {$end > $from} { incr examined [expr {$end - $from}] }
            }
            return $result
        }
        proc Socket::regexp {args} {
            variable examined
            set result [uplevel 1 [list ::regexp {*}$args]]
            set from 0
            set k 0
            while {[::string match -* [lindex $args $k]]} {
                if {[lindex $args $k] eq "-start"} { set from [lindex $args [incr k]] }
                if {[lindex $args $k] eq "--"} { incr k; break }
                incr k
            }
            set pattern [lindex $args $k]
            set text [lindex $args [incr k]]
            if {[::regexp -start $from -indices -- $pattern $text found]} {
                incr examined [expr {[lindex $found 1] + 1 - $from}]
            } else {
                incr examined [expr {[::string length $text] - $from}]
            }
            return $result
        }
    )TCL";
    ASSERT_EQ(Tcl_Eval(interp, counting), TCL_OK) << Tcl_GetStringResult(interp);
    Connect();
    // A piece is 2000 bytes without a newline, so the comment opened by the first % stays open
    // through all 60 reads and no record comes out.
    const std::string piece = "%" + std::string(1999, 'c');
    const int reads = 60;
    for (int k = 0; k < reads; ++k) ASSERT_TRUE(Receive(piece).empty()) << "read " << k;
    std::string comment;
    for (int k = 0; k < reads; ++k) comment += piece;
    // The newline closes the comment, the semicolon cuts the record with the whole comment in
    // front, and the open string stays in the buffer.
    const std::string last = "\nI; B(\"x";
    EXPECT_EQ(Receive(last), std::vector<std::string>{comment + "\nI;"});
    EXPECT_EQ(Left(), " B(\"x");
    const char *examined = Tcl_GetVar2(interp, "Socket::examined", nullptr, TCL_GLOBAL_ONLY);
    ASSERT_NE(examined, nullptr);
    const long received = static_cast<long>(comment.size() + last.size());
    // Every byte is looked at about once; scanning the buffer again at each read looks at reads / 2 (30)
    // times as many.
    EXPECT_GT(std::atol(examined), received / 2);
    // With 120008 bytes received the count must lie above 60004 and at most at 240016. The lower
    // bound shows that the counting procedures were really reached; scanning the buffer afresh at
    // each read would add up to about 3.66 million.
    EXPECT_LE(std::atol(examined), 2 * received);
}

}  // namespace
