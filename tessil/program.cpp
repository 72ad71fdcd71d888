/*
 * Holds one program's identity, catalogues and failure hook in a static frame, answers the
 * standard option words from it, and ends the run with a status that reflects whether standard
 * output was really written.
 */
#include "tessil/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tessil/information.h"

namespace tessil {

namespace {
Program frame{"XXX", nullptr, {}, nullptr};
}

void StartProgram(const Program &program) {
    frame = program;
    // A null name leaves the processor information untouched, so it can be set elsewhere.
    if (frame.name) Information::SetProcessorInformation(frame.name, frame.formats);
}

bool StandardRequest(const char *word) {
    if (std::strcmp(word, "-version") == 0) {
        Information::DisplayVersion();
    } else if (std::strcmp(word, "-info") == 0) {
        Information::DisplayInfo();
    } else if (std::strcmp(word, "-messages") == 0) {
        PrintCatalogues();
    } else {
        return false;
    }
    // ExitProgram does not return, so no value is needed here and callers only ever see false.
    ExitProgram(0);
}

void PrintCatalogues() {
    for (MessagePackage *package : frame.catalogues) package->PrintAllMessages(std::cout);
}

bool StandardOutputFailed() {
    std::cout.flush();
    // Flushing std::cout may only hand its bytes to stdout, so stdout is flushed as well; ferror
    // catches an earlier failed write that a later flush would not show.
    bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (failed) {
        std::cout.clear();
        std::clearerr(stdout);
    }
    return failed;
}

void ExitProgram(int status) {
    if (StandardOutputFailed()) {
        if (frame.outputFailed) frame.outputFailed();
        std::cerr.flush();
        std::exit(1);
    }
    std::cerr.flush();
    std::exit(status);
}

}  // namespace tessil
