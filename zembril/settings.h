// The driver's process-wide settings, filled by the options and the environment.
#pragma once
#include "support/string.h"
#include "zembril/file_type.h"
#include "zembril/shell_quote.h"

namespace zembril {

// The installation root; after option analysis, its bin directory.
extern String InstallDir;
extern String TmpDir;

// The processors of the chain, in its order.
enum StageId { ZmblIcStage, TolkStage, BrameStage, SorvexStage, VetchStage, TrovStage, StageCount };

struct Stage {
    const char *name;  // its program in bin, its name in -B name:path and in the debug listing
    FileType output;   // the kind of file it writes
    String path;       // the program run; bin/<name> unless set
    Arguments options;  // its own options
};
extern Stage Stages[StageCount];

// The prefixes of the code producers (format name, then language).
extern String ScLPath, SscLPath, OcLPath;

extern Arguments GeneralOptions;              // given to every processor and code producer
extern Arguments GeneralCodeProducerOptions;  // given to every code producer
extern Arguments ScLOptions, SscLOptions, OcLOptions;

extern String OutputFileBase;
extern int BaseNameGiven;  // -B was given
extern String WorkingDir;
extern const String DefaultOutputFile;
extern const String DefaultTarget;
extern String FirstFile;
extern int NFiles;
// The words taken for file names, accepted or not.
extern int NFileArguments;

extern int SilentOption;
extern int UseVetch;
extern int StopAfterCycles;
extern int SimulationMode;
extern int AutomatonMode;
extern int InterpretationMode;
extern int NTargets;

// How often each was given.
extern int DebugCount, VerboseCount, DontCount, NoWarningCount, AllWarningsCount;
extern int VersionRequest, InfoRequest, MessagesRequest;

}  // namespace zembril
