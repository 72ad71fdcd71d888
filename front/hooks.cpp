// The hooks the support library calls, as zmblic answers them.
#include "tessil/hooks.h"

#include <cstdlib>
#include <iostream>

#include "front/lexer.h"
#include "front/messages.h"
#include "tessil/information.h"

void exit_hook() {
    std::cout.flush();
    std::exit(1);
}

void InternalError(const char *file, int line, const char *text) {
    front::internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();  // in case the hook was removed
}

void yyerror(const char *message) { ParseError(message, yytext, linenum, start_colnum); }
