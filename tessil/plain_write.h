// Plain writes of text and decimal numbers: straight into the stream's buffer, without the
// sentry, the locale and the field width of a formatted insertion. The ic and its echo are ASCII
// with decimal numbers, and a million-line module writes tens of millions of them. A short write
// sets badbit, as an insertion does, so a final check of the stream still sees it.
//
//   tessil::PutText(out, "Emit: ");
//   tessil::PutNumber(out, index);
//   tessil::PutChar(out, '\n');
#pragma once

#include <cstring>
#include <ostream>

namespace tessil {

inline void Put(std::ostream &out, const char *text, std::size_t length) {
    std::streambuf *buffer = out.rdbuf();
    // Most pieces are a word or a few digits: the buffer's inline path for single characters
    // costs less than a call of its put for the whole piece.
    if (length <= 16) {
        for (std::size_t i = 0; i < length; i++)
            if (std::ostream::traits_type::eq_int_type(buffer->sputc(text[i]), std::ostream::traits_type::eof())) {
                out.setstate(std::ios::badbit);
                return;
            }
        return;
    }
    if (buffer->sputn(text, std::streamsize(length)) != std::streamsize(length)) out.setstate(std::ios::badbit);
}

inline void PutText(std::ostream &out, const char *text) { Put(out, text, std::strlen(text)); }

inline void PutChar(std::ostream &out, char c) {
    if (std::ostream::traits_type::eq_int_type(out.rdbuf()->sputc(c), std::ostream::traits_type::eof()))
        out.setstate(std::ios::badbit);
}

// The decimal digits of value written from at on (at most 20); answers the end. For a text made
// in a buffer of its own and written at once.
inline char *WriteDigits(char *at, unsigned long long value) {
    char reversed[20];
    int n = 0;
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) *at++ = reversed[--n];
    return at;
}

// Decimal, as `out << value` writes it.
inline void PutNumber(std::ostream &out, unsigned long long value) {
    char digits[20];
    Put(out, digits, std::size_t(WriteDigits(digits, value) - digits));
}

inline void PutNumber(std::ostream &out, long long value) {
    if (value < 0) {
        PutChar(out, '-');
        // The magnitude of the most negative value does not fit in long long.
        PutNumber(out, 0ULL - static_cast<unsigned long long>(value));
        return;
    }
    PutNumber(out, static_cast<unsigned long long>(value));
}

inline void PutNumber(std::ostream &out, unsigned value) { PutNumber(out, static_cast<unsigned long long>(value)); }
inline void PutNumber(std::ostream &out, unsigned long value) { PutNumber(out, static_cast<unsigned long long>(value)); }
inline void PutNumber(std::ostream &out, int value) { PutNumber(out, static_cast<long long>(value)); }
inline void PutNumber(std::ostream &out, long value) { PutNumber(out, static_cast<long long>(value)); }

}  // namespace tessil
