/* The lexer of the command language: tokens of input events, commands and tape records, read one
 * character at a time from the tape client's mygetc. */
#ifndef ZEMBRIL_KIV_QUASM_LEXER_H
#define ZEMBRIL_KIV_QUASM_LEXER_H

#ifdef __cplusplus
extern "C" {
#endif

enum QuasmToken {
    STRING = 257, INTEGER = 258, IDENT = 259, REAL = 260, MODULE = 261, RESET = 262, TRACE = 263,
    UNTRACE = 264, SHOW = 265, LIST = 266, LOAD = 267, HELP = 268, RETURN = 269
};

/* The next token: one of the above, a character as a signed byte, or 0 at a zero byte. The end
 * of the source arrives as -1; the parser takes every token of 0 or less as the end. */
int quasmlex(void);
/* The text of the last STRING, INTEGER, IDENT or REAL token, on the heap, the caller's. */
extern char *quasmlval;
/* Lines read so far, and setting them (a reader that changes files keeps each file's own). */
int QuasmLineNumber(void);
void QuasmSetLineNumber(int line);
/* Forgets the characters read ahead of the last token: the source has changed. */
void QuasmLexerReset(void);
/* Hands the characters read ahead of the last token back to the source through unput, the last
 * one first, with the context (a source that returns the last pushed first reads them again in order), and forgets
 * them: the reader is about to leave the source for another. */
void QuasmLexerGiveBack(void (*unput)(void *context, int c), void *context);

/* The characters between the outer quotes of a quoted literal, each pair of double quotes made
 * one, on the heap. */
char *CleanupString(const char *text);

#ifdef __cplusplus
}
#endif

#endif
