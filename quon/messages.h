// The message packages of the C code producer, and its report operations. Every error stops the
// run at its first occurrence.
#pragma once

#include <ostream>

#include "tessil/message.h"

extern Message error;
extern Message syntaxError;
extern Message systemError;
extern Message trace;
extern Message verbose;
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;

void ChangeProcessorNameInErrorMessages(Processor processor);

void CascadeWithoutCascadeMode_Fatal();
void MoreThanOneScModule_Fatal();
void UnableToFindHoblinError_Fatal();
void BadHoblinVersionError_Fatal();
void CannotLseekTheOutputFile_Syst();
void CannotWriteOutputFile_Syst();
void IncompatibleOption_Syst(const char *a, const char *b);
void CodeSizeInChar_Trace(int states, int actions, int entries);
void CodeSizeInShort_Trace(int states, int actions, int entries);
void AutomatonSize_Trace(int states, int actions);

// Prints the final message with the count 1, then ends the run through exit_hook.
void error_hook();
