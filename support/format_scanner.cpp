// The tokens of the intermediate formats, read in large blocks without a call per byte.
#include "support/format_scanner.h"

#include <sys/stat.h>

#include <cstring>

#include "tessil/format_blank.h"
#include "tessil/number_text.h"

namespace formatcheck {

namespace {

constexpr std::size_t BlockSize = std::size_t(1) << 16;

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

Scanner::Scanner(FILE *input, FILE *copy)
    : input_(input), copy_(copy), block_(new unsigned char[BlockSize]) {
    next_ = end_ = block_.get();
}

Scanner::Scanner(const char *text, std::size_t length) {
    next_ = reinterpret_cast<const unsigned char *>(text);
    end_ = next_ + length;
}

bool Scanner::Refill() {
    if (ended_ || !input_) {
        ended_ = true;
        return false;
    }
    std::size_t got = std::fread(block_.get(), 1, BlockSize, input_);
    if (got == 0) {
        ended_ = true;
        return false;
    }
    if (copy_ && std::fwrite(block_.get(), 1, got, copy_) != got) copyFailed_ = true;
    next_ = block_.get();
    end_ = next_ + got;
    return true;
}

int Scanner::Peek() {
    if (next_ == end_ && !Refill()) return EOF;
    return *next_;
}

int Scanner::Get() {
    if (next_ == end_ && !Refill()) return EOF;
    return *next_++;
}

template <typename Test>
void Scanner::Take(Test test) {
    for (;;) {
        const unsigned char *p = next_;
        while (p != end_ && test(*p)) ++p;
        text_.append(reinterpret_cast<const char *>(next_), std::size_t(p - next_));
        next_ = p;
        if (p != end_ || !Refill()) return;
    }
}

void Scanner::FailAt(int line, const std::string &token, const std::string &what) {
    if (!fault_) fault_ = Fault{line, token, what};
}

void Scanner::Fail(const std::string &what) { FailAt(tokenLine_, text_, what); }

Token Scanner::Next() {
    text_.clear();
    value_ = 0;
    current_ = Token::End;
    spaced_ = false;
    if (fault_) return current_;
    for (;;) {
        // The blanks and line ends of the block, in one loop.
        const unsigned char *p = next_;
        for (; p != end_; ++p) {
            if (*p == '\n') {
                ++line_;
            } else if (!tessil::IsFormatBlank(*p)) {
                break;
            }
        }
        if (p != next_) {
            spaced_ = true;
            next_ = p;
        }
        int c = Get();
        tokenLine_ = line_;
        if (c == EOF) {
            text_ = "end of file";
            return current_ = Token::End;
        }
        if (tessil::IsFormatBlank(c)) {
            spaced_ = true;
            continue;
        }
        if (c == '\n') {
            line_++;
            spaced_ = true;
            continue;
        }
        if (const char *shown = tessil::RefusedBlankText(c)) {
            text_ = shown;
            Fail(tessil::RefusedBlankName(c));
            return current_ = Token::End;
        }
        if (c == 0) {
            // A NUL ends what is read: nothing after it is looked at.
            text_ = "\\0";
            Fail("syntax error");
            ended_ = true;
            return current_ = Token::End;
        }
        if (c == '-' && Peek() == '-') {
            for (c = Get(); c != '\n' && c != EOF && c != 0; c = Get()) {
            }
            if (c == '\n') {
                line_++;
                spaced_ = true;
                continue;
            }
            text_ = c == 0 ? "\\0" : "end of file";
            Fail(c == 0 ? "syntax error" : "Unexpected EOF");
            return current_ = Token::End;
        }
        if (IsDigit(c)) {
            ScanNumber(c);
        } else if (IsLetter(c)) {
            ScanWord(c);
        } else if (c == '"') {
            ScanString();
        } else if (c == '%') {
            ScanPragma();
        } else {
            text_.push_back(char(c));
            current_ = Token::Char;
        }
        return fault_ ? (current_ = Token::End) : current_;
    }
}

void Scanner::ScanNumber(int first) {
    // A plain number ending inside the block (its first byte, just read, is in it): its text and
    // value at once.
    const unsigned char *start = next_ - 1, *p = next_;
    while (p != end_ && IsDigit(*p)) ++p;
    if (p != end_ && *p != '.' && *p != 'e' && *p != 'E') {
        text_.append(reinterpret_cast<const char *>(start), std::size_t(p - start));
        next_ = p;
        current_ = Token::Number;
        if (!tessil::IsPlainNumber(text_.data(), text_.size())) return Fail("bad number");
        value_ = tessil::PlainNumberValue(text_.data(), text_.size());
        return;
    }
    text_.push_back(char(first));
    Take(IsDigit);
    bool isFloat = false;
    if (Peek() == '.') {
        isFloat = true;
        text_ += char(Get());
        Take(IsDigit);
    }
    if (Peek() == 'e' || Peek() == 'E') {
        isFloat = true;
        text_ += char(Get());
        if (Peek() == '+' || Peek() == '-') text_ += char(Get());
        if (!IsDigit(Peek())) {
            Fail("Bad float number (exp missing)");
            return;
        }
        Take(IsDigit);
    }
    if (isFloat) {
        if (Peek() == 'f') text_ += char(Get());
        current_ = Token::Float;
        return;
    }
    current_ = Token::Number;
    if (!tessil::IsPlainNumber(text_.data(), text_.size())) {
        Fail("bad number");
        return;
    }
    value_ = tessil::PlainNumberValue(text_.data(), text_.size());
}

void Scanner::ScanWord(int first) {
    // The word from its first byte (just read, in the block) in one piece when it ends there.
    const unsigned char *start = next_ - 1, *p = next_;
    while (p != end_ && (IsLetter(*p) || IsDigit(*p))) ++p;
    if (p != end_) {
        text_.append(reinterpret_cast<const char *>(start), std::size_t(p - start));
        next_ = p;
        current_ = Token::Word;
        if (*p == ':') {
            text_ += ':';
            ++next_;
            current_ = Token::Label;
        }
        return;
    }
    text_.push_back(char(first));
    Take([](int c) { return IsLetter(c) || IsDigit(c); });
    current_ = Token::Word;
    if (Peek() == ':') {
        text_ += char(Get());
        current_ = Token::Label;
    }
}

void Scanner::ScanString() {
    text_ = "\"";
    for (;;) {
        int c = Get();
        if (c == '\n' || c == EOF || c == 0) {
            Fail(c == '\n' ? "string wrapped" : c == EOF ? "EOF in string" : "syntax error");
            return;
        }
        text_ += char(c);
        if (c == '"') {
            if (Peek() != '"') break;
            text_ += char(Get());
        }
    }
    current_ = Token::String;
}

void Scanner::ScanPragma() {
    text_ = "%";
    for (;;) {
        Take([](int c) { return c != '%' && c != '\n' && c != 0; });
        int c = Get();
        if (c == '\n' || c == EOF || c == 0) {
            Fail(c == '\n' ? "Zembril pragma wrapped" : c == EOF ? "EOF in Zembril pragma" : "syntax error");
            return;
        }
        text_ += char(c);
        if (c == '%') break;
    }
    current_ = Token::Pragma;
}

bool Scanner::AtEnd() {
    Token t = Next();
    if (t != Token::End) Fail("syntax error");
    return !fault_;
}

}  // namespace formatcheck
