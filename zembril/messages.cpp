/*
 * Binds the driver's numbered texts to the message objects that the rest of the driver prints
 * through. A caller adds its values with Arg and then calls Print with the one-based position of a
 * text in its table. Whether the run goes on afterwards depends on the hook given to the object:
 * ErrorHook ends it, while nullptr leaves that to the caller.
 */
#include "zembril/messages.h"

#include "tessil/program.h"
#include "tessil/program_messages.h"
#include "zembril/cleanup.h"

namespace zembril {

namespace {

// Callers hold these positions as plain numbers, so a new text goes just before the nullptr;
// inserting one earlier would shift every later message.
const char *const warningTexts[] = {
    "obsolete option #1 ignored",
    "last #1 supersedes previous ones",
    "unknown option: #1",
    "several stop options (last one wins)",
    "unknown stop option (ignored): #1",
    "redundant keep option: #1",
    "unknown keep option: #1",
    "unknown suffix for file: #1",
    "file appears twice (ignored): #1",
    "incompatible options: target and stop (stop wins)",
    "incompatible options: stop (resp. target) and keep (stop (resp. target) wins)",
    "incompatible options: stop format unused (stop ignored)",
    "same target language appears more than once: #1",
    "target language unknown: #1",
    "file@2: #1 will not be compiled ",
    "several incompatible code generation options (last one wins)",
    "program #1 is not built/installed: #2",
    nullptr,
};

// #n stands for the n-th Arg: error 20 takes the files, their count and the road, in that order.
const char *const errorTexts[] = {
    "not a directory: #1",
    "directory is not writable: #1",
    "invalid backup option: #1",
    "risk of clobbering file: #1",
    "too many target languages",
    "no valid target language",
    "can not use format \"#1\" as target language",
    "unexpected end of arguments: #1 takes a value",
    "no file to compile",
    "program #1 is not built/installed: #2",
    "the chain folder is missing: #1",
    "#1 wrote nothing into #2",
    "a file name with a line end cannot be written into intermediate files: #1",
    "incompatible options: #1 and #2 (the causality analysis is on the equations road only)",
    "incompatible options: #1 and #2 (targets on two roads: run the driver once for each road)",
    "incompatible options: #1 and #2 (inline code has no simulation mode)",
    "#1 in #2: the output's folder and name are the driver's -D and -B",
    "base name names a folder, not a file: #1",
    "two outputs of the run would be written into one file: #1",
    "file@2: #1 cannot be compiled on the #3 road",
    "#1 names no file: the base name is empty",
    nullptr,
};

const char *const noTexts[] = {nullptr};

const char *const systemErrorTexts[] = {
    "out of memory",
    "killed by signal #1",
    "cannot create temporary file: #1",
    "cannot run command: #1",
    "cannot write on standard output",
    nullptr,
};

const char *const verboseTexts[] = {"#1", nullptr};

// Callers rely on not returning from an error: after error 8, GetNextArg would otherwise read past
// the last argument.
void ErrorHook() { ErrorExit(1); }

}  // namespace

Message warning(ZEMBRIL, WarningLevel, warningTexts, nullptr);
Message error(ZEMBRIL, ErrorLevel, errorTexts, ErrorHook);
Message syntaxError(ZEMBRIL, SyntaxErrorLevel, noTexts, nullptr);
Message systemError(ZEMBRIL, SystemErrorLevel, systemErrorTexts, nullptr);
Message verbose(ZEMBRIL, VerboseLevel, verboseTexts, nullptr);
SimpleMessage finalMessage(ZEMBRIL, FinalMessageLevel, "exit: errors during #1 (#2)", nullptr);
SimpleMessage internalError(ZEMBRIL, InternalErrorLevel, tessil::InternalErrorText(""), ErrorHook);

void CannotWriteOutput() { systemError.Print(5); }

// Called once output is written and before a successful exit. systemError has no hook, so the exit
// with status 1 has to be made here.
void CheckStandardOutput() {
    if (tessil::StandardOutputFailed()) {
        CannotWriteOutput();
        ErrorExit(1);
    }
}

}  // namespace zembril
