/*
 * Checks that the unformatted writers for text, characters and numbers put the same bytes on a
 * stream as ordinary insertion does, and that they report a short write the same way. Numbers are
 * written twice, once by each route, and compared as strings. Failures come from a stream buffer
 * with a fixed amount of room, so a test can choose where the output stops.
 */
#include "tessil/plain_write.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace {

// Takes at most `room` characters, then refuses, as a full disk does.
class NarrowBuffer : public std::streambuf {
public:
    explicit NarrowBuffer(std::size_t room) : room(room) {}
    std::string text;

protected:
    // An end-of-file argument carries no character to store, so it is answered with a value that
    // means success; returning end-of-file is kept for a refused character.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (text.size() >= room) return traits_type::eof();
        text.push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char *s, std::streamsize n) override {
        // Both ways in stop at the room, so the subtraction cannot wrap. With room 3, "abcd"
        // stores "abc" and returns 3; the writer must compare that with the 4 it asked for.
        std::size_t take = std::min(std::size_t(n), room - text.size());
        text.append(s, take);
        return std::streamsize(take);
    }

private:
    std::size_t room;
};

template <class T> std::string Formatted(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T> std::string Plain(T value) {
    std::ostringstream out;
    tessil::PutNumber(out, value);
    EXPECT_TRUE(out.good());
    return out.str();
}

TEST(PlainWrite, NumbersReadAsTheFormattedInsertion) {
    const long long signed_cases[] = {0, 1, -1, 9, 10, -10, 99, 100, 123456789, -987654321, INT_MAX, INT_MIN,
                                      LLONG_MAX, LLONG_MIN};
    for (long long v : signed_cases) {
        EXPECT_EQ(Plain(v), Formatted(v)) << v;
        // The cast to int needs this range check to keep the value the case is about.
        if (v >= INT_MIN && v <= INT_MAX) {
            EXPECT_EQ(Plain(int(v)), Formatted(int(v))) << v;
        }
        EXPECT_EQ(Plain(long(v)), Formatted(long(v))) << v;
    }
    const unsigned long long unsigned_cases[] = {0, 7, 10, 4294967295ULL, ULLONG_MAX};
    for (unsigned long long v : unsigned_cases) {
        EXPECT_EQ(Plain(v), Formatted(v)) << v;
        // Large values wrap here, ULLONG_MAX to the largest unsigned, but both sides receive the
        // same wrapped number.
        EXPECT_EQ(Plain(unsigned(v)), Formatted(unsigned(v))) << v;
    }
}

TEST(PlainWrite, TextAndCharactersGoThroughWhole) {
    std::ostringstream out;
    tessil::PutText(out, "Emit: ");
    tessil::PutNumber(out, 42);
    tessil::PutChar(out, ' ');
    tessil::PutText(out, "");
    // The count decides, not the terminator: only "xy" is written.
    tessil::Put(out, "xyz", 2);
    tessil::PutChar(out, '\n');
    // Pieces on either side of the length that goes through single characters.
    tessil::PutText(out, "0123456789abcdef");
    tessil::PutText(out, "0123456789abcdefg");
    tessil::Put(out, "a\0b", 3);
    EXPECT_TRUE(out.good());
    // The first line gives 12 characters, the two digit runs 16 and 17, the last piece 3: 48 in
    // all. The length must be given because the string holds a zero character.
    EXPECT_EQ(out.str(), std::string("Emit: 42 xy\n0123456789abcdef0123456789abcdefga\0b", 48));
}

// Each write meets a buffer with room for three characters: the write that does not fit leaves the
// stream bad, as an insertion would.
TEST(PlainWrite, AShortWriteLeavesTheStreamBad) {
    struct Case {
        const char *what;
        void (*write)(std::ostream &);
        bool good;
    } cases[] = {
        {"text that fits", [](std::ostream &o) { tessil::PutText(o, "abc"); }, true},
        {"text cut short", [](std::ostream &o) { tessil::PutText(o, "abcd"); }, false},
        {"long text cut short", [](std::ostream &o) { tessil::PutText(o, "a text longer than a short piece"); }, false},
        {"number cut short", [](std::ostream &o) { tessil::PutNumber(o, 12345); }, false},
        {"sign fits, digits do not", [](std::ostream &o) { tessil::PutNumber(o, -12345); }, false},
        {"character after a full buffer",
         [](std::ostream &o) {
             tessil::PutText(o, "abc");
             tessil::PutChar(o, 'd');
         },
         false},
    };
    for (const Case &c : cases) {
        NarrowBuffer buffer(3);
        std::ostream out(&buffer);
        c.write(out);
        EXPECT_EQ(out.good(), c.good) << c.what;
        // Another error bit would also make good() false, so badbit is checked by itself.
        EXPECT_EQ(bool(out.rdstate() & std::ios::badbit), !c.good) << c.what;
        EXPECT_LE(buffer.text.size(), 3u) << c.what;
    }
}

}  // namespace
