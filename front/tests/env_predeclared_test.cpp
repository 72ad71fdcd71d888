// The environment and the tables with the checker's own symbol classes: the predeclared symbols
// of a module, the stack and the table each kind of symbol lands on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/env_tables.h"
#include "front/identifier.h"
#include "front/index.h"
#include "front/messages.h"
#include "front/pragma.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/symbol_variable.h"
#include "front/tables.h"
#include "front/tests/compile_fixture.h"
#include "front/text_pointer.h"
#include "front/type_symbol.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

Identifier *Use(const char *text) { return new Identifier(text, new TextPointer(2, 6)); }

class Module : public ::testing::Test {
protected:
    void SetUp() override { FreshSymbols(); }
};

TEST_F(Module, PredeclaredTypesAndTick) {
    UserTypeSymbol *types[] = {TheBooleanSymbol, TheIntegerSymbol, TheStringSymbol, TheFloatSymbol,
                               TheDoubleSymbol};
    const char *names[] = {"boolean", "integer", "string", "float", "double"};
    ASSERT_EQ(environment->types->Top(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(environment->types->At(i), types[i]);
        EXPECT_EQ(Print(types[i]->MyIndex()), "$" + std::to_string(i));
        ASSERT_EQ(environment->types->SymbolExists(Use(names[i]), UndeclaredMessage), 1);
        EXPECT_EQ(environment->types->GetSymbol(Use(names[i])), types[i]);
    }

    ASSERT_EQ(environment->signals->SymbolExists(Use("tick"), UndeclaredMessage), 1);
    SignalSymbol *tick = environment->signals->GetSymbol(Use("tick"));
    EXPECT_EQ(tick, TheTickSignalSymbol);
    EXPECT_EQ(Print(tick->MyIndex()), "$1");
    EXPECT_EQ(tick->MayBeInRelation(), 1);
    EXPECT_EQ(tick->GetType()->IsPureChannel(), 1);
    // tick takes no part in the chain of previous signals.
    EXPECT_EQ(Print(environment->PreviousIndex()), "-");

    std::ostringstream tables;
    tables << symbol_tables;
    EXPECT_EQ(tables.str(), "");
}

TEST_F(Module, EachModuleGetsItsOwnPredeclaredSymbols) {
    BooleanTypeSymbol *first = TheBooleanSymbol;
    environment = new Environment;
    SetPredeclaredSymbols();
    EXPECT_NE(TheBooleanSymbol, first);
    EXPECT_EQ(environment->types->At(0), TheBooleanSymbol);
}

TEST_F(Module, DeclaringAPredefinedTypeNameIsARedeclaration) {
    std::ostringstream printed;
    front::error.SetStream(&printed);
    EXPECT_EQ(environment->types->SymbolExists(Use("integer"), RedeclarationMessage), 1);
    front::error.SetStream(&std::cerr);
    EXPECT_NE(printed.str().find("line 2, col 6"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("already declared type: integer"), std::string::npos) << printed.str();
}

// The static type of a symbol picks its stack and its table; traps are signals for the tables
// but have a stack of their own.
TEST_F(Module, KindsLandOnTheirStacksAndTables) {
    SetableVariable *a = new SetableVariable(new Identifier("a"), TheIntegerSymbol, nullptr);
    ConstantVariable *c = new ConstantVariable(new Identifier("c"), TheIntegerSymbol, nullptr, nullptr);
    SetableVariable *b = new SetableVariable(new Identifier("b"), TheBooleanSymbol, nullptr);
    ConstantVariable *d = new ConstantVariable(new Identifier("d"), TheBooleanSymbol, nullptr, nullptr);
    for (AllVariableSymbol *v : {static_cast<AllVariableSymbol *>(a), static_cast<AllVariableSymbol *>(c),
                                 static_cast<AllVariableSymbol *>(b), static_cast<AllVariableSymbol *>(d)})
        symbol_tables->AddSymbol(v);
    EXPECT_EQ(symbol_tables->variables->Count(), 2u);
    EXPECT_EQ(symbol_tables->constants->Count(), 2u);
    EXPECT_EQ(Print(a->MyIndex()), "0");
    EXPECT_EQ(Print(b->MyIndex()), "1");
    EXPECT_EQ(Print(c->MyIndex()), "0");
    EXPECT_EQ(Print(d->MyIndex()), "1");

    environment->PushSymbol(a);
    EXPECT_EQ(environment->variables->GetSymbol(Use("a")), a);

    ExceptionSymbol *trap = new ExceptionSymbol(new Identifier("T"), new PureChannelSymbol, nullptr);
    LocalSignalSymbol *local = new LocalSignalSymbol(new Identifier("L"), new PureChannelSymbol, nullptr);
    environment->PushSymbol(trap);
    environment->PushSymbol(local);
    EXPECT_EQ(environment->exceptions->Top(), 1u);
    EXPECT_EQ(environment->signals->Top(), 2u);  // tick and L
    EXPECT_EQ(environment->signals->SymbolExists(Use("T"), NoMessage), 0);
    symbol_tables->AddSymbol(local);
    symbol_tables->AddSymbol(trap);
    EXPECT_EQ(symbol_tables->signals->Count(), 2u);
    EXPECT_EQ(Print(trap->MyIndex()), "1");

    CurrentExceptionSymbol *current = new CurrentExceptionSymbol(trap);
    environment->PushSymbol(current);
    EXPECT_EQ(environment->current_exceptions->GetSymbol(Use("T")), current);

    UserDefTypeSymbol *t = new UserDefTypeSymbol(new Identifier("T"), nullptr);
    environment->PushSymbol(t);
    symbol_tables->AddSymbol(t);
    EXPECT_EQ(environment->types->GetSymbol(Use("T")), t);
    EXPECT_EQ(Print(t->MyIndex()), "0");
}

}  // namespace
