#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/action.h"
#include "common/lexer.h"
#include "common/module.h"
#include "common/reader.h"
#include "common/tests/test_back_end.h"
#include "tessil/test_hooks.h"

namespace {

// Declarations shared by the cases: signals I (input), O (output, valued by v1), S (sensor of
// v2); variables v0 (no initial value), v1, v2, b (a presence flag: sigbool); a procedure P and
// an assignment procedure; a task T with one exec of two reference and two value arguments.
const char Tables[] =
    "procedures: 2\n0: P ($1) ($1)\n1: _assign_x ($1) ($1)\nend:\n"
    "signals: 4\n0: input: I - pure:\n1: output: O - single: 1\n2: sensor: S single: 2\n"
    "3: return: R - pure:\nend:\n"
    "variables: 4\n0: $1\n1: $1 value: #0\n2: $1\n3: $0 %sigbool: 0%\nend:\n"
    "tasks: 1\n0: T ($1, $1) ($1, $1)\nend:\n"
    "execs: 1\n0: 0 3 (0, 2) (1, $1(2, 1))\nend:\n";

class ActionModel : public ::testing::Test {
protected:
    void SetUp() override {
        static bool keywords = (InitializeLexicalAnalyzer(), true);
        (void)keywords;
        test_back_end::Reset();
        test_back_end::accepted = {"oc5:", "ssc5:"};
        tessil_test::syntax_errors = 0;
    }
    void TearDown() override { FalseActionFlag = ChangeDagActionFlag = IgnoreUninitializedResetFlag = 0; }
    // Reads an oc module of these actions and runs the check at its tables.
    void Read(const std::string &actions, std::function<void()> check, bool ocMode) {
        FalseActionFlag = ChangeDagActionFlag = ocMode;
        IgnoreUninitializedResetFlag = ocMode;
        bool ran = false;
        test_back_end::onTables = [&] {
            check();
            ran = true;
        };
        test_back_end::Parse(std::string(ocMode ? "oc5:" : "ssc5:") + "\nmodule: M\n" + Tables + actions +
                             "states: 1 startpoint: 0 calls: 0\n0: <0>\nend:\nendmodule:\n");
        EXPECT_TRUE(ran);
        EXPECT_EQ(tessil_test::syntax_errors, 0);
    }
    static std::string Text(IndexList *list) {
        std::string text;
        IndexListIterator next(*list);
        while (Index *i = next()) text += (text.empty() ? "" : " ") + std::to_string(i->Value());
        delete list;
        return text;
    }
};

TEST_F(ActionModel, PredefinedActionsOfAutomatonCode) {
    Read("actions: 3\n0: present: 0\n1: output: 1\n2: if: @$1\nend:\n", [] {
        EXPECT_EQ(TheModulePointer->actions->Count(), 6);
        EXPECT_TRUE(ActionOfNum(3)->First()->IsChangeDag() && !ActionOfNum(3)->First()->IsChangeToOpenDag());
        EXPECT_TRUE(ActionOfNum(4)->First()->IsChangeToOpenDag());
        EXPECT_TRUE(ActionOfNum(5)->First()->IsIf());
        EXPECT_EQ(ChangeToClosedDagActionIndex, Index(3, 0));
        EXPECT_EQ(ChangeToOpenDagActionIndex, Index(4, 0));
        EXPECT_EQ(FalseActionIndex, Index(5, 0));
        const int renumbered[][2] = {{4, 1}, {3, 2}, {5, 3}, {0, 4}, {1, 5}, {2, 6}};
        for (auto &r : renumbered) EXPECT_EQ(ActionOfNum(r[0])->GetIndex(), Index(r[1], 0)) << r[0];
        EXPECT_EQ(NumberOfUsefullActions, 6);
    }, true);
}

TEST_F(ActionModel, WithoutAutomatonFlagsTheFirstPresentIsOne) {
    Read("actions: 2\n0: output: 1\n1: present: 0\nend:\n", [] {
        EXPECT_EQ(TheModulePointer->actions->Count(), 2);
        EXPECT_EQ(ActionOfNum(1)->GetIndex(), Index(1, 0));
        EXPECT_EQ(ActionOfNum(0)->GetIndex(), Index(2, 0));
    }, false);
}

TEST_F(ActionModel, GroupsInRenumberingOrder) {
    // One action of every kind, written in the reverse of the group order; within a group the
    // input order holds.
    Read("actions: 14\n"
         "0: act: 1\n1: reset: 1\n2: return: 0\n3: activate: 0\n4: suspend: 0\n5: kill: 0\n6: start: 0\n"
         "7: dsz: 0\n8: if: 0\n9: call: 0 (0) (#1)\n10: combine: 1 #3\n11: call: $0 (0) (1)\n12: output: 1\n"
         "13: present: 0\nend:\n",
         [] {
             const int order[] = {13, 12, 10, 11, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
             int expected = 1;
             for (int slot : order) EXPECT_EQ(ActionOfNum(slot)->GetIndex(), Index(expected++, 0)) << slot;
             // The assignments group holds the predefined call, the combine, not the call of P.
             EXPECT_EQ(Text(new IndexList(AssignmentIndexList, 1)), "10 11");
             EXPECT_EQ(Text(new IndexList(CallIndexList, 1)), "9");
         },
         false);
}

TEST_F(ActionModel, AssignmentProcedureCallsAreAssignments) {
    Read("actions: 2\n0: call: 1 (0) (1)\n1: call: 0 (0) (1)\nend:\n", [] {
        EXPECT_EQ(&ActionOfNum(0)->GetIndexList(), &AssignmentIndexList);
        EXPECT_EQ(&ActionOfNum(1)->GetIndexList(), &CallIndexList);
    }, false);
}

TEST_F(ActionModel, ResetsOfUninitialisedVariables) {
    // Ignored only in automaton code outside simulation: no group, no count, no number.
    Read("actions: 2\n0: reset: 0\n1: reset: 1\nend:\n", [] {
        EXPECT_TRUE(ActionOfNum(0)->IsIgnored());
        EXPECT_TRUE(ActionOfNum(0)->GetIndex().IsUndefined());
        EXPECT_FALSE(ActionOfNum(1)->IsIgnored());
        EXPECT_EQ(NumberOfUsefullActions, 4);
    }, true);
    Read("actions: 1\n0: reset: 0\nend:\n", [] { EXPECT_FALSE(ActionOfNum(0)->IsIgnored()); }, false);
    // In a sequence a reset is never ignored.
    Read("actions: 1\n0: reset: 0 reset: 0\nend:\n", [] { EXPECT_FALSE(ActionOfNum(0)->IsIgnored()); }, true);
}

TEST_F(ActionModel, ReadAndWrittenVariables) {
    Read("actions: 8\n"
         "0: call: 0 (0, 2) (1, $1(2, 1), 1)\n"
         "1: combine: 1 $50(1, 2)\n"
         "2: if: $1(1, 2)\n"
         "3: dsz: 2\n"
         "4: start: 0\n"
         "5: return: 0\n"
         "6: if: $49(3, 0)\n"
         "7: if: ?2 .f\n"
         "end:\n",
         [] {
             struct Case {
                 int slot;
                 const char *read, *written;
             };
             const Case cases[] = {
                 {0, "1 2 1 1", "0 2"},  // every argument, duplicates kept
                 {1, "1", "1"},          // a boolean or reads its first operand only; writes the signal's variable
                 {2, "1 2", ""},         // any other function reads all
                 {3, "2", "2"},
                 {4, "1 2 1", ""},       // the value arguments of its exec
                 {5, "", "0 2"},         // the reference arguments of its exec
                 {6, "", ""},            // a presence flag is no data
                 {7, "2", ""},           // a sensor reads its variable, through a field too
             };
             for (const Case &c : cases) {
                 ActionBody *b = ActionOfNum(c.slot)->First();
                 EXPECT_EQ(Text(b->ReadVariableList()), c.read) << c.slot;
                 EXPECT_EQ(Text(b->WrittenVariableList()), c.written) << c.slot;
             }
         },
         false);
}

// A call keeps its references in the order read, repeats included, however many it has.
TEST_F(ActionModel, CallsKeepTheirReferencesInOrder) {
    Read("actions: 4\n"
         "0: call: 0 () ()\n"
         "1: call: 0 (2) (1)\n"
         "2: call: 0 (2, 0, 1, 2) ()\n"
         "3: call: 1 (1) (#3) %lc: 7 8 0%\n"
         "end:\n",
         [] {
             const char *expected[] = {"", "2", "2 0 1 2", "1"};
             for (int slot = 0; slot < 4; ++slot) {
                 auto call = dynamic_cast<const Call *>(ActionOfNum(slot)->First());
                 ASSERT_NE(call, nullptr) << slot;
                 EXPECT_EQ(Text(new IndexList(call->References())), expected[slot]) << slot;
                 EXPECT_EQ(Text(call->WrittenVariableList()), expected[slot]) << slot;
             }
             // Its locator stays once its pragmas are gone.
             EXPECT_EQ(ActionOfNum(3)->First()->lc.LineNum(), 7);
         },
         false);
}

TEST_F(ActionModel, PragmaSets) {
    Read("actions: 6\n0: output: 1\n1: output: 0\n2: output: 1\n3: start: 0 kill: 0\n4: return: 0\n"
         "5: suspend: 0 activate: 0\nend:\n",
         [] {
             ListSet set(nullptr);
             for (int i = 0; i < 6; ++i) ActionOfNum(i)->FillPragmaSet(set);
             EXPECT_EQ(Text(new IndexList(set.emitted, 1)), "0 1");
             EXPECT_EQ(Text(new IndexList(set.started, 1)), "0");
             EXPECT_EQ(Text(new IndexList(set.killed, 1)), "0");
             EXPECT_EQ(Text(new IndexList(set.suspended, 1)), "0");
             EXPECT_EQ(Text(new IndexList(set.activated, 1)), "0");
         },
         false);
}

}  // namespace
