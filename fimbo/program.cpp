#include "fimbo/program.h"

#include <cstdio>

#include <sys/stat.h>

#include "fimbo/control_table.h"
#include "fimbo/messages.h"
#include "fimbo/netlist.h"
#include "fimbo/output_files.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "support/producer_files.h"
#include "tessil/input_file.h"

namespace fimbo {

namespace {

bool SameFile(const struct stat &a, const char *name) {
    struct stat b;
    return stat(name, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Truncating an input to write the output would lose it.
void CheckOutputIsNoInput(const char *netlist, const Settings &settings) {
    if (settings.devNull) return;
    const char *output = MainOutputFileName(settings);
    struct stat out;
    if (stat(output, &out) != 0) return;
    if (SameFile(out, netlist) || SameFile(out, settings.controlTable)) OutputIsInput_Syst(output);
}

// Standard input reopened on the file; "cannot open input file" when it cannot give input.
const char *RedirectInput(const char *name) {
    if (!std::freopen(name, "r", stdin) || !ReadableInput(fileno(stdin))) CannotOpenInputFile_Syst(name);
    return name;
}

}  // namespace

void FimboInitialize(const char *netlist, const Settings &settings, std::ofstream &output) {
    InitializeCtblLexicalAnalyzer();
    CheckOutputIsNoInput(netlist, settings);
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
