// The settings of one run of the analyser. main owns them: the command line fills them in, the
// driver and the reader take them by reference, and the module the reader makes keeps that
// reference for the passes deeper in the analysis.
#pragma once

#include <string>

namespace vetch {

// What the run does, from the mode options; the later mode wins a conflict.
enum class Mode { Undefined = 0, Default, Check, Cycles, CyclicBlif, SelPrint };

struct Settings {
    Mode mode = Mode::Undefined;
    // The first input file named; none for standard input.
    const char *inputFileName = nullptr;
    // The output names from -B and -D: empty for standard output, and for no blif file.
    std::string outputFileName, blifFileName;
    // -B (none: "vetch" once the names are made) and -D (ending in "/"; empty when not given).
    const char *baseName = nullptr;
    std::string directoryName;

    bool trace = false;             // -v
    bool kitTrace = false;          // -V: the kit's own traces too
    bool warnings = false;          // -w, -W
    bool silent = false;            // -s, and -check: no output written
    bool statistics = false;        // -stat: the timing lines and the BDD peak
    bool blif = false;              // -blif
    bool bddf = false;              // -bddf
    bool cofactor = false;          // -cofactor, -restrict
    bool restrictFunction = false;  // no option sets it: -restrict takes the cofactor road
    bool increment = true;          // -inc, -no_inc: the incremental test of the reachable states
    bool keepStructure = true;      // -keep_structure, -result_with_bdds
    bool display = true;            // off with -no_kiv
    bool exitOnError = false;       // -no_kiv: errors 1, 2 and 4 end the run
    bool single = false;            // -single, and -check
    bool sift = false;              // -sift
    bool localInputsTvf = false;    // -tvf_on_local_inputs
    bool tvf = false;               // -tvf: the three-valued test on acyclic networks too
    bool selectincRestrict = false; // -orss_with_selectinc_tree
    bool optimize1 = false;         // -o1, -o2
    bool optimize2 = false;         // -o2
    bool check = false;             // -check
    bool staticCycles = false;      // -cycles

    // The output paths as the writers take them: none for standard output or no file.
    const char *OutputPath() const { return outputFileName.empty() ? nullptr : outputFileName.c_str(); }
    const char *BlifPath() const { return blifFileName.empty() ? nullptr : blifFileName.c_str(); }
};

// Reads the command line (four passes), sets the output names and post-processes the mode.
void ReadCommandLine(int argc, char **argv, Settings &settings);

}  // namespace vetch
