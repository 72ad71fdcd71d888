#include "front/ic_put.h"

#include <climits>
#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>

namespace {

template <class T> std::string Plain(T value) {
    std::ostringstream out;
    front::PutNumber(out, value);
    return out.str();
}

template <class T> std::string Formatted(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(IcPut, NumbersReadAsInsertionsWriteThem) {
    for (int value : {0, 1, 9, 10, 65111, -1, -10, INT_MAX, INT_MIN}) EXPECT_EQ(Plain(value), Formatted(value)) << value;
    for (unsigned value : {0u, 7u, 100u, UINT_MAX}) EXPECT_EQ(Plain(value), Formatted(value)) << value;
    for (long long value : {LLONG_MAX, LLONG_MIN, -1234567890123LL}) EXPECT_EQ(Plain(value), Formatted(value)) << value;
    EXPECT_EQ(Plain(ULLONG_MAX), Formatted(ULLONG_MAX));
}

TEST(IcPut, TextAndCharactersFollowEachOther) {
    std::ostringstream out;
    front::PutText(out, "Emit: ");
    front::PutNumber(out, 12u);
    front::PutChar(out, ' ');
    front::Put(out, "$3xyz", 2);
    EXPECT_EQ(out.str(), "Emit: 12 $3");
    EXPECT_TRUE(out.good());
}

// A buffer that takes a few bytes and then refuses, as a full disk does.
class FullBuffer : public std::streambuf {
public:
    explicit FullBuffer(int room) : room(room) {}

protected:
    int_type overflow(int_type c) override {
        if (room == 0) return traits_type::eof();
        room--;
        return traits_type::not_eof(c);
    }

private:
    int room;
};

TEST(IcPut, AShortWriteLeavesTheStreamBad) {
    struct Case {
        const char *what;
        void (*write)(std::ostream &);
    } cases[] = {
        {"text", [](std::ostream &out) { front::PutText(out, "endmodule:"); }},
        {"number", [](std::ostream &out) { front::PutNumber(out, 123456789u); }},
        {"character", [](std::ostream &out) {
             front::PutText(out, "abc");
             front::PutChar(out, '\n');
         }},
    };
    for (const Case &c : cases) {
        FullBuffer buffer(3);
        std::ostream out(&buffer);
        c.write(out);
        EXPECT_TRUE(out.bad()) << c.what;
    }
}

}  // namespace
