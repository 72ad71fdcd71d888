/*
 * Checks the list of plain integers: building and walking, use as a stack, joining, and copies
 * that outlive their source. Contents are compared as printed text with blanks between the
 * numbers. As the cells can be shared between lists, most copy checks change or destroy one list
 * and then read another.
 */
#include "tessil/int_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tessil/test_hooks.h"

namespace {

std::string Printed(const intList &l) {
    std::ostringstream os;
    os << l;
    return os.str();
}

intList Of(std::initializer_list<int> values) {
    intList l;
    for (int v : values) l.Append(v);
    return l;
}

TEST(IntListTest, BuildAndWalk) {
    // The argument is the first item, not a length, so the list starts out as just 5.
    intList l(5);
    l.Append(6);
    l.Cons(4);
    EXPECT_EQ(Printed(l), "4 5 6");
    EXPECT_EQ(l.Length(), 3);
    EXPECT_FALSE(l.Empty());
    EXPECT_TRUE(l.Member(5));
    EXPECT_FALSE(l.Member(7));
    intListIterator next(l);
    EXPECT_EQ(*next(), 4);
    EXPECT_EQ(*next(), 5);
    EXPECT_EQ(*next(), 6);
    EXPECT_EQ(next(), nullptr);
    intList empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(Printed(empty), "");
}

// The free list of variables: released last, reused first.
TEST(IntListTest, ConsAndRemoveFirstActAsStack) {
    intList free;
    free.Cons(3);
    free.Cons(1);
    EXPECT_EQ(free.First(), 1);
    // RemoveFirst returns the item most recently consed: 1 goes, 7 is consed and goes next, and 3
    // comes out last.
    EXPECT_EQ(free.RemoveFirst(), 1);
    free.Cons(7);
    EXPECT_EQ(free.RemoveFirst(), 7);
    EXPECT_EQ(free.RemoveFirst(), 3);
    EXPECT_TRUE(free.Empty());
    free.Append(9);
    EXPECT_EQ(Printed(free), "9");

    int before = tessil_test::internal_errors;
    intList empty;
    // Both calls on an empty list report an internal error and return -1, which a caller cannot
    // tell from a stored -1 by the value alone.
    EXPECT_EQ(empty.RemoveFirst(), -1);
    EXPECT_EQ(empty.First(), -1);
    EXPECT_EQ(tessil_test::internal_errors, before + 2);
    EXPECT_TRUE(empty.Empty());
}

TEST(IntListTest, ConcatAndCopies) {
    intList a = Of({1, 2});
    {
        intList b = Of({3});
        a.Concat(b);
        EXPECT_EQ(a.Length(), 3);
    }
    EXPECT_EQ(Printed(a), "1 2 3");
    intList shared(a, 0), deep(a, 1), plain(a);
    // The cells are given up by a while shared and plain still refer to them, so they must survive
    // for those two.
    a.DeleteCells();
    EXPECT_EQ(Printed(shared), "1 2 3");
    EXPECT_EQ(Printed(deep), "1 2 3");
    shared.Append(4);
    plain.Append(5);
    EXPECT_EQ(Printed(shared), "1 2 3 4");
    EXPECT_EQ(Printed(plain), "1 2 3 5");
    intList assigned = Of({0});
    assigned = deep;
    // Removing the head moves only the start of deep; assigned keeps its 1.
    deep.RemoveFirst();
    EXPECT_EQ(Printed(assigned), "1 2 3");
    EXPECT_EQ(Printed(deep), "2 3");
    assigned.Merge(deep);
    EXPECT_EQ(Printed(assigned), "1 2 3 2 3");
}

// A by-value copy (as constructors taking an intList receive) stays valid after its source dies.
TEST(IntListTest, ByValueCopyOutlivesSource) {
    struct Holder {
        intList actions;
        // Two sources die here: the parameter l when the constructor returns and local at the end
        // of its block.
        explicit Holder(intList l) : actions(l) {}
    };
    Holder *h;
    {
        intList local = Of({10, 11});
        h = new Holder(local);
    }
    EXPECT_EQ(Printed(h->actions), "10 11");
    delete h;
}

}  // namespace
