#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "common/module.h"
#include "common/reader.h"
#include "quon/expression_printer.h"
#include "quon/options.h"

namespace {

// A module M with a user type T whose assignment procedure is "_assign_T", variables v0 (integer),
// v1 (string), v2 (T), and a user function f.
class Printers : public ::testing::Test {
protected:
    void SetUp() override {
        static char name[] = "M";
        TheModuleName = name;
        TheModulePointer = new Module(name);
        Module &m = *TheModulePointer;
        m.types = new TypeTable(1);
        m.types->Slot(0) = new Type(Index(0, 0), Copy("T"), Index(0, 0), Index(), Index(), Index(), new PragmaList);
        m.procedures = new ProcedureTable(1);
        IndexList none;
        m.procedures->Slot(0) = new Procedure(Index(0, 0), Copy("_assign_T"), none, none, 1, new PragmaList);
        m.functions = new FunctionTable(1);
        m.functions->Slot(0) = new Function(Index(0, 0), Copy("f"), none, IntegerTypeIndex, new PragmaList);
        m.variables = new VariableTable(3);
        const Index types[] = {IntegerTypeIndex, StringTypeIndex, Index(0, 0)};
        for (int i = 0; i < 3; ++i) m.variables->Slot(i) = new Variable(Index(i, 0), types[i], nullptr, new PragmaList);
    }
    void TearDown() override {
        delete TheModulePointer;
        TheModulePointer = nullptr;
    }
    static char *Copy(const char *text) {
        char *copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        return copy;
    }
    // Builders of the expressions of the cases (kept for the whole test, as the reader keeps them).
    static Expression *Var(int n) { return new VariableExpression(Index(n, 0)); }
    static Expression *Int(int n) { return new IntegerExpression(n); }
    static Expression *Call(int k, std::initializer_list<Expression *> arguments, bool predefined = true) {
        ExpressionList *list = new ExpressionList;
        for (Expression *a : arguments) list->Append(*a);
        return new FunctionCallExpression(Index(k, predefined ? 1 : 0), *list);
    }
    static std::string Text(const Expression *e) { return ExpressionText(*e); }
};

TEST_F(Printers, InfixParentheses) {
    struct Case {
        Expression *expression;
        const char *text;
    };
    const Case cases[] = {
        // A chain of one associative operator is flat; any other nesting is parenthesised.
        {Call(13, {Call(13, {Var(0), Int(1)}), Int(2)}), "__M_V0+1+2"},
        {Call(14, {Var(0), Call(14, {Int(1), Int(2)})}), "__M_V0-(1-2)"},
        {Call(13, {Call(15, {Var(0), Int(2)}), Int(1)}), "(__M_V0*2)+1"},
        {Call(9, {Call(13, {Var(0), Int(1)}), Call(13, {Int(2), Int(3)})}), "(__M_V0+1)<(2+3)"},
        {Call(49, {Call(49, {Var(0), Var(0)}), Call(50, {Var(0), Var(0)})}), "__M_V0&&__M_V0&&(__M_V0||__M_V0)"},
        // Negations and the choice are calls; their arguments keep the enclosing context.
        {Call(18, {Var(0)}), "-(__M_V0)"},
        {Call(5, {Call(4, {Var(0), Var(0)})}), "!(__M_V0&&__M_V0)"},
        {Call(13, {Call(18, {Call(13, {Int(1), Int(2)})}), Int(3)}), "-(1+2)+3"},
        {Call(13, {Call(18, {Call(15, {Int(1), Int(2)})}), Int(3)}), "-((1*2))+3"},
        {Call(8, {Var(0), Int(1), Int(2)}), "_COND(__M_V0, 1, 2)"},
        {Call(22, {Var(1), new StringExpression(Copy("a\"b\\c"))}), "!strcmp(__M_V1, \"a\\\"b\\\\c\")"},
        {Call(0, {}, false), "f()"},
        {Call(0, {Call(13, {Int(1), Int(2)})}, false), "f(1+2)"},
        {new FloatExpression(Copy("-1.5")), "(float)-1.5"},
        {new DoubleExpression(Copy("2e3")), "2e3"},
        {new ConstantExpression(TrueConstantIndex), "_true"},
        {new ReferenceExpression(Var(2), Copy("x")), "__M_V2.x"},
        {Int(-7), "-7"},
        // A minus before a negated or negative operand stays apart from it.
        {Call(14, {Var(0), Call(18, {Var(1)})}), "__M_V0- -(__M_V1)"},
        {Call(14, {Var(0), Int(-6)}), "__M_V0- -6"},
        {Call(45, {Var(0), new DoubleExpression(Copy("-2.5"))}), "__M_V0- -2.5"},
        {Call(13, {Var(0), Int(-6)}), "__M_V0+-6"},
        {Call(14, {Int(-6), Var(0)}), "-6-__M_V0"},
    };
    for (const Case &c : cases) EXPECT_EQ(Text(c.expression), c.text);
}

TEST_F(Printers, DeepNestingIsPrintedWithoutRecursion) {
    Expression *e = Var(0);
    for (int i = 0; i < 200000; ++i) e = Call(5, {e});
    std::string text = Text(e);
    EXPECT_EQ(text.size(), 200000u * 3 + 6);
    EXPECT_EQ(text.substr(0, 4), "!(!(");
}

TEST_F(Printers, TypedAssignments) {
    struct Case {
        int variable;
        const char *text;
    };
    const Case cases[] = {
        {0, "__M_V0 = 1"},
        {1, "strcpy(__M_V1,1)"},
        {2, "_T(&__M_V2,1)"},  // the assignment procedure of T, written without "_assign"
    };
    for (const Case &c : cases) {
        std::ostringstream out;
        PrintAssignmentWithExpression(out, VariableOfIndex(c.variable)->type, Index(c.variable, 0), *Int(1));
        EXPECT_EQ(out.str(), c.text);
    }
}

}  // namespace
