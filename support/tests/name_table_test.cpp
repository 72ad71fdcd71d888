// The name-keyed hash table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/name_table.h"

namespace {

// The table's `[]` is given only a name, so an entry must be constructible from a `char *`; the
// string member keeps its own copy of the characters.
struct Named {
    explicit Named(char *name) : name(name) {}
    const char *Name() const { return name.c_str(); }
    std::string name;
};

// Calls the table until it returns null, which also leaves it ready for a new pass. Called in the
// middle of a pass, it would collect only the remaining entries.
std::vector<std::string> Pass(blesk::NameHTable<Named> &table) {
    std::vector<std::string> names;
    while (Named *e = table()) names.push_back(e->name);
    return names;
}

// Casts only the type: a literal passed through here must never be written to.
char *Text(const char *s) { return const_cast<char *>(s); }

}  // namespace

TEST(NameHTable, HashIsTheByteSumModuloTheBuckets) {
    blesk::NameHTable<Named> table(211);
    // 97 + 98 = 195, already below 211.
    EXPECT_EQ(table.Hash("ab"), 195);
    EXPECT_EQ(table.Hash(""), 0);
    // A sum ignores order, so these two names share a bucket; the tests below use them to build a
    // chain.
    EXPECT_EQ(table.Hash("ba"), table.Hash("ab"));
    // Bytes above 127 count negative; the bucket still lies in the table.
    int high = table.Hash("\xff\xff");
    EXPECT_GE(high, 0);
    EXPECT_LT(high, 211);
}

TEST(NameHTable, PassesGoByBucketThenNewestFirst) {
    blesk::NameHTable<Named> table(211);
    table[Text("ab")];
    table[Text("ba")];
    table[Text("a")];  // bucket 97, before 195
    EXPECT_EQ(Pass(table), (std::vector<std::string>{"a", "ba", "ab"}));
    // The pass ended with null: the next call starts another.
    EXPECT_EQ(Pass(table), (std::vector<std::string>{"a", "ba", "ab"}));
}

TEST(NameHTable, APassEndsWithNullOnceThenStartsAgain) {
    blesk::NameHTable<Named> table(211);
    // The names hash to 120, 121 and 122, one bucket each.
    table[Text("x")];
    table[Text("y")];
    table[Text("z")];
    Named *first = table();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(table(), nullptr);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table(), nullptr);
    EXPECT_EQ(table(), first);
}

TEST(NameHTable, LookupInsertsOnceAndRemovalUnlinks) {
    blesk::NameHTable<Named> table(211);
    Named &first = table[Text("x")];
    EXPECT_EQ(&table[Text("x")], &first);
    EXPECT_EQ(table.NbEntries(), 1);
    table[Text("ab")];
    table[Text("ba")];
    table -= "ba";  // the head of its chain
    // Removing an unknown name changes nothing: three entries less "ba" leaves two.
    table -= "absent";
    EXPECT_EQ(table.NbEntries(), 2);
    EXPECT_EQ(table.Exist("ab"), 1);
    EXPECT_EQ(table.Exist("ba"), 0);
    EXPECT_EQ(Pass(table), (std::vector<std::string>{"x", "ab"}));
}

TEST(NameHTable, AddingTwoOfOneNameKeepsBothAndFindsTheLater) {
    blesk::NameHTable<Named> table(7);
    Named a(Text("n")), b(Text("n"));
    // Unlike `[]`, `+=` does not look for the name first, and it links the caller's object itself,
    // as the address check shows.
    table += a;
    table += b;
    EXPECT_EQ(table.NbEntries(), 2);
    EXPECT_EQ(&table[Text("n")], &b);
}
