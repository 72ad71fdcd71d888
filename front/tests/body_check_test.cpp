// The body checks over small sources: what they store in the tree and create in the tables, the
// shared-variable rules, and calls whose argument failed (they type without a symbol, and every
// consumer then gives up silently instead of building on the missing symbol).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "front/action.h"
#include "front/check.h"
#include "front/env_tables.h"
#include "front/keywords.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/parser.h"
#include "front/symbol_expression.h"
#include "front/tables.h"
#include "front/task_symbol.h"
#include "front/tests/compile_fixture.h"
#include "front/tree.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

Module *checked = nullptr;
int check_result = -1;

void CheckModule(Module *module) {
    checked = module;
    check_result = module->TypeCheck();
}

// Parses and checks "module M: <text> end module"; returns the messages printed.
std::string Check(const std::string &text) {
    checked = nullptr;
    check_result = -1;
    ErrorsDetected = 0;
    testing::internal::CaptureStderr();
    int parsed = ParseSource("module M:\n" + text + "\nend module\n", "t.zmbl", CheckModule);
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parsed, 0) << text;
    EXPECT_NE(checked, nullptr) << text;
    return messages;
}

// The body of the checked module inside its var block: "var ... in <statement> end var".
Instruction *VarBody() {
    auto *scope = dynamic_cast<LocalVariableDecl *>(checked->body);
    return scope != nullptr ? scope->body : nullptr;
}

template <class A>
int CountActions() {
    int count = 0;
    for (unsigned i = 0; i < symbol_tables->actions->Count(); ++i)
        if (dynamic_cast<A *>(symbol_tables->actions->Ith(i)) != nullptr) ++count;
    return count;
}

class BodyCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ic8_mode = 1;
        shared_var = 0;
        minor_warning_mode = 1;
        warning_mode = 1;
        SetTcStreams();
    }
};

TEST_F(BodyCheck, AssignmentAndEmissionsStoreTheirActions) {
    EXPECT_EQ(Check("output O : integer, C : combine integer with +;\n"
                    "var V : integer in V := 1; emit O(V); emit C(V + 1) end var"),
              "");
    EXPECT_EQ(check_result, 1);
    auto *sequence = dynamic_cast<Sequence *>(VarBody());
    ASSERT_NE(sequence, nullptr);
    InstructionList *cell = sequence->instructions;
    while (cell != nullptr && !cell->element->OccuredInText()) cell = cell->next;
    ASSERT_NE(cell, nullptr);
    auto *assignment = dynamic_cast<Assignment *>(cell->element);
    auto *emit = dynamic_cast<ValuedEmit *>(cell->next->element);
    auto *combined = dynamic_cast<ValuedEmit *>(cell->next->next->element);
    ASSERT_TRUE(assignment && emit && combined);
    EXPECT_NE(dynamic_cast<CallAction *>(assignment->action), nullptr);
    EXPECT_NE(dynamic_cast<CallAction *>(emit->action), nullptr);
    EXPECT_NE(emit->value_symbol, nullptr);
    EXPECT_NE(dynamic_cast<CombineAction *>(combined->action), nullptr);
}

// A repeat counts down with a counter of its own; only a "positive" repeat skips the test.
TEST_F(BodyCheck, RepeatActions) {
    struct Case {
        const char *text;
        int tests;
    } cases[] = {{"repeat 3 times pause end repeat", 1}, {"positive repeat 3 times pause end repeat", 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(Check(c.text), "");
        auto *repeat = dynamic_cast<Repeat *>(checked->body);
        ASSERT_NE(repeat, nullptr) << c.text;
        EXPECT_NE(repeat->init_action, nullptr) << c.text;
        EXPECT_NE(repeat->decrement_action, nullptr) << c.text;
        EXPECT_EQ(repeat->test_action != nullptr, c.tests == 1) << c.text;
        EXPECT_EQ(CountActions<IfGtZeroAction>(), c.tests) << c.text;
        EXPECT_EQ(symbol_tables->variables->Count(), 1u) << c.text;
    }
}

TEST_F(BodyCheck, ExecCreatesItsSymbolAndFiveActionsInOrder) {
    EXPECT_EQ(Check("task K(integer)(boolean);\nreturn R;\n"
                    "var V : integer in exec K(V)(true) return R end var"),
              "");
    auto *exec = dynamic_cast<Exec *>(VarBody());
    ASSERT_NE(exec, nullptr);
    ASSERT_NE(exec->exec_symbol, nullptr);
    EXPECT_EQ(symbol_tables->execs->Count(), 1u);
    // The task actions are the last five, after those of R and V.
    EXPECT_EQ(CountActions<ExecActionSymbol>(), 5);
    unsigned first = symbol_tables->actions->Count() - 5;
    EXPECT_NE(dynamic_cast<TaskStartAction *>(symbol_tables->actions->Ith(first)), nullptr);
    EXPECT_NE(dynamic_cast<TaskKillAction *>(symbol_tables->actions->Ith(first + 1)), nullptr);
    EXPECT_EQ(symbol_tables->actions->Ith(first + 2), exec->return_action);
    EXPECT_NE(dynamic_cast<TaskReturnAction *>(exec->return_action), nullptr);
    EXPECT_NE(dynamic_cast<TaskSuspendAction *>(symbol_tables->actions->Ith(first + 3)), nullptr);
    EXPECT_NE(dynamic_cast<TaskActivateAction *>(symbol_tables->actions->Ith(first + 4)), nullptr);
    auto *exec_symbol = symbol_tables->execs->Ith(0);
    EXPECT_EQ(exec_symbol, exec->exec_symbol);
    EXPECT_NE(exec_symbol->reference_args, nullptr);
    EXPECT_NE(exec_symbol->value_args, nullptr);
}

// Failing exec: the statement still gets checked but no symbol is made.
TEST_F(BodyCheck, FailedExecMakesNoSymbol) {
    std::string messages = Check("task K(integer)();\nreturn R;\nexec K()() return R do emit X end exec");
    EXPECT_NE(messages.find("missing variables in exec: K"), std::string::npos);
    EXPECT_NE(messages.find("undeclared signal: X"), std::string::npos);
    EXPECT_EQ(symbol_tables->execs->Count(), 0u);
    EXPECT_EQ(CountActions<ExecActionSymbol>(), 0);
    EXPECT_EQ(check_result, 0);
}

// Which uses of one variable in two branches of a parallel statement are shared.
TEST_F(BodyCheck, SharedVariableRules) {
    struct Case {
        const char *body;
        int shared;
    } cases[] = {
        {"V := 1 || V := 2", 1},
        {"V := 1 || emit O(V)", 1},
        {"emit O(V) || V := 1", 1},
        {"emit O(V) || emit O(V + 1)", 0},
        {"V := 1; emit O(V); V := 2", 0},
        {"[V := 1 || emit O(W)]; [emit O(V) || W := 2]", 0},
        {"[V := 1; [emit O(V) || W := 1]] || emit O(W)", 1},
    };
    for (const Case &c : cases) {
        std::string text = std::string("output O : integer;\nvar V := 0 : integer, W := 0 : integer in ") + c.body + " end var";
        shared_var = 0;
        std::string messages = Check(text);
        EXPECT_EQ(messages.find("Error #2.4.17") != std::string::npos, c.shared == 1) << c.body << "\n" << messages;
        EXPECT_EQ(check_result, c.shared ? 0 : 1) << c.body;
        shared_var = 1;
        messages = Check(text);
        EXPECT_EQ(messages.find("Minor Warning #2.1.9") != std::string::npos, c.shared == 1) << c.body;
        EXPECT_EQ(check_result, 1) << c.body;
    }
}

// A call whose argument failed types as the function's result without a symbol: one message,
// and the operators, statements and delays built on it give up without a crash.
TEST_F(BodyCheck, CallWithFailedArgumentIsASilentFailure) {
    // Each use, and the same statement without the call: both create the same actions.
    struct Use {
        const char *use;
        const char *without;
    } uses[] = {
        {"V := F(X)", "nothing"},
        {"V := F(X) + 1", "nothing"},
        {"V := -F(X)", "nothing"},
        {"V := F(F(X))", "nothing"},
        {"emit O(F(X))", "nothing"},
        {"emit O(1 + F(X))", "nothing"},
        {"emit C(F(X))", "nothing"},
        {"if F(X) = 1 then nothing end if", "nothing"},
        {"await F(X) tick", "nothing"},
        {"repeat F(X) times pause end repeat", "nothing"},
        {"call P()(F(X))", "nothing"},
        {"exec K()(F(X)) return R", "nothing"},
        {"trap T : integer in exit T(F(X)) end trap", "trap T : integer in nothing end trap"},
    };
    const std::string declarations =
        "function F(integer) : integer;\nprocedure P()(integer);\ntask K()(integer);\nreturn R;\n"
        "output O : integer, C : combine integer with +;\nvar V : integer in ";
    for (const Use &u : uses) {
        const char *use = u.use;
        Check(declarations + u.without + " end var");
        unsigned expected_actions = symbol_tables->actions->Count();
        std::string messages = Check(declarations + use + " end var");
        EXPECT_EQ(messages,
                  "*** zmblic: Error #2.4.9: \"t.zmbl\", line 7, col " +
                      std::to_string(std::string("var V : integer in ").size() + std::string(use).find('X') + 1) +
                      "\n        undeclared variable: X\n")
            << use;
        EXPECT_EQ(check_result, 0) << use;
        EXPECT_EQ(symbol_tables->actions->Count(), expected_actions) << use;
        EXPECT_EQ(symbol_tables->execs->Count(), 0u) << use;
    }
}

// Only a literal or a name can be written as a renamed constant; a call is built by hand.
TEST_F(BodyCheck, ConstantRenamingWithFailedCall) {
    Check("function F(integer) : integer;\nnothing");
    auto *call = new FunctionCallExpression(new Identifier("F", new TextPointer(3, 1)),
                                            new ExpressionList(new IdConstantAtom(new Identifier("X", new TextPointer(3, 3)),
                                                                                  new TextPointer(3, 3))),
                                            new TextPointer(3, 1));
    auto *renaming = new ConstantSubstitution(call, new Identifier("N", new TextPointer(3, 8)));
    auto *statement = new SubstitutionCopymodule(
        new CopyModuleNames(new Identifier("Sub"), nullptr),
        new SubstitutionListList(new SubstitutionList(renaming)), new TextPointer(3, 1));
    type_check_ok = 1;
    ErrorsDetected = 0;
    testing::internal::CaptureStderr();
    statement->TypeCheck();
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "*** zmblic: Error #2.4.9: \"t.zmbl\", line 3, col 3\n        undeclared variable: X\n");
    EXPECT_EQ(renaming->value_symbol, nullptr);
    EXPECT_EQ(type_check_ok, 0);
    EXPECT_NE(statement->previous_index, nullptr);
}

}  // namespace
