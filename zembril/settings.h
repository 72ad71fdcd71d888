// The driver's process-wide settings, filled by the options and the environment.
#pragma once
#include "blesk/string.h"

namespace zembril {

// The installation root; after option analysis, its bin directory.
extern String InstallDir;
extern String TmpDir;

// Where the processors are, and the prefixes of the code producers (format name, then language).
extern String ZmblIcPath, TolkPath, BramePath, SorvexPath, VetchPath, TrovPath;
extern String ScLPath, SscLPath, OcLPath;

// Option lists: blank-separated words.
extern String GeneralOptions;              // given to every processor and code producer
extern String GeneralCodeProducerOptions;  // given to every code producer
extern String ZmblIcOptions, TolkOptions, BrameOptions, SorvexOptions, VetchOptions, TrovOptions;
extern String ScLOptions, SscLOptions, OcLOptions;

extern String OutputFileBase;
extern String WorkingDir;
extern const String DefaultOutputFile;
extern const String DefaultTarget;
extern String FirstFile;
extern int NFiles;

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
