// The message packages of the debug printer and its reports. Every error stops the run.
#pragma once

#include "common/producer_messages.h"

#include "tessil/message.h"

extern Message warning;
extern Message error;
extern Message syntaxError;
extern Message systemError;
extern Message trace;
extern Message verbose;
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;

enum class ErrorNo : int {
    BadOcVersion = 1, BadCascadeVersion, BadSscVersion, CascadeModuleNotFound, CascadeWithoutCascadeMode,
    Count = 5
};
enum class SystemErrorNo : int {
    PRODUCER_SYSTEM_ERRORS,
    CannotWriteOutputFile,
    OutputsMeet,
    Count = PRODUCER_SYSTEM_ERROR_COUNT + 2
};

namespace dobra {
struct Options;
}
// Every package heads its messages with the processor of the options' mode (the mode's
// personality), whose refusal of another input's header the reports then give.
void ChangeProcessorNameInErrorMessages(const dobra::Options &);

// A failed write of the dump: the output file cannot be made.
void CannotWriteOutputFile_Syst();

// Prints the final message with the count 1, then ends the run through exit_hook.
void error_hook();
