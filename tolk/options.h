// Program-wide settings of tolk, set by the command line before anything is read.
#pragma once

#include "tolk/slist.h"

namespace tolk {

// Binder trace classes, one bit each.
enum TraceClass { TypeTrace = 1, FunctionTrace = 2, ProcedureTrace = 4, ConstantTrace = 8, SignalTrace = 16, TaskTrace = 32 };

extern int ParseOnly;
extern int SilentFlag;
extern int Statistics;
extern int NoWarning;
extern int MinorWarning;
extern int VerboseFlag;
extern int DebugLevel;
extern int TraceLevel;
extern slist MainModuleList;  // interned module names, command-line order
extern slist InputFileList;   // file names, command-line order

// Name of the input being read ("stdin" for standard input) and the current line.
extern const char *CodeFileName;
extern int LineNumber;

void AnalyzeCommandLine(int argc, char **argv);
// Handles the option word argv[i]; returns the index of the next word to look at.
int AnalyzeOption(int argc, char **argv, int i);

// Reopens standard input on the file; a failure is a fatal system error.
const char *RedirectInput(const char *name);
// Standard input as the input: a folder there is a fatal system error.
void RequireReadableStdin();

}  // namespace tolk
