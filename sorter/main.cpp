// sorvex: sorts the boolean equations of sc modules into ssc.
//
//   sorvex [options] [file.sc ...] > file.ssc
//
// Reads each file named (standard input when none is), and for each module echoes its header and
// declarations as ssc, sorts its nets, reports static cycles, simplifies and writes the equations.
#include <unistd.h>

#include <cstring>
#include <iostream>

#include "sorter/program.h"
#include "sorter/sc_reader.h"
#include "support/command_line.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/output_buffer.h"
#include "tessil/program.h"

using namespace sorter;

int AnalyzeOption(char **argv, int index) {
    const char *word = argv[index] + 1;
    static const char *const empty = "";
    if (*word == 0) TheInputFileList.Append(empty);
    else if (tessil::StandardRequest(argv[index])) {
    } else if (!std::strcmp(word, "allcycles")) AllCyclesFlag = 1;
    else if (!std::strcmp(word, "allnets")) AllNetsFlag = 1;
    else if (!std::strcmp(word, "seq")) SequentialFlag = 1;
    else if (!std::strcmp(word, "ssc")) SscFlag = 1;
    else if (!std::strcmp(word, "stat")) StatisticsFlag = 1;
    else if (!std::strcmp(word, "s")) SilentFlag = 1;
    else if (!std::strcmp(word, "trace")) TraceFlag = 1;
    else if (!std::strcmp(word, "v") || !std::strcmp(word, "w") || !std::strcmp(word, "W") ||
               !std::strcmp(word, "a") || !std::strcmp(word, "i") || !std::strcmp(word, "m") ||
               !std::strcmp(word, "t")) {
        // accepted, no effect
    } else {
        UnkownOption_Syst(word);
    }
    return index + 1;
}

int main(int argc, char **argv) {
    // The ssc goes through std::cout alone, into a large block written out with write(2): the
    // ssc of a large module is hundreds of megabytes. The buffer is never freed, so it outlives
    // the last flush of std::cout at exit.
    std::ios::sync_with_stdio(false);
    std::cout.rdbuf(new tessil::OutputBuffer(STDOUT_FILENO));
    tessil::StartProgram({nullptr, nullptr,
                          {&syntaxError, &systemError, &sorvexErrors, &finalMessage, &internalError},
                          CannotWriteOutput_Syst});
    RegisterCommonMessages(syntaxError, systemError, finalMessage);
    CommonMain(argc, argv, "sorvex", "sc6 --> ssc5");
    InitializeScReader();
    LineLexer lexer(ScTokens(), ScRules());
    ParseInputs(lexer, ParseScInput);
    if (NumberOfErrors != 0) BadExit();
    GoodExit();
}
