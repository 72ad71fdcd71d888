// The hooks of the support library, as the verifier answers them.
#include "tessil/hooks.h"

#include <iostream>

#include "ovix/messages.h"

void exit_hook() { ovix::ExitHook(); }

void yyerror(const char *text) {
    std::cerr << "*** ovix: " << text << "\n";
    ovix::ExitHook();
}

void InternalError(const char *file, int line, const char *text) {
    std::cout.flush();
    std::cerr << "*** ovix: internal error: " << file << ", line " << line << ": " << text << "\n";
    ovix::ExitHook();
}
