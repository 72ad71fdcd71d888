#include "common/action_tree.h"

#include "common/action.h"
#include "common/module.h"
#include "tessil/hooks.h"

namespace {

// Keeps the caller's own list, not a copy; the destructor deletes it, so it must come from new.
IndexList *Taken(IndexList &list) { return &list; }

// Appends a copy of every index of the list.
void AppendAll(IndexList &to, const IndexList &from) {
    IndexListIterator next(from);
    while (Index *i = next()) to.Append(*i);
}

}  // namespace

ActionTree::ActionTree(IndexList &actions) : actions(Taken(actions)), length(actions.Length()) {}

ActionTree::~ActionTree() { delete actions; }

// Reached by node kinds that cannot be continued, since only open dags and tests override it.
void ActionTree::SetContinuation(ActionTree *) {
    InternalError("actiontree", 152, "Cannot append continuation on non open test");
}

LinearActionTree::LinearActionTree(IndexList &actions) : ActionTree(actions) { needsJump = 1; }

NewState::NewState(IndexList &actions, int number, PragmaList &pragmas, ListSet &set, bool countLocalEmitted)
    : ActionTree(actions), number(number), localEmitted(&pragmas.GetEmittedList()), emitted(new IndexList),
      started(new IndexList), killed(new IndexList), suspended(new IndexList), activated(new IndexList),
      pragmas(&pragmas) {
    // Inner levels first: the set of the innermost branch, then each enclosing one.
    for (ListSet *level = &set; level; level = level->parent) {
        AppendAll(*emitted, level->emitted);
        AppendAll(*started, level->started);
        AppendAll(*killed, level->killed);
        AppendAll(*suspended, level->suspended);
        AppendAll(*activated, level->activated);
    }
    AppendAll(*emitted, *localEmitted);
    // With 3 actions and 2 local signals this gives 3 + 3 + 2 = 8 entries, or 5 when they are not
    // counted.
    length += countLocalEmitted ? 3 + localEmitted->Length() : 2;
}

NewState::~NewState() {
    delete emitted;
    delete started;
    delete killed;
    delete suspended;
    delete activated;
    delete pragmas;
}

int NewClosedDag::GetGotoActionRank() const { return ActionOfIndex(ChangeToClosedDagActionIndex)->GetIndex(); }

// An open-dag call prints its switch and number, then its continuation, and no emitted list.
NewOpenDag::NewOpenDag(IndexList &actions, int number, PragmaList &pragmas, ListSet &set)
    : NewState(actions, number, pragmas, set, false) {
    length = Actions().Length() + 2;
    needsJump = 1;
}

NewOpenDag::~NewOpenDag() { DeleteActionTree(continuation); }

int NewOpenDag::GetGotoActionRank() const { return ActionOfIndex(ChangeToOpenDagActionIndex)->GetIndex(); }

// A replaced continuation is only uncounted, not deleted. With none, control runs off the end
// after the call.
void NewOpenDag::SetContinuation(ActionTree *tree) {
    if (continuation) length -= continuation->Length();
    continuation = tree;
    length += tree ? tree->Length() : 0;
    needsJump = tree ? tree->NeedsJump() : 1;
}

void NewOpenDag::ReleaseChildren(std::vector<ActionTree *> &children) {
    if (continuation) children.push_back(continuation);
    continuation = nullptr;
}

OpenTest::OpenTest(IndexList &actions, const Index &test, ActionTree *thenBranch, ActionTree *elseBranch,
                   ActionTree *continuation)
    : ActionTree(actions), test(test), thenBranch(thenBranch), elseBranch(elseBranch), continuation(nullptr) {
    // For 1 action, a then-branch of 3 that falls through and an else-branch of 4: 1 + 3 + 2 + 2 +
    // 4 = 12.
    length = Actions().Length() + thenBranch->Length() + 2 + PossibleJumpLength(HasJump()) + elseBranch->Length();
    // This passes the parameter; the member is still null, so nothing is subtracted.
    SetContinuation(continuation);
}

OpenTest::~OpenTest() {
    DeleteActionTree(thenBranch);
    DeleteActionTree(elseBranch);
    DeleteActionTree(continuation);
}

// An empty else-branch leaves nothing to jump over.
int OpenTest::HasJump() const { return thenBranch->NeedsJump() && !IsEmptyActionTree(elseBranch); }

void OpenTest::SetContinuation(ActionTree *tree) {
    if (continuation) length -= continuation->Length();
    continuation = tree;
    length += tree ? tree->Length() : 0;
    needsJump = tree ? tree->NeedsJump() : 0;
}

void OpenTest::ReleaseChildren(std::vector<ActionTree *> &children) {
    for (ActionTree **child : {&thenBranch, &elseBranch, &continuation}) {
        if (*child) children.push_back(*child);
        *child = nullptr;
    }
}

int IsEmptyActionTree(const ActionTree *tree) { return tree->IsLinearActionTree() && tree->Actions().Empty(); }

void DeleteActionTree(ActionTree *tree) {
    std::vector<ActionTree *> pending;
    if (tree) pending.push_back(tree);
    while (!pending.empty()) {
        ActionTree *next = pending.back();
        pending.pop_back();
        // Nulls the node's child pointers, so its destructor's own DeleteActionTree calls find
        // nothing and the depth stays constant.
        next->ReleaseChildren(pending);
        delete next;
    }
}

// For A, B, C in the text, list[0] is C: it gets last, B gets C, A gets B, and A is returned.
// Going backwards makes each length complete before it is added.
ActionTree *LinkOpenTests(const ActionTreeList &list, ActionTree *last) {
    ActionTree *running = last;
    for (int i = 0; i < list.Length(); ++i) {
        list[i]->SetContinuation(running);
        running = list[i];
    }
    return running;
}

State::State(int number, ActionTree &tree, PragmaList &before, PragmaList &after)
    : number(number), tree(&tree), haltset(&before.GetHaltset()), awaited(&after.GetAwaitedList()),
      before(&before), after(&after) {}

State::State(int number, ActionTree &tree)
    : number(number), tree(&tree), haltset(&ownHaltset), awaited(&ownAwaited) {}

State::~State() {
    DeleteActionTree(tree);
    delete before;
    delete after;
}
