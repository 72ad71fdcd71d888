// quon: the C code producer. Writes one C file from the modules of oc, sc or ssc input.
//
//   quon  [options] [file.oc ...]     (also run as sucto / scc for sc, sucra / sscc for ssc)
//
// Options: -simul -inline -ansi -noansi -nopack -multinclude -size -tablesonly, the format options
// -oc -sc -ssc, and the common ones -D dir -B base -s -v -stat -version -info -messages. The output
// is dir/base.c (default ./<processor>_out.c); it exists only when the run succeeded.
#include <cstring>

#include "common/frame.h"
#include "common/hooks.h"
#include "quon/back_end.h"
#include "quon/messages.h"
#include "quon/options.h"
#include "tessil/information.h"
#include "tessil/input_file.h"

int main(int argc, char **argv) {
    tessil::SetFinalMessage(finalMessage);  // an error ends the run at once
    AnalyseProcessorName(argv[0]);
    AnalyseQuonOptions(argc, argv);
    Information::UseLibrary(CommonLibInfo());
    SuffixName = "c";
    // The option checks come first, so a refused command line creates no file.
    OpenStandardOutputFileFlag = 0;
    CommonMain(argc, argv, ProcessorName, "sc6/ssc5/oc5 --> C/C+simul");
    CheckIncompatibleOptions();
    ApplyOptions();
    CodeProducer producer;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) ++i;
        else if (argv[i][0] != '-') ++files;
    }
    // Standard input is asked before the output file is made: closed, it would be given the output
    // file's descriptor and read as empty.
    if (files == 0 && !ReadableInput(0)) CannotOpenInputFile_Syst("stdin");
    OpenMainOutputFile();

    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) ++i;
        else if (argv[i][0] != '-') ProcessInputChannel(argv[i], producer);
    }
    if (files == 0) ProcessStdIn(producer);

    producer.FinishRun(*MainOutputStream);
    if (!CloseMainOutputFile()) CannotWriteOutputFile_Syst();
    return 0;
}
