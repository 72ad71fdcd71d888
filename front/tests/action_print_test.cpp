// The lines of the actions table and of the task and exec tables, and the internal errors of the
// classes that are never printed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/action.h"
#include "front/env_tables.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/task_symbol.h"
#include "front/tests/compile_fixture.h"
#include "front/tree.h"
#include "front/type_symbol.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class ActionPrint : public FreshSymbolsTest {};

TEST_F(ActionPrint, TaskActionsAndExecs) {
    // T gets index 0 among the user types, and predefined types print with a dollar sign, which is
    // why integer and T appear below as ($1,0).
    auto *t = new UserDefTypeSymbol(new Identifier("T"), nullptr);
    symbol_tables->AddSymbol(t);
    auto *task = new TaskSymbol(new Identifier("Run"), new UserTypeSymbolList(t, nullptr),
                                new UserTypeSymbolList(TheIntegerSymbol, new UserTypeSymbolList(t, nullptr)),
                                new front::SourcePragma(new TextPointer(3, 6)));
    symbol_tables->AddSymbol(task);
    auto *done = new ReturnSignalSymbol(new Identifier("R"), new PureChannelSymbol(), nullptr);
    symbol_tables->AddSymbol(done);
    // The pure return signal has already taken variable 0 for its presence, so V becomes variable
    // 1 in the exec's row.
    auto *v = new SetableVariable(new Identifier("V"), t, nullptr);
    symbol_tables->AddSymbol(v);
    auto *exec = new ExecSymbol(task, done, new AllVariableSymbolList(v, nullptr),
                                new ExpressionSymbolList(new IntegerConstantAtomSymbol(new IntegerConstantAtom(4)),
                                                         new ExpressionSymbolList(new IdConstantSymbol(v), nullptr)),
                                nullptr, new front::SourcePragma(new TextPointer(7, 3)));
    symbol_tables->AddSymbol(exec);
    front::SourcePragma *at = exec->GetSourcePragma();
    // The task actions are added in the order in which the checks of an exec add them.
    symbol_tables->AddSymbol(new TaskStartAction(exec, at));
    symbol_tables->AddSymbol(new TaskKillAction(exec, at));
    symbol_tables->AddSymbol(new TaskReturnAction(exec, at));
    symbol_tables->AddSymbol(new TaskSuspendAction(exec, at));
    symbol_tables->AddSymbol(new TaskActivateAction(exec, nullptr));

    EXPECT_EQ(Print(symbol_tables->tasks), "tasks: 1\n0: Run (0) ($1,0) %lc: 3 6 0%\nend:\n\n");
    // Read as exec 0: task 0, return signal 0, reference argument variable 1, then the values
    // constant 4 and variable 1.
    EXPECT_EQ(Print(symbol_tables->execs), "execs: 1\n0: 0 0 (1) (#4,1) %lc: 7 3 0%\nend:\n\n");
    // Actions 0 to 2 belong to the return signal: boolean reset, presence test.
    EXPECT_EQ(Print(symbol_tables->actions),
              "actions: 7\n0: call: $0 (0) (@$0) \n1: input: 0 \n2: start: 0 %lc: 7 3 0%\n3: kill: 0 %lc: 7 3 0%\n"
              "4: return: 0 %lc: 7 3 0%\n5: suspend: 0 %lc: 7 3 0%\n6: activate: 0 \nend:\n\n");
}

TEST_F(ActionPrint, EmissionsAndCombinations) {
    auto *plus = new FunctionSymbol(TheIntegerSymbol->BinOpFunctionIndex(PlusOperator), nullptr);
    auto *o = new OutputSignalSymbol(new Identifier("O"), new CombineChannelSymbol(TheIntegerSymbol, plus), nullptr);
    // Adding the signal makes its output action, number 0, so the two actions added by hand are 1
    // and 2.
    symbol_tables->AddSymbol(o);
    symbol_tables->AddSymbol(new CombineAction(o, new IntegerConstantAtomSymbol(new IntegerConstantAtom(2)), nullptr));
    // Resets the variable that holds the value of O, here variable 0.
    symbol_tables->AddSymbol(new ResetAction(o->GetType()->ChannelValueVar(), nullptr));
    EXPECT_EQ(Print(symbol_tables->actions), "actions: 3\n0: output: 0 \n1: combine: 0 #2 \n2: reset: 0 \nend:\n\n");
}

TEST_F(ActionPrint, BaseClassesAreNeverPrinted) {
    std::ostringstream out;
    // The line number is matched by a pattern, so moving the code that reports does not break the
    // test.
    const char *report = "Internal error #2.6.1: \"action\", line [0-9]+";
    // EXPECT_EXIT runs its statement in a child process, so the internal error may end that
    // process with status 1 while the test goes on.
    EXPECT_EXIT((ActionSymbol(nullptr)).print(out), ::testing::ExitedWithCode(1), report);
    EXPECT_EXIT((TestActionSymbol(nullptr)).print(out), ::testing::ExitedWithCode(1), report);
    EXPECT_EXIT((LinearActionSymbol(nullptr)).print(out), ::testing::ExitedWithCode(1), report);
    // This class reports from another unit than the three above, so the shared pattern does not
    // fit and its unit name is matched instead.
    EXPECT_EXIT((ExecActionSymbol(nullptr, nullptr)).print(out), ::testing::ExitedWithCode(1),
                "Internal error #2.6.1: \"task_action\"");
    EXPECT_EXIT((SignalSymbol(new Identifier("S"), nullptr, static_cast<front::SourcePragma *>(nullptr))).print(out),
                ::testing::ExitedWithCode(1), "Internal error #2.6.1: \"tables\"");
    EXPECT_EXIT((ExpressionSymbol()).print(out), ::testing::ExitedWithCode(1), "Internal error #2.6.1: \"tables\"");
}

TEST(ResetActionList, KeepsOrder) {
    ResetActionList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.last(), nullptr);
    ActionSymbol a(nullptr), b(nullptr);
    list.append(&a);
    list.append(&b);
    EXPECT_EQ(list.last(), &b);
    ResetActionListIterator next(list);
    EXPECT_EQ(next(), &a);
    EXPECT_EQ(next(), &b);
    // The iterator gives null once past the last element, which is how a loop over it can end.
    EXPECT_EQ(next(), nullptr);
}

}  // namespace
