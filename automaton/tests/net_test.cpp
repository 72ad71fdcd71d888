// Three-valued nets: deciding and final values, blocking, undo, and what each kind does when it
// is released.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "automaton/circuit.h"
#include "automaton/net_kinds.h"
#include "automaton/options.h"
#include "automaton/tests/circuit_fixture.h"
#include "automaton/undo.h"

// Leaks kept: the automaton generator keeps its circuit, its undo log and what it read for the
// whole run.

using namespace trov;
using namespace trov_test;

namespace {

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        TROVUndoManager::Initialize();
        atTheCurrentAutomatonThread = &thread;
    }
    void TearDown() override {
        FreeThread(thread);
        tnlThePendingTestNetList.Clear();
        delete circuit;
        TROVOptions::bSimul = 0;
    }
    TROVCircuit &Build(const std::vector<std::string> &nets, int registers = 0,
                       const std::vector<std::string> &extraSignals = {}) {
        circuit = new TROVCircuit(*ReadModule(Sc8(nets, registers, extraSignals)));
        return *circuit;
    }
    TROVNet &X() { return *circuit->GetNet(0); }
    TROVNet &Y() { return *circuit->GetNet(1); }

    TROVCircuit *circuit = nullptr;
    TROVAutomatonThread thread;
};

struct DecideCase {
    const char *expr;      // the expression of net 4 (X is net 0, Y net 1)
    const char *releases;  // inputs decided in order: "X1" sets X true
    const char *values;    // value of net 4 after each release
};

// AND nets finish true and are decided by a false operand, OR nets finish false and are decided
// by a true operand; negation swaps what decides.
const DecideCase decideCases[] = {
    {"and: (0 !1)", "X1 Y1", "UF"},  // X true is not deciding; Y true is, through the negation
    {"and: (0 !1)", "X1 Y0", "UT"},  // no operand decides: the final value
    {"and: (0 !1)", "X0 Y0", "FF"},  // decided at once; the later release changes nothing
    {"and: (0 !1)", "Y1 X1", "FF"},
    {"or: (0 1)", "X1 Y0", "TT"},
    {"or: (0 1)", "X0 Y0", "UF"},
    {"or: (!0 1)", "X1 Y0", "UF"},
    {"or: (!0 1)", "X0", "T"},
    {"0", "X1", "T"},                // a single reference copies
    {"0", "X0", "F"},
    {"!0", "X1", "F"},
    {"!0", "X0", "T"},
    {"and: (0 0)", "X1", "T"},       // counted twice, both decrements come from one release
    {"or: (0 0)", "X0", "F"},
    {"and: (0 0)", "X0", "F"},
    {"and: ()", "X1 Y1", "UU"},      // no predecessor: never known by propagation
    {"or: (!1)", "Y0", "T"},
};

TEST_F(NetTest, DecidingAndFinalValues) {
    for (const DecideCase &c : decideCases) {
        SCOPED_TRACE(std::string(c.expr) + " with " + c.releases);
        Build({std::string("N 0 0/0 ") + c.expr});
        TROVNet &n = *circuit->GetNet(4);
        std::istringstream releases(c.releases);
        std::string r, values;
        while (releases >> r) {
            Decide(r[0] == 'X' ? X() : Y(), r[1] == '1');
            values += ValueOf(n);
        }
        EXPECT_EQ(values, c.values);
        delete circuit;
        circuit = nullptr;
    }
}

TEST_F(NetTest, InitialCountsAndFinalValues) {
    Build({"A 0 0/0 and: (0 1 0)", "O 0 0/0 access: (0 1) or: (1)", "C 0 0/0 !1", "E 0 0/0 or: ()",
           "R 0 0/0 reg: $1 4"}, 1);
    struct {
        int net;
        bool final;
        int preds, blocking;
    } expected[] = {{4, true, 3, 0}, {5, false, 1, 2}, {6, false, 1, 0}, {7, false, 0, 0}, {8, false, 1, 0}};
    for (auto &e : expected) {
        TROVNet &n = *circuit->GetNet(e.net);
        EXPECT_EQ(n.GetFinalValue(), e.final) << e.net;
        EXPECT_EQ(n.GetInitialPredecessors(), e.preds) << e.net;
        EXPECT_EQ(n.GetInitialBlockingPredecessors(), e.blocking) << e.net;
        // Linking raised the remaining counts to the initial ones.
        EXPECT_EQ(n.GetRemainingPredecessors(), e.preds) << e.net;
        EXPECT_EQ(n.GetRemainingBlockingPredecessors(), e.blocking) << e.net;
    }
    EXPECT_EQ(circuit->GetPredefinedNet(0)->GetValue(), false);
    EXPECT_EQ(circuit->GetPredefinedNet(1)->GetValue(), true);
    EXPECT_TRUE(circuit->GetPredefinedNet(1)->IsValueComputed());
}

// A decided OR ignores its later operands without recording anything.
TEST_F(NetTest, ComputedNetIgnoresLaterReleases) {
    Build({"N 0 0/0 or: (0 1)"});
    TROVNet &n = *circuit->GetNet(4);
    TROVUndoManager::PushUndoBlockStack();
    Decide(X(), true);
    EXPECT_EQ(ValueOf(n), "T");
    int records = TROVUndoManager::TopBlockCount();
    int remaining = n.GetRemainingPredecessors();
    Decide(Y(), false);
    // Only Y's own record is added.
    EXPECT_EQ(TROVUndoManager::TopBlockCount(), records + 1);
    EXPECT_EQ(n.GetRemainingPredecessors(), remaining);
    TROVUndoManager::PopUndoBlockStack();
}

// A net known before the nets of its access list waits for them; its successors see its value
// only after the last blocking release.
TEST_F(NetTest, BlockingPredecessorsHoldTheRelease) {
    Build({"N 0 0/0 access: (1) 0", "M 0 0/0 4"});
    TROVNet &n = *circuit->GetNet(4), &m = *circuit->GetNet(5);
    int remaining = circuit->RemainingNetCount().Get();
    Decide(X(), true);
    EXPECT_EQ(ValueOf(n), "T");
    EXPECT_EQ(ValueOf(m), "U");
    EXPECT_EQ(circuit->RemainingNetCount().Get(), remaining);
    Decide(Y(), false);
    EXPECT_EQ(ValueOf(m), "T");
    EXPECT_EQ(n.GetRemainingBlockingPredecessors(), 0);
    EXPECT_EQ(circuit->RemainingNetCount().Get(), remaining - 2);
}

TEST_F(NetTest, UndoRestoresEveryNetForTheOtherBranch) {
    Build({"N 0 0/0 and: (0 !1)", "M 0 0/0 access: (1) or: (4 0)"});
    TROVNet &n = *circuit->GetNet(4), &m = *circuit->GetNet(5);
    TROVUndoManager::PushUndoBlockStack();
    Decide(X(), true);
    Decide(Y(), false);
    EXPECT_EQ(ValueOf(n) + ValueOf(m), "TT");
    TROVUndoManager::PopUndoBlockStack();
    for (int k = 0; k < 6; k++) EXPECT_EQ(ValueOf(*circuit->GetNet(k)), "U") << k;
    EXPECT_EQ(n.GetRemainingPredecessors(), 2);
    EXPECT_EQ(m.GetRemainingPredecessors(), 2);
    EXPECT_EQ(m.GetRemainingBlockingPredecessors(), 1);
    Decide(X(), false);
    Decide(Y(), false);
    EXPECT_EQ(ValueOf(n) + ValueOf(m), "FF");
}

// A chain of copies longer than an undo block: the release runs without native recursion and
// the pop restores every link of the chain.
TEST_F(NetTest, LongChainReleasesAndUndoesAcrossBlocks) {
    const int length = 100000;
    std::vector<std::string> nets;
    nets.push_back("C 0 0/0 0");
    for (int i = 1; i < length; i++) nets.push_back("C 0 0/0 !" + std::to_string(3 + i));
    Build(nets);
    TROVUndoManager::PushUndoBlockStack();
    Decide(X(), true);
    // An odd number of negations after the copy of X.
    EXPECT_EQ(ValueOf(*circuit->GetNet(3 + length)), "F");
    EXPECT_EQ(ValueOf(*circuit->GetNet(2 + length)), "T");
    EXPECT_GT(TROVUndoManager::BlockCount(), 1);
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(TROVUndoManager::BlockCount(), 1);
    for (int k = 4; k < 4 + length; k++) {
        ASSERT_EQ(ValueOf(*circuit->GetNet(k)), "U") << k;
        ASSERT_EQ(circuit->GetNet(k)->GetRemainingPredecessors(), 1) << k;
    }
}

// Release is depth first in list order: the actions of a branch appear in the order their nets
// become ready.
TEST_F(NetTest, ActionsAreAppendedDepthFirst) {
    Build({"A 0 0/0 act: 2 0 0", "B 0 0/0 act: 3 0 4", "C 0 0/0 act: 4 0 0", "D 0 0/0 act: 2 0 !0"});
    Decide(X(), true);
    EXPECT_EQ(ThreadText(thread), "A2 A3 A4");
    EXPECT_EQ(circuit->RemainingRequiredNetCount().Get(), circuit->GetRequiredNetCount() - 4);
}

TEST_F(NetTest, FalseActionAppendsNothing) {
    Build({"A 0 0/0 act: 2 0 0"});
    Decide(X(), false);
    EXPECT_EQ(ThreadText(thread), "");
    EXPECT_EQ(ValueOf(*circuit->GetNet(4)), "F");
}

// With -simul a local signal's presence is an internal signal: its node comes before the
// actions its successors release.
TEST_F(NetTest, InternalSignalBeforeTheActionsItDrives) {
    TROVOptions::bSimul = 1;
    Build({"S 0 0/0 sp: 2 0", "A 0 0/0 act: 3 0 4"}, 0, {"2: local: L pure: previous: -"});
    Decide(X(), true);
    EXPECT_EQ(ThreadText(thread), "S2 A3");
}

TEST_F(NetTest, PresenceOfALocalSignalIsStandardWithoutSimul) {
    Build({"S 0 0/0 sp: 2 0"}, 0, {"2: local: L pure: previous: -"});
    EXPECT_TRUE(circuit->GetNet(4)->IsStandard());
    Decide(X(), true);
    EXPECT_EQ(ThreadText(thread), "");
}

// A test whose control is false releases false at once; one whose control is true waits in the
// pending list and its successors stay unknown.
TEST_F(NetTest, TestNetsQueueOnlyWhenReached) {
    Build({"T 0 0/0 ift: 4 0 0", "M 0 0/0 4"});
    TROVTestNet &test = static_cast<TROVTestNet &>(*circuit->GetNet(4));
    TROVNet &m = *circuit->GetNet(5);
    int remaining = circuit->RemainingNetCount().Get();

    TROVUndoManager::PushUndoBlockStack();
    Decide(X(), false);
    EXPECT_TRUE(tnlThePendingTestNetList.IsEmpty());
    EXPECT_EQ(ValueOf(m), "F");
    TROVUndoManager::PopUndoBlockStack();
    circuit->RemainingNetCount().Set(remaining);

    Decide(X(), true);
    ASSERT_EQ(tnlThePendingTestNetList.Length(), 1);
    EXPECT_EQ(tnlThePendingTestNetList.Head(), &test);
    EXPECT_EQ(ValueOf(m), "U");
    EXPECT_EQ(circuit->RemainingNetCount().Get(), remaining - 1);
    // The exploration decides the outcome and releases it.
    test.SetOutputValue(false);
    test.ReleaseValue();
    EXPECT_EQ(ValueOf(m), "F");
    EXPECT_EQ(test.GetActionIndex(), 4);
}

// A register computes its next value and passes its state value on.
TEST_F(NetTest, RegistersPassTheirStateValue) {
    Build({"R 0 0/0 reg: $1 0", "M 0 0/0 !4"}, 1);
    TROVRegisterNet &r = static_cast<TROVRegisterNet &>(*circuit->GetNet(4));
    EXPECT_TRUE(r.GetInitialValue());
    int required = circuit->RemainingRequiredNetCount().Get();
    r.SetOutputValue(true);
    r.ReleaseValue();
    EXPECT_EQ(ValueOf(*circuit->GetNet(5)), "F");
    EXPECT_EQ(ValueOf(r), "U");
    Decide(X(), false);
    EXPECT_EQ(ValueOf(r), "F");
    EXPECT_EQ(circuit->RemainingRequiredNetCount().Get(), required - 1);
}

TEST_F(NetTest, BootRegister) {
    struct {
        const char *net;
        bool boot;
    } cases[] = {
        {"BOOT_REGISTER 0 0/0 reg: $1 $0", true},
        {"BOOT_REGISTER 0 0/0 reg: $0 $0", false},   // starts false
        {"BOOT_REGISTER 0 0/0 reg: $1 $1", false},   // input constant true
        {"BOOT_REGISTER 0 0/0 reg: $1 !$1", false},  // the constant's own value is what counts
        {"BOOT_REGISTER 0 0/0 reg: $1 0", false},    // input not constant
        {"OTHER 0 0/0 reg: $1 $0", false},
    };
    for (auto &c : cases) {
        Build({c.net}, 1);
        EXPECT_EQ(static_cast<TROVRegisterNet *>(circuit->GetNet(4))->IsBootRegister(), c.boot) << c.net;
        delete circuit;
        circuit = nullptr;
    }
}

TEST_F(NetTest, ImplicationsAreKeptOncePerNetAndValue) {
    Build({});
    TROVInputNet &x = static_cast<TROVInputNet &>(X());
    TROVInputNet &y = static_cast<TROVInputNet &>(Y());
    x.AddWhenTrueImplication(y, false);
    x.AddWhenTrueImplication(y, false);
    x.AddWhenTrueImplication(y, true);
    x.AddWhenFalseImplication(y, false);
    ASSERT_EQ(x.GetWhenTrueImplications().Length(), 2);
    EXPECT_FALSE(x.GetWhenTrueImplications().Head()->bValue);
    EXPECT_EQ(x.GetWhenFalseImplications().Length(), 1);
    x.RemoveImplications();
    EXPECT_TRUE(x.GetWhenTrueImplications().IsEmpty());
    EXPECT_TRUE(x.GetWhenFalseImplications().IsEmpty());
}

// Marking counts, for each required net, the nets it depends on that are not known yet.
TEST_F(NetTest, MarkingCountsReachingRequiredNets) {
    Build({"W 0 0/0 or: (0 1)", "A 0 0/0 act: 2 0 4", "B 0 0/0 act: 3 0 !4", "C 0 0/0 act: 4 0 and: (4 0)",
           "U 0 0/0 0"});
    Decide(Y(), false);
    // A second marking of the same state finds the same counts: the marks of the first one do not
    // stop its walks, and its counts start again.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        circuit->CountRequiredNetsOfInputs();
        EXPECT_EQ(circuit->GetNet(4)->GetReachableNets(), 3);  // W reached by A, B and C
        // X is reached twice by C (directly and through W) but counted once per pass.
        EXPECT_EQ(X().GetReachableNets(), 3);
        EXPECT_EQ(Y().GetReachableNets(), 0);                  // known before marking
        EXPECT_FALSE(Y().GetMark());
        EXPECT_TRUE(X().GetMark());
        EXPECT_EQ(circuit->GetNet(8)->GetReachableNets(), 0);  // U: nothing required depends on it
    }
}

// Once the nets a required net depends on are known, a later marking no longer counts it.
TEST_F(NetTest, MarkingFollowsWhatIsKnown) {
    Build({"W 0 0/0 or: (0 1)", "A 0 0/0 act: 2 0 4"});
    circuit->CountRequiredNetsOfInputs();
    EXPECT_EQ(X().GetReachableNets(), 1);  // through W, by the pass of A
    EXPECT_TRUE(X().GetMark());
    Decide(X(), true);
    circuit->CountRequiredNetsOfInputs();
    EXPECT_EQ(X().GetReachableNets(), 0);
    EXPECT_FALSE(X().GetMark());
    EXPECT_EQ(Y().GetReachableNets(), 0);  // W was decided by X
    EXPECT_FALSE(Y().GetMark());
}

// A marked net stops the walk: nets behind it stay unmarked.
TEST_F(NetTest, MarkingWithoutCounting) {
    struct {
        bool wMarkedBefore;
        const char *marks;  // nets X Y K0 K1 W A U
    } cases[] = {{false, "1100110"}, {true, "0000110"}};
    for (auto &c : cases) {
        Build({"W 0 0/0 or: (0 1)", "A 0 0/0 act: 2 0 !4", "U 0 0/0 1"});
        for (int k = 0; k < circuit->GetNetCount(); k++) circuit->GetNet(k)->ReinitMark();
        circuit->GetNet(4)->SetMark(c.wMarkedBefore);
        circuit->GetNet(5)->MarkPredecessorsWithoutCountingReachableNets();
        std::string marks;
        for (int k = 0; k < circuit->GetNetCount(); k++) marks += circuit->GetNet(k)->GetMark() ? "1" : "0";
        EXPECT_EQ(marks, c.marks);
        delete circuit;
        circuit = nullptr;
    }
}

}  // namespace
