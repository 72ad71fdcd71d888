// The lc lexer: tokens of the lc grammar, with the echo of the declarations.
#pragma once

#include "support/lexer.h"

// Fills the keyword table; before the first token.
void InitializeLexicalAnalyzer();
// The token numbers of the lc grammar and the rules of its lexer.
LexerTokens LcTokens();
LexerRules LcRules();
// The format check of a named input, each before any is read: a fault is reported and ends the run
// with status 1, nothing written. Standard input is checked as it is parsed.
void CheckLcFile(const char *name);
// Parses the lexer's input (every module of it), the lexer's silence set from the settings.
int ParseLcInput(LineLexer &lexer);
// A new module starts: the texts kept for the module before the last one are freed.
void NewTokenTextGeneration();
