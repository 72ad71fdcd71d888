// Pieces of the hand-written line-oriented lexers: one character of look-ahead read from standard
// input, a token text that grows as needed, the echo of what is read, the scanners of numbers,
// strings and pragmas, and ScanToken, the loop over them. Each program's yylex calls ScanToken,
// finishes the words its own way and copies LexValue into its parser's value.
//
// Only a real end of file ends the input: a 0xFF byte is an ordinary character.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>

#include "tessil/token_buffer.h"

// Token numbers of the program's grammar.
struct LexerTokens {
    int integer = 0;
    int floatNumber = 0;
    int doubleNumber = 0;
    int string = 0;
    int pragma = 0;
};
extern LexerTokens TheLexerTokens;

// Value of the token just scanned: integer for numbers of the integer token, text otherwise.
struct LexValueType {
    int integer;
    char *text;
};
extern LexValueType LexValue;

// The token text, NUL-terminated; its room grows, never overflows.
extern char *yytext;
extern int yyleng;

// Look-ahead: 0 when nothing is read yet, EOF at the end of the input, else the byte (0 to 255).
extern int CurrentChar;
// Set once a character has been read into CurrentChar since ResetLexer: tells a NUL byte in the
// look-ahead from "nothing read yet".
extern int LookaheadRead;
// Set when ScanToken gives a token other than the end of the input; the caller clears it.
extern int TokenScanned;
// The input read (standard input when null) and where the echo goes (standard output when null).
extern FILE *LexerInput;
extern std::ostream *EchoStream;
// The echo is written while Echoing is set and SilentFlag is not.
extern int Echoing;
extern int SilentFlag;

// The text of the token being scanned: yytext and yyleng, grown as a token needs.
extern tessil::TokenBuffer LexerTokenText;

// The bytes read from the input and not scanned yet. The lexer reads its input in large blocks of
// its own, so that the scanners can run over a stretch of bytes without a call per byte; nothing
// else reads the input stream.
extern const unsigned char *InputNext;
extern const unsigned char *InputEnd;
constexpr std::size_t InputBlockSize = std::size_t(1) << 16;
// Reads the next block; gives its first byte (taken), or EOF.
int RefillInput();

// Reads the next byte into CurrentChar and returns it.
inline int ReadChar() {
    int c = InputNext != InputEnd ? *InputNext++ : RefillInput();
    CurrentChar = c;  // 0 to 255, or EOF
    LookaheadRead = 1;
    return c;
}
// Forgets the look-ahead (CurrentChar 0, LookaheadRead 0) and what is left of the block read:
// the next input starts afresh.
void ResetLexer();

inline void ClearYytext() { LexerTokenText.Clear(); }
// A NUL counts in yyleng like any other byte.
inline void AddCharToYytext(char c) { LexerTokenText.Add(c); }
inline void AppendToYytext(const unsigned char *from, std::size_t count) {
    LexerTokenText.Append(reinterpret_cast<const char *>(from), count);
}
inline void SetYytext(const char *text) { LexerTokenText.Set(text); }

// Appends to yytext the bytes that follow as long as keep(byte) holds, and reads the first one
// that does not (or EOF) into CurrentChar: ReadChar and AddCharToYytext in a loop, without a call
// per byte.
template <class Keep> inline void AppendWhile(Keep keep) {
    for (;;) {
        const unsigned char *start = InputNext, *p = start, *end = InputEnd;
        while (p != end && keep(int(*p))) ++p;
        AppendToYytext(start, std::size_t(p - start));
        InputNext = p;
        if (ReadChar() == EOF || !keep(CurrentChar)) return;
        AddCharToYytext(char(CurrentChar));
    }
}

inline bool EchoOn() { return Echoing && !SilentFlag; }
// Writes one byte of echo (EchoChar checks the switches, inline: it is called per line end).
void PutEchoChar(int c);
inline void EchoChar(int c) {
    if (EchoOn() && c != EOF) PutEchoChar(c);
}
void EchoText(const char *text);
// Echoes yytext, all yyleng bytes of it.
void EchoToken();
// Echoes count bytes from the input block.
void EchoBytes(const unsigned char *from, std::size_t count);

// Reports a lexical error through yyerror and ends the run with status 255.
[[noreturn]] void LexicalFatal(const char *text);

// Number scanners: entered with the first character in yytext and in CurrentChar; leave the
// character after the token in CurrentChar; echo the token text.
int ScanInteger();
int ScanFraction();
int ScanExponent();
// Entered on the opening quote (in yytext and CurrentChar); the value is UnquoteString(yytext).
int ScanString();
// Entered on the opening '%' (in yytext and CurrentChar); reads up to the closing '%' and past it,
// echoes the text, sets LexValue.text to a copy and returns token.
int ScanPragma(int token);

// A fresh copy (new[]) of the text; token values are kept by the parser for the whole run.
char *CopyText(const char *text);
char *CopyText(const char *text, std::size_t length);
// A fresh copy of a quoted token without its quotes, each doubled quote made one.
char *UnquoteString(const char *text);

// Sets yytext to "end of file" and returns 1.
int yywrap();

// What the programs' lexers do differently, beyond their token numbers.
struct LexerRules {
    // The line end that stops a "--" comment or an unclosed ^ annotation is echoed there, and
    // then once more by the loop that counts it (brame); else only by that loop (sorvex).
    bool echoStopTwice = false;
    // The end of input reads "end of file" in yytext (yywrap), both when it ends the input and
    // when it cuts a comment short (sorvex); else yytext keeps the last token (brame).
    bool nameEndOfInput = false;
    // An identifier's text is copied into LexValue.text; else the caller takes it from yytext
    // and yyleng, and LexValue.text is null (brame, which keeps the texts of a module together).
    bool copyIdentifiers = true;
    // "--" comments are echoed like the rest (the line end that stops them is always echoed);
    // else they are dropped from the echo (fimbo's control table).
    bool echoComments = true;
};

// What ScanToken found, and so where its value is.
enum class LexKind {
    End,        // token 0; the look-ahead is reset, the next input starts afresh
    Word,       // a keyword or identifier, in yytext; LexValue.text is a copy for an identifier
                // (see copyIdentifiers), null for a keyword; not echoed
    Integer,    // TheLexerTokens.integer, LexValue.integer
    Float,      // float or double token, LexValue.text (yytext itself)
    String,     // LexValue.text, unquoted copy
    Pragma,     // TheLexerTokens.pragma, LexValue.text, copy of the whole text
    Character,  // a one-character token (its code), or 1 for a NUL byte; no value
};

// The next token from the look-ahead, reading one first when none is held since ResetLexer (a
// NUL byte left there is a character like any other: the token 1 with yytext "\0", which no
// grammar accepts). Blanks, tabs and form feeds are echoed and skipped; line ends are counted in
// LineNumber, echoed and skipped; "--" comments and ^...^ annotations are echoed and skipped,
// with "Unexpected EOF" (fatal) and "Bad LUSTRE pragma" (counted). A word is scanned (letters,
// digits, '_', and one ':' after them) and looked up in TheKeyWordTable, but its echo is left to
// the caller. Every other token is echoed. In scan_token.cpp: a program that calls it defines
// TheKeyWordTable.
int ScanToken(const LexerRules &rules, LexKind &kind);
