// The driver's options: the table, the matcher, the help text and the option loop.
#pragma once
#include <ostream>

#include "support/string.h"

namespace zembril {

enum ArgumentKind {
    NoArgument,      // the word equals the name
    Glued,           // the rest of the word, possibly empty
    GluedOrNext,     // the rest of the word, or the next word when the rest is empty
};

// Codes of the option rows, in table order, then the three other results of GetNextArg.
enum OptionCode {
    OptHelp, OptInstallDir, OptL, OptA, OptI, OptSimul, OptCausal, OptSingle, OptCycles, OptMain,
    OptB, OptD, OptNoWarning, OptAllWarnings, OptAllCycles, OptVerbose, OptDont, OptStat, OptSize,
    OptShow, OptSilent, OptIc, OptLc, OptSc, OptSsc, OptOc, OptKeep, OptVersion, OptInfo,
    OptBackup, OptZmblIc, OptTolk, OptBrame, OptSorvex, OptVetch, OptTrov, OptDebug, OptMessages,
    OptionCount,
    EndOfArguments = OptionCount,
    UnknownOption,
    FileName,
};

struct OptionRow {
    const char *name;
    ArgumentKind kind;
    const char *help;  // null: not listed by -help
};

extern const OptionRow OptionTable[OptionCount];

void InitArg(int argc, char **argv);
// Consumes the next word; returns the row it matches or one of the three other results.
int GetNextArg(String &word, String &argument);
void OptionsHelp(std::ostream &out, const String &prefix);
void AnalyseOptions(int argc, char **argv);
// Refuses, before anything runs, options that no road can follow together: the causality
// analyser with the automaton or the net road, target languages asked on two roads, and an output
// name (-B, -D, trov's -o) passed to a producer or to a stage the run reaches.
void CheckRoads();
// The -d dump of the settings, on standard error.
void DebugOptions();

}  // namespace zembril
