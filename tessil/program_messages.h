// What every program's messages share: the text of its internal error and the hook that ends a run
// on an error with the final message.
//
//   SimpleMessage internalError(SORVEX, InternalErrorLevel, tessil::InternalErrorText("#1\n"), exit_hook);
//   SimpleMessage finalMessage(SORVEX, FinalMessageLevel, "#1 error@1 during compilation", nullptr);
//   Message error(SORVEX, ErrorLevel, errorTexts, error_hook);
//   ...
//   tessil::SetFinalMessage(finalMessage, &NumberOfErrors);   // first thing in main
#pragma once

#include "tessil/message.h"

// The system errors every program numbers first, in this order, with these texts; a program's
// catalogue adds its own after them.
//
//   enum class SystemErrorNo : int { CHAIN_SYSTEM_ERRORS, CommandError, Count = 7 };
//   const char *const systemTexts[] = {CHAIN_SYSTEM_TEXTS, "command error: #1", nullptr};
#define CHAIN_SYSTEM_ERRORS                                                                           \
    OutOfMemory = 1, StoppedByUser, CannotOpenInputFile, CannotOpenOutputFile, OutputIsInput, CannotReopenInput
#define CHAIN_SYSTEM_ERROR_COUNT 6
#define CHAIN_SYSTEM_TEXTS                                                                            \
    "out of memory", "compilation stopped by user", "cannot open input file: #1",                   \
        "cannot open output file: #1", "output file is an input file: #1", "cannot reopen standard input"

namespace tessil {

// The text of a program's internal error: `head`, the program's layout of the failed check ("#1\n",
// or "" when the locator says it all), then the request for a bug report. It lasts the whole run.
const char *InternalErrorText(const char *head);

// The program's final message and its count of errors, for error_hook. Without a count the run ends
// at its first error, which the final message counts as one.
void SetFinalMessage(MessagePackage &finalMessage, const int *errors = nullptr);

}  // namespace tessil

// The hook of the packages whose errors end the run: prints the final message with the errors
// counted (no final message when none was), then ends the run through exit_hook.
void error_hook();
