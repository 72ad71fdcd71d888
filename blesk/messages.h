// The message packages of blesk, all under its processor row, and the functions that report
// through them. Errors and syntax errors end the run through error_hook (final message, files
// removed, status 1); system and internal errors through exit_hook (files removed, status 1).
#pragma once

#include "common/producer_messages.h"

#include <ostream>

#include "tessil/message.h"

namespace blesk {

extern Message warning;
extern Message error;
extern Message syntaxError;
extern Message systemError;
extern Message trace;
extern Message verbose;
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;
extern Message blifWarning;
extern Message blifError;
extern Message blifSystemError;
extern Message blifTrace;
extern Message blifVerbose;

enum class ErrorNo : int { BadVersion = 1, MoreThanOneModule, Count = 2 };
enum class SystemErrorNo : int {
    PRODUCER_SYSTEM_ERRORS,
    CannotWriteOutputFile,
    OutputsMeet,
    Count = PRODUCER_SYSTEM_ERROR_COUNT + 2
};
enum class BlifWarningNo : int { NotInputOrOutput = 1, NotIncarnation, UndefinedOutputSignal, Count = 3 };
enum class BlifErrorNo : int {
    TypeNotManaged = 1, EmptyInstanceTable, NoEquations, MissingInstPragma, InputOutputPort,
    UseOnlyCounters, UseIntExprForCounters, IfFunctionExpected, BadComparaisonFunction,
    NotCounterVariable, BadRegExpr, BadExprInBoolExpr, BadSscFormat, NotAPureCode, TestAppearsTwice,
    Count = 15
};
enum class BlifSystemErrorNo : int {
    BadOptionScript = 1, Optimisation, OptimisationArgs, UnknownOption, MakefileName, Count = 5
};

// The catalogues -messages prints, in order.
void PrintSsclMessages(std::ostream &out);
void PrintBleskMessages(std::ostream &out);

void BadVersion_Fatal();
void MoreThanOneSccModule_Fatal();
void SyntaxError_Syntax(const char *file, int line, const char *token);
void ProducingCodeForModule_Verb(const char *module);
void BadOptionD_Syst();
void BadOptionB_Syst();
void CannotOpenOutputFile_Syst(const char *file);
// A write on an output file failed: the file cannot be made.
void CannotWriteOutputFile_Syst(const char *file);

void TypeNotManaged_Fatal(const char *text);
void EmptyInstanceTable_Fatal();
void NoEquations_Fatal();
void MissingInstPragma_Fatal(int equation);
void InputOutputPort_Fatal(const char *text, int equation, int instance);
// object: what the call assigns, named as the source names it (a locator line after the place), or null.
void UseOnlyCounters_Fatal(int action, const char *object);
void UseIntExprForCounters_Fatal(int action);
void IfFunctionExpected_Fatal(int action);
void BadComparaisonFunction_Fatal(int action);
void NotCounterVariable_Fatal(int action);
void BadRegExpr_Fatal(int equation);
void BadExprInBoolExpr_Fatal(int equation, int action);
void BadSscFormat_Fatal();
// The object that is not pure is named on a locator line, after its place when it has one.
void NotAPureCode_Fatal(const char *object);
void TestAppearsTwice_Fatal(int action, int equation);
void BadOptionScript();
void UnknownOption_Syst(const char *text);
// A name the Makefile would carry holds a character outside letters, digits and ._/+-.
void MakefileName_Syst(const char *name);
void TraceMsg(const char *text);
void NotInputOrOuput_Warn(const char *circuit, const char *what);
// Printed only with -W: the callers ask.
void NotIncarnation_Warn(int equation);
void UndefinedOutputSignal_Warn(const char *name);

}  // namespace blesk
