// vetch: the constructive causality analyser of sc modules.
//
//   vetch [options] [file.sc] > file.ssc
#include <iostream>
#include <new>

#include "causality/vetch.h"
#include "support/errors.h"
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
    ReadCommandLine(argc, argv);
    Process(InputCodeFileName, OutputCodeFileName, BlifCodeFileName, ProcessorMode);
    PrintStatistics();
    if (NumberOfErrors != 0) ExitWithErrors();
    tessil::ExitProgram(0);
}
