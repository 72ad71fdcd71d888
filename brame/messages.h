// brame's message packages and the functions that report through them.
#pragma once

#include "tessil/message.h"
#include "tessil/pragma.h"

extern Message syntaxError;
extern Message systemError;
extern SimpleMessage brameErrors;
extern SimpleMessage brameWarnings;
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;

extern int error_exit_level;
extern int exit_on_error;

// Hands the packages to the shared reporting pieces.
void RegisterMessages();
// Counts one error and prints the text; the run ends with the final message and status 1.
void BrameError(const char *text);
// The same, located at a source pragma of the lc.
void BrameError(const char *text, const LcPragma &where);
// Flushes the outputs and ends the run through error_hook with the given status.
[[noreturn]] void BadExit(int level);
