#include "blesk/settings.h"

#include <cstring>

#include "blesk/messages.h"
#include "support/producer_files.h"
#include "tessil/information.h"
#include "tessil/program.h"
#include "blesk/names.h"

namespace blesk {

int KFlag = 0;
int HierarchyFlag = 0;
int makefileFlag = 0;
int SoftFlag = 0;
int script_used = 1;
const char *userScript = nullptr;
const char *SuffixName = "blif";
int DevNull = 0;
int Verbose = 0;
int Statistics = 0;
int MinorWarningFlag = 0;
const char *DirName = ".";
const char *BaseName = nullptr;

namespace {

bool Is(const char *argument, const char *option) { return argument && !std::strcmp(argument, option); }

// A heap copy kept for the run.
const char *Copy(const char *text) { return Form("%s", text); }

}  // namespace

void CommonOptionAnalysis(int argc, char **argv) {
    brame::ReadProducerOptions(argc, argv,
                               {Statistics, DevNull, Verbose, MinorWarningFlag,
                                [] { blifWarning.SetStream(nullptr); }, DirName, BaseName,
                                Information::ProcessorName(), BadOptionD_Syst, BadOptionB_Syst});
}

void ProgramOptionAnalysis(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        char *a = argv[i];
        if (!a) continue;
        if (Is(a, "-K")) KFlag = 1;
        else if (Is(a, "-hierarchy")) HierarchyFlag = 1;
        else if (Is(a, "-makefile")) makefileFlag = 1;
        else if (Is(a, "-soft")) SoftFlag = 1, script_used = 2;
        else if (Is(a, "-area")) script_used = 2;
        else if (Is(a, "-speed")) script_used = 0;
        else if (Is(a, "-h_speed")) script_used = 1;
        else if (Is(a, "-script")) {
            // The common pass may have taken the next argument already (-script -v).
            if (i + 1 >= argc || !argv[i + 1]) BadOptionScript();
            script_used = 3;
            userScript = Copy(argv[i + 1]);
            argv[i++] = nullptr;
        } else {
            continue;
        }
        argv[i] = nullptr;
    }
}

}  // namespace blesk
