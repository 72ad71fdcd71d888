// The ic model: value checks of expressions, growable lists, table bounds and signal words.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tolk/containers.h"
#include "tolk/expression.h"
#include "tolk/instruction.h"
#include "tolk/tables.h"

using namespace tolk;

namespace {

// Takes a non-const reference, so the argument must be a named object or an element, not a
// temporary.
template <class T> std::string Print(T &x) {
    std::ostringstream out;
    x.print(out);
    return out.str();
}

// Values are equal only within one kind: the integer 3, the string "3" and the constant 3 all
// differ, and constant against integer is tried in both orders. Floats compare by their text, so
// "1.0" and "1.00" are unequal. A default-built string expression equals nothing, not even itself.
TEST(Expression, CheckValueByKind) {
    ExprInt three(3), also_three(3), four(4);
    ExprString s3("3"), s3b("3"), none;
    ExprFloat f1("1.0"), f100("1.00");
    ExprConstant c(Index(3, 0));
    struct Case {
        Expression &a, &b;
        int equal;
    } cases[] = {
        {three, also_three, 1}, {three, four, 0},  {three, s3, 0},   {s3, s3b, 1},
        {none, none, 0},        {f1, f100, 0},     {c, three, 0},    {three, c, 0},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.a.CheckValue(k.b), k.equal) << Print(k.a) << " vs " << Print(k.b);
    EXPECT_EQ(c.IsAConstant(), 1);
    EXPECT_EQ(three.IsAConstant(), 0);
    // The second argument of Index tells a predefined type (1) from a numbered one (0), so both
    // parts must match for the check to succeed.
    EXPECT_EQ(three.CheckType(Index(1, 1)), 1);
    EXPECT_EQ(three.CheckType(Index(1, 0)), 0);  // a numbered type is no predefined integer
    EXPECT_EQ(f1.CheckType(Index(3, 1)), 1);
}

// Each kind of argument has its own mark: # for an integer, @ for a constant, ? for a sensor. A
// predefined index adds $, so the constant Index(0, 1) prints as @$0. A call without arguments
// still prints its parentheses.
TEST(Expression, PrintForms) {
    // The model never frees what it holds: keep the lists reachable.
    static ExpressionList *args = new ExpressionList(new ExprInt(1));
    args->append(new ExprConstant(Index(0, 1)));
    args->append(new ExprSensor(2));
    ExprFunctionCall call(Index(4, 0), args);
    EXPECT_EQ(Print(call), "4 (#1,@$0,?2)");
    static ExpressionList *empty = new ExpressionList;
    ExprFunctionCall none(Index(1, 1), empty);
    EXPECT_EQ(Print(none), "$1 ()");
}

TEST(Containers, GrowAndCopy) {
    IntList ints;
    IndexDArray indexes;
    for (int i = 0; i < 9; i++) {
        ints.Cons(i);
        indexes.Cons(Index(i, 0));
    }
    EXPECT_EQ(ints.Length(), 9);
    EXPECT_EQ(ints[8], 8);
    EXPECT_EQ(indexes[8], Index(8, 0));
    // The copy has its own length: removing from it takes it to 8 while the source stays at 9.
    IntList copy = ints;
    copy.Remove();
    EXPECT_EQ(copy.Length(), 8);
    EXPECT_EQ(ints.Length(), 9);
    std::ostringstream out;
    out << IntList(5) << "|" << indexes;
    EXPECT_EQ(out.str(), "5|0,1,2,3,4,5,6,7,8");
}

// A long list is built by few enlargements (each copies the whole list), and keeps every element.
TEST(Containers, LongListGrowsGeometrically) {
    // Doubling from a capacity of 1 reaches 200000 in 18 steps (2^18 = 262144), which fits the
    // limit of 20 below. Growth by a fixed amount would need far more steps and copy the elements
    // again at each one.
    const int count = 200000;
    IntList ints;
    IndexDArray indexes;
    int int_growths = 0, index_growths = 0;
    for (int i = 0; i < count; i++) {
        int before = ints.Capacity();
        ints.Cons(i);
        // Adds 1 when the capacity differs from the one read just before the insertion, so this
        // counts enlargements and not insertions.
        int_growths += ints.Capacity() != before;
        before = indexes.Capacity();
        indexes.Cons(Index(i, 0));
        index_growths += indexes.Capacity() != before;
    }
    EXPECT_LE(int_growths, 20);
    EXPECT_LE(index_growths, 20);
    EXPECT_GE(ints.Capacity(), count);
    // Bounds the spare room too: a list of 200000 elements must have a capacity below 400000.
    EXPECT_LT(ints.Capacity(), 2 * count);
    ASSERT_EQ(ints.Length(), count);
    ASSERT_EQ(indexes.Length(), count);
    for (int i = 0; i < count; i++) {
        ASSERT_EQ(ints[i], i);
        ASSERT_EQ(indexes[i], Index(i, 0));
    }
    IntList copy = ints;
    // Appending to the copy must keep the old last element at count - 1, put -7 at count and leave
    // the source at its old length.
    copy.Cons(-7);
    EXPECT_EQ(copy.Length(), count + 1);
    EXPECT_EQ(copy[count], -7);
    EXPECT_EQ(copy[count - 1], count - 1);
    EXPECT_EQ(ints.Length(), count);
    // Empties the list one element at a time; the next Cons must then write at position 0 again.
    for (int i = 0; i < count; i++)
        indexes.Remove();
    EXPECT_EQ(indexes.Length(), 0);
    indexes.Cons(Index(3, 1));
    EXPECT_EQ(indexes[0], Index(3, 1));
    EXPECT_FALSE(ints.IsEmpty());
    ints.Flush();
    EXPECT_TRUE(ints.IsEmpty());
}

// Short lists keep their elements in place and longer ones on the heap: copies between every pair of
// sizes keep every element, and the copy is apart from its source.
TEST(Containers, CopiesAcrossInPlaceAndHeapSizes) {
    // Each size is assigned onto each other size and onto itself, 36 pairs in all, so the target
    // may have to grow, shrink or keep its length, and either side may be empty.
    const int sizes[] = {0, 1, 2, 3, 5, 17};
    auto ints_of = [](int n, int base) {
        IntList l;
        for (int i = 0; i < n; i++)
            l.Cons(base + i);
        return l;
    };
    auto indexes_of = [](int n, int base) {
        IndexDArray l;
        for (int i = 0; i < n; i++)
            l.Cons(Index(base + i, 0));
        return l;
    };
    for (int from : sizes)
        for (int to : sizes) {
            // The bases differ so that a leftover target element shows up: copying 2 elements over
            // 5 must give 100, 101 and length 2, not 200, 201.
            IntList source = ints_of(from, 100), target = ints_of(to, 200);
            IndexDArray isource = indexes_of(from, 100), itarget = indexes_of(to, 200);
            target = source;
            itarget = isource;
            ASSERT_EQ(target.Length(), from) << from << " into " << to;
            ASSERT_EQ(itarget.Length(), from) << from << " into " << to;
            for (int i = 0; i < from; i++) {
                EXPECT_EQ(target[i], 100 + i) << from << " into " << to;
                EXPECT_EQ(itarget[i], Index(100 + i, 0)) << from << " into " << to;
            }
            // Growing the copy leaves the source as it was.
            target.Cons(-1);
            itarget.Cons(Index(7, 1));
            EXPECT_EQ(source.Length(), from);
            EXPECT_EQ(isource.Length(), from);
            EXPECT_EQ(target[from], -1);
            EXPECT_EQ(itarget[from], Index(7, 1));
            for (int i = 0; i < from; i++) {
                EXPECT_EQ(source[i], 100 + i);
                EXPECT_EQ(isource[i], Index(100 + i, 0));
            }
            IntList constructed(source);
            EXPECT_EQ(constructed.Length(), from);
            // For an empty source the index would be -1, which is an internal error and would end
            // the test program.
            if (from > 0) {
                EXPECT_EQ(constructed[from - 1], 100 + from - 1);
            }
            // A flushed list is filled again from its start.
            constructed.Flush();
            constructed.Cons(9);
            EXPECT_EQ(constructed.Length(), 1);
            EXPECT_EQ(constructed[0], 9);
        }
}

TEST(Containers, InternalErrorTexts) {
    EXPECT_STREQ(IntListChecks::index_text, "IntList[] = index outside range");
    EXPECT_STREQ(IntListChecks::remove_text, "IntList::Remove = null size");
    EXPECT_STREQ(IndexDArrayChecks::index_text, "IndexDArray[] = index outside range");
    EXPECT_STREQ(IndexDArrayChecks::remove_text, "IndexDArray::Remove = null size");
}

using ContainersDeathTest = ::testing::Test;

// Each list reports its own unit and line (the message shows no text; the texts are checked apart).
TEST(ContainersDeathTest, BadIndexAndEmptyRemoveAreInternalErrors) {
    // This constructor makes a list of one element with the value 4, not a list of four, so index
    // 1 is already one past the end.
    IntList ints(4);
    // EXPECT_EXIT runs its statement in a child process. The exit and any change to the list stay
    // there, so ints still has its element for the next checks.
    EXPECT_EXIT(ints[1], ::testing::ExitedWithCode(1), "Internal error.*\"integerlist\", line 110\n");
    EXPECT_EXIT(ints[-1], ::testing::ExitedWithCode(1), "\"integerlist\", line 110\n");
    ints.Remove();
    EXPECT_EQ(ints.Length(), 0);
    EXPECT_EXIT(ints.Remove(), ::testing::ExitedWithCode(1), "Internal error.*\"integerlist\", line 79\n");
    IndexDArray indexes;
    EXPECT_EXIT(indexes[0], ::testing::ExitedWithCode(1), "Internal error.*\"indexlist\", line 107\n");
    EXPECT_EXIT(indexes.Remove(), ::testing::ExitedWithCode(1), "Internal error.*\"indexlist\", line 89\n");
    indexes.Cons(Index(1, 0));
    EXPECT_EXIT(indexes[1], ::testing::ExitedWithCode(1), "\"indexlist\", line 107");
}

TEST(Instructions, ArgumentOrderAndForms) {
    // The first argument is the synchroniser, printed in braces, and the second is printed in
    // brackets. The two values differ so that swapped arguments would change the output.
    Exit exit(7, 2);
    EXPECT_EQ(exit.synchroniser, 7);
    EXPECT_EQ(Print(exit), "Exit: [2] {7} ");
    Pause pause(nullptr, 4, 9, 1);
    EXPECT_EQ(Print(pause), "Pause: (4) <9> 1 ");
    static IntList branches(3);
    EndScope end(1, &branches, 5);
    EXPECT_EQ(end.giveType(), 24);
    EXPECT_EQ(Print(end), "Endscope: [1] (3) <5> ");
    PragmaList p1, p2;
    // The qualifier is needed: inside a test body the plain name Test means the gtest base class.
    tolk::Test test(0, p1, p2, 1, 2);
    EXPECT_EQ(Print(test), "Test: [0] (1,2) ");
}

TEST(SignalEntry, KindWords) {
    // The flags are bits, and more than one may be set: 3 is 1 and 2 together and gives the
    // combined word. In 0x401 the input bit takes precedence over 0x400, which alone gives
    // "return".
    struct Case {
        int flags;
        const char *word;
    } cases[] = {{3, "inputoutput"}, {2, "output"}, {1, "input"},      {4, "sensor"}, {8, "local"},
                 {0x100, "exception"}, {0x200, "trap"}, {0x400, "return"}, {0x401, "input"}};
    for (const Case &c : cases) {
        SignalEntry s;
        s.flags = c.flags;
        EXPECT_STREQ(s.TypeName(), c.word) << c.flags;
    }
}

// Entries are built where first touched, near ones in order and far ones apart; a walk gives every
// built entry once, in number order, and an entry stays where it is while others are added.
TEST(Tables, EntriesBuiltOnTouchWalkInNumberOrder) {
    // The count is only the upper bound for indexes. Entries come into being when touched, so a
    // table of two thousand million numbers is workable here.
    StatementTable statements(2000000000);
    const int touched[] = {5, 1999999999, 0, 100000, 3, 4200, 1000000};
    // This reference is held across all later insertions; the address comparison below fails if
    // growth moves the entry.
    StatementEntry &first = statements[5];
    first.number = 5;
    for (int n : touched)
        statements[n].number = n;
    // Fill the gap up to a far entry: the near part grows past it, the far entry is still found.
    for (int n = 0; n <= 100001; n++)
        statements[n].number = n;
    EXPECT_EQ(&statements[5], &first);
    EXPECT_EQ(statements[1000000].number, 1000000);
    std::vector<int> walked;
    statements.ForEach([&](StatementEntry &e) { walked.push_back(e.number); });
    // The gap loop built 0 to 100001, which is 100002 entries and includes the touched 0, 3, 5,
    // 4200 and 100000. The two others are 1000000 and 1999999999.
    ASSERT_EQ(walked.size(), 100002u + 2u);
    // Strictly rising numbers prove the order and also rule out an entry visited twice.
    for (size_t i = 1; i < walked.size(); i++)
        EXPECT_LT(walked[i - 1], walked[i]) << "at " << i;
    EXPECT_EQ(walked.back(), 1999999999);
    EXPECT_EQ(walked[walked.size() - 2], 1000000);
}

using TablesDeathTest = ::testing::Test;

TEST(TablesDeathTest, AccessOutsideIsAnInternalError) {
    // A module without sections still has a type table, of count 0, so even index 0 lies outside
    // it.
    Module m(const_cast<char *>("M"));
    EXPECT_EQ(m.types->count, 0);
    EXPECT_EXIT((*m.types)[0], ::testing::ExitedWithCode(1), "\"tables\", line 38");
    StatementTable statements(3);
    // Index 2 is the last valid one of three. An entry that nobody has filled in has number -1.
    EXPECT_EQ(statements[2].number, -1);
    EXPECT_EXIT(statements[3], ::testing::ExitedWithCode(1), "\"tables\", line 208");
    EXPECT_EXIT(statements[-1], ::testing::ExitedWithCode(1), "\"tables\", line 208");
    SignalEntry only_extended;
    // This bit alone selects no kind word, so TypeName ends in an internal error instead of
    // returning a text.
    only_extended.flags = 0x1000;
    EXPECT_EXIT(only_extended.TypeName(), ::testing::ExitedWithCode(1), "\"modul\", line 52");
}

}  // namespace
