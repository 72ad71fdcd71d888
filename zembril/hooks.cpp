// The hooks the support library calls, as the driver answers them.
#include "tessil/hooks.h"

#include "zembril/cleanup.h"
#include "zembril/messages.h"

void InternalError(const char *file, int line, const char *text) {
    zembril::internalError.FileLine(file, line).Arg(text).Print(1);
    zembril::ErrorExit(1);  // in case the package was given no hook
}

// The driver reads no intermediate format; a report still gets the driver's layout.
void yyerror(const char *text) { zembril::syntaxError.Arg(text).Print(1); }

void exit_hook() { zembril::ErrorExit(1); }
