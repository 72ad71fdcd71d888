#include "tessil/token_buffer.h"

#include <cstring>

namespace tessil {

void TokenBuffer::Grow(std::size_t size) {
    std::size_t grown = capacity ? capacity : 256;
    while (grown < size) grown *= 2;
    // Through new, so a failure reaches the program's new-handler ("out of memory").
    char *larger = new char[grown];
    if (text) std::memcpy(larger, text, std::size_t(length) + 1);
    else larger[0] = 0;
    delete[] text;
    text = larger;
    capacity = grown;
}

void TokenBuffer::Set(const char *from) {
    std::size_t size = std::strlen(from);
    Reserve(size + 1);
    std::memcpy(text, from, size + 1);
    length = int(size);
}

}  // namespace tessil
