// The message packages of the C code producer, and its report operations. Every error stops the
// run at its first occurrence.
#pragma once

#include "common/producer_messages.h"

#include <ostream>

#include "quon/options.h"
#include "tessil/message.h"
#include "tessil/program_messages.h"

extern Message warning;
extern Message error;
extern Message syntaxError;
extern Message systemError;
extern Message trace;
extern Message verbose;
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;

// Message numbers, in the order of each catalogue in messages.cpp.
enum class ErrorNo : int {
    BadOcVersion = 1, BadCascadeVersion, BadScVersion, BadSscVersion, CascadeModuleNotFound,
    CascadeWithoutCascadeMode, MoreThanOneScModule, HoblinNotFound, BadHoblinVersion,
    InlineForwardReference, ModuleNameOfC, ModuleNamesClash, ModuleTwice,
    Count = 13  // the size of the catalogue
};
enum class SyntaxErrorNo : int {
    LastToken = 1,
    Count = 1  // the size of the catalogue
};
enum class SystemErrorNo : int {
    PRODUCER_SYSTEM_ERRORS,
    ArrayModeTasks,
    ArrayModeInitialValues,
    CannotWriteOutputFile,
    OutputsMeet,
    Count = 14  // the size of the catalogue
};
enum class TraceNo : int {
    Statistics = 1, CodeSizeInChar, CodeSizeInShort, AutomatonSize,
    Count = 4  // the size of the catalogue
};
enum class VerboseNo : int {
    ProducingCode = 1,
    Count = 1  // the size of the catalogue
};

// Re-heads the messages with the processor name of the format, whose refusal of another input's
// header the reports then give.
void ChangeProcessorNameInErrorMessages(InputFormat format);

void CascadeWithoutCascadeMode_Fatal();
void MoreThanOneScModule_Fatal();
void ModuleNameOfC_Fatal(const char *module);
void ModuleNamesClash_Fatal(const char *module, const char *other);
// A module that the run reads twice, from the input named first and again from the one named second.
void ModuleTwice_Fatal(const char *module, const char *first, const char *second);
void UnableToFindHoblinError_Fatal();
void BadHoblinVersionError_Fatal();
void CannotLseekTheOutputFile_Syst();
void CannotWriteOutputFile_Syst();
void IncompatibleOption_Syst(const char *a, const char *b);
void CodeSizeInChar_Trace(int states, int actions, int entries);
void CodeSizeInShort_Trace(int states, int actions, int entries);
void AutomatonSize_Trace(int states, int actions);
