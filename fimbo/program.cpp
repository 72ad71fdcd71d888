#include "fimbo/program.h"

#include <cstdio>

#include "fimbo/control_table.h"
#include "fimbo/messages.h"
#include "fimbo/netlist.h"
#include "fimbo/output_files.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "support/producer_files.h"
#include "support/run_context.h"
#include "tessil/input_file.h"

namespace fimbo {

namespace {

// Standard input reopened on the file; "cannot open input file" when it cannot give input.
const char *RedirectInput(const char *name) {
    if (!std::freopen(name, "r", stdin) || !ReadableInput(fileno(stdin))) CannotOpenInputFile_Syst(name);
    return name;
}

}  // namespace

void FimboInitialize(const char *netlist, const Settings &settings, std::ofstream &output) {
    InitializeCtblLexicalAnalyzer();
    // The outputs replace neither input.
    runcontext::KeepInput(netlist);
    runcontext::KeepInput(settings.controlTable);
    OpenMainOutputFile(output, settings);
}

Module &ReadModule(const char *netlist, const Settings &settings, std::ostream &output) {
    CodeFileName = RedirectInput(settings.controlTable);
    Module &module = ReadControlTable(CodeFileName, settings, output);
    CodeFileName = RedirectInput(netlist);
    ReadNetlist(CodeFileName, module, settings);
    return module;
}

}  // namespace fimbo
