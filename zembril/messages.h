// The driver's message packages.
#pragma once
#include "tessil/message.h"

namespace zembril {

extern Message warning;        // warnings 1-17; silenced by -w
extern Message error;          // errors 1-21; each ends the run with status 1
extern Message syntaxError;    // no text of its own
extern Message systemError;    // system errors 1-5
extern Message verbose;        // 1: the command about to run; heard with -v or -n
extern SimpleMessage finalMessage;   // "exit: errors during #1 (#2)"
extern SimpleMessage internalError;  // the bug-report text; ends the run with status 1

// System error 5: a write on standard output failed.
void CannotWriteOutput();
// A listing cut short by a full disk or a closed pipe is a failure, not a success: system error 5
// and status 1.
void CheckStandardOutput();

}  // namespace zembril
