// Walks over built reaction graphs: meeting nodes of tests, call counts and shared DAGs.
#include <gtest/gtest.h>

#include <vector>

#include "automaton/automaton.h"
#include "automaton/circuit.h"
#include "automaton/tests/circuit_fixture.h"
#include "automaton/undo.h"

using namespace trov;
using namespace trov_test;

namespace {

class ReactionGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        TROVUndoManager::Initialize();
        circuit = new TROVCircuit(*ReadModule(Sc8({})));
    }
    void TearDown() override {
        for (TROVAutomatonNode *n : nodes) delete n;
        delete automaton;
        delete circuit;
    }
    // Nodes made here are not cached; the test owns them.
    template <class N> N *Keep(N *node) {
        nodes.push_back(node);
        return node;
    }
    TROVAutomatonNode *State(int target, int references) {
        TROVAutomatonNode *n = Keep(new TROVNewStateAutomatonNode(target));
        for (int i = 0; i < references; i++) n->IncreaseReferenceCount();
        return n;
    }
    TROVAutomatonNode *Action(int index, TROVAutomatonNode *child) {
        return Keep(new TROVActionAutomatonNode(index, *child));
    }
    TROVAutomatonNode *Signal(int index, TROVAutomatonNode *child) {
        TROVInternalSignalAutomatonNode *n = Keep(new TROVInternalSignalAutomatonNode(index));
        n->SetChild(*child);
        return n;
    }
    TROVForkingAutomatonNode *Test(int index, TROVAutomatonNode *t, TROVAutomatonNode *f) {
        return Keep(new TROVForkingAutomatonNode(index, *t, *f));
    }

    // What Print writes from the node, with an empty emitted set of the module's signals.
    std::string Printed(const TROVAutomatonNode *node, bool asDAGRoot, bool tail) {
        TROVBitVector emitted(circuit->GetSignalCount());
        testing::internal::CaptureStdout();
        node->Print(asDAGRoot, nullptr, tail, emitted);
        std::fflush(stdout);
        std::string out = testing::internal::GetCapturedStdout();
        for (int i = 0; i < emitted.GetSize(); i++) EXPECT_FALSE(emitted.Test(i)) << "left set: " << i;
        return out;
    }

    TROVCircuit *circuit = nullptr;
    TROVAutomaton *automaton = nullptr;
    std::vector<TROVAutomatonNode *> nodes;
};

TEST_F(ReactionGraphTest, BranchesMeetAtASharedNode) {
    TROVAutomatonNode *meet = State(2, 2);
    TROVForkingAutomatonNode *test = Test(7, Action(3, meet), Action(4, meet));
    test->MarkReconvergentBranches();
    EXPECT_EQ(test->GetReconvergentNode(), meet);
    EXPECT_EQ(test->GetCommonEmittedSignals().GetSize(), 0);
}

TEST_F(ReactionGraphTest, MeetingNodeNeedsMoreThanOneLink) {
    struct {
        int references;
        bool meets;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (auto &c : cases) {
        TROVAutomatonNode *meet = State(2, c.references);
        TROVForkingAutomatonNode *test = Test(7, Action(3, meet), Action(4, meet));
        test->MarkReconvergentBranches();
        EXPECT_EQ(test->IsReconvergent(), c.meets) << c.references;
    }
}

// The branches must emit the same internal signals before they meet.
TEST_F(ReactionGraphTest, EmittedSignalsDecideTheMeeting) {
    TROVAutomatonNode *meet = State(2, 4);
    TROVForkingAutomatonNode *different = Test(7, Signal(1, Action(3, meet)), Action(4, meet));
    different->MarkReconvergentBranches();
    EXPECT_FALSE(different->IsReconvergent());

    TROVForkingAutomatonNode *same = Test(8, Signal(1, Action(3, meet)), Action(4, Signal(1, meet)));
    same->MarkReconvergentBranches();
    EXPECT_EQ(same->GetReconvergentNode(), meet);
    ASSERT_EQ(same->GetCommonEmittedSignals().GetSize(), circuit->GetSignalCount());
    EXPECT_TRUE(same->GetCommonEmittedSignals().Test(1));
    EXPECT_FALSE(same->GetCommonEmittedSignals().Test(0));
}

// A test kept although its branches are one node meets at that node; a true branch that is the
// meeting node itself is empty.
TEST_F(ReactionGraphTest, MeetingAtABranchItself) {
    TROVAutomatonNode *meet = State(1, 2);
    TROVForkingAutomatonNode *kept = Test(0, meet, meet);
    kept->MarkReconvergentBranches();
    EXPECT_EQ(kept->GetReconvergentNode(), meet);

    TROVAutomatonNode *shared = Action(5, State(1, 1));
    shared->IncreaseReferenceCount();
    shared->IncreaseReferenceCount();
    TROVForkingAutomatonNode *test = Test(6, shared, Action(4, shared));
    test->MarkReconvergentBranches();
    EXPECT_EQ(test->GetReconvergentNode(), shared);
}

// Tests below the meeting node and in unmatched branches are examined too, each once.
TEST_F(ReactionGraphTest, NestedTestsAreMarkedOnce) {
    TROVAutomatonNode *meet = State(3, 2);
    TROVForkingAutomatonNode *inner = Test(9, Action(1, meet), Action(2, meet));
    TROVForkingAutomatonNode *outer = Test(8, Action(3, inner), State(4, 1));
    outer->MarkReconvergentBranches();
    EXPECT_TRUE(outer->GetMark());
    EXPECT_FALSE(outer->IsReconvergent());
    EXPECT_TRUE(inner->GetMark());
    EXPECT_EQ(inner->GetReconvergentNode(), meet);
    // A marked test is not searched again.
    meet->IncreaseReferenceCount();
    inner->ClearMark();
    outer->MarkReconvergentBranches();
    EXPECT_FALSE(inner->GetMark());
}

TEST_F(ReactionGraphTest, CallCountsFollowEveryPath) {
    TROVAutomatonNode *meet = State(2, 2);
    TROVForkingAutomatonNode *test = Test(7, Action(3, meet), Signal(1, Action(4, meet)));
    // 1 for the test, 2 per branch (an action and the target); signals make no call.
    EXPECT_EQ(test->GetCallCount(false), 5);
    TROVAutomatonNode *chain = Action(1, Action(2, test));
    EXPECT_EQ(chain->GetCallCount(false), 7);
}

TEST_F(ReactionGraphTest, SharedNodesBecomeNumberedDAGs) {
    automaton = new TROVAutomaton(TROVBitList(0, {}), *new TROVChainedList<TROVActionIndexPair>);
    TROVForkingAutomatonNode *inner = Test(8, State(1, 1), State(2, 1));
    inner->IncreaseReferenceCount();
    inner->IncreaseReferenceCount();
    TROVAutomatonNode *x = Action(3, inner);
    x->IncreaseReferenceCount();
    x->IncreaseReferenceCount();
    TROVAutomatonNode *y = Action(4, inner);
    y->IncreaseReferenceCount();
    TROVForkingAutomatonNode *root = Test(7, x, y);
    root->IncreaseReferenceCount();
    root->SelectSharedDAGEntryPoints(*automaton);
    EXPECT_FALSE(root->IsDAGEntry());
    ASSERT_TRUE(x->IsDAGEntry());
    ASSERT_TRUE(inner->IsDAGEntry());
    EXPECT_FALSE(y->IsDAGEntry());
    // Depth first, true branches first.
    EXPECT_EQ(x->GetDAGNumber(), 0);
    EXPECT_EQ(inner->GetDAGNumber(), 1);
    EXPECT_EQ(automaton->GetDAGCount(), 2);
    // An entry counts as one call where it is referenced; its own body holds the rest.
    EXPECT_EQ(root->GetCallCount(false), 1 + 1 + 2);
    EXPECT_EQ(x->GetCallCount(true), 2);
    EXPECT_EQ(inner->GetCallCount(true), 3);
    EXPECT_FALSE(x->ComputeCloseness(true));
    EXPECT_TRUE(inner->ComputeCloseness(true));
    EXPECT_FALSE(root->ComputeCloseness(false));
}

TEST_F(ReactionGraphTest, PrintedForms) {
    TROVAutomatonNode *meet = State(2, 2);
    TROVForkingAutomatonNode *reconvergent = Test(7, Action(3, meet), Action(4, meet));
    TROVAutomatonNode *one = State(1, 2);
    TROVForkingAutomatonNode *kept = Test(0, one, one);
    TROVForkingAutomatonNode *plain = Test(0, Action(2, State(1, 1)), State(1, 1));
    TROVAutomatonNode *meet2 = State(2, 2);
    TROVForkingAutomatonNode *signals = Test(7, Action(3, Signal(1, meet2)), Action(4, Signal(1, meet2)));
    for (TROVAutomatonNode *n : {(TROVAutomatonNode *)reconvergent, (TROVAutomatonNode *)kept,
                                 (TROVAutomatonNode *)plain, (TROVAutomatonNode *)signals})
        n->MarkReconvergentBranches();
    struct {
        const TROVAutomatonNode *node;
        bool tail;
        const char *text;
    } cases[] = {
        {reconvergent, true, "7 (3) (4)\n<2>"},
        {kept, true, "0 () ()\n<1>"},
        {plain, true, "0 (2 <1>) ()\n<1>"},
        {plain, false, "0 (2 <1>) (<1>)"},
        // A signal just before the meeting node leaves a blank after the action; both branches
        // emit it, so the continuation carries it.
        {signals, true, "7 (3 ) (4 )\n<2>%emitted: 1%"},
        {Signal(1, Action(3, State(1, 1))), true, "3 <1>%emitted: 1%"},
        {Signal(0, Signal(1, Signal(0, State(5, 1)))), true, "<5>%emitted: 0 1%"},
    };
    for (auto &c : cases) EXPECT_EQ(Printed(c.node, false, c.tail), c.text);
}

TEST_F(ReactionGraphTest, PrintedDAGReferences) {
    automaton = new TROVAutomaton(TROVBitList(0, {}), *new TROVChainedList<TROVActionIndexPair>);
    TROVForkingAutomatonNode *inner = Test(8, State(1, 1), State(2, 1));
    inner->IncreaseReferenceCount();
    inner->IncreaseReferenceCount();
    TROVAutomatonNode *x = Action(3, inner);
    x->IncreaseReferenceCount();
    x->IncreaseReferenceCount();
    TROVForkingAutomatonNode *root = Test(7, x, Action(4, inner));
    root->IncreaseReferenceCount();
    root->SelectSharedDAGEntryPoints(*automaton);
    x->SetClosed(x->ComputeCloseness(true));
    inner->SetClosed(inner->ComputeCloseness(true));
    EXPECT_EQ(Printed(root, false, true), "7 ({0};) ()\n4 [1]");
    EXPECT_EQ(Printed(x, true, false), "3 [1]");
    EXPECT_EQ(Printed(inner, true, false), "8 (<1>) (<2>)");
}

// Branches that meet below shared DAGs print as references, which end them: when both do, the
// test is written whole rather than followed by a continuation no path reaches; when one does, the
// other still runs on into the continuation.
TEST_F(ReactionGraphTest, ReconvergentBranchesThroughDAGs) {
    automaton = new TROVAutomaton(TROVBitList(0, {}), *new TROVChainedList<TROVActionIndexPair>);
    TROVAutomatonNode *meet = State(2, 3);
    TROVAutomatonNode *x = Action(3, meet), *y = Action(4, meet);
    for (TROVAutomatonNode *shared : {x, y}) {
        shared->IncreaseReferenceCount();
        shared->IncreaseReferenceCount();
    }
    TROVForkingAutomatonNode *both = Test(7, x, y);
    TROVForkingAutomatonNode *one = Test(8, x, Action(5, meet));
    for (TROVForkingAutomatonNode *test : {both, one}) {
        test->MarkReconvergentBranches();
        EXPECT_EQ(test->GetReconvergentNode(), meet);
        test->SelectSharedDAGEntryPoints(*automaton);
    }
    x->SetClosed(x->ComputeCloseness(true));
    y->SetClosed(y->ComputeCloseness(true));
    EXPECT_EQ(Printed(both, false, true), "7 ([0]) ()\n[1]");
    EXPECT_EQ(Printed(both, false, false), "7 ([0]) ([1])");
    EXPECT_EQ(Printed(one, false, true), "8 ([0]) (5)\n<2>");
}

// Graphs far deeper than a native stack of one frame per node allows: every walk keeps its own.
TEST_F(ReactionGraphTest, DeepGraphsAreWalkedWithoutNativeRecursion) {
    const int depth = 100000;
    automaton = new TROVAutomaton(TROVBitList(0, {}), *new TROVChainedList<TROVActionIndexPair>);
    // Two equal graphs built apart: tests nested depth levels, each false branch the shared
    // target, every other true branch through an action.
    auto build = [&](TROVAutomatonNode *target) {
        TROVAutomatonNode *n = Action(3, target);
        for (int i = 0; i < depth; i++) {
            n = Test(5, i % 2 ? Action(4, n) : n, target);
            n->IncreaseReferenceCount();
        }
        return n;
    };
    TROVAutomatonNode *target = State(1, 3 * depth);
    TROVAutomatonNode *a = build(target);
    TROVAutomatonNode *b = build(target);
    EXPECT_TRUE(a->Equals(*b));
    // One test plus its false target per level, one action every other level, then a3 <1>.
    EXPECT_EQ(a->GetCallCount(false), 2 * depth + depth / 2 + 2);
    a->MarkReconvergentBranches();
    a->SelectSharedDAGEntryPoints(*automaton);
    EXPECT_EQ(automaton->GetDAGCount(), 0);
    EXPECT_TRUE(a->ComputeCloseness(false));
    std::string out = Printed(a, false, true);
    // Tail form down to the innermost test, whose branches meet at the target.
    EXPECT_EQ(out.substr(0, 7), "5 (4 5 ");
    EXPECT_EQ(out.substr(out.size() - 11), "<1>) ()\n<1>");
    // A chain of one-child nodes is cached from its end upwards.
    TROVAutomatonNode *chain = new TROVNewStateAutomatonNode(9);
    for (int i = 0; i < depth; i++) chain = new TROVActionAutomatonNode(2, *chain);
    TROVAutomatonNode *cached = chain->StoreInCache();
    EXPECT_TRUE(cached->IsCached());
    EXPECT_EQ(cached->GetCallCount(false), depth + 1);
}

// Without the cache a forking node is the one owner of its branches: whoever drops it, the
// circuit at its end or the cache finding an equal node, frees them too, and nothing the cache
// holds. Nodes here count their deletions.
int deletedNodes = 0;
struct CountedState : TROVNewStateAutomatonNode {
    using TROVNewStateAutomatonNode::TROVNewStateAutomatonNode;
    ~CountedState() override { deletedNodes++; }
};
struct CountedAction : TROVActionAutomatonNode {
    using TROVActionAutomatonNode::TROVActionAutomatonNode;
    ~CountedAction() override { deletedNodes++; }
};
// Every such fork has one hash code, so that an equal one is found whatever its branches' addresses.
struct CountedFork : TROVForkingAutomatonNode {
    using TROVForkingAutomatonNode::TROVForkingAutomatonNode;
    ~CountedFork() override { deletedNodes++; }
    unsigned GetHashCode() const override { return 7; }
};

// A fork of two uncached branches, the false one ending in a node the cache holds.
CountedFork *UncachedBranches(TROVAutomatonNode *cachedEnd) {
    return new CountedFork(5, *new CountedAction(2, *new CountedAction(3, *new CountedState(1))),
                           *new CountedAction(4, *cachedEnd));
}

TEST_F(ReactionGraphTest, UncachedBranchesGoWithTheirFork) {
    TROVAutomatonNode *end = (new CountedState(2))->StoreInCache();
    struct {
        const char *what;
        int deletedBelow;     // nodes deleted with the fork's branches
        bool forkStays;       // the fork itself is left to its owner
    } cases[] = {{"branches of a fork dropped by its owner", 4, true},
                 {"an equal fork found in the cache", 5, false}};
    CountedFork *first = UncachedBranches(end);
    ASSERT_EQ(first->StoreInCache(), first);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        deletedNodes = 0;
        if (c.forkStays) {
            CountedFork *fork = UncachedBranches(end);
            fork->DeleteUncachedDescendants();
            EXPECT_EQ(deletedNodes, c.deletedBelow);
            delete fork;
        } else {
            EXPECT_EQ(UncachedBranches(end)->StoreInCache(), first);
            EXPECT_EQ(deletedNodes, c.deletedBelow);
        }
    }
    // The circuit frees the cached fork's branches with it, and its cached end once.
    deletedNodes = 0;
    delete circuit;
    circuit = nullptr;
    EXPECT_EQ(deletedNodes, 6);
}

}  // namespace
