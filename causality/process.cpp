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

#include "brame/lib/errors.h"
#include "causality/vetch.h"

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

void ShowCausalityDisplay(__ModuleEntry **, int) {
    std::cerr << "*** vetch: no display: the causality display is not linked in this build\n";
}

static void RemoveOnSignal(int number) {
    if (!TheHeaderFileName.empty()) unlink(TheHeaderFileName.c_str());
    signal(number, SIG_DFL);
    raise(number);
}

static FILE *CreateHeaderFile() {
    const char *directory = std::getenv("TMPDIR");
    std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/pemraXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    int descriptor = mkstemp(name.data());
    if (descriptor < 0) CannotOpenOutputFile_Syst(pattern.c_str());
    TheHeaderFileName = name.data();
    FILE *header = fdopen(descriptor, "w+");
    if (!header) CannotOpenOutputFile_Syst(name.data());
    return header;
}

static void Run(const char *inputPath, int mode) {
    ScNetwork *scNetwork = nullptr;
    if (SiftFlag) {
        VetchTrace("Enable the dynamic reordering of BDD variables");
        Vzz_VzzStateSetReorderEnable(1);
    }
    if (VzzTraceFlag) Vzz_VzzStateSetTraceFlags(12);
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
        } else if (!(mode == Default && SilentFlag)) {
            // The analysis and the writers of ssc and blif are not part of this build: a module
            // that reads well stops here with an error rather than an output that is not there.
            RemoveHeaderFile();
            std::cerr << "*** vetch: error: the causality analysis and the ssc writer are not built yet; "
                         "use -s to check the sc only\n";
            NumberOfErrors++;
        }
    }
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
