// The message packages of tolk, the exits, and the trace helpers.
#pragma once

#include "tessil/message.h"
#include "tessil/program_messages.h"

namespace tolk {

extern Message minor_warning;
extern Message warning;
extern Message syntaxError;
extern Message error;
extern Message systemError;
extern SimpleMessage internalError;
extern SimpleMessage finalMessage;
extern Message trace;
extern Message verbose;

// Message numbers, in the order of each catalogue in messages.cpp.
enum class MinorWarningNo : int {
    AlreadyDefinedConstant = 1, RenamingOverridesCapture, SignalLostInitialValue, OutputRenamedByInput,
    InputRenamedByOutput, TypeCapturedInNonParent, ConstantCapturedInNonParent,
    FunctionCapturedInNonParent, ProcedureCapturedInNonParent, TaskCapturedInNonParent,
    ModuleDefinedWithAnotherType, IncompatibleModuleRejected, NoModuleWithCorrectType, NoModuleNamed,
    Count = 14  // the size of the catalogue
};
enum class WarningNo : int {
    ProblemInInputCode = 1,
    Count = 1  // the size of the catalogue
};
enum class ErrorNo : int {
    BadIcVersion = 1, BadIc7Version, UnknownVersion, AlreadyDefinedModule, GlobalConstantNotFound,
    NoDeclaredSignal, ConstantTypeMismatch, FunctionTypeMismatch, ProcedureTypeMismatch,
    SignalTypeMismatch, SensorTypeMismatch, TaskTypeMismatch, Undeclared, UndeclaredSensor,
    UndeclaredSignal, CyclicInstantiation, UnknownMainModule, UnknownOption, DifferentReturnLevel,
    NonReturnRenamedByReturn, ReturnRenamedByNonReturn, ReturnSignalUsedTwice, ImproperReturnSignal,
    TypeRenamedToWrongPredefined, UnknownPredefinedSignal, InitializedConstantRenamed,
    InitializedConstantMismatch, WrongIncarnationIndices, InputCodeError,
    Count = 29  // the size of the catalogue
};
enum class SyntaxErrorNo : int {
    LastToken = 1,
    Count = 1  // the size of the catalogue
};
enum class SystemErrorNo : int {
    CHAIN_SYSTEM_ERRORS,
    Count = CHAIN_SYSTEM_ERROR_COUNT  // the size of the catalogue
};
enum class TraceNo : int {
    Statistics = 1, Debug, Path, Added, Captured, Renamed, Connected,
    Count = 7  // the size of the catalogue
};
enum class VerboseNo : int {
    BindingModule = 1, ParsingModule, TopologicalAnalysis,
    Count = 3  // the size of the catalogue
};

// Number of errors and syntax errors reported so far.
extern int NumberOfErrors;

// The hook of the error packages: counts one more.
void CountError();
// System error "cannot open output file: stdout": a write on standard output failed.
void CannotWriteOutput();
[[noreturn]] void GoodExit();
// Prints the final message with the error count; aborts for a core image under a debug level.
[[noreturn]] void BadExit(int status);

// Debug trace 2 when mask selects some bit of the debug level.
void Trace(int mask, const char *text);
// Trace 3 when any binder trace class is on.
void PathTrace(const char *text);

// The installed new-handler: the system error "out of memory", then the error exit.
[[noreturn]] void OutOfMemory();

}  // namespace tolk
