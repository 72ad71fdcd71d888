/*
 * Holds the catalogues of message texts, binds each to a package with its level and hook, and
 * offers the small functions through which the program reports. A report function typically fills
 * the marks #1, #2 and #3 by the order of its Arg calls, then prints by a number from the enums of
 * the header. What follows a message is the business of the package's hook, not of the report
 * function. The refusal of a wrong header also depends on state kept here:
 * ChangeProcessorNameInErrorMessages sets it together with the message heads, so the format must
 * be passed there before such a refusal is printed.
 */
#include "quon/messages.h"

#include <cstddef>
#include <iostream>
#include <iterator>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "quon/options.h"
#include "support/output_files.h"
#include "tessil/hooks.h"
#include "tessil/information.h"

namespace {

// Numbers count from 1: ErrorNo::ModuleTwice is 13 and stands for the thirteenth text, with
// nullptr closing the list. A text put in the middle shifts the numbers behind it, so its
// enumerator must go to the same place in messages.h.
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
    "module #1: a word of C or a name of its library cannot name the module's functions",
    "modules #1 and #2: the names of the C functions of one would be those of the other",
    "module #1 in #2 and again in #3: one C file cannot define its functions twice",
    nullptr,
};
// The extra element is the closing nullptr: 13 texts make an array of 14. Only sizes are compared,
// so two texts in swapped places still compile and are printed for each other's numbers.
static_assert(std::size(errorTexts) == size_t(ErrorNo::Count) + 1, "one number a text");

const char *const syntaxTexts[] = {"last token \"#1\"", nullptr};
static_assert(std::size(syntaxTexts) == size_t(SyntaxErrorNo::Count) + 1, "one number a text");

// PRODUCER_SYSTEM_TEXTS must expand to as many texts as PRODUCER_SYSTEM_ERRORS has enumerators. Of
// the 14 numbers, four belong to the texts added here, which leaves 10 for the macro.
const char *const systemTexts[] = {
    PRODUCER_SYSTEM_TEXTS,
    "tasks in array mode not yet implemented",
    "variables with initial value in array mode not yet implemented",
    PRODUCER_WRITE_FAILED_TEXT,
    PRODUCER_OUTPUTS_MEET_TEXT,
    nullptr,
};
static_assert(std::size(systemTexts) == size_t(SystemErrorNo::Count) + 1, "one number a text");

const char *const traceTexts[] = {
    "time: #1  memory: #2 KBytes",
    "#1 state@1, #2 action@2, #3 char@3",
    "#1 state@1, #2 action@2, #3 short@3",
    "#1 state@1, #2 action@2",
    nullptr,
};
static_assert(std::size(traceTexts) == size_t(TraceNo::Count) + 1, "one number a text");

const char *const verboseTexts[] = {"producing code for module: #1", nullptr};
static_assert(std::size(verboseTexts) == size_t(VerboseNo::Count) + 1, "one number a text");

}  // namespace

// With no hook, nothing is run after the message; trace and verbose are built the same way.
Message warning(QUON, WarningLevel, ProducerWarningTexts, nullptr);
Message error(QUON, ErrorLevel, errorTexts, error_hook);
Message syntaxError(QUON, SyntaxErrorLevel, syntaxTexts, error_hook);
Message systemError(QUON, SystemErrorLevel, systemTexts, exit_hook);
Message trace(QUON, TraceLevel, traceTexts, nullptr);
Message verbose(QUON, VerboseLevel, verboseTexts, nullptr);
// main registers this object before it analyses the options, so an error found in the options can
// already use it.
SimpleMessage finalMessage(QUON, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
SimpleMessage internalError(QUON, InternalErrorLevel, tessil::InternalErrorText("#1: #2\n"), exit_hook);

namespace {

// The report of a header of another format than the one the run reads: part of the messages'
// personality, fixed with their heads.
ErrorNo badVersion = ErrorNo::BadOcVersion;

}  // namespace

// Meant for the start of the run, once the format is known: a message printed earlier has the old
// head.
void ChangeProcessorNameInErrorMessages(InputFormat format) {
    MessagePackage *packages[] = {&warning, &error, &syntaxError, &systemError, &trace, &verbose, &finalMessage,
                                  &internalError};
    for (MessagePackage *p : packages) p->ChangeProcessorName(ProcessorRow(format));
    // A format that is neither Oc nor Sc takes the ssc text. The initial value is the oc one, so
    // the reports are consistent even before the first call.
    badVersion = format == InputFormat::Oc   ? ErrorNo::BadOcVersion
                 : format == InputFormat::Sc ? ErrorNo::BadScVersion
                                             : ErrorNo::BadSscVersion;
}

// Covers the packages that have a numbered catalogue; finalMessage and internalError hold a single
// text each and are left out.
void PrintAllMessages(std::ostream &out) {
    MessagePackage *packages[] = {&warning, &error, &systemError, &trace, &verbose, &syntaxError};
    for (MessagePackage *p : packages) p->PrintAllMessages(out);
}

void BadVersion_Fatal() { error.Print(badVersion); }
void CascadeWithoutCascadeMode_Fatal() { error.Print(ErrorNo::CascadeWithoutCascadeMode); }
void MoreThanOneScModule_Fatal() { error.Print(ErrorNo::MoreThanOneScModule); }
// The file and line come from the current reading position, so this is to be called while the
// module's input is being read.
void ModuleNameOfC_Fatal(const char *module) {
    error.FileLine(ReportedFile(), ReportedLine()).Arg(module).Print(ErrorNo::ModuleNameOfC);
}
void ModuleNamesClash_Fatal(const char *module, const char *other) {
    error.FileLine(ReportedFile(), ReportedLine()).Arg(module).Arg(other).Print(ErrorNo::ModuleNamesClash);
}
// Gives no file and line, since the text itself names both inputs. main can also call it while it
// scans the names ahead, when no reader exists yet.
void ModuleTwice_Fatal(const char *module, const char *first, const char *second) {
    error.Arg(module).Arg(first).Arg(second).Print(ErrorNo::ModuleTwice);
}
void UnableToFindHoblinError_Fatal() { error.Print(ErrorNo::HoblinNotFound); }
void BadHoblinVersionError_Fatal() { error.Print(ErrorNo::BadHoblinVersion); }

// What std::cout still buffers is pushed out before the report is made, so ordinary output written
// earlier is not left waiting behind it.
void SyntaxError_Syntax(const char *file, int line, const char *token) {
    std::cout.flush();
    syntaxError.FileLine(file, line).Arg(token).Print(SyntaxErrorNo::LastToken);
}

void ProducingCodeForModule_Verb(const char *module) { verbose.Arg(module).Print(VerboseNo::ProducingCode); }

void outOfStore_Syst() { systemError.Print(SystemErrorNo::OutOfMemory); }
void CannotOpenInputFile_Syst(const char *file) { systemError.Arg(file).Print(SystemErrorNo::CannotOpenInputFile); }
// The shared routine gets the package and three numbers of this catalogue: the plain failure, an
// output that is also an input, and outputs that meet. The numbers must belong to systemError, the
// package passed with them.
void CannotOpenOutputFile_Syst(const char *file) {
    brame::ReportUnmadeOutput(systemError, SystemErrorNo::CannotOpenOutputFile, SystemErrorNo::OutputIsInput,
                              SystemErrorNo::OutputsMeet, file);
}
void CannotLseekTheOutputFile_Syst() { systemError.Print(SystemErrorNo::CannotLseekOutput); }
void IncompatibleOption_Syst(const char *a, const char *b) {
    systemError.Arg(a).Arg(b).Print(SystemErrorNo::IncompatibleOptions);
}
void BadOptionD_Syst() { systemError.Print(SystemErrorNo::BadOptionD); }
void BadOptionB_Syst() { systemError.Print(SystemErrorNo::BadOptionB); }
// The warning texts come from the common producer header and have no enum here, so the number is
// written out: 1 is the first text of ProducerWarningTexts.
void UnknownOption_Warn(const char *word) { warning.Arg(word).Print(1); }
// A write that failed (full disk, closed pipe): the output file cannot be made.
void CannotWriteOutputFile_Syst() { systemError.Arg(MainOutputFileName()).Print(SystemErrorNo::CannotWriteOutputFile); }

// The order of the Arg calls is that of the text: 3, 5 and 120 fill #1 with states, #2 with
// actions and #3 with chars.
void CodeSizeInChar_Trace(int states, int actions, int entries) {
    trace.Arg(long(states)).Arg(long(actions)).Arg(long(entries)).Print(TraceNo::CodeSizeInChar);
}
void CodeSizeInShort_Trace(int states, int actions, int entries) {
    trace.Arg(long(states)).Arg(long(actions)).Arg(long(entries)).Print(TraceNo::CodeSizeInShort);
}
void AutomatonSize_Trace(int states, int actions) {
    trace.Arg(long(states)).Arg(long(actions)).Print(TraceNo::AutomatonSize);
}

// Goes through InternalError instead of the error catalogue, so it has no ErrorNo.
void CannotHandleSubDags_Fatal() { InternalError("quon_error", 58, "Unexpected sub-dag error"); }
