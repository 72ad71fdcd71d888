// The hooks the support library calls, as vetch answers them.
#include "tessil/hooks.h"

#include <cstdlib>

#include "causality/vetch.h"

void exit_hook() {
    vetch::RemoveHeaderFile();
    std::exit(1);
}

void yyerror(const char *text) {
    if (!vetch::PragmaSyntaxError(text)) vetch::VetchError(text);
}

void InternalError(const char *file, int line, const char *text) { vetch::CInternalError(file, line, text); }
