// The message packages of vetch and the small reporting functions the analyser calls.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "causality/vetch.h"
#include "support/errors.h"
#include "support/output_files.h"
#include "tessil/program_messages.h"

namespace vetch {

// Keeps the numbered texts of the analyser's messages, the message objects built on them, and the
// functions that report a problem or end the run. A reporting function fills in the arguments,
// removes the header file where needed and prints a text by its number, counted from 1, so the
// order of the texts matters. For the levels that have a hook, vetch_exit_hook then decides
// whether the process ends. It goes by the shared flag hookEndsRun, which a caller clears just
// before an error that the run has to survive.
static const char *const SystemTexts[] = {
    "out of memory", "cannot open input file: #1", "cannot reopen standard input",
    "cannot open output file: #1", "unknown option: #1", "missing input file", "usage: -D dirname",
    "usage: -B basename", "cannot write output file: #1", "output file is an input file: #1",
    "two outputs would be written into one file: #1 and #2", nullptr};
static const char *const SyntaxTexts[] = {"syntax error: \"#1\", last token \"#2\"", nullptr};
static const char *const ErrorTexts[] = {
    "The program is NOT constructive.", "Breaking the single condition.",
    "Cyclic dependency exists between outputs.", "Static cycles or instantaneous loop.",
    "Can not find a static order for these #1 actions.", "VuZuZ Failure.",
    "The program is NOT constructive.\n\n" CYCLE_DESCRIPTION_TEXT, nullptr};
// Text 5 already has the dash before #1, so PostProcessMode passes the bare word: "cofactor" gives
// "-inc option cancels -cofactor option".
static const char *const WarningTexts[] = {
    "Conflict between \"#1\" and \"#2\" modes. \"#2\" mode wins",
    "Multiply defined basename. The first given is kept (#1)",
    "Multiply defined directory name. The first given is kept (#1)",
    "Conflict between -cofactor and \"#2\" modes. \"#2\" mode wins", "-inc option cancels -#1 option",
    "In the SC code, source pragmas are absent or incomplete.\n"
    "Can not display information on the causality error",
    "No display can be opened: the causality error is shown as text only", nullptr};
static const char *const TraceTexts[] = {
    "#1", "Number of vertices before network pre-processing : #1",
    "Number of vertices after network pre-processing : #1",
    "Number of vertices after network BDDs pre-processing : #1", nullptr};
static const char *const NoTexts[] = {nullptr};

// Whether the next error that reaches the hook ends the run; the status it ends with.
static bool hookEndsRun = true;
constexpr int ErrorExitStatus = 1;

// Removes the header file and the unfinished outputs before std::exit, since nothing after that
// call runs here.
static void vetch_exit_hook() {
    if (hookEndsRun) {
        RemoveHeaderFile();
        RemovePartialOutputs();
        std::cout.flush();
        std::cerr.flush();
        std::exit(ErrorExitStatus);
    }
    // One clearing of the flag spares one error only: the next one ends the run unless its caller
    // clears the flag again.
    hookEndsRun = true;
}

Message syntaxError(VETCH, SyntaxErrorLevel, SyntaxTexts, nullptr);
Message systemError(VETCH, SystemErrorLevel, SystemTexts, vetch_exit_hook);
Message error(VETCH, ErrorLevel, ErrorTexts, vetch_exit_hook);
Message warning(VETCH, WarningLevel, WarningTexts, nullptr);
Message trace(VETCH, TraceLevel, TraceTexts, nullptr);
Message verbose(VETCH, VerboseLevel, NoTexts, nullptr);
SimpleMessage finalMessage(VETCH, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
SimpleMessage internalError(VETCH, InternalErrorLevel, tessil::InternalErrorText("#1\n"), vetch_exit_hook);

std::string TheHeaderFileName;

void RemovePartialOutputs() { brame::RemoveOutputFiles(); }

// The name is cleared after the unlink, so a second call does nothing; the error functions, the
// hook and main may each call this in one run.
void RemoveHeaderFile() {
    if (!TheHeaderFileName.empty()) {
        unlink(TheHeaderFileName.c_str());
        TheHeaderFileName.clear();
    }
}

// The three numbers pick texts of SystemTexts: the file cannot be opened, the output is also an
// input, two outputs share one file.
void CannotOpenOutputFile_Syst(const char *name) {
    brame::ReportUnmadeOutput(systemError, 4, 10, 11, name);
}
void CannotWriteOutputFile_Syst(const char *name) { systemError.Arg(name).Print(9); }
void MissingInputFile_Syst() { systemError.Print(6); }
void BadOptionD_Syst() { systemError.Print(7); }
void BadOptionB_Syst() { systemError.Print(8); }

// Errors 1, 2 and 4 end the run only with -no_kiv.
static void AnalysisError(int number, bool endsRun) {
    if (!endsRun) hookEndsRun = false;
    RemoveHeaderFile();
    error.Print(number);
}

// DescribeCycle must fill the arguments of the error before text 7 is printed. Without places
// there is nothing to describe and the plain text 1 is used.
void NotCausal(bool endsRun, const UnstableCycle &cycle) {
    if (cycle.places.empty()) return AnalysisError(1, endsRun);
    DescribeCycle(error, cycle.signals, cycle.places);
    AnalysisError(7, endsRun);
}
void BreakSingleCondition(bool endsRun) { AnalysisError(2, endsRun); }
void StaticCyclesError(bool endsRun) { AnalysisError(4, endsRun); }

void OutputOrderCycleError(long count) {
    RemoveHeaderFile();
    error.Arg(count).Print(5);
}

void OutputOrderCycleError(const char *word) {
    RemoveHeaderFile();
    error.Arg(word).Print(5);
}

void CyclicDependenciesBetweenOutputsMessageAndExit() {
    RemoveHeaderFile();
    error.Print(3);
}

void CyclicDependenciesBetweenOutputsNoMessageAndExit() {
    RemoveHeaderFile();
    vetch_exit_hook();
}

void CyclicDependenciesBetweenOutputsMessageNoExit() {
    RemoveHeaderFile();
    hookEndsRun = false;
    error.Print(3);
}

void VuZuZFailure() {
    RemoveHeaderFile();
    RemovePartialOutputs();
    // An earlier error may have left the flag cleared; a failure of the kit has to end the run all
    // the same.
    hookEndsRun = true;
    error.Print(6);
    std::exit(1);  // the hook has ended the run already
}

void NoSourcePragmaWarning() { warning.Print(6); }
// Shown without -w too: the user asked for the display and does not get it.
void NoDisplayWarning() {
    // PostProcessMode leaves this stream null without -w, so it is switched to standard error for
    // one message and then put back.
    std::ostream *was = warning.GetStream();
    warning.SetStream(&std::cerr);
    warning.Print(7);
    warning.SetStream(was);
}

void EndWithoutDisplay() {
    hookEndsRun = true;
    vetch_exit_hook();
    std::exit(ErrorExitStatus);
}
void VetchTrace(const std::string &text) { trace.Arg(text.c_str()).Print(1); }
void VetchWarning(const char *text) { warning.Arg(text).Print(1); }

void VetchError(const char *text) {
    NumberOfErrors++;
    error.Arg(text).Print(1);
}

void CInternalError(const char *file, int line, const char *text) {
    RemoveHeaderFile();
    internalError.FileLine(file, line).Arg(text).Print(1);
    std::exit(1);
}

// Both streams are flushed first so that the count follows the earlier output. The status is 1
// even when the count is zero.
void ExitWithErrors() {
    std::cout.flush();
    std::cerr.flush();
    if (NumberOfErrors != 0) finalMessage.Arg(long(NumberOfErrors)).Print(1);
    hookEndsRun = true;
    vetch_exit_hook();
    std::exit(1);
}

}  // namespace vetch
