// The growing token text: what it holds across growth, NUL bytes, and the reader's yytext and
// yyleng kept in step with it.
#include <gtest/gtest.h>

#include <string>

#include "tessil/token_buffer.h"

namespace {

struct Reader {
    char *text = nullptr;
    int length = 0;
    tessil::TokenBuffer token{text, length};
    // A reader's buffer lives as long as the run and never frees its text: this one does.
    ~Reader() { delete[] text; }

    std::string Held() const { return std::string(text, size_t(length)); }
};

TEST(TokenBuffer, StartsEmptyOnClear) {
    Reader r;
    r.token.Clear();
    ASSERT_NE(r.text, nullptr);
    EXPECT_EQ(r.length, 0);
    EXPECT_STREQ(r.text, "");
}

TEST(TokenBuffer, LongTokensKeepEveryCharacterAsTheyGrow) {
    for (int size : {1, 255, 256, 257, 1000, 100000}) {
        Reader r;
        r.token.Clear();
        std::string expected;
        for (int i = 0; i < size; ++i) {
            char c = char('a' + i % 26);
            r.token.Add(c);
            expected += c;
        }
        EXPECT_EQ(r.length, size);
        EXPECT_EQ(r.Held(), expected) << size;
        EXPECT_EQ(r.text[size], '\0') << size;
    }
}

TEST(TokenBuffer, ANulByteCountsLikeAnyCharacter) {
    Reader r;
    r.token.Clear();
    r.token.Add('x');
    r.token.Add('\0');
    r.token.Add('y');
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(r.Held(), std::string("x\0y", 3));
}

TEST(TokenBuffer, SetReplacesWhatever) {
    const std::string texts[] = {"end of file", "", std::string(5000, 'q'), "%"};
    Reader r;
    r.token.Clear();
    r.token.Add('z');
    for (const std::string &want : texts) {
        r.token.Set(want.c_str());
        EXPECT_EQ(r.Held(), want);
        EXPECT_EQ(r.text[r.length], '\0');
        r.token.Add('!');
        EXPECT_EQ(r.Held(), want + "!");
    }
}

TEST(TokenBuffer, AppendedPiecesFollowWhatIsHeldAcrossGrowth) {
    const std::string pieces[] = {"", "ab", std::string(254, 'c'), std::string(1, '\0'), std::string(3000, 'd'), "e"};
    Reader r;  // before any Clear: nothing held yet
    std::string expected;
    for (const std::string &piece : pieces) {
        r.token.Append(piece.data(), piece.size());
        expected += piece;
        ASSERT_EQ(r.Held(), expected) << piece.size();
        EXPECT_EQ(r.text[r.length], '\0');
        r.token.Add('+');
        expected += '+';
    }
    EXPECT_EQ(r.Held(), expected);
}

TEST(TokenBuffer, SetWorksBeforeAnyClear) {
    Reader r;
    r.token.Set("abc");
    EXPECT_EQ(r.length, 3);
    EXPECT_STREQ(r.text, "abc");
}

}  // namespace
