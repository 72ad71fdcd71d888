// Interned identifiers, typed lists and the quoting helpers of the ic writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "front/identifier.h"
#include "front/lists.h"
#include "front/quotestring.h"

TEST(Identifier, EqualTextsShareOneEntry) {
    TextPointer here(1, 2), there(7, 9);
    Identifier a("signal_a", &here), b("signal_a", &there), c("signal_b");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.str(), b.str());
    EXPECT_STREQ(c.str(), "signal_b");
    EXPECT_EQ(c.GetTextPointer(), TheNoTextPointer);
}

TEST(Identifier, KeepsItsOwnCopyOfThePosition) {
    auto *given = new TextPointer(7, 9, 1);
    Identifier a("x", given);
    Identifier b("x", SourcePosition::Of(12, 2147483647u, false));
    Identifier absent("x", static_cast<TextPointer *>(nullptr));
    Identifier nowhere("x", TheNoTextPointer);
    struct Case {
        const Identifier *id;
        unsigned line, column;
        int marked;
    } cases[] = {{&a, 7, 9, 1}, {&b, 12, 2147483647u, 0}};
    for (const Case &c : cases) {
        TextPointer *at = c.id->GetTextPointer();
        ASSERT_NE(at, nullptr);
        EXPECT_NE(at, TheNoTextPointer);
        EXPECT_EQ(at->GetLine(), c.line);
        EXPECT_EQ(at->GetColumn(), c.column);
        EXPECT_EQ(at->ComesFromAtLineColumn(), c.marked);
        EXPECT_EQ(c.id->GetTextPointer(), at);  // one place, shared by every node that asks
    }
    EXPECT_EQ(absent.GetTextPointer(), nullptr);
    EXPECT_EQ(nowhere.GetTextPointer(), TheNoTextPointer);
}

TEST(Identifier, EveryBucketReadsBack) {
    // Names spread over the buckets up to the last: each one names its own text again.
    unsigned highest = 0;
    for (int length = 1; length <= 24; ++length)
        for (int i = 0; i < 200; ++i) {
            std::string name = std::string(size_t(length), char('a' + i % 26)) + std::to_string(i);
            Identifier id(name.c_str(), SourcePosition::Of(1, 1, false));
            ASSERT_EQ(id.Bucket(), IdTable.Hash(name.c_str())) << name;
            ASSERT_STREQ(id.str(), name.c_str());
            if (id.Bucket() > highest) highest = id.Bucket();
        }
    EXPECT_EQ(highest, IdTable.Buckets() - 1);
}

TEST(Identifier, AnagramsShareABucket) {
    StringHashTable table(1013);
    unsigned bucket1, index1, bucket2, index2;
    table.AddString("ab", bucket1, index1);
    table.AddString("ba", bucket2, index2);
    EXPECT_EQ(bucket1, bucket2);
    EXPECT_EQ(bucket1, unsigned('a' + 'b'));
    EXPECT_EQ(index1, 0u);
    EXPECT_EQ(index2, 1u);
    table.AddString("ab", bucket2, index2);
    EXPECT_EQ(index2, 0u);
    // Bytes above 127 count as negative.
    EXPECT_EQ(table.Hash("\xff"), unsigned(-1) % 1013);
    // A crowded bucket keeps every entry.
    char name[8];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(name, sizeof name, "%c%c", 'a' + i % 26, 'z' - i % 26);
        table.AddString(name, bucket1, index1);
    }
    EXPECT_EQ(table.Bucket(unsigned('a' + 'z')).Count(), 26u);
}

// Names around the length a slot keeps whole, sharing their first bytes, stay apart and are
// found again; so is the empty name.
TEST(Identifier, NamesSharingTheirFirstBytesStayApart) {
    StringHashTable table(1);  // one bucket: every name meets every other
    std::vector<std::string> names = {"", "a", "abcdefg", "abcdefgh", "abcdefgi", "abcdefghi", "abcdefghj",
                                      "abcdefgh1234567", "abcdefgh1234568", "abcdefg\x80", "abcdefg\xff"};
    for (int i = 0; i < 300; ++i) names.push_back("abcdefgh" + std::to_string(i));
    for (int i = 0; i < 300; ++i) names.push_back("ab" + std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i) {
        unsigned bucket, index;
        table.AddString(names[i].c_str(), bucket, index);
        ASSERT_EQ(index, i) << names[i];
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        unsigned bucket, index, found = 0;
        table.AddString(names[i].c_str(), bucket, index);
        EXPECT_EQ(index, i) << names[i];
        EXPECT_STREQ(table.GetString(bucket, index), names[i].c_str());
        EXPECT_TRUE(table.Bucket(0).Present(names[i].c_str(), found));
        EXPECT_EQ(found, i);
    }
    unsigned found;
    for (const char *absent : {"abcdef", "abcdefgh0x", "abcdefgj", "abcdefgh12345678", "b"})
        EXPECT_FALSE(table.Bucket(0).Present(absent, found)) << absent;
    EXPECT_EQ(table.Bucket(0).Count(), names.size());
}

// Texts are copied into shared blocks: short and empty ones, ones around the size where a text
// gets a block of its own, and one longer than a block must all come back whole, and thousands
// of texts filling several blocks must not overwrite each other.
TEST(Identifier, StoredTextsStayWhole) {
    StringHashTable table(1013);
    std::vector<std::string> texts = {"", "a", std::string(16382, 'b'), std::string(16383, 'c'),
                                      std::string(16384, 'd'), std::string(70000, 'e')};
    for (int i = 0; i < 20000; ++i) texts.push_back("signal_" + std::to_string(i));
    std::vector<std::pair<unsigned, unsigned>> where;
    for (const std::string &text : texts) {
        unsigned bucket, index;
        table.AddString(text.c_str(), bucket, index);
        where.emplace_back(bucket, index);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(table.GetString(where[i].first, where[i].second), texts[i]) << i;
        unsigned bucket, index;
        table.AddString(texts[i].c_str(), bucket, index);
        ASSERT_EQ(std::make_pair(bucket, index), where[i]) << texts[i].substr(0, 20);
    }
}

TEST(Lists, TypedListOperations) {
    int x = 1, y = 2, z = 3;
    TypedList<int> list;
    EXPECT_EQ(list.get(), nullptr);
    list.append(&y)->append(&z)->cons(&x);
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.first(), &x);
    EXPECT_EQ(list.last(), &z);
    EXPECT_TRUE(list.member(&y));
    TypedListIterator<int> next(&list);
    EXPECT_EQ(next(), &x);
    EXPECT_EQ(next(), &y);
    EXPECT_EQ(next(), &z);
    EXPECT_EQ(next(), nullptr);
    TypedList<int> one(&x);
    EXPECT_EQ(one.get(), &x);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(one.last(), nullptr);
}

TEST(Text, QuoteString) {
    char *quoted = QuoteString("a\"b");
    EXPECT_STREQ(quoted, "\"a\"\"b\"");
    delete[] quoted;
    quoted = QuoteString("");
    EXPECT_STREQ(quoted, "\"\"");
    delete[] quoted;
}

// Written straight to a stream, a text reads as the quoted copy does: quotes at the ends, in the
// middle and in runs are each doubled.
TEST(Text, WriteQuotedMatchesQuoteString) {
    for (const char *text : {"", "a\"b", "\"", "\"\"x\"", "dir/with space", "ends\"", "no quotes"}) {
        std::ostringstream out;
        WriteQuoted(out, text);
        char *quoted = QuoteString(text);
        EXPECT_EQ(out.str(), quoted) << text;
        delete[] quoted;
    }
    std::ostringstream out;
    WriteQuoted(out, "x\"\"y");
    EXPECT_EQ(out.str(), "\"x\"\"\"\"y\"");
}

TEST(Text, BaseAndDirname) {
    struct Case {
        const char *path, *directory, *base;
    } cases[] = {{"/x", "/", "x"},
                 {"dir/sub/f.zmbl", "dir/sub", "f.zmbl"},
                 {"f.zmbl", "", "f.zmbl"},
                 {"a\\b", "a", "b"},
                 {"dir/", "dir", ""}};
    for (const Case &c : cases) {
        char *directory, *base;
        BaseAndDirname(c.path, directory, base);
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(base, c.base) << c.path;
        delete[] directory;
    }
}
