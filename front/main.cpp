// zmblic: the front end of the tool chain.
//
//   zmblic [options] [file.zmbl ...]
//
// Reads each source file (standard input when none) module by module, checks each module and
// writes it as ic on standard output. Exit status 0, 1 after errors, 255 after a fatal lexical
// error.
#include <unistd.h>

#include <iostream>

#include "front/compile.h"
#include "front/keywords.h"
#include "front/messages.h"
#include "front/options.h"
#include "tessil/output_buffer.h"
#include "tessil/program.h"

using namespace front;

int main(int argc, char **argv) {
    // Standard output is written through std::cout alone, into a block of its own. The block is
    // never freed: std::cout flushes it once more when the program exits. On a terminal, each
    // module is shown as soon as it is written.
    std::ios::sync_with_stdio(false);
    std::cout.rdbuf(new tessil::OutputBuffer(STDOUT_FILENO));
    if (isatty(STDOUT_FILENO)) std::cout.setf(std::ios::unitbuf);
    tessil::StartProgram({"zmblic", "zembril --> ic6/ic7",
                          {&minor_warning, &warning, &error, &systemError, &trace, &verbose,
                           &syntaxError},
                          CannotWriteOutput});
    InitStatistics();
    ParseOptions(argc, argv);
    SetTcStreams();
    ErrorsDetected = 0;
    InitializeHashTable();
    if (InputFileList.empty()) {
        Parse("");
    } else {
        for (const char *name : InputFileList) Parse(name);
    }
    if (ErrorsDetected > 0) {
        FinalMessage(ErrorsDetected);
        tessil::ExitProgram(1);
    }
    tessil::ExitProgram(0);
}
