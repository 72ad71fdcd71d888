/*
 * Decodes the command line, then parses each input in turn through stdin, with stdout redirected
 * if -o was given. Options set global flags as they are met, while file names are only collected,
 * so no file is opened before the whole line has been decoded. Output goes to a temporary file
 * that is committed after the last input has been parsed. CurrentInputName, InputStartTime and
 * ModulesBegun carry the state of the current input between this loop and the rest of the program.
 */
#include "automaton/frame.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "automaton/declaration.h"
#include "automaton/information.h"
#include "automaton/object.h"
#include "automaton/options.h"
#include "automaton/output_manager.h"
#include "automaton/reader.h"
#include "support/output_files.h"
#include "support/run_context.h"
#include "tessil/input_file.h"
#include "tessil/program.h"

namespace trov {

const char *CurrentInputName = "standard input";
TROVProcessInfo *InputStartTime = nullptr;

namespace {

// Holds pointers into argv, not copies, so argv has to outlive the run.
std::vector<const char *> inputFiles;
// Output files named by -o; the last is opened once the whole command line is accepted, so a
// refused command line creates no file.
std::vector<const char *> outputFiles;

// A folder, or a descriptor that cannot be read, is no input.
void RefuseFolderInput(const char *name) {
    // Tests the descriptor behind stdin, so the input must already have been reopened there; the
    // name serves the message alone.
    if (!ReadableInput(fileno(stdin)))
        TROVOutputManager::FatalError(TROVErrorNo::CannotRedirectInput, name);
}

void ProcessInput() {
    RefuseFolderInput(CurrentInputName);
    if (TROVOutputManager::bVerboseModeEnabled)
        TROVOutputManager::iCurrentVerboseGap += TROVOutputManager::iGapFactor;
    if (TROVOptions::bStats) InputStartTime = new TROVProcessInfo;
    std::FILE *input = stdin;
    CheckInput(input);
    ParseInput(input);
    // Without -stat the pointer is still null and the delete does nothing. Resetting it keeps a
    // freed object from being seen between two inputs.
    delete InputStartTime;
    InputStartTime = nullptr;
    if (TROVOutputManager::bVerboseModeEnabled)
        TROVOutputManager::iCurrentVerboseGap -= TROVOutputManager::iGapFactor;
}

}  // namespace

void do_freopen(const char *path) {
    const char *temporary = brame::MakeOutputFile(path, 0666);
    // Tested before the null result below, so that an output which is also an input gets its own
    // message instead of the general redirection error.
    if (const char *input = brame::RefusedInput()) TROVOutputManager::FatalError(TROVErrorNo::OutputIsInput, input);
    if (!temporary || !std::freopen(temporary, "w", stdout))
        TROVOutputManager::FatalError(TROVErrorNo::CannotRedirectOutput, path);
}

// Expects position to be below argc. It consumes the option, and for -o the following argument
// too, leaving position on the next argument to decode.
void DecodeOption(int argc, int &position, const char **argv) {
    const char *option = argv[position++];
    static const struct {
        const char *name;
        int *flag;
        int value;
    } flags[] = {
        {"-W", &TROVOutputManager::iWarningLevel, 0},
        {"-dags", &TROVOptions::bDAGs, 1},
        {"-dumpnets", &TROVOptions::bDumpNets, 1},
        {"-keepalltests", &TROVOptions::bRetainAllTests, 1},
        {"-noinputsort", &TROVOptions::bInputSort, 0},
        {"-nocache", &TROVOptions::bCaching, 0},
        {"-nofromfiletag", &TROVOptions::bFromFileTag, 0},
        {"-noversiontag", &TROVOptions::bTROVVersionTag, 0},
        {"-w", &TROVOutputManager::iWarningLevel, 2},
        {"-size", &TROVOptions::bShowAutomatonSize, 1},
        {"-show", &TROVOptions::bShowStateConstructionProgress, 1},
        {"-simul", &TROVOptions::bSimul, 1},
        {"-stat", &TROVOptions::bStats, 1},
        {"-strongconstructiveness", &TROVOptions::bStrongConstructiveness, 1},
    };
    // Names must match exactly, case included: -W sets the warning level to 0 and -w sets it to 2.
    // Options are applied in order, so the later of the two wins.
    for (const auto &f : flags) {
        if (!std::strcmp(option, f.name)) {
            *f.flag = f.value;
            return;
        }
    }
    if (!std::strcmp(option, "-info")) {
        Information::DisplayInfo();
        // The exit happens as soon as the option is met: later arguments are not decoded, and an
        // -o given earlier has not opened its file yet.
        tessil::ExitProgram(0);
    }
    if (!std::strcmp(option, "-messages")) {
        TROVOutputManager::PrintCatalogue(std::cout);
        tessil::ExitProgram(0);
    }
    if (!std::strcmp(option, "-version")) {
        Information::DisplayVersion();
        tessil::ExitProgram(0);
    }
    if (!std::strcmp(option, "-o")) {
        // The position is already past -o here. With argc 2 and -o as argument 1, position is 2
        // and the name is absent. Otherwise the next argument is taken as the name even if it
        // starts with a dash.
        if (position >= argc) TROVOutputManager::FatalError(TROVErrorNo::OutputFileExpected);
        outputFiles.push_back(argv[position++]);
        return;
    }
    if (!std::strcmp(option, "-v")) {
        TROVOutputManager::bVerboseModeEnabled = 1;
        TROVOptions::bShowStateConstructionProgress = 1;
        return;
    }
    // Reported in the error layout, then skipped: the run goes on.
    std::cout.flush();
    std::cerr << "*** " << Information::processor_name << " error: Unknown option [" << option
              << "] was ignored." << std::endl;
}

void DecodeArgLine(int argc, const char **argv) {
    int position = 1;
    while (position < argc) {
        // A lone dash also goes to DecodeOption, where it is reported as unknown; it does not
        // stand for standard input.
        if (argv[position][0] == '-') DecodeOption(argc, position, argv);
        else inputFiles.push_back(argv[position++]);
    }
}

int RunTrov(int argc, const char **argv) {
    Information::SetProcessorInformation("trov", "sc8 main --> oc5");
    Instance::_bMergeIdenticalNameOnPrinting = 1;
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC6;

    TROVOptions::iArgCount = argc;
    TROVOptions::strArgs = argv;
    DecodeArgLine(argc, argv);
    // Has to follow DecodeArgLine, which sets bStats.
    TROVProcessInfo *programStart = TROVOptions::bStats ? new TROVProcessInfo : nullptr;
    // Checked once all options are known, so the order of -dags and -nocache does not matter.
    if (!TROVOptions::bCaching && TROVOptions::bDAGs)
        TROVOutputManager::FatalError(TROVErrorNo::IncoherentOptions, "-dags", "-nocache");
    // Only the last -o names the output: an earlier one is never written, and its file keeps its text.
    if (!outputFiles.empty()) {
        // The output replaces none of the inputs.
        for (const char *path : inputFiles) runcontext::KeepInput(path);
        // Comes before do_freopen, so that the clean-up is set up by the time the temporary file
        // is made.
        brame::RemoveOutputFilesOnSignals();
        do_freopen(outputFiles.back());
    }

    if (inputFiles.empty()) {
        CurrentInputName = "standard input";
        TROVOutputManager::VerboseOutput("Processing standard input...");
        ProcessInput();
    } else {
        for (const char *path : inputFiles) {
            CurrentInputName = path;
            if (!std::freopen(path, "r", stdin))
                TROVOutputManager::FatalError(TROVErrorNo::CannotRedirectInput, path);
            TROVOutputManager::VerboseOutput("Processing file [%s]...", path);
            // The counter is not reset between files, so the value at the start of each is kept
            // for comparison: 2 before and 2 after means that this file began no module. Standard
            // input has no such check.
            int begun = ModulesBegun;
            ProcessInput();
            // A file named that holds no module (empty, or comments only) is surely not what was meant.
            if (ModulesBegun == begun) SyntaxErrorExit("parse error");
        }
    }

    if (programStart) {
        TROVProcessInfo now;
        TROVOutputManager::PrintStats("TOTAL", *programStart, now);
        delete programStart;
    }
    inputFiles.clear();
    // The output takes its name only once written whole.
    if (tessil::StandardOutputFailed()) CannotWriteOutput();
    // A non-null result is the name of an output that could not be committed.
    if (const char *name = brame::CommitOutputFiles())
        TROVOutputManager::FatalError(TROVErrorNo::CannotRedirectOutput, name);
    return 0;
}

void CannotWriteOutput() { TROVOutputManager::FatalError(TROVErrorNo::CannotWriteOutput); }

}  // namespace trov
