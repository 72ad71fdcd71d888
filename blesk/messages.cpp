/*
 * Ties blesk's diagnostics to their texts: tables of wording, the global packages that print from
 * them, and a short function for each kind of report. A reporter loads its arguments into a shared
 * package with Arg, in the order of the marks #1, #2 and #3, then prints the text picked by its
 * number. Extra locator or trailing lines must go into the same package before Print. What follows
 * depends on the hook: the warning, trace and verbose packages have none, while the error packages
 * carry error_hook or exit_hook.
 */
#include "blesk/messages.h"

#include <cstddef>
#include <iostream>
#include <iterator>

#include "support/output_files.h"
#include "support/run_context.h"
#include "tessil/hooks.h"
#include "tessil/program_messages.h"

namespace blesk {

namespace {

// Holds nothing but the end mark. warning and blifVerbose are built on it, so they have no text of
// their own yet can still stand in the catalogue loops below.
const char *const noTexts[] = {nullptr};

// Numbers start at 1, so text n stands at place n - 1: BadVersion is 1 and takes the first entry.
// The order must follow ErrorNo, since the check below compares lengths and cannot see two texts
// swapped.
const char *const errorTexts[] = {
    "bad ssc version (must be ssc4_2 or ssc5)",
    "more than one ssc module",
    nullptr,
};
// The extra 1 is the closing nullptr: two texts and the end mark make 3, which equals Count (2) +
// 1. Count is written by hand in the enum, so a new message needs its text, its number and a new
// Count together.
static_assert(std::size(errorTexts) == size_t(ErrorNo::Count) + 1, "one number a text");

// SystemErrorNo adds CannotWriteOutputFile and OutputsMeet after the PRODUCER_SYSTEM_ERRORS
// numbers and raises Count by 2, so ProducerSystemTexts has to hold texts for those two as well.
static_assert(std::size(ProducerSystemTexts) == size_t(SystemErrorNo::Count) + 1, "one number a text");

const char *const traceTexts[] = {
    "time: #1  memory: #2 KBytes",
    "states: #1 actions: #2 chars: #3",
    "states: #1 actions: #2 shorts: #3",
    nullptr,
};

// A "%" of the texts is written twice: one alone marks a list argument.
const char *const blifWarningTexts[] = {
    "circuit \"#1\" has no #2",
    "equation \"#1\" has no %%incarn:%% pragma",
    "output signal \"#1\" is not used: setting it to 0",
    nullptr,
};
static_assert(std::size(blifWarningTexts) == size_t(BlifWarningNo::Count) + 1, "one number a text");

// Texts 6 to 10 and 14 point the user to -soft, and their reporters go through SoftHint. A new
// text of that sort needs the same route, or the driver's extra line is lost.
const char *const blifErrorTexts[] = {
    "type #1 not managed",
    "empty instance table",
    "no equations, cannot process any more",
    "missing %%inst:%% pragma in equation #1 (check components too)",
    "#1 in equation #2 used as input and output in instance #3",
    "not Pure Zembril: action call #1 does not use a counter\nuse -soft option",
    "not Pure Zembril: action #1: initial counter value must be a positive integer\nuse -soft option",
    "not Pure Zembril: action #1: function call expected\nuse -soft option",
    "not Pure Zembril: action #1: not an integer comparizon\nuse -soft option",
    "not Pure Zembril: action #1: counter variable expected\nuse -soft option",
    "bad register input expression in equation #1",
    "equation #1: bad action type ( action #2 )",
    "bad ssc format: compile with -seq option",
    "this code is not Pure Zembril (may be you forgot -soft option)",
    "test action #1 appears twice within the equation #2",
    nullptr,
};
static_assert(std::size(blifErrorTexts) == size_t(BlifErrorNo::Count) + 1, "one number a text");

const char *const blifSystemTexts[] = {
    "usage: -script script_file",
    "optimisation error",
    "optimisation error ( #1-$ )",
    "unknown option #1",
    "usage: -makefile: \"#1\" may hold only letters, digits and ._/+-",
    nullptr,
};
static_assert(std::size(blifSystemTexts) == size_t(BlifSystemErrorNo::Count) + 1, "one number a text");

// The text is nothing but its argument, so TraceMsg prints the caller's words with no wording
// around them.
const char *const blifTraceTexts[] = {"#1", nullptr};

}  // namespace

// A number has a meaning only together with its package: 1 is BadVersion in error but
// TypeNotManaged in blifError, though both share the BLESK row and ErrorLevel.
Message warning(BLESK, WarningLevel, noTexts, nullptr);
Message error(BLESK, ErrorLevel, errorTexts, error_hook);
Message syntaxError(BLESK, SyntaxErrorLevel, ProducerSyntaxTexts, error_hook);
Message systemError(BLESK, SystemErrorLevel, ProducerSystemTexts, exit_hook);
Message trace(BLESK, TraceLevel, traceTexts, nullptr);
Message verbose(BLESK, VerboseLevel, ProducerVerboseTexts, nullptr);
SimpleMessage finalMessage(BLESK, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
SimpleMessage internalError(BLESK, InternalErrorLevel, tessil::InternalErrorText("#1: #2\n"), exit_hook);
Message blifWarning(BLESK, WarningLevel, blifWarningTexts, nullptr);
Message blifError(BLESK, ErrorLevel, blifErrorTexts, error_hook);
Message blifSystemError(BLESK, SystemErrorLevel, blifSystemTexts, exit_hook);
Message blifTrace(BLESK, TraceLevel, blifTraceTexts, nullptr);
Message blifVerbose(BLESK, VerboseLevel, noTexts, nullptr);

// The order of this list is the order of the printed catalogue. finalMessage and internalError are
// in neither this list nor the next.
void PrintSsclMessages(std::ostream &out) {
    for (MessagePackage *p : {&warning, &error, &syntaxError, &systemError, &trace, &verbose})
        p->PrintAllMessages(out);
}

void PrintBleskMessages(std::ostream &out) {
    for (MessagePackage *p : {&blifWarning, &blifError, &blifSystemError, &blifTrace, &blifVerbose})
        p->PrintAllMessages(out);
}

void BadVersion_Fatal() { error.Print(ErrorNo::BadVersion); }
void MoreThanOneSccModule_Fatal() { error.Print(ErrorNo::MoreThanOneModule); }

void SyntaxError_Syntax(const char *file, int line, const char *token) {
    // The bare 1 picks the first entry of ProducerSyntaxTexts, for which messages.h declares no
    // enum; the verbose report below does likewise.
    syntaxError.FileLine(file, line).Arg(token).Print(1);
}

void ProducingCodeForModule_Verb(const char *module) { verbose.Arg(module).Print(1); }

void BadOptionD_Syst() { systemError.Print(SystemErrorNo::BadOptionD); }
void BadOptionB_Syst() { systemError.Print(SystemErrorNo::BadOptionB); }
void CannotOpenOutputFile_Syst(const char *file) {
    // Three numbers go along because the reason is not settled here: the file could not be opened,
    // it is also an input, or two outputs meet.
    brame::ReportUnmadeOutput(systemError, SystemErrorNo::CannotOpenOutputFile, SystemErrorNo::OutputIsInput,
                              SystemErrorNo::OutputsMeet, file);
}
void CannotWriteOutputFile_Syst(const char *file) { systemError.Arg(file).Print(SystemErrorNo::CannotWriteOutputFile); }

void TypeNotManaged_Fatal(const char *text) { blifError.Arg(text).Print(BlifErrorNo::TypeNotManaged); }
void EmptyInstanceTable_Fatal() { blifError.Print(BlifErrorNo::EmptyInstanceTable); }
void NoEquations_Fatal() { blifError.Print(BlifErrorNo::NoEquations); }
void MissingInstPragma_Fatal(int equation) { blifError.Arg(equation).Print(BlifErrorNo::MissingInstPragma); }
void InputOutputPort_Fatal(const char *text, int equation, int instance) {
    // With "x", 4 and 2 this reads: x in equation 4 used as input and output in instance 2.
    blifError.Arg(text).Arg(equation).Arg(instance).Print(BlifErrorNo::InputOutputPort);
}
namespace {
// The errors that send the user to -soft: under the driver, which takes no -soft of its own, a last
// line names the driver's way to pass it.
MessagePackage &SoftHint() {
    // The line has to be in the package before Print runs, so callers write SoftHint() where
    // blifError would stand and chain Arg and Print on the result.
    if (runcontext::InRun()) blifError.TrailingLines().Append("with zembril: -Lblif:-soft", 1);
    return blifError;
}
}  // namespace

void UseOnlyCounters_Fatal(int action, const char *object) {
    // With a null object no locator line is added, and the message names the action number alone.
    if (object) blifError.LocatorLines().Append(object, 1);
    SoftHint().Arg(action).Print(BlifErrorNo::UseOnlyCounters);
}
void UseIntExprForCounters_Fatal(int action) { SoftHint().Arg(action).Print(BlifErrorNo::UseIntExprForCounters); }
void IfFunctionExpected_Fatal(int action) { SoftHint().Arg(action).Print(BlifErrorNo::IfFunctionExpected); }
void BadComparaisonFunction_Fatal(int action) { SoftHint().Arg(action).Print(BlifErrorNo::BadComparaisonFunction); }
void NotCounterVariable_Fatal(int action) { SoftHint().Arg(action).Print(BlifErrorNo::NotCounterVariable); }
void BadRegExpr_Fatal(int equation) { blifError.Arg(equation).Print(BlifErrorNo::BadRegExpr); }
void BadExprInBoolExpr_Fatal(int equation, int action) {
    blifError.Arg(equation).Arg(action).Print(BlifErrorNo::BadExprInBoolExpr);
}
void BadSscFormat_Fatal() { blifError.Print(BlifErrorNo::BadSscFormat); }
void NotAPureCode_Fatal(const char *object) {
    blifError.LocatorLines().Append(object, 1);
    SoftHint().Print(BlifErrorNo::NotAPureCode);
}
void TestAppearsTwice_Fatal(int action, int equation) {
    // The action fills #1 and the equation #2, the reverse of BadExprInBoolExpr_Fatal. Both are
    // plain ints, so a swap would compile and print the wrong numbers.
    blifError.Arg(action).Arg(equation).Print(BlifErrorNo::TestAppearsTwice);
}
void BadOptionScript() { blifSystemError.Print(BlifSystemErrorNo::BadOptionScript); }
void UnknownOption_Syst(const char *text) { blifSystemError.Arg(text).Print(BlifSystemErrorNo::UnknownOption); }
void MakefileName_Syst(const char *name) { blifSystemError.Arg(name).Print(BlifSystemErrorNo::MakefileName); }
void TraceMsg(const char *text) { blifTrace.Arg(text).Print(1); }
void NotInputOrOuput_Warn(const char *circuit, const char *what) {
    blifWarning.Arg(circuit).Arg(what).Print(BlifWarningNo::NotInputOrOutput);
}
void NotIncarnation_Warn(int equation) {
    blifWarning.Arg(equation).Print(BlifWarningNo::NotIncarnation);
}
void UndefinedOutputSignal_Warn(const char *name) {
    blifWarning.Arg(name).Print(BlifWarningNo::UndefinedOutputSignal);
}

}  // namespace blesk
