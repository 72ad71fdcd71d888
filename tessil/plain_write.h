// Plain writes of text and decimal numbers: straight into the stream's buffer, without the
// sentry, the locale and the field width of a formatted insertion. The chain's texts are ASCII
// with decimal numbers, and a million-line module writes tens of millions of them: a piece that
// fits in the buffer is copied in at once, and numbers are made in the buffer two digits a step.
// When the buffer has no room (or the stream has none), the piece goes through the buffer's own
// write, and a short write sets badbit, as an insertion does, so a final check of the stream
// still sees it.
//
//   tessil::PutText(out, "Emit: ");
//   tessil::PutNumber(out, index);
//   tessil::PutChar(out, '\n');
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>

namespace tessil {

namespace plain_write {
// The put area of any stream buffer, read through the protected members every buffer has.
struct PutArea : std::streambuf {
    static char *Next(std::streambuf *buffer) { return (buffer->*&PutArea::pptr)(); }
    static char *End(std::streambuf *buffer) { return (buffer->*&PutArea::epptr)(); }
    static void Bump(std::streambuf *buffer, std::size_t length) {
        (buffer->*&PutArea::pbump)(static_cast<int>(length));
    }
};
}  // namespace plain_write

inline void Put(std::ostream &out, const char *text, std::size_t length) {
    std::streambuf *buffer = out.rdbuf();
    char *next = plain_write::PutArea::Next(buffer);
    if (next != nullptr && std::size_t(plain_write::PutArea::End(buffer) - next) >= length) {
        std::memcpy(next, text, length);
        plain_write::PutArea::Bump(buffer, length);
        return;
    }
    if (length == 0) return;
    if (buffer->sputn(text, std::streamsize(length)) != std::streamsize(length)) out.setstate(std::ios::badbit);
}

inline void PutText(std::ostream &out, const char *text) { Put(out, text, std::strlen(text)); }

inline void PutChar(std::ostream &out, char c) {
    if (std::ostream::traits_type::eq_int_type(out.rdbuf()->sputc(c), std::ostream::traits_type::eof()))
        out.setstate(std::ios::badbit);
}

namespace plain_write {
extern const char DigitPairs[201];  // "00" "01" .. "99"

// The number of decimal digits of value.
inline std::size_t DigitCount(unsigned value) {
    if (value < 100000) return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : 5;
    return value < 1000000 ? 6 : value < 10000000 ? 7 : value < 100000000 ? 8 : value < 1000000000 ? 9 : 10;
}

inline std::size_t DigitCount(unsigned long long value) {
    std::size_t count = 1;
    for (unsigned long long bound = 10; value >= bound; bound *= 10) {
        ++count;
        if (bound > ~0ull / 10) break;  // the next power does not fit
    }
    return count;
}

template <class Unsigned>
[[gnu::always_inline]] inline char *WriteDigitsOf(char *at, Unsigned value) {
    char *end = at + DigitCount(value), *next = end;
    while (value >= 100) {
        std::size_t pair = std::size_t(value % 100) * 2;
        value /= 100;
        next -= 2;
        std::memcpy(next, DigitPairs + pair, 2);
    }
    if (value >= 10)
        std::memcpy(next - 2, DigitPairs + std::size_t(value) * 2, 2);
    else
        next[-1] = char('0' + value);
    return end;
}
}  // namespace plain_write

// The decimal digits of value written from at on (at most 20); answers the end. Two digits a
// step, from the last.
inline char *WriteDigits(char *at, unsigned long long value) {
    // Most numbers fit in 32 bits, where dividing is cheaper.
    if (value <= 0xFFFFFFFFull) return plain_write::WriteDigitsOf(at, static_cast<unsigned>(value));
    return plain_write::WriteDigitsOf(at, value);
}

// A piece of at most most bytes made by write(at), which answers its end: made straight in the
// stream's buffer when it has the room, else in a scratch buffer and put.
template <std::size_t most, class Write>
[[gnu::always_inline]] inline void PutMade(std::ostream &out, Write write) {
    std::streambuf *buffer = out.rdbuf();
    char *next = plain_write::PutArea::Next(buffer);
    if (next != nullptr && std::size_t(plain_write::PutArea::End(buffer) - next) >= most) {
        plain_write::PutArea::Bump(buffer, std::size_t(write(next) - next));
        return;
    }
    char text[most];
    Put(out, text, std::size_t(write(text) - text));
}

// Decimal, as `out << value` writes it.
inline void PutNumber(std::ostream &out, unsigned long long value) {
    PutMade<20>(out, [value](char *at) { return WriteDigits(at, value); });
}

inline void PutNumber(std::ostream &out, long long value) {
    if (value >= 0) {
        PutNumber(out, static_cast<unsigned long long>(value));
        return;
    }
    char digits[21];
    digits[0] = '-';
    // The magnitude of the most negative value does not fit in long long.
    Put(out, digits, std::size_t(WriteDigits(digits + 1, 0ULL - static_cast<unsigned long long>(value)) - digits));
}

inline void PutNumber(std::ostream &out, unsigned value) { PutNumber(out, static_cast<unsigned long long>(value)); }
inline void PutNumber(std::ostream &out, unsigned long value) { PutNumber(out, static_cast<unsigned long long>(value)); }
inline void PutNumber(std::ostream &out, int value) { PutNumber(out, static_cast<long long>(value)); }
inline void PutNumber(std::ostream &out, long value) { PutNumber(out, static_cast<long long>(value)); }

}  // namespace tessil
