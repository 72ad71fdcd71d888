// The parts of a run that main calls in order: the start of the kit's work, the reading of the
// module through the temporary header file, the mode's passes, the writers, and the timing lines.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "causality/causal.h"
#include "support/errors.h"
#include "support/format_check.h"
#include "support/output_files.h"
#include "support/run_context.h"

namespace vetch {

void PrintSeparator() { VetchTrace(std::string(56, '#')); }

static void Split(long micro, int *minutes, int *seconds, int *hundredths) {
    long total = micro / 10000;
    *hundredths = int(total % 100);
    *seconds = int((total / 100) % 60);
    *minutes = int(total / 6000);
}

static long Micro(const struct timeval &t) { return long(t.tv_sec) * 1000000L + long(t.tv_usec); }

void Timing::Start(bool shown) {
    shown_ = shown;
    getrusage(RUSAGE_SELF, &initial_);
    last_ = initial_;
}

void Timing::Show() {
    if (!shown_) return;
    struct rusage now;
    getrusage(RUSAGE_SELF, &now);
    int m, s, h, tm, ts, th;
    Split(Micro(now.ru_utime) - Micro(last_.ru_utime), &m, &s, &h);
    Split(Micro(now.ru_utime) - Micro(initial_.ru_utime), &tm, &ts, &th);
    // Linux gives the peak resident set size in kilobytes already.
    long memory = now.ru_maxrss;
    char elapsed[64], line[256];
    std::snprintf(elapsed, sizeof elapsed, "Elapsed Time: %2d'%02d.%02d  ", m, s, h);
    std::snprintf(line, sizeof line, "%s Total Time: %d'%02d.%02d  memory %ld KB", elapsed, tm, ts, th, memory);
    VetchTrace(line);
    last_ = now;
}

void ShowTimes(const ScNetwork *scNetwork) {
    if (scNetwork->timing) scNetwork->timing->Show();
}

static void RemoveOnSignal(int number) {
    if (!TheHeaderFileName.empty()) unlink(TheHeaderFileName.c_str());
    RemovePartialOutputs();
    signal(number, SIG_DFL);
    raise(number);
}

static FILE *CreateHeaderFile() {
    const char *directory = std::getenv("TMPDIR");
    std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/pemraXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    // A signal between the making of the file and the keeping of its name would leave the file
    // behind: the signals that remove it wait until the name is kept.
    sigset_t removing, saved;
    sigemptyset(&removing);
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&removing, number);
    sigprocmask(SIG_BLOCK, &removing, &saved);
    int descriptor = mkstemp(name.data());
    if (descriptor >= 0) TheHeaderFileName = name.data();
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    if (descriptor < 0) CannotOpenOutputFile_Syst(pattern.c_str());
    FILE *header = fdopen(descriptor, "w+");
    if (!header) CannotOpenOutputFile_Syst(name.data());
    return header;
}

// Opens an output file (standard output for none) or ends the run with system error 4. The file is
// written under a temporary name beside its own, which it takes only when the run succeeds.
static FILE *OpenOutput(const char *path) {
    if (!path) return stdout;
    const char *temporary = brame::MakeOutputFile(path, 0666);
    FILE *file = temporary ? std::fopen(temporary, "w") : nullptr;
    if (!file) CannotOpenOutputFile_Syst(path);
    return file;
}

// Ends the writing of an output: a write that failed on the way or at the close is system error 9
// with the output's name, and the run ends leaving no part of the output behind.
static void CloseOutput(FILE *file, const char *path) {
    bool failed = std::ferror(file) != 0;
    if (file == stdout) failed = std::fflush(file) != 0 || failed;
    else failed = std::fclose(file) != 0 || failed;
    if (failed) CannotWriteOutputFile_Syst(path ? path : "standard output");
}

// The kit traces on standard output: while -V is on, standard output goes to the error stream, and
// it comes back before the ssc is written.
static void SaveAndRedirectStdoutToStderr(RunState &run) {
    std::fflush(stdout);
    run.savedStdout = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

static void RestoreStdout(RunState &run) {
    if (run.savedStdout < 0) return;
    std::fflush(stdout);
    dup2(run.savedStdout, STDOUT_FILENO);
    close(run.savedStdout);
    run.savedStdout = -1;
}

static void WriteSsc(ScNetwork *scNetwork, const char *outputPath, RunState &run) {
    RestoreStdout(run);
    FILE *header = std::fopen(TheHeaderFileName.c_str(), "r");
    if (!header) CannotOpenInputFile_Syst(TheHeaderFileName.c_str());
    FILE *output = OpenOutput(outputPath);
    run.timing.Show();
    PrintSeparator();
    VetchTrace(std::string("Writing the ssc file ") + (outputPath ? outputPath : ""));
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, header)) > 0) std::fwrite(buffer, 1, count, output);
    std::fclose(header);
    SscFileWrite(output, scNetwork);
    CloseOutput(output, outputPath);
    PrintSeparator();
}

static void WriteBlif(ScNetwork *scNetwork, FILE *file, const char *path) {
    NetworkModifyNamesWithScInfo(scNetwork);
    NetworkWriteChecksAsChains(scNetwork);
    NetworkWriteWideCoversAsTrees(scNetwork);
    VetchTrace("Writing blif");
    std::fputs(NetworkRoleLines(scNetwork).c_str(), file);
    Vzz_BlifFileWrite(file, scNetwork->network);
    CloseOutput(file, path);
}

// The network as read, cycles and all, beside the ssc output ("x.ssc_cyclic.blif") or under the
// base name.
static void WriteCyclicBlif(ScNetwork *scNetwork, const Settings &settings) {
    ScNetworkCyclicModifyNamesWithScInfo(scNetwork);
    NetworkWriteChecksAsChains(scNetwork);
    NetworkWriteWideCoversAsTrees(scNetwork);
    std::string name = settings.OutputPath() ? settings.outputFileName : settings.directoryName + settings.baseName;
    name += "_cyclic.blif";
    FILE *file = OpenOutput(name.c_str());
    VetchTrace("Writing cyclic blif file " + name);
    Vzz_BlifFileWrite(file, scNetwork->network);
    CloseOutput(file, name.c_str());
}

// The display shows the network as it was read, without the single check's global vertex: the
// copy is made before the vertex. Only an error found after this point reads the copy: a copy that
// no check can use (needed false) is not made.
static void CopyForDisplayThenAddSingleGlobal(ScNetwork *scNetwork, const Settings &settings, bool needed = true) {
    if (needed) scNetwork->kivNetwork = Vzz_NetworkCreateFromNetwork(scNetwork->network);
    if (settings.single && !scNetwork->singleList.empty()) {
        VetchTrace("\tCreate the single global vertex.");
        SingleGlobalVtxCreate(scNetwork);
    }
}

// The causality test of a cyclic network (or of any with -tvf), then its acyclic form or the
// report of the unstable state; true when the network is constructive.
static bool AnalyseCyclic(ScNetwork *scNetwork, Settings &settings, bool acyclic) {
    CopyForDisplayThenAddSingleGlobal(scNetwork, settings);
    ScNetworkCyclicBddPreProcessing(scNetwork);
    VetchTrace("Number of vertices after BDD network pre-processing : " +
               std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ");
    ShowTimes(scNetwork);
    PrintSeparator();
    Vzz_Bdd unstableDomain = 0;
    Vzz_ListStruct *stateRings = nullptr;
    int constructive;
    if (settings.localInputsTvf) {
        // The component test is incremental: the passes after it read so through the network.
        settings.increment = true;
        constructive = ScNetworkTestIsCausalWithSCCIncrement(scNetwork, AllVertices, &unstableDomain, &stateRings);
    } else if (settings.increment) {
        constructive = ScNetworkTestIsCausalIncrement(scNetwork, AllVertices, &unstableDomain, &stateRings);
    } else {
        constructive = ScNetworkTestIsCausal(scNetwork, AllVertices, &unstableDomain, &stateRings);
    }
    if (settings.statistics) {
        Vzz_TransactionStats stats = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent());
        VetchTrace("Peak BDD nodes: " + std::to_string(stats.peakNodes));
    }
    if (!constructive) {
        UnstableCycle cycle;
        if (scNetwork->noSourcePragma) {
            NoSourcePragmaWarning();
        } else {
            ScNetworkBuildCyclicFsm(scNetwork);
            ErrorTrace trace(scNetwork->fsm, stateRings, unstableDomain);
            ErrorTracePrint(stderr, scNetwork, trace, "*** vetch: error input sequence for next message:");
            ScNetworkComputeErrorValues(scNetwork, trace);
            cycle = FindUnstableCycle(scNetwork);
        }
        // Said in text as well as shown: the display may not open, or not be asked for.
        NotCausal(settings.exitOnError, cycle);
        if (settings.display && !scNetwork->noSourcePragma && scNetwork->moduleEntry) {
            scNetwork->moduleEntry->run_time_error_code = ShownCausalityError;
            scNetwork->moduleEntry->error_info = 1;
            __ModuleEntry *table[] = {scNetwork->moduleEntry};
            ShowCausalityDisplay(scNetwork, table, 1);
        }
        // The ssc or blif asked for was not written: the run fails even when the display let it
        // go on.
        if ((settings.mode == Mode::Default && !settings.silent) || (settings.blif && settings.BlifPath())) NumberOfErrors++;
        return false;
    }
    VetchTrace("The network is CONSTRUCTIVE.");
    if (!settings.check && !ScNetworkBuildOutputOrderUsingThreads(scNetwork)) CyclicDependenciesBetweenOutputsMessageAndExit();
    if (!settings.silent) ScNetworkMakeAcyclic(scNetwork);
    if (settings.mode == Mode::Default && !settings.silent && settings.optimize1 && !acyclic) ScNetworkOptimize(scNetwork);
    return true;
}

// Modes default and check; true when the network is constructive.
static bool Analyse(ScNetwork *scNetwork, Settings &settings) {
    bool acyclic = Vzz_NetworkTestIsAcyclic(scNetwork->network);
    VetchTrace(acyclic ? "Network is acyclic" : "\tNetwork is cyclic, must perform causality analysis.");
    VetchTrace("Network BDDs preprocessing...");
    ScNetworkCommonBddPreProcessing(scNetwork);
    if (!acyclic || settings.tvf) return AnalyseCyclic(scNetwork, settings, acyclic);
    VetchTrace("The network is CONSTRUCTIVE.");
    if (!settings.check && !ScNetworkBuildOutputOrderUsingThreads(scNetwork)) {
        CyclicDependenciesBetweenOutputsMessageAndExit();
    }
    // On an acyclic network only the single check, with the display on, shows the network.
    CopyForDisplayThenAddSingleGlobal(scNetwork, settings, settings.display && settings.single);
    ScNetworkBuildFsm(scNetwork);
    if (settings.mode == Mode::Default && !settings.silent && settings.optimize1) ScNetworkOptimize(scNetwork);
    return true;
}

// The kit's trace bits that -V turns on.
constexpr int KitTraceCollections = 4;  // garbage collections and reorderings
constexpr int KitTraceImageSizes = 8;   // the sizes met by image computations

void StartRun(const Settings &settings, RunState &run) {
    run.root = Vzz_TransactionCreateFromTransaction(nullptr, -1);
    Vzz_TransactionSetCurrent(run.root);
    if (settings.sift) {
        VetchTrace("Enable the dynamic reordering of BDD variables");
        Vzz_VzzStateSetReorderEnable(1);
    }
    if (settings.kitTrace) {
        Vzz_VzzStateSetTraceFlags(KitTraceCollections | KitTraceImageSizes);
        SaveAndRedirectStdoutToStderr(run);
    }
    run.timing.Start(settings.trace && settings.statistics);
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        // A signal the caller ignores (a hang-up under nohup) stays ignored.
        struct sigaction was;
        if (sigaction(number, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        signal(number, RemoveOnSignal);
    }
    // A write past the file-size limit or into a pipe whose reader has gone fails like any other
    // write: reported, and the run's files (the header in the temporary folder too) go.
    signal(SIGXFSZ, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

ScNetwork *ReadModule(const Settings &settings, RunState &run) {
    const char *inputPath = settings.inputFileName;
    if (inputPath) runcontext::KeepInput(inputPath);
    // The header is made before the input is opened: a signal while the input is still coming
    // removes it.
    FILE *header = CreateHeaderFile();
    FILE *input = stdin;
    if (inputPath) {
        input = std::fopen(inputPath, "r");
        if (!input) CannotOpenInputFile_Syst(inputPath);
    }
    // The whole file is held to the sc's rules before the reader reads it.
    if (auto fault = formatcheck::CheckInput(formatcheck::Format::Sc, input)) {
        RemoveHeaderFile();
        SyntaxError_Syntax(inputPath, fault->line, fault->what.c_str(), fault->token.c_str());
        std::exit(1);
    }
    run.timing.Show();
    PrintSeparator();
    VetchTrace("Parsing the network.");
    ScNetwork *scNetwork = ScFileRead(settings, input, header);
    scNetwork->timing = &run.timing;
    if (input != stdin) std::fclose(input);
    run.timing.Show();
    if (settings.selectincRestrict) {
        VetchTrace("Builds the selectinc tree");
        BuildSelectincTree(scNetwork);
    }
    // The declarations come back from the header file when the ssc is written: a cut one is no output.
    bool failed = std::ferror(header) != 0;
    if (std::fclose(header) != 0 || failed) CannotWriteOutputFile_Syst(TheHeaderFileName.c_str());
    return scNetwork;
}

bool RunPasses(ScNetwork *scNetwork, Settings &settings) {
    if (settings.mode == Mode::SelPrint) {
        VetchTrace("Generate the selectinc file for latchcut");
        ScNetworkSelPrint(scNetwork);
        return false;
    }
    PrintSeparator();
    VetchTrace("Network preprocessing...");
    VetchTrace("Number of vertices before network pre-processing : " +
               std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ");
    ScNetworkPreProcessing(scNetwork);
    VetchTrace("Number of vertices after network pre-processing : " +
               std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ");
    if (settings.mode == Mode::Cycles) {
        PrintStaticCycles(scNetwork);
        return false;
    }
    if (settings.mode == Mode::CyclicBlif) return true;
    return Analyse(scNetwork, settings);
}

// The ssc and the blif of modes default and check.
static void WriteSscAndBlif(ScNetwork *scNetwork, const Settings &settings, RunState &run) {
    Mode mode = settings.mode;
    bool writeSsc = mode == Mode::Default && !settings.silent;
    // A single signal that can be emitted twice leaves no ssc, and the run fails when one was asked
    // for, even when the display let it go on.
    if (mode == Mode::Check || (writeSsc && settings.single)) {
        bool holds = TestSingleProperty(scNetwork);
        if (!holds && writeSsc) NumberOfErrors++;
        writeSsc = holds && writeSsc;
    }
    FILE *blif = nullptr;
    if (settings.blif && !settings.silent && settings.BlifPath()) blif = OpenOutput(settings.BlifPath());
    if (writeSsc) WriteSsc(scNetwork, settings.OutputPath(), run);
    if (blif) WriteBlif(scNetwork, blif, settings.BlifPath());
}

void WriteOutputs(ScNetwork *scNetwork, const Settings &settings, RunState &run) {
    if (settings.mode == Mode::CyclicBlif) WriteCyclicBlif(scNetwork, settings);
    else WriteSscAndBlif(scNetwork, settings, run);
}

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

bool FreeAtExit() {
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
    return true;
#else
    return false;
#endif
}

void EndRun(ScNetwork *scNetwork, RunState &run) {
    RestoreStdout(run);
    if (!FreeAtExit()) {
        run.timing.Show();
        return;
    }
    MEDelete(scNetwork->moduleEntry);
    ScNetworkDelete(scNetwork);
    run.timing.Show();
    Vzz_TransactionDelete(run.root);
}

}  // namespace vetch
