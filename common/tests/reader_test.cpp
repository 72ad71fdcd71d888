/*
 * Feeds short textual modules to the reader and checks what comes out: the tables as they stand
 * while a module is alive, the order of the back end's hooks, and the number of syntax errors.
 * Tests pass a callback that the back end runs at the tables, where TheModulePointer and the
 * lookups by index can be used; what must outlive the module is copied into locals. The hook log,
 * the error count, the accepted headers and the action flags are globals, so the fixture puts them
 * back before each test, and a test that parses several times may have to do so itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/action.h"
#include "common/lexer.h"
#include "common/module.h"
#include "common/reader.h"
#include "common/tests/test_back_end.h"
#include "tessil/test_hooks.h"

namespace {

// The smallest equations body: one wire, which is also the halting net.
const char Body[] = "equations: 1 registers: 0 return: 0 0 halting: 0\n0: wire: $1\nend:\n";

// Each table in tables must bring its own "end:" line, since the text goes in unchanged between
// the module name and the body. Results can be joined with + to make an input of several modules.
std::string Module(const std::string &tables, const std::string &name = "M") {
    return "ssc5:\nmodule: " + name + "\n" + tables + Body + "endmodule:\n";
}

class Reader : public ::testing::Test {
protected:
    void SetUp() override {
        // The static initializer runs the call once per process, at the first test; the comma
        // operator turns it into a bool that can be stored.
        static bool keywords = (InitializeLexicalAnalyzer(), true);
        (void)keywords;
        test_back_end::Reset();
        // The count adds up over parses, so tests that expect exactly one error per input set it
        // to zero again inside their loops.
        tessil_test::syntax_errors = 0;
        FalseActionFlag = ChangeDagActionFlag = 0;
        IgnoreUninitializedResetFlag = 0;
    }
    // The flags enlarge the action table and are globals, so leaving them set would change the
    // action counts of other suites in the same program.
    void TearDown() override { FalseActionFlag = ChangeDagActionFlag = 0; }
    // Parses, looking at the module at its tables.
    int Parse(const std::string &text, std::function<void()> atTables = nullptr) {
        // Assigned even when empty: a callback left from an earlier Parse holds references to
        // locals that may be gone, and must not run again.
        test_back_end::onTables = std::move(atTables);
        // The tests rely on 0 for a parse that reached the end of the input, even after a
        // recovered error, and on 1 for one that stopped early.
        return test_back_end::Parse(text);
    }
};

// The callback runs once per module, so inputs gets one entry for each: 1 for M with its input I,
// then 0 for N, which shows that the signal counts start afresh.
TEST_F(Reader, HookOrderOfTwoModules) {
    std::vector<int> inputs;
    ASSERT_EQ(Parse(Module("signals: 1\n0: input: I - pure:\nend:\n") + Module("", "N"),
                    [&] { inputs.push_back(TheModulePointer->inputOrSensorSignals); }),
              0);
    const std::vector<std::string> once = {"CheckVersion ssc5:", "PrintHeader", "PrintTabulatedObjects",
                                           "PrintEngine", "PrintFooter"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(test_back_end::log, twice);
    EXPECT_EQ(inputs, (std::vector<int>{1, 0}));
    // The pointer is null once the parse is over, which is why module contents are looked at in
    // callbacks.
    EXPECT_EQ(TheModulePointer, nullptr);
}

// "oc5:" is not among the headers accepted after a reset. The refusal is logged between the
// version check and the header, and the module is still processed.
TEST_F(Reader, RefusedHeaderIsReportedBeforeAnythingIsPrinted) {
    Parse("oc5:\nmodule: M\n" + std::string(Body) + "endmodule:\n");
    // ASSERT leaves the test here if the log is too short; the three indexed reads below would
    // otherwise go past its end.
    ASSERT_GE(test_back_end::log.size(), 3u);
    EXPECT_EQ(test_back_end::log[0], "CheckVersion oc5:");
    EXPECT_EQ(test_back_end::log[1], "BadVersion");
    EXPECT_EQ(test_back_end::log[2], "PrintHeader");
}

// Starting from -1 makes the test fail if the callback never runs. The second parse, without the
// word, shows that the setting does not carry over from one module to the next.
TEST_F(Reader, SequentialHeader) {
    int sequential = -1;
    Parse("ssc5: sequential:\nmodule: M\n" + std::string(Body) + "endmodule:\n", [&] { sequential = TheModulePointer->sequential; });
    EXPECT_EQ(sequential, 1);
    Parse(Module(""), [&] { sequential = TheModulePointer->sequential; });
    EXPECT_EQ(sequential, 0);
}

// A table declared with count 0 stays null, while the action table exists even when the input has
// none, because the two flags need slots in it.
TEST_F(Reader, TablesOfCountZeroAndAbsentActions) {
    bool checked = false;
    // With both flags set the table gets three slots beyond the declared ones: 0 + 3 = 3 here.
    FalseActionFlag = ChangeDagActionFlag = 1;
    Parse(Module("types: 0\nend:\nconstants: 0\nend:\n"), [&] {
        EXPECT_EQ(TheModulePointer->types, nullptr);
        EXPECT_EQ(TheModulePointer->constants, nullptr);
        ASSERT_NE(TheModulePointer->actions, nullptr);
        EXPECT_EQ(TheModulePointer->actions->Count(), 3);
        EXPECT_EQ(NumberOfUsefullActions, 3);
        checked = true;
    });
    // Expectations inside a callback prove nothing if it is never called; the flag, set on its
    // last line, catches that.
    EXPECT_TRUE(checked);
}

// The size follows the declared count and not the lines given: 5 declared, one filled, plus the
// three extra slots makes 8.
TEST_F(Reader, ActionTableWithExtraSlots) {
    FalseActionFlag = ChangeDagActionFlag = 1;
    int count = 0;
    Parse(Module("signals: 1\n0: input: I - pure:\nend:\nactions: 5\n0: present: 0\nend:\n"),
          [&] { count = TheModulePointer->actions->Count(); });
    EXPECT_EQ(count, 8);
}

// The signals name variables and actions whose tables come later in the input. The empty "actions:
// 5" table is there to make the action numbers 1 to 4 valid.
TEST_F(Reader, Signals) {
    bool checked = false;
    Parse(Module("signals: 5\n"
                 "0: input: I 4 pure:\n"
                 "1: output: O 3 single: 0 bool: 1\n"
                 "2: local: multiple: 0 $48 %name: L%\n"
                 "3: sensor: S single: 0\n"
                 "4: inputoutput: IO 1 2 pure:\n"
                 "end:\n"
                 "variables: 2\n0: $3 %name: v%\n1: $0\nend:\n"
                 "actions: 5\nend:\n"),
          [&] {
              Signal *i = SignalOfIndex(0), *o = SignalOfIndex(1), *l = SignalOfIndex(2), *s = SignalOfIndex(3),
                     *io = SignalOfIndex(4);
              EXPECT_EQ(i->inputAction, Index(4, 0));
              // A "-" or a missing field leaves an undefined index, which is distinct from index
              // 0.
              EXPECT_TRUE(i->outputAction.IsUndefined());
              EXPECT_TRUE(i->boolean.IsUndefined());
              EXPECT_TRUE(i->pure && i->input && !i->output);
              EXPECT_TRUE(i->type.IsUndefined());
              EXPECT_EQ(o->outputAction, Index(3, 0));
              EXPECT_TRUE(o->inputAction.IsUndefined());
              EXPECT_EQ(o->boolean, Index(1, 0));
              // The signal line gives no type: "single: 0" names variable 0, and that variable's
              // type $3 becomes the signal's. The second argument 1 of Index marks a predefined
              // "$" number.
              EXPECT_EQ(o->type, Index(3, 1));
              EXPECT_STREQ(l->name, "L");
              EXPECT_TRUE(l->multiple && l->local);
              EXPECT_EQ(l->combine, Index(48, 1));
              EXPECT_TRUE(l->inputAction.IsUndefined() && l->outputAction.IsUndefined());
              EXPECT_TRUE(s->sensor && s->single);
              EXPECT_TRUE(io->input && io->output);
              EXPECT_EQ(io->inputAction, Index(1, 0));
              EXPECT_EQ(io->outputAction, Index(2, 0));
              // I, S and IO make 3; O and IO make 2. An inputoutput signal is counted on both
              // sides.
              EXPECT_EQ(TheModulePointer->inputOrSensorSignals, 3);
              EXPECT_EQ(TheModulePointer->outputSignals, 2);
              EXPECT_EQ(TheModulePointer->locals, 1);
              EXPECT_EQ(TheModulePointer->sensors, 1);
              // Signals 0 and 4 are awaited by default; sensor 3 is left out although it counts
              // among the inputs above.
              IndexList awaited;
              awaited.Append(Index(0, 0));
              awaited.Append(Index(4, 0));
              EXPECT_EQ(PragmaList::GetAwaitedDefaultList(), awaited);
              checked = true;
          });
    EXPECT_TRUE(checked);
}

// Exec 0 joins task 0 and signal 0; execs 1 and 2 both join task 1 and signal 1, to show what
// happens when a task and a signal are used twice.
TEST_F(Reader, ExecsOfATask) {
    bool checked = false;
    Parse(Module("signals: 2\n0: return: R - pure:\n1: return: Q - pure:\nend:\n"
                 "tasks: 2\n0: RdvSendMsg () ()\n1: T ($1) ($1, $2)\nend:\n"
                 "execs: 3\n0: 0 0 () ()\n1: 1 1 () (#1, #\"s\")\n2: 1 1 () ()\nend:\n"),
          [&] {
              EXPECT_EQ(TaskOfIndex(0)->IsRdvTask(), 1);
              EXPECT_EQ(SignalOfIndex(0)->rendezvous, 1);
              EXPECT_EQ(SignalOfIndex(0)->exec, Index(0, 0));
              EXPECT_EQ(TaskOfIndex(1)->IsRdvTask(), 0);
              EXPECT_EQ(TaskOfIndex(1)->numberOfExecs, 2);
              // Ordinals count within a task, not over the table: exec 1 is the first of task 1
              // and gets 0, exec 2 gets 1.
              EXPECT_EQ(ExecOfIndex(1)->ordinal, 0);
              EXPECT_EQ(ExecOfIndex(2)->ordinal, 1);
              EXPECT_EQ(SignalOfIndex(1)->rendezvous, 0);
              // When two execs name the same signal, the later line wins: exec 2 replaces exec 1.
              EXPECT_EQ(SignalOfIndex(1)->exec, Index(2, 0));
              EXPECT_EQ(ExecOfIndex(1)->values->Length(), 2);
              checked = true;
          });
    EXPECT_TRUE(checked);
}

// Constants cover the literal forms: a sign set apart by spaces, a float suffix that is dropped
// from the text, a plain real taken as double, a doubled quote that stands for one, and a
// reference to a predefined constant.
TEST_F(Reader, Expressions) {
    bool checked = false;
    Parse(Module("constants: 5\n"
                 "0: a $1 value: # - 5\n"
                 "1: b $3 value: #-1.5f\n"
                 "2: c $4 value: #2.5\n"
                 "3: d $2 value: #\"x\"\"y\"\n"
                 "4: e $1 value: @$1\n"
                 "end:\n"
                 "functions: 1\n0: f ($1) : $1\nend:\n"
                 "variables: 1\n0: $1 value: 0(@4).x.y %name: v%\nend:\n"),
          [&] {
              auto integer = dynamic_cast<IntegerExpression *>(ConstantOfIndex(0)->value);
              ASSERT_NE(integer, nullptr);
              EXPECT_EQ(integer->Value(), -5);
              auto real = dynamic_cast<FloatExpression *>(ConstantOfIndex(1)->value);
              ASSERT_NE(real, nullptr);
              EXPECT_STREQ(real->Text(), "-1.5");
              EXPECT_TRUE(ConstantOfIndex(2)->value->IsDoubleExpression());
              EXPECT_STREQ(static_cast<StringExpression *>(ConstantOfIndex(3)->value)->Text(), "x\"y");
              EXPECT_TRUE(ConstantOfIndex(4)->value->IsConstantExpression());
              // In "0(@4).x.y" the last field is outermost: y refers to x, which refers to the
              // call of function 0 on constant 4.
              auto field = dynamic_cast<ReferenceExpression *>(VariableOfIndex(0)->initialValue);
              ASSERT_NE(field, nullptr);
              EXPECT_STREQ(field->Field(), "y");
              auto inner = dynamic_cast<const ReferenceExpression *>(&field->Referred());
              ASSERT_NE(inner, nullptr);
              EXPECT_STREQ(inner->Field(), "x");
              EXPECT_TRUE(inner->Referred().IsFunctionCallExpression());
              checked = true;
          });
    EXPECT_TRUE(checked);
}

// Action lines are given out of order (3, 4, 0) and may start with "goto:", which is not a body
// itself. The second module checks that the count of compound actions starts again.
TEST_F(Reader, ActionLines) {
    std::vector<int> compound;
    std::string first = Module("signals: 3\n0: input: I - pure:\n1: output: O - pure:\n2: output: P - pure:\nend:\n"
                               "actions: 5\n3: goto:\n4: present: 1 output: 2 %lc: 1 2 0%\n0: goto: present: 0\nend:\n");
    std::string second = Module("signals: 1\n0: input: I - pure:\nend:\nactions: 1\n0: present: 0\nend:\n", "N");
    bool checked = false;
    Parse(first + second, [&] {
        compound.push_back(TheModulePointer->compoundActions);
        // The callback also runs for module N, which has none of the actions looked up below.
        if (compound.size() > 1) return;
        // A line with "goto:" alone creates no action, so slot 3 stays empty and is not counted
        // among the useful ones.
        EXPECT_EQ(TheModulePointer->actions->Get(3), nullptr);
        Action *a = ActionOfNum(4);
        EXPECT_EQ(a->NumberOfBodies(), 2);
        EXPECT_EQ(a->First()->position, 0);
        EXPECT_EQ(a->First()->next->position, 1);
        EXPECT_EQ(a->First()->next->lc.LineNum(), 1);
        EXPECT_EQ(ActionOfNum(0)->NumberOfBodies(), 1);
        EXPECT_EQ(ActionOfNum(0)->First()->position, -1);
        EXPECT_EQ(NumberOfUsefullActions, 2);
        // Groups: the present first, the sequence last.
        EXPECT_EQ(ActionOfNum(0)->GetIndex(), Index(1, 0));
        // ActionOfNum takes the number written in the input, GetIndex gives the one after
        // renaming. Action 0 becomes 1 as a present test, and action 4 becomes 2 as a sequence.
        EXPECT_EQ(ActionOfNum(4)->GetIndex(), Index(2, 0));
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(compound, (std::vector<int>{1, 0}));
}

// The prefix "_assign_" marks a procedure as an assignment; on a function, task, signal or module
// name it is a syntax error that stops the parse.
TEST_F(Reader, AssignNamesOnlyForProcedures) {
    bool checked = false;
    EXPECT_EQ(Parse(Module("procedures: 1\n0: _assign_T ($1) ($1)\nend:\n"),
                    [&] {
                        EXPECT_EQ(ProcedureOfIndex(0)->assignFlag, 1);
                        checked = true;
                    }),
              0);
    EXPECT_TRUE(checked);
    const char *refused[] = {
        "functions: 1\n0: _assign_f () : $1\nend:\n",
        "tasks: 1\n0: _assign_t () ()\nend:\n",
        "signals: 1\n0: input: _assign_I - pure:\nend:\n",
    };
    for (const char *tables : refused) {
        tessil_test::syntax_errors = 0;
        EXPECT_EQ(Parse(Module(tables)), 1) << tables;
        EXPECT_EQ(tessil_test::syntax_errors, 1) << tables;
    }
    tessil_test::syntax_errors = 0;
    EXPECT_EQ(Parse(Module("", "_assign_M")), 1);
    EXPECT_EQ(tessil_test::syntax_errors, 1);
}

// Numbers that do not fit their tables are syntax errors, and the parse stops.
TEST_F(Reader, BadNumbers) {
    // A number must be below its table's count: "signals: 1" allows 0 and refuses 1. Other cases
    // repeat a number, use an unknown "$" number, or refer to a table that is absent, such as
    // "exclusions:" without signals. The "single: 3" case can be judged only when the variables,
    // which come later, are known.
    const char *cases[] = {
        "signals: 1\n0: input: I - pure:\n1: input: J - pure:\nend:\n",
        "signals: 0\n0: input: I - pure:\nend:\n",
        "signals: 2\n0: input: I - pure:\n0: input: J - pure:\nend:\n",
        "instances: 1 root: 1\nend:\n",
        "instances: 1 root: 0\n0: M 3 \"\" \"m.zmbl\"\nend:\n",
        "types: 1\n$0: T - - - -\nend:\n",
        "types: 1\n0: T 0 - - -\nend:\n",
        "constants: 1\n0: c 2\nend:\n",
        "constants: 1\n0: c $9\nend:\n",
        "constants: 1\n0: c $1 value: @5\nend:\n",
        "functions: 1\n0: f ($7) : $1\nend:\n",
        "variables: 1\n0: $1 value: $60()\nend:\n",
        "variables: 1\n0: $1 value: ?0\nend:\n",
        "signals: 1\n0: output: O - single: 3\nend:\nvariables: 1\n0: $1\nend:\n",
        "signals: 1\n0: output: O - single: 0\nend:\n",
        "signals: 1\n0: output: O 9 pure:\nend:\nactions: 2\nend:\n",
        "implications: 1\n0: 0 1\nend:\n",
        "exclusions: 1\n0: (0, 1)\nend:\n",
        "tasks: 1\n0: T () ()\nend:\nexecs: 1\n0: 0 0 () ()\nend:\n",
        "actions: 1\n0: present: 0\nend:\n",
        "actions: 1\n0: call: 0 () ()\nend:\n",
        "actions: 1\n0: call: $5 () ()\nend:\n",
        "actions: 1\n0: act: 1\nend:\n",
        "actions: 1\n0: reset: 0\nend:\n",
        "actions: 1\n0: if: 3\nend:\n",
        "halts: 1\n1:\nend:\n",
        "variables: 1\n0: $1\n0: $1\nend:\n",
    };
    for (const char *tables : cases) {
        tessil_test::syntax_errors = 0;
        EXPECT_EQ(Parse(Module(tables)), 1) << tables;
        // Exactly one error: the parse stops at the first and reports nothing more as a
        // consequence of it.
        EXPECT_EQ(tessil_test::syntax_errors, 1) << tables;
    }
}

TEST_F(Reader, BodiesOfEachKindAndStatements) {
    // Replaces the whole list, so every header used below has to be in it; a missing one would add
    // "BadVersion" to the log.
    test_back_end::accepted = {"oc5:", "sc6:", "lc5:", "casc5:"};
    Parse("oc5:\nmodule: A\nstates: 2 startpoint: 1 calls: 0\n0: <0>\n1: <1>\nend:\nendmodule:\n"
          "sc6:\nmodule: B\nnets: 1 registers: 0 signals: 0\n0: H halting: $0\nend:\nendmodule:\n"
          "casc5:\nmodule: C\nmodules:\nend:\ninter:\nend:\nendmodule:\n"
          "oc5:\nmodule: D\nmodules:\nend:\nendmodule:\n"
          "lc5:\nmodule: E\nstatements: 3 0: anything %name: x% at all\nendmodule:\n");
    // Each state is logged with its number, the state count and its raw text. A casc5 module has
    // hooks of its own, with no tables or footer. Module D has an accepted oc5 header but a
    // cascade body, so "BadVersion" comes after its tables, and the cascade code and footer still
    // follow.
    const std::vector<std::string> expected = {
        "CheckVersion oc5:", "PrintHeader", "PrintTabulatedObjects", "state 0 (2): <0>", "state 1 (2): <1>",
        "PrintEngine", "PrintFooter",
        "CheckVersion sc6:", "PrintHeader", "PrintTabulatedObjects", "PrintEngine", "PrintFooter",
        "CheckVersion casc5:", "PrintCascadeHeader", "PrintCascCode",
        "CheckVersion oc5:", "PrintHeader", "PrintTabulatedObjects", "BadVersion", "PrintCascCode", "PrintFooter",
        "CheckVersion lc5:", "PrintHeader", "PrintTabulatedObjects", "PrintEngine", "PrintFooter",
    };
    EXPECT_EQ(test_back_end::log, expected);
    // The free text after "statements:" is skipped up to "endmodule:", so neither its words nor
    // its count of 3 cause an error.
    EXPECT_EQ(tessil_test::syntax_errors, 0);
}

// A syntax error at the token after the tables is reported after the tables are written, as it
// comes after them in the input; the module then ends without body nor footer.
TEST_F(Reader, ErrorAfterTheTablesComesAfterThem) {
    int errorsAtTables = -1;
    Parse("ssc5:\nmodule: M\nendmodule:\n", [&] { errorsAtTables = tessil_test::syntax_errors; });
    // The count is copied inside the callback because the order is what matters: still 0 at the
    // tables, 1 once the parse is over.
    EXPECT_EQ(errorsAtTables, 0);
    EXPECT_EQ(tessil_test::syntax_errors, 1);
    EXPECT_EQ(test_back_end::log, (std::vector<std::string>{"CheckVersion ssc5:", "PrintHeader", "PrintTabulatedObjects"}));
}

// A cascade's modules follow one another under one header word; each is a module of its own, with
// no tables nor footer.
TEST_F(Reader, EachModuleOfACascadeInTurn) {
    test_back_end::accepted = {"casc5:"};
    // Everything after a module's name line, so that the header word can be written once and the
    // names varied.
    const std::string module = "modules:\nend:\ninter:\nend:\nendmodule:\n";
    EXPECT_EQ(Parse("casc5:\nmodule: C\n" + module + "module: D\n" + module + "module: E\n" + module), 0);
    EXPECT_EQ(test_back_end::names, (std::vector<std::string>{"C", "D", "E"}));
    std::vector<std::string> expected;
    // The version check is logged for each module, although the header word stands in the input
    // once.
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), {"CheckVersion casc5:", "PrintCascadeHeader", "PrintCascCode"});
    EXPECT_EQ(test_back_end::log, expected);
    EXPECT_EQ(TheModulePointer, nullptr);
}

// Three statements are announced, one is begun, and "endmodule:" never comes. The result of the
// parse is left unchecked; what counts is that no error is reported.
TEST_F(Reader, StatementsCutByTheEndOfInputEndSilently) {
    test_back_end::accepted = {"lc5:"};
    Parse("lc5:\nmodule: E\nstatements: 3 0: anything");
    EXPECT_EQ(tessil_test::syntax_errors, 0);
}

TEST_F(Reader, RecoveryAfterTheTablesOnly) {
    // An error in the body skips to "endmodule:" and goes on; one in a table stops the parse.
    EXPECT_EQ(Parse("ssc5:\nmodule: M\nequations: x\nendmodule:\n" + Module("", "N")), 0);
    EXPECT_EQ(tessil_test::syntax_errors, 1);
    // The footer can only be N's, as a module with an error after its tables ends without one; so
    // the parse did go on to N.
    EXPECT_EQ(test_back_end::log.back(), "PrintFooter");
    // Empties the log, so that the comparison below sees the second parse alone.
    test_back_end::Reset();
    EXPECT_EQ(Parse("ssc5:\nmodule: M\nsignals: x\nendmodule:\n" + Module("", "N")), 1);
    // With the error inside a table, not even the tables hook of M runs, and N is never reached.
    EXPECT_EQ(test_back_end::log, (std::vector<std::string>{"CheckVersion ssc5:", "PrintHeader"}));
}

TEST_F(Reader, PragmasWhereNoneAreTakenJoinTheNextItem) {
    std::string name;
    Parse("ssc5: %name: early%\nmodule: M %lc: 1 1 0%\nvariables: 1\n0: $1\nend:\n" + std::string(Body) +
              "endmodule:\n",
          [&] { name = VariableOfIndex(0)->name ? VariableOfIndex(0)->name : ""; });
    EXPECT_EQ(name, "early");
}

// Pragmas still waiting when a module ends (after its last item, in a skipped body or before an
// error's "endmodule:") belong to no item: the next module's first item does not get them.
TEST_F(Reader, PragmasWaitingAtTheEndOfAModuleAreDropped) {
    const std::string second = "ssc5:\nmodule: N\nvariables: 1\n0: $1\nend:\n" + std::string(Body) + "endmodule:\n";
    const std::string firsts[] = {
        "ssc5:\nmodule: M\n" + std::string(Body) + "%name: stray%\nendmodule:\n",
        "lc5:\nmodule: M\nstatements: 1 0: anything %name: stray%\nendmodule:\n",
        "ssc5:\nmodule: M\nequations: x %name: stray%\nendmodule:\n",
    };
    for (const std::string &first : firsts) {
        // Adds the input to failure messages, which would otherwise not tell the three cases
        // apart.
        SCOPED_TRACE(first);
        std::vector<std::string> names;
        Parse(first + second, [&] {
            // The first modules have no variables table, so this skips them; looking up variable 0
            // there would go through a null table.
            if (TheModulePointer->variables)
                names.push_back(VariableOfIndex(0)->name ? VariableOfIndex(0)->name : "(none)");
        });
        // One entry exactly: it also shows that N was reached after each kind of ending.
        EXPECT_EQ(names, std::vector<std::string>{"(none)"});
    }
}

// Readers open at once over inputs of their own: the one made first reads its own input from its
// start after the others have read theirs whole, and each gives its own modules in order.
TEST_F(Reader, ReadersOpenAtOnceReadTheirOwnInputs) {
    const std::string first = "%name: before% " + Module("", "A") + Module("", "B");
    const std::string second = "\n\n" + Module("signals: 1\n0: input: I - pure:\nend:\n", "C");
    const std::string third = Module("", "D") + "-- the end\n";
    ASSERT_EQ(test_back_end::ParseSideBySide({first, second, third}), 0);
    // The first input is read last, after D and C, and still gives both of its modules in order.
    EXPECT_EQ(test_back_end::names, (std::vector<std::string>{"D", "C", "A", "B"}));
    EXPECT_EQ(tessil_test::syntax_errors, 0);
}

}  // namespace
