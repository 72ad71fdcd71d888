/*
 * Checks the String class and the pointer list built for it by comparing the text each operation
 * leaves with the text expected. Copies must own their text, joins must put a blank only between
 * two non-empty words, and cutting must stay within the text. Misuse is seen through the test
 * hooks: a counter of internal errors and the last message, both shared, so a test reads the
 * counter before the call and expects it one higher after. The list differs from the strings in
 * that it holds addresses and not copies.
 */
#include "support/string.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "tessil/test_hooks.h"

namespace {
// Copies the characters into a std::string, so the expectations compare text and not pointers.
std::string S(const String &s) { return s.toCharPtr(); }
}

// A null pointer, like "", gives an empty string of length 0.
TEST(String, ConstructionAndCopies) {
    EXPECT_EQ(S(String(nullptr)), "");
    EXPECT_EQ(String(nullptr).length(), 0);
    EXPECT_TRUE(String("").empty());
    EXPECT_EQ(S(String('x')), "x");

    String a("abc");
    String b(a);
    b[0] = 'X';
    EXPECT_EQ(S(a), "abc");  // the copy owns its own text
    EXPECT_EQ(S(b), "Xbc");
    // A second name for a, so the assignment below has the same object on both sides.
    const String &same = a;
    a = same;  // self-assignment keeps the text
    EXPECT_EQ(S(a), "abc");
    b = a;
    EXPECT_EQ(S(b), "abc");
    std::ostringstream out;
    out << a;
    EXPECT_EQ(out.str(), "abc");
}

TEST(String, NullCharIsAnInternalError) {
    // Only the rise by one is checked, as earlier tests may have left the counter above zero.
    int before = tessil_test::internal_errors;
    String s('\0');
    EXPECT_EQ(tessil_test::internal_errors, before + 1);
    EXPECT_EQ(tessil_test::last_text, "null char");
    EXPECT_TRUE(s.empty());
}

// "+" puts a blank between its sides only when both have text, and "|" never does; "+=" and "|="
// follow them.
TEST(String, JoiningWithAndWithoutBlank) {
    struct Case { const char *a, *b, *plus, *bar; } cases[] = {
        {"a", "b", "a b", "ab"},
        {"", "b", "b", "b"},
        {"a", "", "a", "a"},
        {"", "", "", ""},
    };
    for (auto &c : cases) {
        EXPECT_EQ(S(String(c.a) + String(c.b)), c.plus) << c.a << "|" << c.b;
        EXPECT_EQ(S(String(c.a) | String(c.b)), c.bar) << c.a << "|" << c.b;
    }
    String list;
    list += "-v";  // an empty list takes the word without a leading blank
    list += "";
    list += "-stat";
    EXPECT_EQ(S(list), "-v -stat");
    String name("a");
    name |= ".ic";
    EXPECT_EQ(S(name), "a.ic");
}

TEST(String, Substrings) {
    String s("hello");
    // A length of -1 runs to the end, and one too long is cut there: position 3 with length 99
    // gives "lo". A position of -1, or of 5 just past the last character, gives an empty string.
    struct Case { int pos, len; const char *want; } cases[] = {
        {0, 5, "hello"}, {1, 3, "ell"}, {2, -1, "llo"}, {4, 1, "o"},
        {0, 0, ""},      {5, 1, ""},    {-1, 2, ""},    {3, 99, "lo"},
    };
    for (auto &c : cases) EXPECT_EQ(S(s(c.pos, c.len)), c.want) << c.pos << "," << c.len;
    EXPECT_EQ(S(String("")(0, -1)), "");
}

// "/" takes a prefix off and "%" a suffix. When the right side does not match, or is longer than
// the text, the left one comes back whole.
TEST(String, PrefixAndSuffixRemoval) {
    EXPECT_EQ(S(String("prefix.zmbl") / String("prefix")), ".zmbl");
    EXPECT_EQ(S(String("abc") / String("abc")), "");
    EXPECT_EQ(S(String("abc") / String("x")), "abc");
    EXPECT_EQ(S(String("ab") / String("abc")), "ab");
    EXPECT_EQ(S(String("abc") / String("")), "abc");
    EXPECT_EQ(S(String("prog.ctl.blif") % String(".blif")), "prog.ctl");
    EXPECT_EQ(S(String("blif") % String("blif")), "");
    EXPECT_EQ(S(String("a.c") % String(".h")), "a.c");
    EXPECT_EQ(S(String("c") % String("abc")), "c");
}

TEST(String, ComparisonAndSearch) {
    EXPECT_TRUE(String("ab") == String("ab"));
    EXPECT_TRUE(String("ab") != String("abc"));
    EXPECT_TRUE(String("") == String(nullptr));
    String p("/a/b.c.d");
    EXPECT_EQ(p.index('/'), 0);
    EXPECT_EQ(p.rindex('/'), 2);
    EXPECT_EQ(p.rindex('.'), 6);
    EXPECT_EQ(p.index('x'), -1);
    EXPECT_EQ(p.rindex('x'), -1);
    EXPECT_EQ(p[3], 'b');
}

TEST(String, IndexOutOfRangeIsAnInternalError) {
    const String s("ab");
    // Index 2 equals the length of "ab", so the position just past the text is refused as well.
    for (int i : {-1, 2, 100}) {
        int before = tessil_test::internal_errors;
        EXPECT_EQ(s[i], '\0');
        EXPECT_EQ(tessil_test::internal_errors, before + 1);
        EXPECT_EQ(tessil_test::last_text, "index out of range");
    }
    String t("ab");
    int before = tessil_test::internal_errors;
    t[2] = 'x';  // lands in a scratch cell, not past the text
    EXPECT_EQ(tessil_test::internal_errors, before + 1);
    EXPECT_EQ(S(t), "ab");
}

// The strings must outlive the list, which keeps their addresses. An iterator gives null at the
// end and stays there when called again.
TEST(StringList, KeepsPointersInOrder) {
    StringList list;
    EXPECT_TRUE(list.Empty());
    StringListIterator none(list);
    EXPECT_EQ(none(), nullptr);

    String a("a"), b("b");
    list.Append(a);
    list.Append(b);
    EXPECT_FALSE(list.Empty());
    StringListIterator it(list);
    EXPECT_EQ(it(), &a);
    EXPECT_EQ(it(), &b);
    EXPECT_EQ(it(), nullptr);
    EXPECT_EQ(it(), nullptr);
    a = "changed";  // the list sees the string, not a copy
    StringListIterator again(list);
    EXPECT_EQ(S(*again()), "changed");
}

TEST(String, GrowingInPlace) {
    String list;
    std::string want;
    // A thousand words make 11889 characters, 999 of them blanks, so the text has to grow many
    // times without losing any.
    for (int i = 0; i < 1000; ++i) {
        std::string word = "\"f" + std::to_string(i) + ".zmbl\"";
        list += word.c_str();
        want += (want.empty() ? "" : " ") + word;
    }
    EXPECT_EQ(S(list), want);
    EXPECT_EQ(list.length(), static_cast<int>(want.size()));

    String self("ab");
    // The source is the very text being extended, so it must still be readable while the string
    // grows.
    self += self;  // the text appended is the string's own
    EXPECT_EQ(S(self), "ab ab");
    const String &same_self = self;
    self |= same_self;
    EXPECT_EQ(S(self), "ab abab ab");
    String copy = self;
    copy |= "!";
    EXPECT_EQ(S(self), "ab abab ab");
    EXPECT_EQ(S(copy), "ab abab ab!");
}
