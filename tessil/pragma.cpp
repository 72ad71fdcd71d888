#include "tessil/pragma.h"

#include <algorithm>
#include <climits>
#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <ostream>
#include <utility>

#include "tessil/allocate.h"
#include "tessil/format_blank.h"
#include "tessil/number_text.h"
#include "tessil/hooks.h"

namespace {

bool IsBlank(char c) { return tessil::IsFormatBlank(c); }
// As isspace and isdigit read in the "C" locale, without a call per character.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The source need not be NUL-ended, but the copy is. It comes from new[], so its owner must
// release it with delete[].
char *CopyText(const char *begin, size_t length) {
    char *copy = new char[length + 1];
    std::memcpy(copy, begin, length);
    copy[length] = '\0';
    return copy;
}

char *CopyText(const char *text) { return CopyText(text, std::strlen(text)); }

// Reads an optionally signed decimal number as atoi or "%d" would, refusing values that do not fit
// in 32 bits. Leading white space is skipped. On success the cursor is just past the digits.
bool ReadDecimal(char *&cursor, int &number, bool digits_required) {
    // The scan runs on a copy of the cursor, so a refused number leaves the caller's cursor where
    // it was.
    char *p = cursor;
    while (IsSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!IsDigit(*p)) {
        if (digits_required) return false;
        // With digits not required, a text such as "x" or a lone "-" counts as 0, as atoi has it,
        // and the cursor still moves past the blanks and the sign.
        number = 0;
        cursor = p;
        return true;
    }
    long long value = 0;
    // The negative side reaches one further: "-2147483648" is taken while "2147483648" is refused.
    // The negation is done in long long because the magnitude of INT_MIN does not fit in an int.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    while (IsDigit(*p)) {
        value = value * 10 + (*p++ - '0');
        // Testing after each digit keeps value at most about ten times the limit, so a long run of
        // digits is refused before long long could overflow.
        if (value > limit) return false;
    }
    number = static_cast<int>(negative ? -value : value);
    cursor = p;
    return true;
}

}  // namespace

// ---- Storage ----

#ifdef TESSIL_ADDRESS_SANITIZER
// Every pragma a heap block of its own, so that overruns and uses after free are caught.
void *Pragma::operator new(std::size_t size) { return ::operator new(size); }
void Pragma::operator delete(void *pragma, std::size_t) { ::operator delete(pragma); }
#else
namespace {

// Pragmas of up to Largest bytes, in steps of a pointer, carved from chunks that are never given
// back; a freed pragma goes to the list of its size. Zero-initialised before any constructor runs.
struct PragmaRoom {
    static constexpr std::size_t Step = alignof(void *);
    static constexpr std::size_t Largest = 64;
    static constexpr std::size_t ChunkSize = std::size_t(64) << 10;
    struct Free {
        Free *next;
    };
    // Indexed by size in steps: where a pointer takes 8 bytes, entry 3 links the free cells of 24
    // bytes. Entry 0 stays unused, since size 0 goes to the general allocator.
    Free *freed[Largest / Step + 1];
    // The first byte of the current chunk not yet handed out; left counts the bytes from here to
    // the chunk's end.
    char *room;
    std::size_t left;
};
PragmaRoom pragma_room;

}  // namespace

// Takes a freed cell of the same rounded size if there is one, else carves a new one. With 8-byte
// steps a request for 20 bytes becomes (20 + 7) / 8 = 3 steps, so 24 bytes. The rounding must
// match the one in operator delete, or a cell would come back on the list of another size.
void *Pragma::operator new(std::size_t size) {
    if (size == 0 || size > PragmaRoom::Largest) return ::operator new(size);
    std::size_t steps = (size + PragmaRoom::Step - 1) / PragmaRoom::Step;
    if (PragmaRoom::Free *cell = pragma_room.freed[steps]) {
        pragma_room.freed[steps] = cell->next;
        return cell;
    }
    std::size_t rounded = steps * PragmaRoom::Step;
    // The unused tail of the old chunk is given up. It is shorter than the request, so at most 56
    // bytes are lost with 8-byte steps.
    if (pragma_room.left < rounded) {
        pragma_room.room = static_cast<char *>(::operator new(PragmaRoom::ChunkSize));
        pragma_room.left = PragmaRoom::ChunkSize;
    }
    void *at = pragma_room.room;
    pragma_room.room += rounded;
    pragma_room.left -= rounded;
    return at;
}

// The size chooses between the general allocator and a list, so it must be the size the object was
// created with. When an object is deleted through a base pointer, it takes a virtual destructor to
// make the compiler pass the size of the real class.
void Pragma::operator delete(void *pragma, std::size_t size) {
    if (!pragma) return;
    if (size == 0 || size > PragmaRoom::Largest) {
        ::operator delete(pragma);
        return;
    }
    std::size_t steps = (size + PragmaRoom::Step - 1) / PragmaRoom::Step;
    // The link is stored in the dead object's own memory, so the lists need no space beside the
    // cells. The cell becomes the head of its list and is the first to be used again.
    pragma_room.freed[steps] = new (pragma) PragmaRoom::Free{pragma_room.freed[steps]};
}
#endif

// ---- Reading steps ----

void Pragma::SkipSpaces(char *&cursor) {
    while (IsBlank(*cursor)) ++cursor;
}

// The "%" is optional here, so a text may be handed over with or without its opening mark.
void Pragma::SkipPerCent(char *&cursor) {
    if (*cursor == '%') ++cursor;
    SkipSpaces(cursor);
}

void Pragma::SkipToken(char *&cursor) {
    while (*cursor && *cursor != '%' && !IsBlank(*cursor)) ++cursor;
}

// Whatever is left of the current token is dropped, then the blanks after it. The cursor ends on
// the next token, on "%" or on the closing NUL.
void Pragma::SkipToNextToken(char *&cursor) {
    SkipToken(cursor);
    SkipSpaces(cursor);
}

namespace {
// The count of malformed pragmas of the innermost QuietParse, null when none lives.
thread_local int *quietErrors = nullptr;
}  // namespace

// Guards nest by saving the outer counter and putting it back on destruction, so they must end in
// the reverse order of their creation and on the thread that made them. An error counts for the
// innermost guard and is not added to the outer one.
Pragma::QuietParse::QuietParse() : outer(quietErrors) { quietErrors = &errors; }
Pragma::QuietParse::~QuietParse() { quietErrors = outer; }

void Pragma::ParseError() {
    if (quietErrors) ++*quietErrors;
    else yyerror("wrong pragma");
}

// The keyword is compared as a prefix and what follows it is not looked at, so a keyword needs its
// own end mark: the colon keeps "sip:" from matching "sips:". The cursor moves only on a match,
// past the blanks after the keyword, so another keyword can be tried on the same text.
bool Pragma::ParsePragmaToken(char *&cursor, const char *keyword) {
    if (!keyword) {
        InternalError("pragma", 289, "Pragma::ParsePragmaToken: null token");
        return false;
    }
    char *p = cursor;
    SkipPerCent(p);
    size_t length = std::strlen(keyword);
    if (std::strncmp(p, keyword, length) != 0) return false;
    p += length;
    SkipSpaces(p);
    cursor = p;
    return true;
}

bool Pragma::ParseNumber(char *&cursor, int &number) {
    char *p = cursor;
    if (!ReadDecimal(p, number, true)) return false;
    // Anything stuck to the digits is skipped with them: "12abc 3" gives 12 and leaves the cursor
    // at "3".
    SkipToNextToken(p);
    cursor = p;
    return true;
}

// A "$" before the number marks the index as predefined, so "$3" becomes Index(3, 1). When no
// number follows, the error is reported here and a default Index comes back; ParseOne checks the
// result with IsUndefined.
Index Pragma::ParseIndex(char *&cursor) {
    int predefined = 0;
    if (*cursor == '$') {
        predefined = 1;
        ++cursor;
    }
    int number;
    if (!ParseNumber(cursor, number)) {
        ParseError();
        return Index();
    }
    return Index(number, predefined);
}

// Reads n numbers for the kinds with a fixed count. A missing keyword answers false without a
// report, since it only means that the text is of another kind.
bool Pragma::ParseIndexList(char *&cursor, const char *keyword, int n, int *numbers) {
    if (!ParsePragmaToken(cursor, keyword)) return false;
    // Filled beforehand so that entries the loop does not reach still hold a definite value.
    for (int i = 0; i < n; ++i) numbers[i] = -1;
    for (int i = 0; i < n; ++i) {
        if (!ParseNumber(cursor, numbers[i])) {
            numbers[i] = -1;
            ParseError();
            break;
        }
    }
    // Reached with the cursor elsewhere when there are too many numbers, when a word stands in
    // place of a number, or when the text ends early.
    if (*cursor != '%') {
        ParseError();
        return false;
    }
    return true;
}

// Reads indexes up to the closing "%", so an empty list is accepted. On failure the indexes read
// so far stay in list, and the caller must not use them.
bool Pragma::ParseIndexList(char *&cursor, const char *keyword, IndexList &list) {
    if (!ParsePragmaToken(cursor, keyword)) return false;
    for (;;) {
        if (*cursor == '%') return true;
        if (*cursor == '\0') {
            ParseError();
            return false;
        }
        int predefined = 0;
        if (*cursor == '$') {
            predefined = 1;
            ++cursor;
        }
        int number;
        if (!ParseNumber(cursor, number)) {
            ParseError();
            return false;
        }
        Index index(number, predefined);
        // Refused without a report of its own, unlike a missing number or a missing "%".
        if (index.IsUndefined()) return false;
        list.Append(index);
    }
}

// Returns a new copy that the caller must delete[], or null when the cursor already stands on "%"
// or the end of the text. The blanks after the word are skipped in either case.
char *Pragma::ParseIdent(char *&cursor) {
    char *begin = cursor;
    SkipToken(cursor);
    size_t length = cursor - begin;
    SkipSpaces(cursor);
    return length ? CopyText(begin, length) : nullptr;
}

// ---- Dispatch ----

namespace {

typedef Pragma *(*KindParser)(char *&);

// The kind whose keyword the text may begin with; the kind's own Parse checks the whole keyword.
KindParser ChooseKind(const char *p) {
    // The letter at i, or 0 when the text ends before it.
    auto at = [p](int i) -> char {
        // Checks the characters before i one by one, so that a short text is not read past its
        // NUL.
        for (int j = 0; j < i; ++j)
            if (!p[j]) return '\0';
        return p[i];
    };
    switch (p[0]) {
    case 'a': return AwaitedPragma::Parse;
    case 'e': return EmittedPragma::Parse;
    case 'h': return HaltsetPragma::Parse;
    case 'n': return NamePragma::Parse;
    case 'r': return RegisterPragma::Parse;
    case 'w': return WirePragma::Parse;
    case 'c':
        if (at(2) == 'm') return ComputedPragma::Parse;
        if (at(2) == 'u') return CountPragma::Parse;
        return nullptr;
    case 'i':
        if (at(3) == ':') return IncPragma::Parse;
        if (at(3) == 'a') return IncarnPragma::Parse;
        if (at(3) == 't') {
            if (at(4) == ':') return InstanceNumPragma::Parse;
            if (at(4) == 'a') return InstancePragma::Parse;
        }
        return nullptr;
    case 'l':
        if (at(2) == ':') return LcPragma::Parse;
        if (at(2) == '_') return LcEndPragma::Parse;
        return nullptr;
    case 'p':
        if (at(1) != 'r') return nullptr;
        if (at(4) == 'a') return PreValPragma::Parse;
        if (at(4) == 'i') return PreviousPragma::Parse;
        return nullptr;
    case 's':
        switch (at(2)) {
        case 'a': return SiasPragma::Parse;
        case 'e': return SiesPragma::Parse;
        case 'g':
            if (at(3) == 'b') return SigBoolPragma::Parse;
            if (at(3) == 'v') return SigValPragma::Parse;
            return nullptr;
        case 'p':
            if (at(3) == ':') return SipPragma::Parse;
            if (at(3) == 's') return SipsPragma::Parse;
            return nullptr;
        case 'u':
            if (at(3) == ':') return SiuPragma::Parse;
            if (at(3) == 's') return SiusPragma::Parse;
            return nullptr;
        default: return nullptr;
        }
    default: return nullptr;
    }
}

}  // namespace

// Does not answer null: a text that no kind takes becomes an UnknownPragma. The result is a new
// object that the caller owns.
Pragma *Pragma::Parse(char *&cursor) {
    char *start = cursor;
    char *p = cursor;
    SkipPerCent(p);
    if (KindParser parse = ChooseKind(p)) {
        char *c = start;
        if (Pragma *pragma = parse(c)) {
            cursor = c;
            return pragma;
        }
    }
    cursor = start;
    return UnknownPragma::Parse(cursor);
}

// Accepts one exact spelling: "%", keyword, one blank, plain numbers parted by single blanks, "%",
// and nothing after it. Null means that the text is not in this form, not that it is wrong, and no
// error is reported. Reading is bounded by length, so the text need not be NUL-ended.
Pragma *Pragma::ParseWritten(const char *text, std::size_t length) {
    struct Written {
        const char *keyword;
        std::size_t length;
        PragmaKind kind;
        int numbers;
    };
    // The lengths include the colon but not the "%". The longest is 9, for "previous:", so its
    // colon is at offset 9 of the text; a longer entry would need the search bound below raised as
    // well.
    static const Written written[] = {
        {"sips:", 5, SipsPragmaKind, 5},     {"sies:", 5, SiesPragmaKind, 5}, {"sius:", 5, SiusPragmaKind, 5},
        {"sias:", 5, SiasPragmaKind, 5},     {"sip:", 4, SipPragmaKind, 5},   {"siu:", 4, SiuPragmaKind, 5},
        {"incarn:", 7, IncarnPragmaKind, 2}, {"previous:", 9, PreviousPragmaKind, 1}};
    const char *const end = text + length;
    if (length < 4 || text[0] != '%' || end[-1] != '%') return nullptr;
    // The keyword's length, up to its colon, tells the few forms to compare.
    const void *colon = std::memchr(text + 1, ':', std::min<std::size_t>(length - 1, 10));
    if (!colon) return nullptr;
    // The leading "%" makes up for counting from 0: in "%sip: 1 2 3 4 5%" the colon is at offset
    // 4, which is also the length of "sip:".
    const std::size_t keyword = std::size_t(static_cast<const char *>(colon) - text);  // colon included
    const Written *form = nullptr;
    for (const Written &w : written)
        if (w.length == keyword && std::memcmp(text + 1, w.keyword, keyword) == 0) {
            form = &w;
            break;
        }
    // The length test comes first, so that the character after the colon can be read and the first
    // number starts before end.
    if (!form || length < keyword + 3 || text[keyword + 1] != ' ') return nullptr;
    const char *p = text + form->length + 2;
    long n[5] = {};
    for (int i = 0; i < form->numbers; ++i) {
        n[i] = tessil::TakePlainNumber(p, end);
        // A number must be followed by one blank, the last one by "%". A leading zero, a sign, a
        // second blank or a word makes TakePlainNumber answer -1 and the text is left to the
        // caller.
        if (n[i] < 0 || p == end || *p != (i + 1 == form->numbers ? '%' : ' ')) return nullptr;
        ++p;
    }
    // Refuses a text that goes on after the closing "%", even when its last character is "%" too.
    if (p != end) return nullptr;
    const int a = int(n[0]), b = int(n[1]);
    // These two kinds carry no locator and leave here; the others take their third to fifth
    // numbers as one.
    switch (form->kind) {
    case IncarnPragmaKind: return new IncarnPragma(a, b);
    case PreviousPragmaKind: return new PreviousPragma(a);
    default: break;
    }
    const LcPragma lc{int(n[2]), int(n[3]), int(n[4])};
    switch (form->kind) {
    case SipPragmaKind: return new SipPragma(a, b, lc);
    case SiuPragmaKind: return new SiuPragma(a, b, lc);
    case SiesPragmaKind: return new SiesPragma(a, b, lc);
    case SiusPragmaKind: return new SiusPragma(a, b, lc);
    case SipsPragmaKind: return new SipsPragma(a, b, lc);
    // Stands for the one kind of the table not named above. A kind added to the table without a
    // case of its own would come out as a SiasPragma.
    default: return new SiasPragma(a, b, lc);
    }
}

const char *Pragma::PragmaToken() const { return Token(); }

// Reached for a class that does not supply a Token of its own, which counts as an internal error.
const char *Pragma::Token() {
    InternalError("pragma", 244, "Pragma::Token");
    return "";
}

namespace {

// The keyword of P and exactly as many numbers as P's constructor takes, then the closing "%".
template <class P, std::size_t... I> Pragma *ParseNumbers(char *&cursor, std::index_sequence<I...>) {
    int n[sizeof...(I)];
    if (!Pragma::ParseIndexList(cursor, P::Token(), static_cast<int>(sizeof...(I)), n)) return nullptr;
    return new P(n[I]...);
}

template <class P, std::size_t N> Pragma *ParseNumbers(char *&cursor) {
    return ParseNumbers<P>(cursor, std::make_index_sequence<N>());
}

// The keyword, then one word closed by "%": a new copy of the word. Null when the keyword is not
// there (nothing said) or when the word is missing or not closed (reported).
char *ParseKeywordWord(char *&cursor, const char *keyword) {
    if (!Pragma::ParsePragmaToken(cursor, keyword)) return nullptr;
    char *word = Pragma::ParseIdent(cursor);
    if (!word || *cursor != '%') {
        Pragma::ParseError();
        delete[] word;
        return nullptr;
    }
    return word;
}

// Pragmas are written by the million: their text is put together here and goes to the stream in
// one write. A stream set to format numbers its own way (base, sign, width) gets every piece
// through its own operators instead.
class PragmaText {
public:
    // The choice is made once, at construction. A width, a base other than decimal or a forced
    // plus sign would change how the stream writes the pieces, so each of them turns gathering
    // off. Later changes to the stream's settings are not noticed.
    explicit PragmaText(std::ostream &os)
        : os(os), plain(os.width() == 0 && (os.flags() & (std::ios::basefield | std::ios::showpos)) == std::ios::dec) {}
    PragmaText(const PragmaText &) = delete;
    PragmaText &operator=(const PragmaText &) = delete;
    // What is still gathered goes out here, so the stream must outlive this object and the print
    // functions need no last Flush.
    ~PragmaText() { Flush(); }

    PragmaText &operator<<(char c) {
        if (!plain) {
            os << c;
            return *this;
        }
        if (used == sizeof text) Flush();
        text[used++] = c;
        return *this;
    }
    PragmaText &operator<<(const char *s) {
        if (!plain) {
            os << s;
            return *this;
        }
        std::size_t length = std::strlen(s);
        // With 90 bytes used, a text of 10 does not fit in the remaining 6: the 90 go out first
        // and the 10 start at the front. A text longer than the whole room goes directly to the
        // stream, after the flush, so the order is kept.
        if (length > sizeof text - used) {
            Flush();
            if (length > sizeof text) {
                os.write(s, std::streamsize(length));
                return *this;
            }
        }
        std::memcpy(text + used, s, length);
        used += length;
        return *this;
    }
    // Without this overload a char * such as NamePragma::Name() returns would match the template
    // below better than const char *, and would go past the gathering.
    PragmaText &operator<<(char *s) { return *this << static_cast<const char *>(s); }
    PragmaText &operator<<(int n) {
        if (!plain) {
            os << n;
            return *this;
        }
        // The longest int, "-2147483648", has 11 characters, so with 12 free to_chars cannot run
        // out of room and its error code need not be looked at.
        if (sizeof text - used < 12) Flush();
        used = std::size_t(std::to_chars(text + used, text + sizeof text, n).ptr - text);
        return *this;
    }
    // Anything else prints itself.
    template <class T> PragmaText &operator<<(const T &value) {
        // The value writes to the stream itself, so the text gathered before it has to be out
        // first. Index values are printed this way.
        Flush();
        os << value;
        return *this;
    }

    void Flush() {
        if (used) os.write(text, std::streamsize(used));
        used = 0;
    }

private:
    std::ostream &os;
    const bool plain;
    std::size_t used = 0;
    char text[96];
};

template <class... V> void PrintValuesAfterKeyword(PragmaText &out, const V &...values) {
    ((out << ' ' << values), ...);
    out << '%';
}

// "%", the keyword, each value after a blank, "%".
template <class... V> void PrintValues(std::ostream &os, const char *keyword, const V &...values) {
    PragmaText out(os);
    out << '%' << keyword;
    PrintValuesAfterKeyword(out, values...);
}

// The same with the pragma's own keyword, asked for once the "%" is out.
template <class... V> void PrintValues(std::ostream &os, const Pragma &pragma, const V &...values) {
    PragmaText out(os);
    out << '%';
    // A kind without a keyword of its own is an internal error, which ends the run: the "%" is
    // out before it.
    out.Flush();
    out << pragma.PragmaToken();
    PrintValuesAfterKeyword(out, values...);
}

}  // namespace

// ---- Unknown ----

int UnknownPragma::raw_print = 0;

// Keeps a copy of its own, which the destructor deletes. A null text is held as an empty one, so
// the text can be compared and printed without a test.
UnknownPragma::UnknownPragma(const char *t) : Pragma(UnknownPragmaKind) {
    if (!t) t = "";
    text = CopyText(t);
}

UnknownPragma::UnknownPragma(const UnknownPragma &o) : Pragma(UnknownPragmaKind), text(CopyText(o.text)) {}

UnknownPragma::~UnknownPragma() { delete[] text; }

// Takes everything up to the next "%" or the end of the text, with inner blanks kept and those
// after the opening "%" dropped. A missing closing "%" is not reported.
Pragma *UnknownPragma::Parse(char *&cursor) {
    SkipPerCent(cursor);
    char *begin = cursor;
    while (*cursor && *cursor != '%') ++cursor;
    char *t = CopyText(begin, cursor - begin);
    UnknownPragma *pragma = new UnknownPragma(t);
    // The constructor made its own copy, so this one is released here.
    delete[] t;
    return pragma;
}

void UnknownPragma::Print(std::ostream &os) const {
    if (raw_print) os << '%' << text << '%';
}

// ---- Locators ----

int SourcePragma::root_instance_num = 0;
// Print calls through this pointer without a test, so whoever replaces it must set a real
// function. The replacement then serves the objects that use LcPragma::Print, until it is changed
// again.
LcPragma::LcPrinter LcPragma::lc_printer = LcPragma::DefaultPrinter;
SigIncarnPragma::SigIncarnPrinter SigIncarnPragma::sig_incarn_printer = SigIncarnPragma::DefaultPrinter;

Pragma *InstanceNumPragma::Parse(char *&cursor) { return ParseNumbers<InstanceNumPragma, 1>(cursor); }

void InstanceNumPragma::Print(std::ostream &os) const { PrintValues(os, *this, instance_num); }

Pragma *LcPragma::Parse(char *&cursor) { return ParseNumbers<LcPragma, 3>(cursor); }
Pragma *LcEndPragma::Parse(char *&cursor) { return ParseNumbers<LcEndPragma, 3>(cursor); }
Pragma *InstancePragma::Parse(char *&cursor) { return ParseNumbers<InstancePragma, 3>(cursor); }

void LcPragma::Print(std::ostream &os) const { lc_printer(os, *this); }

void LcPragma::DefaultPrinter(std::ostream &os, const LcPragma &lc) {
    PrintValues(os, lc, lc.LineNum(), lc.ColumnNum(), lc.InstanceNum());
}

const char *SigIncarnPragma::PragmaToken() const {
    InternalError("pragma", 750, "SigIncarnPragma::PragmaToken");
    return "";
}

void SigIncarnPragma::Print(std::ostream &os) const { sig_incarn_printer(os, *this); }

void SigIncarnPragma::DefaultPrinter(std::ostream &os, const SigIncarnPragma &s) {
    PrintValues(os, s, s.SignalNum(), s.IncarnationNum(), s.LineNum(), s.ColumnNum(), s.InstanceNum());
}

// The numbers come in the order in which DefaultPrinter writes them: signal, incarnation, line,
// column, instance. ParseWritten splits its five numbers in the same way, and the two must stay in
// step.
Pragma *SigIncarnPragma::ParseKind(char *&cursor, PragmaKind k, const char *keyword) {
    int n[5];
    if (!ParseIndexList(cursor, keyword, 5, n)) return nullptr;
    LcPragma lc(n[2], n[3], n[4]);
    switch (k) {
    case SipPragmaKind: return new SipPragma(n[0], n[1], lc);
    case SiuPragmaKind: return new SiuPragma(n[0], n[1], lc);
    case SiesPragmaKind: return new SiesPragma(n[0], n[1], lc);
    case SiusPragmaKind: return new SiusPragma(n[0], n[1], lc);
    case SipsPragmaKind: return new SipsPragma(n[0], n[1], lc);
    case SiasPragmaKind: return new SiasPragma(n[0], n[1], lc);
    default: return nullptr;
    }
}

// ---- Numbers ----

Pragma *IncPragma::Parse(char *&cursor) { return ParseNumbers<IncPragma, 1>(cursor); }

void IncPragma::Print(std::ostream &os) const { PrintValues(os, Token(), number); }

Pragma *IncarnPragma::Parse(char *&cursor) { return ParseNumbers<IncarnPragma, 2>(cursor); }

void IncarnPragma::Print(std::ostream &os) const { PrintValues(os, Token(), action_rank, incarn_num); }

// ---- Names ----

NamePragma::NamePragma(const char *n) : Pragma(NamePragmaKind) {
    if (!n) {
        InternalError("pragma", 894, "NamePragma::NamePragma");
        n = "";
    }
    Keep(n);
}

// A long name is copied again for the new object. Copying the bytes of the room would leave two
// objects holding one address, and both destructors would delete it.
NamePragma::NamePragma(const NamePragma &o) : Pragma(NamePragmaKind) { Keep(o.Name()); }

// A long name's copy has its address in the last bytes of the room, which follow the object's
// table pointer and kind on a pointer's alignment: a leak checker, which looks for addresses only
// there, then sees that the copy is held. The first two bytes, 0 then 1, mark the long form; a
// short name is NUL-ended and the rest of the room zero, so only the empty one begins with 0.
static_assert(sizeof(char *) + 2 <= 12, "the room holds the mark and an address");

// A name of Room characters or more takes the long form, because the short one needs a place for
// its NUL.
void NamePragma::Keep(const char *n) {
    std::size_t length = std::strlen(n);
    // Clearing the room first sets the 0 of the long mark and keeps the second byte of an empty
    // name at 0, so that it is not taken for a long one.
    std::memset(text, 0, Room);
    if (length < Room) {
        std::memcpy(text, n, length);
        return;
    }
    char *copy = CopyText(n, length);
    text[1] = 1;
    // Copied bytewise because the room is an array of characters; Name reads the address back from
    // the same place.
    std::memcpy(text + Room - sizeof copy, &copy, sizeof copy);
}

bool NamePragma::IsCopied() const { return text[0] == 0 && text[1] == 1; }

char *NamePragma::Name() const {
    // A short name is returned as a pointer into this object, so it is valid only as long as the
    // object lives.
    if (!IsCopied()) return const_cast<char *>(text);
    char *copy;
    std::memcpy(&copy, text + Room - sizeof copy, sizeof copy);
    return copy;
}

NamePragma::~NamePragma() {
    if (IsCopied()) delete[] Name();
}

Pragma *NamePragma::Parse(char *&cursor) {
    char *word = ParseKeywordWord(cursor, Token());
    if (!word) return nullptr;
    NamePragma *pragma = new NamePragma(word);
    delete[] word;
    return pragma;
}

void NamePragma::Print(std::ostream &os) const { PrintValues(os, Token(), Name()); }

// The word of FirstToken is stored as -1, which Print turns back into that word. Other words are
// read as atoi would: "12x" gives 12 and a word without digits gives 0. A number too large for an
// int is reported and refused.
Pragma *PreviousPragma::Parse(char *&cursor) {
    char *word = ParseKeywordWord(cursor, Token());
    if (!word) return nullptr;
    int number = -1;
    if (std::strcmp(word, FirstToken()) != 0) {
        char *p = word;
        if (!ReadDecimal(p, number, false)) {
            ParseError();
            delete[] word;
            return nullptr;
        }
    }
    delete[] word;
    return new PreviousPragma(number);
}

void PreviousPragma::Print(std::ostream &os) const {
    PragmaText out(os);
    out << '%' << Token() << ' ';
    if (number == -1) out << FirstToken();
    else out << number;
    out << '%';
}

// ---- Indexes ----

const char *IndexPragma::PragmaToken() const {
    InternalError("pragma", 943, "IndexPragma::PragmaToken");
    return "";
}

void IndexPragma::Print(std::ostream &os) const { PrintValues(os, *this, index); }

bool IndexPragma::ParseOne(char *&cursor, const char *keyword, Index &index) {
    if (!ParsePragmaToken(cursor, keyword)) return false;
    index = ParseIndex(cursor);
    if (index.IsUndefined()) return false;
    if (*cursor != '%') ParseError();
    return true;
}

Pragma *SigBoolPragma::Parse(char *&cursor) {
    Index i;
    return ParseOne(cursor, Token(), i) ? new SigBoolPragma(i) : nullptr;
}

Pragma *SigValPragma::Parse(char *&cursor) {
    Index i;
    return ParseOne(cursor, Token(), i) ? new SigValPragma(i) : nullptr;
}

Pragma *PreValPragma::Parse(char *&cursor) {
    Index i;
    return ParseOne(cursor, Token(), i) ? new PreValPragma(i) : nullptr;
}

// ---- Index lists ----

const char *IndexListPragma::Token() {
    InternalError("pragma.h", 1521, "IndexListPragma::Token");
    return "";
}

const char *IndexListPragma::PragmaToken() const { return Token(); }

void IndexListPragma::Print(std::ostream &os) const {
    os << '%' << PragmaToken() << ' ';
    list.Print(os, " ", nullptr, nullptr, 0);
    os << '%';
}

// The list is local, so whatever was read before a failure is dropped with it.
Pragma *IndexListPragma::ParseKind(char *&cursor, PragmaKind k, const char *keyword) {
    IndexList l;
    if (!ParseIndexList(cursor, keyword, l)) return nullptr;
    switch (k) {
    case AwaitedPragmaKind: return new AwaitedPragma(l);
    case EmittedPragmaKind: return new EmittedPragma(l);
    case HaltsetPragmaKind: return new HaltsetPragma(l);
    default: return nullptr;
    }
}

// ---- Tags ----

void TagPragma::Print(std::ostream &os) const { os << '%' << PragmaToken() << " %"; }

// Tags have no values, so the keyword alone decides and the closing "%" is not asked for.
bool TagPragma::ParseTag(char *&cursor, const char *keyword) { return ParsePragmaToken(cursor, keyword); }

Pragma *CountPragma::Parse(char *&cursor) { return ParseTag(cursor, Token()) ? new CountPragma : nullptr; }
Pragma *WirePragma::Parse(char *&cursor) { return ParseTag(cursor, Token()) ? new WirePragma : nullptr; }
Pragma *RegisterPragma::Parse(char *&cursor) { return ParseTag(cursor, Token()) ? new RegisterPragma : nullptr; }

// ---- Computed ----

ComputedPragma::Row ComputedPragma::Flags[] = {
    {AwaitedPragmaKind, 0, AwaitedPragma::Token},
    {EmittedPragmaKind, 0, EmittedPragma::Token},
    {HaltsetPragmaKind, 0, HaltsetPragma::Token},
    {0, 0, nullptr},
};

// The table ends at the row whose kind is 0, so a row for a real kind must have a kind other than
// 0.
bool ComputedPragma::AnyFlagSet() {
    for (int r = 0; Flags[r].kind != 0; ++r)
        if (Flags[r].flag) return true;
    return false;
}

void ComputedPragma::ClearFlags() {
    for (int r = 0; Flags[r].kind != 0; ++r) Flags[r].flag = 0;
}

Pragma *ComputedPragma::Parse(char *&cursor) {
    if (!ParsePragmaToken(cursor, Token())) return nullptr;
    for (int r = 0; Flags[r].kind != 0; ++r) {
        const char *keyword = Flags[r].token();
        // The second keyword is compared where the cursor stands and is not stepped over. An
        // unlisted one answers null, without a report.
        if (std::strncmp(cursor, keyword, std::strlen(keyword)) == 0) {
            Flags[r].flag = 1;
            return new ComputedPragma(r);
        }
    }
    return nullptr;
}

void ComputedPragma::Print(std::ostream &os) const {
    if (row < 0 || row >= NumberOfRows) {
        InternalError("pragma.h", 1790, "Invalid ComputedPragma");
        return;
    }
    PrintValues(os, Token(), Flags[row].token());
}

// ---- Equality and output ----

namespace {

// Null when the object is not of the class that its kind stands for. The comparisons below test
// both pointers and then answer false.
template <class T> const T *As(const Pragma &p) { return dynamic_cast<const T *>(&p); }

bool SameLocator(const Pragma &a, const Pragma &b) {
    const LcPragma *x = As<LcPragma>(a), *y = As<LcPragma>(b);
    return x && y && x->InstanceNum() == y->InstanceNum() && x->LineNum() == y->LineNum() &&
           x->ColumnNum() == y->ColumnNum();
}

}  // namespace

bool operator==(const Pragma &a, const Pragma &b) {
    if (a.Kind() < 0 || a.Kind() > Pragma::UserPragmaKind || b.Kind() < 0 || b.Kind() > Pragma::UserPragmaKind) {
        InternalError("pragma", 1004, "operator==(Pragma&, Pragma&)");
        return false;
    }
    // From here on one kind stands for both sides. It also keeps two locators of different kinds
    // at the same position unequal.
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
    case Pragma::UnknownPragmaKind: {
        const UnknownPragma *x = As<UnknownPragma>(a), *y = As<UnknownPragma>(b);
        return x && y && std::strcmp(x->Text(), y->Text()) == 0;
    }
    case Pragma::LcPragmaKind:
    case Pragma::LcEndPragmaKind:
    case Pragma::InstancePragmaKind:
        return SameLocator(a, b);
    case Pragma::InstanceNumPragmaKind: {
        const SourcePragma *x = As<SourcePragma>(a), *y = As<SourcePragma>(b);
        return x && y && x->InstanceNum() == y->InstanceNum();
    }
    case Pragma::IncPragmaKind: {
        const IncPragma *x = As<IncPragma>(a), *y = As<IncPragma>(b);
        return x && y && x->IncNum() == y->IncNum();
    }
    case Pragma::IncarnPragmaKind: {
        const IncarnPragma *x = As<IncarnPragma>(a), *y = As<IncarnPragma>(b);
        return x && y && x->ActionRank() == y->ActionRank() && x->IncarnNum() == y->IncarnNum();
    }
    case Pragma::SipPragmaKind:
    case Pragma::SiuPragmaKind:
    case Pragma::SiesPragmaKind:
    case Pragma::SiusPragmaKind:
    case Pragma::SipsPragmaKind:
    case Pragma::SiasPragmaKind: {
        const SigIncarnPragma *x = As<SigIncarnPragma>(a), *y = As<SigIncarnPragma>(b);
        // SameLocator sees only the position, so the signal and incarnation numbers are compared
        // beside it.
        return x && y && SameLocator(a, b) && x->SignalNum() == y->SignalNum() &&
               x->IncarnationNum() == y->IncarnationNum();
    }
    case Pragma::NamePragmaKind: {
        const NamePragma *x = As<NamePragma>(a), *y = As<NamePragma>(b);
        return x && y && std::strcmp(x->Name(), y->Name()) == 0;
    }
    case Pragma::PreviousPragmaKind:
    case Pragma::FirstPreviousPragmaKind: {
        const PreviousPragma *x = As<PreviousPragma>(a), *y = As<PreviousPragma>(b);
        return x && y && x->PreviousNum() == y->PreviousNum();
    }
    case Pragma::SigBoolPragmaKind:
    case Pragma::SigValPragmaKind:
    case Pragma::PreValPragmaKind: {
        const IndexPragma *x = As<IndexPragma>(a), *y = As<IndexPragma>(b);
        return x && y && x->GetIndex() == y->GetIndex();
    }
    // Tags carry no value, so the same kind is enough.
    case Pragma::CountPragmaKind:
    case Pragma::WirePragmaKind:
    case Pragma::RegisterPragmaKind:
        return true;
    case Pragma::AwaitedPragmaKind:
    case Pragma::EmittedPragmaKind:
    case Pragma::HaltsetPragmaKind: {
        const IndexListPragma *x = As<IndexListPragma>(a), *y = As<IndexListPragma>(b);
        return x && y && x->GetIndexList() == y->GetIndexList();
    }
    case Pragma::ComputedPragmaKind: {
        const ComputedPragma *x = As<ComputedPragma>(a), *y = As<ComputedPragma>(b);
        return x && y && x->RowNum() == y->RowNum();
    }
    default:
        // Only the left side is asked, so an implementation must give the same answer with the two
        // sides exchanged for == to be symmetric.
        return a.UserIsEqualTo(b);
    }
}

bool operator!=(const Pragma &a, const Pragma &b) { return !(a == b); }

std::ostream &operator<<(std::ostream &os, const Pragma &p) {
    p.Print(os);
    return os;
}

std::ostream &operator<<(std::ostream &os, const Pragma *p) {
    if (p) p->Print(os);
    return os;
}

namespace {

// The word after keyword at the start of text (past the blanks the reader skips too).
std::string WordAfter(const char *text, const char *keyword) {
    // Steps over the keyword without comparing it, so the caller must know that text begins with
    // it.
    const char *p = text + std::strlen(keyword);
    while (IsBlank(*p)) ++p;
    const char *start = p;
    while (*p && *p != '%' && !IsBlank(*p)) ++p;
    return std::string(start, p);
}

}  // namespace

const char *VariablePragmaCheck::Misfit(const Pragma &pragma, const char *text) {
    const char *keyword = nullptr;
    bool valued = true;
    switch (pragma.Kind()) {
    case Pragma::SigValPragmaKind: keyword = SigValPragma::Token(); break;
    case Pragma::PreValPragmaKind: keyword = PreValPragma::Token(); break;
    case Pragma::SigBoolPragmaKind: keyword = SigBoolPragma::Token(); valued = false; break;
    case Pragma::UnknownPragmaKind: {
        // The reader knew the keyword, said nothing and made no pragma: the index it read is the
        // undefined one, -1, which names no signal.
        const char *unknown = static_cast<const UnknownPragma &>(pragma).Text();
        // UnknownPragma::Parse drops the "%" and the blanks after it, so the kept text starts with
        // the keyword itself.
        for (const char *known : {SigValPragma::Token(), PreValPragma::Token(), SigBoolPragma::Token()})
            if (std::strncmp(unknown, known, std::strlen(known)) == 0) {
                message = "signal number " + WordAfter(unknown, known) + " out of range";
                return message.c_str();
            }
        return nullptr;
    }
    default: return nullptr;
    }
    // A second one would leave the readers to choose between them.
    const unsigned bit = 1u << pragma.Kind();
    if (kinds & bit) {
        message = std::string(keyword) + " given twice";
        return message.c_str();
    }
    kinds |= bit;
    // The pragma as read gives the number; the text only tells how it was spelt.
    const Index &index = static_cast<const IndexPragma &>(pragma).GetIndex();
    std::string word;
    if (text) {
        const char *p = text + (*text == '%');
        while (IsBlank(*p)) ++p;
        word = WordAfter(p, keyword);
    } else {
        // Without a text the word is built from the index, with "$" for a predefined one, which
        // the comparison below then refuses.
        word = (index.IsPredefined() ? "$" : "") + std::to_string(index.Value());
    }
    // The reader is lenient and takes 7 from "007", "+7" or "7x". Comparing the word with the
    // number printed afresh refuses these, and "$7" as well.
    if (!index.IsInteger() || word != std::to_string(index.Value())) {
        message = "bad signal number " + word;
        return message.c_str();
    }
    const int signal = index.Value();
    // The map's keys are the declared signal numbers, and its value tells whether the signal is
    // pure.
    auto declared = pure.find(signal);
    if (declared == pure.end()) {
        message = "signal number " + word + " out of range";
        return message.c_str();
    }
    // Only a valued signal has a value, and a previous one.
    if (valued && declared->second) {
        message = "signal number " + word + " is pure";
        return message.c_str();
    }
    return nullptr;
}
