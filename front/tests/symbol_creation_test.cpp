// The variables and actions that signal symbols and their channels create, in creation order, as
// the ic tables print them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/action.h"
#include "front/env_tables.h"
#include "front/index.h"
#include "front/options.h"
#include "front/pragma.h"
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

class Creation : public FreshSymbolsTest {
protected:
    // The older-dialect test clears ic8_mode, which is global, so it is set back here for the
    // tests that follow.
    void TearDown() override { ic8_mode = 1; }

    // What the declaration check does once the channel is made.
    template <class S>
    S *Declare(S *signal, int line, int column, ExpressionSymbol *init = nullptr) {
        // Read before the push, so that it names the signal declared before this one: in the
        // sensor test it gives "previous: 0", and "-" for a first signal.
        front::Index *previous = environment->PreviousIndex();
        environment->PushSymbol(static_cast<SignalSymbol *>(signal));
        symbol_tables->AddSymbol(signal);
        TextPointer *where = new TextPointer(line, column);
        signal->MakePragma(previous, where);
        // This step adds the action that sets the value: "reset: 0" without an initial value, a
        // call of the type's assignment with one. It runs last, so the signal's presence test
        // already has a lower action number.
        signal->GetType()->ResetChannelVars(InputSignalClass, init, where, where);
        return signal;
    }
};

TEST_F(Creation, ValuedInputWithoutInitialValue) {
    auto *input = Declare(new InputSignalSymbol(new Identifier("I"), new SingleChannelSymbol(TheIntegerSymbol), nullptr), 2, 7);
    (void)input;
    // The row's numbers point into the other two tables. After I, 1 is the input action; "single:
    // 0 2" is value variable 0 with reset action 2; "bool: 1 0" is presence variable 1 with its
    // reset, action 0.
    EXPECT_EQ(Print(symbol_tables->signals),
              "signals: 1\n0: input: I 1 single: 0 2 - - - bool: 1 0 previous: - %lc: 2 7 0%\nend:\n\n");
    // The channel's value variable first, then the signal's presence boolean.
    EXPECT_EQ(Print(symbol_tables->variables),
              "variables: 2\n0: $1 %sigval: 0% %lc: 2 7 0%\n1: $0 %sigbool: 0% %lc: 2 7 0%\nend:\n\n");
    // Boolean reset and presence test come with the signal, the value's reset with the declaration.
    EXPECT_EQ(Print(symbol_tables->actions),
              "actions: 3\n0: call: $0 (1) (@$0) \n1: input: 0 %lc: 2 7 0%\n2: reset: 0 %lc: 2 7 0%\nend:\n\n");
}

TEST_F(Creation, InitialValueIsACallOfTheAssignment) {
    auto *three = new IntegerConstantAtomSymbol(new IntegerConstantAtom(3));
    Declare(new OutputSignalSymbol(new Identifier("O"), new SingleChannelSymbol(TheIntegerSymbol), nullptr), 3, 8,
            three);
    // The initial value takes the place of the reset: assignment $1 is called on variable 0 with
    // the constant 3, written #3. The signal row refers to that call as action 1, where a reset
    // would stand.
    EXPECT_EQ(Print(symbol_tables->actions),
              "actions: 2\n0: output: 0 %lc: 3 8 0%\n1: call: $1 (0) (#3) %lc: 3 8 0%\nend:\n\n");
    EXPECT_EQ(Print(symbol_tables->signals),
              "signals: 1\n0: output: O 0 single: 0 1 - - - previous: - %lc: 3 8 0%\nend:\n\n");
}

TEST_F(Creation, CombinedSignalUsesTheChannelsBoolean) {
    auto *plus = new FunctionSymbol(TheIntegerSymbol->BinOpFunctionIndex(PlusOperator), nullptr);
    Declare(new InputSignalSymbol(new Identifier("C"), new CombineChannelSymbol(TheIntegerSymbol, plus), nullptr), 1, 1);
    EXPECT_EQ(Print(symbol_tables->variables),
              "variables: 2\n0: $1 %sigval: 0% %lc: 1 1 0%\n1: $0 %sigbool: 0% %lc: 1 1 0%\nend:\n\n");
    // The presence test, then the boolean reset right before the value's reset.
    EXPECT_EQ(Print(symbol_tables->actions),
              "actions: 3\n0: input: 0 %lc: 1 1 0%\n1: call: $0 (1) (@$0) %lc: 1 1 0%\n2: reset: 0 %lc: 1 1 0%\nend:\n\n");
    EXPECT_EQ(Print(symbol_tables->signals),
              "signals: 1\n0: input: C 0 multiple: 0 2 - - - $13 bool: 1 1 previous: - %lc: 1 1 0%\nend:\n\n");
}

TEST_F(Creation, CombinedInterfaceSignalInTheOlderDialect) {
    // The mode is switched before the channel and signal are created, because it decides which
    // actions they create: "present" instead of "input", and no reset of the boolean.
    ic8_mode = 0;
    auto *plus = new FunctionSymbol(TheIntegerSymbol->BinOpFunctionIndex(PlusOperator), nullptr);
    auto *channel = new CombineChannelSymbol(TheIntegerSymbol, plus);
    Declare(new InputSignalSymbol(new Identifier("C"), channel, nullptr), 1, 1);
    EXPECT_EQ(channel->BooleanResetAction(), nullptr);
    EXPECT_EQ(Print(symbol_tables->actions), "actions: 2\n0: present: 0 %lc: 1 1 0%\n1: reset: 0 %lc: 1 1 0%\nend:\n\n");
    EXPECT_EQ(Print(symbol_tables->signals),
              "signals: 1\n0: input: C 0 multiple: 0 $13 bool: 1 %previous: first:% %lc: 1 1 0%\nend:\n\n");
}

TEST_F(Creation, PreviousValueSupportIsMadeOnce) {
    auto *signal = Declare(new LocalSignalSymbol(new Identifier("L"), new SingleChannelSymbol(TheIntegerSymbol), nullptr), 4, 2);
    auto *first = new PreExpressionSymbol(signal);
    // The second pre expression reuses what the first one made, so the tables below hold one
    // %preval variable and three actions.
    auto *second = new PreExpressionSymbol(signal);
    EXPECT_EQ(Print(symbol_tables->variables),
              "variables: 2\n0: $1 %sigval: 0% %lc: 4 2 0%\n1: $1 %preval: 0% %lc: 4 2 0%\nend:\n\n");
    EXPECT_EQ(Print(symbol_tables->actions),
              "actions: 3\n0: reset: 0 %lc: 4 2 0%\n1: reset: 1 %lc: 4 2 0%\n2: call: $1 (1) (0) \nend:\n\n");
    // The five numbers are value variable 0 with its reset, action 0, then previous-value variable
    // 1 with its reset, action 1, and action 2, the call that copies variable 0 into variable 1.
    EXPECT_EQ(Print(symbol_tables->signals),
              "signals: 1\n0: local: L single: 0 0 1 1 2 previous: - %lc: 4 2 0%\nend:\n\n");
    std::ostringstream pre;
    pre << static_cast<ExpressionSymbol *>(second);
    EXPECT_EQ(pre.str(), "1");
    EXPECT_EQ(first->ExpressionIsConstant(), 0);
}

TEST_F(Creation, SensorIsNeverResetAndChainsPreviousSignals) {
    auto *input = Declare(new InputSignalSymbol(new Identifier("P"), new PureChannelSymbol(), nullptr), 1, 7);
    (void)input;
    auto *sensor = new SensorSymbol(new Identifier("S"), new SingleChannelSymbol(TheFloatSymbol), nullptr);
    // The sensor is declared by hand rather than through Declare, whose ResetChannelVars call is
    // what gives a value its reset. Its row has "-" where an input shows its reset action.
    front::Index *previous = environment->PreviousIndex();
    environment->PushSymbol(static_cast<SignalSymbol *>(sensor));
    symbol_tables->AddSymbol(sensor);
    sensor->MakePragma(previous, new TextPointer(2, 8));
    EXPECT_EQ(Print(symbol_tables->signals),
              "signals: 2\n0: input: P 1 pure: bool: 0 0 previous: - %lc: 1 7 0%\n"
              "1: sensor: S single: 1 - - - - bool: 2 2 previous: 0 %lc: 2 8 0%\nend:\n\n");
    // The number in a %sigval or %sigbool mark is the signal's, not the variable's: variables 1
    // and 2 both carry 1, the sensor. The pure signal P has a boolean and no value variable.
    EXPECT_EQ(Print(symbol_tables->variables),
              "variables: 3\n0: $0 %sigbool: 0% %lc: 1 7 0%\n1: $3 %sigval: 1% %lc: 2 8 0%\n"
              "2: $0 %sigbool: 1% %lc: 2 8 0%\nend:\n\n");
}

TEST_F(Creation, ActionLines) {
    auto *counter = new UnnamedVariableSymbol(TheIntegerSymbol, new front::CountPragma(), nullptr);
    symbol_tables->AddSymbol(counter);
    auto *procedure = new UserProcedureSymbol(new Identifier("P"), nullptr, nullptr, nullptr);
    symbol_tables->AddSymbol(static_cast<ProcedureSymbol *>(procedure));
    symbol_tables->AddSymbol(new IfGtZeroAction(counter, nullptr));
    symbol_tables->AddSymbol(new DszAction(counter, nullptr));
    symbol_tables->AddSymbol(new CallAction(procedure, static_cast<AllVariableSymbolList *>(nullptr), nullptr, nullptr));
    // User procedure 0 prints without the $ seen on predefined functions, and null argument lists
    // print as ().
    EXPECT_EQ(Print(symbol_tables->actions),
              "actions: 3\n0: if: $11 (0,#0) \n1: dsz: 0 \n2: call: 0 () () \nend:\n\n");
    EXPECT_EQ(Print(symbol_tables->variables), "variables: 1\n0: $1 %count: % \nend:\n\n");
}

}  // namespace
