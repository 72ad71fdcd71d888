// The hooks the support library calls, as tolk answers them.
#include "tessil/hooks.h"

#include "tessil/information.h"
#include "tolk/lexer.h"
#include "tolk/messages.h"
#include "tolk/options.h"

void exit_hook() {
    tolk::CountError();
    tolk::BadExit(1);
}

void InternalError(const char *file, int line, const char *text) {
    tolk::internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();  // the package's hook has already ended the run; this keeps the promise not to return
}

void yyerror(const char *text) {
    tolk::syntaxError.FileLine(tolk::CodeFileName, tolk::LineNumber).Arg(text).Arg(yytext).Print(tolk::SyntaxErrorNo::LastToken);
}
