#include "fimbo/program.h"

#include <new>

#include <cstdio>

#include <sys/stat.h>

#include "fimbo/control_table.h"
#include "fimbo/messages.h"
#include "fimbo/netlist.h"
#include "fimbo/options.h"
#include "fimbo/output_files.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "support/producer_files.h"
#include "tessil/input_file.h"
#include "tessil/pragma.h"

namespace fimbo {

void (*ReaderError)(const char *) = ctblyyerror;

namespace {

bool SameFile(const struct stat &a, const char *name) {
    struct stat b;
    return stat(name, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Truncating an input to write the output would lose it.
void CheckOutputIsNoInput(const char *netlist, const char *table) {
    if (DevNull) return;
    const char *output = MainOutputFileName();
    struct stat out;
    if (stat(output, &out) != 0) return;
    if (SameFile(out, netlist) || SameFile(out, table)) OutputIsInput_Syst(output);
}

// Standard input reopened on the file; "cannot open input file" when it cannot give input.
const char *RedirectInput(const char *name) {
    if (!std::freopen(name, "r", stdin) || !ReadableInput(fileno(stdin))) CannotOpenInputFile_Syst(name);
    return name;
}

}  // namespace

void FimboInitialize(const char *netlist) {
    InitializeCtblLexicalAnalyzer();
    InitializeBlifLexicalAnalyzer();
    CheckOutputIsNoInput(netlist, AuxiliaryCodeFileName);
    OpenMainOutputFile();
}

void ProcessInputChannel(const char *netlist, const char *table) {
    LineNumber = 1;
    ReaderError = ctblyyerror;
    CodeFileName = RedirectInput(table);
    ReadControlTable();
    LineNumber = 1;
    CodeFileName = RedirectInput(netlist);
    ReadNetlist();
}

int FimboMain(int argc, char **argv) {
    RegisterMessages();
    std::set_new_handler(outOfStore_Syst);
    CommonOptionAnalysis(argc, argv);
    AnalyseFimboOptions(argc, argv);
    // The whole command line is checked before the output file is made: a refused one leaves
    // every file as it was.
    const char *netlist = FindNetlist(argc, argv);
    if (!AuxiliaryCodeFileFlag) AuxiliaryCodeFileName = ControlTableName(netlist);
    // An interrupted run leaves no part of its output behind.
    brame::RemoveOutputFilesOnSignals();
    FimboInitialize(netlist);
    UnknownPragma::PrintPragma(1);
    ProcessInputChannel(netlist, AuxiliaryCodeFileName);
    CloseMainOutputFile();
    CommitFiles();
    return 0;
}

}  // namespace fimbo
