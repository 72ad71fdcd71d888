// The tokens of the intermediate formats, as the format check reads them: one scanner that holds
// every lexical rule the formats share (blanks, comments, numbers, strings, pragmas, the NUL byte),
// so that no format's check spells them again.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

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
    // The token just read (its text, its line) and, for a Number, its value.
    Token Current() const { return current_; }
    const std::string &Text() const { return text_; }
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
    int Get();          // the next byte, or EOF
    int Peek();         // the next byte without taking it, or EOF
    // Appends to the token the bytes that pass the test, up to the first that does not.
    template <typename Test>
    void Take(Test test);
    void ScanNumber(int first);
    void ScanWord(int first);
    void ScanString();
    void ScanPragma();
    bool Refill();

    FILE *input_ = nullptr;
    FILE *copy_ = nullptr;
    bool copyFailed_ = false;
    std::unique_ptr<unsigned char[]> block_;
    const unsigned char *next_ = nullptr;
    const unsigned char *end_ = nullptr;
    bool ended_ = false;
    int line_ = 1;
    int tokenLine_ = 1;
    Token current_ = Token::End;
    std::string text_;
    long value_ = 0;
    bool spaced_ = false;
    std::optional<Fault> fault_;
};

}  // namespace formatcheck
