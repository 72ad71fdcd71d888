// Automaton code: for each state, the tree that one reaction in that state runs. Nodes run
// actions in order, branch on a test action, and end in leaves that name the next state, jump to
// a shared closed sub-dag, or call a shared open sub-dag and continue. The reader builds one
// state or sub-dag at a time, hands it to its caller's sink (StateSink::TakeState), then deletes it.
//
// Every tree knows how many code entries it takes in the state's array and whether control can
// run off its end; both are fixed when the node and its continuation are in place, so the
// printers never walk a tree to measure it.
#pragma once

#include <ostream>
#include <vector>

#include "tessil/index.h"
#include "tessil/pragma_list.h"

class ListSet;

class ActionTree {
public:
    // Takes the list (its cells go with the tree).
    explicit ActionTree(IndexList &actions);
    virtual ~ActionTree();
    ActionTree(const ActionTree &) = delete;
    ActionTree &operator=(const ActionTree &) = delete;

    // Entries in the state's array: one per action, two per test, jump and leaf.
    int Length() const { return length; }
    int NeedsJump() const { return needsJump; }
    virtual void SetContinuation(ActionTree *continuation);
    virtual int IsLinearActionTree() const { return 0; }
    virtual int IsNewState() const { return 0; }
    virtual int IsNewOpenDag() const { return 0; }
    virtual int IsNewClosedDag() const { return 0; }
    virtual int IsOpenTest() const { return 0; }
    virtual int IsClosedTest() const { return 0; }
    // The original indexes of the actions run first (ignored actions left out).
    const IndexList &Actions() const { return *actions; }
    // The subtrees this node owns, moved out (so deep trees are freed without recursion).
    virtual void ReleaseChildren(std::vector<ActionTree *> &) {}

protected:
    IndexList *actions;
    int length;
    int needsJump = 0;
};

// A bare sequence of actions: the end of an open tree.
class LinearActionTree : public ActionTree {
public:
    explicit LinearActionTree(IndexList &actions);
    int IsLinearActionTree() const override { return 1; }
};

// actions <n>: the reaction ends in state n. Also the base of the two sub-dag leaves.
class NewState : public ActionTree {
public:
    // The leaf's emitted list and the lists of the tasks it affects gather every level of the
    // pragma sets from the given one up to its state's. countLocalEmitted: the leaf also takes a
    // count and its locally emitted signals in the state's array (simulation code).
    NewState(IndexList &actions, int number, PragmaList &pragmas, ListSet &set, bool countLocalEmitted);
    ~NewState() override;
    int IsNewState() const override { return 1; }
    // The entry that ends the path: 0 for a new state, a switch action's number for a sub-dag.
    virtual int GetGotoActionRank() const { return 0; }
    int Number() const { return number; }
    const IndexList &LocalEmitted() const { return *localEmitted; }
    const IndexList &Emitted() const { return *emitted; }
    const IndexList &Started() const { return *started; }
    const IndexList &Killed() const { return *killed; }
    const IndexList &Suspended() const { return *suspended; }
    const IndexList &Activated() const { return *activated; }
    const PragmaList &Pragmas() const { return *pragmas; }

private:
    int number;
    const IndexList *localEmitted;
    IndexList *emitted, *started, *killed, *suspended, *activated;
    PragmaList *pragmas;
};

// actions [n]: the reaction goes on in closed sub-dag n, which ends it.
class NewClosedDag : public NewState {
public:
    using NewState::NewState;
    int IsNewState() const override { return 0; }
    int IsNewClosedDag() const override { return 1; }
    int GetGotoActionRank() const override;
};

// actions {n}: open sub-dag n runs, then the continuation.
class NewOpenDag : public NewState {
public:
    NewOpenDag(IndexList &actions, int number, PragmaList &pragmas, ListSet &set);
    ~NewOpenDag() override;
    int IsNewState() const override { return 0; }
    int IsNewOpenDag() const override { return 1; }
    int GetGotoActionRank() const override;
    void SetContinuation(ActionTree *tree) override;
    const ActionTree *Continuation() const { return continuation; }
    void ReleaseChildren(std::vector<ActionTree *> &) override;

private:
    ActionTree *continuation = nullptr;
};

// actions test (then) (else), at least one branch open; the continuation follows both branches.
class OpenTest : public ActionTree {
public:
    OpenTest(IndexList &actions, const Index &test, ActionTree *thenBranch, ActionTree *elseBranch,
             ActionTree *continuation);
    ~OpenTest() override;
    int IsOpenTest() const override { return 1; }
    void SetContinuation(ActionTree *tree) override;
    void ReleaseChildren(std::vector<ActionTree *> &) override;
    const Index &Test() const { return test; }
    const ActionTree *Then() const { return thenBranch; }
    const ActionTree *Else() const { return elseBranch; }
    const ActionTree *Continuation() const { return continuation; }
    // Whether the then-branch ends in a jump over the else-branch.
    int HasJump() const;
    // Entries of that jump: 2 when needed, else 0.
    static int PossibleJumpLength(int needed) { return needed ? 2 : 0; }

private:
    void Measure();
    Index test;
    ActionTree *thenBranch, *elseBranch, *continuation;
};

// actions test (then) (else), both branches closed.
class ClosedTest : public OpenTest {
public:
    ClosedTest(IndexList &actions, const Index &test, ActionTree *thenBranch, ActionTree *elseBranch)
        : OpenTest(actions, test, thenBranch, elseBranch, nullptr) {}
    int IsOpenTest() const override { return 0; }
    int IsClosedTest() const override { return 1; }
};

// A tree that takes no entry at all: a sequence of no action.
int IsEmptyActionTree(const ActionTree *tree);

// Frees a tree and everything below it, however deep, without recursion.
void DeleteActionTree(ActionTree *tree);

// The open items of a tree, latest first (as the reader collects them).
class ActionTreeList {
public:
    ActionTreeList() = default;
    explicit ActionTreeList(ActionTree &tree) { items.push_back(&tree); }
    void Cons(ActionTree &tree) { items.push_back(&tree); }
    void DeleteCells() { items.clear(); }
    void ResetToEmpty() { items.clear(); }
    int Length() const { return int(items.size()); }
    // In list order: the item put in front last comes first.
    ActionTree *operator[](int i) const { return items[items.size() - 1 - size_t(i)]; }

private:
    std::vector<ActionTree *> items;  // in the order they were added
};

// Chains the open items: each continues with the one after it in the text, the last with last.
// Returns the first item of the text (last itself when there is none).
ActionTree *LinkOpenTests(const ActionTreeList &list, ActionTree *last);

// A state of the automaton, or a shared sub-dag.
class State {
public:
    // A state: its halt set from the pragmas before the tree, its awaited signals from those after.
    State(int number, ActionTree &tree, PragmaList &before, PragmaList &after);
    virtual ~State();
    State(const State &) = delete;
    State &operator=(const State &) = delete;

    virtual int IsOpenSubDag() const { return 0; }
    virtual int IsClosedSubDag() const { return 0; }
    int IsSubDag() const { return IsOpenSubDag() || IsClosedSubDag(); }
    int Number() const { return number; }
    const ActionTree &Tree() const { return *tree; }
    const IndexList &Haltset() const { return *haltset; }
    const IndexList &Awaited() const { return *awaited; }

protected:
    State(int number, ActionTree &tree);

private:
    int number;
    ActionTree *tree;
    const IndexList *haltset;
    const IndexList *awaited;
    IndexList ownHaltset, ownAwaited;
    PragmaList *before = nullptr;
    PragmaList *after = nullptr;
};

class SubDag : public State {
public:
    SubDag(int number, ActionTree &tree) : State(number, tree) {}
};

class OpenSubDag : public SubDag {
public:
    using SubDag::SubDag;
    int IsOpenSubDag() const override { return 1; }
};

class ClosedSubDag : public SubDag {
public:
    using SubDag::SubDag;
    int IsClosedSubDag() const override { return 1; }
};
