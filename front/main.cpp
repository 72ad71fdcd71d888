// zmblic: the front end of the tool chain.
//
//   zmblic [options] [file.zmbl ...]
//
// Reads each source file (standard input when none) module by module, checks each module and
// writes it as ic on standard output. Exit status 0, 1 after errors, 255 after a fatal lexical
// error.
#include "front/compile.h"
#include "front/keywords.h"
#include "front/messages.h"
#include "front/options.h"
#include "tessil/information.h"

int main(int argc, char **argv) {
    Information::SetProcessorInformation("zmblic", "zembril --> ic6/ic7");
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
        return 1;
    }
    return 0;
}

// The syntax trees live until the end of the run by design: no leak report for them.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
