// Hooks of the support library, outside dobra_core so that unit tests link their own.
#include <cstdlib>
#include <iostream>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "dobra/messages.h"
#include "tessil/hooks.h"
#include "tessil/information.h"

// Every error ends the run with status 1; the unfinished dump goes with it.
void exit_hook() {
    std::cout.flush();
    std::cerr.flush();
    DiscardMainOutputFile();
    std::exit(1);
}

void yyerror(const char *) { SyntaxError_Syntax(CodeFileName, LineNumber, yytext ? yytext : ""); }

void InternalError(const char *file, int line, const char *text) {
    std::cout.flush();
    internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();
}
