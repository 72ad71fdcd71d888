// The plain writes of the ic text: numbers in decimal as an insertion writes them, pieces copied
// whole into the buffer or passed on when it is full, and a failed write seen by the stream.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "front/ic_put.h"

namespace {

// A buffer of a few bytes that hands its full put area to a string: pieces longer than the
// room, and pieces that start near its end, take the slow road.
class SmallBuffer : public std::streambuf {
public:
    explicit SmallBuffer(std::size_t room, std::size_t fail_after = ~std::size_t(0))
        : room(room), fail_after(fail_after), area(room) {
        setp(area.data(), area.data() + room);
    }
    std::string Text() {
        Drain();
        return text;
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    std::streamsize xsputn(const char *s, std::streamsize n) override {
        ++long_writes;
        for (std::streamsize i = 0; i < n; ++i)
            if (traits_type::eq_int_type(sputc(s[i]), traits_type::eof())) return i;
        return n;
    }

public:
    int long_writes = 0;

private:
    bool Drain() {
        std::size_t pending = std::size_t(pptr() - pbase());
        if (text.size() + pending > fail_after) return false;
        text.append(pbase(), pending);
        setp(area.data(), area.data() + room);
        return true;
    }
    std::size_t room, fail_after;
    std::vector<char> area;
    std::string text;
};

TEST(IcPut, NumbersAreWrittenAsAnInsertionWritesThem) {
    const unsigned long long unsigned_cases[] = {0,          1,           9,          10,         11,
                                                 99,         100,         101,        999,        1000,
                                                 65535,      4294967295u, 4294967296, 9999999999, 10000000000,
                                                 ULLONG_MAX / 10, ULLONG_MAX / 10 + 1, 10000000000000000000ull,
                                                 ULLONG_MAX};
    for (unsigned long long value : unsigned_cases) {
        std::ostringstream mine, theirs;
        front::PutNumber(mine, value);
        theirs << value;
        EXPECT_EQ(mine.str(), theirs.str()) << value;
        char text[24];
        char *end = front::WriteDigits(text, value);
        EXPECT_EQ(std::string(text, end), theirs.str());
    }
    const long long signed_cases[] = {0, -1, -9, -10, -4294967296ll, LLONG_MAX, LLONG_MIN, LLONG_MIN + 1};
    for (long long value : signed_cases) {
        std::ostringstream mine, theirs;
        front::PutNumber(mine, value);
        theirs << value;
        EXPECT_EQ(mine.str(), theirs.str()) << value;
    }
    std::ostringstream mine;
    front::PutNumber(mine, INT_MIN);
    front::PutNumber(mine, UINT_MAX);
    front::PutNumber(mine, -7L);
    EXPECT_EQ(mine.str(), std::to_string(INT_MIN) + std::to_string(UINT_MAX) + "-7");
}

TEST(IcPut, PiecesCrossAFullBufferWhole) {
    // Lengths below, at and above the room, from every place in the buffer; with a room of 64
    // the numbers are made in the buffer itself when at least 20 bytes are left, else beside it.
    for (std::size_t room : {8, 64}) {
        SmallBuffer buffer(room);
        std::ostream out(&buffer);
        std::string expected;
        for (int length = 0; length <= 70; ++length) {
            std::string piece(std::size_t(length), char('a' + length % 26));
            front::Put(out, piece.data(), piece.size());
            front::PutText(out, ",");
            front::PutNumber(out, 1234567u * unsigned(length));
            front::PutNumber(out, -length);
            expected += piece + "," + std::to_string(1234567u * unsigned(length)) + std::to_string(-length);
        }
        EXPECT_TRUE(out.good());
        EXPECT_EQ(buffer.Text(), expected) << room;
        EXPECT_GT(buffer.long_writes, 0);  // the pieces longer than the room went through the buffer's write
    }
}

TEST(IcPut, AFailedWriteIsSeenByTheStream) {
    struct Case {
        std::size_t room;
        std::size_t length;
    } cases[] = {{8, 3}, {8, 8}, {8, 30}, {64, 30}};
    for (const Case &c : cases) {
        SmallBuffer buffer(c.room, 10);  // the sink takes ten bytes, then fails
        std::ostream out(&buffer);
        std::string piece(c.length, 'x');
        for (int i = 0; i < 10 && out.good(); ++i) front::Put(out, piece.data(), piece.size());
        EXPECT_TRUE(out.bad()) << c.room << " " << c.length;
    }
    // An empty piece into a buffer with no room yet is no write.
    SmallBuffer empty(0, 0);
    std::ostream out(&empty);
    front::Put(out, "", 0);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(empty.long_writes, 0);
}

}  // namespace
