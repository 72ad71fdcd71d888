// How the intermediate formats spell a number: the readers of lc, sc, sc8 and ssc hold each
// number they read to it, so that a reader that keeps the value and one that keeps the text (the
// analyser names its entries by their text) mean the same entry, or all refuse the file.
#pragma once

#include <cstddef>

namespace tessil {

// Decimal digits as the writers print a number: no leading zero but in "0" itself. Length 0 is no
// number. Inline: the readers ask it of every number, and numbers come by the million.
inline bool IsPlainNumber(const char *digits, std::size_t length) {
    if (length == 0 || (digits[0] == '0' && length > 1)) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    return true;
}

}  // namespace tessil
