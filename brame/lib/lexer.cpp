#include "brame/lib/lexer.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tessil/hooks.h"
#include "tessil/token_buffer.h"

LexerTokens TheLexerTokens;
LexValueType LexValue = {0, nullptr};

char *yytext = nullptr;
int yyleng = 0;
tessil::TokenBuffer LexerTokenText(yytext, yyleng);

int CurrentChar = 0;
int LookaheadRead = 0;
FILE *LexerInput = nullptr;
// Null sends the echo to std::cout.
std::ostream *EchoStream = nullptr;
int Echoing = 0;
int SilentFlag = 0;

void ResetLexer() {
    CurrentChar = 0;
    LookaheadRead = 0;
}

void SetYytext(const char *text) { LexerTokenText.Set(text); }

bool EchoOn() { return Echoing && !SilentFlag; }

void EchoChar(int c) {
    if (EchoOn() && c != EOF) (EchoStream ? *EchoStream : std::cout).put(char(c));
}

void EchoText(const char *text) {
    if (EchoOn()) (EchoStream ? *EchoStream : std::cout) << text;
}

// Does not return, and the scanners rely on that: ScanExponent goes on to append CurrentChar as a
// digit right after its check.
void LexicalFatal(const char *text) {
    yyerror(text);
    std::cout.flush();
    std::exit(255);
}

static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends the digits that follow; leaves the first non-digit in CurrentChar.
static void AppendDigits() {
    while (IsDigit(ReadChar())) AddCharToYytext(char(CurrentChar));
}

static int EndFloat(int token) {
    EchoText(yytext);
    LexValue.text = yytext;
    return token;
}

int ScanInteger() {
    AppendDigits();
    if (CurrentChar == '.') {
        AddCharToYytext('.');
        return ScanFraction();
    }
    if (CurrentChar == 'e' || CurrentChar == 'E') {
        AddCharToYytext(char(CurrentChar));
        return ScanExponent();
    }
    EchoText(yytext);
    // Saturate: a number too large for the tables it indexes is refused there, never wrapped.
    long long value = 0;
    // Stopping past INT_MAX keeps the long long from overflowing: the largest value reachable is
    // 2147483647 * 10 + 9. For 99999999999999999999 the loop ends after ten digits.
    for (const char *d = yytext; IsDigit(*d) && value <= INT_MAX; ++d) value = value * 10 + (*d - '0');
    LexValue.integer = value > INT_MAX ? INT_MAX : int(value);
    return TheLexerTokens.integer;
}

// Digits after the dot are optional, so "3." is a complete double.
int ScanFraction() {
    AppendDigits();
    if (CurrentChar == 'e' || CurrentChar == 'E') {
        AddCharToYytext(char(CurrentChar));
        return ScanExponent();
    }
    if (CurrentChar == 'f') {
        AddCharToYytext('f');
        ReadChar();
        return EndFloat(TheLexerTokens.floatNumber);
    }
    return EndFloat(TheLexerTokens.doubleNumber);
}

// Entered with the e still in CurrentChar. For "2E-3" the sign is appended, 3 passes as the one
// required digit, and AppendDigits takes whatever digits follow.
int ScanExponent() {
    ReadChar();
    if (CurrentChar == '+' || CurrentChar == '-') {
        AddCharToYytext(char(CurrentChar));
        ReadChar();
    }
    if (!IsDigit(CurrentChar)) LexicalFatal("Bad float number (exp missing)");
    AddCharToYytext(char(CurrentChar));
    AppendDigits();
    if (CurrentChar == 'f') {
        AddCharToYytext('f');
        ReadChar();
        return EndFloat(TheLexerTokens.floatNumber);
    }
    return EndFloat(TheLexerTokens.doubleNumber);
}

int ScanString() {
    for (;;) {
        ReadChar();
        if (CurrentChar == '\n') LexicalFatal("string wrapped");
        if (CurrentChar == EOF) LexicalFatal("EOF in string");
        if (CurrentChar == 0) {
            // A NUL would cut the value short.
            yyerror("syntax error");
            continue;
        }
        AddCharToYytext(char(CurrentChar));
        if (CurrentChar == '"') {
            // One more character tells a closing quote from the first of a doubled pair. Both
            // quotes of a pair stay in yytext; UnquoteString reduces them to one.
            if (ReadChar() != '"') break;
            AddCharToYytext('"');
        }
    }
    EchoText(yytext);
    LexValue.text = UnquoteString(yytext);
    return TheLexerTokens.string;
}

int ScanPragma(int token) {
    for (;;) {
        ReadChar();
        if (CurrentChar == '\n') LexicalFatal("Zembril pragma wrapped");
        if (CurrentChar == EOF) LexicalFatal("EOF in Zembril pragma");
        if (CurrentChar == 0) {
            yyerror("syntax error");
            continue;
        }
        AddCharToYytext(char(CurrentChar));
        if (CurrentChar == '%') break;
    }
    ReadChar();
    EchoText(yytext);
    // The length is known: no NUL is ever added to a pragma's text.
    char *copy = new char[std::size_t(yyleng) + 1];
    std::memcpy(copy, yytext, std::size_t(yyleng) + 1);
    LexValue.text = copy;
    return token;
}

char *CopyText(const char *text) {
    size_t length = std::strlen(text);
    char *copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The caller owns the result, which is never longer than the text. The first character is dropped
// unchecked; a lone quote inside is kept, while one at the very end closes the string.
char *UnquoteString(const char *text) {
    size_t length = std::strlen(text);
    char *copy = new char[length + 1];
    char *out = copy;
    const char *in = length ? text + 1 : text;
    while (*in) {
        if (*in == '"') {
            if (in[1] == '"') {
                *out++ = '"';
                in += 2;
                continue;
            }
            if (in[1] == 0) break;
        }
        *out++ = *in++;
    }
    *out = 0;
    return copy;
}

int yywrap() {
    SetYytext("end of file");
    return 1;
}
