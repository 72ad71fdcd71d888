// The plain writes of the ic text: as tessil/plain_write.h writes them, but a piece that fits in
// the stream's buffer is copied in at once. A million-line module writes tens of millions of
// pieces; one character at a time through the buffer's put cost a quarter of the run. When the
// buffer has no room (or the stream has none), the piece goes through the buffer's own write,
// and a short write sets badbit as an insertion does.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>

#include "tessil/plain_write.h"

namespace front {

namespace ic_put {
// The put area of any stream buffer, read through the protected members every buffer has.
struct PutArea : std::streambuf {
    static char *Next(std::streambuf *buffer) { return (buffer->*&PutArea::pptr)(); }
    static char *End(std::streambuf *buffer) { return (buffer->*&PutArea::epptr)(); }
    static void Bump(std::streambuf *buffer, std::size_t length) {
        (buffer->*&PutArea::pbump)(static_cast<int>(length));
    }
};
}  // namespace ic_put

inline void Put(std::ostream &out, const char *text, std::size_t length) {
    std::streambuf *buffer = out.rdbuf();
    char *next = ic_put::PutArea::Next(buffer);
    if (next != nullptr && std::size_t(ic_put::PutArea::End(buffer) - next) >= length) {
        std::memcpy(next, text, length);
        ic_put::PutArea::Bump(buffer, length);
        return;
    }
    if (length == 0) return;
    if (buffer->sputn(text, std::streamsize(length)) != std::streamsize(length)) out.setstate(std::ios::badbit);
}

inline void PutText(std::ostream &out, const char *text) { Put(out, text, std::strlen(text)); }

using tessil::PutChar;

namespace ic_put {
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
}  // namespace ic_put

// The decimal digits of value written from at on (at most 20); answers the end. Two digits a
// step, from the last: the ic is mostly numbers.
inline char *WriteDigits(char *at, unsigned long long value) {
    // Most numbers fit in 32 bits, where dividing is cheaper.
    if (value <= 0xFFFFFFFFull) return ic_put::WriteDigitsOf(at, static_cast<unsigned>(value));
    return ic_put::WriteDigitsOf(at, value);
}

// A piece of at most most bytes made by write(at), which answers its end: made straight in the
// stream's buffer when it has the room, else in a scratch buffer and put.
template <std::size_t most, class Write>
[[gnu::always_inline]] inline void PutMade(std::ostream &out, Write write) {
    std::streambuf *buffer = out.rdbuf();
    char *next = ic_put::PutArea::Next(buffer);
    if (next != nullptr && std::size_t(ic_put::PutArea::End(buffer) - next) >= most) {
        ic_put::PutArea::Bump(buffer, std::size_t(write(next) - next));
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

}  // namespace front
