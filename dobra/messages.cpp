/*
 * Builds the program's message packages and the short report functions over them. A package joins
 * a processor head, a level, its texts and a hook; a report fills in the arguments with Arg and
 * picks a text by number with Print. ChangeProcessorNameInErrorMessages adapts the heads and the
 * header refusal to the options, so reports made before it still carry the initial ones.
 */
#include "dobra/messages.h"

#include <cstddef>
#include <iostream>
#include <iterator>

#include "common/frame.h"
#include "common/hooks.h"
#include "dobra/options.h"
#include "support/output_files.h"
#include "tessil/hooks.h"
#include "tessil/program_messages.h"

namespace {

// In the order of ErrorNo, which counts from 1: CascadeModuleNotFound is 4, the fourth text. The
// closing null makes the array one longer than Count.
const char *const errorTexts[] = {
    "bad source version (oc5 expected)",
    "bad source version (casc5 or oc5 expected)",
    "bad source version (ssc5 expected)",
    "cascade: module not found: #1",
    "cannot accept cascade oc code without -cascade option",
    nullptr,
};
static_assert(std::size(errorTexts) == size_t(ErrorNo::Count) + 1, "one number a text");

// Compares the counts only: two texts in swapped places would still compile and give the wrong
// report.
static_assert(std::size(ProducerSystemTexts) == size_t(SystemErrorNo::Count) + 1, "one number a text");

const char *const traceTexts[] = {
    "time: #1  memory: #2 KBytes",
    "#1 state(s), #2 action(s), #3 chars",
    "#1 state(s), #2 action(s), #3 shorts",
    nullptr,
};

}  // namespace

Message warning(DOBRA, WarningLevel, ProducerWarningTexts, nullptr);
// The hook decides how a report ends: error_hook prints the final count before leaving, exit_hook
// leaves without it, and the packages given null have no ending of their own.
Message error(DOBRA, ErrorLevel, errorTexts, error_hook);
Message syntaxError(DOBRA, SyntaxErrorLevel, ProducerSyntaxTexts, error_hook);
Message systemError(DOBRA, SystemErrorLevel, ProducerSystemTexts, exit_hook);
Message trace(DOBRA, TraceLevel, traceTexts, nullptr);
Message verbose(DOBRA, VerboseLevel, ProducerVerboseTexts, nullptr);
SimpleMessage finalMessage(DOBRA, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
SimpleMessage internalError(DOBRA, InternalErrorLevel, tessil::InternalErrorText("#1: #2\n"), exit_hook);

namespace {

// The report of a header of another format than the one the run reads: part of the messages'
// personality, fixed with their heads.
ErrorNo badVersion = ErrorNo::BadOcVersion;

}  // namespace

// The cascade option is tested before the mode, so a cascade run in ssc mode still refuses a
// header with the casc5 or oc5 text.
void ChangeProcessorNameInErrorMessages(const dobra::Options &o) {
    MessagePackage *packages[] = {&warning, &error, &syntaxError, &systemError, &trace, &verbose, &finalMessage,
                                  &internalError};
    for (MessagePackage *p : packages) p->ChangeProcessorName(o.ProcessorRow());
    badVersion = o.cascade ? ErrorNo::BadCascadeVersion
                 : o.mode == dobra::Mode::Ssc ? ErrorNo::BadSscVersion
                                              : ErrorNo::BadOcVersion;
}

void PrintAllMessages(std::ostream &out) {
    // The two SimpleMessage packages stay out: each holds a single text, not a table.
    MessagePackage *packages[] = {&warning, &error, &syntaxError, &systemError, &trace, &verbose};
    for (MessagePackage *p : packages) p->PrintAllMessages(out);
}

void BadVersion_Fatal() { error.Print(badVersion); }

void SyntaxError_Syntax(const char *file, int line, const char *token) {
    // Dump text still buffered in std::cout comes out before the report.
    std::cout.flush();
    syntaxError.FileLine(file, line).Arg(token).Print(1);
}

void ProducingCodeForModule_Verb(const char *module) { verbose.Arg(module).Print(1); }

void outOfStore_Syst() { systemError.Print(SystemErrorNo::OutOfMemory); }
void CannotOpenInputFile_Syst(const char *file) { systemError.Arg(file).Print(SystemErrorNo::CannotOpenInputFile); }
void CannotOpenOutputFile_Syst(const char *file) {
    brame::ReportUnmadeOutput(systemError, SystemErrorNo::CannotOpenOutputFile, SystemErrorNo::OutputIsInput,
                              SystemErrorNo::OutputsMeet, file);
}
void BadOptionD_Syst() { systemError.Print(SystemErrorNo::BadOptionD); }
void BadOptionB_Syst() { systemError.Print(SystemErrorNo::BadOptionB); }
void UnknownOption_Warn(const char *word) { warning.Arg(word).Print(1); }
void CannotWriteOutputFile_Syst() { systemError.Arg(MainOutputFileName()).Print(SystemErrorNo::CannotWriteOutputFile); }

void CannotHandleSubDags_Fatal() { InternalError("dobra_error", 49, "Unexpected sub-dag error"); }
