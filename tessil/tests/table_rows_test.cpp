// The rules every reader of the formats holds numbers and rows to: how a number is spelt, a
// table's row numbers, and the rows of a table a reader skips token by token.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tessil/number_text.h"
#include "tessil/table_rows.h"

namespace {

TEST(PlainNumber, SpeltAsTheWritersSpellItAndNoPastTheLargestInt) {
    struct Case {
        const char *digits;
        bool plain;
    } cases[] = {
        {"0", true},           {"7", true},           {"2147483647", true},  {"1999999999", true},
        {"", false},           {"00", false},         {"01", false},         {"2147483648", false},
        {"4294967296", false}, {"9999999999", false}, {"21474836470", false},
        {"12345678901234567890123", false},           {"1x", false},         {"-1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tessil::IsPlainNumber(c.digits, std::strlen(c.digits)), c.plain) << '"' << c.digits << '"';
}

TEST(TableRows, EachRowWithinTheCountAndOnce) {
    tessil::TableRows rows;
    rows.Start(3);
    EXPECT_EQ(rows.Misfit(1), nullptr);
    EXPECT_EQ(rows.Misfit(0), nullptr);
    EXPECT_STREQ(rows.Misfit(1), "given twice");
    EXPECT_STREQ(rows.Misfit(3), "out of range");
    EXPECT_STREQ(rows.Misfit(-1), "out of range");
    EXPECT_EQ(rows.Misfit(2), nullptr);
    // A new table forgets the rows of the one before.
    rows.Start(2);
    EXPECT_EQ(rows.Misfit(1), nullptr);
    EXPECT_STREQ(rows.Misfit(2), "out of range");
}

TEST(TableRows, AHugeCountTakesNoRoom) {
    tessil::TableRows rows;
    rows.Start(2147483647);
    EXPECT_EQ(rows.Misfit(2147483646), nullptr);
    EXPECT_STREQ(rows.Misfit(2147483646), "given twice");
}

using T = tessil::SkippedTable;
struct Token {
    T::Token kind;
    long number;
};

// The misfits a skipped table gives for the tokens after its head, in turn; null where none.
std::vector<const char *> Misfits(long count, const std::vector<Token> &tokens) {
    T table;
    table.Start(count);
    std::vector<const char *> misfits;
    for (const Token &token : tokens) misfits.push_back(table.Next(token.kind, token.number));
    return misfits;
}

// The first misfit, or null.
const char *FirstMisfit(long count, const std::vector<Token> &tokens) {
    for (const char *misfit : Misfits(count, tokens))
        if (misfit) return misfit;
    return nullptr;
}

TEST(SkippedTable, RowsAsTheReadersOfTheTableTakeThem) {
    const Token n0{T::Number, 0}, n1{T::Number, 1}, n2{T::Number, 2}, colon{T::Colon, 0}, other{T::Other, 0};
    const Token close{T::CloseParen, 0}, sign{T::SignBefore, 0};
    struct Case {
        const char *name;
        long count;
        std::vector<Token> tokens;
        const char *misfit;
    } cases[] = {
        // "2 0: x 1: x end:", the count first.
        {"two rows", -1, {n2, n0, colon, other, n1, colon, other, other}, nullptr},
        // A count given by the head: "0: f ( ) : $1 1: ..."
        {"a function's type after its arguments", 2, {n0, colon, other, other, close, colon, other, n1, colon}, nullptr},
        // "0: t - - - -" and "1:" on the next line: a dash apart from the number.
        {"a dash field before the next row", 2, {n0, colon, other, other, other, n1, colon}, nullptr},
        // "#-3" holds a sign against its number, with no colon after it.
        {"a negative value", 2, {n0, colon, other, other, sign, n2, n1, colon}, nullptr},
        {"a row given twice", -1, {n2, n0, colon, other, n0, colon}, "given twice"},
        {"a row past the count", -1, {n2, n2, colon}, "out of range"},
        {"+1:", -1, {n2, sign, n1, colon}, "syntax error"},
        {"-2:", 3, {n0, colon, other, sign, n2, colon}, "syntax error"},
        {"end :", -1, {n2, n0, colon, other, other, colon}, "syntax error"},
        {"no count", -1, {other}, "syntax error"},
    };
    for (const Case &c : cases) {
        const char *misfit = FirstMisfit(c.count, c.tokens);
        if (c.misfit) EXPECT_STREQ(misfit, c.misfit) << c.name;
        else EXPECT_EQ(misfit, nullptr) << c.name << ": " << misfit;
    }
}

TEST(SkippedTable, ATableIsRefusedOnce) {
    const Token n0{T::Number, 0}, colon{T::Colon, 0}, other{T::Other, 0};
    std::vector<const char *> misfits = Misfits(1, {n0, colon, other, other, colon, n0, colon, n0, colon});
    EXPECT_STREQ(misfits[4], "syntax error");
    for (std::size_t i = 5; i < misfits.size(); ++i) EXPECT_EQ(misfits[i], nullptr) << i;
    // The next table is checked afresh.
    T table;
    table.Start(1);
    EXPECT_EQ(table.Next(T::Other, 0), nullptr);
    EXPECT_STREQ(table.Next(T::Colon, 0), "syntax error");
    table.Start(1);
    EXPECT_EQ(table.Next(T::Number, 0), nullptr);
    EXPECT_EQ(table.Next(T::Colon, 0), nullptr);
}

TEST(SkippedTable, TheMisfitComesAtTheColon) {
    const Token n1{T::Number, 1}, colon{T::Colon, 0};
    std::vector<const char *> misfits = Misfits(-1, {{T::Number, 5}, n1, colon, {T::Other, 0}, n1, colon});
    ASSERT_EQ(misfits.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(misfits[std::size_t(i)], nullptr) << i;
    EXPECT_STREQ(misfits[5], "given twice");
}

}  // namespace
