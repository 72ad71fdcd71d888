#include "front/lexer.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "front/keywords.h"
#include "front/messages.h"
#include "front/parser_value.h"
#include "front/text_pointer.h"
#include "front/tokens.h"
#include "front/tree.h"
#include "tessil/hooks.h"

unsigned linenum = 1;
unsigned start_colnum = 1;
int yyleng = 0;

// A text buffer that grows, so no token is too long for it.
namespace {
struct TokenText {
    char *text = nullptr;
    int capacity = 0;
    int length = 0;

    void Clear() {
        length = 0;
        Reserve(1);
        text[0] = '\0';
    }
    void Add(int c) {
        Reserve(length + 2);
        text[length++] = char(c);
        text[length] = '\0';
    }
    void Reserve(int needed) {
        if (needed <= capacity) return;
        int larger = capacity ? capacity : 1024;
        while (larger < needed) larger *= 2;
        char *moved = static_cast<char *>(std::realloc(text, size_t(larger)));
        if (moved == nullptr) OutOfStore();
        text = moved;
        capacity = larger;
    }
};

TokenText token;  // yytext
TokenText word;   // words and values of "@" constructs

// Look-ahead: 0 before the first read of a file, EOF (-1) at the end, otherwise a byte 0..255.
int current = 0;
const int NoCharacter = -2;
unsigned colnum = 1;

// Set by a NUL byte, which no text holds: the input is read no further (an endless device of them
// ends there) until the next input.
bool input_stopped = false;

void Advance() { current = input_stopped ? EOF : getc_unlocked(stdin); }

[[noreturn]] void Fatal(const char *message, const char *text) {
    yyerror2(message, text);
    std::cout.flush();
    std::exit(255);
}

void SetColumnNumbers() {
    start_colnum = colnum;
    colnum += unsigned(token.length);
}

void StartToken() {
    token.Clear();
    yytext = token.text;
}

void AddToToken(int c) {
    token.Add(c);
    yytext = token.text;
    yyleng = token.length;
}

// Reads digits and returns their value; the column advances by their number.
unsigned ReadInteger() {
    unsigned value = 0;
    while (current >= '0' && current <= '9') {
        value = value * 10 + unsigned(current - '0');
        ++colnum;
        Advance();
    }
    return value;
}

// The value of an identifier, keyword, string or operator: a position mark "@line@col" written
// right after the token, or the counted position.
void MakePosition() {
    if (current == '@') {
        ++colnum;
        Advance();
        unsigned line = ReadInteger();
        unsigned column = 0;
        if (current == '@') {
            ++colnum;
            Advance();
            column = ReadInteger();
        }
        TextPointer::FileContainsAtLineColumnPragma = 1;
        yylval.at = SourcePosition::Of(line, column, true);
    } else {
        yylval.at = SourcePosition::Of(linenum, start_colnum, false);
    }
}

void CountCharacter(int c) {
    if (c == '\n') {
        ++linenum;
        colnum = 1;
    } else {
        ++colnum;
    }
}

// After "%": a block comment "%{ ... }%" (nested) or a comment to the end of the line.
void SkipComment() {
    ++colnum;
    Advance();
    if (current != '{') {
        while (current != EOF && current != '\n') {
            ++colnum;
            Advance();
        }
        return;
    }
    ++colnum;
    Advance();
    int depth = 1;
    while (depth > 0 && current != EOF) {
        int c = current;
        CountCharacter(c);
        Advance();
        if (c == '%' && current == '{') {
            ++depth;
            ++colnum;
            Advance();
        } else if (c == '}' && current == '%') {
            --depth;
            ++colnum;
            Advance();
        }
    }
}

// A quoted text after its opening quote: up to the closing quote that is not doubled.
// Doubled quotes stay doubled in the text. into receives the characters.
void ReadQuoted(TokenText &into, bool is_token) {
    for (;;) {
        if (current == EOF) Fatal("EOF in string", into.text);
        if (current == '\n') Fatal("string wrapped", into.text);
        int c = current;
        ++colnum;
        Advance();
        if (c == '"') {
            if (current != '"') {
                if (is_token) into.Add('"');
                return;
            }
            into.Add('"');
            into.Add('"');
            ++colnum;
            Advance();
        } else if (c == 0) {
            yyerror2("NUL character in string", into.text);
        } else {
            into.Add(c);
        }
        if (is_token) {
            yytext = into.text;
            yyleng = into.length;
        }
    }
}

// "@file" and "@dir" lines name the file and directory the text came from.
void AtConstruct() {
    ++colnum;
    Advance();
    word.Clear();
    while ((current >= 'a' && current <= 'z') || (current >= 'A' && current <= 'Z')) {
        word.Add(current);
        ++colnum;
        Advance();
    }
    bool is_file = std::strcmp(word.text, "file") == 0;
    if (!is_file && std::strcmp(word.text, "dir") != 0) {
        yyerror2("Only @file and @dir are allowed", word.text);
        return;
    }
    TextPointer::FileContainsAtLineColumnPragma = 1;
    bool reported = false;
    while (current != '"') {
        if (current == EOF || current == '\n') {
            if (!reported) yyerror2("Only string is allowed", word.text);
            reported = true;
            if (current == EOF) return;
        }
        CountCharacter(current);
        Advance();
    }
    ++colnum;
    Advance();
    word.Clear();
    ReadQuoted(word, false);
    char *name = strdup(word.text);
    if (is_file)
        TextPointer::UserFileName = name;
    else
        TextPointer::UserDirName = name;
}

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

void TakeCurrent() {
    AddToToken(current);
    Advance();
}

bool IsWordCharacter(int c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// The letters, digits and underscores from current on into the token: a name is most of the
// text, so its characters go in without a check of the room and a terminator each. True when
// they are all lower-case letters, as every keyword is.
bool TakeWord() {
    int length = token.length;
    bool lower = true;
    while (IsWordCharacter(current)) {
        token.Reserve(length + 2);
        token.text[length++] = char(current);
        lower = lower && current >= 'a' && current <= 'z';
        Advance();
    }
    token.text[length] = '\0';
    token.length = length;
    yytext = token.text;
    yyleng = length;
    return lower;
}

void Exponent() {
    TakeCurrent();  // e or E
    if (current == '+' || current == '-') TakeCurrent();
    if (!IsDigit(current)) {
        SetColumnNumbers();
        yyerror("Bad float number (exp missing)");
        std::cout.flush();
        std::exit(255);
    }
    while (IsDigit(current)) TakeCurrent();
}

// The parser's error token: it recovers as after a syntax error, without a second report.
constexpr int kErrorToken = 256;

int Number() {
    while (IsDigit(current)) TakeCurrent();
    bool is_float = false;
    if (current == '.') {
        is_float = true;
        TakeCurrent();
        while (IsDigit(current)) TakeCurrent();
        if (current == 'e' || current == 'E') Exponent();
    } else if (current == 'e' || current == 'E') {
        is_float = true;
        Exponent();
    }
    SetColumnNumbers();
    // The literal copies its position into itself.
    TextPointer at(SourcePosition::Of(linenum, start_colnum, false));
    if (!is_float) {
        errno = 0;
        long value = std::strtol(yytext, nullptr, 10);
        if (errno == ERANGE || value > INT_MAX) {
            yyerror("integer too large");
            return kErrorToken;
        }
        yylval.expr = new IntegerConstantAtom(int(value), &at);
        return INTEGER;
    }
    if (current == 'f') {
        TakeCurrent();
        ++colnum;
        yylval.expr = new FloatConstantAtom(yytext, &at);
        return FLOAT;
    }
    yylval.expr = new DoubleConstantAtom(yytext, &at);
    return DOUBLE;
}

// An operator whose second character may follow: the two-character token or the first alone.
int Operator(int second, int both) {
    TakeCurrent();
    if (current == second) {
        TakeCurrent();
        SetColumnNumbers();
        MakePosition();
        return both;
    }
    int first = static_cast<unsigned char>(yytext[0]);
    SetColumnNumbers();
    MakePosition();
    return first;
}
}  // namespace

char *yytext = nullptr;

void ResetScanner() {
    input_stopped = false;
    linenum = 1;
    start_colnum = 1;
    colnum = 1;
    current = NoCharacter;
    StartToken();
    yyleng = 0;
}

void yyerror2(const char *message, const char *text) {
    ParseError(message, text, linenum, start_colnum);
}

int yylex() {
    if (current == NoCharacter) Advance();
    for (;;) {
        StartToken();
        yyleng = 0;
        switch (current) {
        case EOF:
            current = NoCharacter;
            return END_OF_INPUT;
        case '@':
            AtConstruct();
            continue;
        case ' ': case '\t': case '\f': case '\r':
            // A run of blanks (indentation mostly) in one go.
            do {
                ++colnum;
                Advance();
            } while (current == ' ' || current == '\t' || current == '\f' || current == '\r');
            continue;
        case '\n':
            ++linenum;
            colnum = 1;
            Advance();
            continue;
        case '%':
            SkipComment();
            continue;
        case '"': {
            unsigned start = colnum;
            start_colnum = start;
            TakeCurrent();
            ReadQuoted(token, true);
            yytext = token.text;
            yyleng = token.length;
            start_colnum = start;
            colnum = start + unsigned(token.length);
            MakePosition();
            return STRING;
        }
        case ':': return Operator('=', ASSIGN);
        case '>': return Operator('=', GE);
        case '=': return Operator('>', IMPLIES);
        case '?': return Operator('?', EXCEPTION_VALUE);
        case '|': return Operator('|', PARALLEL);
        case '<':
            TakeCurrent();
            if (current == '=' || current == '>') {
                int result = current == '=' ? LE : NE;
                TakeCurrent();
                SetColumnNumbers();
                MakePosition();
                return result;
            }
            SetColumnNumbers();
            MakePosition();
            return '<';
        case 0:
            // A NUL byte is no end of input: it is a token the grammar rejects, the last one read.
            AddToToken('\\');
            AddToToken('0');
            input_stopped = true;
            Advance();
            SetColumnNumbers();
            colnum -= 1;
            yylval.at = SourcePosition::Of(linenum, start_colnum, false);
            return UNUSED_TOKEN;
        default:
            if (IsLetter(current)) {
                // A name with a capital, a digit or an underscore is no keyword: no lookup.
                bool may_be_keyword = TakeWord();
                SetColumnNumbers();
                MakePosition();
                return may_be_keyword ? TheKeyWordHashTable.GetToken(yytext) : IDENTIFIER;
            }
            if (IsDigit(current)) return Number();
            {
                int c = current;
                TakeCurrent();
                SetColumnNumbers();
                yylval.at = SourcePosition::Of(linenum, start_colnum, false);
                return c;
            }
        }
    }
}
