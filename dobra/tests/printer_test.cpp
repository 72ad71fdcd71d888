#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/module.h"
#include "common/reader.h"
#include "dobra/expression_printer.h"
#include "dobra/layout.h"
#include "dobra/names.h"
#include "dobra/options.h"
#include "tessil/test_hooks.h"

namespace {

// A wrapped list: each item goes on the current line while the line stays within 78 columns,
// else on a new line at the margin. Each item is written here as its width and a comma.
TEST(Layout, WrapsBeforeTheLineWidth) {
    struct Case {
        int margin;
        std::vector<int> items;
        const char *text;
    };
    const Case cases[] = {
        {0, {78}, "78,"},                 // exactly the width: stays
        {0, {40, 38}, "40,38,"},          // sums to the width: stays
        {0, {40, 39}, "40,\n39,"},        // one past: wraps at margin 0
        {3, {70, 5, 2}, "70,5,\n   2,"},  // the margin counts, and is written again
        {10, {60, 60, 60}, "60,\n          60,\n          60,"},
    };
    for (const Case &c : cases) {
        dobra::ResetLayout();
        dobra::IncrIndentation(c.margin);
        std::ostringstream out;
        for (int width : c.items) {
            dobra::IncrLine(out, width);
            out << width << ',';
        }
        EXPECT_EQ(out.str(), c.text) << "margin " << c.margin;
        EXPECT_LE(dobra::CurrentLineSize(), dobra::LineWidth);
    }
    dobra::ResetLayout();
}

TEST(Layout, MarginNeverGoesBelowZero) {
    dobra::ResetLayout();
    dobra::IncrIndentation(3);
    const int before = tessil_test::internal_errors;
    dobra::DecrIndentation(3);
    EXPECT_EQ(tessil_test::internal_errors, before);
    dobra::DecrIndentation(1);
    EXPECT_EQ(tessil_test::internal_errors, before + 1);
    EXPECT_EQ(tessil_test::last_text, "DecrIndentation: decrement");
    EXPECT_EQ(dobra::CurrentIndentation(), 0);
    dobra::ResetLayout();
}

class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        static char name[] = "M";
        TheModulePointer = new Module(name);
        TheModulePointer->variables = new VariableTable(2);
        for (int i = 0; i < 2; ++i)
            TheModulePointer->variables->Slot(i) = new Variable(Index(i, 0), Index(1, 1), nullptr, new PragmaList);
    }
    void TearDown() override {
        dobra::UseEquationOperators(false);
        delete TheModulePointer;
        TheModulePointer = nullptr;
    }
    static Expression *Var(int n) { return new VariableExpression(Index(n, 0)); }
    static Expression *Call(int k, std::initializer_list<Expression *> arguments) {
        ExpressionList list;
        for (Expression *a : arguments) list.Append(*a);
        return new FunctionCallExpression(Index(k, 1), list);
    }
};

// Operators stand between their operands in parentheses; the others are calls. In the equations
// section the boolean and, or and not of equations read *, + and !.
TEST_F(Expressions, OperatorsAndCalls) {
    struct Case {
        Expression *expression;
        const char *text, *inEquations;
    };
    const Case cases[] = {
        {Call(13, {Var(0), Var(1)}), "(V0 + V1)", "(V0 + V1)"},
        {Call(49, {Var(0), Var(1), Var(0)}), "(V0 and V1 and V0)", "(V0 * V1 * V0)"},
        {Call(50, {Var(0), Call(5, {Var(1)})}), "(V0 or not(V1))", "(V0 + !(V1))"},
        {Call(18, {Var(1)}), "-(V1)", "-(V1)"},
        {Call(8, {Var(0), Var(1), Var(0)}), "cond(V0, V1, V0)", "cond(V0, V1, V0)"},
    };
    for (const Case &c : cases) {
        dobra::UseEquationOperators(false);
        EXPECT_EQ(dobra::ExpressionText(dobra::Options(), *c.expression), c.text);
        dobra::UseEquationOperators(true);
        EXPECT_EQ(dobra::ExpressionText(dobra::Options(), *c.expression), c.inEquations);
    }
}

// An expression nested as deep as a large module makes it is written without recursion.
TEST_F(Expressions, DeepNestingIsWalkedIteratively) {
    const int depth = 200000;
    Expression *e = Var(0);
    for (int i = 0; i < depth; ++i) e = Call(5, {e});
    const std::string text = dobra::ExpressionText(dobra::Options(), *e);
    EXPECT_EQ(text.size(), size_t(depth) * 5 + 2);
    EXPECT_EQ(text.substr(0, 8), "not(not(");
    EXPECT_EQ(text.find("V0"), size_t(depth) * 4);
}

}  // namespace
