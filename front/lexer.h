// The scanner of the source language: reads standard input one character at a time, counts lines
// and columns, and gives each token its value (a source position or a number constant).
#pragma once

// Text of the current token; it grows with the token, so read it through the pointer each time.
extern char *yytext;
extern int yyleng;
// Current line and start column of the last token.
extern unsigned linenum;
extern unsigned start_colnum;

int yylex();
// Starts a new input file: line, columns and look-ahead back to their initial state.
void ResetScanner();
// Reports a syntax error at the current line and token column with the given token text.
void yyerror2(const char *message, const char *text);
