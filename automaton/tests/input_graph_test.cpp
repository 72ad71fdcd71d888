// Relations between inputs and the order in which the exploration splits on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automaton/circuit.h"
#include "automaton/input_graph.h"
#include "automaton/tests/circuit_fixture.h"
#include "automaton/undo.h"

using namespace trov;
using namespace trov_test;

namespace {

// Inputs Z (signal 2, net 4) and W (signal 3, net 5) besides X and Y.
const std::vector<std::string> fourInputs = {"2: input: Z 2 pure: bool: 0 0 previous: -",
                                             "3: input: W 3 pure: bool: 0 0 previous: -"};
const std::vector<std::string> fourInputNets = {"Z 0 0/0 inp: 2 ift: 2 0", "W 0 0/0 inp: 3 ift: 3 0"};

class InputGraphTest : public ::testing::Test {
protected:
    void SetUp() override { TROVUndoManager::Initialize(); }
    void TearDown() override {
        delete graph;
        delete circuit;
    }
    TROVInputGraph &Build(const std::string &relations, std::vector<std::string> nets = fourInputNets,
                          std::vector<std::string> signals = fourInputs) {
        circuit = new TROVCircuit(*ReadModule(Sc8(nets, 0, signals, relations)));
        graph = new TROVInputGraph;
        return *graph;
    }
    TROVInputNet &Input(int net) { return static_cast<TROVInputNet &>(*circuit->GetNet(net)); }
    // The split order, by signal names.
    std::string Order() {
        std::string names;
        for (int i = 0; i < graph->GetInputCount(); i++) names += graph->GetSignal(i).GetSignalName();
        return names;
    }
    std::string Pending() {
        std::string text;
        for (TROVSignalImplication *i : graph->GetPendingImplications())
            text += std::string(i->inInput->GetSignalName()) + (i->bValue ? "1" : "0");
        return text;
    }

    TROVCircuit *circuit = nullptr;
    TROVInputGraph *graph = nullptr;
};

TEST_F(InputGraphTest, SplitsStartFromTheEndOfTheCircuitOrder) {
    TROVInputGraph &g = Build("");
    EXPECT_EQ(Order(), "XYZW");
    EXPECT_EQ(g.GetNextForkingSignal().GetSignalName(), std::string("W"));
    for (int net : {0, 1, 4, 5}) {
        EXPECT_TRUE(Input(net).GetWhenTrueImplications().IsEmpty());
        EXPECT_TRUE(Input(net).GetWhenFalseImplications().IsEmpty());
    }
    EXPECT_TRUE(g.WillFork());
    EXPECT_FALSE(g.EOG());
}

// The quicksort by reachable-net count is not stable; the order it leaves decides the splits.
TEST_F(InputGraphTest, SortByReachableNets) {
    struct {
        int x, y, z, w;
        const char *order;
    } cases[] = {
        {1, 3, 2, 0, "WXZY"},
        {2, 2, 2, 2, "ZWXY"},
        {1, 0, 1, 0, "WYXZ"},
        {0, 1, 2, 3, "XYZW"},
        {3, 2, 1, 0, "WZYX"},
    };
    for (auto &c : cases) {
        Build("");
        Input(0).SetReachableNets(c.x);
        Input(1).SetReachableNets(c.y);
        Input(4).SetReachableNets(c.z);
        Input(5).SetReachableNets(c.w);
        graph->SortSignals();
        EXPECT_EQ(Order(), c.order) << c.x << c.y << c.z << c.w;
        delete graph;
        delete circuit;
        graph = nullptr;
        circuit = nullptr;
    }
}

// Three inputs with equal counts: the partition swaps the ends, then sorts overlapping halves.
TEST_F(InputGraphTest, SortOfThreeEqualCounts) {
    Build("", {"Z 0 0/0 inp: 2 ift: 2 0"}, {fourInputs[0]});
    graph->SortSignals();
    EXPECT_EQ(Order(), "YXZ");
}

TEST_F(InputGraphTest, SplitPutsMarkedInputsLast) {
    struct {
        bool x, y, z, w;
        const char *order;
    } cases[] = {
        {true, false, true, false, "WYZX"},
        {false, false, false, false, "XYZW"},
        {true, true, true, true, "XYZW"},
        {true, false, false, false, "WYZX"},
    };
    for (auto &c : cases) {
        Build("");
        Input(0).SetMark(c.x);
        Input(1).SetMark(c.y);
        Input(4).SetMark(c.z);
        Input(5).SetMark(c.w);
        graph->SplitSignals();
        EXPECT_EQ(Order(), c.order);
        delete graph;
        delete circuit;
        graph = nullptr;
        circuit = nullptr;
    }
}

// X => Y: X present makes Y pending as present, Y absent makes X pending as absent.
TEST_F(InputGraphTest, ImplicationGivesValuesWithoutSplits) {
    TROVInputGraph &g = Build("implications: 1\n0: 0 1\nend:\n", {}, {});
    ASSERT_EQ(Order(), "XY");
    EXPECT_EQ(Input(0).GetWhenTrueImplications().Length(), 1);
    EXPECT_EQ(Input(1).GetWhenFalseImplications().Length(), 1);
    Input(0).SetReachableNets(1);
    g.SortSignals();
    ASSERT_EQ(Order(), "YX");

    TROVUndoManager::PushUndoBlockStack();
    TROVUndoManager::SaveForUndo(g);
    g.StepInTrueBranch();
    Input(0).SetOutputValue(true);
    EXPECT_EQ(Pending(), "Y1");
    EXPECT_FALSE(g.WillFork());
    EXPECT_FALSE(g.EOG());
    TROVSignalImplication &next = g.GetNextPendingImplication();
    EXPECT_EQ(next.inInput, &Input(1));
    g.StepForward();
    Input(1).SetOutputValue(next.bValue);
    EXPECT_TRUE(g.WillFork());
    EXPECT_TRUE(g.EOG());
    TROVUndoManager::PopUndoBlockStack();

    // Back at the split: nothing pending, X next again.
    EXPECT_EQ(Pending(), "");
    EXPECT_EQ(g.GetNextForkingSignal().GetSignalName(), std::string("X"));
    g.StepInFalseBranch();
    EXPECT_EQ(Pending(), "");

    // On Y's side the implication runs backwards.
    Input(0).SetReachableNets(0);
    Input(1).SetReachableNets(1);
    g.SortSignals();
    g.StepInFalseBranch();
    EXPECT_EQ(Pending(), "X0");
}

TEST_F(InputGraphTest, ExclusionMakesTheOthersAbsentInOrder) {
    TROVInputGraph &g = Build("exclusions: 1\n0: (0,1,2)\nend:\n");
    // X first: sort puts it at the end.
    Input(0).SetReachableNets(5);
    g.SortSignals();
    g.StepInTrueBranch();
    EXPECT_EQ(Pending(), "Y0Z0");
    // Each unordered pair leaves one entry in each direction.
    EXPECT_EQ(Input(1).GetWhenTrueImplications().Length(), 2);
    EXPECT_TRUE(Input(5).GetWhenTrueImplications().IsEmpty());
    // A pending value whose input got known meanwhile is dropped.
    Input(1).SetOutputValue(true);
    EXPECT_FALSE(g.WillFork());
    EXPECT_EQ(Pending(), "Z0");
    Input(4).SetOutputValue(false);
    EXPECT_TRUE(g.WillFork());
}

// Skipped implications (a signal without input net) are reported once.
TEST_F(InputGraphTest, ImplicationOfANonInputWarnsOnce) {
    testing::internal::CaptureStderr();
    Build("implications: 2\n0: 0 2\n1: 2 1\nend:\n", {"L 0 0/0 sp: 2 0"}, {"2: local: L pure: previous: -"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "*** trov warning: all input signals are not used.\n");
    EXPECT_TRUE(Input(0).GetWhenTrueImplications().IsEmpty());
}

TEST_F(InputGraphTest, EndOfGraphNeedsNoInputAndNothingPending) {
    TROVInputGraph &g = Build("implications: 1\n0: 1 0\nend:\n", {}, {});
    // Y, split first, implies X.
    g.StepInTrueBranch();
    Input(1).SetOutputValue(true);
    EXPECT_FALSE(g.EOG());  // X pending
    Input(0).SetOutputValue(true);
    EXPECT_TRUE(g.EOG());
    EXPECT_EQ(g.GetNextForkingPosition(), -1);
}

TEST_F(InputGraphTest, DuplicateSignalIndexIsAnInternalError) {
    std::string text = Sc8({}, 0, {}, "");
    // Both input nets name signal 0.
    text.replace(text.find("inp: 1"), 6, "inp: 0");
    EXPECT_EXIT(
        {
            circuit = new TROVCircuit(*ReadModule(text));
            TROVInputGraph g;
        },
        testing::ExitedWithCode(69), "\tTwo input signals with same index.");
}

}  // namespace
