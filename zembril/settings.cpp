/*
 * Defines the driver's global settings and the values they start with, so that any code reading
 * one before the options are analysed finds a defined default.
 */
#include "zembril/settings.h"

namespace zembril {

String InstallDir(ZEMBRIL_INSTALL_DIR);
String TmpDir("/tmp/");

// The rows must keep the order of StageId, so that Stages[VetchStage] is the vetch row. Both
// sorvex and vetch write SscFile.
Stage Stages[StageCount] = {
    {"zmblic", IcFile, "", {}}, {"tolk", LcFile, "", {}},  {"brame", ScFile, "", {}},
    {"sorvex", SscFile, "", {}}, {"vetch", SscFile, "", {}}, {"trov", OcFile, "", {}},
};
String ScLPath, SscLPath, OcLPath;

Arguments GeneralOptions;
Arguments GeneralCodeProducerOptions;
Arguments ScLOptions, SscLOptions, OcLOptions;

String OutputFileBase;
int BaseNameGiven = 0;
String WorkingDir;
const String DefaultOutputFile("zembril");
const String DefaultTarget("c");
String FirstFile;
int NFiles = 0;
int NFileArguments = 0;

int SilentOption = 0;
int UseVetch = 0;
int StopAfterCycles = 0;
int SimulationMode = 0;
int AutomatonMode = 0;
int InterpretationMode = 0;
int NTargets = 0;

int DebugCount = 0, VerboseCount = 0, DontCount = 0, NoWarningCount = 0, AllWarningsCount = 0;
int VersionRequest = 0, InfoRequest = 0, MessagesRequest = 0;

}  // namespace zembril
