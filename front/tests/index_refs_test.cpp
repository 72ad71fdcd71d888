// Indexes, index lists, statement references and their stack: what each prints, and the faults
// that end the run (internal errors exit with status 1 and name the unit "index").
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "front/index.h"
#include "front/tests/compile_fixture.h"

using namespace front;

namespace {

// EXPECT_EXIT matches this pattern against what the dying process wrote to stderr. Each doubled
// backslash reaches the regex as a single one, so the dots match only real dots. The line number
// is left open, so moving code within the unit does not break the tests.
const char kIndexFault[] = "Internal error #2\\.6\\.1: \"index\", line [0-9]+";

class DialectTest : public ::testing::Test {
protected:
    // ic8_mode is a global that the test body changes. TearDown also runs after a failed check, so
    // later tests in the same process start from 1; it sets 1 outright and does not restore an
    // earlier value.
    void TearDown() override { ic8_mode = 1; }
};

TEST_F(DialectTest, EachIndexKindPrintsItsForm) {
    struct Case {
        Index *index;
        int ic8;
        const char *printed;
    } cases[] = {
        {new TableIndex(0), 1, "0"},
        {new TableIndex(42), 0, "42"},
        {new PredefinedSymbolIndex(1), 1, "$1"},
        {new PredefinedSymbolIndex(48), 0, "$48"},
        {new FirstIndex, 1, "-"},
        {new FirstIndex, 0, "first:"},
        {new UseFlagIndex, 0, "-"},
        {punused_index, 1, "-"},
    };
    // The mode must be set before each Print because the printed form can depend on it: a
    // FirstIndex gives "-" with ic8_mode 1 and "first:" with 0.
    for (const Case &c : cases) {
        ic8_mode = c.ic8;
        EXPECT_EQ(Print(c.index), c.printed);
    }
}

TEST(IndexClass, TableNumberKindsAnswerThemselves) {
    TableIndex *plain = new TableIndex(3);
    PredefinedSymbolIndex *predefined = new PredefinedSymbolIndex(2);
    UnreferencedTableIndex *unreferenced = new UnreferencedTableIndex;
    EXPECT_EQ(plain->IndexClass(), plain);
    EXPECT_EQ(predefined->IndexClass(), predefined);
    EXPECT_EQ(unreferenced->IndexClass(), unreferenced);
    // The unreferenced index has a readable value, 65111, yet printing it is a fault, as the death
    // test below checks. Code that needs the number has to ask Value() and not go through the
    // text.
    EXPECT_EQ(unreferenced->Value(), 65111u);
}

// Each EXPECT_EXIT statement runs in a child process, so the exit ends only that child and the
// next check still runs.
TEST(IndexDeathTest, FaultsOfTheIndexKinds) {
    EXPECT_EXIT((new FirstIndex)->IndexClass(), ::testing::ExitedWithCode(1), kIndexFault);
    EXPECT_EXIT((new UseFlagIndex)->IndexClass(), ::testing::ExitedWithCode(1), kIndexFault);
    EXPECT_EXIT(Print(new Index), ::testing::ExitedWithCode(1), kIndexFault);
    EXPECT_EXIT(Print(new UnreferencedTableIndex), ::testing::ExitedWithCode(1), kIndexFault);
    EXPECT_EXIT(Print(static_cast<Index *>(nullptr)), ::testing::ExitedWithCode(1), kIndexFault);
    // Calling print directly on an empty list is a fault, while inserting the same empty list with
    // << gives an empty text, as the next test shows. The two ways of printing are not
    // interchangeable for an empty list.
    std::ostringstream out;
    EXPECT_EXIT((new IndexList)->print(out), ::testing::ExitedWithCode(1), kIndexFault);
}

TEST(IndexList, ConsPutsInFrontAndElementsJoinWithComma) {
    std::ostringstream empty;
    empty << new IndexList;
    EXPECT_EQ(empty.str(), "");

    IndexList *list = new IndexList(new TableIndex(4));
    std::ostringstream one;
    one << list;
    EXPECT_EQ(one.str(), "4");

    // cons changes the list in place: the same pointer is printed again and now starts with the
    // new element.
    list->cons(new PredefinedSymbolIndex(0));
    std::ostringstream two;
    two << list;
    EXPECT_EQ(two.str(), "$0, 4");
}

// a -> b -> c, bound through each member in turn: every member prints the same number.
TEST(TableIndexRef, AliasChainPrintsTheBoundNumberEverywhere) {
    for (int bound_through = 0; bound_through < 3; ++bound_through) {
        TableIndexRef *chain[3] = {new TableIndexRef, new TableIndexRef, new TableIndexRef};
        chain[0]->SetReferenceIndex(chain[1]);
        chain[1]->SetReferenceIndex(chain[2]);
        // With bound_through 0 the number is set on a and has to reach c, two links away; with 2
        // it is set on c and a and b must find it there.
        chain[bound_through]->SetAddress(7);
        for (TableIndexRef *ref : chain) EXPECT_EQ(Print(ref), "7") << "bound through " << bound_through;
        // Binding does not change what a reference is: the end of the chain stays a non-alias and
        // the first member stays an alias, even when the number was set through it.
        EXPECT_EQ(chain[2]->IsAlias(), 0);
        EXPECT_EQ(chain[0]->IsAlias(), 1);
    }
}

TEST(TableIndexRef, AliasOfAnAlreadyBoundReferencePrintsItsNumber) {
    TableIndexRef *target = new TableIndexRef(new TableIndex(3));
    TableIndexRef *alias = new TableIndexRef;
    // The target may already be bound when it is aliased. The order matters only for the reference
    // that becomes the alias: once bound, it can no longer be aliased.
    alias->SetReferenceIndex(target);
    EXPECT_EQ(Print(alias), "3");
}

// A reference keeps its address and its state in one word: no address loses its high bits or
// passes for another state, directly or through an alias.
TEST(TableIndexRef, EveryAddressPrintsWhole) {
    // The small values would clash with a state coded as a small number or in the low bits, the
    // values around 0x40000000 and 0x80000000 with one kept in the top bits. 0xFFFFFFFF must print
    // as 4294967295, so the number has to stay unsigned all the way.
    for (unsigned address : {0u, 1u, 2u, 3u, 4u, 0x3FFFFFFFu, 0x40000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        TableIndexRef *bound = new TableIndexRef, *alias = new TableIndexRef;
        alias->SetReferenceIndex(bound);
        alias->SetAddress(address);
        EXPECT_EQ(Print(bound), std::to_string(address));
        EXPECT_EQ(Print(alias), std::to_string(address));
        EXPECT_TRUE(bound->IsBound());
        EXPECT_EQ(bound->IsAlias(), 0);
        EXPECT_EQ(alias->IsAlias(), 1);
    }
}

// A run of empty instructions gives a chain as long as the module; built in either order it is
// resolved without deep recursion and without a quadratic walk.
TEST(TableIndexRef, LongChainsInBothBuildingOrders) {
    // One stack frame per link could exhaust the stack at this length, and walking the whole chain
    // for each new link would take about 20 billion steps.
    const int length = 200000;
    for (int backwards = 0; backwards < 2; ++backwards) {
        std::vector<TableIndexRef *> refs(length);
        for (TableIndexRef *&ref : refs) ref = new TableIndexRef;
        // Built backwards, each new alias points at a reference that already leads to the end.
        // Built forwards, each target is still unlinked, so the end of the chain moves on with
        // each call.
        if (backwards)
            for (int i = length - 2; i >= 0; --i) refs[i]->SetReferenceIndex(refs[i + 1]);
        else
            for (int i = 0; i + 1 < length; ++i) refs[i]->SetReferenceIndex(refs[i + 1]);
        refs[0]->SetAddress(12);
        EXPECT_EQ(Print(refs[length - 1]), "12");
        EXPECT_EQ(Print(refs[length / 2]), "12");
        EXPECT_EQ(Print(refs[0]), "12");
    }
}

TEST(TableIndexRefDeathTest, EachReferenceIsBoundOrAliasedOnce) {
    struct Case {
        const char *what;
        void (*run)();
    } cases[] = {
        {"bound twice", [] {
             TableIndexRef *r = new TableIndexRef;
             r->SetAddress(1);
             r->SetAddress(2);
         }},
        {"bound twice through two aliases", [] {
             TableIndexRef *end = new TableIndexRef, *a = new TableIndexRef, *b = new TableIndexRef;
             a->SetReferenceIndex(end);
             // Both aliases lead to the same end, so a's address binds it and b's is a second
             // binding, although b itself was never given one.
             b->SetReferenceIndex(end);
             a->SetAddress(1);
             b->SetAddress(2);
         }},
        {"aliased twice", [] {
             TableIndexRef *r = new TableIndexRef;
             r->SetReferenceIndex(new TableIndexRef);
             r->SetReferenceIndex(new TableIndexRef);
         }},
        {"bound, then aliased", [] {
             TableIndexRef *r = new TableIndexRef;
             r->SetAddress(1);
             r->SetReferenceIndex(new TableIndexRef);
         }},
        {"aliased to itself", [] {
             TableIndexRef *r = new TableIndexRef;
             r->SetReferenceIndex(r);
         }},
        {"alias cycle", [] {
             TableIndexRef *a = new TableIndexRef, *b = new TableIndexRef, *c = new TableIndexRef;
             a->SetReferenceIndex(b);
             b->SetReferenceIndex(c);
             // After the first two calls a leads to c, so this link would close a loop with no end
             // to hold a number.
             c->SetReferenceIndex(a);
         }},
        {"aliased to nothing", [] { (new TableIndexRef)->SetReferenceIndex(nullptr); }},
        {"placeholder bound", [] { NullIndexRef->SetAddress(3); }},
        {"made bound, then bound", [] { (new TableIndexRef(new TableIndex(2)))->SetAddress(1); }},
        {"made bound, then aliased", [] { (new TableIndexRef(new TableIndex(2)))->SetReferenceIndex(new TableIndexRef); }},
    };
    // Every case shares one pattern, so c.what is what tells which case failed.
    for (const Case &c : cases) EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), kIndexFault) << c.what;
}

TEST(TableIndexRefDeathTest, PrintingWithoutANumber) {
    EXPECT_EXIT(Print(new TableIndexRef), ::testing::ExitedWithCode(1), kIndexFault);
    // A comma outside parentheses would split the macro's arguments, even within braces, so such a
    // block declares one variable per statement.
    EXPECT_EXIT(
        {
            TableIndexRef *a = new TableIndexRef;
            a->SetReferenceIndex(new TableIndexRef);
            Print(a);
        },
        ::testing::ExitedWithCode(1), kIndexFault);
    // The placeholder of a successor never made: its unreferenced index refuses to print.
    EXPECT_EXIT(Print(NullIndexRef), ::testing::ExitedWithCode(1), kIndexFault);
}

TEST(TableIndexRefList, JoinsWithComma) {
    TableIndexRef *r1 = new TableIndexRef(new TableIndex(1));
    TableIndexRef *r2 = new TableIndexRef(new TableIndex(2));
    TableIndexRefList *list = new TableIndexRefList(r1);
    list->append(r2);
    std::ostringstream out;
    // The bar marks where the first list ends and shows that the empty list after it prints
    // nothing.
    out << list << '|' << new TableIndexRefList;
    EXPECT_EQ(out.str(), "1, 2|");
}

TEST(TableIndexRefStack, DepthCountsFromTheNewestAndTheListIsNewestFirst) {
    TableIndexRefStack stack;
    TableIndexRef *r[3];
    for (unsigned i = 0; i < 3; ++i) {
        r[i] = new TableIndexRef;
        // Addresses are one more than the push order, so the newest reference prints 3 and the
        // oldest 1.
        r[i]->SetAddress(i + 1);
        stack.Push(r[i]);
    }
    EXPECT_EQ(stack.Top(), r[2]);
    EXPECT_EQ(stack.GetFromTop(0), r[2]);
    EXPECT_EQ(stack.GetFromTop(1), r[1]);
    EXPECT_EQ(stack.GetFromTop(2), r[0]);
    std::ostringstream out;
    out << stack.GetIndexRefList();
    EXPECT_EQ(out.str(), "3, 2, 1");
    stack.Pop();
    EXPECT_EQ(stack.Top(), r[1]);
    EXPECT_EQ(stack.Size(), 2u);
}

TEST(TableIndexRefStack, GrowsByFiveKeepingOrder) {
    TableIndexRefStack stack;
    std::vector<TableIndexRef *> refs;
    for (int i = 0; i < 5; ++i) {
        refs.push_back(new TableIndexRef);
        stack.Push(refs.back());
    }
    EXPECT_EQ(stack.Capacity(), 5u);
    refs.push_back(new TableIndexRef);
    stack.Push(refs.back());
    EXPECT_EQ(stack.Capacity(), 10u);
    // With six references, depth 0 is refs[5] and depth 5 is refs[0]; the first five were pushed
    // before the growth and must have kept their places.
    for (unsigned depth = 0; depth < 6; ++depth) EXPECT_EQ(stack.GetFromTop(depth), refs[5 - depth]);
    for (int i = 6; i < 11; ++i) {
        refs.push_back(new TableIndexRef);
        stack.Push(refs.back());
    }
    // Eleven references would fit in 15, but the capacity is 20 here, so the step from 10 is
    // larger than the one from 5.
    EXPECT_EQ(stack.Capacity(), 20u);
    for (unsigned depth = 0; depth < 11; ++depth) EXPECT_EQ(stack.GetFromTop(depth), refs[10 - depth]);
}

TEST(TableIndexRefStackDeathTest, OutsideTheStack) {
    EXPECT_EXIT(TableIndexRefStack().Pop(), ::testing::ExitedWithCode(1), kIndexFault);
    EXPECT_EXIT(TableIndexRefStack().Top(), ::testing::ExitedWithCode(1), kIndexFault);
    // Three references have the depths 0 to 2, so 3 is the first depth outside the stack.
    EXPECT_EXIT(
        {
            TableIndexRefStack stack;
            for (int i = 0; i < 3; ++i) stack.Push(new TableIndexRef);
            stack.GetFromTop(3);
        },
        ::testing::ExitedWithCode(1), kIndexFault);
}

}  // namespace
