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

namespace tessil {

class TokenBuffer {
public:
    constexpr TokenBuffer(char *&text, int &length) : text(text), length(length) {}
    TokenBuffer(const TokenBuffer &) = delete;
    TokenBuffer &operator=(const TokenBuffer &) = delete;

    // The empty text.
    void Clear();
    // Appends one character; a NUL counts in the length like any other.
    void Add(char c);
    // The text up to its NUL.
    void Set(const char *from);

private:
    // Room for size bytes, the NUL included; what the text holds stays.
    void Reserve(std::size_t size);

    char *&text;
    int &length;
    std::size_t capacity = 0;
};

}  // namespace tessil
