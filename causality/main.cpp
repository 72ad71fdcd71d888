// vetch: the constructive causality analyser of sc modules. Reads one module, runs the passes of
// the mode and writes the ssc (or the blif, the report) it asks for.
//
//   vetch [options] [file.sc] > file.ssc
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "causality/vetch.h"
#include "support/errors.h"
#include "support/output_files.h"
#include "tessil/information.h"
#include "tessil/program.h"

using namespace vetch;

int main(int argc, char **argv) {
    tessil::StartProgram({nullptr, nullptr,
                          {&syntaxError, &systemError, &error, &warning, &trace, &finalMessage, &internalError},
                          nullptr});
    RegisterCommonMessages(syntaxError, systemError, finalMessage);
    Information::SetProcessorInformation("vetch", "sc5_2 or sc6 --> ssc5");
    std::set_new_handler(outOfStore_Syst);
    Settings settings;
    ReadCommandLine(argc, argv, settings);
    Vzz_UtilLibInit();
    Vzz_VzzLibInit();
    RunState run;
    try {
        StartRun(settings, run);
        ScNetwork *module = ReadModule(settings, run);
        if (RunPasses(module, settings)) WriteOutputs(module, settings, run);
        EndRun(module, run);
    } catch (const Vzz_Failure &) {
        VuZuZFailure();
    }
    RemoveHeaderFile();
    // A run that failed leaves the earlier files as they were (the exit removes the new ones).
    if (NumberOfErrors == 0) {
        if (const char *name = brame::CommitOutputFiles()) CannotOpenOutputFile_Syst(name);
    }
    PrintStatistics();
    if (NumberOfErrors != 0) ExitWithErrors();
    if (!FreeAtExit()) {
        // The kit would free the network and the BDDs object by object on the way out: the
        // process's memory goes with it anyway, so a run that succeeded ends here once its output
        // is out.
        std::cout.flush();
        // A failed write is reported as the usual exit reports it.
        if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) tessil::ExitProgram(0);
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    tessil::ExitProgram(0);
}
