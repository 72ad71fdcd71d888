// The message packages of tolk, the exits, and the trace helpers.
#pragma once

#include "tessil/message.h"

namespace tolk {

extern Message minor_warning;
extern Message warning;
extern Message syntaxError;
extern Message error;
extern Message systemError;
extern SimpleMessage internalError;
extern SimpleMessage finalMessage;
extern Message trace;
extern Message verbose;

// Number of errors and syntax errors reported so far.
extern int NumberOfErrors;

void error_hook();
// System error "cannot open output file: stdout": a write on standard output failed.
void CannotWriteOutput();
[[noreturn]] void GoodExit();
// Prints the final message with the error count; aborts for a core image under a debug level.
[[noreturn]] void BadExit(int status);

// Debug trace 2 when mask selects some bit of the debug level.
void Trace(int mask, const char *text);
// Trace 3 when any binder trace class is on.
void PathTrace(const char *text);

// The installed new-handler: system error 1.
void OutOfMemory();

}  // namespace tolk
