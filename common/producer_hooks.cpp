// The hooks of the support library as every code producer reading object code answers them; they
// stay outside the producers' libraries so that unit tests link their own.
#include <cstdlib>
#include <iostream>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "tessil/hooks.h"
#include "tessil/information.h"
#include "tessil/message.h"

// Each producer defines its internal-error package, headed by its own processor.
extern SimpleMessage internalError;

// Every error ends the run with status 1; the unfinished output file goes with it.
void exit_hook() {
    std::cout.flush();
    std::cerr.flush();
    DiscardMainOutputFile();
    std::exit(1);
}

// The support library reports a wrong pragma here too, while the lexer reads it.
void yyerror(const char *) { SyntaxError_Syntax(ReportedFile(), ReportedLine(), ReportedToken()); }

void InternalError(const char *file, int line, const char *text) {
    std::cout.flush();
    internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();
}
