/*
 * Holds the texts of tolk's diagnostics, builds one message object per severity from them, and
 * provides the ways a run reports and ends. A caller fills the placeholders with Arg and picks a
 * text with Print. The hook given to a message's constructor sets its consequence: syntax errors
 * and errors add to NumberOfErrors, which main reads after binding to choose between BadExit and
 * GoodExit, while system and internal errors go to the package's exit hook. Warnings and traces
 * have no hook and leave the count alone.
 */
#include "tolk/messages.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <iostream>

#include "tessil/hooks.h"
#include "tessil/program.h"
#include "tessil/program_messages.h"
#include "tolk/lexer.h"
#include "tolk/options.h"

namespace tolk {

namespace {

// #1, #2 and so on are filled by the Arg calls in their order, so rewording a text must keep the
// numbering its callers rely on.
const char *const minor_warning_texts[] = {
    "already defined constant #1 in #2",
    "renaming overrides capture: signal #1 in #2",
    "signal #1 in #2 lost its initial value through capture",
    "output signal #1 in #2 renamed by an input signal",
    "input signal #1 in #2 renamed by an output signal",
    "type #1 in #2 captured in non-parent module",
    "constant #1 in #2 captured in non-parent module",
    "function #1 in #2 captured in non-parent module",
    "procedure #1 in #2 captured in non-parent module",
    "task #1 in #2 captured in non-parent module",
    "module #1 already defined with another type",
    "a module #1 with an incompatible type was rejected",
    "could not find a module named #1 with a correct type",
    "could not find a module named #1",
    nullptr};
// The extra one is the closing nullptr. Only the number of texts is checked: two texts swapped
// against their enumerators would still compile and print the wrong message.
static_assert(std::size(minor_warning_texts) == size_t(MinorWarningNo::Count) + 1, "one number a text");

const char *const warning_texts[] = {"problem in input code (module #1): #2", nullptr};
static_assert(std::size(warning_texts) == size_t(WarningNo::Count) + 1, "one number a text");

const char *const error_texts[] = {
    "bad ic version (expected: ic[56] or lc[56])",
    "bad ic version (expected: ic7(8))",
    "unknown version #1",
    "already defined module #1",
    "global constant #1 not found",
    "no declared signal in #1",
    "type mismatch: constant #1 in #2",
    "type mismatch: function #1 in #2",
    "type mismatch: procedure #1 in #2",
    "type mismatch: signal #1 in #2",
    "type mismatch: sensor #1 in #2",
    "type mismatch: task #1 in #2",
    "undeclared #1 #2 in #3",
    "undeclared sensor #1 in #2",
    "undeclared signal #1 in #2",
    "cyclic instantiation module structure: #1-$, #1",
    "unknown main module: #1 ",
    "unknown option: -#1",
    "not implemented: different return level",
    "non-return signal #1 in #2 renamed by a return signal",
    "return signal #1 in #2 renamed by a non-return signal",
    "return signal #1 in #2 used more than once in exec call",
    "exec call using unproper signal as return",
    "type #1 renamed to wrong predefined type",
    "unknown pre-defined signal index: #1",
    "cannot rename or redefine initialized constant: constant #1 in #2",
    "initialized constant mismatch: constant #1 in #2 and #3",
    "wrong incarnation indices in Run net",
    "error in input code (module #1): #2",
    nullptr};
static_assert(std::size(error_texts) == size_t(ErrorNo::Count) + 1, "one number a text");

const char *const syntax_texts[] = {"#1, last token: #2", nullptr};
static_assert(std::size(syntax_texts) == size_t(SyntaxErrorNo::Count) + 1, "one number a text");

// The texts come from a shared macro, so a change to that list must be matched in SystemErrorNo or
// the assertion below stops the build.
const char *const system_texts[] = {CHAIN_SYSTEM_TEXTS, nullptr};
static_assert(std::size(system_texts) == size_t(SystemErrorNo::Count) + 1, "one number a text");

const char *const trace_texts[] = {
    "parsing: #1  binding: #2  memory: #3 KBytes",
    "trace: (#1): #2",
    "trace: #1",
    "trace: #1 #2 added as #3 +++",
    "trace: #1 #2 captured by #3",
    "trace: #1 #2 renamed by #3",
    "trace: #1 #2 connected to #3 ===",
    nullptr};
static_assert(std::size(trace_texts) == size_t(TraceNo::Count) + 1, "one number a text");

const char *const verbose_texts[] = {
    "binding module: #1",
    "parsing module: #1",
    "doing topological analysis",
    nullptr};
static_assert(std::size(verbose_texts) == size_t(VerboseNo::Count) + 1, "one number a text");

void exit_hook_local() {
    ::exit_hook();
}

}  // namespace

Message minor_warning(TOLK, MinorWarningLevel, minor_warning_texts, nullptr);
Message warning(TOLK, WarningLevel, warning_texts, nullptr);
Message syntaxError(TOLK, SyntaxErrorLevel, syntax_texts, CountError);
Message error(TOLK, ErrorLevel, error_texts, CountError);
Message systemError(TOLK, SystemErrorLevel, system_texts, exit_hook_local);
SimpleMessage internalError(TOLK, InternalErrorLevel, tessil::InternalErrorText(""), exit_hook_local);
SimpleMessage finalMessage(TOLK, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
// The leading :: takes the global TraceLevel, a message level; a plain TraceLevel would be looked
// up in tolk first.
Message trace(TOLK, ::TraceLevel, trace_texts, nullptr);
Message verbose(TOLK, VerboseLevel, verbose_texts, nullptr);

int NumberOfErrors = 0;

void CountError() {
    NumberOfErrors++;
}

void CannotWriteOutput() { systemError.Arg("stdout").Print(SystemErrorNo::CannotOpenOutputFile); }

void GoodExit() { tessil::ExitProgram(0); }

// Does not return. Pending output is flushed first, so it comes out ahead of the final count and
// is not lost if the run ends in abort, which flushes no C++ stream.
void BadExit(int status) {
    std::cout.flush();
    std::cerr.flush();
    finalMessage.Arg(long(NumberOfErrors)).Print(1);
    // With any debug bit set the run aborts and status goes unused; the mask -1 has every bit set,
    // so Trace is sure to print here.
    if (DebugLevel != 0) {
        Trace(-1, "debug on - core dumped");
        std::cerr.flush();
        abort();
    }
    exit(status);
}

// Prints only when mask shares a bit with DebugLevel, and shows the shared bits: with DebugLevel
// 6, mask 3 prints "trace: (2): ..." and mask 1 prints nothing.
void Trace(int mask, const char *text) {
    int selected = mask & DebugLevel;
    if (selected != 0)
        trace.Arg(long(selected)).Arg(text).Print(TraceNo::Debug);
}

void PathTrace(const char *text) {
    if (TraceLevel != 0)
        trace.Arg(text).Print(TraceNo::Path);
}

// Installed by main as the new handler. It must not return, since operator new would then try the
// same allocation again.
void OutOfMemory() {
    // Reporting allocates too; should that fail as well, the run ends with what was said.
    static bool reporting = false;
    // A failed allocation during the report calls this handler again; _Exit runs no exit handlers
    // or destructors, so nothing there can allocate and recurse.
    if (reporting) std::_Exit(1);
    reporting = true;
    systemError.Print(SystemErrorNo::OutOfMemory);
    BadExit(1);  // the package's hook has ended the run already
}

}  // namespace tolk
