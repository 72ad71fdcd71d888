// The text of the token a reader is scanning, NUL-ended, in a buffer that grows with it: no token
// is too long. The readers keep their own yytext and yyleng (their grammars and error reports read
// them); the buffer writes through them.
//
//   char *yytext = nullptr;
//   int yyleng = 0;
//   tessil::TokenBuffer token(yytext, yyleng);
//   token.Clear(); token.Add('%'); ...
#pragma once

#include <cstddef>
#include <cstring>

namespace tessil {

class TokenBuffer {
public:
    constexpr TokenBuffer(char *&text, int &length) : text(text), length(length) {}
    TokenBuffer(const TokenBuffer &) = delete;
    TokenBuffer &operator=(const TokenBuffer &) = delete;

    // The empty text.
    void Clear() {
        if (capacity == 0) Grow(1);
        length = 0;
        text[0] = 0;
    }
    // Appends one character; a NUL counts in the length like any other. Called once per
    // character read, so the common case stays inline and only growing is a call.
    void Add(char c) {
        if (std::size_t(length) + 2 > capacity) Grow(std::size_t(length) + 2);
        text[length++] = c;
        text[length] = 0;
    }
    // Appends count characters at once.
    void Append(const char *from, std::size_t count) {
        std::size_t size = std::size_t(length);
        if (size + count + 1 > capacity) Grow(size + count + 1);
        std::memcpy(text + size, from, count);
        length = int(size + count);
        text[size + count] = 0;
    }
    // The text up to its NUL.
    void Set(const char *from);

private:
    // Room for size bytes, the NUL included; what the text holds stays.
    void Reserve(std::size_t size) {
        if (size > capacity) Grow(size);
    }
    void Grow(std::size_t size);

    char *&text;
    int &length;
    std::size_t capacity = 0;
};

}  // namespace tessil
