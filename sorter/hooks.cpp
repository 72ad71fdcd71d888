// The hooks the support library calls, as sorvex answers them.
#include "tessil/hooks.h"

#include <cstdlib>
#include <iostream>

#include "sorter/program.h"
#include "support/errors.h"
#include "support/lexer.h"

using namespace sorter;

void exit_hook() {
    if (exit_on_error) {
        std::cout.flush();
        std::exit(1);
    }
    exit_on_error = 1;
}

// The place is the reader's lexer's, the one reading.
void yyerror(const char *text) { SyntaxError_Syntax(LineLexerFile(), LineLexerLine(), text, LineLexerToken()); }

void InternalError(const char *file, int line, const char *text) {
    internalError.FileLine(file, line).Arg(text).Print(1);
    std::exit(1);
}
