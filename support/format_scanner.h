// The tokens of the intermediate formats, as the format check reads them: one scanner that holds
// every lexical rule the formats share (blanks, comments, numbers, strings, pragmas, the NUL byte),
// so that no format's check spells them again.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/format_check.h"

namespace formatcheck {

enum class Token {
    End,     // the real end of the input, or what follows a NUL byte
    Word,    // letters, digits and '_', starting with a letter or '_'
    Label,   // a word with the ':' written against it ("signals:", "act:")
    Number,  // decimal digits as the writers print them (see Value)
    Float,   // a number with a fraction or an exponent, kept as its text
    String,  // "...", with doubled quotes inside; Text is the whole token, quotes included
    Pragma,  // %...%, on one line; Text is the whole token
    Char,    // any other single character; Text holds it
};

class Scanner {
public:
    // Reads from the input (see CheckInput for what is read again) or from bytes in memory.
    explicit Scanner(FILE *input, FILE *copy = nullptr);
    Scanner(const char *text, std::size_t length);
    Scanner(const Scanner &) = delete;
    Scanner &operator=(const Scanner &) = delete;

    // The next token; once the input has a fault, End. Blanks (space, tab, form feed), line ends
    // and "--" comments (up to the line end) are skipped.
    Token Next();
    // The token just read (its text, its line) and, for a Number, its value. View is the text in
    // the scanner's block, good until the next token is read; Text is a string made of it when a
    // caller asks, for the few that keep it or join it into a message.
    Token Current() const { return current_; }
    std::string_view View() const { return view_; }
    const std::string &Text() const {
        if (!textMade_) {
            text_.assign(view_.data(), view_.size());
            textMade_ = true;
        }
        return text_;
    }
    int Line() const { return tokenLine_; }
    long Value() const { return value_; }
    // Whether blanks, line ends or a comment stand between the token just read and the one before
    // it: "$1" is one reference to every reader, "$ 1" is not.
    bool Spaced() const { return spaced_; }

    // The first fault met, by the scanner or by the format's check (Fail): once set, it stays.
    bool Failed() const { return fault_.has_value(); }
    const std::optional<Fault> &GetFault() const { return fault_; }
    // Sets the fault at the token just read, unless one is set.
    void Fail(const std::string &what);
    void FailAt(int line, const std::string &token, const std::string &what);

    // Whether the bytes up to the end of the input are only blanks, line ends and comments: what
    // a format allows after the end of its module. A NUL, anything else, is a fault there.
    bool AtEnd();

    // A copy of the input failed (disk full): the reader cannot read it again.
    bool CopyFailed() const { return copyFailed_; }

private:
    // Each scanner stands on the token's first byte (start) and returns with p past its last.
    void ScanNumber(const unsigned char *start);
    void ScanWord(const unsigned char *start);
    void ScanString(const unsigned char *start);
    void ScanPragma(const unsigned char *start);
    // Reads more of the input into the block, keeping the bytes from start on (the token being
    // read), which move to the block's front: start and p are moved with them. False at the end.
    bool Refill(const unsigned char *&start, const unsigned char *&p);
    void SetToken(Token token, const unsigned char *start, const unsigned char *p) {
        current_ = token;
        view_ = std::string_view(reinterpret_cast<const char *>(start), std::size_t(p - start));
        next_ = p;
    }
    void SetText(const char *text) { view_ = text; textMade_ = false; }
    void FailHere(const unsigned char *start, const unsigned char *p, const char *what);

    FILE *input_ = nullptr;
    FILE *copy_ = nullptr;
    bool copyFailed_ = false;
    // The bytes read and not yet scanned, from next_ to end_, with a NUL written at end_: a loop
    // over a class of bytes stops there without a test of its own for the block's end.
    std::unique_ptr<unsigned char[]> block_;
    std::size_t capacity_ = 0;
    const unsigned char *next_ = nullptr;
    const unsigned char *end_ = nullptr;
    bool ended_ = false;
    int line_ = 1;
    int tokenLine_ = 1;
    Token current_ = Token::End;
    std::string_view view_;
    mutable std::string text_;
    mutable bool textMade_ = false;
    long value_ = 0;
    bool spaced_ = false;
    std::optional<Fault> fault_;
};

}  // namespace formatcheck
