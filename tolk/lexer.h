// The ic lexer: one character of lookahead over standard input, which the main program
// reopens on each input file in turn.
#pragma once

#include "tolk/parser_value.h"

extern YYSTYPE yylval;
extern char *yytext;
extern int yyleng;

// Token delivered for a NUL byte: no rule accepts it, so the grammar reports a syntax error.
const int NulToken = 1000;

int yylex();
namespace tolk {
// The lines of the latest token and of the one before it.
extern int TokenLine, PreviousTokenLine;
}  // namespace tolk
// Forgets the lookahead character, so the next input starts afresh.
void ResetLexer();
// Whether yylex has given a token other than the end of the input since ResetLexer.
bool TokenReadSinceReset();
