// The driver's message packages.
#pragma once
#include "tessil/message.h"

namespace zembril {

extern Message warning;        // warnings 1-16; silenced by -w
extern Message error;          // errors 1-8; each ends the run with status 1
extern Message syntaxError;    // no text of its own
extern Message systemError;    // system errors 1-5
extern Message verbose;        // 1: the command about to run; heard with -v or -n
extern SimpleMessage finalMessage;   // "exit: errors during #1 (#2)"
extern SimpleMessage internalError;  // the bug-report text; ends the run with status 1

}  // namespace zembril
