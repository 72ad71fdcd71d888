// The hooks the support library calls, as brame answers them.
#include "tessil/hooks.h"

#include <cstdlib>
#include <iostream>

#include "brame/messages.h"
#include "support/errors.h"
#include "support/lexer.h"

void exit_hook() {
    std::cout.flush();
    std::cerr.flush();
    if (exit_on_error) std::exit(error_exit_level);
}

void InternalError(const char *file, int line, const char *text) {
    std::cout.flush();
    internalError.FileLine(file, line).Arg(text).Print(1);
    std::exit(1);  // the package's hook has ended the run already
}

// The place is the reader's lexer's, the one reading.
void yyerror(const char *text) { SyntaxError_Syntax(LineLexerFile(), LineLexerLine(), text, LineLexerToken()); }
