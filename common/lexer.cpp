// The object-code lexer. Every lexical error goes through yyerror, so the user sees the syntax
// error with the file, line and last token; the run then ends (errorExit).
#include "common/lexer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "common/store.h"
#include "tessil/format_blank.h"
#include "tessil/hooks.h"
#include "tessil/number_text.h"
#include "tessil/token_buffer.h"

namespace {

// The lexer the run's syntax-error reports name (see BecomeReported).
const ObjectCodeLexer *reported = nullptr;

bool IsLetter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; }
bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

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

bool IsPragmaBlank(char ch) { return tessil::IsFormatBlank(ch); }

// The kind of the pragma text (from its opening '%', NUL-ended) when it is plain, else -1; end
// is then set past its closing '%'. A plain text holds no NUL and no line end.
int PlainPragmaKind(const char *p, const char **end, int *numbers = nullptr) {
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
                    long long number = 0;
                    for (; IsDigit(*p); ++p)
                        if (p - digits < 9) number = number * 10 + (*p - '0');
                    // Nine digits always fit in an int.
                    if (p == digits || p - digits > 9 || (*p != '%' && !IsPragmaBlank(*p))) return -1;
                    if (numbers) numbers[i] = int(number);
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

// Checks the numbers of a plain pragma of the kind, as its own object would be checked.
const char *PlainPragmaMisfit(int kind, const int *n, const std::function<const char *(const Pragma &)> &check) {
    switch (kind) {
    case Pragma::InstanceNumPragmaKind: return check(InstanceNumPragma(n[0]));
    case Pragma::LcPragmaKind: return check(LcPragma(n[0], n[1], n[2]));
    case Pragma::LcEndPragmaKind: return check(LcEndPragma(n[0], n[1], n[2]));
    case Pragma::InstancePragmaKind: return check(InstancePragma(n[0], n[1], n[2]));
    case Pragma::SipsPragmaKind: case Pragma::SiesPragmaKind: case Pragma::SiusPragmaKind:
    case Pragma::SiasPragmaKind: case Pragma::SipPragmaKind: case Pragma::SiuPragmaKind:
        return check(SigIncarnPragma(n[0], n[1], LcPragma(n[2], n[3], n[4])));
    default:
        return nullptr;
    }
}

}  // namespace

ObjectCodeLexer::ObjectCodeLexer(FILE *input, const char *name, void (*errorExit)(int status))
    : input(input), name(name), errorExit(errorExit) {}

ObjectCodeLexer::~ObjectCodeLexer() {
    if (reported == this) reported = nullptr;
    delete pragmas;
    delete[] text;
}

void ObjectCodeLexer::BecomeReported() const { reported = this; }

const char *ReportedFile() { return reported ? reported->Name() : ""; }
int ReportedLine() { return reported ? reported->Line() : 0; }
const char *ReportedToken() { return reported ? reported->Text() : ""; }

int ObjectCodeLexer::Refill() {
    blockAt = 0;
    blockEnd = std::fread(block.get(), 1, BlockSize, input ? input : stdin);
    block[blockEnd] = 0;  // ends the scans that read in place
    return blockEnd == 0 ? EOF : block[blockAt++];
}

inline int ObjectCodeLexer::NextChar() {
    if (pushedBack != -2) {
        int p = pushedBack;
        pushedBack = -2;
        return p;
    }
    return blockAt < blockEnd ? block[blockAt++] : Refill();
}

inline void ObjectCodeLexer::Read() { c = NextChar(); }

// Reports through yyerror; when the report returns, ends the run with the status given.
void ObjectCodeLexer::Fatal(const char *message, int status) {
    yyerror(message);
    if (errorExit) errorExit(status);
    std::exit(status);
}

// Most tokens lie whole in the block: they are taken into the token at once rather than a
// character at a time. The look-ahead c is the block's character before blockAt when it came from
// the block (a character given back came from there too).
bool ObjectCodeLexer::LookAheadFromBlock() const {
    return pushedBack == -2 && blockAt > 0 && block[blockAt - 1] == c;
}

// The token becomes the block's text from the look-ahead up to end (not included), and reading
// goes on from end.
void ObjectCodeLexer::TakeFromBlock(std::size_t end) {
    const std::size_t begin = blockAt - 1;
    token.Clear();
    token.Append(reinterpret_cast<char *>(block.get() + begin), end - begin);
    blockAt = end;
}

// The rest of a pragma when it lies whole in the block and holds no line end nor NUL: into the
// token at once rather than a character at a time. False (nothing read) otherwise.
bool ObjectCodeLexer::TakePragmaFromBlock() {
    if (!LookAheadFromBlock()) return false;
    unsigned char *begin = block.get() + blockAt - 1;
    auto *close = static_cast<unsigned char *>(std::memchr(begin + 1, '%', blockEnd - blockAt));
    if (!close) return false;
    const std::size_t inside = std::size_t(close - begin - 1);
    // A NUL inside is read the long way.
    if (std::memchr(begin + 1, '\n', inside) || std::memchr(begin + 1, 0, inside)) return false;
    TakeFromBlock(std::size_t(close + 1 - block.get()));
    return true;
}

// A word (with its colon) or an integer that lies whole in the block; false (nothing read) when
// the token may go on past the block, or is a real number.
bool ObjectCodeLexer::TakeWordFromBlock() {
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
int ObjectCodeLexer::IntegerValue() const {
    long long number = 0;
    for (int i = 0; i < length; ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(number);
}

// An integer that lies whole in the block, with its value.
bool ObjectCodeLexer::TakeIntegerFromBlock() {
    if (!LookAheadFromBlock()) return false;
    std::size_t i = blockAt;
    while (i < blockEnd && IsDigit(block[i])) ++i;
    if (i >= blockEnd || block[i] == '.' || block[i] == 'e' || block[i] == 'E') return false;
    TakeFromBlock(i);
    CheckPlainNumber();
    value.integer = IntegerValue();
    return true;
}

// A number spelt otherwise than the writers spell it ("01") is refused, as every reader of the
// formats refuses it.
void ObjectCodeLexer::CheckPlainNumber() {
    if (!tessil::IsPlainNumber(text, std::size_t(length))) Fatal("bad number", 1);
}

void ObjectCodeLexer::CheckDropped(const char *misfit) {
    if (!misfit) return;
    droppedMisfit = misfit;
    droppedMisfitLine = line;
    droppedMisfitText.assign(text, std::size_t(length));
}

const char *ObjectCodeLexer::TakePragmaMisfit() {
    if (!droppedMisfit) return nullptr;
    line = droppedMisfitLine;
    token.Clear();
    token.Append(droppedMisfitText.data(), droppedMisfitText.size());
    return std::exchange(droppedMisfit, nullptr);
}

// Entered on the '%': the text up to and including the closing '%' becomes one pragma.
void ObjectCodeLexer::ReadZembrilPragma() {
    pragmaLine = line;
    ++pragmasRead;
    if (pragmaKinds != ~0u && LookAheadFromBlock()) {
        // Read in place: the NUL after the block's text stops the scan at its end.
        const char *begin = reinterpret_cast<char *>(block.get() + blockAt - 1), *end = nullptr;
        int numbers[5];
        const int kind = PlainPragmaKind(begin, &end, numbers);
        if (kind >= 0 && !PragmaKindIn(pragmaKinds, kind)) {
            TakeFromBlock(std::size_t(end - reinterpret_cast<char *>(block.get())));
            Read();
            if (checkDropped && !droppedMisfit) CheckDropped(PlainPragmaMisfit(kind, numbers, checkDropped));
            return;
        }
    }
    if (!TakePragmaFromBlock()) {
        token.Clear();
        token.Add('%');
        for (;;) {
            Read();
            if (c == EOF) Fatal("EOF in Zembril pragma", 255);
            if (c == '\n') Fatal("Zembril pragma wrapped", 255);
            // No text holds a NUL: refused where it stands, the pragma read so far as last token.
            if (c == 0) Fatal("syntax error", 1);
            token.Add(char(c));
            if (c == '%') break;
        }
    }
    Read();
    if (pragmaKinds != ~0u) {
        const char *end;
        int numbers[5];
        int kind = PlainPragmaKind(text, &end, numbers);
        if (kind >= 0 && !PragmaKindIn(pragmaKinds, kind)) {
            if (checkDropped && !droppedMisfit) CheckDropped(PlainPragmaMisfit(kind, numbers, checkDropped));
            return;
        }
    }
    char *cursor = text;
    Pragma *pragma = Pragma::Parse(cursor);
    if (!pragma) return;
    if (checkRead && !droppedMisfit) CheckDropped(checkRead(*pragma, text));
    if (!PragmaKindIn(pragmaKinds, pragma->Kind())) {
        if (checkDropped && !droppedMisfit) CheckDropped(checkDropped(*pragma));
        delete pragma;
        return;
    }
    pragmas->Append(module_store::Keep(pragma));
}

// Entered on the second '-': the rest of the line; the line end stays as the look-ahead.
void ObjectCodeLexer::SkipComment() {
    for (;;) {
        Read();
        if (c == '\n') return;
        if (c == EOF) Fatal("Unexpected EOF", 255);
    }
}

// Entered on the '^': up to the next '^'; the character after it becomes the look-ahead.
void ObjectCodeLexer::SkipLustrePragma() {
    do Read();
    while (c != '^' && c != '\n' && c != EOF);
    if (c != '^') {
        yyerror("Bad LUSTRE pragma");
        return;  // scanning goes on from the line end or the end of input
    }
    Read();
}

int ObjectCodeLexer::ScanNumber() {
    if (TakeIntegerFromBlock()) {
        Read();
        return IntegerToken;
    }
    token.Clear();
    token.Add(char(c));
    for (Read(); IsDigit(c); Read()) token.Add(char(c));
    bool real = false;
    if (c == '.') {
        real = true;
        token.Add(char(c));
        for (Read(); IsDigit(c); Read()) token.Add(char(c));
    }
    if (c == 'e' || c == 'E') {
        real = true;
        token.Add(char(c));
        Read();
        if (c == '+' || c == '-') {
            token.Add(char(c));
            Read();
        }
        if (!IsDigit(c)) Fatal("Bad float number (exp missing)", 255);
        for (; IsDigit(c); Read()) token.Add(char(c));
    }
    if (!real) {
        CheckPlainNumber();
        value.integer = IntegerValue();
        return IntegerToken;
    }
    value.text = module_store::Keep(CopyText());
    if (c == 'f') {
        Read();
        return FloatToken;
    }
    return DoubleToken;
}

int ObjectCodeLexer::ScanString() {
    token.Clear();
    token.Add('"');
    for (;;) {
        Read();
        if (c == EOF) Fatal("EOF in string", 255);
        if (c == '\n') Fatal("string wrapped", 255);
        token.Add(char(c));
        if (c == '"') {
            Read();
            if (c != '"') break;
            token.Add(char(c));
        }
    }
    value.text = module_store::Keep(CleanupString(text));
    return StringToken;
}


PragmaList *ObjectCodeLexer::TakePragmas() {
    PragmaList *list = pragmas;
    pragmas = new PragmaList;
    return list;
}

// A copy of the token's text as it is (names and real numbers).
char *ObjectCodeLexer::CopyText() const {
    char *copy = new char[length + 1];
    std::memcpy(copy, text, size_t(length) + 1);
    return copy;
}

int IsBlankCharacter(int ch) { return tessil::IsFormatBlank(ch); }

char *CleanupString(const char *quoted) {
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

int ObjectCodeLexer::Next() {
    BecomeReported();
    for (;;) {
        if (c == EOF) {
            c = ' ';
            token.Set("end of file");
            return 0;
        }
        if (IsLetter(c)) {
            if (TakeWordFromBlock()) {
                Read();
            } else {
                token.Clear();
                token.Add(char(c));
                for (Read(); IsLetter(c) || IsDigit(c); Read()) token.Add(char(c));
                if (c == ':') {
                    token.Add(char(c));
                    Read();
                }
            }
            value.text = text;
            const int word = IdentToToken(text);
            if (word == IdentifierToken || word == AssignIdentifierToken) value.text = module_store::Keep(CopyText());
            return word;
        }
        if (IsDigit(c)) return ScanNumber();
        if (IsBlankCharacter(c)) {
            Read();
            continue;
        }
        if (c == '\n') {
            ++line;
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
            token.Set("-");
            return '-';
        }
        if (c == '^') {
            SkipLustrePragma();
            continue;
        }
        if (c == 0) {
            token.Set("\\0");
            Read();
            return NulToken;
        }
        if (const char *refused = tessil::RefusedBlankText(c)) {
            token.Set(refused);
            Fatal(tessil::RefusedBlankName(c), 1);
        }
        token.Clear();
        token.Add(char(c));
        const int character = c;
        Read();
        return character;
    }
}

void ObjectCodeLexer::ReadRemainingPragmas() {
    BecomeReported();
    while (c != EOF) {
        if (IsBlankCharacter(c)) {
            Read();
        } else if (c == '\n') {
            ++line;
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
