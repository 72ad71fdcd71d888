// fimbo: the blif reader. Reads the netlist that an outside optimiser made from blesk's netlist,
// with the control table blesk wrote beside it, and writes the module again as sorted equations.
//
//   fimbo [-ctbl file.ctbl] [-noregwire] [-W|-w] [-s] [-v] [-stat] [-D dir] [-B base] netlist
//
// The control table is file.ctbl, else the netlist's name with its suffix replaced by ".ctbl".
// The output is dir/base.ssc, by default ./fimbo_out.ssc; a failing run leaves none.
#include <fstream>
#include <new>

#include "fimbo/messages.h"
#include "fimbo/options.h"
#include "fimbo/output_files.h"
#include "fimbo/program.h"
#include "support/errors.h"
#include "support/producer_files.h"
#include "tessil/pragma.h"
#include "tessil/program.h"

int main(int argc, char **argv) {
    using namespace fimbo;
    RegisterMessages();
    std::set_new_handler(outOfStore_Syst);
    Settings settings;
    CommonOptionAnalysis(argc, argv, settings);
    AnalyseFimboOptions(argc, argv, settings);
    // The whole command line is checked before the output file is made: a refused one leaves
    // every file as it was.
    const char *netlist = FindNetlist(argc, argv);
    if (!settings.controlTableGiven) settings.controlTable = ControlTableName(netlist);
    // An interrupted run leaves no part of its output behind.
    brame::RemoveOutputFilesOnSignals();
    std::ofstream output;
    FimboInitialize(netlist, settings, output);
    UnknownPragma::PrintPragma(1);
    Module &module = ReadModule(netlist, settings, output);
    module.Process(settings);
    module.Write(output);
    module.PrintStatistics();
    CloseMainOutputFile(output, settings);
    CommitFiles();
    tessil::ExitProgram(0);
}
