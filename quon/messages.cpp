#include "quon/messages.h"

#include <iostream>

#include "common/frame.h"
#include "common/hooks.h"
#include "quon/options.h"
#include "tessil/hooks.h"
#include "tessil/information.h"

namespace {

const char *const errorTexts[] = {
    "bad source version (oc5 expected)",
    "bad source version (casc5 or oc5 expected)",
    "bad source version (sc6 expected)",
    "bad source version (ssc5 expected)",
    "cascade: module not found: #1",
    "cannot accept cascade oc code without -cascade option",
    "cannot process more than one sc module",
    "cannot find hoblin.c file, check ZEMBRIL shell variable",
    "Bad version for hoblin.c file, check ZEMBRIL shell variable",
    "sorry, can't produce inline code with forward references to actions",
    nullptr,
};

const char *const syntaxTexts[] = {"last token \"#1\"", nullptr};

const char *const systemTexts[] = {
    "out of memory",
    "compilation stopped by user",
    "cannot open input file: #1",
    "cannot open output file: #1",
    "output file is an input file: #1",
    "cannot reopen standard input",
    "cannot lseek on the output file",
    "incompatible options: #1 and #2",
    "usage: -D dirname",
    "usage: -B basename",
    "tasks in array mode not yet implemented",
    "variables with initial value in array mode not yet implemented",
    nullptr,
};

const char *const traceTexts[] = {
    "time: #1  memory: #2 KBytes",
    "#1 state@1, #2 action@2, #3 char@3",
    "#1 state@1, #2 action@2, #3 short@3",
    "#1 state@1, #2 action@2",
    nullptr,
};

const char *const verboseTexts[] = {"producing code for module: #1", nullptr};

const char internalText[] =
    "#1: #2\n"
    "This message should never be printed.\n"
    "Please, make a bug report to \"zembril-bugs@@zembril.org\":\n"
    "   send a copy of this message together with your program and\n"
    "   the output of the command \"zembril -info\". Thank you.";

}  // namespace

Message error(QUON, ErrorLevel, errorTexts, error_hook);
Message syntaxError(QUON, SyntaxErrorLevel, syntaxTexts, error_hook);
Message systemError(QUON, SystemErrorLevel, systemTexts, exit_hook);
Message trace(QUON, TraceLevel, traceTexts, nullptr);
Message verbose(QUON, VerboseLevel, verboseTexts, nullptr);
SimpleMessage finalMessage(QUON, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
SimpleMessage internalError(QUON, InternalErrorLevel, internalText, exit_hook);

void ChangeProcessorNameInErrorMessages(Processor processor) {
    MessagePackage *packages[] = {&error, &syntaxError, &systemError, &trace, &verbose, &finalMessage, &internalError};
    for (MessagePackage *p : packages) p->ChangeProcessorName(processor);
}

void error_hook() {
    finalMessage.Arg(1L).Print(1);
    exit_hook();
}

void PrintAllMessages(std::ostream &out) {
    MessagePackage *packages[] = {&error, &systemError, &trace, &verbose, &syntaxError};
    for (MessagePackage *p : packages) p->PrintAllMessages(out);
}

void BadVersion_Fatal() { error.Print(QuonFlag ? 1 : SuctoFlag ? 3 : 4); }
void CascadeWithoutCascadeMode_Fatal() { error.Print(6); }
void MoreThanOneScModule_Fatal() { error.Print(7); }
void UnableToFindHoblinError_Fatal() { error.Print(8); }
void BadHoblinVersionError_Fatal() { error.Print(9); }

void SyntaxError_Syntax(const char *file, int line, const char *token) {
    std::cout.flush();
    syntaxError.FileLine(file, line).Arg(token).Print(1);
}

void ProducingCodeForModule_Verb(const char *module) { verbose.Arg(module).Print(1); }

void outOfStore_Syst() { systemError.Print(1); }
void CannotOpenInputFile_Syst(const char *file) { systemError.Arg(file).Print(3); }
void CannotOpenOutputFile_Syst(const char *file) { systemError.Arg(file).Print(4); }
void CannotLseekTheOutputFile_Syst() { systemError.Print(7); }
void IncompatibleOption_Syst(const char *a, const char *b) { systemError.Arg(a).Arg(b).Print(8); }
void BadOptionD_Syst() { systemError.Print(9); }
void BadOptionB_Syst() { systemError.Print(10); }
// A write that failed (full disk, closed pipe): the output file cannot be made.
void CannotWriteOutputFile_Syst() { systemError.Arg(MainOutputFileName()).Print(4); }

void CodeSizeInChar_Trace(int states, int actions, int entries) {
    trace.Arg(long(states)).Arg(long(actions)).Arg(long(entries)).Print(2);
}
void CodeSizeInShort_Trace(int states, int actions, int entries) {
    trace.Arg(long(states)).Arg(long(actions)).Arg(long(entries)).Print(3);
}
void AutomatonSize_Trace(int states, int actions) { trace.Arg(long(states)).Arg(long(actions)).Print(4); }

void CannotHandleSubDags_Fatal() { InternalError("quon_error", 58, "Unexpected sub-dag error"); }
