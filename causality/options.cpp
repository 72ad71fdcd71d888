// The command line of vetch: four passes over the words, the output names and the mode's effects.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "causality/vetch.h"
#include "kiv/version.h"
#include "tessil/information.h"
#include "tessil/program.h"

namespace vetch {

int ProcessorMode = Undefined;
const char *const ProcessorModeStrings[] = {"undefined", "default", "-check", "-cycles", "-cyclic_blif",
                                            "-sel_print"};
const char *InputCodeFileName = nullptr, *OutputCodeFileName = nullptr, *BlifCodeFileName = nullptr;
const char *BaseName = nullptr, *DirectoryName = nullptr;
int TraceFlag, VzzTraceFlag, WarningFlag, AllWarningFlag, SilentFlag, StatFlag, StatisticsFlag;
int BlifFlag, BddfFlag, CofactorFlag, RestrictFlag, IncrementFlag = 1, KeepStructureFlag = 1;
int SimulFlag = 1, ExitOnErrorFlag, SingleFlag, SiftFlag, SccSimFlag, TvfFlag, OrssFlag;
int OptimizeFlag1, OptimizeFlag2, CheckFlag, NoActionsFlag, StaticCyclesFlag, CyclicBlifFlag;
int SelPrintFlag, UseFaninHashTableFlag;

static std::string OutputName, BlifName;
// The input files named on the command line; only the first is read.
static std::vector<const char *> TheInputFileList;

static bool Is(const char *word, const char *option) { return word && std::strcmp(word, option) == 0; }

static void SetMode(int mode) {
    if (ProcessorMode == Undefined) {
        ProcessorMode = mode;
    } else if (mode != ProcessorMode) {
        int winner = mode > ProcessorMode ? mode : ProcessorMode;
        int loser = mode > ProcessorMode ? ProcessorMode : mode;
        warning.Arg(ProcessorModeStrings[loser]).Arg(ProcessorModeStrings[winner]).Print(1);
        ProcessorMode = winner;
    }
}

static void InformationPass(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (Is(word, "-version")) {
            Information::DisplayVersion();
            tessil::ExitProgram(0);
        } else if (Is(word, "-info")) {
            static std::string label = std::string("lib VuZuZ (3.0), ") + KivLibInfo();
            Information::UseLibrary(label.c_str());
            Information::DisplayInfo();
            tessil::ExitProgram(0);
        } else if (Is(word, "-messages")) {
            tessil::PrintCatalogues();
            tessil::ExitProgram(0);
        } else if (word[0] != '-') {
            if (i > 1 && (Is(argv[i - 1], "-B") || Is(argv[i - 1], "-D"))) continue;
            TheInputFileList.push_back(word);
            argv[i] = nullptr;
        }
    }
}

static void NamePass(int argc, char **argv) {
    static std::string directory;
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (!word) continue;
        if (Is(word, "-B") || Is(word, "-D")) {
            bool base = word[1] == 'B';
            argv[i] = nullptr;
            if (i + 1 >= argc || !argv[i + 1]) {
                if (base) BadOptionB_Syst();
                else BadOptionD_Syst();
                continue;
            }
            const char *name = argv[++i];
            argv[i] = nullptr;
            if (base) {
                if (BaseName) warning.Arg(BaseName).Print(2);
                else BaseName = name;
            } else if (DirectoryName) {
                warning.Arg(DirectoryName).Print(3);
            } else {
                directory = name;
                if (directory.empty() || directory.back() != '/') directory += '/';
                DirectoryName = directory.c_str();
            }
            continue;
        }
        bool used = true;
        if (Is(word, "-v")) TraceFlag = 1;
        else if (Is(word, "-V")) TraceFlag = VzzTraceFlag = 1;
        else if (Is(word, "-w")) WarningFlag = 1;
        else if (Is(word, "-W")) WarningFlag = AllWarningFlag = 1;
        else if (Is(word, "-s")) SilentFlag = 1;
        else if (Is(word, "-tvf_on_local_inputs")) SccSimFlag = 1;
        else if (Is(word, "-tvf_on_primary_inputs")) SccSimFlag = 0;
        else if (Is(word, "-check")) SetMode(Check);
        else if (Is(word, "-cycles")) SetMode(Cycles);
        else if (Is(word, "-cyclic_blif")) SetMode(CyclicBlif);
        else if (Is(word, "-sel_print")) SetMode(SelPrint);
        else used = false;
        if (used) argv[i] = nullptr;
    }
    if (ProcessorMode == Undefined) ProcessorMode = Default;
}

static void AnalysisPass(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (!word) continue;
        bool used = true;
        if (Is(word, "-blif")) BlifFlag = 1;
        else if (Is(word, "-bddf")) BddfFlag = 1;
        else if (Is(word, "-single")) SingleFlag = 1;
        else if (Is(word, "-sift")) SiftFlag = 1;
        else if (Is(word, "-cofactor")) CofactorFlag = 1;
        else if (Is(word, "-restrict")) RestrictFlag = 0, CofactorFlag = 1;
        else if (Is(word, "-inc")) IncrementFlag = 1;
        else if (Is(word, "-no_inc")) IncrementFlag = 0;
        else if (Is(word, "-keep_structure")) KeepStructureFlag = 1;
        else if (Is(word, "-result_with_bdds")) KeepStructureFlag = 0;
        else if (Is(word, "-no_kiv")) SimulFlag = 0, ExitOnErrorFlag = 1;
        else if (Is(word, "-fanin")) UseFaninHashTableFlag = 1;
        else used = false;
        if (used) argv[i] = nullptr;
    }
}

static void RemainingPass(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (!word) continue;
        if (Is(word, "-orss_with_selectinc_tree")) OrssFlag = 3;
        else if (Is(word, "-o1")) OptimizeFlag1 = 1;
        else if (Is(word, "-o2")) OptimizeFlag1 = OptimizeFlag2 = 1;
        else if (Is(word, "-stat")) StatFlag = StatisticsFlag = 1;
        else if (Is(word, "-tvf")) TvfFlag = 1;
        else systemError.Arg(word).Print(5);
    }
}

static void SetOutputNames() {
    if (!TheInputFileList.empty()) InputCodeFileName = TheInputFileList.front();
    std::string directory = DirectoryName ? DirectoryName : "";
    if (BaseName) {
        OutputName = directory + BaseName + ".ssc";
        OutputCodeFileName = OutputName.c_str();
    } else {
        BaseName = "vetch";
    }
    if (BlifFlag) {
        BlifName = directory + BaseName + ".blif";
        BlifCodeFileName = BlifName.c_str();
    }
}

static void PostProcessMode() {
    if (!TraceFlag) trace.SetStream(nullptr);
    if (!WarningFlag) warning.SetStream(nullptr);
    int mode = ProcessorMode;
    if (mode == Cycles || mode == CyclicBlif || mode == SelPrint) RestrictFlag = CofactorFlag = IncrementFlag = 0;
    if (mode != Default) {
        BlifFlag = BddfFlag = OptimizeFlag1 = OptimizeFlag2 = 0;
        BlifCodeFileName = nullptr;
    }
    if (IncrementFlag) {
        if (CofactorFlag) {
            CofactorFlag = 0;
            warning.Arg("cofactor").Print(5);
        }
        if (RestrictFlag) {
            RestrictFlag = 0;
            warning.Arg("restrict").Print(5);
        }
    }
    if (mode == Check) CheckFlag = NoActionsFlag = SilentFlag = SingleFlag = 1;
    if (mode == Cycles) StaticCyclesFlag = 1, RestrictFlag = CofactorFlag = 0;
    if (mode == CyclicBlif) CyclicBlifFlag = 1;
    if (mode == SelPrint) SelPrintFlag = 1;
}

void ReadCommandLine(int argc, char **argv) {
    InformationPass(argc, argv);
    NamePass(argc, argv);
    AnalysisPass(argc, argv);
    RemainingPass(argc, argv);
    SetOutputNames();
    PostProcessMode();
}

}  // namespace vetch
