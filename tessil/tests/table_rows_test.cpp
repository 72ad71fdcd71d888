// The rules every reader of the formats holds numbers and rows to: how a number is spelt, a
// table's row numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "tessil/number_text.h"
#include "tessil/row_map.h"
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
    EXPECT_FALSE(rows.Whole());
    EXPECT_FALSE(rows.Has(2));
    EXPECT_EQ(rows.Misfit(2), nullptr);
    EXPECT_TRUE(rows.Has(2));
    EXPECT_TRUE(rows.Whole());
    // A new table forgets the rows of the one before.
    rows.Start(2);
    EXPECT_FALSE(rows.Has(1));
    EXPECT_EQ(rows.Misfit(1), nullptr);
    EXPECT_STREQ(rows.Misfit(2), "out of range");
    EXPECT_FALSE(rows.Whole());
}

TEST(TableRows, AHugeCountTakesNoRoom) {
    tessil::TableRows rows;
    rows.Start(2147483647);
    EXPECT_EQ(rows.Misfit(2147483646), nullptr);
    EXPECT_STREQ(rows.Misfit(2147483646), "given twice");
}

// Rows near the ones given sit in the vector, a far one in the hash map, until the rows given reach
// it: each row is found where it went, once, whatever the order it came in.
TEST(RowMap, RowsFoundWhereverTheyWent) {
    tessil::RowMap<int> rows;
    const long far = 2147483646;
    EXPECT_TRUE(rows.Emplace(far, 7));
    EXPECT_TRUE(rows.Emplace(5000, 5));
    EXPECT_TRUE(rows.Emplace(3, 3));
    EXPECT_FALSE(rows.Emplace(3, 4));
    EXPECT_EQ(*rows.Find(3), 3);
    EXPECT_EQ(rows.Find(4), nullptr);
    EXPECT_EQ(rows.Find(-1), nullptr);
    for (long n = 0; n < 20000; ++n) rows.Set(n, int(n));
    EXPECT_EQ(*rows.Find(5000), 5000);
    EXPECT_EQ(*rows.Find(far), 7);
    EXPECT_EQ(rows.size(), 20001u);
    std::map<long, int> seen;
    rows.ForEach([&](long n, int value) { EXPECT_TRUE(seen.emplace(n, value).second) << n; });
    EXPECT_EQ(seen.size(), 20001u);
    EXPECT_EQ(seen[far], 7);
    rows.clear();
    EXPECT_EQ(rows.size(), 0u);
    EXPECT_FALSE(rows.Has(far));
    EXPECT_FALSE(rows.Has(0));
}

}  // namespace
