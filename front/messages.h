// The front end's message packages and the functions that report through them.
// Every report of the error and syntax-error packages counts in ErrorsDetected (their hook).
#pragma once

#include "tessil/message.h"
#include "tessil/program_messages.h"

// Forward declarations are enough because the reporters below take these classes only through
// pointers. A header that includes this one therefore does not pull in the syntax tree.
class TextPointer;
class Identifier;
class TextPointerList;

// The packages live in namespace front: a global named "error" would interpose the C library's.
namespace front {
// Shown only when -W is given and -w is not: SetTcStreams gives this package a null stream in
// every other case.
extern Message minor_warning;
// Bound to standard error unless -w is given. SetTcStreams makes that choice from the option
// flags, so it has to run after they are final.
extern Message warning;
// SetTcStreams leaves this package alone, so neither -w nor -W changes where errors go.
extern Message error;
extern Message syntaxError;
// OutOfStore is declared [[noreturn]] on the strength of this package's hook. A hook that came
// back would break that promise, and returning from such a function is undefined behaviour.
extern Message systemError;
extern Message trace;
// Progress reports, bound to standard error by -v and to a null stream otherwise.
extern Message verbose;
// The two SimpleMessage objects have no number enumeration below, unlike the Message packages
// above.
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;

// Message numbers, in the order of each catalogue in messages.cpp.
enum class MinorWarningNo : int {
    // Only the first enumerator has a written value and the rest count up from it, so
    // SharedVariable comes out as 9, the same value as Count. A name inserted in the middle shifts
    // all later numbers, so the catalogue entry must go in at the same place and Count must be
    // raised by hand.
    CurrentOnOutputSignal = 1, OutputSignalInOccurrence, InputSignalEmitted, SignalRenamesNotOnce,
    ProcedureRenamesNotOnce, FunctionRenamesNotOnce, TaskRenamesNotOnce, TypeRenamesNotOnce,
    SharedVariable,
    Count = 9  // the size of the catalogue
};
// Scoped enumerations do not convert to int by themselves, so a number from one catalogue cannot
// slip unnoticed into a place meant for another. ConstantDivisionByZero is 10 here and shares its
// value with Count, so a switch cannot have a case for both.
enum class WarningNo : int {
    LocalSignalRedeclaration = 1, ExternalSignalRedeclaration, SymbolDenotesConstant,
    ExceptionRedeclaration, MultipleHandlers, SymbolDenotesVariable, TickPresent, ObsoleteOption,
    ConstantOverflow, ConstantDivisionByZero,
    Count = 10  // the size of the catalogue
};
// The longest catalogue, and the easiest to put out of step. To check it after an edit, count to
// the last name: ProductFunctionTypeMismatch must equal Count, now 75.
enum class ErrorNo : int {
    // The names run in parallel groups: 1 to 7 for a second definition and 8 to 14 for a missing
    // declaration. Both put the type first and the task last, with one number for constants and
    // variables together.
    AlreadyDefinedType = 1, AlreadyDefinedConstantOrVar, AlreadyDefinedSignal,
    AlreadyDefinedException, AlreadyDefinedFunction, AlreadyDefinedProcedure, AlreadyDefinedTask,
    UndeclaredType, UndeclaredVariable, UndeclaredSignal, UndeclaredException, UndeclaredFunction,
    UndeclaredProcedure, UndeclaredTask, ProductFunctionUndeclared, BadSignalInRelation,
    // SharedVariable also exists in MinorWarningNo, where it is 9; here it is 17. The enum scope
    // keeps the two apart, so the qualifier decides which text is meant.
    SharedVariable, TypeMismatchInAssign, ConstantAssigned, CurrentOnPureSignal,
    CurrentOnPureException, TypeMismatchInExpression, TypeMismatchInRepeatCountExpression,
    TypeMismatchInEqualityTest, TypeMismatchInFunctionCall, MissingArgumentsInFunctionCall,
    TooManyArgumentsInFunctionCall, TypeMismatchInProcVariable, TypeMismatchInProcExpression,
    // The procedure and exec mismatches are 28 to 31: variable then expression for a procedure,
    // then the same pair for a task.
    TypeMismatchInExecVariable, TypeMismatchInExecExpression, MissingVariablesInProc,
    MissingExpressionsInProc, MissingVariablesInExec, MissingExpressionsInExec,
    TooManyVariablesInProc, TooManyExpressionsInProc, TooManyVariablesInExec,
    TooManyExpressionsInExec, ConstantAsReferenceArgumentInProc, ConstantAsReferenceArgumentInExec,
    ExpressionIsNotConstant, TypeMismatchInOccurrenceExpression, SensorUsedInOccurrence,
    SensorUsedInPre, TypeMismatchInSignalInitialization, InitialValueForException,
    NonConstantInitialValue, PureSignalWithExpression, PureExceptionWithExpression,
    TypeMismatchInSignalEmit, TypeMismatchInExcpRaise, MissingExpressionInEmit,
    MissingExpressionInExit, SensorEmitted, TypeMismatchInLocalVarInit, SignalTwiceRenamed,
    ConstantTwiceRenamed, FunctionTwiceRenamed, ProcedureTwiceRenamed, TaskTwiceRenamed,
    TypeTwiceRenamed, IllegalSignalRenaming, IllegalTypeRenaming, PredefinedSignalRedeclared,
    NotYetImplemented, ReturnEmitted, UndeclaredReturnSignal, SignalIsNotReturnSignal,
    ReturnSignalAlreadyUsed, WrongOccurrenceInAwaitExec, BooleanExpressionOfSingleTrap,
    TypeMismatchInConstantInitialization, CantInitializeConstant, ProductFunctionTypeMismatch,
    Count = 75  // the size of the catalogue
};
// The numbers shared with other programs come first and the front end's own follow them, so an
// entry added to the shared part moves CommandError and Interrupted as well as the size.
enum class SystemErrorNo : int {
    // The macro must expand to enumerators without a trailing comma, since the comma is written
    // here. CommandError takes the number after its last one.
    CHAIN_SYSTEM_ERRORS, CommandError, Interrupted,
    Count = 8  // the size of the catalogue
};
// Starts at 1 like the other catalogues; SourceVersion is 5, the same as Count.
enum class TraceNo : int {
    TimeStatistics = 1, Trace, SignalTrace, ConstantTrace, SourceVersion,
    Count = 5  // the size of the catalogue
};
enum class VerboseNo : int {
    ParsingFile = 1, TypeCheckingModule, GeneratingCode,
    Count = 3  // the size of the catalogue
};
// Count needs its written value even with a single message: left to count up after LastToken it
// would be 2, one more than the size.
enum class SyntaxErrorNo : int {
    LastToken = 1,
    Count = 1  // the size of the catalogue
};
}  // namespace front

// A plain global that any file including this header can read or change; a reset would lose the
// errors already counted by the hook.
extern int ErrorsDetected;
// Name of the file being parsed, "stdin" for standard input.
extern const char *CodeFileName;

// Adds the locator "file", line, col of a source position.
void LocateMessage(MessagePackage &package, TextPointer *where);

// Takes bare numbers where the checker's reports take a TextPointer, so the caller needs no
// position object.
void syntax_PreNotImplemented(unsigned line, unsigned column);
void ParseError(const char *message, const char *token, unsigned line, unsigned column);
// Callers count on this not returning. TakeArgument, for one, goes on to read the next word right
// after reporting that there is none. The reason may point into a temporary string that dies at
// the end of the calling statement, so it must not be kept.
void GiveUsage(const char *reason);
void c_system_CannotOpenInputFile(const char *file);
// Called from inside the option loop, while later words such as -w are still unread.
void ObsoleteOptionWarning(const char *option);
void FinalMessage(int count);
// System error "cannot open output file: standard output": a write on standard output failed.
void CannotWriteOutput();
// System error "out of memory"; its package's hook ends the run.
[[noreturn]] void OutOfStore();

// Checker reports: the position of the offending construct first.
void tc_error_AlreadyDefinedType(TextPointer *where, Identifier *name);
void tc_error_AlreadyDefinedConstantOrVar(TextPointer *where, Identifier *name);
void tc_error_AlreadyDefinedSignal(TextPointer *where, Identifier *name);
void tc_error_AlreadyDefinedException(TextPointer *where, Identifier *name);
void tc_error_AlreadyDefinedFunction(TextPointer *where, Identifier *name);
void tc_error_AlreadyDefinedProcedure(TextPointer *where, Identifier *name);
void tc_error_AlreadyDefinedTask(TextPointer *where, Identifier *name);
// The undeclared family takes the name as it was used, with the position of that use, since there
// is no declaration to point at.
void tc_error_UndeclaredType(TextPointer *where, Identifier *name);
void tc_error_UndeclaredVariable(TextPointer *where, Identifier *name);
void tc_error_UndeclaredSignal(TextPointer *where, Identifier *name);
void tc_error_UndeclaredException(TextPointer *where, Identifier *name);
void tc_error_UndeclaredFunction(TextPointer *where, Identifier *name);
void tc_error_UndeclaredProcedure(TextPointer *where, Identifier *name);
void tc_error_UndeclaredTask(TextPointer *where, Identifier *name);
// One of two overloads: this one is for a function known by an Identifier, the later one for an
// operator given as text. The second argument's type selects between them, so a literal nullptr
// there would be ambiguous.
void tc_error_ProductFunctionBad(TextPointer *where, Identifier *function, Identifier *type);
void tc_error_BadSignalInRelation(TextPointer *where, Identifier *name);
void tc_error_SharedVariable(TextPointer *where, Identifier *name);
void tc_error_TypeMismatchInAssign(TextPointer *where, Identifier *name);
void tc_error_ConstantAssigned(TextPointer *where, Identifier *name);
void tc_error_CurrentOnPureSignal(TextPointer *where, Identifier *name);
void tc_error_CurrentOnPureException(TextPointer *where, Identifier *name);
// The type is passed as text here, not as an Identifier as in the signal initialization report.
void tc_error_TypeMismatchInExpression(TextPointer *where, const char *type);
void tc_error_TypeMismatchInRepeatCountExpression(TextPointer *where);
void tc_error_TypeMismatchInEqualityTest(TextPointer *where);
// The position argument is the place in the argument list, not in the source; the source position
// is the first parameter.
void tc_error_TypeMismatchInFunctionCall(TextPointer *where, Identifier *function, unsigned position);
void tc_error_MissingArgumentsInFunctionCall(TextPointer *where, Identifier *name);
void tc_error_TooManyArgumentsInFunctionCall(TextPointer *where, Identifier *name);
// For procedures and tasks, variables and expressions are separate lists with separate reports, so
// a position counts within its own list.
void tc_error_TypeMismatchInProcVariable(TextPointer *where, Identifier *procedure, unsigned position);
void tc_error_TypeMismatchInProcExpression(TextPointer *where, Identifier *procedure, unsigned position);
void tc_error_TypeMismatchInExecVariable(TextPointer *where, Identifier *task, unsigned position);
void tc_error_TypeMismatchInExecExpression(TextPointer *where, Identifier *task, unsigned position);
void tc_error_MissingVariablesInProc(TextPointer *where, Identifier *name);
void tc_error_MissingExpressionsInProc(TextPointer *where, Identifier *name);
void tc_error_MissingVariablesInExec(TextPointer *where, Identifier *name);
void tc_error_MissingExpressionsInExec(TextPointer *where, Identifier *name);
void tc_error_TooManyVariablesInProc(TextPointer *where, Identifier *name);
void tc_error_TooManyExpressionsInProc(TextPointer *where, Identifier *name);
void tc_error_TooManyVariablesInExec(TextPointer *where, Identifier *name);
void tc_error_TooManyExpressionsInExec(TextPointer *where, Identifier *name);
// Two identifiers of the same type follow each other, callee first and argument second. The
// compiler cannot notice a swap.
void tc_error_ConstantAsReferenceArgumentInProc(TextPointer *where, Identifier *procedure, Identifier *argument);
void tc_error_ConstantAsReferenceArgumentInExec(TextPointer *where, Identifier *task, Identifier *argument);
void tc_error_ExpressionIsNotConstant(TextPointer *where);
void tc_error_TypeMismatchInOccurrenceExpression(TextPointer *where);
void tc_error_SensorUsedInOccurrence(TextPointer *where, Identifier *name);
void tc_error_SensorUsedInPre(TextPointer *where, Identifier *name);
void tc_error_TypeMismatchInSignalInitialization(TextPointer *where, Identifier *type);
void tc_error_InitialValueForException(TextPointer *where);
void tc_error_NonConstantInitialValue(TextPointer *where);
void tc_error_PureSignalWithExpression(TextPointer *where, Identifier *name);
void tc_error_PureExceptionWithExpression(TextPointer *where, Identifier *name);
void tc_error_TypeMismatchInSignalEmit(TextPointer *where, Identifier *name);
void tc_error_TypeMismatchInExcpRaise(TextPointer *where, Identifier *name);
void tc_error_MissingExpressionInEmit(TextPointer *where, Identifier *name);
void tc_error_MissingExpressionInExit(TextPointer *where, Identifier *name);
void tc_error_SensorEmitted(TextPointer *where, Identifier *name);
void tc_error_TypeMismatchInLocalVarInit(TextPointer *where, Identifier *name);
void tc_error_SignalTwiceRenamed(TextPointer *where, Identifier *name);
void tc_error_ConstantTwiceRenamed(TextPointer *where, Identifier *name);
void tc_error_FunctionTwiceRenamed(TextPointer *where, Identifier *name);
void tc_error_ProcedureTwiceRenamed(TextPointer *where, Identifier *name);
void tc_error_TaskTwiceRenamed(TextPointer *where, Identifier *name);
void tc_error_TypeTwiceRenamed(TextPointer *where, Identifier *name);
void tc_error_IllegalSignalRenaming(TextPointer *where, Identifier *name);
void tc_error_IllegalTypeRenaming(TextPointer *where, Identifier *name);
void tc_error_PredefinedSignalRedeclared(TextPointer *where, Identifier *name);
// Takes free text naming the construct, so one catalogue entry, number 66, serves for different
// features.
void tc_error_NotYetImplemented(TextPointer *where, const char *what);
void tc_error_ReturnEmitted(TextPointer *where, Identifier *name);
void tc_error_UndeclaredReturnSignal(TextPointer *where, Identifier *name);
void tc_error_SignalIsNotReturnSignal(TextPointer *where, Identifier *name);
// The only report here that takes a list of positions instead of a single one, because the fault
// lies in several uses of one signal taken together.
void tc_error_ReturnSignalAlreadyUsed(TextPointerList *places, Identifier *signal);
void tc_error_WrongOccurrenceInAwaitExec(TextPointer *where);
void tc_error_BooleanExpressionOfSingleTrap(TextPointer *where);
void tc_error_TypeMismatchInConstantInitialization(TextPointer *where, const char *type);
void tc_error_CantInitializeConstant(TextPointer *where, const char *type);
// The overload for an operator, which has no Identifier of its own and is passed as its spelling.
void tc_error_ProductFunctionBad(TextPointer *where, const char *op, Identifier *type);
// These names mix tc_warning and tc_Warning. C++ is case-sensitive, so a call must copy the
// spelling of its own declaration.
void tc_warning_LocalSignalRedeclaration(TextPointer *where, Identifier *name);
void tc_warning_ExternalSignalRedeclaration(TextPointer *where, Identifier *name);
void tc_warning_SymbolDenotesConstant(TextPointer *where, Identifier *name);
void tc_warning_ExceptionRedeclaration(TextPointer *where, Identifier *name);
void tc_Warning_MultipleHandlers(TextPointer *where, Identifier *name);
void tc_Warning_SymbolDenotesVariable(TextPointer *where, Identifier *name);
// No name is passed, as the construct is identified by its position alone; the two constant
// arithmetic warnings below work the same way.
void tc_Warning_TickPresent(TextPointer *where);
void tc_Warning_ConstantOverflow(TextPointer *where);
void tc_Warning_ConstantDivisionByZero(TextPointer *where);
// From here to the end the names match MinorWarningNo one for one and in the same order, though
// the prefix is the same as for ordinary warnings.
void tc_Warning_CurrentOnOutputSignal(TextPointer *where, Identifier *name);
void tc_Warning_OutputSignalInOccurrence(TextPointer *where, Identifier *name);
void tc_Warning_InputSignalEmitted(TextPointer *where, Identifier *name);
void tc_Warning_SignalRenamesNotOnce(TextPointer *where, Identifier *name);
void tc_Warning_ProcedureRenamesNotOnce(TextPointer *where, Identifier *name);
void tc_Warning_FunctionRenamesNotOnce(TextPointer *where, Identifier *name);
void tc_Warning_TaskRenamesNotOnce(TextPointer *where, Identifier *name);
void tc_Warning_TypeRenamesNotOnce(TextPointer *where, Identifier *name);
void tc_Warning_SharedVariable(TextPointer *where, Identifier *name);
