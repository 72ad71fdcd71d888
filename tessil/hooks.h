// Functions the support library calls and every program defines for itself.
#pragma once

// Reports a failed consistency check (source unit, line, what failed); does not return in programs.
void InternalError(const char *file, int line, const char *text);
// Reports a syntax error of the program's input reader.
void yyerror(const char *text);
// Ends the program with status 1; the hook of fatal message packages.
void exit_hook();
