// The hooks the support library calls, as blesk answers them: every failing end removes the files
// the run opened.
#include "tessil/hooks.h"

#include <cstdlib>
#include <iostream>

#include "blesk/messages.h"
#include "blesk/targets.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/information.h"

using namespace blesk;

void exit_hook() {
    CleanupFiles();
    std::cout.flush();
    std::exit(1);
}

// The place is the reader's lexer's, the one reading.
void yyerror(const char *) { SyntaxError_Syntax(LineLexerFile(), LineLexerLine(), LineLexerToken()); }

void InternalError(const char *file, int line, const char *text) {
    internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();
}
