/*
 * Checks how boolean expression trees print, report misuse and free their operands. Small trees
 * are built from named leaves, printed to text and compared with the exact form expected.
 * Ownership is checked by counting: leaves that share a deaths counter raise it when destroyed, so
 * a leaked or doubly freed operand shows as a wrong total. The list tests cover moving cells
 * between lists and letting go of expressions without freeing them.
 */
#include "tolk/boolexpr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tessil/test_hooks.h"

namespace {

// A leaf that prints a name and counts its destructions.
struct Leaf : BooleanExpr {
    explicit Leaf(const char *n, int *deaths = nullptr) : name(n), deaths(deaths) { kind = VariableKind; }
    ~Leaf() override {
        if (deaths)
            ++*deaths;
    }
    void print(std::ostream &out) override { out << name; }
    const char *name;
    int *deaths;
};

// Streams the pointer, which relies on the operator for BooleanExpr pointers; the standard one for
// pointers would write an address.
std::string Print(BooleanExpr *e) {
    std::ostringstream out;
    out << e;
    return out.str();
}

TEST(BooleanExpr, PrintForms) {
    BooleanAnd two;
    // Operands come from the heap because the expression holding them deletes them, even when it
    // stands on the stack itself.
    two.Append(new Leaf("1"));
    two.Append(new Leaf("2"));
    EXPECT_EQ(Print(&two), "and:(1, 2)");

    BooleanOr three;
    three.Append(new Leaf("1"));
    three.Append(new BooleanNot(new Leaf("2")));
    three.Append(new BooleanPre(new Leaf("$0")));
    EXPECT_EQ(Print(&three), "or:(1, not:(2), pre:($0))");

    BooleanPre0 p0(new Leaf("4"));
    BooleanPre1 p1(new Leaf("5"));
    EXPECT_EQ(Print(&p0), "pre0:(4)");
    EXPECT_EQ(Print(&p1), "pre1:(5)");
}

TEST(BooleanExpr, KindsAndConstants) {
    BooleanAnd a;
    BooleanOr o;
    EXPECT_EQ(a.Kind(), BooleanExpr::AndKind);
    EXPECT_EQ(a.Absorbing(), BooleanExpr::FalseKind);
    EXPECT_EQ(a.Neutral(), BooleanExpr::TrueKind);
    EXPECT_EQ(o.Kind(), BooleanExpr::OrKind);
    EXPECT_EQ(o.Absorbing(), BooleanExpr::TrueKind);
    EXPECT_EQ(o.Neutral(), BooleanExpr::FalseKind);
    // A nonzero value is true, not just 1: 5 gives TrueKind and 0 gives FalseKind.
    BooleanConstant t(5), f(0);
    EXPECT_EQ(t.Kind(), BooleanExpr::TrueKind);
    EXPECT_EQ(f.Kind(), BooleanExpr::FalseKind);
    EXPECT_TRUE(t.IsConstant());
    EXPECT_TRUE(f.IsConstant());
    EXPECT_FALSE(a.IsConstant());
    BooleanExpr base;
    EXPECT_EQ(base.Kind(), BooleanExpr::BaseKind);
    EXPECT_EQ(base.Sweep(), &base);
}

TEST(BooleanExpr, InternalErrors) {
    struct Case {
        std::string text;
        void (*run)();
    } cases[] = {
        {": BooleanExpr::print should not be used",
         [] { BooleanConstant c(1); std::ostringstream out; c.print(out); }},
        {": BooleanNaryExpr::print size < 2",
         [] { BooleanAnd a; a.Append(new Leaf("1")); std::ostringstream out; a.print(out); }},
        {": BooleanNaryExpr::print size < 2",
         [] { BooleanOr o; std::ostringstream out; o.print(out); }},
        {": BooleanExpr::Arguments should not be used",
         [] { BooleanNot n(new Leaf("1")); delete n.Arguments(); }},
    };
    for (const Case &c : cases) {
        // The count is compared with its value before the run, so errors from earlier cases or
        // tests do not matter, and each case must report exactly once.
        int before = tessil_test::internal_errors;
        c.run();
        EXPECT_EQ(tessil_test::internal_errors, before + 1) << c.text;
        EXPECT_EQ(tessil_test::last_text, c.text);
    }
}

TEST(BooleanExprList, AppendIterateAndCount) {
    BooleanExprList l;
    EXPECT_EQ(l.First(), nullptr);
    Leaf *x = new Leaf("x"), *y = new Leaf("y");
    l.Append(x);
    l.Append(y);
    EXPECT_EQ(l.Length(), 2);
    EXPECT_EQ(l.First(), x);
    BooleanExprListIterator next(l);
    EXPECT_EQ(next(), x);
    EXPECT_EQ(next(), y);
    EXPECT_EQ(next(), nullptr);
}

TEST(BooleanExprList, AppendListThenForgetFreesOnce) {
    int deaths = 0;
    {
        // Made on the heap and not deleted here, because the BooleanOr below takes this very list
        // and frees it with its leaves.
        BooleanExprList *mine = new BooleanExprList(new Leaf("a", &deaths));
        BooleanExprList other;
        other.Append(new Leaf("b", &deaths));
        other.Append(new Leaf("c", &deaths));
        mine->Append(other);
        // After the append both lists lead to b and c; other must let go of them before it is
        // destroyed at the end of the block, or they would be freed twice.
        other.Forget();
        EXPECT_EQ(mine->Length(), 3);
        mine->Append(new Leaf("d", &deaths));  // the tail moved to the other's last cell
        BooleanOr o(*mine);
        EXPECT_EQ(Print(&o), "or:(a, b, c, d)");
    }
    EXPECT_EQ(deaths, 4);
}

// An empty list has no last cell to link the other's cells to, so this append takes a path of its
// own.
TEST(BooleanExprList, AppendIntoEmptyList) {
    BooleanExprList empty, other;
    other.Append(new Leaf("a"));
    empty.Append(other);
    other.Forget();
    EXPECT_EQ(empty.Length(), 1);
    EXPECT_STREQ(static_cast<Leaf *>(empty.First())->name, "a");
}

TEST(BooleanExprList, ClearKeepsTheExpressions) {
    int deaths = 0;
    Leaf *kept = new Leaf("k", &deaths);
    {
        BooleanExprList l(kept);
        l.Clear();
        EXPECT_EQ(l.Length(), 0);
        EXPECT_EQ(l.First(), nullptr);
    }
    // Neither Clear nor the end of the list touched the leaf, so the test still owns it and
    // deletes it.
    EXPECT_EQ(deaths, 0);
    delete kept;
    EXPECT_EQ(deaths, 1);
}

TEST(BooleanExpr, DestroyingFreesEveryOperandOnce) {
    int deaths = 0;
    BooleanOr *o = new BooleanOr;
    o->Append(new Leaf("a", &deaths));
    BooleanAnd *inner = new BooleanAnd;
    inner->Append(new Leaf("b", &deaths));
    inner->Append(new BooleanNot(new Leaf("c", &deaths)));
    o->Append(inner);
    o->Append(new BooleanPre(new Leaf("d", &deaths)));
    // Deleting through the base pointer needs the virtual destructor. The four leaves sit at
    // different depths: a directly, b in the and, c in a not inside it, d in a pre.
    BooleanExpr *e = o;
    delete e;
    EXPECT_EQ(deaths, 4);
}

TEST(BooleanExpr, UnaryDetachAndArgumentsIsTheListItself) {
    int deaths = 0;
    Leaf *x = new Leaf("x", &deaths);
    {
        BooleanNot n(x);
        // Detach hands the operand back to the caller: n is destroyed at the end of the block
        // while x lives on.
        EXPECT_EQ(n.Detach(), x);
    }
    EXPECT_EQ(deaths, 0);
    delete x;
    BooleanExprList *l = new BooleanExprList;
    BooleanAnd a(*l);
    EXPECT_EQ(a.Arguments(), l);
}

// Nesting as deep as the input prints and frees without native recursion: 200000 levels of
// not, pre and alternating and/or would overflow the stack one call per level.
TEST(BooleanExpr, DeepNestingPrintsAndFrees) {
    const int depth = 200000;
    int deaths = 0;
    BooleanExpr *e = new Leaf("x", &deaths);
    for (int i = 0; i < depth; i++) {
        // The four forms take turns from the inside out, so i = 0 wraps x in a not and the last
        // level, an or, is outermost.
        switch (i % 4) {
        case 0: e = new BooleanNot(e); break;
        case 1: e = new BooleanPre(e); break;
        case 2: {
            BooleanAnd *a = new BooleanAnd;
            a->Append(e);
            a->Append(new Leaf("y", &deaths));
            e = a;
            break;
        }
        default: {
            BooleanOr *o = new BooleanOr;
            // Here the extra leaf comes before the nested operand, while the and has it after. The
            // expected text therefore puts "z, " in the opening part and ", y" in the closing
            // part.
            o->Append(new Leaf("z", &deaths));
            o->Append(e);
            e = o;
            break;
        }
        }
    }
    std::string want = "x";
    std::string opening, closing;
    // Openings are written from the outermost level inward and closings from the innermost
    // outward. Four levels would give or:(z, and:(pre:(not:(x)), y)).
    for (int i = depth - 1; i >= 0; i--) {
        switch (i % 4) {
        case 0: opening += "not:("; break;
        case 1: opening += "pre:("; break;
        case 2: opening += "and:("; break;
        default: opening += "or:(z, "; break;
        }
    }
    for (int i = 0; i < depth; i++) closing += i % 4 == 2 ? ", y)" : ")";
    // Comparing inside EXPECT_TRUE keeps a failure from dumping two huge texts, as EXPECT_EQ
    // would.
    EXPECT_TRUE(Print(e) == opening + want + closing);
    delete e;
    // The leaf x plus one for each and or or, which are half the levels: 1 + 100000. This holds
    // for a depth that is a multiple of 4.
    EXPECT_EQ(deaths, 1 + depth / 2);
}

}  // namespace
