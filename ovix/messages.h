// The verifier's message packages and catalogues. Every error ends the run with status 1 through
// ExitHook; the verbose package is silent unless -v gives it standard error again.
#pragma once

#include "tessil/message.h"

namespace ovix {

extern Message ovixErrorHandler;
extern Message chkErrorHandler;
extern Message ovixVerboseHandler;
extern Message chkVerboseHandler;
extern Message ovixWarningHandler;
extern Message chkWarningHandler;
extern SimpleMessage ovixHelpSyntaxError;
extern SimpleMessage fsmHelpSyntaxError;
extern SimpleMessage prewlHelpSyntaxError;

enum ErrorNo : int {
    FatalToolError = 1, OutOfMemory, VuzuzStop, FileMissing, CannotReadBlif, CannotOpenForWriting,
    BadNameList, CannotCreateHashTable, BaseNameMissing, NoOutputToCheck, BadBlifFile, CannotFork,
    PipeFailed, SeeAndHide, FatalSignal, KitFailure, InterpreterError, BadProgramName, BadOutputName,
    BadInputCondition
};
enum VerboseNo : int {
    BuildingFsm = 1, ReadingBlif, CheckingOutput, BuildingTheFsm, ReachableStates, BddNodes, Computing,
    NotSatisfied, Satisfied, OutputResult, ScenarioSaved, LoopNumber, ExecutionComplete, Plain,
    EquivalenceClasses, NoStates, States, Done, InitialPartition, FsmList
};
enum WarningNo : int {
    WarningWord = 1, UnknownOption, FirstFileOnly, CannotOpenIgnored, BadSignalName, NotAnOutput,
    NoTerminationWire
};

// Flushes standard output and ends the run with status 1.
[[noreturn]] void ExitHook();
// Reports error 16: the kit failed.
[[noreturn]] void KitFailed();

}  // namespace ovix
