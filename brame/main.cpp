// brame: translates bound lc programs into sc boolean equations with registers.
//
//   brame [-sc6 | -sc8] [-s] [-trace] [-parano] [-verify] [-acc] [-cbuf] [file.lc ...] > file.sc
//
// Reads each named file in turn (standard input when none), writes on standard output, reports
// on standard error.
#include <ios>

#include "brame/exit_set.h"
#include "brame/lc_lexer.h"
#include "brame/messages.h"
#include "support/command_line.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/program.h"

int main(int argc, char **argv) {
    // Only the streams write on standard output: they need not go through stdio one insertion at a
    // time.
    std::ios::sync_with_stdio(false);
    tessil::StartProgram({nullptr, nullptr,
                          {&syntaxError, &systemError, &brameErrors, &brameWarnings, &finalMessage,
                           &internalError},
                          CannotWriteOutput_Syst});
    RegisterMessages();
    CommonMain(argc, argv, "brame", "ic8--> sc8 / sc6");
    brame::DefineExitSetSize(64);
    InitializeLexicalAnalyzer();
    LineLexer lexer(LcTokens(), LcRules());
    InputFileListIterator next(TheInputFileList);
    while (InputFileCell *cell = next()) CheckLcFile(cell->name);
    ParseInputs(lexer, ParseLcInput);
    if (NumberOfErrors != 0) BadExit(1);
    GoodExit();
}
