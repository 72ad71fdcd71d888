// The object-code lexer. Every lexical error goes through yyerror, so the user sees the syntax
// error with the file, line and last token; the run then ends (LexicalErrorExit).
#include "common/lexer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/frame.h"
#include "common/store.h"
#include "tessil/hooks.h"
#include "tessil/token_buffer.h"

char *yytext = nullptr;
int yyleng = 0;
ObjectCodeValue ObjectCodeLexValue;
PragmaList *PCurrentPragmaList = new PragmaList;
unsigned PragmaKindsRead = ~0u;
FILE *ObjectCodeInput = nullptr;
void (*LexicalErrorExit)(int status) = nullptr;

namespace {

int c = ' ';          // look-ahead; EOF only at the real end of the input
int pushedBack = -2;  // a character given back by ReadRemainingPragmas, -2 when none

// The input in blocks of our own: one call per block rather than one per character.
unsigned char block[1 << 16];
std::size_t blockAt = 0, blockEnd = 0;

int Refill() {
    blockAt = 0;
    blockEnd = std::fread(block, 1, sizeof block, ObjectCodeInput ? ObjectCodeInput : stdin);
    return blockEnd == 0 ? EOF : block[blockAt++];
}

inline int NextChar() {
    if (pushedBack != -2) {
        int p = pushedBack;
        pushedBack = -2;
        return p;
    }
    return blockAt < blockEnd ? block[blockAt++] : Refill();
}

inline void Read() { c = NextChar(); }

tessil::TokenBuffer token(yytext, yyleng);

void Clear() { token.Clear(); }
void Add(int ch) { token.Add(char(ch)); }
void Set(const char *text) { token.Set(text); }

// Reports through yyerror; when the report returns, ends the run with the status given.
[[noreturn]] void Fatal(const char *text, int status) {
    yyerror(text);
    if (LexicalErrorExit) LexicalErrorExit(status);
    std::exit(status);
}

bool IsLetter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; }
bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

void CountLine() { ++LineNumber; }

// Entered on the '%': the text up to and including the closing '%' becomes one pragma.
void ReadZembrilPragma() {
    Clear();
    Add('%');
    for (;;) {
        Read();
        if (c == EOF) Fatal("EOF in Zembril pragma", 255);
        if (c == '\n') Fatal("Zembril pragma wrapped", 255);
        Add(c);
        if (c == '%') break;
    }
    Read();
    char *cursor = yytext;
    Pragma *pragma = Pragma::Parse(cursor);
    if (!pragma) return;
    if (!PragmaKindIn(PragmaKindsRead, pragma->Kind())) {
        delete pragma;
        return;
    }
    PCurrentPragmaList->Append(module_store::Keep(pragma));
}

// Entered on the second '-': the rest of the line; the line end stays as the look-ahead.
void SkipComment() {
    for (;;) {
        Read();
        if (c == '\n') return;
        if (c == EOF) Fatal("Unexpected EOF", 255);
    }
}

// Entered on the '^': up to the next '^'; the character after it becomes the look-ahead.
void SkipLustrePragma() {
    do Read();
    while (c != '^' && c != '\n' && c != EOF);
    if (c != '^') {
        yyerror("Bad LUSTRE pragma");
        return;  // scanning goes on from the line end or the end of input
    }
    Read();
}

int ScanNumber() {
    Clear();
    Add(c);
    for (Read(); IsDigit(c); Read()) Add(c);
    bool real = false;
    if (c == '.') {
        real = true;
        Add(c);
        for (Read(); IsDigit(c); Read()) Add(c);
    }
    if (c == 'e' || c == 'E') {
        real = true;
        Add(c);
        Read();
        if (c == '+' || c == '-') {
            Add(c);
            Read();
        }
        if (!IsDigit(c)) Fatal("Bad float number (exp missing)", 255);
        for (; IsDigit(c); Read()) Add(c);
    }
    if (!real) {
        ObjectCodeLexValue.integer = std::atoi(yytext);
        return IntegerToken;
    }
    ObjectCodeLexValue.text = module_store::Keep(CleanupString(nullptr));
    if (c == 'f') {
        Read();
        return FloatToken;
    }
    return DoubleToken;
}

int ScanString() {
    Clear();
    Add('"');
    for (;;) {
        Read();
        if (c == EOF) Fatal("EOF in string", 255);
        if (c == '\n') Fatal("string wrapped", 255);
        Add(c);
        if (c == '"') {
            Read();
            if (c != '"') break;
            Add(c);
        }
    }
    ObjectCodeLexValue.text = module_store::Keep(CleanupString(yytext));
    return StringToken;
}

}  // namespace

PragmaList *TakeCurrentPragmaList() {
    PragmaList *list = PCurrentPragmaList;
    PCurrentPragmaList = new PragmaList;
    return list;
}

int IsBlankCharacter(int ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r'; }

char *CleanupString(const char *quoted) {
    if (!quoted) {  // a copy of yytext as it is (real numbers)
        char *copy = new char[yyleng + 1];
        std::memcpy(copy, yytext, size_t(yyleng) + 1);
        return copy;
    }
    size_t length = std::strlen(quoted);
    const char *begin = quoted + 1;
    const char *end = quoted + (length >= 2 ? length - 1 : 1);
    size_t size = 0;
    for (const char *p = begin; p < end; ++p, ++size)
        if (*p == '"' && p + 1 < end && p[1] == '"') ++p;
    char *copy = new char[size + 1];
    char *out = copy;
    for (const char *p = begin; p < end; ++p) {
        *out++ = *p;
        if (*p == '"' && p + 1 < end && p[1] == '"') ++p;
    }
    *out = 0;
    return copy;
}

void ResetObjectCodeLexer() {
    c = ' ';
    pushedBack = -2;
    blockAt = blockEnd = 0;
    PragmaKindsRead = ~0u;
}

int ObjectCodeLex() {
    for (;;) {
        if (c == EOF) {
            c = ' ';
            Set("end of file");
            return 0;
        }
        if (IsLetter(c)) {
            Clear();
            Add(c);
            for (Read(); IsLetter(c) || IsDigit(c); Read()) Add(c);
            if (c == ':') {
                Add(c);
                Read();
            }
            int token = IdentToToken(yytext);
            if (token == IdentifierToken || token == AssignIdentifierToken) {
                ObjectCodeLexValue.text = module_store::Keep(CleanupString(nullptr));
            }
            return token;
        }
        if (IsDigit(c)) return ScanNumber();
        if (IsBlankCharacter(c)) {
            Read();
            continue;
        }
        if (c == '\n') {
            CountLine();
            Read();
            continue;
        }
        if (c == '"') return ScanString();
        if (c == '%') {
            ReadZembrilPragma();
            continue;
        }
        if (c == '-') {
            Read();
            if (c == '-') {
                SkipComment();
                continue;
            }
            Set("-");
            return '-';
        }
        if (c == '^') {
            SkipLustrePragma();
            continue;
        }
        if (c == 0) {
            Set("\\0");
            Read();
            return NulToken;
        }
        Clear();
        Add(c);
        int token = c;
        Read();
        return token;
    }
}

void ReadRemainingPragmas() {
    while (c != EOF) {
        if (IsBlankCharacter(c)) {
            Read();
        } else if (c == '\n') {
            CountLine();
            Read();
        } else if (c == '%') {
            ReadZembrilPragma();
        } else if (c == '^') {
            SkipLustrePragma();
        } else if (c == '-') {
            int next = NextChar();
            if (next == '-') {
                c = '-';
                SkipComment();
            } else {
                pushedBack = next;
                c = '-';
                return;
            }
        } else {
            return;
        }
    }
}
