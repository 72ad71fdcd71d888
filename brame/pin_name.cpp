/*
 * Packs a pin's name into one 64-bit word and spells it out only when asked. The top byte holds
 * the pattern, and below it lie the third and second numbers, 12 bits each, and the first in the
 * low 32. A name that does not fit is spelled at once and copied to the arena, and the word then
 * holds the copy's address with the top byte clear.
 */
#include "brame/pin_name.h"

#include <cstring>

#include "tessil/arena.h"
#include "tessil/plain_write.h"

namespace brame {

namespace {

// By pattern: the text, each %d taking the next number.
const char *const Formats[NamePatterns] = {
    "",
    "GO_%d",
    "ACT_%d_%d",
    "CONT_%d",
    "SIGEXPR_%d",
    "THEN_%d",
    "TEST_%d_%d",
    "ELSE_%d",
    "TRACE_ACT_%d_%d",
    "AUX_TRACE_ACT_%d_%d",
    "TRACE_TEST_%d_%d",
    "AUX_TRACE_TEST_%d_%d",
    "RESUME_%d",
    "STAY_OR_PIN %d -- SHOULD NEVER APPEAR",
    "STAY_%d",
    "PAUSE_REG_IN_%d",
    "PAUSE_REG_%d",
    "KILL_OR_PIN_%d--SHOULD_NEVER_APPEAR",
    "TO_REG_%d",
    "STAY_OR_RES_%d",
    "MAINTAIN_%d",
    "MAINTAINED_%d",
    "AUX_START_%d",
    "AUX_KILL_%d",
    "AUX_SUSPEND_%d",
    "SELECT_%d",
    "TO_PRESENT_%d",
    "RESUME_OUT_%d",
    "PARALLEL_%d_KILL",
    "PARALLEL_%d_MIN_K%d_B%d",
    "PARALLEL_%d_UNION_K%d",
    "PARALLEL_%d_CONT_K%d",
    "DEAD_%d_B%d",
    "RES_AFTER_%d",
    "AUX_ACT_%d",
    "PRE_IN_%d",
    "PRE_ACT_%d",
    "STAY_PRE_%d",
    "NOT_STAY_PRE_%d",
    "PRE_AFTER_STAY_IN_%d",
    "PRE_REG_%d",
    "TRACE_S%d",
    "PRESENT_S%d",
    "UPDATED_S%d",
    "TOPRE_S%d",
    "SE_%d_%d",
};

// The largest second or third number that can be packed is thus 4095.
const std::uint64_t FieldMask = (std::uint64_t(1) << 12) - 1;
const std::uint64_t PointerMask = (std::uint64_t(1) << 56) - 1;

// Copied into the module's arena: packed, freed with the module.
std::uint64_t TextBits(const char *text) {
    // The terminator is copied too. The copy is needed because the text may be a caller's local
    // buffer, as in the pattern constructor.
    std::size_t length = std::strlen(text) + 1;
    char *copy = static_cast<char *>(tessil::ArenaAllocatePacked(length));
    std::memcpy(copy, text, length);
    return reinterpret_cast<std::uintptr_t>(copy);
}

// Writes the pattern with its numbers at out (64 bytes are enough: the longest pattern has 37
// characters besides its numbers, which take 11 at most).
void Write(char *out, NamePattern pattern, const int (&numbers)[3]) {
    int used = 0;
    for (const char *f = Formats[pattern]; *f; f++) {
        if (f[0] != '%' || f[1] != 'd') {
            *out++ = *f;
            continue;
        }
        int number = numbers[used++];
        if (number < 0) *out++ = '-';
        // Negating as unsigned also works for the lowest int, whose magnitude no int can hold; -5
        // gives 5.
        out = tessil::WriteDigits(out, number < 0 ? 0u - unsigned(number) : unsigned(number));
        // Steps over the percent sign; the loop's own step passes the d.
        f++;
    }
    *out = '\0';
}

}  // namespace

NameCode::NameCode(const char *text) : bits(TextBits(text)) {
    // User space addresses leave the pattern byte clear.
    if (bits > PointerMask) bits = TextBits("");
}

NameCode::NameCode(NamePattern pattern, int a, int b, int c) {
    if (pattern >= NamePatterns) pattern = TextName;
    // The numbers 7, 1, 2 fit and are packed; with 5000 as the second, the name is stored as text
    // instead.
    if (pattern != TextName && a >= 0 && b >= 0 && std::uint64_t(b) <= FieldMask && c >= 0 &&
        std::uint64_t(c) <= FieldMask) {
        bits = std::uint64_t(pattern) << 56 | std::uint64_t(c) << 44 | std::uint64_t(b) << 32 | std::uint32_t(a);
        return;
    }
    char text[64];
    Write(text, pattern, {a, b, c});
    bits = TextBits(text);
}

const char *NameCode::Text() const {
    NamePattern pattern = Pattern();
    if (pattern == TextName) return reinterpret_cast<const char *>(bits & PointerMask);
    static char buffers[8][64];
    static unsigned next = 0;
    // Eight buffers are used in turn, so a spelled name is overwritten by the eighth such call
    // after it. A name kept as text lasts as long as the arena's contents.
    char *out = buffers[next++ % 8];
    Write(out, pattern, {int(bits & 0x7fffffffu), int(bits >> 32 & FieldMask), int(bits >> 44 & FieldMask)});
    return out;
}

}  // namespace brame
