// zembril: the compiler driver.
//
//   zembril [options] file.zmbl ... | file.ic ... | file.lc | file.sc ... | file.ssc ... | file.oc
//
// Classifies its inputs by suffix and runs the processors of the chain (zmblic, tolk, brame,
// sorvex or vetch or trov) and then the code producers of the target languages, each as one
// command found in the chain's bin folder: $ZEMBRIL/bin, or beside the driver's own executable.
// Intermediate files go to $TMPDIR unless kept (-K) or the run stops there (-ic ... -oc). The
// first failing stage ends the run with status 10 + its status.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tessil/chain_folder.h"
#include "tessil/information.h"
#include "tessil/program.h"
#include "zembril/cleanup.h"
#include "zembril/exec.h"
#include "zembril/file_names.h"
#include "zembril/file_type.h"
#include "zembril/messages.h"
#include "zembril/options.h"
#include "zembril/settings.h"
#include "zembril/shell_quote.h"
#include "zembril/targets.h"

using namespace zembril;

namespace {

void ReadEnvironment() {
    // The chain beside the driver's own executable; else the folder it was configured for.
    std::string beside = tessil::ChainFolderOfExecutable();
    if (!beside.empty()) InstallDir = beside.c_str();
    const char *root = std::getenv("ZEMBRIL");
    if (root && *root) InstallDir = StripTrailingSlash(root);
    const char *tmp = std::getenv("TMPDIR");
    if (tmp && *tmp) TmpDir = StripTrailingSlash(tmp);
}

void SetDefaultPaths() {
    for (Stage &stage : Stages)
        if (stage.path.empty()) stage.path = FileJoin(InstallDir, stage.name);
    const struct { String *path; const char *name; } defaults[] = {
        {&ScLPath, "sc"}, {&SscLPath, "ssc"}, {&OcLPath, "oc"},
    };
    for (auto &d : defaults)
        if (d.path->empty()) *d.path = FileJoin(InstallDir, d.name);
}

[[noreturn]] void EndRequest() {
    CheckStandardOutput();
    std::cerr.flush();
    CleanExit(0);
}

void Requests() {
    if (VersionRequest) {
        Information::DisplayVersion();
        FanOut("-version");
        EndRequest();
    }
    if (InfoRequest) {
        Information::DisplayInfo();
        FanOut("-info");
        EndRequest();
    }
    if (MessagesRequest) {
        tessil::PrintCatalogues();
        CheckStandardOutput();
        FanOut("-messages");
        EndRequest();
    }
}

}  // namespace

int main(int argc, char **argv) {
    tessil::StartProgram(
        {"zembril", nullptr, {&warning, &error, &syntaxError, &systemError, &verbose}, CannotWriteOutput});
    ReadEnvironment();
    InstallSignalHandlers();
    AnalyseOptions(argc, argv);
    InstallDir = FileJoin(InstallDir, "bin");

    bool request = VersionRequest || InfoRequest || MessagesRequest;
    if (NFiles == 0 && !request && !DebugCount) {
        // Asked to compile something, and nothing can be compiled.
        if (NFileArguments > 0) error.Print(9);
        CleanExit(0);
    }
    if (NFiles > 0 && !request) CheckRoads();
    if ((NFiles > 0 || request) && !IsDirectory(InstallDir))
        error.Arg(InstallDir.toCharPtr()).Print(11);

    SetDefaultPaths();
    Requests();

    if (NTargets == 0 && StopFormat == TargetLanguages) NTargets += SetTarget(DefaultTarget);
    if (OutputFileBase.empty())
        OutputFileBase = NFiles == 1 ? RemoveSuffix(BaseName(FirstFile)) : DefaultOutputFile;
    GeneralCodeProducerOptions.Word("-B").Name(OutputFileBase);
    if (StopFormat == TargetLanguages) CheckTargetLanguages(TargetFormat);
    CheckConsistency();
    ShareInputs();
    CheckClobbering();
    // The programs chosen by an option, before any stage runs.
    for (const Step &step : RunPlan())
        if (step.stage == VetchStage || step.stage == TrovStage) CheckProgram(Stages[step.stage].path);
    if (DebugCount) DebugOptions();
    // The blif writer's Makefile names the user's source, not the temporary ssc it reads.
    if (NFiles > 0) setenv("BLESK_SOURCE", FirstFile.toCharPtr(), 1);

    RunChain();
}
