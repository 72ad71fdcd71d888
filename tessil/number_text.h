// How the intermediate formats spell a number: the readers of lc, sc, sc8 and ssc hold each
// number they read to it, so that a reader that keeps the value and one that keeps the text (the
// analyser names its entries by their text) mean the same entry, or all refuse the file.
#pragma once

#include <cstddef>

namespace tessil {

// Decimal digits as the writers print a number: no leading zero but in "0" itself, and no value
// past the largest int, which no table, count or value of the formats goes beyond (a reader that
// kept such a number would hold it cut to that largest int, and a later reader refuse it). Length
// 0 is no number. Inline: the readers ask it of every number, and numbers come by the million.
inline bool IsPlainNumber(const char *digits, std::size_t length) {
    if (length == 0 || (digits[0] == '0' && length > 1)) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    static const char largest[] = "2147483647";
    constexpr std::size_t largestLength = sizeof largest - 1;
    if (length != largestLength) return length < largestLength;
    for (std::size_t i = 0; i < length; ++i)
        if (digits[i] != largest[i]) return digits[i] < largest[i];
    return true;
}

// The value of digits that IsPlainNumber takes.
inline long PlainNumberValue(const char *digits, std::size_t length) {
    long value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value * 10 + (digits[i] - '0');
    return value;
}

// The digits from p on, p moved past them, by the same rule: their value, or -1 when there is no
// digit at p or IsPlainNumber refuses them. One pass, for readers of numbers inside a token.
inline long TakePlainNumber(const char *&p, const char *end) {
    const char *start = p;
    unsigned long value = 0;
    unsigned digit;
    while (p != end && (digit = unsigned(static_cast<unsigned char>(*p)) - '0') <= 9) {
        value = value * 10 + digit;
        ++p;
    }
    const std::size_t length = std::size_t(p - start);
    if (length == 0 || length > 10 || (start[0] == '0' && length > 1) || value > 2147483647UL) return -1;
    return long(value);
}

}  // namespace tessil
