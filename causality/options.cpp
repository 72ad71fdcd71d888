// The command line of vetch: four passes over the words, the output names and the mode's effects.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "causality/settings.h"
#include "causality/vetch.h"
#include "kiv/version.h"
#include "support/producer_files.h"
#include "tessil/information.h"
#include "tessil/program.h"

namespace vetch {

namespace {

// Turns the words of the command line into settings. Four passes walk argv in turn; each sets the
// words it recognises to null, so a later pass sees only what is left, and the last one reports
// the remainder as unknown options. The output names are made once all the options are known. The
// effects of the mode come last, so they hold wherever the option stood on the line.
const char *const ModeNames[] = {"undefined", "default", "-check", "-cycles", "-cyclic_blif", "-sel_print"};

// The value of the mode is the index, so the names must stand in the order of the enumerators.
const char *ModeName(Mode mode) { return ModeNames[static_cast<int>(mode)]; }

// Accepts null, which is what a word already taken by an earlier pass has become.
bool Is(const char *word, const char *option) { return word && std::strcmp(word, option) == 0; }

// The mode with the higher value wins, whichever came first: "-check -cycles" and "-cycles -check"
// both end as -cycles with the same warning. Giving one mode twice is silent.
void SetMode(Settings &settings, Mode mode) {
    if (settings.mode == Mode::Undefined) {
        settings.mode = mode;
    } else if (mode != settings.mode) {
        Mode winner = mode > settings.mode ? mode : settings.mode;
        Mode loser = mode > settings.mode ? settings.mode : mode;
        warning.Arg(ModeName(loser)).Arg(ModeName(winner)).Print(1);
        settings.mode = winner;
    }
}

void InformationPass(int argc, char **argv, Settings &settings) {
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (Is(word, "-version")) {
            Information::DisplayVersion();
            tessil::ExitProgram(0);
        } else if (Is(word, "-info")) {
            // Static because the library text is handed over as a bare pointer into it, which then
            // stays valid until the program ends.
            static std::string label = std::string("lib VuZuZ (3.0), ") + KivLibInfo();
            Information::UseLibrary(label.c_str());
            Information::DisplayInfo();
            tessil::ExitProgram(0);
        } else if (Is(word, "-messages")) {
            tessil::PrintCatalogues();
            tessil::ExitProgram(0);
        } else if (word[0] != '-') {
            // The word after -B or -D is the value of that option, not an input file; it stays in
            // argv for NamePass. In "-B out prog.sc" the input is prog.sc.
            if (i > 1 && (Is(argv[i - 1], "-B") || Is(argv[i - 1], "-D"))) continue;
            // Only the first input file is read.
            if (!settings.inputFileName) settings.inputFileName = word;
            // Further file names are cleared as well, or RemainingPass would report them as
            // unknown options.
            argv[i] = nullptr;
        }
    }
}

void NamePass(int argc, char **argv, Settings &settings) {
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
                // The first name stands; a repeated option only draws a warning.
                if (settings.baseName) warning.Arg(settings.baseName).Print(2);
                else settings.baseName = name;
            } else if (!settings.directoryName.empty()) {
                warning.Arg(settings.directoryName.c_str()).Print(3);
            } else {
                settings.directoryName = name;
                // The closing slash lets SetOutputNames join by plain concatenation: "-D out -B
                // prog" gives out/prog.ssc.
                if (settings.directoryName.empty() || settings.directoryName.back() != '/')
                    settings.directoryName += '/';
            }
            continue;
        }
        bool used = true;
        if (Is(word, "-v")) settings.trace = true;
        else if (Is(word, "-V")) settings.trace = settings.kitTrace = true;
        else if (Is(word, "-w")) settings.warnings = true;
        else if (Is(word, "-W")) settings.warnings = true;
        else if (Is(word, "-s")) settings.silent = true;
        else if (Is(word, "-tvf_on_local_inputs")) settings.localInputsTvf = true;
        else if (Is(word, "-tvf_on_primary_inputs")) settings.localInputsTvf = false;
        else if (Is(word, "-check")) SetMode(settings, Mode::Check);
        else if (Is(word, "-cycles")) SetMode(settings, Mode::Cycles);
        else if (Is(word, "-cyclic_blif")) SetMode(settings, Mode::CyclicBlif);
        else if (Is(word, "-sel_print")) SetMode(settings, Mode::SelPrint);
        else used = false;
        if (used) argv[i] = nullptr;
    }
    // Set only after all the words: SetMode takes Undefined to mean that no mode was given, and an
    // earlier default would be reported as a conflict.
    if (settings.mode == Mode::Undefined) settings.mode = Mode::Default;
}

// Opposite options are applied as they come, so the later one holds: "-inc -no_inc" leaves the
// increment off.
void AnalysisPass(int argc, char **argv, Settings &settings) {
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (!word) continue;
        bool used = true;
        if (Is(word, "-blif")) settings.blif = true;
        else if (Is(word, "-bddf")) settings.bddf = true;
        else if (Is(word, "-single")) settings.single = true;
        else if (Is(word, "-sift")) settings.sift = true;
        else if (Is(word, "-cofactor")) settings.cofactor = true;
        else if (Is(word, "-restrict")) settings.restrictFunction = false, settings.cofactor = true;
        else if (Is(word, "-inc")) settings.increment = true;
        else if (Is(word, "-no_inc")) settings.increment = false;
        else if (Is(word, "-keep_structure")) settings.keepStructure = true;
        else if (Is(word, "-result_with_bdds")) settings.keepStructure = false;
        else if (Is(word, "-no_kiv")) settings.display = false, settings.exitOnError = true;
        else if (Is(word, "-fanin")) {}  // accepted; the kit always keeps its fan-in tables
        else used = false;
        if (used) argv[i] = nullptr;
    }
}

// Must be the last pass, since any word still present that it does not know is reported as an
// unknown option. -o2 switches on -o1 as well.
void RemainingPass(int argc, char **argv, Settings &settings) {
    for (int i = 1; i < argc; i++) {
        char *word = argv[i];
        if (!word) continue;
        if (Is(word, "-orss_with_selectinc_tree")) settings.selectincRestrict = true;
        else if (Is(word, "-o1")) settings.optimize1 = true;
        else if (Is(word, "-o2")) settings.optimize1 = settings.optimize2 = true;
        else if (Is(word, "-stat")) settings.statistics = true;
        else if (Is(word, "-tvf")) settings.tvf = true;
        else systemError.Arg(word).Print(5);
    }
}

void SetOutputNames(Settings &settings) {
    // A -B without a name part (out/, out/..) would name the files by their suffix alone.
    if (settings.baseName && !brame::NamesAFile(settings.baseName)) BadOptionB_Syst();
    // -B dir/name names a folder under -D's, unless it is absolute: then it stands alone.
    if (settings.baseName && settings.baseName[0] == '/') settings.directoryName.clear();
    const std::string &directory = settings.directoryName;
    // Only a given -B names the ssc file. Without it the name "vetch" still serves the blif: "-D
    // out -blif" gives out/vetch.blif.
    if (settings.baseName) settings.outputFileName = directory + settings.baseName + ".ssc";
    else settings.baseName = "vetch";
    if (settings.blif) settings.blifFileName = directory + settings.baseName + ".blif";
}

void PostProcessMode(Settings &settings) {
    if (!settings.trace) trace.SetStream(nullptr);
    if (!settings.warnings) warning.SetStream(nullptr);
    Mode mode = settings.mode;
    if (mode == Mode::Cycles || mode == Mode::CyclicBlif || mode == Mode::SelPrint)
        settings.restrictFunction = settings.cofactor = settings.increment = false;
    // Any mode but the default switches the blif, bddf and optimisation options off, and also
    // drops the blif name that SetOutputNames has just made.
    if (mode != Mode::Default) {
        settings.blif = settings.bddf = settings.optimize1 = settings.optimize2 = false;
        settings.blifFileName.clear();
    }
    // Comes after the modes have cleared their switches, so a mode that turned the increment off
    // causes no warning here. Otherwise the increment excludes both cofactor and restrict, with a
    // warning for each one it cancels.
    if (settings.increment) {
        if (settings.cofactor) {
            settings.cofactor = false;
            warning.Arg("cofactor").Print(5);
        }
        if (settings.restrictFunction) {
            settings.restrictFunction = false;
            warning.Arg("restrict").Print(5);
        }
    }
    if (mode == Mode::Check) settings.check = settings.silent = settings.single = true;
    if (mode == Mode::Cycles) settings.staticCycles = true, settings.restrictFunction = settings.cofactor = false;
}

}  // namespace

// The order counts: NamePass settles the mode, SetOutputNames needs the names and -blif, and
// PostProcessMode may undo what both have set.
void ReadCommandLine(int argc, char **argv, Settings &settings) {
    InformationPass(argc, argv, settings);
    NamePass(argc, argv, settings);
    AnalysisPass(argc, argv, settings);
    RemainingPass(argc, argv, settings);
    SetOutputNames(settings);
    PostProcessMode(settings);
}

}  // namespace vetch
