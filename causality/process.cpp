// The processing driver: kit start and recovery point, the temporary header file, reading, the
// mode's work and the timing lines.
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

namespace vetch {

static struct rusage InitialRusage, CurrentRusage;

void PrintSeparator() { VetchTrace(std::string(56, '#')); }

static void Split(long micro, int *minutes, int *seconds, int *hundredths) {
    long total = micro / 10000;
    *hundredths = int(total % 100);
    *seconds = int((total / 100) % 60);
    *minutes = int(total / 6000);
}

static long Micro(const struct timeval &t) { return long(t.tv_sec) * 1000000L + long(t.tv_usec); }

int ShowTimes() {
    if (!(TraceFlag && StatFlag)) return 1;
    struct rusage now;
    getrusage(RUSAGE_SELF, &now);
    int m, s, h, tm, ts, th;
    Split(Micro(now.ru_utime) - Micro(CurrentRusage.ru_utime), &m, &s, &h);
    Split(Micro(now.ru_utime) - Micro(InitialRusage.ru_utime), &tm, &ts, &th);
    // Linux gives the peak resident set size in kilobytes already.
    long memory = now.ru_maxrss;
    char elapsed[64], line[256];
    std::snprintf(elapsed, sizeof elapsed, "Elapsed Time: %2d'%02d.%02d  ", m, s, h);
    std::snprintf(line, sizeof line, "%s Total Time: %d'%02d.%02d  memory %ld KB", elapsed, tm, ts, th, memory);
    VetchTrace(line);
    CurrentRusage = now;
    return 1;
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

// Opens an output file (standard output for none) or ends the run with system error 4.
static FILE *OpenOutput(const char *path) {
    if (!path) return stdout;
    FILE *file = std::fopen(path, "w");
    if (!file) CannotOpenOutputFile_Syst(path);
    AddPartialOutput(path);
    return file;
}

// Ends the writing of an output: a write that failed on the way or at the close is system error 4
// with the output's name, and the run ends leaving no part of the output behind.
static void CloseOutput(FILE *file, const char *path) {
    bool failed = std::ferror(file) != 0;
    if (file == stdout) failed = std::fflush(file) != 0 || failed;
    else failed = std::fclose(file) != 0 || failed;
    if (failed) CannotOpenOutputFile_Syst(path ? path : "standard output");
}

// The kit traces on standard output: while -V is on, standard output goes to the error stream, and
// it comes back before the ssc is written.
static int SavedStdoutDescriptor = -1;

static void SaveAndRedirectStdoutToStderr() {
    std::fflush(stdout);
    SavedStdoutDescriptor = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

static void RestoreStdout() {
    if (SavedStdoutDescriptor < 0) return;
    std::fflush(stdout);
    dup2(SavedStdoutDescriptor, STDOUT_FILENO);
    close(SavedStdoutDescriptor);
    SavedStdoutDescriptor = -1;
}

static void WriteSsc(ScNetwork *scNetwork, const char *outputPath) {
    RestoreStdout();
    FILE *header = std::fopen(TheHeaderFileName.c_str(), "r");
    if (!header) CannotOpenInputFile_Syst(TheHeaderFileName.c_str());
    FILE *output = OpenOutput(outputPath);
    ShowTimes();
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
    VetchTrace("Writing blif");
    Vzz_BlifFileWrite(file, scNetwork->network);
    CloseOutput(file, path);
}

// The network as read, cycles and all, beside the ssc output ("x.ssc_cyclic.blif") or under the
// base name.
static void WriteCyclicBlif(ScNetwork *scNetwork) {
    ScNetworkCyclicModifyNamesWithScInfo(scNetwork);
    std::string name = OutputCodeFileName ? std::string(OutputCodeFileName)
                                          : std::string(DirectoryName ? DirectoryName : "") + BaseName;
    name += "_cyclic.blif";
    FILE *file = OpenOutput(name.c_str());
    VetchTrace("Writing cyclic blif file " + name);
    Vzz_BlifFileWrite(file, scNetwork->network);
    CloseOutput(file, name.c_str());
    ForgetPartialOutputs();
}

// Writes what the mode asks for; every output file opens before anything is written, so none is
// left half made.
static void WriteOutputs(ScNetwork *scNetwork, int mode) {
    bool writeSsc = mode == Default && !SilentFlag;
    // A single signal that can be emitted twice leaves no ssc, and the run fails when one was asked
    // for, even when the display let it go on.
    if (mode == Check || (writeSsc && SingleFlag)) {
        bool holds = TestSingleProperty(scNetwork);
        if (!holds && writeSsc) NumberOfErrors++;
        writeSsc = holds && writeSsc;
    }
    FILE *blif = nullptr;
    if (BlifFlag && !SilentFlag && BlifCodeFileName) blif = OpenOutput(BlifCodeFileName);
    if (writeSsc) WriteSsc(scNetwork, OutputCodeFileName);
    if (blif) WriteBlif(scNetwork, blif, BlifCodeFileName);
    ForgetPartialOutputs();
}

// The display shows the network as it was read, without the single check's global vertex: the
// copy is made before the vertex.
static void CopyForDisplayThenAddSingleGlobal(ScNetwork *scNetwork) {
    TheKivNetwork = Vzz_NetworkCreateFromNetwork(scNetwork->network);
    if (SingleFlag && !scNetwork->singleList.empty()) {
        VetchTrace("\tCreate the single global vertex.");
        SingleGlobalVtxCreate(scNetwork);
    }
}

// The causality test of a cyclic network (or of any with -tvf), then its acyclic form or the
// report of the unstable state.
static void AnalyseCyclic(ScNetwork *scNetwork, int mode, bool acyclic) {
    CopyForDisplayThenAddSingleGlobal(scNetwork);
    ScNetworkCyclicBddPreProcessing(scNetwork);
    VetchTrace("Number of vertices after BDD network pre-processing : " +
               std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ");
    ShowTimes();
    PrintSeparator();
    Vzz_Bdd unstableDomain = 0;
    Vzz_ListStruct *stateRings = nullptr;
    int constructive;
    if (SccSimFlag) {
        IncrementFlag = 1;
        constructive = ScNetworkTestIsCausalWithSCCIncrement(scNetwork, 0, &unstableDomain, &stateRings);
    } else if (IncrementFlag) {
        constructive = ScNetworkTestIsCausalIncrement(scNetwork, 0, &unstableDomain, &stateRings);
    } else {
        constructive = ScNetworkTestIsCausal(scNetwork, 0, &unstableDomain, &stateRings);
    }
    if (StatFlag) {
        Vzz_TransactionStats stats = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent());
        VetchTrace("Peak BDD nodes: " + std::to_string(stats.peakNodes));
    }
    if (!constructive) {
        if (NoSourcePragma) {
            NoSourcePragmaWarning();
        } else {
            ScNetworkBuildCyclicFsm(scNetwork);
            ErrorTrace trace(scNetwork->fsm, stateRings, unstableDomain);
            ErrorTracePrint(stderr, scNetwork, trace, "*** vetch: error input sequence for next message:");
            ScNetworkComputeErrorValues(scNetwork, trace);
        }
        NotCausal();
        if (SimulFlag && !NoSourcePragma && scNetwork->moduleEntry) {
            scNetwork->moduleEntry->run_time_error_code = 3;
            scNetwork->moduleEntry->error_info = 1;
            __ModuleEntry *table[] = {scNetwork->moduleEntry};
            ShowCausalityDisplay(table, 1);
        }
        // The ssc or blif asked for was not written: the run fails even when the display let it
        // go on.
        if ((mode == Default && !SilentFlag) || (BlifFlag && BlifCodeFileName)) NumberOfErrors++;
        return;
    }
    VetchTrace("The network is CONSTRUCTIVE.");
    if (!CheckFlag && !ScNetworkBuildOutputOrderUsingThreads(scNetwork)) CyclicDependenciesBetweenOutputsMessageAndExit();
    if (!SilentFlag) ScNetworkMakeAcyclic(scNetwork);
    if (mode == Default && !SilentFlag && OptimizeFlag1 && !acyclic) ScNetworkOptimize(scNetwork);
    WriteOutputs(scNetwork, mode);
}

// Modes default and check.
static void Analyse(ScNetwork *scNetwork, int mode) {
    bool acyclic = Vzz_NetworkTestIsAcyclic(scNetwork->network);
    VetchTrace(acyclic ? "Network is acyclic" : "\tNetwork is cyclic, must perform causality analysis.");
    VetchTrace("Network BDDs preprocessing...");
    ScNetworkCommonBddPreProcessing(scNetwork);
    if (!acyclic || TvfFlag) return AnalyseCyclic(scNetwork, mode, acyclic);
    VetchTrace("The network is CONSTRUCTIVE.");
    if (!CheckFlag && !ScNetworkBuildOutputOrderUsingThreads(scNetwork)) {
        CyclicDependenciesBetweenOutputsMessageAndExit();
    }
    CopyForDisplayThenAddSingleGlobal(scNetwork);
    ScNetworkBuildFsm(scNetwork);
    if (mode == Default && !SilentFlag && OptimizeFlag1) ScNetworkOptimize(scNetwork);
    WriteOutputs(scNetwork, mode);
}

static void Run(const char *inputPath, int mode) {
    ScNetwork *scNetwork = nullptr;
    if (SiftFlag) {
        VetchTrace("Enable the dynamic reordering of BDD variables");
        Vzz_VzzStateSetReorderEnable(1);
    }
    if (VzzTraceFlag) {
        Vzz_VzzStateSetTraceFlags(12);
        SaveAndRedirectStdoutToStderr();
    }
    getrusage(RUSAGE_SELF, &InitialRusage);
    CurrentRusage = InitialRusage;

    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) signal(number, RemoveOnSignal);
    FILE *header = CreateHeaderFile();
    FILE *input = stdin;
    if (inputPath) {
        input = std::fopen(inputPath, "r");
        if (!input) CannotOpenInputFile_Syst(inputPath);
    }
    TheCodeFileName = inputPath;
    ShowTimes();
    PrintSeparator();
    VetchTrace("Parsing the network.");
    scNetwork = ScFileRead(input, header);
    if (input != stdin) std::fclose(input);
    ShowTimes();
    if (OrssFlag > 0) {
        VetchTrace("Builds the selectinc tree");
        BuildSelectincTree(scNetwork);
    }
    std::fclose(header);

    if (mode == SelPrint) {
        VetchTrace("Generate the selectinc file for latchcut");
        ScNetworkSelPrint(scNetwork);
    } else {
        PrintSeparator();
        VetchTrace("Network preprocessing...");
        VetchTrace("Number of vertices before network pre-processing : " +
                   std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ");
        ScNetworkPreProcessing(scNetwork);
        VetchTrace("Number of vertices after network pre-processing : " +
                   std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ");
        if (mode == Cycles) {
            PrintStaticCycles(scNetwork);
        } else if (mode == CyclicBlif) {
            WriteCyclicBlif(scNetwork);
        } else {
            Analyse(scNetwork, mode);
        }
    }
    RestoreStdout();
    MEDelete(scNetwork->moduleEntry);
    ScNetworkDelete(scNetwork);
    ShowTimes();
}

void Process(const char *inputPath, const char *, const char *, int mode) {
    Vzz_UtilLibInit();
    Vzz_VzzLibInit();
    try {
        Vzz_Transaction root = Vzz_TransactionCreateFromTransaction(nullptr, -1);
        Vzz_TransactionSetCurrent(root);
        Run(inputPath, mode);
        Vzz_TransactionDelete(root);
    } catch (const Vzz_Failure &) {
        VuZuZFailure();
    }
    RemoveHeaderFile();
}

}  // namespace vetch
