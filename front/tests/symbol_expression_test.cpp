// Checked expressions: constantness, the signal values they read, and their ic text.
#include <gtest/gtest.h>

#include <string>

#include "front/env_tables.h"
#include "front/expression_check.h"
#include "front/pragma.h"
#include "front/statement.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/tests/compile_fixture.h"
#include "front/tree.h"
#include "front/type_symbol.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// Checks expression symbols in three respects: whether they are constant, which signal reads they
// report, and the text they print. SetUp starts each test from fresh symbols and enters one
// constant, one variable, one function and one signal; One and Plus then build small trees over
// them. The printed numbers follow from that setup, so entering another symbol of the same kind
// ahead of one of these would shift the expected texts. CheckedIntegerLiterals differs from the
// rest: it passes literals through CheckExpression instead of building their symbols by hand.
class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        FreshSymbols();
        constant = new ConstantVariable(new Identifier("X"), TheIntegerSymbol, nullptr, nullptr);
        symbol_tables->AddSymbol(constant);
        variable = new SetableVariable(new Identifier("V"), TheIntegerSymbol, nullptr);
        symbol_tables->AddSymbol(variable);
        function = new UserFunctionSymbol(new Identifier("F"), nullptr, TheIntegerSymbol, nullptr);
        // The cast passes the function as its FunctionSymbol base, so the AddSymbol overload is
        // chosen by that static type and not by UserFunctionSymbol.
        symbol_tables->AddSymbol(static_cast<FunctionSymbol *>(function));
        signal = new InputSignalSymbol(new Identifier("S"), new SingleChannelSymbol(TheIntegerSymbol), nullptr);
        symbol_tables->AddSymbol(signal);
        signal->MakePragma(environment->PreviousIndex(), new TextPointer(1, 1));
        signal->GetType()->ResetChannelVars(InputSignalClass, nullptr, new TextPointer(1, 1), nullptr);
    }

    ExpressionSymbol *One() { return new IntegerConstantAtomSymbol(new IntegerConstantAtom(1)); }
    // Takes the operands as they are, without type checks, and always uses the integer plus; the
    // node prints as that function's index followed by both operands in parentheses.
    ExpressionSymbol *Plus(ExpressionSymbol *a, ExpressionSymbol *b) {
        return new BinaryExpressionSymbol(TheIntegerSymbol->BinOpFunctionIndex(PlusOperator), a, b);
    }

    ConstantVariable *constant;
    SetableVariable *variable;
    UserFunctionSymbol *function;
    InputSignalSymbol *signal;
};

// A sum is constant only if both operands are. The variable is tried on the left and on the right,
// so an answer taken from one side alone would fail one of the two checks.
TEST_F(Expressions, Constantness) {
    EXPECT_EQ(Plus(new IdConstantSymbol(constant), One())->ExpressionIsConstant(), 1);
    EXPECT_EQ(Plus(new IdConstantSymbol(variable), One())->ExpressionIsConstant(), 0);
    EXPECT_EQ(Plus(One(), new IdConstantSymbol(variable))->ExpressionIsConstant(), 0);
    // The only argument is the literal 1, so it is the call itself that makes the expression
    // non-constant.
    auto *call = new FunctionCallExpressionSymbol(function, new ExpressionSymbolList(One(), nullptr));
    EXPECT_EQ(call->ExpressionIsConstant(), 0);
    EXPECT_EQ(Plus(new CurrentExpressionSymbol(signal), One())->ExpressionIsConstant(), 0);
    // A unary node takes its constantness from its operand: minus over the constant X stays
    // constant.
    auto *minus = new UnaryExpressionSymbol(TheIntegerSymbol->UnOpFunctionIndex(UnaryMinusOperator),
                                            new IdConstantSymbol(constant));
    EXPECT_EQ(minus->ExpressionIsConstant(), 1);
}

TEST_F(Expressions, Accesses) {
    // The gatherer is filled by CodeAccesses; its List() stays null until a first read is
    // recorded, hence the null check before size().
    SignalIndexInfoGather current;
    Plus(new CurrentExpressionSymbol(signal, new TextPointer(3, 4)), One())->CodeAccesses(current);
    ASSERT_NE(current.List(), nullptr);
    EXPECT_EQ(current.List()->size(), 1);

    // Neither a call with a null argument list nor a PreExpressionSymbol of the same signal counts
    // as a read, so the list is still null and not merely empty.
    SignalIndexInfoGather none;
    new FunctionCallExpressionSymbol(function, nullptr);
    (new FunctionCallExpressionSymbol(function, nullptr))->CodeAccesses(none);
    (new PreExpressionSymbol(signal))->CodeAccesses(none);
    EXPECT_EQ(none.List(), nullptr);

    // The same signal read twice in one call is listed once.
    SignalIndexInfoGather twice;
    // append is called on the new element with the existing list as its argument, so `arguments`
    // remains the head and holds both reads. Their text positions differ (1, 2 and 1, 9), which
    // shows that duplicates are found by signal and not by place.
    auto *arguments = new ExpressionSymbolList(new CurrentExpressionSymbol(signal, new TextPointer(1, 2)), nullptr);
    (new ExpressionSymbolList(new CurrentExpressionSymbol(signal, new TextPointer(1, 9)), nullptr))->append(arguments);
    (new FunctionCallExpressionSymbol(function, arguments))->CodeAccesses(twice);
    ASSERT_NE(twice.List(), nullptr);
    EXPECT_EQ(twice.List()->size(), 1);
}

TEST_F(Expressions, Text) {
    // The prefixes tell the operands apart: $13 is the predefined integer plus, @0 the constant X,
    // and the bare 0 the variable V.
    EXPECT_EQ(Print(Plus(new IdConstantSymbol(constant), new IdConstantSymbol(variable))), "$13 (@0,0)");
    // Negate changes the literal itself, so the sign is part of the printed value and no unary
    // minus node appears.
    auto *negative = new IntegerConstantAtom(3);
    negative->Negate();
    EXPECT_EQ(Print(new IntegerConstantAtomSymbol(negative)), "#-3");
    // A float literal keeps its source spelling, suffix included.
    EXPECT_EQ(Print(new FloatConstantAtomSymbol(new FloatConstantAtom("2.5f"))), "#2.5f");
    EXPECT_EQ(Print(new BooleanConstantAtomSymbol(new BooleanConstantAtom(1, TheNoTextPointer))), "@$1");
    // The parentheses are written even when the argument list is null.
    EXPECT_EQ(Print(new FunctionCallExpressionSymbol(function, nullptr)), "0 ()");
    auto *arguments = new ExpressionSymbolList(One(), nullptr);
    (new ExpressionSymbolList(new CurrentExpressionSymbol(signal), nullptr))->append(arguments);
    // The literal one prints as #1, while the signal read is a bare number without the # mark.
    EXPECT_EQ(Print(new FunctionCallExpressionSymbol(function, arguments)), "0 (#1,1)");
    EXPECT_EQ(Print(new UnaryExpressionSymbol(TheBooleanSymbol->UnOpFunctionIndex(NotOperator),
                                             new BooleanConstantAtomSymbol(new BooleanConstantAtom(0, TheNoTextPointer)))),
              "$5 (@$0)");
}

// Every kind of node inside every other: the walk writes each operator before its operands, the
// operands in order, and closes each parenthesis where its node ends.
TEST_F(Expressions, NestedNodesPrintInReadingOrder) {
    front::Index *minus = TheIntegerSymbol->UnOpFunctionIndex(UnaryMinusOperator);
    front::Index *plus = TheIntegerSymbol->BinOpFunctionIndex(PlusOperator);
    // The tree stands for -F(-(1 + X), V) + 1. With $13 for plus and $18 for minus, it prints as
    // "$13 ($18 (0 ($18 ($13 (#1,@0)),0)),#1)".
    auto *inner = new ExpressionSymbolList(new UnaryExpressionSymbol(minus, Plus(One(), new IdConstantSymbol(constant))),
                                           nullptr);
    (new ExpressionSymbolList(new IdConstantSymbol(variable), nullptr))->append(inner);
    auto *call = new FunctionCallExpressionSymbol(function, inner);
    ExpressionSymbol *whole = Plus(new UnaryExpressionSymbol(minus, call), One());
    // Printing the two indexes separately keeps the expected text about nesting only, independent
    // of the numbers these operators have.
    const std::string m = Print(minus), p = Print(plus);
    EXPECT_EQ(Print(whole), p + " (" + m + " (0 (" + m + " (" + p + " (#1,@0)),0)),#1)");
    // The call deep inside makes the whole non-constant; the next check keeps the surrounding
    // shape but drops the call and the variable, and is constant.
    EXPECT_EQ(whole->ExpressionIsConstant(), 0);
    EXPECT_EQ(Plus(new UnaryExpressionSymbol(minus, Plus(One(), new IdConstantSymbol(constant))), One())
                  ->ExpressionIsConstant(),
              1);
}

// Integer literals checked in one module: equal literals may share their symbol, but each prints
// its own value and sign, small or large; the next module starts afresh.
TEST_F(Expressions, CheckedIntegerLiterals) {
    // Drops integer symbols shared by earlier checks in the same process, so the cases begin as in
    // a new module.
    ForgetIntegerSymbols();
    // The order matters: 3, -3, 3 and later -3 again would print a wrong sign if symbols were
    // shared by value alone. Zero keeps its sign too, giving "#-0".
    struct Case {
        int value;
        bool negative;
        const char *text;
    } cases[] = {
        {3, false, "#3"},     {3, true, "#-3"},     {3, false, "#3"},   {0, false, "#0"},
        {0, true, "#-0"},     {255, false, "#255"}, {256, false, "#256"}, {256, true, "#-256"},
        {255, true, "#-255"}, {3, true, "#-3"},    {2147483647, false, "#2147483647"},
    };
    for (const Case &c : cases) {
        auto *literal = new IntegerConstantAtom(c.value);
        if (c.negative) literal->Negate();
        ExpressionSymbol *symbol = nullptr;
        EXPECT_EQ(CheckExpression(literal, symbol), TheIntegerSymbol) << c.text;
        ASSERT_NE(symbol, nullptr) << c.text;
        EXPECT_EQ(Print(symbol), c.text);
        EXPECT_EQ(symbol->ExpressionIsConstant(), 1) << c.text;
    }
    // A symbol kept from an earlier module is not served again.
    ExpressionSymbol *before = nullptr, *after = nullptr;
    CheckExpression(new IntegerConstantAtom(7), before);
    ForgetIntegerSymbols();
    CheckExpression(new IntegerConstantAtom(7), after);
    // The pointers are compared because both symbols would print "#7"; only their identity shows
    // whether the old one was reused.
    EXPECT_NE(before, after);
    EXPECT_EQ(Print(after), "#7");
}

}  // namespace
