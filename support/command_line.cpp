/*
 * Sorts the command line into options and input names, then runs one parser over each named file
 * through standard input. CommonMain has to run before ParseInputs, because it fills
 * TheInputFileList, and an empty list there means reading standard input itself. GoodExit ends the
 * run with success only if standard output could be written.
 */
#include "support/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include <sys/stat.h>

#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/hooks.h"
#include "tessil/information.h"
#include "tessil/input_file.h"
#include "tessil/program.h"

InputFileList TheInputFileList;

InputFileCell *InputFileListIterator::operator()() {
    InputFileCell *cell = next;
    if (cell) next = cell->next;
    return cell;
}

void AnalyzeCommandLine(int argc, char **argv) {
    int index = 1;
    while (index < argc) {
        if (argv[index][0] == '-') {
            // The returned index must be past this one or the loop never ends. Returning index + 2
            // consumes an option's value: for "-B out x", x alone becomes an input.
            index = AnalyzeOption(argv, index);
        } else {
            TheInputFileList.Append(argv[index]);
            index++;
        }
    }
}

void CommonMain(int argc, char **argv, const char *processorName, const char *format) {
    Information::SetProcessorInformation(processorName, format);
    // Installed before the words are read, so that running out of memory while the list grows is
    // already reported.
    std::set_new_handler(outOfStore_Syst);
    AnalyzeCommandLine(argc, argv);
}

const char *RedirectInput(const char *name) {
    if (!std::freopen(name, "r", stdin) || !ReadableInput(fileno(stdin))) CannotOpenInputFile_Syst(name);
    return name;
}

void ParseInputs(LineLexer &lexer, int (*parse)(LineLexer &lexer)) {
    if (TheInputFileList.Empty()) {
        CodeFileName = "stdin";
        if (!ReadableInput(fileno(stdin))) CannotOpenInputFile_Syst(CodeFileName);
        lexer.Start(stdin, CodeFileName);
        parse(lexer);
        return;
    }
    InputFileListIterator next(TheInputFileList);
    while (InputFileCell *cell = next()) {
        CodeFileName = RedirectInput(cell->name);
        lexer.Start(stdin, CodeFileName);
        // Cleared for each file, so that tokens of an earlier file cannot hide an empty one.
        lexer.tokenScanned = false;
        parse(lexer);
        // A file named on the command line that holds no module (empty, or comments only) is
        // surely not what was meant: its end is a syntax error.
        if (!lexer.tokenScanned) {
            lexer.BecomeReported();
            yyerror("syntax error");
        }
    }
}

void GoodExit() {
    if (tessil::StandardOutputFailed()) {
        CannotWriteOutput_Syst();
        std::exit(1);
    }
    tessil::ExitProgram(0);
}
