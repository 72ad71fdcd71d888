#include "front/messages.h"

#include <cstdlib>
#include <iostream>

#include "front/identifier.h"
#include "front/lists.h"
#include "front/text_pointer.h"
#include "tessil/hooks.h"
#include "tessil/information.h"

int ErrorsDetected = 0;
const char *CodeFileName = "stdin";

static const char *const minor_warning_texts[] = {
    "`?' operator on output signal: #1",  // 1
    "output signal in occurrence: #1",  // 2
    "input signal emitted: #1",  // 3
    "several signals of submodule renamed by the same signal: #1",  // 4
    "several procedures of submodule renamed by the same procedure: #1",  // 5
    "several functions of submodule renamed by the same function: #1",  // 6
    "several tasks of submodule renamed by the same task: #1",  // 7
    "several types of submodule renamed by the same type: #1",  // 8
    "shared variable: #1",  // 9
    nullptr};

static const char *const warning_texts[] = {
    "local signal hides outer local signal: #1",  // 1
    "local signal hides interface signal: #1",  // 2
    "variable hides interface constant: #1",  // 3
    "exception hides outer exception: #1",  // 4
    "multiple handlers for exception: #1",  // 5
    "variable hides outer variable: #1",  // 6
    "signal tick already present",  // 7
    "obsolete option #1 ignored",  // 8
    nullptr};

static const char *const error_texts[] = {
    "already declared type: #1",  // 1
    "already declared constant or variable: #1",  // 2
    "already declared signal: #1",  // 3
    "already declared exception: #1",  // 4
    "already declared function: #1",  // 5
    "already declared procedure: #1",  // 6
    "already declared task: #1",  // 7
    "undeclared type: #1",  // 8
    "undeclared variable: #1",  // 9
    "undeclared signal: #1",  // 10
    "undeclared exception: #1",  // 11
    "undeclared function: #1",  // 12
    "undeclared procedure: #1",  // 13
    "undeclared task: #1",  // 14
    "combine function should be declared: #1(#2,#2):#2",  // 15
    "signal in relation should be input: #1",  // 16
    "shared variable: #1",  // 17
    "type mismatch in assignment: #1",  // 18
    "constant cannot be assigned to: #1",  // 19
    "no `?' for pure signal: #1",  // 20
    "no `?\?' for pure exception: #1",  // 21
    "type mismatch: expression should be of type #1",  // 22
    "type mismatch in repeat count: expression should be of type integer",  // 23
    "type mismatch in equality test",  // 24
    "type mismatch in function call (expression #1): #2",  // 25
    "missing arguments in function call: #1",  // 26
    "too many arguments in function call: #1",  // 27
    "type mismatch in procedure call (variable #1): #2",  // 28
    "type mismatch in procedure call (expression #1): #2",  // 29
    "type mismatch in exec (variable #1): #2",  // 30
    "type mismatch in exec (expression #1): #2",  // 31
    "missing variables in procedure call: #1",  // 32
    "missing expressions in procedure call: #1",  // 33
    "missing variables in exec: #1",  // 34
    "missing expressions in exec: #1",  // 35
    "too many variables in procedure call: #1",  // 36
    "too many expressions in procedure call: #1",  // 37
    "too many variables in exec: #1",  // 38
    "too many expressions in exec: #1",  // 39
    "constant as reference argument in procedure call #2: #3",  // 40
    "constant as reference argument in exec #2: #3",  // 41
    "expression is not constant",  // 42
    "type mismatch in occurrence: expression should be of type integer",  // 43
    "sensor used in signal occurrence: #1",  // 44
    "sensor used in pre: #1",  // 45
    "type mismatch in signal initialization: expression should be of type #1",  // 46
    "exception can not have an initial value",  // 47
    "only constant initial values are allowed for interface signals",  // 48
    "pure signal emitted with an expression: #1",  // 49
    "pure exception raised with an expression: #1",  // 50
    "type mismatch in signal emission: #1",  // 51
    "type mismatch in valued exception raising: #1",  // 52
    "missing expression in valued signal emission: #1",  // 53
    "missing expression in valued exception raising: #1",  // 54
    "sensor cannot be emitted: #1",  // 55
    "type mismatch in local variable initialization: #1",  // 56
    "signal of submodule already renamed: #1",  // 57
    "constant of submodule already renamed: #1",  // 58
    "function of submodule already renamed: #1",  // 59
    "procedure of submodule already renamed: #1",  // 60
    "task of submodule already renamed: #1",  // 61
    "type of submodule already renamed: #1",  // 62
    "signal #1 cannot be renamed",  // 63
    "predefined type #1 cannot be renamed",  // 64
    "predefined signal #1 cannot be redeclared",  // 65
    "sorry: #1 not yet implemented",  // 66
    "return signal cannot be emitted: #1",  // 67
    "undeclared return signal: #1",  // 68
    "signal #1 is not return signal",  // 69
    "return signal #1 used more than once in exec call",  // 70
    "wrong signal occurrence in await/exec. Must be: await <SIGNAL> exec",  // 71
    "boolean expression for single trap",  // 72
    "type mismatch: constant value should be of type: #1",  // 73
    "cannot initialize constant of type #1",  // 74
    "combine function type mismatch: #1 and #2",  // 75
    nullptr};

static const char *const system_error_texts[] = {
    "out of memory",  // 1
    "compilation stopped by user",  // 2
    "cannot open input file: #1",  // 3
    "cannot open output file: #1",  // 4
    "output file is an input file: #1",  // 5
    "cannot reopen standard input",  // 6
    "command error: #1 \n"
    "usage : zmblic [-v] [-w|-W] [-s] [-version] [-info]\n"
    "        [[-p1] [-v3] | [-ic8 [-main module] [-weakdog]]] [-shared_var]\n"
    "        [-B name] [-D dir]\n"
    "        [-stat]",  // 7
    "interrupted by user",  // 8
    nullptr};

static const char *const trace_texts[] = {
    "parsing: #1  type-checking: #2  coding: #3  memory: #4 KBytes",  // 1
    "trace: (#1): #2",  // 2
    "signal trace: #1",  // 3
    "constant trace: #1",  // 4
    "source file version: %1",  // 5
    nullptr};

static const char *const verbose_texts[] = {
    "parsing file: #1",  // 1
    "type-checking module: #1",  // 2
    "generating code for module: #1",  // 3
    nullptr};

static const char *const syntax_error_texts[] = {
    "last token \"#1\"",  // 1
    nullptr};

static const char final_text[] = "#1 error@1 during compilation";

static const char internal_error_text[] =
    "This message should never be printed.\n"
    "Please, make a bug report to \"zembril-bugs@@zembril.org\":\n"
    "   send a copy of this message together with your program and\n"
    "   the output of the command \"zembril -info\". Thank you.";

namespace front {
Message minor_warning(ZMBLIC, MinorWarningLevel, minor_warning_texts, nullptr);
Message warning(ZMBLIC, WarningLevel, warning_texts, nullptr);
Message error(ZMBLIC, ErrorLevel, error_texts, nullptr);
Message syntaxError(ZMBLIC, SyntaxErrorLevel, syntax_error_texts, nullptr);
Message systemError(ZMBLIC, SystemErrorLevel, system_error_texts, exit_hook);
Message trace(ZMBLIC, TraceLevel, trace_texts, nullptr);
Message verbose(ZMBLIC, VerboseLevel, verbose_texts, nullptr);
SimpleMessage finalMessage(ZMBLIC, FinalMessageLevel, final_text, nullptr);
SimpleMessage internalError(ZMBLIC, InternalErrorLevel, internal_error_text, exit_hook);
}  // namespace front

using namespace front;

void exit_hook() {
    std::cout.flush();
    std::exit(1);
}

void InternalError(const char *file, int line, const char *text) {
    internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();  // in case the hook was removed
}

void LocateMessage(MessagePackage &package, TextPointer *where) {
    package.FileLineColumn(TextPointer::GetSourceFileName(), int(where->GetLine()),
                           int(where->GetColumn()));
}

void syntax_PreNotImplemented(unsigned line, unsigned column) {
    ++ErrorsDetected;
    error.FileLineColumn(CodeFileName, int(line), int(column)).Arg("pre").Print(66);
}

void ParseError(const char *message, const char *token, unsigned line, unsigned column) {
    syntaxError.FileLineColumn(CodeFileName, int(line), int(column)).Arg(token).Arg(message).Print(1);
    ++ErrorsDetected;
}

void GiveUsage(const char *reason) { systemError.Arg(reason).Print(7); }

void c_system_CannotOpenInputFile(const char *file) { systemError.Arg(file).Print(3); }

void ObsoleteOptionWarning(const char *option) { warning.Arg(option).Print(8); }

void FinalMessage(int count) { finalMessage.Arg(long(count)).Print(1); }

void PrintAllMessages() {
    MessagePackage *listed[] = {&minor_warning, &warning, &error, &systemError,
                                &trace, &verbose, &syntaxError};
    for (MessagePackage *package : listed) package->PrintAllMessages(std::cout);
    std::cout.flush();
}

void OutOfStore() { systemError.Print(1); }

void tc_error_AlreadyDefinedType(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(1);
}

void tc_error_AlreadyDefinedConstantOrVar(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(2);
}

void tc_error_AlreadyDefinedSignal(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(3);
}

void tc_error_AlreadyDefinedException(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(4);
}

void tc_error_AlreadyDefinedFunction(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(5);
}

void tc_error_AlreadyDefinedProcedure(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(6);
}

void tc_error_AlreadyDefinedTask(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(7);
}

void tc_error_UndeclaredType(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(8);
}

void tc_error_UndeclaredVariable(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(9);
}

void tc_error_UndeclaredSignal(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(10);
}

void tc_error_UndeclaredException(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(11);
}

void tc_error_UndeclaredFunction(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(12);
}

void tc_error_UndeclaredProcedure(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(13);
}

void tc_error_UndeclaredTask(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(14);
}

void tc_error_ProductFunctionBad(TextPointer *where, Identifier *function, Identifier *type) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(function->str()).Arg(type->str()).Print(15);
}

void tc_error_BadSignalInRelation(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(16);
}

void tc_error_SharedVariable(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(17);
}

void tc_error_TypeMismatchInAssign(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(18);
}

void tc_error_ConstantAssigned(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(19);
}

void tc_error_CurrentOnPureSignal(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(20);
}

void tc_error_CurrentOnPureException(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(21);
}

void tc_error_TypeMismatchInExpression(TextPointer *where, const char *type) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(type).Print(22);
}

void tc_error_TypeMismatchInRepeatCountExpression(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(23);
}

void tc_error_TypeMismatchInEqualityTest(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(24);
}

void tc_error_TypeMismatchInFunctionCall(TextPointer *where, Identifier *function, unsigned position) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(long(position)).Arg(function->str()).Print(25);
}

void tc_error_MissingArgumentsInFunctionCall(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(26);
}

void tc_error_TooManyArgumentsInFunctionCall(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(27);
}

void tc_error_TypeMismatchInProcVariable(TextPointer *where, Identifier *procedure, unsigned position) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(long(position)).Arg(procedure->str()).Print(28);
}

void tc_error_TypeMismatchInProcExpression(TextPointer *where, Identifier *procedure, unsigned position) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(long(position)).Arg(procedure->str()).Print(29);
}

void tc_error_TypeMismatchInExecVariable(TextPointer *where, Identifier *task, unsigned position) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(long(position)).Arg(task->str()).Print(30);
}

void tc_error_TypeMismatchInExecExpression(TextPointer *where, Identifier *task, unsigned position) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(long(position)).Arg(task->str()).Print(31);
}

void tc_error_MissingVariablesInProc(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(32);
}

void tc_error_MissingExpressionsInProc(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(33);
}

void tc_error_MissingVariablesInExec(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(34);
}

void tc_error_MissingExpressionsInExec(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(35);
}

void tc_error_TooManyVariablesInProc(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(36);
}

void tc_error_TooManyExpressionsInProc(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(37);
}

void tc_error_TooManyVariablesInExec(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(38);
}

void tc_error_TooManyExpressionsInExec(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(39);
}

void tc_error_ConstantAsReferenceArgumentInProc(TextPointer *where, Identifier *procedure, Identifier *argument) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(argument->str()).Arg(procedure->str()).Arg(argument->str()).Print(40);
}

void tc_error_ConstantAsReferenceArgumentInExec(TextPointer *where, Identifier *task, Identifier *argument) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(argument->str()).Arg(task->str()).Arg(argument->str()).Print(41);
}

void tc_error_ExpressionIsNotConstant(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(42);
}

void tc_error_TypeMismatchInOccurrenceExpression(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(43);
}

void tc_error_SensorUsedInOccurrence(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(44);
}

void tc_error_SensorUsedInPre(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(45);
}

void tc_error_TypeMismatchInSignalInitialization(TextPointer *where, Identifier *type) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(type->str()).Print(46);
}

void tc_error_InitialValueForException(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(47);
}

void tc_error_NonConstantInitialValue(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(48);
}

void tc_error_PureSignalWithExpression(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(49);
}

void tc_error_PureExceptionWithExpression(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(50);
}

void tc_error_TypeMismatchInSignalEmit(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(51);
}

void tc_error_TypeMismatchInExcpRaise(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(52);
}

void tc_error_MissingExpressionInEmit(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(53);
}

void tc_error_MissingExpressionInExit(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(54);
}

void tc_error_SensorEmitted(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(55);
}

void tc_error_TypeMismatchInLocalVarInit(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(56);
}

void tc_error_SignalTwiceRenamed(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(57);
}

void tc_error_ConstantTwiceRenamed(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(58);
}

void tc_error_FunctionTwiceRenamed(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(59);
}

void tc_error_ProcedureTwiceRenamed(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(60);
}

void tc_error_TaskTwiceRenamed(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(61);
}

void tc_error_TypeTwiceRenamed(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(62);
}

void tc_error_IllegalSignalRenaming(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(63);
}

void tc_error_IllegalTypeRenaming(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(64);
}

void tc_error_PredefinedSignalRedeclared(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(65);
}

void tc_error_NotYetImplemented(TextPointer *where, const char *what) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(what).Print(66);
}

void tc_error_ReturnEmitted(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(67);
}

void tc_error_UndeclaredReturnSignal(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(68);
}

void tc_error_SignalIsNotReturnSignal(TextPointer *where, Identifier *name) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(name->str()).Print(69);
}

void tc_error_ReturnSignalAlreadyUsed(TextPointerList *places, Identifier *signal) {
    ++ErrorsDetected;
    TextPointerListIterator next(places);
    while (TextPointer *where = next()) LocateMessage(error, where);
    error.Arg(signal->str()).Print(70);
}

void tc_error_WrongOccurrenceInAwaitExec(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(71);
}

void tc_error_BooleanExpressionOfSingleTrap(TextPointer *where) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Print(72);
}

void tc_error_TypeMismatchInConstantInitialization(TextPointer *where, const char *type) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(type).Print(73);
}

void tc_error_CantInitializeConstant(TextPointer *where, const char *type) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(type).Print(74);
}

void tc_error_ProductFunctionBad(TextPointer *where, const char *op, Identifier *type) {
    ++ErrorsDetected;
    LocateMessage(error, where);
    error.Arg(op).Arg(type->str()).Print(75);
}

void tc_warning_LocalSignalRedeclaration(TextPointer *where, Identifier *name) {
    LocateMessage(warning, where);
    warning.Arg(name->str()).Print(1);
}

void tc_warning_ExternalSignalRedeclaration(TextPointer *where, Identifier *name) {
    LocateMessage(warning, where);
    warning.Arg(name->str()).Print(2);
}

void tc_warning_SymbolDenotesConstant(TextPointer *where, Identifier *name) {
    LocateMessage(warning, where);
    warning.Arg(name->str()).Print(3);
}

void tc_warning_ExceptionRedeclaration(TextPointer *where, Identifier *name) {
    LocateMessage(warning, where);
    warning.Arg(name->str()).Print(4);
}

void tc_Warning_MultipleHandlers(TextPointer *where, Identifier *name) {
    LocateMessage(warning, where);
    warning.Arg(name->str()).Print(5);
}

void tc_Warning_SymbolDenotesVariable(TextPointer *where, Identifier *name) {
    LocateMessage(warning, where);
    warning.Arg(name->str()).Print(6);
}

void tc_Warning_TickPresent(TextPointer *where) {
    LocateMessage(warning, where);
    warning.Print(7);
}

void tc_Warning_CurrentOnOutputSignal(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(1);
}

void tc_Warning_OutputSignalInOccurrence(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(2);
}

void tc_Warning_InputSignalEmitted(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(3);
}

void tc_Warning_SignalRenamesNotOnce(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(4);
}

void tc_Warning_ProcedureRenamesNotOnce(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(5);
}

void tc_Warning_FunctionRenamesNotOnce(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(6);
}

void tc_Warning_TaskRenamesNotOnce(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(7);
}

void tc_Warning_TypeRenamesNotOnce(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(8);
}

void tc_Warning_SharedVariable(TextPointer *where, Identifier *name) {
    LocateMessage(minor_warning, where);
    minor_warning.Arg(name->str()).Print(9);
}
