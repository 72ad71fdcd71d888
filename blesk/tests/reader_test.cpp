// blesk's ssc reader and the model it builds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "blesk/settings.h"
#include "blesk/tests/test_reader.h"

namespace blesk {

using blesk_test::Read;

namespace {

// A module of one instance (root 0) around the given sections.
std::string ModuleText(const std::string &sections, const std::string &equations) {
    return "ssc5:\nmodule: m\ninstances: 2\nroot: 0\n0: m 0 \".\" \"m.zmbl\"\n1: sub/s 0 \".\" \"s.zmbl\"\nend:\n" +
           sections + equations + "endmodule:\n";
}

const char *const signalsAndActions =
    "signals: 4\n"
    "0: input: I 0 pure: bool: 0\n"
    "1: output: O 2 pure:\n"
    "2: inputoutput: X 3 4 pure:\n"
    "3: local: pure: %name: L%\n"
    "end:\n"
    "variables: 2\n"
    "0: $0 %sigbool: 0%\n"
    "1: $1 %count:%\n"
    "end:\n"
    "actions: 5\n"
    "0: present: 0\n"
    "1: present: 0\n"
    "2: output: 1\n"
    "3: call: $1 (1) (#7)\n"
    "4: output: 2\n"
    "end:\n";

}  // namespace

TEST(BleskReader, PresenceTestsShareOneCallNumberAndOtherActionsGetTheirOwn) {
    std::string text = ModuleText(signalsAndActions,
                              "equations: 5\nregisters: 1\nreturn: 0 0\nhalting: 0\n"
                              "0: wire: and:(@0, 4)\n"
                              "1: wire: or:(@0, @1)\n"
                              "2: act:0 cond:0\n"
                              "3: act:2 cond:1\n"
                              "4: reg1: @2\n"
                              "end:\n");
    std::vector<int> calls;
    ASSERT_TRUE(Read(text, [&](Module &m) {
        // The cast is unchecked, so only an action expression may be passed. The second argument
        // of equation 0 is a reference to equation 4 and would not do.
        auto call = [](Expression *e) { return static_cast<ActionExpression *>(e)->NumCall(); };
        auto *and0 = static_cast<FunctionCallExpression *>(static_cast<WireEquation &>(m.EquationOfIndex(0)).GetExpression());
        auto *or1 = static_cast<FunctionCallExpression *>(static_cast<WireEquation &>(m.EquationOfIndex(1)).GetExpression());
        calls.push_back(call(and0->Arguments()[0]));
        calls.push_back(call(or1->Arguments()[0]));
        calls.push_back(call(or1->Arguments()[1]));
        calls.push_back(static_cast<ActionEquation &>(m.EquationOfIndex(2)).GetActionExpression()->NumCall());
        calls.push_back(static_cast<ActionEquation &>(m.EquationOfIndex(3)).GetActionExpression()->NumCall());
        calls.push_back(call(static_cast<RegisterEquation &>(m.EquationOfIndex(4)).GetInput()));
        // Only the expressions that took a number of their own are listed.
        EXPECT_EQ(m.actionExpressions.size(), 4u);
        // Of the five equations two are wires, two are actions and one is a register. The real
        // wires are all but the register, hence 4.
        EXPECT_EQ(m.wires.size(), 2u);
        EXPECT_EQ(m.registers.size(), 1u);
        EXPECT_EQ(m.equations->GetNumberOfRealWires(), 4);
    }));
    // action 0 everywhere shares number 0; action 1 (another presence test) has its own; each output
    // use has its own.
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 1, 0, 2, 3}));
}

TEST(BleskReader, NegationMarksAndConstantWires) {
    std::string text = ModuleText("", "equations: 7\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
                                  "0: wire: $0\n1: wire: !$0\n2: wire: $1\n3: wire: !$1\n4: wire: $5\n"
                                  "5: wire: 0\n6: wire: ! ! 0\nend:\n");
    std::vector<int> negative;
    // The flag is 1 for $0 and $5 and 0 for $1, and a mark in front of $0 or $1 turns it round. On
    // the plain reference to wire 0 the flag is 0, and two marks give 1, so they do not cancel
    // out.
    ASSERT_TRUE(Read(text, [&](Module &m) {
        for (int i = 0; i < 7; ++i)
            negative.push_back(static_cast<WireEquation &>(m.EquationOfIndex(i)).GetExpression()->IsNegative());
    }));
    // A double mark is one mark; $0 and $5 stand for 0 unmarked, $1 marked.
    EXPECT_EQ(negative, (std::vector<int>{1, 0, 0, 1, 1, 0, 1}));
}

TEST(BleskReader, EquationsGoToTheirInstanceOnlyWithHierarchy) {
    std::string text = ModuleText("", "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 1\n"
                                  "0: wire: $1\n1: wire: 0 %inst: 1%\nend:\n");
    for (bool hierarchy : {false, true}) {
        std::vector<int> instances;
        ASSERT_TRUE(Read(text, [&](Module &m) {
            for (int i = 0; i < 2; ++i) instances.push_back(m.EquationOfIndex(i).GetInstanceIndex().Value());
        }, false, hierarchy));
        EXPECT_EQ(instances, (std::vector<int>{0, hierarchy ? 1 : 0})) << "hierarchy " << hierarchy;
    }
}

TEST(BleskReader, SignalsVariablesAndCounters) {
    std::string text = ModuleText(signalsAndActions, "");
    ASSERT_TRUE(Read(text, [&](Module &m) {
        EXPECT_EQ(m.inputs.size(), 1u);
        EXPECT_EQ(m.outputs.size(), 1u);
        EXPECT_EQ(m.inputoutputs.size(), 1u);
        EXPECT_STREQ(m.inputoutputs[0]->InName(), "X_IO_I");
        EXPECT_STREQ(m.inputoutputs[0]->OutName(), "X_IO_O");
        // The inputoutput has two action numbers, 3 and 4, and the first is the input side.
        EXPECT_EQ(m.inputoutputs[0]->InputActionIndex().Value(), 3);
        EXPECT_STREQ(m.FindSignal(Index(3, 0))->name, "L");
        int inputs = 0, outputs = 0, locals = 0;
        for (int i = 0; i < m.signals->Count(); ++i) {
            const Signal &s = *m.signals->Get(i);
            inputs += s.isInput != 0;
            outputs += s.isOutput != 0;
            locals += s.Kind() == LocalSignalType;
        }
        EXPECT_EQ(inputs, 2);
        EXPECT_EQ(outputs, 2);
        EXPECT_EQ(locals, 1);
        EXPECT_EQ(m.FindVariable(Index(0, 0))->kind, SignalStatusKind);
        Variable *counted = m.FindVariable(Index(1, 0));
        ASSERT_EQ(counted->kind, CounterKind);
        ASSERT_NE(counted->counter, nullptr);
        EXPECT_STREQ(counted->counter->Name(), "counter_Z1");
        // The call of action 3 sets the counter's initial value.
        EXPECT_EQ(counted->counter->GetInitialValue(), 7);
        EXPECT_EQ(m.counters->NbEntries(), 1);
        auto &call = static_cast<Call &>(*m.FindAction(3)->Body());
        // The call and the variable must point to the same counter object, not to two equal ones,
        // since the initial value set through the call is read through the variable.
        EXPECT_EQ(call.GetCounter(), counted->counter);
    }));
}

TEST(BleskReader, SoftModeEchoesTheDeclarationsUpToTheEquations) {
    // Holds what the echo must keep character for character: the comment, the text between carets,
    // the doubled quote, the locator and the blank lines.
    const std::string declarations =
        "\n-- a comment\ninstances: 1 ^lustre text^\nroot: 0\n0: m 0 \"a\"\"b\" \"m.zmbl\" %lc: 1 1 0%\nend:\n\n";
    std::string text = "ssc4_2:\nsequential:\nmodule: m" + declarations +
                       "equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: $1\nend:\nendmodule:\n";
    for (bool soft : {true, false}) {
        std::string echo, directory;
        ASSERT_TRUE(Read(text, [&](Module &m) { directory = m.instances->Get(0)->directory; }, soft, false, &echo));
        // The echo stops short of the equations. It leaves out the sequential: line and the space
        // after module:, while the declarations come through unchanged. Outside soft mode nothing
        // is echoed.
        EXPECT_EQ(echo, soft ? "ssc4_2:\nmodule:m" + declarations : std::string());
        // A doubled quote inside a string stands for one quote, in both modes.
        EXPECT_EQ(directory, "a\"b");
    }
}

TEST(BleskReader, WithoutEquationsTheEchoRunsToTheEndOfTheModule) {
    std::string echo;
    // A module that never reaches endmodule: is refused in soft mode too.
    ASSERT_TRUE(Read("ssc5:\nmodule: m\nend_of_nothing:\n", nullptr, true, false, &echo) == false);
    ASSERT_TRUE(Read("ssc5:\nmodule: m\ninstances: 0\nroot: 0\nend:\nendmodule:\n", nullptr, true, false, &echo));
    // The echo includes endmodule: but not the line break after it, and holds nothing from the
    // refused read before.
    EXPECT_EQ(echo, "ssc5:\nmodule:m\ninstances: 0\nroot: 0\nend:\nendmodule:");
}

TEST(BleskReader, FreshNetsAreDrawnOnceAndNamePragmasKept) {
    std::string text = ModuleText("variables: 3\n0: $1\n1: $1\n2: $1\nend:\n",
                              "equations: 3\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
                              "0: wire: $1\n1: wire: $1 %name: GIVEN%\n2: wire: $1\nend:\n");
    ASSERT_TRUE(Read(text, [&](Module &m) {
        // Asking for the name draws a fresh net and stores it, so the second call must give the
        // same text and use up no further number.
        std::string first = m.EquationOfIndex(0).GetPragmaName();
        EXPECT_EQ(first, m.EquationOfIndex(0).GetPragmaName());
        EXPECT_STREQ(m.EquationOfIndex(1).Name(), "GIVEN");
        std::string second = m.EquationOfIndex(2).GetPragmaName();
        // The prefix is made from the module name m and is four characters long. The assertion
        // guards the conversion below, which would throw on a name without digits at that place.
        ASSERT_EQ(first.rfind("__m_", 0), 0u);
        int a = std::stoi(first.substr(4)), b = std::stoi(second.substr(4));
        // Equation 1 has a name of its own and draws no number, so equations 0 and 2 get
        // consecutive ones. They also start above the variable count of 3.
        EXPECT_EQ(b, a + 1);
        EXPECT_GT(a, m.variables->Count());
    }));
}

TEST(BleskReader, MissingIncarnationIsAddedOnce) {
    std::string text = ModuleText("", "equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: $1\nend:\n");
    ASSERT_TRUE(Read(text, [&](Module &m) {
        IncarnPragma *first = m.EquationOfIndex(0).GetIncarnPragma(false);
        EXPECT_EQ(first->ActionRank(), 0);
        EXPECT_EQ(first, m.EquationOfIndex(0).GetIncarnPragma(false));
        EXPECT_EQ(m.EquationOfIndex(0).Pragmas()->CountOfKind(Pragma::IncarnPragmaKind), 1);
    }));
}

TEST(BleskReader, RefusedInputsReportWhereTheyStand) {
    struct Case {
        const char *what;
        std::string text;
        const char *report;
    };
    const std::string eq = "equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n";
    const std::string eq2 = "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n";
    const std::vector<Case> cases = {
        {"a version other than ssc5 and ssc4_2", "ssc3:\nmodule: m\nendmodule:\n", "bad ssc version"},
        {"a name beginning _assign_", "ssc5:\nmodule: _assign_m\nendmodule:\n", "last token \"_assign_m\""},
        {"a carriage return", "ssc5:\r\nmodule: m\nendmodule:\n", "line 1"},
        {"an unterminated string", "ssc5:\nmodule: m\ninstances: 1\nroot: 0\n0: m 0 \"open\n", "line 5"},
        {"a float without exponent digits", ModuleText("constants: 1\n0: C $3 value: #1.5e\nend:\n", ""), "line 9"},
        {"a wire beyond the table", ModuleText("", eq + "0: wire: 1\nend:\n"), "last token \"1\""},
        {"an action beyond the table", ModuleText("", eq + "0: wire: @0\nend:\n"), "last token \"0\""},
        {"a row beyond its table", ModuleText("halts: 1\n1: \nend:\n", ""), "line 10"},
        {"types outside soft mode", ModuleText("types: 1\n0: T - - - -\nend:\n", ""), "not Pure Zembril"},
        {"a sensor outside soft mode", ModuleText("signals: 1\n0: sensor: S pure:\nend:\n", ""), "not Pure Zembril"},
        // Read as strictly as the C producer reads them.
        {"a wire that reads itself", ModuleText("", eq2 + "0: wire: $1\n1: wire: and:(0,1)\nend:\n"), "line 13"},
        {"a wire that reads an equation further down", ModuleText("", eq2 + "0: wire: 1\n1: wire: $1\nend:\n"),
         "line 12"},
        {"an action that is its own condition",
         ModuleText("actions: 1\n0: goto:\nend:\n", eq2 + "0: wire: $1\n1: act:0 cond:1\nend:\n"), "line 16"},
        {"a register that reads two wires",
         ModuleText("", "equations: 2\nregisters: 1\nreturn: 0 0\nhalting: 0\n0: wire: $1\n1: reg0: or:(0,1)\nend:\n"),
         "line 14"},
        {"a register outside the last slots",
         ModuleText("", "equations: 2\nregisters: 1\nreturn: 0 0\nhalting: 0\n0: reg0: 1\n1: wire: $1\nend:\n"),
         "line 13"},
        {"a wire that reads an action's equation outside sequential code",
         ModuleText("actions: 1\n0: goto:\nend:\n", eq2 + "0: act:0 cond:$1\n1: wire: 0\nend:\n"), "line 17"},
        {"a halt table with a row missing", ModuleText("halts: 2\n0: \nend:\n", ""), "line 10"},
        {"a locator of an instance not in the table", ModuleText("halts: 1\n0: %lc: 1 1 2%\nend:\n", ""), "line 9"},
        {"an equation without instance table",
         "ssc5:\nmodule: m\n" + eq + "0: wire: $1\nend:\nendmodule:\n", "empty instance table"},
    };
    for (const Case &c : cases) {
        std::string reports;
        // No callback is given, so the refusal has to come from reading alone. Soft mode is off,
        // which the cases with types and a sensor rely on.
        EXPECT_FALSE(Read(c.text, nullptr, false, false, nullptr, &reports)) << c.what;
        EXPECT_NE(reports.find(c.report), std::string::npos) << c.what << ": " << reports;
    }
}

}  // namespace blesk
