// Simplification of presence tests: constants fold, double negation goes, nested and/or flatten,
// nothing else changes (order and repeats stay).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/boolexpr.h"
#include "front/index.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

using namespace front;

namespace {

BooleanExpr *Var(unsigned n) { return new BooleanVariable(new TableIndex(n)); }
BooleanExpr *True() { return new BooleanConstant(1); }
BooleanExpr *False() { return new BooleanConstant(0); }
BooleanExpr *Not(BooleanExpr *e) { return new front::BooleanNot(e); }
BooleanExpr *Pre(BooleanExpr *e) { return new front::BooleanPre(e); }
BooleanExpr *And(BooleanExpr *a, BooleanExpr *b) {
    front::BooleanAnd *e = new front::BooleanAnd;
    e->Append(a);
    e->Append(b);
    return e;
}
BooleanExpr *Or(BooleanExpr *a, BooleanExpr *b) {
    front::BooleanOr *e = new front::BooleanOr;
    e->Append(a);
    e->Append(b);
    return e;
}

// The swept form, "true" or "false" for a constant; the caller's rule of deleting the old node
// when another one comes back is followed, so the sanitizer sees every double free.
std::string Swept(BooleanExpr *e) {
    BooleanExpr *s = e->Sweep();
    if (s != e) delete e;
    std::string text;
    if (s->Kind() == BooleanExpr::TrueKind)
        text = "true";
    else if (s->Kind() == BooleanExpr::FalseKind)
        text = "false";
    else {
        std::ostringstream out;
        out << s;
        text = out.str();
    }
    delete s;
    return text;
}

TEST(Sweep, FoldsFlattensAndKeepsTheRest) {
    struct Case {
        BooleanExpr *expr;
        const char *swept;
    } cases[] = {
        {True(), "true"},
        {Not(True()), "false"},
        {Not(False()), "true"},
        {Or(Var(0), True()), "true"},
        {And(Var(0), True()), "0"},
        {And(Var(0), False()), "false"},
        {Or(False(), False()), "false"},
        {And(True(), True()), "true"},
        {Not(Not(Var(2))), "2"},
        {Not(Not(Not(Var(2)))), "not:(2)"},
        {And(And(Var(1), Var(2)), And(Var(3), Var(4))), "and:(1, 2, 3, 4)"},
        {Or(Var(1), Or(Var(2), Or(Var(3), False()))), "or:(1, 2, 3)"},
        {And(Var(1), Or(Var(2), Var(3))), "and:(1, or:(2, 3))"},
        {And(Var(1), Var(1)), "and:(1, 1)"},
        {And(Var(1), Not(Var(1))), "and:(1, not:(1))"},
        {Pre(Not(Not(Var(5)))), "pre:(5)"},
        {Or(Pre(Var(5)), And(Var(6), Not(Not(True())))), "or:(pre:(5), 6)"},
        {Or(True(), Not(Var(1))), "true"},  // the operands after the absorbing one go with the node
    };
    for (const Case &c : cases) EXPECT_EQ(Swept(c.expr), c.swept);
}

TEST(Sweep, AnExpressionAlreadySimplifiedComesBackItself) {
    BooleanExpr *e = Or(Var(1), And(Var(2), Not(Var(3))));
    EXPECT_EQ(e->Sweep(), e);
    BooleanExpr *v = Var(0);
    EXPECT_EQ(v->Sweep(), v);
    delete e;
    delete v;
}

TEST(Sweep, PreviousOfAConstantIsKeptAndFound) {
    BooleanExpr *e = Pre(True());
    EXPECT_EQ(e->Sweep(), e);
    EXPECT_TRUE(HasPreOfConstant(e));
    EXPECT_TRUE(HasPreOfConstant(And(Var(1), Not(Pre(Not(True()))))));
    EXPECT_FALSE(HasPreOfConstant(And(Pre(Var(1)), True())));
}

TEST(Print, ConstantsAndShortNodesHaveNoForm) {
    const char fault[] = "Internal error #2\\.6\\.1";
    EXPECT_EXIT(Swept(Pre(True())), ::testing::ExitedWithCode(1), fault);
    front::BooleanAnd *single = new front::BooleanAnd;
    single->Append(Var(1));
    EXPECT_EXIT({ std::ostringstream out; out << static_cast<BooleanExpr *>(single); },
                ::testing::ExitedWithCode(1), fault);
}

}  // namespace
