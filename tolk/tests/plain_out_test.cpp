// The plain writer of the echo must write every piece as the formatted insertion does.
#include "tolk/plain_out.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tolk/echo.h"

using namespace tolk;

namespace {

// Gives the reference text: what the stream's own insertion writes for the value.
template <class T> std::string Formatted(T &&value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The forwarding reference keeps a const argument const and a plain one plain, so both ways of
// selecting an overload can be tested. The stream must still be good after the write.
template <class T> std::string Plain(T &&value) {
    std::ostringstream out;
    PlainOut(out) << value;
    EXPECT_TRUE(out.good());
    return out.str();
}

// Each printer tolk may have installed: the default and tolk's own.
class PlainOutTest : public ::testing::TestWithParam<Index::Printer> {
protected:
    // The printer is static state shared by all indexes. It is installed before each test and
    // reset after it, so no other test inherits it.
    void SetUp() override { Index::SetPrinter(GetParam()); }
    void TearDown() override { Index::SetPrinter(nullptr); }
};

TEST_P(PlainOutTest, IndexesAsTheInstalledPrinter) {
    const Index cases[] = {Index(), Index(0, Index::Integer), Index(17, Index::Integer), Index(3, Index::Predefined),
                           Index(2147483647, Index::Integer)};
    for (const Index &i : cases) {
        EXPECT_EQ(Plain(i), Formatted(i));
        Index copy = i;  // a plain reference takes the same path
        EXPECT_EQ(Plain(copy), Formatted(copy));
    }
}

TEST_P(PlainOutTest, PragmaListsAsTheListPrinter) {
    struct Case {
        const char *what;
        PragmaList list;
    } cases[] = {{"empty", PragmaList()}, {"one locator", PragmaList()}, {"mixed", PragmaList()}};
    // A list does not own its pragmas: the test does.
    std::vector<std::unique_ptr<Pragma>> pragmas;
    // Takes ownership and hands back the raw pointer, which the list can then hold until the test
    // ends.
    auto owned = [&pragmas](Pragma *p) { return pragmas.emplace_back(p).get(); };
    cases[1].list.Append(owned(new LcPragma(12, 7, 0)));
    cases[2].list.Append(owned(new LcEndPragma(LcPragma(15, 1, 2))));
    cases[2].list.Append(owned(new LcPragma(-1, -1, -1)));
    cases[2].list.Append(owned(new NamePragma("v")));
    cases[2].list.Append(owned(new LcPragma(6238, 12, 3)));
    for (Case &c : cases) {
        EXPECT_EQ(Plain(c.list), Formatted(c.list)) << c.what;
        const PragmaList &fixed = c.list;
        EXPECT_EQ(Plain(fixed), Formatted(fixed)) << c.what;
    }
    EXPECT_EQ(Plain(cases[2].list), "%lc_end: 15 1 2%%lc: -1 -1 -1%%name: v%%lc: 6238 12 3%");
}

// Runs each TEST_P above once per printer.
INSTANTIATE_TEST_SUITE_P(Printers, PlainOutTest, ::testing::Values(Index::DefaultPrinter, IndexPrinterFunction));

TEST(PlainOut, UserDefinedIndexesUnderTolksPrinter) {
    Index::SetPrinter(IndexPrinterFunction);
    Index user(42, Index::UserDefined);
    EXPECT_EQ(Plain(user), "42");
    EXPECT_EQ(Plain(user), Formatted(user));
    // A plain TEST has no TearDown, so the printer is reset by hand.
    Index::SetPrinter(nullptr);
}

TEST(PlainOut, TextCharactersNumbersAndTheRest) {
    char name[] = "S329";
    const char *literal = "Emit: ";
    EXPECT_EQ(Plain(name), "S329");
    EXPECT_EQ(Plain(literal), "Emit: ");
    EXPECT_EQ(Plain('%'), "%");
    // The smallest int, written as a subtraction because 2147483648 does not fit an int and would
    // make the expression a wider type.
    EXPECT_EQ(Plain(-2147483647 - 1), Formatted(-2147483647 - 1));
    EXPECT_EQ(Plain(-5L), "-5");
    // The largest unsigned values: passed through a signed type of the same width, they would
    // print as -1.
    EXPECT_EQ(Plain(4294967295U), "4294967295");
    EXPECT_EQ(Plain(18446744073709551615ULL), "18446744073709551615");
    // Anything else keeps the stream's own formatting.
    EXPECT_EQ(Plain(1.5), Formatted(1.5));
    EXPECT_EQ(Plain(true), Formatted(true));
    EXPECT_EQ(Plain(std::string("abc")), "abc");

    std::ostringstream out;
    // Each insertion must return something that takes the next piece, whichever kind of value came
    // before.
    PlainOut(out) << "Goto: (" << 3 << ") " << Index(7, Index::Predefined) << ' ' << name;
    EXPECT_EQ(out.str(), "Goto: (3) $7 S329");
}

}  // namespace
