/*
 * Checks index values, each a number with a kind, and the lists made of them, mostly by printing
 * them to a string and comparing the text. Small helpers build lists from integers and do the
 * printing. The list tests go from sorting and joining to ownership: cells may be shared between
 * lists, yet growing, clearing or destroying one list must not show in another. Two pieces of
 * global state are involved: the installed printer, which has to be put back, and the count of
 * internal errors, which is compared with its value just before the call.
 */
#include "tessil/index.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tessil/test_hooks.h"

namespace {

// The defaults give the plain form with blanks between items. A nonzero always makes an empty list
// print its opening and closing text, where it would otherwise print nothing.
std::string Printed(const IndexList &l, const char *sep = " ", const char *open = nullptr,
                    const char *close = nullptr, int always = 0) {
    std::ostringstream os;
    l.Print(os, sep, open, close, always);
    return os.str();
}

std::string Printed(const Index &i) {
    std::ostringstream os;
    os << i;
    return os.str();
}

// The flag 0 makes plain integers, and Append keeps the given order and duplicates, where Insert
// would sort and drop them.
IndexList Numbers(std::initializer_list<int> values) {
    IndexList l;
    for (int v : values) l.Append(Index(v, 0));
    return l;
}

// The second argument may be a flag or a kind. Flags 0 and 2 both give an integer and 1 gives a
// predefined index, but the value -1 is undefined under flag 0 or 1.
TEST(IndexTest, KindsFromValueAndFlag) {
    struct {
        Index index;
        Index::IndexType kind;
        const char *printed;
    } cases[] = {
        {Index(-1, 1), Index::Undefined, "-"},
        {Index(-1, 0), Index::Undefined, "-"},
        {Index(3, 1), Index::Predefined, "$3"},
        {Index(3, 0), Index::Integer, "3"},
        {Index(7, 2), Index::Integer, "7"},
        {Index(-5, 0), Index::Integer, "-5"},
        {Index(), Index::Undefined, "-"},
        {Index(4, Index::Predefined), Index::Predefined, "$4"},
        {BooleanOrFunctionIndex, Index::Predefined, "$50"},
        {BooleanAndFunctionIndex, Index::Predefined, "$49"},
        {TrueConstantIndex, Index::Predefined, "$1"},
        {DoubleTypeIndex, Index::Predefined, "$4"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(c.index.Type(), c.kind);
        EXPECT_EQ(Printed(c.index), c.printed);
        EXPECT_EQ(c.index.IsDefined(), c.kind != Index::Undefined);
        EXPECT_EQ(c.index.IsPredefined(), c.kind == Index::Predefined);
        EXPECT_EQ(c.index.IsInteger(), c.kind == Index::Integer);
    }
}

TEST(IndexTest, ChecksReportInternalErrors) {
    struct {
        const char *text;
        // Each function sets off one report and also pins the value with which the code carries on
        // afterwards, such as -1 for the cast of an undefined index.
        void (*run)();
    } cases[] = {
        {"cast of undefined index", [] { EXPECT_EQ(int(Index()), -1); }},
        {"undefined index comparizon", [] { EXPECT_FALSE(Index() == Index(1, 0)); }},
        {"undefined index comparizon", [] { EXPECT_TRUE(Index(1, 0) != Index()); }},
        {"Index::Print", [] { EXPECT_EQ(Printed(Index(2, Index::UserDefined)), ""); }},
        {"illegal index type", [] { EXPECT_TRUE(Index(2, static_cast<Index::IndexType>(7)).IsUndefined()); }},
        {"non-coherent type and value", [] { EXPECT_TRUE(Index(-1, Index::Integer).IsUndefined()); }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The counter runs on through the whole program, so only the difference counts: exactly
        // one report for each case.
        int before = tessil_test::internal_errors;
        c.run();
        EXPECT_EQ(tessil_test::internal_errors, before + 1);
        EXPECT_EQ(tessil_test::last_text, c.text);
    }
    // Accepted without a report.
    int before = tessil_test::internal_errors;
    EXPECT_TRUE(Index(-1, Index::UserDefined).IsUserDefined());
    EXPECT_TRUE(Index(-1, Index::Undefined).IsUndefined());
    EXPECT_EQ(int(Index(6, 0)), 6);
    // Equality compares kind and value: flags 0 and 2 are both integers and match, while $6
    // differs from 6.
    EXPECT_TRUE(Index(6, 0) == Index(6, 2));
    EXPECT_FALSE(Index(6, 0) == Index(6, 1));
    EXPECT_EQ(tessil_test::internal_errors, before);
}

TEST(IndexTest, OrderIsKindThenValue) {
    // The kind decides before the value, so $9 sorts ahead of 0; values are compared only within
    // one kind.
    EXPECT_TRUE(Index(9, 1) < Index(0, 0));
    EXPECT_TRUE(Index(1, 0) < Index(2, 0));
    EXPECT_FALSE(Index(2, 0) < Index(2, 0));
    EXPECT_TRUE(Index() < Index(0, 1));
}

TEST(IndexTest, UserPrinterHandlesKindThree) {
    Index::SetPrinter([](std::ostream &os, const Index &i) {
        if (i.IsUserDefined()) os << "op" << i.Value();
        else Index::DefaultPrinter(os, i);
    });
    std::string user = Printed(Index(4, Index::UserDefined)), other = Printed(Index(4, 1));
    // The printer is shared by all indexes. Null brings the default back, and this happens before
    // the checks so that later tests print normally.
    Index::SetPrinter(nullptr);
    EXPECT_EQ(user, "op4");
    EXPECT_EQ(other, "$4");
    EXPECT_EQ(Printed(Index(4, 0)), "4");
}

TEST(IndexListTest, InsertSortsWithoutDuplicates) {
    IndexList l;
    l.Insert(Index(2, 0));
    l.Insert(Index(1, 1));
    l.Insert(Index(2, 0));
    l.Insert(Index(1, 0));
    EXPECT_EQ(Printed(l), "$1 1 2");
    EXPECT_EQ(l.Length(), 3);
    // These four inserts reach the front, the end, the middle and an item already present, so the
    // length grows by three, from 3 to 6.
    l.Insert(Index(0, 1));
    l.Insert(Index(9, 0));
    l.Insert(Index(5, 0));
    l.Insert(Index(0, 1));
    EXPECT_EQ(Printed(l), "$0 $1 1 2 5 9");
    EXPECT_EQ(l.Length(), 6);
    EXPECT_EQ(l.First(), Index(0, 1));
    EXPECT_EQ(l.Last(), Index(9, 0));
}

TEST(IndexListTest, PrintForms) {
    IndexList empty;
    EXPECT_EQ(Printed(empty, ", ", "(", ")", 0), "");
    EXPECT_EQ(Printed(empty, ", ", "(", ")", 1), "()");
    // Null separator, opening and closing texts count as empty, so even a forced print of an empty
    // list yields nothing.
    EXPECT_EQ(Printed(empty, nullptr, nullptr, nullptr, 1), "");
    IndexList l = Numbers({1, 2, 3});
    l.Append(Index(-1, 0));
    EXPECT_EQ(Printed(l, ", ", "(", ")"), "(1, 2, 3, -)");
    EXPECT_EQ(Printed(l, nullptr, "[", nullptr), "[123-");
    std::ostringstream os;
    os << Numbers({4, 5});
    EXPECT_EQ(os.str(), "4 5");
}

TEST(IndexListTest, MergeConsAppendAndEquality) {
    IndexList a = Numbers({1, 2});
    IndexList b = Numbers({2, 3});
    // Merge adds copies of b's items at the end without sorting or removing duplicates, hence the
    // double 2, and leaves b as it was.
    a.Merge(b);
    EXPECT_EQ(Printed(a), "1 2 2 3");
    EXPECT_EQ(Printed(b), "2 3");
    a.Cons(Index(0, 1));
    EXPECT_EQ(Printed(a), "$0 1 2 2 3");
    EXPECT_EQ(a.Length(), 5);
    IndexList single(Index(7, 0));
    single.Cons(Index(6, 0));
    EXPECT_EQ(Printed(single), "6 7");

    EXPECT_TRUE(Numbers({1, 2}) == Numbers({1, 2}));
    EXPECT_FALSE(Numbers({1, 2}) == Numbers({2, 1}));
    EXPECT_FALSE(Numbers({1}) == Numbers({1, 2}));
    EXPECT_TRUE(IndexList() == IndexList());
    // Merging a list into itself must take just the five items present at the start; a walk that
    // followed the growing end would not finish.
    a.Merge(a);
    EXPECT_EQ(Printed(a), "$0 1 2 2 3 $0 1 2 2 3");
}

TEST(IndexListTest, ConcatSharesCellsAndAddsLengths) {
    IndexList a = Numbers({1, 2});
    IndexList empty;
    a.Concat(empty);
    EXPECT_EQ(a.Length(), 2);
    {
        IndexList b = Numbers({3, 4});
        a.Concat(b);
        EXPECT_EQ(Printed(a), "1 2 3 4");
        EXPECT_EQ(a.Length(), 4);
        // Shared cells: b walks its own part only, even after a grows.
        a.Append(Index(5, 0));
        EXPECT_EQ(Printed(b), "3 4");
        // b growing must not change what a walks.
        b.Append(Index(9, 0));
        EXPECT_EQ(Printed(b), "3 4 9");
        EXPECT_EQ(Printed(a), "1 2 3 4 5");
    }
    // b is gone: a's cells are still valid.
    EXPECT_EQ(Printed(a), "1 2 3 4 5");
    IndexList c;
    c.Concat(a);
    EXPECT_EQ(Printed(c), "1 2 3 4 5");
    // Linking the last cell back to the first would make a ring here; the list has to end after
    // ten items.
    a.Concat(a);
    EXPECT_EQ(Printed(a), "1 2 3 4 5 1 2 3 4 5");
    EXPECT_EQ(a.Length(), 10);
}

TEST(IndexListTest, CopiesShareOrDuplicate) {
    IndexList *source = new IndexList(Numbers({1, 2, 3}));
    IndexList deep(*source, 1);
    IndexList shared(*source, 0);
    IndexList plain(*source);
    // Four ways of copying are set up before the source goes: both values of the flag, the plain
    // copy and Dup. Each must still read 1 2 3 afterwards.
    IndexList *dup = source->Dup();
    // Freeing the source's cells leaves every copy valid.
    source->DeleteCells();
    EXPECT_TRUE(source->Empty());
    delete source;
    EXPECT_EQ(Printed(deep), "1 2 3");
    EXPECT_EQ(Printed(shared), "1 2 3");
    EXPECT_EQ(Printed(plain), "1 2 3");
    EXPECT_EQ(Printed(*dup), "1 2 3");
    // Growing one sharer does not show in the other.
    shared.Append(Index(4, 0));
    plain.Append(Index(5, 0));
    EXPECT_EQ(Printed(shared), "1 2 3 4");
    EXPECT_EQ(Printed(plain), "1 2 3 5");
    delete dup;

    IndexList assigned = Numbers({8});
    assigned = deep;
    deep.Append(Index(6, 0));
    EXPECT_EQ(Printed(assigned), "1 2 3");
    const IndexList &same = assigned;
    // Self-assignment must keep the items; emptying the target first would empty the source as
    // well.
    assigned = same;
    EXPECT_EQ(Printed(assigned), "1 2 3");
    assigned.ResetToEmpty();
    EXPECT_EQ(Printed(assigned, " ", "(", ")", 1), "()");
}

TEST(IndexListTest, IteratorWalksInOrder) {
    IndexList l = Numbers({3, 1, 2});
    IndexListIterator next(l);
    EXPECT_EQ(next()->Value(), 3);
    EXPECT_EQ(next()->Value(), 1);
    EXPECT_EQ(next()->Value(), 2);
    EXPECT_EQ(next(), nullptr);
    // A finished iterator stays finished: further calls keep returning null.
    EXPECT_EQ(next(), nullptr);
    IndexList empty;
    IndexListIterator none(empty);
    EXPECT_EQ(none(), nullptr);
}

TEST(IndexListTest, FirstOfEmptyIsReported) {
    int before = tessil_test::internal_errors;
    IndexList empty;
    // First and Last of an empty list each report once and return an undefined index, which makes
    // the difference of 2.
    EXPECT_TRUE(empty.First().IsUndefined());
    EXPECT_TRUE(empty.Last().IsUndefined());
    EXPECT_EQ(tessil_test::internal_errors, before + 2);
}

TEST(IndexListTest, LongListsStayLinear) {
    IndexList l;
    // Finding the end by a walk on each append would take about 20 billion steps for 200000 items.
    for (int i = 0; i < 200000; ++i) l.Append(Index(i, 0));
    IndexList acc;
    for (int i = 0; i < 1000; ++i) {
        IndexList part = Numbers({i});
        // part dies at the end of each round, so acc must keep the cells it took from it alive.
        acc.Concat(part);
    }
    EXPECT_EQ(l.Length(), 200000);
    EXPECT_EQ(acc.Length(), 1000);
    IndexList copy(l, 1);
    EXPECT_TRUE(copy == l);
}

}  // namespace
