#include "support/lexer.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tessil/hooks.h"
#include "tessil/plain_write.h"

LexerTokens TheLexerTokens;
LexValueType LexValue = {0, nullptr};

char *yytext = nullptr;
int yyleng = 0;
tessil::TokenBuffer LexerTokenText(yytext, yyleng);

int CurrentChar = 0;
int LookaheadRead = 0;
FILE *LexerInput = nullptr;
std::ostream *EchoStream = nullptr;
int Echoing = 0;
int SilentFlag = 0;

// Never null, even with nothing left: a run scanned there is an empty stretch of the block.
static unsigned char InputBlock[InputBlockSize];
const unsigned char *InputNext = InputBlock;
const unsigned char *InputEnd = InputBlock;

int RefillInput() {
    // A read error ends the input as getc would.
    std::size_t got = std::fread(InputBlock, 1, sizeof InputBlock, LexerInput ? LexerInput : stdin);
    if (got == 0) {
        InputNext = InputEnd = InputBlock;
        return EOF;
    }
    InputNext = InputBlock + 1;
    InputEnd = InputBlock + got;
    return InputBlock[0];
}

int TokenScanned = 0;

void ResetLexer() {
    CurrentChar = 0;
    LookaheadRead = 0;
    InputNext = InputEnd = InputBlock;
}

// The echo goes straight into the stream's buffer, a few bytes at a time: a failed write still
// marks the stream.
static std::ostream &Echo() { return EchoStream ? *EchoStream : std::cout; }

void PutEchoChar(int c) { tessil::PutChar(Echo(), char(c)); }

void EchoBytes(const unsigned char *from, std::size_t count) {
    if (EchoOn()) tessil::Put(Echo(), reinterpret_cast<const char *>(from), count);
}

void EchoText(const char *text) {
    if (EchoOn()) tessil::PutText(Echo(), text);
}

void EchoToken() {
    if (EchoOn()) tessil::Put(Echo(), yytext, std::size_t(yyleng));
}

void LexicalFatal(const char *text) {
    yyerror(text);
    std::cout.flush();
    std::exit(255);
}

static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends the digits that follow; leaves the first non-digit in CurrentChar.
static void AppendDigits() { AppendWhile(IsDigit); }

static int EndFloat(int token) {
    EchoToken();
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
    EchoToken();
    // Saturate: a number too large for the tables it indexes is refused there, never wrapped.
    long long value = 0;
    for (const char *d = yytext; IsDigit(*d) && value <= INT_MAX; ++d) value = value * 10 + (*d - '0');
    LexValue.integer = value > INT_MAX ? INT_MAX : int(value);
    return TheLexerTokens.integer;
}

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
            if (ReadChar() != '"') break;
            AddCharToYytext('"');
        }
    }
    EchoToken();
    LexValue.text = UnquoteString(yytext);
    return TheLexerTokens.string;
}

int ScanPragma(int token) {
    for (;;) {
        AppendWhile([](int c) { return c != '%' && c != '\n' && c != 0; });
        if (CurrentChar == '\n') LexicalFatal("Zembril pragma wrapped");
        if (CurrentChar == EOF) LexicalFatal("EOF in Zembril pragma");
        if (CurrentChar == '%') break;
        yyerror("syntax error");  // a NUL, left out
    }
    AddCharToYytext('%');
    ReadChar();
    EchoToken();
    // No NUL is ever added to a pragma's text.
    LexValue.text = CopyText(yytext, std::size_t(yyleng));
    return token;
}

char *CopyText(const char *text) { return CopyText(text, std::strlen(text)); }

char *CopyText(const char *text, std::size_t length) {
    char *copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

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
