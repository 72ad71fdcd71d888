/*
 * Checks that SForm reuses one buffer, so a later call overwrites an earlier text, while DForm
 * chains a new buffer per text until DeleteDFormBuffers empties the list.
 */
#include "tessil/sform.h"

#include <gtest/gtest.h>
#include <string>

TEST(SForm, SharesOneBuffer) {
    char *a = SForm("%d-%s", 1, "one");
    char *b = SForm("%d-%s", 2, "two");
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "2-two");
}

TEST(SForm, LongTextIsCutNotOverflowed) {
    std::string big(5000, 'x');
    char *text = SForm("%s", big.c_str());
    // 5000 characters go in and 1023 come back, the ending NUL not counted.
    EXPECT_EQ(std::string(text).size(), 1023u);
}

TEST(DForm, TextsStayDistinctUntilDeleted) {
    DeleteDFormBuffers();
    char *a = DForm("S%d", 1);
    char *b = DForm("S%d", 2);
    EXPECT_NE(a, b);
    EXPECT_STREQ(a, "S1");
    EXPECT_STREQ(b, "S2");
    ASSERT_NE(PUsedDFormBufferList, nullptr);
    EXPECT_EQ(PUsedDFormBufferList->text, b);  // newest first
    EXPECT_EQ(PUsedDFormBufferList->next->text, a);
    DeleteDFormBuffers();
    EXPECT_EQ(PUsedDFormBufferList, nullptr);
    DeleteDFormBuffers();  // an empty chain is fine
    char *c = DForm("%s", "again");
    EXPECT_STREQ(c, "again");
    EXPECT_EQ(PUsedDFormBufferList->next, nullptr);
    DeleteDFormBuffers();
}

TEST(DForm, LongChainFreesWithoutDeepRecursion) {
    // Freeing by one nested call per buffer would go 200000 deep and could exhaust the stack.
    for (int i = 0; i < 200000; ++i) DForm("%d", i);
    DeleteDFormBuffers();
    EXPECT_EQ(PUsedDFormBufferList, nullptr);
}
