// sorvex: sorts the boolean equations of sc modules into ssc.
//
//   sorvex [options] [file.sc ...] > file.ssc
//
// Reads each file named (standard input when none is), and for each module echoes its header and
// declarations as ssc, sorts its nets, reports static cycles, simplifies and writes the equations.
#include <cstring>
#include <iostream>

#include "brame/lib/command_line.h"
#include "brame/lib/errors.h"
#include "brame/lib/lexer.h"
#include "sorter/program.h"
#include "sorter/sc_reader.h"
#include "tessil/hooks.h"
#include "tessil/information.h"

using namespace sorter;

int AnalyzeOption(char **argv, int index) {
    const char *word = argv[index] + 1;
    static const char *const empty = "";
    if (*word == 0) TheInputFileList.Append(empty);
    else if (!std::strcmp(word, "allcycles")) AllCyclesFlag = 1;
    else if (!std::strcmp(word, "allnets")) AllNetsFlag = 1;
    else if (!std::strcmp(word, "info")) {
        Information::DisplayInfo();
        std::exit(0);
    } else if (!std::strcmp(word, "messages")) {
        PrintAllMessages();
        GoodExit();
    } else if (!std::strcmp(word, "seq")) SequentialFlag = 1;
    else if (!std::strcmp(word, "ssc")) SscFlag = 1;
    else if (!std::strcmp(word, "stat")) StatisticsFlag = 1;
    else if (!std::strcmp(word, "s")) SilentFlag = 1;
    else if (!std::strcmp(word, "trace")) TraceFlag = 1;
    else if (!std::strcmp(word, "version")) {
        Information::DisplayVersion();
        std::exit(0);
    } else if (!std::strcmp(word, "v") || !std::strcmp(word, "w") || !std::strcmp(word, "W") ||
               !std::strcmp(word, "a") || !std::strcmp(word, "i") || !std::strcmp(word, "m") ||
               !std::strcmp(word, "t")) {
        // accepted, no effect
    } else {
        UnkownOption_Syst(word);
    }
    return index + 1;
}

int main(int argc, char **argv) {
    RegisterCommonMessages(syntaxError, systemError, finalMessage);
    CommonMain(argc, argv, "sorvex", "sc6 --> ssc5");
    InitializeScReader();
    ParseInputs(ParseScInput);
    if (NumberOfErrors != 0) BadExit();
    GoodExit();
}

// Hooks of the support library.

void exit_hook() {
    if (exit_on_error) {
        std::cout.flush();
        std::exit(1);
    }
    exit_on_error = 1;
}

void yyerror(const char *text) { SyntaxError_Syntax(CodeFileName, LineNumber, text, yytext); }

void InternalError(const char *file, int line, const char *text) {
    internalError.FileLine(file, line).Arg(text).Print(1);
    std::exit(1);
}

// The model lives until the run ends; nothing is freed on the way out.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
