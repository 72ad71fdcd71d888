// Hooks of the support library, as trov answers them.
#include "automaton/output_manager.h"
#include "automaton/reader.h"
#include "tessil/hooks.h"

// The sc8 reader's syntax errors end the run with status 1.
void yyerror(const char *text) { trov::SyntaxErrorExit(text); }

void InternalError(const char *file, int line, const char *text) {
    trov::TROVOutputManager::InternalError("%s:%d: %s", file, line, text);
}

void exit_hook() { trov::TROVOutputManager::FatalError(trov::TROVErrorNo::StoppedAfterErrors); }
