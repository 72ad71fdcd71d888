// The functions of the predefined types at their edges, and the dispatch by type code.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "kiv/type_functions.h"

namespace {

// Exercises the value functions of the predefined types: checking a text, reading it into a
// variable, printing it back, comparing, choosing and assigning, then the dispatchers that pick
// one of these by type code. The tests mostly walk tables of cases and name the failing case in
// the message. Where a text may be refused, the target starts from a value no accepted case yields
// or keeps its earlier one, so a refusal shows as an unchanged variable. The last two tests cover
// counted lists and the copying of a held text.
std::string Text(const char *text) { return text ? text : "(null)"; }

// Each check gets a writable copy of the case's text and must leave it as it was.
int Check(int (*check)(char *), const char *text) {
    // Null has no characters to copy, so it goes to the check as it is; the table expects the
    // answer 0 for it.
    if (!text) return check(nullptr);
    // The + 1 takes the terminator along, so the copy is a complete C string.
    std::vector<char> copy(text, text + strlen(text) + 1);
    const int result = check(copy.data());
    EXPECT_STREQ(copy.data(), text) << "the check wrote the caller's text";
    return result;
}

// Expected answers for one text, 1 for accepted and 0 for refused. String and symbolic need no
// column, since they refuse only null.
struct CheckCase {
    const char *text;
    int boolean, integer, real_float, real_double;
};

// The rows sit on both sides of each limit: -2147483648 is an integer and -2147483649 is not,
// while leading zeros do not count towards the size. Blanks around a value are accepted, blanks
// inside it are not. 1e40 is beyond the largest float, about 3.4e38, but fits a double, and 1e400
// fits neither.
TEST(TypeChecks, Table) {
    const CheckCase cases[] = {
        // text                      boolean integer float double
        {"true", 1, 0, 0, 0},
        {"  true  ", 1, 0, 0, 0},
        {"false", 1, 0, 0, 0},
        {"True", 0, 0, 0, 0},
        {"truex", 0, 0, 0, 0},
        {"+0012", 0, 1, 1, 1},
        {"2147483647", 0, 1, 1, 1},
        {"-2147483647", 0, 1, 1, 1},
        {"-2147483648", 0, 1, 1, 1},
        {"  -0002147483648 ", 0, 1, 1, 1},
        {"-2147483649", 0, 0, 1, 1},
        {"-2147483658", 0, 0, 1, 1},
        {"2147483648", 0, 0, 1, 1},
        {"+2147483648", 0, 0, 1, 1},
        {"99999999999", 0, 0, 1, 1},
        {"0000000000002147483647", 0, 1, 1, 1},
        {"  42  ", 0, 1, 1, 1},
        {"12abc", 0, 0, 0, 0},
        {"1 2", 0, 0, 0, 0},
        {"+-1", 0, 0, 0, 0},
        {"0x10", 0, 0, 1, 1},
        {"+", 0, 1, 0, 0},
        {"-", 0, 1, 0, 0},
        {"000", 0, 1, 1, 1},
        {"1.5e3", 0, 0, 1, 1},
        {".5", 0, 0, 1, 1},
        {"-3.25", 0, 0, 1, 1},
        {"1.5 x", 0, 0, 0, 0},
        {"1.5   ", 0, 0, 1, 1},
        {"1e40", 0, 0, 0, 1},
        {"-1e40", 0, 0, 0, 1},
        {"1e400", 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"   ", 0, 0, 0, 0},
        {nullptr, 0, 0, 0, 0},
    };
    for (const CheckCase &c : cases) {
        // Text turns the null row into "(null)", because a std::string cannot be built from a null
        // pointer.
        SCOPED_TRACE(Text(c.text));
        EXPECT_EQ(Check(_check_boolean, c.text), c.boolean);
        EXPECT_EQ(Check(_check_integer, c.text), c.integer);
        EXPECT_EQ(Check(_check_float, c.text), c.real_float);
        EXPECT_EQ(Check(_check_double, c.text), c.real_double);
        EXPECT_EQ(Check(_check_string, c.text), c.text != nullptr);
        EXPECT_EQ(Check(_check_symbolic, c.text), c.text != nullptr);
    }
}

// Codes -2 to -6 stand for boolean, integer, string, float and double, and -1 accepts the text
// given here. The text 1e39 tells -5 from -6, as only a double can hold it, and the empty text
// tells -4 from -6. Codes 0 and -7 lie outside the range and refuse even "1".
TEST(TypeChecks, DispatchByCode) {
    const struct {
        int type;
        const char *text;
        int accepted;
    } cases[] = {
        {-1, "anything", 1}, {-2, "false", 1}, {-2, "0", 0},     {-3, "-7", 1},  {-3, "7.5", 0}, {-4, "", 1},
        {-5, "7.5", 1},      {-5, "1e39", 0},  {-6, "1e39", 1},  {-6, "", 0},    {0, "1", 0},    {-7, "1", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(__CheckValue(c.type, const_cast<char *>(c.text)), c.accepted) << c.type << " " << c.text;
}

TEST(TextToValue, ReadsOnlyAcceptedTexts) {
    const struct {
        const char *text;
        int integer;
    } integers[] = {{"+0012", 12},         {" -7 ", -7},          {"2147483647", INT_MAX}, {"-2147483647", -INT_MAX},
                    {"-2147483648", INT_MIN}, {"-2147483649", 99}, {"2147483648", 99},     {"+", 0},
                    {"12abc", 99},          {"", 99}};
    for (const auto &c : integers) {
        // Set afresh in each round: 99 is the expected result of the refused texts, so a value
        // left by the round before would hide a failure.
        int value = 99;
        _text_to_integer(&value, const_cast<char *>(c.text));
        EXPECT_EQ(value, c.integer) << c.text;
    }
    // A null text is refused like a malformed one and leaves the variable alone.
    int value = 99;
    _text_to_integer(&value, nullptr);
    EXPECT_EQ(value, 99);

    const struct {
        const char *text;
        int boolean;
    } booleans[] = {{"true", 1}, {" false ", 0}, {"yes", 5}, {"TRUE", 5}};
    for (const auto &c : booleans) {
        // 5 is neither truth value, so it survives only when the text was refused. "TRUE" is
        // refused because case matters.
        int b = 5;
        _text_to_boolean(&b, const_cast<char *>(c.text));
        EXPECT_EQ(b, c.boolean) << c.text;
    }

    float f = 9.0f;
    _text_to_float(&f, const_cast<char *>(" 2.5 "));
    EXPECT_EQ(f, 2.5f);
    // 1e40 overflows a float, so f keeps the 2.5 read just before; the same text is then accepted
    // for the double.
    _text_to_float(&f, const_cast<char *>("1e40"));
    EXPECT_EQ(f, 2.5f);
    double d = 9.0;
    _text_to_double(&d, const_cast<char *>("1e40"));
    EXPECT_EQ(d, 1e40);
    // The trailing x refuses the whole text: the valid start 1.5 must not be stored.
    _text_to_double(&d, const_cast<char *>("1.5x"));
    EXPECT_EQ(d, 1e40);

    char s[STRLEN];
    // Unlike the numbers and booleans, a string keeps its outer blanks.
    _text_to_string(s, const_cast<char *>(" a b "));
    EXPECT_STREQ(s, " a b ");
    symbolic sym;
    _text_to_symbolic(&sym, const_cast<char *>("RED"));
    EXPECT_STREQ(sym.text, "RED");
}

TEST(ValueToText, EachType) {
    // Every nonzero value should print as "true", not just 1, so 5 is used here.
    EXPECT_STREQ(_boolean_to_text(5), "true");
    EXPECT_STREQ(_boolean_to_text(0), "false");
    EXPECT_STREQ(_integer_to_text(-12), "-12");
    EXPECT_STREQ(_integer_to_text(INT_MIN), "-2147483648");
    EXPECT_STREQ(_float_to_text(1.5f), "1.500000");
    EXPECT_STREQ(_double_to_text(-0.25), "-0.250000");
    // 1.7e308 prints 309 digits before the point, then the point and six decimals, 316 characters
    // in all.
    EXPECT_EQ(strlen(_double_to_text(1.7e308)), 309u + 7u) << "the largest double fits the buffer";
    char quoted[] = "a\"b";
    // The inner quote is doubled and the whole is wrapped in quotes, so three characters become
    // six.
    EXPECT_STREQ(_string_to_text(quoted), "\"a\"\"b\"");
    symbolic sym = {"x\"\""};
    EXPECT_STREQ(_symbolic_to_text(sym), "\"x\"\"\"\"\"");
    char empty[] = "";
    EXPECT_STREQ(_string_to_text(empty), "\"\"");
}

TEST(ValueToText, QuotedFormMustFitTheBuffer) {
    // Quotes double: n quotes need 2n + 2 characters and the terminator.
    const struct {
        // With 254 quotes the form takes 2 * 254 + 2 + 1 = 511 bytes and fits; with 255 it takes
        // 513 and the answer is null.
        size_t quotes;
        bool fits;
    } cases[] = {{254, true}, {255, false}, {400, false}};
    for (const auto &c : cases) {
        std::string value(c.quotes, '"');
        char *text = _string_to_text(&value[0]);
        EXPECT_EQ(text != nullptr, c.fits) << c.quotes;
        if (text) { EXPECT_EQ(strlen(text), 2 * c.quotes + 2); }
    }
    // Quotes alone always need an odd number of bytes, so plain characters find the exact limit:
    // 509 + 2 + 1 = 512 bytes fit, and one more x makes 513 and is refused.
    std::string plain(509, 'x');
    ASSERT_NE(_string_to_text(&plain[0]), nullptr);
    plain += 'x';
    EXPECT_EQ(_string_to_text(&plain[0]), nullptr);
}

TEST(Comparisons, EqualNotEqualAndChoice) {
    const int pairs[][2] = {{0, 0}, {1, 0}, {-5, -5}, {INT_MAX, INT_MIN}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
        const bool same = p[0] == p[1];
        // Comparing with a bool demands exactly 0 or 1, not just some nonzero answer.
        EXPECT_EQ(_eq_integer(p[0], p[1]), same);
        EXPECT_EQ(_ne_integer(p[0], p[1]), !same);
        EXPECT_EQ(_cond_integer(1, p[0], p[1]), p[0]);
        EXPECT_EQ(_cond_integer(0, p[0], p[1]), p[1]);
        // Any nonzero condition chooses the first value, so 7 must act like 1.
        EXPECT_EQ(_cond_integer(7, p[0], p[1]), p[0]);
        const float f0 = static_cast<float>(p[0]) / 4, f1 = static_cast<float>(p[1]) / 4;
        // The expectation is computed from the floats themselves, not taken from same, since
        // conversion to float can round different integers to one value.
        EXPECT_EQ(_eq_float(f0, f1), f0 == f1);
        EXPECT_EQ(_ne_float(f0, f1), f0 != f1);
        EXPECT_EQ(_cond_float(0, f0, f1), f1);
        // Thirds are mostly inexact in binary, but equal integers divide to the same double, so
        // same still holds.
        const double d0 = p[0] / 3.0, d1 = p[1] / 3.0;
        EXPECT_EQ(_eq_double(d0, d1), same);
        EXPECT_EQ(_ne_double(d0, d1), !same);
        EXPECT_EQ(_cond_double(1, d0, d1), d0);
    }
    EXPECT_EQ(_eq_boolean(1, 1), 1);
    EXPECT_EQ(_ne_boolean(1, 0), 1);
    EXPECT_EQ(_cond_boolean(0, 1, 0), 0);
    // Values a float cannot tell apart compare equal as floats.
    EXPECT_EQ(_eq_float(16777216.0f, 16777217.0f), 1);

    char a[] = "abc", b[] = "abc", c[] = "abd";
    // a and b are separate arrays with equal text, so this passes only if the characters are
    // compared and not the addresses.
    EXPECT_EQ(_eq_string(a, b), 1);
    EXPECT_EQ(_ne_string(a, b), 0);
    EXPECT_EQ(_eq_string(a, c), 0);
    EXPECT_EQ(_ne_string(a, c), 1);
    // EXPECT_EQ compares addresses here: the choice must hand back the very argument, not a copy.
    EXPECT_EQ(_cond_string(1, a, c), a);
    EXPECT_EQ(_cond_string(0, a, c), c);

    symbolic x = {"RED"}, y = {"RED"}, z = {"GREEN"};
    EXPECT_EQ(_eq_symbolic(x, y), 1);
    EXPECT_EQ(_ne_symbolic(x, y), 0);
    EXPECT_EQ(_eq_symbolic(x, z), 0);
    EXPECT_NE(_ne_symbolic(x, z), 0);
    EXPECT_STREQ(_cond_symbolic(0, x, z).text, "GREEN");
    EXPECT_STREQ(_cond_symbolic(1, x, z).text, "RED");
}

TEST(Assignments, EachType) {
    int i = 0;
    _integer(&i, -3);
    EXPECT_EQ(i, -3);
    int b = 0;
    _boolean(&b, 1);
    EXPECT_EQ(b, 1);
    float f = 0;
    _float(&f, 0.1f);
    EXPECT_EQ(f, 0.1f);
    double d = 0;
    _double(&d, 0.1);
    EXPECT_EQ(d, 0.1);

    // String values hold STRLEN - 1 characters at the most.
    char s[STRLEN];
    std::string long_text(200, 'y');
    _string(s, &long_text[0]);
    EXPECT_EQ(strlen(s), static_cast<size_t>(STRLEN - 1));
    char t[STRLEN] = "hello";
    // Source and target overlap by all but one character, so the copy must cope with shared
    // memory: "hello" shifted down by one gives "ello".
    _string(t, t + 1);
    EXPECT_STREQ(t, "ello");
    symbolic sym;
    symbolic from = {"BLUE"};
    _symbolic(&sym, from);
    EXPECT_STREQ(sym.text, "BLUE");
}

TEST(Dispatch, ToTextAndSetByCode) {
    int b = 1, i = -40;
    float f = 0.75f;
    double d = 2.5;
    char s[STRLEN] = "q\"";
    // One row per type: the variable, its text at the start, the text to set, and its text
    // afterwards. The two printed forms may differ from the text set: "+17" comes back as "17" and
    // "-8" as "-8.000000".
    const struct {
        int type;
        char *p;
        const char *text;
        const char *set;
        const char *after;
    } cases[] = {
        {-2, reinterpret_cast<char *>(&b), "true", "false", "false"},
        {-3, reinterpret_cast<char *>(&i), "-40", "+17", "17"},
        {-4, s, "\"q\"\"\"", "new", "\"new\""},
        {-5, reinterpret_cast<char *>(&f), "0.750000", "1.25", "1.250000"},
        {-6, reinterpret_cast<char *>(&d), "2.500000", "-8", "-8.000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Text(__PredefinedTypeToText(c.type, c.p)), c.text);
        __SetVariable(c.type, c.p, const_cast<char *>(c.set));
        EXPECT_EQ(Text(__PredefinedTypeToText(c.type, c.p)), c.after);
        if (c.type == -4) continue;  // every text is a string
        __SetVariable(c.type, c.p, const_cast<char *>("not a value"));
        EXPECT_EQ(Text(__PredefinedTypeToText(c.type, c.p)), c.after) << "a refused text changes nothing";
    }
    // Codes -1 and 0 have no text form here, so the answer is null and not an empty text.
    EXPECT_EQ(__PredefinedTypeToText(-1, reinterpret_cast<char *>(&i)), nullptr);
    EXPECT_EQ(__PredefinedTypeToText(0, reinterpret_cast<char *>(&i)), nullptr);
    __SetVariable(0, reinterpret_cast<char *>(&i), const_cast<char *>("5"));
    // 17 is what the loop left in i; setting through code 0 must not store the 5.
    EXPECT_EQ(i, 17);
}

TEST(GeneratedCodeHelpers, Lists) {
    // Element 0 holds the count, so this list has one member, 5. In code, two such counted lists
    // follow each other.
    unsigned short list[10] = {1, 5};
    unsigned short code[] = {2, 7, 8, 3, 1, 2, 3};
    unsigned short *position = code;
    __ListCopy(list, &position);
    // The position moves past the count and its members, 1 + 2 = 3 elements, and so stands on the
    // next list; the second copy moves it by 1 + 3 to 7.
    EXPECT_EQ(position, code + 3);
    EXPECT_EQ(std::vector<unsigned short>(list, list + 4), (std::vector<unsigned short>{3, 5, 7, 8}));
    __ListCopy(list, &position);
    EXPECT_EQ(position, code + 7);
    EXPECT_EQ(list[0], 6) << "no test of duplicates";

    unsigned short members[6] = {0};
    // Unlike __ListCopy, __AppendToList skips a member already present: 4, 2, 4, 9, 2 leaves 4, 2,
    // 9 in order of first arrival, with count 3.
    for (unsigned short m : {4, 2, 4, 9, 2}) __AppendToList(members, m);
    EXPECT_EQ(std::vector<unsigned short>(members, members + 4), (std::vector<unsigned short>{3, 4, 2, 9}));
}

TEST(GeneratedCodeHelpers, Strdup) {
    char *held = nullptr;
    char first[] = "first";
    __Strdup(&held, first);
    ASSERT_NE(held, nullptr);
    // The holder gets storage of its own, so later changes to first cannot reach it.
    EXPECT_NE(held, first);
    EXPECT_STREQ(held, "first");
    // This breaks if the old block is released before its text has been copied.
    __Strdup(&held, held);  // a copy of the very text held
    EXPECT_STREQ(held, "first");
    __Strdup(&held, const_cast<char *>("second"));
    EXPECT_STREQ(held, "second");
    // A null source empties the holder, so no old pointer stays behind.
    __Strdup(&held, nullptr);
    EXPECT_EQ(held, nullptr);
}

}  // namespace
