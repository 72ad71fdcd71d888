#include "support/lexer.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tessil/hooks.h"
#include "tessil/number_text.h"
#include "tessil/plain_write.h"

namespace {
// The lexer the run's syntax-error reports name (see BecomeReported). One pointer for the whole
// run, because yyerror, the program-wide hook every report goes through, takes no lexer.
const LineLexer *reported = nullptr;
}  // namespace

const LineLexer *ReportedLineLexer() { return reported; }
const char *LineLexerFile() { return reported ? reported->Name() : "stdin"; }
int LineLexerLine() { return reported ? reported->Line() : 1; }
const char *LineLexerToken() { return reported ? reported->Text() : ""; }

LineLexer::LineLexer(const LexerTokens &tokens, const LexerRules &rules) : tokens(tokens), rules(rules) {}

LineLexer::~LineLexer() {
    if (reported == this) reported = nullptr;
    delete[] text;
}

void LineLexer::BecomeReported() const { reported = this; }

void LineLexer::Start(FILE *in, const char *inputName) {
    input = in;
    name = inputName;
    line = 1;
    stopped = false;
    Reset();
    BecomeReported();
}

int LineLexer::RefillInput() {
    // A read error ends the input as getc would.
    unsigned char *first = block.get();
    std::size_t got = stopped ? 0 : std::fread(first, 1, InputBlockSize, input ? input : stdin);
    if (got == 0) {
        next = end = first;
        return EOF;
    }
    next = first + 1;
    end = first + got;
    return first[0];
}

void LineLexer::StopAtNul() {
    if (nulInToken) {
        stopped = true;
        next = end;
        return;
    }
    nulInToken = true;
    yyerror("syntax error");
}

void LineLexer::Reset() {
    current = 0;
    lookaheadRead = false;
    next = end = block.get();
}

// The echo goes straight into the stream's buffer, a few bytes at a time: a failed write still
// marks the stream.
std::ostream &LineLexer::Echo() const { return echoStream ? *echoStream : std::cout; }

void LineLexer::PutEchoChar(int c) { tessil::PutChar(Echo(), char(c)); }

void LineLexer::EchoBytes(const unsigned char *from, std::size_t count) {
    if (EchoOn()) tessil::Put(Echo(), reinterpret_cast<const char *>(from), count);
}

void LineLexer::EchoText(const char *t) {
    if (EchoOn()) tessil::PutText(Echo(), t);
}

void LineLexer::EchoToken() {
    if (EchoOn()) tessil::Put(Echo(), text, std::size_t(length));
}

// Reports a lexical error through yyerror and ends the run with status 255.
void LineLexer::Fatal(const char *message) {
    BecomeReported();
    yyerror(message);
    std::cout.flush();
    std::exit(255);
}

static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends the digits that follow; leaves the first non-digit in the look-ahead.
void LineLexer::AppendDigits() { AppendWhile(IsDigit); }

int LineLexer::EndFloat(int token) {
    EchoToken();
    value.text = text;
    return token;
}

int LineLexer::ScanInteger() {
    AppendDigits();
    if (current == '.') {
        AddChar('.');
        return ScanFraction();
    }
    if (current == 'e' || current == 'E') {
        AddChar(char(current));
        return ScanExponent();
    }
    EchoToken();
    if (rules.chainFormat && !tessil::IsPlainNumber(text, std::size_t(length))) yyerror("bad number");
    // Saturate: a number too large for the tables it indexes is refused there, never wrapped.
    long long number = 0;
    for (const char *d = text; IsDigit(*d) && number <= INT_MAX; ++d) number = number * 10 + (*d - '0');
    value.integer = number > INT_MAX ? INT_MAX : int(number);
    return tokens.integer;
}

int LineLexer::ScanFraction() {
    AppendDigits();
    if (current == 'e' || current == 'E') {
        AddChar(char(current));
        return ScanExponent();
    }
    if (current == 'f') {
        AddChar('f');
        ReadChar();
        return EndFloat(tokens.floatNumber);
    }
    return EndFloat(tokens.doubleNumber);
}

int LineLexer::ScanExponent() {
    ReadChar();
    if (current == '+' || current == '-') {
        AddChar(char(current));
        ReadChar();
    }
    if (!IsDigit(current)) Fatal("Bad float number (exp missing)");
    AddChar(char(current));
    AppendDigits();
    if (current == 'f') {
        AddChar('f');
        ReadChar();
        return EndFloat(tokens.floatNumber);
    }
    return EndFloat(tokens.doubleNumber);
}

int LineLexer::ScanString() {
    nulInToken = false;
    for (;;) {
        ReadChar();
        if (current == '\n') Fatal("string wrapped");
        if (current == EOF) Fatal("EOF in string");
        if (current == 0) {
            // A NUL would cut the value short; a second one stops the input (see StopAtNul).
            StopAtNul();
            continue;
        }
        AddChar(char(current));
        if (current == '"') {
            if (ReadChar() != '"') break;
            AddChar('"');
        }
    }
    EchoToken();
    value.text = UnquoteString(text);
    return tokens.string;
}

int LineLexer::ScanPragma(int token) {
    nulInToken = false;
    for (;;) {
        AppendWhile([](int c) { return c != '%' && c != '\n' && c != 0; });
        if (current == '\n') Fatal("Zembril pragma wrapped");
        if (current == EOF) Fatal("EOF in Zembril pragma");
        if (current == '%') break;
        StopAtNul();  // a NUL, left out
    }
    AddChar('%');
    ReadChar();
    EchoToken();
    // No NUL is ever added to a pragma's text.
    value.text = CopyText(text, std::size_t(length));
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
