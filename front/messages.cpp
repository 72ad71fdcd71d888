/*
 * Keeps the message texts of the front end and offers one function for each thing that can be
 * reported. Each reporting function picks a message package and a number, and nearly all go
 * through Report, which sets the position, adds the arguments and prints. The texts are tied to
 * their numbers only by their order in the tables, so a table and its enumeration must change
 * together. Errors and syntax errors also raise a shared count, from which main chooses exit
 * status 0 or 1. Warnings leave that count alone, and system errors use a hook meant to end the
 * program.
 */
#include "front/messages.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>

#include "front/identifier.h"
#include "front/lists.h"
#include "front/text_pointer.h"
#include "tessil/hooks.h"
#include "tessil/program_messages.h"

using namespace front;

// Raised through CountError by the error and syntaxError packages alone. main sets it to zero
// after the options are read and before the first file is parsed, then tests it once after the
// last file, so it adds up over all the input files of a run.
int ErrorsDetected = 0;
// File name for messages raised from a bare line and column; messages that have a TextPointer ask
// that class for the name instead. Only the pointer is held, so text assigned here must stay alive
// as long as messages may be printed.
const char *CodeFileName = "stdin";

// In these tables #1 stands for the first argument handed to the package, #2 for the second, and
// so on: "input signal emitted: #1" with the name S reads "input signal emitted: S". The entries
// must stand in the order of the enumeration, because printing receives nothing but the number.
static const char *const minor_warning_texts[] = {
    "`?' operator on output signal: #1",
    "output signal in occurrence: #1",
    "input signal emitted: #1",
    "several signals of submodule renamed by the same signal: #1",
    "several procedures of submodule renamed by the same procedure: #1",
    "several functions of submodule renamed by the same function: #1",
    "several tasks of submodule renamed by the same task: #1",
    "several types of submodule renamed by the same type: #1",
    "shared variable: #1",
    nullptr};
// The extra one is the closing null pointer: nine texts and the null make ten entries, so Count
// must be 9. The check finds a text or number added on one side only, and also a forgotten comma,
// which would join two neighbouring literals into one. It cannot see two texts that have changed
// places, so compare the order by hand after an edit.
static_assert(std::size(minor_warning_texts) == size_t(MinorWarningNo::Count) + 1, "one number a text");

static const char *const warning_texts[] = {
    "local signal hides outer local signal: #1",
    "local signal hides interface signal: #1",
    "variable hides interface constant: #1",
    "exception hides outer exception: #1",
    "multiple handlers for exception: #1",
    "variable hides outer variable: #1",
    "signal tick already present",
    "obsolete option #1 ignored",
    "integer overflow in a constant expression: the C computes it with undefined behaviour",
    "division by a constant zero: the C computes it with undefined behaviour",
    nullptr};
static_assert(std::size(warning_texts) == size_t(WarningNo::Count) + 1, "one number a text");

// An argument may be used more than once or not at all by a text, so the numbering here fixes what
// the reporting function must pass and in which order. The backslash in the text for pure
// exceptions prints nothing: it keeps two question marks and a quote from being read as a trigraph
// for ^ where trigraphs are still in force.
static const char *const error_texts[] = {
    "already declared type: #1",
    "already declared constant or variable: #1",
    "already declared signal: #1",
    "already declared exception: #1",
    "already declared function: #1",
    "already declared procedure: #1",
    "already declared task: #1",
    "undeclared type: #1",
    "undeclared variable: #1",
    "undeclared signal: #1",
    "undeclared exception: #1",
    "undeclared function: #1",
    "undeclared procedure: #1",
    "undeclared task: #1",
    "combine function should be declared: #1(#2,#2):#2",
    "signal in relation should be input: #1",
    "shared variable: #1",
    "type mismatch in assignment: #1",
    "constant cannot be assigned to: #1",
    "no `?' for pure signal: #1",
    "no `?\?' for pure exception: #1",
    "type mismatch: expression should be of type #1",
    "type mismatch in repeat count: expression should be of type integer",
    "type mismatch in equality test",
    "type mismatch in function call (expression #1): #2",
    "missing arguments in function call: #1",
    "too many arguments in function call: #1",
    "type mismatch in procedure call (variable #1): #2",
    "type mismatch in procedure call (expression #1): #2",
    "type mismatch in exec (variable #1): #2",
    "type mismatch in exec (expression #1): #2",
    "missing variables in procedure call: #1",
    "missing expressions in procedure call: #1",
    "missing variables in exec: #1",
    "missing expressions in exec: #1",
    "too many variables in procedure call: #1",
    "too many expressions in procedure call: #1",
    "too many variables in exec: #1",
    "too many expressions in exec: #1",
    "constant as reference argument in procedure call #2: #3",
    "constant as reference argument in exec #2: #3",
    "expression is not constant",
    "type mismatch in occurrence: expression should be of type integer",
    "sensor used in signal occurrence: #1",
    "sensor used in pre: #1",
    "type mismatch in signal initialization: expression should be of type #1",
    "exception can not have an initial value",
    "only constant initial values are allowed for interface signals",
    "pure signal emitted with an expression: #1",
    "pure exception raised with an expression: #1",
    "type mismatch in signal emission: #1",
    "type mismatch in valued exception raising: #1",
    "missing expression in valued signal emission: #1",
    "missing expression in valued exception raising: #1",
    "sensor cannot be emitted: #1",
    "type mismatch in local variable initialization: #1",
    "signal of submodule already renamed: #1",
    "constant of submodule already renamed: #1",
    "function of submodule already renamed: #1",
    "procedure of submodule already renamed: #1",
    "task of submodule already renamed: #1",
    "type of submodule already renamed: #1",
    "signal #1 cannot be renamed",
    "predefined type #1 cannot be renamed",
    "predefined signal #1 cannot be redeclared",
    "sorry: #1 not yet implemented",
    "return signal cannot be emitted: #1",
    "undeclared return signal: #1",
    "signal #1 is not return signal",
    "return signal #1 used more than once in exec call",
    "wrong signal occurrence in await/exec. Must be: await <SIGNAL> exec",
    "boolean expression for single trap",
    "type mismatch: constant value should be of type: #1",
    "cannot initialize constant of type #1",
    "combine function type mismatch: #1 and #2",
    nullptr};
static_assert(std::size(error_texts) == size_t(ErrorNo::Count) + 1, "one number a text");

// The macro puts the first entries in place, so their numbers must come first in SystemErrorNo.
// The literals from "command error" to "[-stat]" have no commas between them and form a single
// entry, with the reason as #1 and the usage after it.
static const char *const system_error_texts[] = {
    CHAIN_SYSTEM_TEXTS,
    "command error: #1 \n"
    "usage : zmblic [-v] [-w|-W] [-s] [-version] [-info]\n"
    "        [-noic8 [-p1] [-v3] | [-ic8] [-main module] [-weakdog]] [-shared_var]\n"
    "        [-B name] [-D dir] (read, not used: the ic goes to standard output)\n"
    "        [-stat]",
    "interrupted by user",
    nullptr};
// Here the check also covers the entries that come from the macro: a text added to
// CHAIN_SYSTEM_TEXTS without a number in SystemErrorNo stops the build.
static_assert(std::size(system_error_texts) == size_t(SystemErrorNo::Count) + 1, "one number a text");

static const char *const trace_texts[] = {
    "parsing: #1  type-checking: #2  coding: #3  memory: #4 KBytes",
    "trace: (#1): #2",
    "signal trace: #1",
    "constant trace: #1",
    "source file version: %1",
    nullptr};
static_assert(std::size(trace_texts) == size_t(TraceNo::Count) + 1, "one number a text");

static const char *const verbose_texts[] = {
    "parsing file: #1",
    "type-checking module: #1",
    "generating code for module: #1",
    nullptr};
static_assert(std::size(verbose_texts) == size_t(VerboseNo::Count) + 1, "one number a text");

static const char *const syntax_error_texts[] = {
    "last token \"#1\"",
    nullptr};
// Even a table with a single text keeps the closing null: two entries, so Count must be 1.
static_assert(std::size(syntax_error_texts) == size_t(SyntaxErrorNo::Count) + 1, "one number a text");

// A single text, not a table, because it belongs to a SimpleMessage, which has no enumeration of
// numbers and so no size check.
static const char final_text[] = "#1 error@1 during compilation";

// Every error and syntax error counts, whether its package prints or not.
static void CountError() { ++ErrorsDetected; }

namespace front {
// The packages are defined inside the namespace because the using directive above affects lookup
// only. Defined outside, they would be new global objects, and a plain use of such a name could
// become ambiguous. The last constructor argument is the hook of the package; null means that a
// message has no further effect.
Message minor_warning(ZMBLIC, MinorWarningLevel, minor_warning_texts, nullptr);
Message warning(ZMBLIC, WarningLevel, warning_texts, nullptr);
// This package and syntaxError share CountError, so one message of either kind is enough for exit
// status 1. Moving a message from here to warning would let a run that reports it end with status
// 0.
Message error(ZMBLIC, ErrorLevel, error_texts, CountError);
Message syntaxError(ZMBLIC, SyntaxErrorLevel, syntax_error_texts, CountError);
// The hook is what normally ends the program after a system error, so the functions that report
// through this package are not expected to return to their caller. These messages do not enter
// ErrorsDetected.
Message systemError(ZMBLIC, SystemErrorLevel, system_error_texts, exit_hook);
Message trace(ZMBLIC, TraceLevel, trace_texts, nullptr);
Message verbose(ZMBLIC, VerboseLevel, verbose_texts, nullptr);
SimpleMessage finalMessage(ZMBLIC, FinalMessageLevel, final_text, nullptr);
SimpleMessage internalError(ZMBLIC, InternalErrorLevel, tessil::InternalErrorText(""), exit_hook);
}  // namespace front


namespace {

// The overload is chosen by the type of each argument given to Report, so a new kind of argument
// needs its own overload here. A signed int would silently convert to unsigned, and -1 would print
// as a huge number.
void AddArg(MessagePackage &package, const char *text) { package.Arg(text); }
// The identifier is dereferenced for its text, so a null name must not reach this point.
void AddArg(MessagePackage &package, Identifier *name) { package.Arg(name->str()); }
void AddArg(MessagePackage &package, unsigned number) { package.Arg(long(number)); }

// Message n of the package, located at where (when given), with its arguments in order.
template <class Number, class... Args>
void Report(MessagePackage &package, TextPointer *where, Number n, Args... args) {
    // Everything must be in the package before Print. A null position is allowed and adds none,
    // which suits callers that have set the position themselves. The comma fold runs from left to
    // right, so the first argument becomes #1 and the second #2; with no arguments it does
    // nothing.
    if (where) LocateMessage(package, where);
    (AddArg(package, args), ...);
    package.Print(int(n));
}

}  // namespace

// The position must not be null; Report tests that before it calls. Only line and column come from
// the position, while the file name comes from a static member and so does not depend on which
// position is passed.
void LocateMessage(MessagePackage &package, TextPointer *where) {
    package.FileLineColumn(TextPointer::GetSourceFileName(), int(where->GetLine()),
                           int(where->GetColumn()));
}

// For use where only a line and column are at hand and no TextPointer. It prints "sorry: pre not
// yet implemented" and, being in the error package, counts as an error.
void syntax_PreNotImplemented(unsigned line, unsigned column) {
    // The position is set by hand, which is why the next call passes null for its own.
    error.FileLineColumn(CodeFileName, int(line), int(column));
    Report(error, nullptr, ErrorNo::NotYetImplemented, "pre");
}

// The token goes before the message, the reverse of the parameter order, because the text quotes
// #1 as the last token.
void ParseError(const char *message, const char *token, unsigned line, unsigned column) {
    syntaxError.FileLineColumn(CodeFileName, int(line), int(column));
    Report(syntaxError, nullptr, SyntaxErrorNo::LastToken, token, message);
}

// The reason becomes #1 at the head of the usage text, so the user sees what was wrong before the
// list of options. It is a system error and so is meant to end the run.
void GiveUsage(const char *reason) { Report(systemError, nullptr, SystemErrorNo::CommandError, reason); }

void c_system_CannotOpenInputFile(const char *file) {
    Report(systemError, nullptr, SystemErrorNo::CannotOpenInputFile, file);
}

void ObsoleteOptionWarning(const char *option) { Report(warning, nullptr, WarningNo::ObsoleteOption, option); }

// Bypasses Report and passes the count itself as a long. main calls it only when the count is
// above zero, after all files have been parsed, and then exits with status 1.
void FinalMessage(int count) { finalMessage.Arg(long(count)).Print(1); }

// main hands this function to StartProgram. It takes no arguments, as there is no file name to
// give: it borrows the message for an output file that cannot be opened and names standard output
// in its place.
void CannotWriteOutput() { Report(systemError, nullptr, SystemErrorNo::CannotOpenOutputFile, "standard output"); }

// Never returns to its caller: even if the hook of systemError does not end the program, the
// explicit exit does. Code that calls it after a failed allocation need not handle a null result.
void OutOfStore() {
    Report(systemError, nullptr, SystemErrorNo::OutOfMemory);
    std::exit(1);  // in case the hook was removed
}

// From here on, the type checker's functions do no checking: each one fixes a package, a number
// and the argument order, and the caller has already found the error. Unless noted, the name given
// fills #1, and a null position gives a message without one.
void tc_error_AlreadyDefinedType(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedType, name);
}
void tc_error_AlreadyDefinedConstantOrVar(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedConstantOrVar, name);
}
void tc_error_AlreadyDefinedSignal(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedSignal, name);
}
void tc_error_AlreadyDefinedException(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedException, name);
}
void tc_error_AlreadyDefinedFunction(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedFunction, name);
}
void tc_error_AlreadyDefinedProcedure(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedProcedure, name);
}
void tc_error_AlreadyDefinedTask(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::AlreadyDefinedTask, name);
}
// The undeclared names have a separate number for each kind of object, like the repeated
// declarations above, so the caller must know which kind it was looking for.
void tc_error_UndeclaredType(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredType, name);
}
void tc_error_UndeclaredVariable(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredVariable, name);
}
void tc_error_UndeclaredSignal(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredSignal, name);
}
void tc_error_UndeclaredException(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredException, name);
}
void tc_error_UndeclaredFunction(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredFunction, name);
}
void tc_error_UndeclaredProcedure(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredProcedure, name);
}
void tc_error_UndeclaredTask(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredTask, name);
}
// Reports a combine function that has not been declared. The text uses the type three times:
// function F and type T give "F(T,T):T". An overload further down with a string as second argument
// reports a different error, so the type of that argument decides which message appears.
void tc_error_ProductFunctionBad(TextPointer *where, Identifier *function, Identifier *type) {
    Report(error, where, ErrorNo::ProductFunctionUndeclared, function, type);
}
void tc_error_BadSignalInRelation(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::BadSignalInRelation, name);
}
// Has the same wording as the minor warning for shared variables at the end, but this one counts
// as an error and makes the exit status 1.
void tc_error_SharedVariable(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::SharedVariable, name);
}
void tc_error_TypeMismatchInAssign(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TypeMismatchInAssign, name);
}
void tc_error_ConstantAssigned(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::ConstantAssigned, name);
}
void tc_error_CurrentOnPureSignal(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::CurrentOnPureSignal, name);
}
void tc_error_CurrentOnPureException(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::CurrentOnPureException, name);
}
// Takes the type as plain text, not as an identifier, so the caller can name a type without having
// an Identifier for it.
void tc_error_TypeMismatchInExpression(TextPointer *where, const char *type) {
    Report(error, where, ErrorNo::TypeMismatchInExpression, type);
}
void tc_error_TypeMismatchInRepeatCountExpression(TextPointer *where) {
    Report(error, where, ErrorNo::TypeMismatchInRepeatCountExpression);
}
void tc_error_TypeMismatchInEqualityTest(TextPointer *where) {
    Report(error, where, ErrorNo::TypeMismatchInEqualityTest);
}
// The arguments change places here: the text has the position as #1 and the function as #2.
// Position 2 of function F gives "type mismatch in function call (expression 2): F". The four
// functions for procedure calls and exec below do the same.
void tc_error_TypeMismatchInFunctionCall(TextPointer *where, Identifier *function, unsigned position) {
    Report(error, where, ErrorNo::TypeMismatchInFunctionCall, position, function);
}
void tc_error_MissingArgumentsInFunctionCall(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingArgumentsInFunctionCall, name);
}
void tc_error_TooManyArgumentsInFunctionCall(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TooManyArgumentsInFunctionCall, name);
}
// Procedures and tasks take two argument lists, variables and expressions, and each list has its
// own messages; the position counts within the list that the message names.
void tc_error_TypeMismatchInProcVariable(TextPointer *where, Identifier *procedure, unsigned position) {
    Report(error, where, ErrorNo::TypeMismatchInProcVariable, position, procedure);
}
void tc_error_TypeMismatchInProcExpression(TextPointer *where, Identifier *procedure, unsigned position) {
    Report(error, where, ErrorNo::TypeMismatchInProcExpression, position, procedure);
}
void tc_error_TypeMismatchInExecVariable(TextPointer *where, Identifier *task, unsigned position) {
    Report(error, where, ErrorNo::TypeMismatchInExecVariable, position, task);
}
void tc_error_TypeMismatchInExecExpression(TextPointer *where, Identifier *task, unsigned position) {
    Report(error, where, ErrorNo::TypeMismatchInExecExpression, position, task);
}
void tc_error_MissingVariablesInProc(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingVariablesInProc, name);
}
void tc_error_MissingExpressionsInProc(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingExpressionsInProc, name);
}
void tc_error_MissingVariablesInExec(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingVariablesInExec, name);
}
void tc_error_MissingExpressionsInExec(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingExpressionsInExec, name);
}
void tc_error_TooManyVariablesInProc(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TooManyVariablesInProc, name);
}
void tc_error_TooManyExpressionsInProc(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TooManyExpressionsInProc, name);
}
void tc_error_TooManyVariablesInExec(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TooManyVariablesInExec, name);
}
void tc_error_TooManyExpressionsInExec(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TooManyExpressionsInExec, name);
}
// The text uses only #2 and #3, for the procedure and the argument. The argument is passed first
// as well, to fill #1; without it the procedure would become #1 and the text would show the wrong
// names. The version for exec follows the same pattern.
void tc_error_ConstantAsReferenceArgumentInProc(TextPointer *where, Identifier *procedure, Identifier *argument) {
    Report(error, where, ErrorNo::ConstantAsReferenceArgumentInProc, argument, procedure, argument);
}
void tc_error_ConstantAsReferenceArgumentInExec(TextPointer *where, Identifier *task, Identifier *argument) {
    Report(error, where, ErrorNo::ConstantAsReferenceArgumentInExec, argument, task, argument);
}
void tc_error_ExpressionIsNotConstant(TextPointer *where) { Report(error, where, ErrorNo::ExpressionIsNotConstant); }
void tc_error_TypeMismatchInOccurrenceExpression(TextPointer *where) {
    Report(error, where, ErrorNo::TypeMismatchInOccurrenceExpression);
}
void tc_error_SensorUsedInOccurrence(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::SensorUsedInOccurrence, name);
}
void tc_error_SensorUsedInPre(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::SensorUsedInPre, name);
}
void tc_error_TypeMismatchInSignalInitialization(TextPointer *where, Identifier *type) {
    Report(error, where, ErrorNo::TypeMismatchInSignalInitialization, type);
}
void tc_error_InitialValueForException(TextPointer *where) { Report(error, where, ErrorNo::InitialValueForException); }
void tc_error_NonConstantInitialValue(TextPointer *where) { Report(error, where, ErrorNo::NonConstantInitialValue); }
void tc_error_PureSignalWithExpression(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::PureSignalWithExpression, name);
}
void tc_error_PureExceptionWithExpression(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::PureExceptionWithExpression, name);
}
void tc_error_TypeMismatchInSignalEmit(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TypeMismatchInSignalEmit, name);
}
void tc_error_TypeMismatchInExcpRaise(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TypeMismatchInExcpRaise, name);
}
void tc_error_MissingExpressionInEmit(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingExpressionInEmit, name);
}
void tc_error_MissingExpressionInExit(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::MissingExpressionInExit, name);
}
void tc_error_SensorEmitted(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::SensorEmitted, name);
}
void tc_error_TypeMismatchInLocalVarInit(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TypeMismatchInLocalVarInit, name);
}
void tc_error_SignalTwiceRenamed(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::SignalTwiceRenamed, name);
}
void tc_error_ConstantTwiceRenamed(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::ConstantTwiceRenamed, name);
}
void tc_error_FunctionTwiceRenamed(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::FunctionTwiceRenamed, name);
}
void tc_error_ProcedureTwiceRenamed(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::ProcedureTwiceRenamed, name);
}
void tc_error_TaskTwiceRenamed(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TaskTwiceRenamed, name);
}
void tc_error_TypeTwiceRenamed(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::TypeTwiceRenamed, name);
}
void tc_error_IllegalSignalRenaming(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::IllegalSignalRenaming, name);
}
void tc_error_IllegalTypeRenaming(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::IllegalTypeRenaming, name);
}
void tc_error_PredefinedSignalRedeclared(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::PredefinedSignalRedeclared, name);
}
// Shares its number with syntax_PreNotImplemented, but serves callers that have a TextPointer;
// what names the construct, which is put after "sorry:".
void tc_error_NotYetImplemented(TextPointer *where, const char *what) {
    Report(error, where, ErrorNo::NotYetImplemented, what);
}
void tc_error_ReturnEmitted(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::ReturnEmitted, name);
}
void tc_error_UndeclaredReturnSignal(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::UndeclaredReturnSignal, name);
}
void tc_error_SignalIsNotReturnSignal(TextPointer *where, Identifier *name) {
    Report(error, where, ErrorNo::SignalIsNotReturnSignal, name);
}
// One message for several places: each use of the signal in the list is added as a position, and
// the message is printed once, so the count rises by one however many places there are. With an
// empty list the message has no position.
void tc_error_ReturnSignalAlreadyUsed(TextPointerList *places, Identifier *signal) {
    // The iterator returns null at the end, which stops the loop, so a null element in the list
    // would cut off the places after it.
    TextPointerListIterator next(places);
    while (TextPointer *where = next()) LocateMessage(error, where);
    // Null here, because the positions are already in the package.
    Report(error, nullptr, ErrorNo::ReturnSignalAlreadyUsed, signal);
}
void tc_error_WrongOccurrenceInAwaitExec(TextPointer *where) {
    Report(error, where, ErrorNo::WrongOccurrenceInAwaitExec);
}
void tc_error_BooleanExpressionOfSingleTrap(TextPointer *where) {
    Report(error, where, ErrorNo::BooleanExpressionOfSingleTrap);
}
void tc_error_TypeMismatchInConstantInitialization(TextPointer *where, const char *type) {
    Report(error, where, ErrorNo::TypeMismatchInConstantInitialization, type);
}
void tc_error_CantInitializeConstant(TextPointer *where, const char *type) {
    Report(error, where, ErrorNo::CantInitializeConstant, type);
}
// Overload for a combine function whose type does not fit, chosen when the second argument is a
// string. With + and T the text ends in "+ and T". A bare nullptr as second argument would fit
// both overloads and not compile.
void tc_error_ProductFunctionBad(TextPointer *where, const char *op, Identifier *type) {
    Report(error, where, ErrorNo::ProductFunctionTypeMismatch, op, type);
}
// These use the warning package, which has no hook, so compilation can still end with status 0.
void tc_warning_LocalSignalRedeclaration(TextPointer *where, Identifier *name) {
    Report(warning, where, WarningNo::LocalSignalRedeclaration, name);
}
void tc_warning_ExternalSignalRedeclaration(TextPointer *where, Identifier *name) {
    Report(warning, where, WarningNo::ExternalSignalRedeclaration, name);
}
void tc_warning_SymbolDenotesConstant(TextPointer *where, Identifier *name) {
    Report(warning, where, WarningNo::SymbolDenotesConstant, name);
}
void tc_warning_ExceptionRedeclaration(TextPointer *where, Identifier *name) {
    Report(warning, where, WarningNo::ExceptionRedeclaration, name);
}
// The spelling tc_Warning does not tell the package: this function and those down to the division
// by zero use warning, while the ones after that use minor_warning. Check the package in the body
// before changing how a message is treated.
void tc_Warning_MultipleHandlers(TextPointer *where, Identifier *name) {
    Report(warning, where, WarningNo::MultipleHandlers, name);
}
void tc_Warning_SymbolDenotesVariable(TextPointer *where, Identifier *name) {
    Report(warning, where, WarningNo::SymbolDenotesVariable, name);
}
void tc_Warning_TickPresent(TextPointer *where) { Report(warning, where, WarningNo::TickPresent); }
// Reported as a warning and not as an error, so a constant expression that overflows does not by
// itself make the run fail; the same holds for a division by a constant zero.
void tc_Warning_ConstantOverflow(TextPointer *where) { Report(warning, where, WarningNo::ConstantOverflow); }
void tc_Warning_ConstantDivisionByZero(TextPointer *where) {
    Report(warning, where, WarningNo::ConstantDivisionByZero);
}
// From here to the end the messages belong to minor_warning, which has a level of its own and,
// like warning, no effect on the error count.
void tc_Warning_CurrentOnOutputSignal(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::CurrentOnOutputSignal, name);
}
void tc_Warning_OutputSignalInOccurrence(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::OutputSignalInOccurrence, name);
}
void tc_Warning_InputSignalEmitted(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::InputSignalEmitted, name);
}
// Here several signals of a submodule are renamed by one signal, which is only a minor warning.
// The opposite case, one signal of the submodule renamed twice, is the error reported by
// tc_error_SignalTwiceRenamed. The same pairs exist for procedures, functions, tasks and types.
void tc_Warning_SignalRenamesNotOnce(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::SignalRenamesNotOnce, name);
}
void tc_Warning_ProcedureRenamesNotOnce(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::ProcedureRenamesNotOnce, name);
}
void tc_Warning_FunctionRenamesNotOnce(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::FunctionRenamesNotOnce, name);
}
void tc_Warning_TaskRenamesNotOnce(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::TaskRenamesNotOnce, name);
}
void tc_Warning_TypeRenamesNotOnce(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::TypeRenamesNotOnce, name);
}
void tc_Warning_SharedVariable(TextPointer *where, Identifier *name) {
    Report(minor_warning, where, MinorWarningNo::SharedVariable, name);
}
