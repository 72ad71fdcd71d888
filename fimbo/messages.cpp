/*
 * Maps each condition fimbo can meet to a numbered message in one of its packages. A print
 * function gives the package its arguments and a number; the package finds the text by that number
 * and then runs its hook. Where the hook ends the run, the function closes with Unreachable to
 * keep its noreturn promise; warnings and verbose messages return to the caller. Numbers and texts
 * are matched by position, so the order of a table matters. RegisterMessages has to run before the
 * others.
 */
#include "fimbo/messages.h"

#include <cstddef>
#include <iostream>
#include <iterator>

#include "fimbo/settings.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "support/output_files.h"
#include "tessil/hooks.h"
#include "tessil/program.h"
#include "tessil/program_messages.h"

namespace fimbo {

namespace {

// Every error is the first and the last of its run.
void FatalErrorHook() {
    // error_hook leads to the final message with this count, so the count is set first. It is
    // assigned, not incremented, which keeps that line at "1 error(s)".
    NumberOfErrors = 1;
    error_hook();
}

const char *const noTexts[] = {nullptr};

// Number n prints entry n - 1, since the numbers start at 1: BadVersion is 1 and takes the first
// text.
const char *const errorTexts[] = {
    "bad ssc version (use ssc4_2, ssc5)",
    "more than one ssc module",
    nullptr,
};
// The size includes the closing null: 2 texts and the null make 3, which is Count + 1. A text
// added without a number stops the build; two swapped texts do not.
static_assert(std::size(errorTexts) == size_t(ErrorNo::Count) + 1, "one number a text");

static_assert(std::size(ProducerSystemTexts) == size_t(SystemErrorNo::Count) + 1, "one number a text");

const char *const traceTexts[] = {"time: #1  memory: #2 KBytes", nullptr};

// WarnMsg, MissingSignature_Warn and BadSignature_Warn pass 1, 2 and 3 as literals, so an entry
// moved here needs its number changed there.
const char *const sscWarningTexts[] = {
    "warning: #1",
    "missing signature information \nblif file and ctbl file may be incompatible",
    "signatures are different \nblif and ctbl files may incompatible",
    nullptr,
};

// #1 and #2 take the arguments in the order of the Arg calls.
const char *const sscErrorTexts[] = {
    "unknown wire : #1 ",
    "null net in wire : #1",
    "empty stack",
    "wire #1 is not driven",
    "logical cycle \nnets: %1\n#1",
    "Action #1 : previous action #2 not sorted ",
    "Net #1: null optimised reference",
    "dependencies cycle in action: #1",
    "node #1 is duplicated",
    "action input #1 is driven by logic",
    "register #1 has no initial value 0 or 1",
    "#1 line not read, but its wire #2 is used",
    nullptr,
};
static_assert(std::size(sscErrorTexts) == size_t(SscErrorNo::Count) + 1, "one number a text");

const char *const sscSystemTexts[] = {
    "usage: -ctbl file.ctbl",
    "missing input file",
    "unknown option #1",
    nullptr,
};
static_assert(std::size(sscSystemTexts) == size_t(SscSystemErrorNo::Count) + 1, "one number a text");

const char *const sscTraceTexts[] = {" trace : #1 ", nullptr};

// The bracketed digits label the terms of the equation count. With 2 registers (1), 1 added wire
// (2), 10 nets (3), 3 optimized (4), 1 call (5) and 4 used inputs (6), it is 10 - 3 + 2 + 1 + 1 +
// 4 = 15.
const char *const sscVerboseTexts[] = {
    "number of registers : #1 (1)",
    "number of wires added between registers : #1 (2)",
    "number of read nets : #1 ",
    "total number of nets : #1 (3)",
    "number of optimized nets : #1 (4)",
    "number of calls : #1 (5)",
    "number of equations (3-4+1+2+5+6): #1",
    "action #1 is unused",
    "input #1 is unused",
    "number of used inputs : #1 (6)",
    nullptr,
};
static_assert(std::size(sscVerboseTexts) == size_t(SscVerboseNo::Count) + 1, "one number a text");

// What the output stream holds goes out before a report.
void FlushOutput() { std::cout.flush(); }

}  // namespace

// The last argument is the hook run after a print: null lets the run go on, FatalErrorHook ends it
// with the error count, exit_hook ends it without one.
Message warning(FIMBO, WarningLevel, noTexts, nullptr);
Message error(FIMBO, ErrorLevel, errorTexts, FatalErrorHook);
Message syntaxError(FIMBO, SyntaxErrorLevel, ProducerSyntaxTexts, FatalErrorHook);
Message systemError(FIMBO, SystemErrorLevel, ProducerSystemTexts, exit_hook);
Message trace(FIMBO, TraceLevel, traceTexts, nullptr);
Message verbose(FIMBO, VerboseLevel, ProducerVerboseTexts, nullptr);
SimpleMessage finalMessage(FIMBO, FinalMessageLevel, "#1 error(s) during compilation", nullptr);
SimpleMessage internalError(FIMBO, InternalErrorLevel, tessil::InternalErrorText("#1: #2\n"), exit_hook);
Message sscWarning(FIMBO, WarningLevel, sscWarningTexts, nullptr);
Message sscError(FIMBO, ErrorLevel, sscErrorTexts, FatalErrorHook);
Message sscSystemError(FIMBO, SystemErrorLevel, sscSystemTexts, exit_hook);
Message sscTrace(FIMBO, TraceLevel, sscTraceTexts, nullptr);
Message sscVerbose(FIMBO, VerboseLevel, sscVerboseTexts, nullptr);

// The shared library keeps working with these packages after the local m is gone: the pointers
// lead to namespace-scope objects, which live as long as the program.
void RegisterMessages() {
    CommonMessages m;
    m.syntaxError = &syntaxError;
    m.systemError = &systemError;
    m.finalMessage = &finalMessage;
    m.outOfMemory = int(SystemErrorNo::OutOfMemory);
    m.cannotOpenInputFile = int(SystemErrorNo::CannotOpenInputFile);
    m.cannotOpenOutputFile = int(SystemErrorNo::CannotOpenOutputFile);
    SetCommonMessages(m);
    tessil::StartProgram({"fimbo", "blif --> ssc4_2/ssc5",
                          {&warning, &error, &syntaxError, &systemError, &trace, &verbose, &sscWarning,
                           &sscError, &sscSystemError, &sscTrace, &sscVerbose},
                          nullptr});
}

// A null stream mutes this package alone; errors have packages of their own and still appear.
void SilenceWarnings() { sscWarning.SetStream(nullptr); }

// The hooks of the system-error packages end the run; the calls below never come back.
[[noreturn]] static void Unreachable() { std::exit(1); }

void BadOptionCtbl_Syst() {
    sscSystemError.Print(SscSystemErrorNo::BadOptionCtbl);
    Unreachable();
}
void MissingInputFile_Syst() {
    sscSystemError.Print(SscSystemErrorNo::MissingInputFile);
    Unreachable();
}
// Arg comes before Print because Print runs the hook, which exits.
void UnknownOption_Syst(const char *word) {
    sscSystemError.Arg(word).Print(SscSystemErrorNo::UnknownOption);
    Unreachable();
}
void BadOptionD_Syst() {
    systemError.Print(SystemErrorNo::BadOptionD);
    Unreachable();
}
void BadOptionB_Syst() {
    systemError.Print(SystemErrorNo::BadOptionB);
    Unreachable();
}
void CannotOpenOutputFile_Syst(const char *name) {
    FlushOutput();
    brame::ReportUnmadeOutput(systemError, SystemErrorNo::CannotOpenOutputFile, SystemErrorNo::OutputIsInput,
                              SystemErrorNo::OutputsMeet, name);
    Unreachable();
}
void CannotWriteOutputFile_Syst(const char *name) {
    FlushOutput();
    systemError.Arg(name).Print(SystemErrorNo::CannotWriteOutputFile);
    Unreachable();
}

void BadVersion_Fatal() {
    error.Print(ErrorNo::BadVersion);
    Unreachable();
}
void UnknownWire_Fatal(const char *name) {
    sscError.Arg(name).Print(SscErrorNo::UnknownWire);
    Unreachable();
}
void NullNet_Fatal(const char *name) {
    sscError.Arg(name).Print(SscErrorNo::NullNet);
    Unreachable();
}
void EmptyStack_Fatal() {
    sscError.Print(SscErrorNo::EmptyStack);
    Unreachable();
}
void WireNotDriven_Fatal(const char *name) {
    sscError.Arg(name).Print(SscErrorNo::WireNotDriven);
    Unreachable();
}
void NullOptimisedRef_Fatal(const char *name) {
    sscError.Arg(name).Print(SscErrorNo::NullOptimisedRef);
    Unreachable();
}
void DependencieCycle(const char *name) {
    sscError.Arg(name).Print(SscErrorNo::DependencyCycle);
    Unreachable();
}
void ActionInputDriven_Fatal(const char *name, const char *file, int line) {
    sscError.FileLine(file, line).Arg(name).Print(SscErrorNo::ActionInputDriven);
    Unreachable();
}
void RegisterWithoutValue_Fatal(const char *name, const char *file, int line) {
    sscError.FileLine(file, line).Arg(name).Print(SscErrorNo::RegisterWithoutValue);
    Unreachable();
}
// kind fills #1 and name fills #2: ".gate" and "x" print ".gate line not read, but its wire x is
// used".
void DroppedLineUsed_Fatal(const char *kind, const char *name, const char *file, int line) {
    sscError.FileLine(file, line).Arg(kind).Arg(name).Print(SscErrorNo::DroppedLineUsed);
    Unreachable();
}
// The position comes from the line lexer, so this overload suits a call made while the line at
// fault is being read. Binding runs later and passes the recorded line to the other overload.
void DuplicatedNode(const char *name) { DuplicatedNode(name, LineLexerFile(), LineLexerLine()); }
void DuplicatedNode(const char *name, const char *file, int line) {
    sscError.FileLine(file, line).Arg(name).Print(SscErrorNo::DuplicatedNode);
    Unreachable();
}
void SyntaxError_Syntax(const char *file, int line, const char *token) {
    FlushOutput();
    syntaxError.FileLine(file, line).Arg(token).Print(1);
    Unreachable();
}

void WarnMsg(const char *text) { sscWarning.Arg(text).Print(1); }
void MissingSignature_Warn() { sscWarning.Print(2); }
void BadSignature_Warn() { sscWarning.Print(3); }

void ProducingCodeForModule_Verb(const char *module) { verbose.Arg(module).Print(1); }

}  // namespace fimbo
