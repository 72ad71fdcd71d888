// The tokens of the intermediate formats, read in large blocks: a token is a view into its block,
// and the loops over a token's bytes ask a table, not a chain of comparisons.
#include "support/format_scanner.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tessil/format_blank.h"
#include "tessil/number_text.h"

namespace formatcheck {

namespace {

constexpr std::size_t BlockSize = std::size_t(1) << 16;
// Bytes after the block's end that a loop reading 16 bytes at once may read (zero, never used).
constexpr std::size_t Padding = 16;

// A block of bytes with its end mark and padding, all zero.
std::unique_ptr<unsigned char[]> NewBlock(std::size_t capacity) {
    return std::unique_ptr<unsigned char[]>(new unsigned char[capacity + 1 + Padding]());
}

// The classes of bytes the token loops run over. None holds the NUL, which the block's end is
// marked with: every loop stops there and then tells the end of the block from a NUL of the input.
enum : unsigned char {
    Blank = 1,        // skipped between tokens (the format's blanks; a line end is counted apart)
    Digit = 2,
    WordByte = 4,     // letters, digits and '_'
    Letter = 8,       // what a word starts with: letters and '_'
    PragmaByte = 16,  // what a pragma holds up to its closing '%': not '%', a line end or a NUL
    StringByte = 32,  // what a string holds up to a quote: not '"', a line end or a NUL
    CommentByte = 64, // what a comment holds up to its line end: not a line end or a NUL
    NumberTail = 128, // what makes digits a float's: '.', 'e', 'E'
};

struct ByteClasses {
    unsigned char of[256];
    ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            unsigned char k = 0;
            const bool digit = c >= '0' && c <= '9';
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            if (c != 0 && tessil::IsFormatBlank(c)) k |= Blank;
            if (digit) k |= Digit | WordByte;
            if (letter) k |= Letter | WordByte;
            if (c != '%' && c != '\n' && c != 0) k |= PragmaByte;
            if (c != '"' && c != '\n' && c != 0) k |= StringByte;
            if (c != '\n' && c != 0) k |= CommentByte;
            if (c == '.' || c == 'e' || c == 'E') k |= NumberTail;
            of[c] = k;
        }
    }
};

const ByteClasses Classes;

inline bool Is(unsigned char c, unsigned char byteClass) { return (Classes.of[c] & byteClass) != 0; }

// The first '%', line end or NUL from p on: the end of a pragma's text. The block's end mark stops it.
inline const unsigned char *PragmaEnd(const unsigned char *p) {
#if defined(__SSE2__)
    const __m128i percent = _mm_set1_epi8('%'), lineEnd = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    for (;; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, percent), _mm_cmpeq_epi8(bytes, lineEnd)),
                                           _mm_cmpeq_epi8(bytes, zero));
        if (const int mask = _mm_movemask_epi8(stops)) return p + __builtin_ctz(unsigned(mask));
    }
#else
    while (Is(*p, PragmaByte)) ++p;
    return p;
#endif
}

}  // namespace

Scanner::Scanner(FILE *input, FILE *copy)
    : input_(input), copy_(copy), block_(NewBlock(BlockSize)), capacity_(BlockSize) {
    next_ = end_ = block_.get();
    block_[0] = 0;
}

Scanner::Scanner(const char *text, std::size_t length)
    : block_(NewBlock(length)), capacity_(length) {
    std::memcpy(block_.get(), text, length);
    block_[length] = 0;
    next_ = block_.get();
    end_ = next_ + length;
    ended_ = true;
}

__attribute__((noinline)) bool Scanner::Refill(const unsigned char *&start, const unsigned char *&p) {
    if (ended_ || !input_) {
        ended_ = true;
        return false;
    }
    const std::size_t kept = std::size_t(end_ - start), offset = std::size_t(p - start);
    if (kept == capacity_) {
        // A token as long as the block: the block grows to hold it and what follows.
        std::unique_ptr<unsigned char[]> larger = NewBlock(2 * capacity_);
        std::memcpy(larger.get(), start, kept);
        block_ = std::move(larger);
        capacity_ *= 2;
    } else if (kept != 0 && start != block_.get()) {
        std::memmove(block_.get(), start, kept);
    }
    unsigned char *fresh = block_.get() + kept;
    const std::size_t got = std::fread(fresh, 1, capacity_ - kept, input_);
    if (copy_ && got != 0 && std::fwrite(fresh, 1, got, copy_) != got) copyFailed_ = true;
    fresh[got] = 0;
    start = block_.get();
    p = start + offset;
    next_ = start;
    end_ = fresh + got;
    if (got == 0) ended_ = true;
    return got != 0;
}

void Scanner::FailAt(int line, const std::string &token, const std::string &what) {
    if (!fault_) fault_ = Fault{line, token, what};
}

void Scanner::Fail(const std::string &what) { FailAt(tokenLine_, Text(), what); }

void Scanner::FailHere(const unsigned char *start, const unsigned char *p, const char *what) {
    SetToken(Token::End, start, p);
    Fail(what);
}

Token Scanner::Next() {
    value_ = 0;
    spaced_ = false;
    textMade_ = false;
    if (fault_) {
        view_ = std::string_view();
        return current_ = Token::End;
    }
    const unsigned char *p = next_;
    for (;;) {
        unsigned char c = *p;
        unsigned char byteClass = Classes.of[c];
        if (byteClass & Blank) {
            spaced_ = true;
            do ++p;
            while (Is(*p, Blank));
            continue;
        }
        if (c == '\n') {
            ++line_;
            ++p;
            spaced_ = true;
            continue;
        }
        tokenLine_ = line_;
        // The tokens that end inside the block, the most of them, here; the others, and every
        // fault, by the scanners that follow.
        const unsigned char *start = p, *q = p + 1;
        if (byteClass & Digit) {
            // The digits and their value in one pass; the block's end mark stops it.
            const char *digits = reinterpret_cast<const char *>(start);
            const long value = tessil::TakePlainNumber(digits, reinterpret_cast<const char *>(end_));
            q = reinterpret_cast<const unsigned char *>(digits);
            if (q != end_ && !Is(*q, NumberTail)) {
                SetToken(Token::Number, start, q);
                if (value >= 0) {
                    value_ = value;
                    return current_;
                }
                Fail("bad number");
                return current_ = Token::End;
            }
            ScanNumber(start);
        } else if (byteClass & Letter) {
            while (Is(*q, WordByte)) ++q;
            if (q != end_) {
                if (*q == ':') SetToken(Token::Label, start, q + 1);
                else SetToken(Token::Word, start, q);
                return current_;
            }
            ScanWord(start);
        } else if (c == '%') {
            q = PragmaEnd(q);
            if (*q == '%') {
                SetToken(Token::Pragma, start, q + 1);
                return current_;
            }
            ScanPragma(start);
        } else if (p == end_) {
            if (Refill(p, p)) continue;
            next_ = p;
            SetText("end of file");
            return current_ = Token::End;
        } else if (c == '"') {
            ScanString(start);
        } else if (c == '-') {
            if (q == end_) Refill(start, q);
            if (q == end_ || *q != '-') {
                SetToken(Token::Char, start, start + 1);
                return current_;
            }
            // A comment, up to its line end.
            for (;;) {
                while (Is(*q, CommentByte)) ++q;
                if (q != end_ || !Refill(q, q)) break;
            }
            if (q != end_ && *q == '\n') {
                ++line_;
                p = q + 1;
                spaced_ = true;
                continue;
            }
            next_ = q;
            if (q == end_) {
                SetText("end of file");
                Fail("Unexpected EOF");
            } else {
                SetText("\\0");
                Fail("syntax error");
                ended_ = true;
            }
            return current_ = Token::End;
        } else if (c == 0) {
            // A NUL ends what is read: nothing after it is looked at.
            next_ = q;
            SetText("\\0");
            Fail("syntax error");
            ended_ = true;
            return current_ = Token::End;
        } else if (const char *shown = tessil::RefusedBlankText(c)) {
            next_ = q;
            SetText(shown);
            Fail(tessil::RefusedBlankName(c));
            return current_ = Token::End;
        } else {
            SetToken(Token::Char, start, q);
            return current_;
        }
        return fault_ ? (current_ = Token::End) : current_;
    }
}

void Scanner::ScanNumber(const unsigned char *start) {
    const unsigned char *p = start + 1;
    for (;;) {
        while (Is(*p, Digit)) ++p;
        if (p != end_ || !Refill(start, p)) break;
    }
    int c = p == end_ ? EOF : *p;
    if (c != '.' && c != 'e' && c != 'E') {
        SetToken(Token::Number, start, p);
        const char *digits = view_.data();
        value_ = tessil::TakePlainNumber(digits, digits + view_.size());
        if (value_ < 0) {
            value_ = 0;
            Fail("bad number");
        }
        return;
    }
    // A float, kept as its text.
    auto at = [&]() { return p != end_ || Refill(start, p) ? int(*p) : EOF; };
    auto digits = [&]() {
        for (;;) {
            while (Is(*p, Digit)) ++p;
            if (p != end_ || !Refill(start, p)) return;
        }
    };
    if (c == '.') {
        ++p;
        digits();
        c = p == end_ ? EOF : *p;
    }
    if (c == 'e' || c == 'E') {
        ++p;
        c = at();
        if (c == '+' || c == '-') {
            ++p;
            c = at();
        }
        if (c == EOF || !Is(static_cast<unsigned char>(c), Digit)) return FailHere(start, p, "Bad float number (exp missing)");
        digits();
        c = p == end_ ? EOF : *p;
    }
    if (c == 'f') ++p;
    SetToken(Token::Float, start, p);
}

void Scanner::ScanWord(const unsigned char *start) {
    const unsigned char *p = start + 1;
    for (;;) {
        while (Is(*p, WordByte)) ++p;
        if (p != end_ || !Refill(start, p)) break;
    }
    if (p != end_ && *p == ':') return SetToken(Token::Label, start, p + 1);
    SetToken(Token::Word, start, p);
}

void Scanner::ScanString(const unsigned char *start) {
    const unsigned char *p = start + 1;
    for (;;) {
        for (;;) {
            while (Is(*p, StringByte)) ++p;
            if (p != end_ || !Refill(start, p)) break;
        }
        if (p == end_ || *p != '"')
            return FailHere(start, p, p == end_ ? "EOF in string" : *p == '\n' ? "string wrapped" : "syntax error");
        ++p;
        // A doubled quote stands for one inside the string.
        if ((p != end_ || Refill(start, p)) && *p == '"') {
            ++p;
            continue;
        }
        return SetToken(Token::String, start, p);
    }
}

void Scanner::ScanPragma(const unsigned char *start) {
    const unsigned char *p = start + 1;
    for (;;) {
        p = PragmaEnd(p);
        if (p != end_ || !Refill(start, p)) break;
    }
    if (p == end_ || *p != '%')
        return FailHere(start, p,
                        p == end_ ? "EOF in Zembril pragma" : *p == '\n' ? "Zembril pragma wrapped" : "syntax error");
    SetToken(Token::Pragma, start, p + 1);
}

bool Scanner::AtEnd() {
    Token t = Next();
    if (t != Token::End) Fail("syntax error");
    return !fault_;
}

}  // namespace formatcheck
