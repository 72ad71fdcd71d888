// The ic lexer: one character of lookahead over standard input, which the main program
// reopens on each input file in turn.
#pragma once

// The value delivered with a token; the grammar keeps its own values in it too.
union TolkValue {
    int integer;
    char *text;
    void *object;
    struct {
        int value;
        int kind;
    } index;
};

typedef TolkValue YYSTYPE;
#define YYSTYPE_IS_DECLARED 1
#define YYSTYPE_IS_TRIVIAL 1

extern YYSTYPE yylval;
extern char *yytext;
extern int yyleng;

// Token delivered for a NUL byte: no rule accepts it, so the grammar reports a syntax error.
const int NulToken = 1000;

int yylex();
// Forgets the lookahead character, so the next input starts afresh.
void ResetLexer();
