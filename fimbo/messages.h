// fimbo's message packages (processor fimbo) and the functions that print each message.
// Every error ends the run: the error packages' hook prints "1 error(s) during compilation",
// removes the output file and exits with status 1; the system errors exit without that line.
#pragma once

#include "common/producer_messages.h"

#include <ostream>

#include "tessil/message.h"

namespace fimbo {

extern Message warning;
extern Message error;
extern Message syntaxError;
extern Message systemError;
extern Message trace;
extern Message verbose;
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;
extern Message sscWarning;
extern Message sscError;
extern Message sscSystemError;
extern Message sscTrace;
extern Message sscVerbose;

enum class ErrorNo : int { BadVersion = 1, MoreThanOneSscModule, Count = 2 };
enum class SystemErrorNo : int {
    PRODUCER_SYSTEM_ERRORS,
    CannotWriteOutputFile,
    OutputsMeet,
    Count = PRODUCER_SYSTEM_ERROR_COUNT + 2
};
enum class SscErrorNo : int {
    UnknownWire = 1, NullNet, EmptyStack, WireNotDriven, LogicalCycle, PreviousActionNotSorted,
    NullOptimisedRef, DependencyCycle, DuplicatedNode, ActionInputDriven, RegisterWithoutValue,
    DroppedLineUsed,
    Count = 12
};
enum class SscSystemErrorNo : int { BadOptionCtbl = 1, MissingInputFile, UnknownOption, Count = 3 };
enum class SscVerboseNo : int {
    Registers = 1, LinkRegisters, ReadNets, Nets, OptimizedNets, Calls, Equations, UnusedAction,
    UnusedInput, UsedInputs,
    Count = 10
};

// Registers the packages with the shared line-reader library (out of memory, cannot open input
// file, the final message) and the program frame (-version, -info, -messages). Call first.
void RegisterMessages();
// -w: the ssc warnings are not printed.
void SilenceWarnings();

// System errors of the command line and the files.
[[noreturn]] void BadOptionCtbl_Syst();
[[noreturn]] void MissingInputFile_Syst();
[[noreturn]] void UnknownOption_Syst(const char *word);
[[noreturn]] void BadOptionD_Syst();
[[noreturn]] void BadOptionB_Syst();
// "output file is an input file" naming the input when the output leads to one, else "cannot open
// output file".
[[noreturn]] void CannotOpenOutputFile_Syst(const char *name);
// A write into the output file failed (a full disk, the file-size limit, a closed pipe).
[[noreturn]] void CannotWriteOutputFile_Syst(const char *name);

// Errors of the readers and of the net model.
[[noreturn]] void BadVersion_Fatal();
[[noreturn]] void UnknownWire_Fatal(const char *name);
[[noreturn]] void NullNet_Fatal(const char *name);
[[noreturn]] void EmptyStack_Fatal();
[[noreturn]] void WireNotDriven_Fatal(const char *name);
[[noreturn]] void NullOptimisedRef_Fatal(const char *name);
[[noreturn]] void DependencieCycle(const char *name);
// An action input that the netlist gives a function of other wires, at its cover's line.
[[noreturn]] void ActionInputDriven_Fatal(const char *name, const char *file, int line);
// A latch without an initial value of 0 or 1, at its line.
[[noreturn]] void RegisterWithoutValue_Fatal(const char *name, const char *file, int line);
// A .subckt, .gate or .mlatch line (kind), which is not read, names a wire that the netlist reads
// and nothing else drives; at the dropped line.
[[noreturn]] void DroppedLineUsed_Fatal(const char *kind, const char *name, const char *file, int line);
// Error 9 at the current file and line.
[[noreturn]] void DuplicatedNode(const char *name);
// Error 9 at the given file and line.
[[noreturn]] void DuplicatedNode(const char *name, const char *file, int line);
// Syntax error 1 with the locator and the token text.
[[noreturn]] void SyntaxError_Syntax(const char *file, int line, const char *token);

// Warnings; the caller prints the signature ones only under -W.
void WarnMsg(const char *text);
void MissingSignature_Warn();
void BadSignature_Warn();

// Verbose message 1; the caller prints it only under -v.
void ProducingCodeForModule_Verb(const char *module);

}  // namespace fimbo
