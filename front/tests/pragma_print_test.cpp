// What each pragma writes, how source positions depend on the file's position marks, and the
// pause table built on the numbered-table frame.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "front/identifier.h"
#include "front/index.h"
#include "front/pragma.h"
#include "front/tests/compile_fixture.h"
#include "front/text_pointer.h"

using namespace front;

namespace {

// A regular expression, so the dots are escaped; any line number matches, which leaves the
// reporting code free to move.
const char kPragmaFault[] = "Internal error #2\\.6\\.1: \"pragma\", line [0-9]+";

class PragmaTest : public ::testing::Test {
protected:
    // Both settings are global and tests here change them. Restoring them after each test keeps a
    // mode or mark flag from altering what the next one prints.
    void TearDown() override {
        ic8_mode = 1;
        TextPointer::FileContainsAtLineColumnPragma = 0;
    }
};

TEST_F(PragmaTest, EachKindWritesItsKeywordAndValue) {
    // Shared by two rows: the table prints it directly and also through a PreValPragma built on
    // it, which writes the same index 2 under its own keyword.
    SigValPragma *value = new SigValPragma(new TableIndex(2));
    struct Case {
        Pragma *pragma;
        int ic8;
        const char *written;
    } cases[] = {
        {new PreviousPragma(new TableIndex(3)), 1, "%previous: 3%"},
        {new PreviousPragma(new FirstIndex), 1, "%previous: -%"},
        {new PreviousPragma(new FirstIndex), 0, "%previous: first:%"},
        {new NamePragma(new Identifier("Alarm")), 1, "%name: Alarm%"},
        {new CountPragma, 1, "%count: %"},
        {value, 1, "%sigval: 2%"},
        {new PreValPragma(value), 1, "%preval: 2%"},
        {new SigBoolPragma(new PredefinedSymbolIndex(1)), 1, "%sigbool: $1%"},
        {new SourcePragma(new TextPointer(12, 5)), 1, "%lc: 12 5 0%"},
        {new EndSourcePragma(new TextPointer(3, 10)), 0, "%lc_end: 3 10 0%"},
        {nullptr, 1, ""},
    };
    for (const Case &c : cases) {
        ic8_mode = c.ic8;
        EXPECT_EQ(Print(c.pragma), c.written);
    }
}

TEST_F(PragmaTest, PreValueNamesTheSameIndexObject) {
    // The test compares pointers, so another TableIndex holding 9 would not pass.
    Index *signal = new TableIndex(9);
    SigValPragma *value = new SigValPragma(signal);
    EXPECT_EQ((new PreValPragma(value))->GetIndex(), signal);
}

std::string Put(TextPointer *position) {
    std::ostringstream out;
    PutSourcePosition(out, position);
    return out.str();
}

// With position marks in the file, only positions read from a mark are reported, whether a
// pragma or the position itself writes them.
TEST_F(PragmaTest, PositionsOfAMarkedFile) {
    struct Case {
        int file_marked;
        int from_mark;
        const char *written;
        const char *end_written;
    } cases[] = {
        {0, 0, "%lc: 4 2 0%", "%lc_end: 4 2 0%"},
        {0, 1, "%lc: 4 2 0%", "%lc_end: 4 2 0%"},
        {1, 0, "", ""},
        {1, 1, "%lc: 4 2 0%", "%lc_end: 4 2 0%"},
    };
    for (const Case &c : cases) {
        // The file's flag decides whether the position's own mark matters: with 0 both kinds are
        // written, with 1 a position whose from_mark is 0 leaves an empty string.
        TextPointer::FileContainsAtLineColumnPragma = c.file_marked;
        TextPointer *position = new TextPointer(4, 2, c.from_mark);
        EXPECT_EQ(Print(new SourcePragma(position)), c.written);
        EXPECT_EQ(Print(new EndSourcePragma(position)), c.end_written);
        EXPECT_EQ(Put(position), c.written);
    }
}

// A kept position writes what its pragma would, numbers of every width included; no position
// writes nothing.
TEST_F(PragmaTest, PositionWrittenAsItsPragma) {
    struct Case {
        unsigned line, column;
    } cases[] = {{1, 1}, {9, 10}, {4294967295u, 0}, {1000000, 123456}};
    // The widths run from one digit to the ten of 4294967295, the largest 32-bit unsigned value,
    // and include a zero column. The second check spells the text out, so the two writers cannot
    // pass merely by agreeing on a wrong result.
    for (const Case &c : cases) {
        TextPointer *position = new TextPointer(c.line, c.column);
        EXPECT_EQ(Put(position), Print(new SourcePragma(position)));
        EXPECT_EQ(Put(position), "%lc: " + std::to_string(c.line) + " " + std::to_string(c.column) + " 0%");
    }
    EXPECT_EQ(Put(nullptr), "");
}

TEST(PragmaDeathTest, NothingToWrite) {
    EXPECT_EXIT(Print(new Pragma), ::testing::ExitedWithCode(1), kPragmaFault);
    EXPECT_EXIT(Print(new SourcePragma(nullptr)), ::testing::ExitedWithCode(1), kPragmaFault);
    EXPECT_EXIT(Print(new EndSourcePragma(nullptr)), ::testing::ExitedWithCode(1), kPragmaFault);
}

TEST_F(PragmaTest, PauseTableFrame) {
    auto pauses = std::make_unique<SourcePragmaTable>(new Identifier("pauses"));
    std::ostringstream empty;
    // With no entries even the "pauses: 0" heading and the "end:" line are left out.
    empty << pauses.get();
    EXPECT_EQ(empty.str(), "");

    TextPointer::FileContainsAtLineColumnPragma = 1;
    // Set so that the second entry has nothing to print. Entries without text still count in the
    // heading and keep their number, so an index into the table stays valid.
    pauses->AddSymbol(new TextPointer(3, 10, 1));
    pauses->AddSymbol(new TextPointer(5, 1, 0));  // not from a mark: empty
    pauses->AddSymbol(nullptr);                   // a pause without a position
    std::ostringstream out;
    out << pauses.get();
    EXPECT_EQ(out.str(), "pauses: 3\n0: %lc: 3 10 0%\n1: \n2: \nend:\n\n");
}

TEST_F(PragmaTest, PauseTableGrowsByAHundred) {
    auto halts = std::make_unique<SourcePragmaTable>(new Identifier("halts"));
    TextPointer *positions[101];
    for (unsigned i = 0; i < 101; ++i) {
        positions[i] = new TextPointer(i + 1, 1);
        halts->AddSymbol(positions[i]);
        // The hundredth entry (i = 99) still fits in 100 places; the next one (i = 100) raises the
        // capacity to 200.
        EXPECT_EQ(halts->Capacity(), i < 100 ? 100u : 200u);
    }
    // Growing must keep every earlier pointer at its index.
    for (unsigned i = 0; i < 101; ++i) EXPECT_EQ(halts->Ith(i), positions[i]);
    std::ostringstream out;
    out << halts.get();
    EXPECT_EQ(out.str().substr(0, 28), "halts: 101\n0: %lc: 1 1 0%\n1:");
    EXPECT_NE(out.str().find("\n100: %lc: 101 1 0%\nend:\n\n"), std::string::npos);
}

}  // namespace
