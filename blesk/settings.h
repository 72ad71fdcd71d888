// The settings of one run of blesk, set once by the two option passes and read by the reader, the
// model and the writers.
#pragma once

namespace blesk {

extern int KFlag;             // -K: recorded only
extern int HierarchyFlag;     // -hierarchy: equations go to the instance their pragma names
extern int makefileFlag;      // -makefile
extern int SoftFlag;          // -soft: actions stay in software, declarations are echoed
extern int script_used;       // optimiser script: 0 speed, 1 h_speed, 2 area, 3 the user's
extern const char *userScript;
extern const char *SuffixName;  // of the main netlist
extern int DevNull;           // -s: every output goes to the null device
extern int Verbose;
extern int Statistics;        // -stat: recorded only
extern int MinorWarningFlag;  // -W
extern const char *DirName;
extern const char *BaseName;

// The common options (-version, -info, -messages, -stat, -s, -v, -w, -W, -D, -B): each argument
// consumed is set to null. The usage errors and the three requests end the run.
void CommonOptionAnalysis(int argc, char **argv);
// The program's own options (-K, -hierarchy, -makefile, -soft, -area, -speed, -h_speed, -script);
// each argument consumed is set to null.
void ProgramOptionAnalysis(int argc, char **argv);

}  // namespace blesk
