// Walks over the reaction graphs once they are built: call counts, closeness, the meeting nodes
// of tests and the choice of shared DAGs. The graphs are shared between states and their chains
// can be long, so every walk keeps its own stack, and the counts remember the nodes they summed.
#include <unordered_map>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_node.h"
#include "automaton/circuit.h"
#include "automaton/output_manager.h"

namespace trov {

namespace {

// The cast is unchecked: callers must first have ruled out new states and tests, which have no
// single child.
TROVAutomatonNode *ChildOf(const TROVAutomatonNode *node) {
    return static_cast<const TROVParentAutomatonNode *>(node)->GetChild();
}

// A node's count depends only on the node once it is asked as a child (never a DAG root), so
// each one is computed once, children first.
int CallCountOfChild(const TROVAutomatonNode *root) {
    // A node stays on the stack until its children are in known, so the depth of the graph costs
    // heap and not native stack.
    std::unordered_map<const TROVAutomatonNode *, unsigned> known;
    std::vector<const TROVAutomatonNode *> work{root};
    // Looks up a child's count. An unknown child is pushed and ready cleared; the 0 returned then
    // only fills a sum that is thrown away, and the parent is summed again once it is back on top.
    auto countOf = [&](const TROVAutomatonNode *n, bool &ready) -> unsigned {
        auto it = known.find(n);
        if (it != known.end()) return it->second;
        ready = false;
        work.push_back(n);
        return 0;
    };
    while (!work.empty()) {
        const TROVAutomatonNode *n = work.back();
        // A node can be pushed twice before it is counted, as when both branches of a test start
        // at the same node. The later copy is dropped here.
        if (known.count(n)) {
            work.pop_back();
            continue;
        }
        unsigned count;
        bool ready = true;
        // A DAG entry counts as one call, a reference to it, whatever lies beneath.
        if (n->IsNewStateAutomatonNode() || n->IsDAGEntry()) {
            count = 1;
        } else if (n->IsForkingAutomatonNode()) {
            const TROVForkingAutomatonNode *f = static_cast<const TROVForkingAutomatonNode *>(n);
            unsigned t = countOf(f->GetTrueChild(), ready);
            unsigned e = countOf(f->GetFalseChild(), ready);
            // The test itself adds one. With an action leading to a new state on the true side (1
            // + 1 = 2) and a bare new state on the false side (1), the count is 2 + 1 + 1 = 4.
            count = t + e + 1;
        } else {
            count = countOf(ChildOf(n), ready) + (n->IsActionAutomatonNode() ? 1 : 0);
        }
        if (!ready) continue;
        known[n] = count;
        work.pop_back();
    }
    // A shared node is added once per path that leads to it, so totals can double at each test of
    // a chain. Unsigned sums wrap, where int sums would overflow with undefined behaviour.
    return static_cast<int>(known[root]);
}

// True when each path down from root reaches a new state without meeting a DAG entry. A node is
// settled after the children it needs, and is looked at again each time one of them becomes known.
bool ClosenessOfChild(const TROVAutomatonNode *root) {
    std::unordered_map<const TROVAutomatonNode *, bool> known;
    std::vector<const TROVAutomatonNode *> work{root};
    while (!work.empty()) {
        const TROVAutomatonNode *n = work.back();
        if (known.count(n)) {
            work.pop_back();
            continue;
        }
        bool closed;
        if (n->IsNewStateAutomatonNode()) {
            closed = true;
        } else if (n->IsDAGEntry()) {
            closed = false;
        } else if (n->IsForkingAutomatonNode()) {
            const TROVForkingAutomatonNode *f = static_cast<const TROVForkingAutomatonNode *>(n);
            auto t = known.find(f->GetTrueChild());
            if (t == known.end()) {
                work.push_back(f->GetTrueChild());
                continue;
            }
            // The false branch is not asked when the true one is open.
            if (t->second) {
                auto e = known.find(f->GetFalseChild());
                if (e == known.end()) {
                    work.push_back(f->GetFalseChild());
                    continue;
                }
                closed = e->second;
            } else {
                closed = false;
            }
        } else {
            auto c = known.find(ChildOf(n));
            if (c == known.end()) {
                work.push_back(ChildOf(n));
                continue;
            }
            closed = c->second;
        }
        known[n] = closed;
        work.pop_back();
    }
    return known[root];
}

}  // namespace

// With asDAGRoot an entry is asked for the size of its own body; without it, for the cost of a
// reference, which is 1. The flag covers this node alone: entries further down still count as 1.
int TROVAutomatonNode::GetCallCount(bool asDAGRoot) const {
    if (IsNewStateAutomatonNode()) return 1;
    if (bDAGEntry && !asDAGRoot) return 1;
    if (IsForkingAutomatonNode()) {
        const TROVForkingAutomatonNode *f = static_cast<const TROVForkingAutomatonNode *>(this);
        return static_cast<int>(static_cast<unsigned>(CallCountOfChild(f->GetTrueChild())) +
                                static_cast<unsigned>(CallCountOfChild(f->GetFalseChild())) + 1u);
    }
    return CallCountOfChild(ChildOf(this)) + (IsActionAutomatonNode() ? 1 : 0);
}

bool TROVAutomatonNode::ComputeCloseness(bool asDAGRoot) const {
    if (IsNewStateAutomatonNode()) return true;
    if (bDAGEntry && !asDAGRoot) return false;
    if (IsForkingAutomatonNode()) {
        const TROVForkingAutomatonNode *f = static_cast<const TROVForkingAutomatonNode *>(this);
        return ClosenessOfChild(f->GetTrueChild()) && ClosenessOfChild(f->GetFalseChild());
    }
    return ClosenessOfChild(ChildOf(this));
}

// Follows a single chain from this node to stop, which is not itself examined. A test or new state
// met before stop is a fatal error. The set is sized at the first signal found, so size 0
// afterwards means that the chain emits nothing.
void TROVAutomatonNode::GetEmittedSignals(TROVBitVector &set, const TROVAutomatonNode *stop) const {
    for (const TROVAutomatonNode *n = this; n != stop; n = ChildOf(n)) {
        if (!n->IsParentAutomatonNode()) TROVOutputManager::FatalError(TROVErrorNo::UnexpectedMethodCall);
        if (n->IsInternalSignalAutomatonNode()) {
            if (set.GetSize() == 0) set.SetSize(cTheCurrentCircuit->GetSignalCount());
            set.Set(static_cast<const TROVInternalSignalAutomatonNode *>(n)->GetSignalIndex());
        }
    }
}

void TROVAutomatonNode::MarkReconvergentBranches() {
    std::vector<TROVAutomatonNode *> work{this};
    while (!work.empty()) {
        TROVAutomatonNode *n = work.back();
        work.pop_back();
        if (n->IsNewStateAutomatonNode()) continue;
        if (n->IsParentAutomatonNode()) {
            work.push_back(ChildOf(n));
            continue;
        }
        TROVForkingAutomatonNode *f = static_cast<TROVForkingAutomatonNode *>(n);
        // Tests can be reached by several paths and from several states; the mark makes the first
        // visit the only one.
        if (f->bMark) continue;
        f->bMark = 1;
        TROVAutomatonNode *c = f->GetTrueChild();
        TROVAutomatonNode *e = f->GetFalseChild();
        TROVAutomatonNode *meeting = nullptr;
        for (;;) {
            // A node where both branches meet has at least two references, so the false branch is
            // walked only for such candidates. It restarts from its top for each, and the first
            // match is the meeting node nearest to the test.
            if (c->GetReferenceCount() > 1) {
                e = f->GetFalseChild();
                while (e != c && e->IsParentAutomatonNode()) e = ChildOf(e);
                if (e == c) {
                    meeting = c;
                    break;
                }
            }
            // A test or new state ends the walk, but only after it has been tried as the meeting
            // node itself.
            if (!c->IsParentAutomatonNode()) break;
            c = ChildOf(c);
        }
        if (meeting) {
            TROVBitVector a, b;
            f->GetTrueChild()->GetEmittedSignals(a, meeting);
            f->GetFalseChild()->GetEmittedSignals(b, meeting);
            // One common set is kept for the continuation, so branches that emit different signals
            // are not treated as reconvergent.
            if (a.Equals(b)) {
                f->anReconvergentNode = meeting;
                if (a.GetSize() > 0) f->bvCommonEmitted.Assign(a);
                work.push_back(meeting);
                continue;
            }
        }
        // The walk from the true branch first, as a recursive walk would.
        work.push_back(e);
        // Both pointers may have moved down their branches, past chain nodes only, so no test is
        // skipped. If the emitted sets differed, both are the meeting node, and the mark stops the
        // second visit to a test there.
        work.push_back(c);
    }
}

void TROVAutomatonNode::SelectSharedDAGEntryPoints(TROVAutomaton &automaton) {
    std::vector<TROVAutomatonNode *> work{this};
    while (!work.empty()) {
        TROVAutomatonNode *n = work.back();
        work.pop_back();
        if (n->IsNewStateAutomatonNode() || n->bDAGEntry) continue;
        // Nodes with several references become entries, and the check above ends later visits to
        // them, so their bodies are walked once even when states share them. New states are passed
        // over before this and never become entries.
        if (n->iReferenceCount > 1) {
            n->bDAGEntry = 1;
            n->iDAGNumber = automaton.AddDAG(n);
        }
        if (n->IsForkingAutomatonNode()) {
            TROVForkingAutomatonNode *f = static_cast<TROVForkingAutomatonNode *>(n);
            work.push_back(f->GetFalseChild());
            work.push_back(f->GetTrueChild());
        } else {
            work.push_back(ChildOf(n));
        }
    }
}

void TROVAutomaton::MarkReconvergentBranches() {
    TROVOutputManager::VerboseOutput("Looking for reconverging branches...");
    for (TROVAutomatonState *state : lStates) state->GetRoot()->MarkReconvergentBranches();
}

void TROVAutomaton::SelectSharedDAGEntryPoints() {
    TROVOutputManager::VerboseOutput("Selecting shared DAG entry points...");
    for (TROVAutomatonState *state : lStates) state->GetRoot()->SelectSharedDAGEntryPoints(*this);
    // Closeness depends on which nodes below are entries, so it waits until the states have all
    // been walked. Passing true matters: asked as a child, an entry answers false for itself.
    for (TROVAutomatonNode *entry : lDAGs) entry->SetClosed(entry->ComputeCloseness(true));
}

}  // namespace trov
