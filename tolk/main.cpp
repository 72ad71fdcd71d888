// tolk: reads the ic modules of one program and binds them.
//
//   tolk [options] [file.ic ...]     (standard input when no file is named)
//
// -parseonly reads every module and prints it back in ic syntax.
#include <iostream>
#include <new>

#include <unistd.h>

#include "tessil/program.h"
#include "tolk/binder.h"
#include "tolk/echo.h"
#include "tolk/keywords.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tessil/output_buffer.h"
#include "tolk/reader.h"
#include "tolk/tables.h"

using namespace tolk;

int main(int argc, char **argv) {
    // Standard output is written through std::cout alone, into a block of its own written with
    // write(2): an echo or a bound module of a large program goes out in few, large writes. The
    // buffer is never freed, so it outlives the last flush of std::cout at exit.
    std::ios::sync_with_stdio(false);
    std::cout.rdbuf(new tessil::OutputBuffer(STDOUT_FILENO));
    tessil::StartProgram({"tolk", "ic8 --> ic8",
                          {&minor_warning, &warning, &error, &trace, &verbose, &syntaxError,
                           &systemError, &finalMessage, &internalError},
                          CannotWriteOutput});
    verbose.SetStream(nullptr);
    AnalyzeCommandLine(argc, argv);
    std::set_new_handler(OutOfMemory);
    if (NoWarning)
        warning.SetStream(nullptr);
    if (!MinorWarning)
        minor_warning.SetStream(nullptr);
    Index::SetPrinter(IndexPrinterFunction);
    InitializeLexicalAnalyzer();

    CheckLcInputs();
    CodeFileName = "stdin";
    if (InputFileList.empty()) {
        RequireReadableStdin();
        LineNumber = 1;
        ParseInput(false);
    } else {
        slist_iterator next(&InputFileList);
        while (const char *name = static_cast<const char *>(next())) {
            CodeFileName = RedirectInput(name);
            LineNumber = 1;
            ParseInput(true);
        }
    }

    if (!ParseOnly) {
        PrepareTheBind();
        DoTheBind();
    }
    if (NumberOfErrors != 0)
        BadExit(1);
    GoodExit();
}
