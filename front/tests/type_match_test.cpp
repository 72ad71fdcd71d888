// Type matching by double dispatch, the failure and success markers, and the functions that
// operators resolve to on each type.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/env_tables.h"
#include "front/index.h"
#include "front/pragma.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/tests/compile_fixture.h"
#include "front/type_symbol.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// Checks how types match each other and which functions and procedures they supply for operators,
// conditionals and assignment. SetUp builds declared types and channels but enters none of them in
// the symbol tables; tests whose expected text contains a type's number add t themselves first.
// Predefined types answer with fixed "$n" indexes and enter nothing, while a declared type enters
// its function or procedure on first use, which is why several tests compare table counts and
// printed text before and after a call.
class TypeMatch : public ::testing::Test {
protected:
    void SetUp() override {
        FreshSymbols();
        t = new UserDefTypeSymbol(new Identifier("T"), nullptr);
        u = new UserDefTypeSymbol(new Identifier("U"), nullptr);
        // A second declaration of T (an inner scope's) is the same type by name.
        t_again = new UserDefTypeSymbol(new Identifier("T"), nullptr);
        pure = new PureChannelSymbol();
        pure2 = new PureChannelSymbol();
        // int_signal and int_signal2 are different channel classes over the same value type, so a
        // match between them can only come from that type.
        int_signal = new SingleChannelSymbol(TheIntegerSymbol);
        int_signal2 = new CombineChannelSymbol(TheIntegerSymbol, new FunctionSymbol(nullptr));
        t_signal = new SingleChannelSymbol(t);
    }

    UserDefTypeSymbol *t, *u, *t_again;
    PureChannelSymbol *pure, *pure2;
    ValuedChannelSymbol *int_signal, *int_signal2, *t_signal;
};

TEST_F(TypeMatch, ValueTypesMatchByName) {
    // Overloads are chosen by static type, so the cast makes each call start at the general
    // VirtualTypeSymbol version; the argument's real kind then has to be found by the second
    // dispatch.
    EXPECT_TRUE(TheIntegerSymbol->Match(static_cast<VirtualTypeSymbol *>(TheIntegerSymbol)));
    EXPECT_FALSE(TheIntegerSymbol->Match(static_cast<VirtualTypeSymbol *>(TheFloatSymbol)));
    // Matching does not widen: float and double are different types here.
    EXPECT_FALSE(TheFloatSymbol->Match(static_cast<VirtualTypeSymbol *>(TheDoubleSymbol)));
    EXPECT_TRUE(t->Match(static_cast<VirtualTypeSymbol *>(t)));
    EXPECT_TRUE(t->Match(static_cast<VirtualTypeSymbol *>(t_again)));
    EXPECT_FALSE(t->Match(static_cast<VirtualTypeSymbol *>(u)));
    EXPECT_FALSE(t->Match(static_cast<VirtualTypeSymbol *>(TheIntegerSymbol)));
    EXPECT_FALSE(TheBooleanSymbol->Match(static_cast<VirtualTypeSymbol *>(t)));
}

TEST_F(TypeMatch, ChannelsMatchThroughTheirValueType) {
    // Pairs such as int_signal with TheIntegerSymbol stand in both orders because the dispatch
    // starts from the left type, and each order takes its own path. A pure channel has no value
    // type and matches only another pure channel.
    struct Case {
        VirtualTypeSymbol *a, *b;
        int expected;
    } cases[] = {
        {int_signal, TheIntegerSymbol, 1},  {TheIntegerSymbol, int_signal, 1},
        {int_signal, int_signal2, 1},       {int_signal2, int_signal, 1},
        {int_signal, TheFloatSymbol, 0},    {TheStringSymbol, int_signal, 0},
        {int_signal, t_signal, 0},          {t_signal, t_again, 1},
        {int_signal, pure, 0},              {pure, int_signal, 0},
        {pure, pure2, 1},                   {pure, TheIntegerSymbol, 0},
        {TheIntegerSymbol, pure, 0},
    };
    for (const Case &c : cases) {
        // The pointer difference gives the row's position in the table, so a failure names its
        // case.
        EXPECT_EQ(c.a->Match(c.b), c.expected) << "case " << (&c - cases);
    }
}

TEST_F(TypeMatch, MarkersMatchNothingOnEitherSide) {
    VirtualTypeSymbol *markers[] = {&type_check_failure, &type_check_success};
    // The markers are among the others as well, so a marker is shown not to match even itself. Two
    // markers against six types, asked both ways, make 24 checks.
    VirtualTypeSymbol *others[] = {TheIntegerSymbol, t, pure, int_signal, &type_check_failure,
                                   &type_check_success};
    for (VirtualTypeSymbol *marker : markers) {
        for (VirtualTypeSymbol *other : others) {
            EXPECT_EQ(marker->Match(other), 0);
            EXPECT_EQ(other->Match(marker), 0);
        }
    }
    // TypeCheckGood, not Match, is what tells the markers apart: only the failure marker answers
    // false, and real types answer true like the success marker.
    EXPECT_FALSE(type_check_failure.TypeCheckGood());
    EXPECT_TRUE(type_check_success.TypeCheckGood());
    EXPECT_TRUE(t->TypeCheckGood());
    EXPECT_TRUE(pure->TypeCheckGood());
    // A marker has no name: it is never found by a lookup.
    EXPECT_FALSE(type_check_failure.IsSameSymbol(new Identifier("T")));
}

TEST_F(TypeMatch, OperatorsOfPredefinedTypes) {
    // One numbering runs through all predefined types, so the same operator has a different
    // function on each: equality is $0 on booleans, $6 on integers, $25 on floats and $37 on
    // doubles.
    struct Case {
        VirtualTypeSymbol *type;
        BinaryOperator op;
        const char *function;
    } binary[] = {
        {TheBooleanSymbol, EqualOperator, "$0"},   {TheBooleanSymbol, NotEqualOperator, "$1"},
        {TheBooleanSymbol, OrOperator, "$3"},      {TheBooleanSymbol, AndOperator, "$4"},
        {TheIntegerSymbol, EqualOperator, "$6"},   {TheIntegerSymbol, LessOperator, "$9"},
        {TheIntegerSymbol, GreaterOperator, "$11"}, {TheIntegerSymbol, PlusOperator, "$13"},
        {TheIntegerSymbol, ModOperator, "$16"},    {TheIntegerSymbol, DivideOperator, "$17"},
        {TheStringSymbol, NotEqualOperator, "$23"}, {TheFloatSymbol, EqualOperator, "$25"},
        {TheFloatSymbol, GreaterEqualOperator, "$31"}, {TheFloatSymbol, TimesOperator, "$34"},
        {TheDoubleSymbol, EqualOperator, "$37"},   {TheDoubleSymbol, LessEqualOperator, "$41"},
        {TheDoubleSymbol, DivideOperator, "$47"},
    };
    // The second round gets the indexes the first one made: each still names its own function.
    for (int round = 0; round < 2; ++round)
        for (const Case &c : binary) EXPECT_EQ(Print(c.type->BinOpFunctionIndex(c.op)), c.function) << round;
    // This compares pointers, not printed text: a repeated request must return the very same index
    // object.
    EXPECT_EQ(TheIntegerSymbol->BinOpFunctionIndex(PlusOperator), TheIntegerSymbol->BinOpFunctionIndex(PlusOperator));
    // The unary functions fall inside the same sequence: $5 lies between the boolean $4 and the
    // integer $6, and $18 directly follows the integer division's $17.
    EXPECT_EQ(Print(TheBooleanSymbol->UnOpFunctionIndex(NotOperator)), "$5");
    EXPECT_EQ(Print(TheIntegerSymbol->UnOpFunctionIndex(UnaryMinusOperator)), "$18");
    EXPECT_EQ(Print(TheFloatSymbol->UnOpFunctionIndex(UnaryMinusOperator)), "$36");
    EXPECT_EQ(Print(TheDoubleSymbol->UnOpFunctionIndex(UnaryMinusOperator)), "$48");
}

// The report names the unit; its text holds no placeholder for the place.
TEST_F(TypeMatch, OperatorsThatNeverApplyAreInternalErrors) {
    // The pattern leaves the reported line number open, so edits to the reporting unit do not
    // break the test.
    const char *report = "Internal error #2.6.1: \"tables\", line [0-9]+";
    EXPECT_EXIT(TheFloatSymbol->BinOpFunctionIndex(ModOperator), ::testing::ExitedWithCode(1), report);
    EXPECT_EXIT(TheStringSymbol->UnOpFunctionIndex(NotOperator), ::testing::ExitedWithCode(1), report);
    EXPECT_EXIT(TheBooleanSymbol->BinOpFunctionIndex(PlusOperator), ::testing::ExitedWithCode(1), report);
    // A declared type has equality, as the next test shows, but no arithmetic.
    EXPECT_EXIT(t->BinOpFunctionIndex(PlusOperator), ::testing::ExitedWithCode(1), report);
    // A pure channel carries no value, so asking for its value variable is an error; the integer
    // channel in turn has no boolean variable to give.
    EXPECT_EXIT(pure->ChannelValueVar(), ::testing::ExitedWithCode(1), report);
    EXPECT_EXIT(int_signal->BoolVar(), ::testing::ExitedWithCode(1), report);
}

TEST_F(TypeMatch, EqualityOfADeclaredTypeEntersItsFunctionOnce) {
    // The type must be entered first: its number, 0, is what the function lines below print for
    // the operands.
    symbol_tables->AddSymbol(t);
    // Entering the type alone creates no functions; they appear only when an operator asks for
    // them.
    EXPECT_EQ(symbol_tables->functions->Count(), 0u);
    front::Index *first = t->BinOpFunctionIndex(EqualOperator);
    // The repeated equality must find the function already entered. Three requests therefore leave
    // two entries: equality as 0 and inequality as 1.
    front::Index *again = t->BinOpFunctionIndex(EqualOperator);
    front::Index *ne = t->BinOpFunctionIndex(NotEqualOperator);
    EXPECT_EQ(symbol_tables->functions->Count(), 2u);
    EXPECT_EQ(Print(first), "0");
    EXPECT_EQ(Print(again), "0");
    EXPECT_EQ(Print(ne), "1");

    std::ostringstream out;
    out << static_cast<Table *>(symbol_tables->functions);
    // In "_eq_T (0,0): $0" both operands are of type 0, which is T, and the result $0 is the
    // predefined boolean.
    EXPECT_EQ(out.str(), "functions: 2\n0: _eq_T (0,0): $0 \n1: _ne_T (0,0): $0 \nend:\n\n");
}

// The conditional of a declared type takes the boolean first, then two of the type, and gives
// the type.
TEST_F(TypeMatch, TheConditionalOfADeclaredTypeShowsItsOperands) {
    symbol_tables->AddSymbol(t);
    std::ostringstream type_line;
    t->print(type_line);
    // The four dashes are places for functions and procedures that have not been used yet.
    EXPECT_EQ(type_line.str(), "T - - - - ");
    // CondFun enters the function on this first call, so it gets number 0 in a functions table
    // that was empty.
    EXPECT_EQ(Print(t->CondFun()->MyIndex()), "0");
    std::ostringstream out;
    out << static_cast<Table *>(symbol_tables->functions);
    // $0 is the boolean condition; the two zeros after it and the result are T.
    EXPECT_EQ(out.str(), "functions: 1\n0: _cond_T ($0,0,0): 0 \nend:\n\n");
    std::ostringstream used;
    t->print(used);
    // The conditional fills the last of the four places and leaves the others as dashes.
    EXPECT_EQ(used.str(), "T - - - 0 ");
}

TEST_F(TypeMatch, AssignmentProcedures) {
    // Predefined: "$n", nothing entered.
    EXPECT_EQ(Print(TheIntegerSymbol->AssignProcSymbol()->MyIndex()), "$1");
    // A valued channel hands over the assignment of its value type, so the integer signal gives
    // the same $1 as the integer itself.
    EXPECT_EQ(Print(int_signal->AssignProcSymbol()->MyIndex()), "$1");
    EXPECT_EQ(symbol_tables->procedures->Count(), 0u);
    // Declared: "-" until used, then its number; the type line shows the difference.
    symbol_tables->AddSymbol(t);
    std::ostringstream before;
    t->print(before);
    EXPECT_EQ(before.str(), "T - - - - ");
    EXPECT_EQ(Print(t->AssignProcSymbol()->MyIndex()), "0");
    // A second request must reuse the procedure, which the count of 1 confirms.
    t->AssignProcSymbol();
    EXPECT_EQ(symbol_tables->procedures->Count(), 1u);
    std::ostringstream after;
    t->print(after);
    // Assignment fills the first place of the type line, where the conditional filled the last.
    EXPECT_EQ(after.str(), "T 0 - - - ");
    std::ostringstream line;
    symbol_tables->procedures->Ith(0)->print(line);
    // The procedure prints two separate parameter lists, each holding the one type 0, which is T.
    EXPECT_EQ(line.str(), "_assign_T (0) (0) ");
}

}  // namespace
