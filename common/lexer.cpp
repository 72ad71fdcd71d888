// The object-code lexer. Every lexical error goes through yyerror, so the user sees the syntax
// error with the file, line and last token; the run then ends (LexicalErrorExit).
#include "common/lexer.h"

#include <climits>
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
unsigned char block[(1 << 16) + 1];
std::size_t blockAt = 0, blockEnd = 0;

int Refill() {
    blockAt = 0;
    blockEnd = std::fread(block, 1, sizeof block - 1, ObjectCodeInput ? ObjectCodeInput : stdin);
    block[blockEnd] = 0;  // ends the scans that read in place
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

// Most tokens lie whole in the block: they are taken into the token at once rather than a
// character at a time. The look-ahead c is the block's character before blockAt when it came from
// the block (a character given back came from there too).
bool LookAheadFromBlock() { return pushedBack == -2 && blockAt > 0 && block[blockAt - 1] == c; }

// The token becomes the block's text from the look-ahead up to end (not included), and reading
// goes on from end.
void TakeFromBlock(std::size_t end) {
    const std::size_t begin = blockAt - 1;
    Clear();
    token.Append(reinterpret_cast<char *>(block + begin), end - begin);
    blockAt = end;
}

// Pragmas of kinds that are not kept come by the million (the equations' names and locators).
// A text in the plain form the writers produce, the keyword and then exactly its numbers (or its
// one word) and the closing '%', reads without a fault; its kind is then known without building
// it. Any other text is read by Pragma::Parse, which reports what is wrong with it.
struct PlainPragma {
    constexpr PlainPragma(const char *keyword, int kind, int numbers)
        : keyword(keyword), length(LengthOf(keyword)), kind(kind), numbers(numbers) {}
    static constexpr std::size_t LengthOf(const char *text) {
        std::size_t n = 0;
        while (text[n]) ++n;
        return n;
    }
    const char *keyword;  // colon included
    std::size_t length;
    int kind;
    int numbers;  // how many numbers follow; Word: one word; Anything: an unknown pragma's text
};
constexpr int Word = -1, Anything = -2;
const PlainPragma plainPragmas[] = {
    {"lc:", Pragma::LcPragmaKind, 3},         {"name:", Pragma::NamePragmaKind, Word},
    {"inst:", Pragma::InstanceNumPragmaKind, 1}, {"incarn:", Pragma::IncarnPragmaKind, 2},
    {"sips:", Pragma::SipsPragmaKind, 5},     {"sies:", Pragma::SiesPragmaKind, 5},
    {"sius:", Pragma::SiusPragmaKind, 5},     {"sias:", Pragma::SiasPragmaKind, 5},
    {"sip:", Pragma::SipPragmaKind, 5},       {"siu:", Pragma::SiuPragmaKind, 5},
    {"lc_end:", Pragma::LcEndPragmaKind, 3},  {"instance:", Pragma::InstancePragmaKind, 3},
    {"inc:", Pragma::IncPragmaKind, 1},
    // No kind has this keyword (its first letter leads to "awaited:"): always an unknown pragma.
    {"alias:", Pragma::UnknownPragmaKind, Anything},
};

bool IsPragmaBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\f'; }

// The kind of the pragma text (from its opening '%', NUL-ended) when it is plain, else -1; end
// is then set past its closing '%'. A plain text holds no NUL and no line end.
int PlainPragmaKind(const char *p, const char **end) {
    ++p;
    while (IsPragmaBlank(*p)) ++p;
    const char *colon = p;
    while (IsLetter(*colon)) ++colon;
    if (*colon != ':') return -1;
    const std::size_t length = std::size_t(colon + 1 - p);
    for (const PlainPragma &plain : plainPragmas) {
        if (plain.length != length || p[0] != plain.keyword[0]) continue;
        std::size_t k = 1;
        while (k < length && p[k] == plain.keyword[k]) ++k;
        if (k < length) continue;
        p += length;
        if (plain.numbers == Anything) {
            while (*p && *p != '%' && *p != '\n') ++p;
        } else {
            while (IsPragmaBlank(*p)) ++p;
            if (plain.numbers == Word) {
                const char *word = p;
                while (*p && *p != '%' && *p != '\n' && !IsPragmaBlank(*p)) ++p;
                if (p == word) return -1;
            } else {
                for (int i = 0; i < plain.numbers; ++i) {
                    const char *digits = p;
                    while (IsDigit(*p)) ++p;
                    // Nine digits always fit in an int.
                    if (p == digits || p - digits > 9 || (*p != '%' && !IsPragmaBlank(*p))) return -1;
                    while (IsPragmaBlank(*p)) ++p;
                }
            }
            while (IsPragmaBlank(*p)) ++p;
        }
        if (*p != '%') return -1;
        *end = p + 1;
        return plain.kind;
    }
    return -1;
}

// The rest of a pragma when it lies whole in the block and holds no line end nor NUL: into the
// token at once rather than a character at a time. False (nothing read) otherwise.
bool TakePragmaFromBlock() {
    if (!LookAheadFromBlock()) return false;
    unsigned char *begin = block + blockAt - 1;
    auto *close = static_cast<unsigned char *>(std::memchr(begin + 1, '%', blockEnd - blockAt));
    if (!close) return false;
    const std::size_t inside = std::size_t(close - begin - 1);
    // A NUL inside is read the long way.
    if (std::memchr(begin + 1, '\n', inside) || std::memchr(begin + 1, 0, inside)) return false;
    TakeFromBlock(std::size_t(close + 1 - block));
    return true;
}

// A word (with its colon) or an integer that lies whole in the block; false (nothing read) when
// the token may go on past the block, or is a real number.
bool TakeWordFromBlock() {
    if (!LookAheadFromBlock()) return false;
    std::size_t i = blockAt;
    while (i < blockEnd && (IsLetter(block[i]) || IsDigit(block[i]))) ++i;
    if (i < blockEnd && block[i] == ':') ++i;
    if (i >= blockEnd) return false;
    TakeFromBlock(i);
    return true;
}

// The integer in the token; numbers come by the million, so they are read here digit by digit. A
// number too large for an int reads as the largest int, which no table reaches: it never wraps
// round to a small number that would name an entry.
int IntegerValue() {
    long long value = 0;
    for (int i = 0; i < yyleng; ++i) {
        value = value * 10 + (yytext[i] - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

// An integer that lies whole in the block, with its value.
bool TakeIntegerFromBlock() {
    if (!LookAheadFromBlock()) return false;
    std::size_t i = blockAt;
    while (i < blockEnd && IsDigit(block[i])) ++i;
    if (i >= blockEnd || block[i] == '.' || block[i] == 'e' || block[i] == 'E') return false;
    TakeFromBlock(i);
    ObjectCodeLexValue.integer = IntegerValue();
    return true;
}

// Entered on the '%': the text up to and including the closing '%' becomes one pragma.
void ReadZembrilPragma() {
    if (PragmaKindsRead != ~0u && LookAheadFromBlock()) {
        // Read in place: the NUL after the block's text stops the scan at its end.
        const char *begin = reinterpret_cast<char *>(block + blockAt - 1), *end = nullptr;
        const int kind = PlainPragmaKind(begin, &end);
        if (kind >= 0 && !PragmaKindIn(PragmaKindsRead, kind)) {
            TakeFromBlock(std::size_t(end - reinterpret_cast<char *>(block)));
            Read();
            return;
        }
    }
    if (!TakePragmaFromBlock()) {
        Clear();
        Add('%');
        for (;;) {
            Read();
            if (c == EOF) Fatal("EOF in Zembril pragma", 255);
            if (c == '\n') Fatal("Zembril pragma wrapped", 255);
            Add(c);
            if (c == '%') break;
        }
    }
    Read();
    if (PragmaKindsRead != ~0u) {
        const char *end;
        int kind = PlainPragmaKind(yytext, &end);
        if (kind >= 0 && !PragmaKindIn(PragmaKindsRead, kind)) return;
    }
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
    if (TakeIntegerFromBlock()) {
        Read();
        return IntegerToken;
    }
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
        ObjectCodeLexValue.integer = IntegerValue();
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
            if (TakeWordFromBlock()) {
                Read();
            } else {
                Clear();
                Add(c);
                for (Read(); IsLetter(c) || IsDigit(c); Read()) Add(c);
                if (c == ':') {
                    Add(c);
                    Read();
                }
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
