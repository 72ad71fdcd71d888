/*
 * Keeps one copy of equal reaction graphs by storing nodes in the cache of the current circuit
 * from the bottom up. StoreInCache walks down a chain and calls StoreThisInCache on each node,
 * which looks for a match by hash code and then by Equals. When a match exists the new node is
 * deleted, so callers must go on with the returned pointer and drop their own. Long chains are
 * handled with explicit stacks instead of recursion.
 */
#include "automaton/automaton_node.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "automaton/circuit.h"

namespace trov {

namespace {

// Children are cached before their parents are looked up, so their addresses identify them.
unsigned Identity(const TROVAutomatonNode *node) {
    // Where pointers are wider than unsigned the upper bits are lost, so two nodes may share a
    // value. That costs a comparison but gives no false match, since Equals has the last word.
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(node));
}

}  // namespace

unsigned TROVActionAutomatonNode::GetHashCode() const { return static_cast<unsigned>(iActionIndex) + Identity(anChild); }

unsigned TROVInternalSignalAutomatonNode::GetHashCode() const {
    return static_cast<unsigned>(iSignalIndex) + Identity(anChild);
}

// The sum does not tell the branches apart: test 7 over A and B hashes like test 7 over B and A.
// Equals does, as it compares true with true and false with false.
unsigned TROVForkingAutomatonNode::GetHashCode() const {
    return static_cast<unsigned>(iActionIndex) + Identity(anTrueChild) + Identity(anFalseChild);
}

// The kind is tested first because the cast is valid only for a node of that kind.
bool TROVActionAutomatonNode::SameLabel(const TROVAutomatonNode &other) const {
    return other.IsActionAutomatonNode() &&
           static_cast<const TROVActionAutomatonNode &>(other).iActionIndex == iActionIndex;
}

bool TROVInternalSignalAutomatonNode::SameLabel(const TROVAutomatonNode &other) const {
    return other.IsInternalSignalAutomatonNode() &&
           static_cast<const TROVInternalSignalAutomatonNode &>(other).iSignalIndex == iSignalIndex;
}

bool TROVForkingAutomatonNode::SameLabel(const TROVAutomatonNode &other) const {
    return other.IsForkingAutomatonNode() &&
           static_cast<const TROVForkingAutomatonNode &>(other).iActionIndex == iActionIndex;
}

bool TROVNewStateAutomatonNode::SameLabel(const TROVAutomatonNode &other) const {
    return other.IsNewStateAutomatonNode() &&
           static_cast<const TROVNewStateAutomatonNode &>(other).iNewStateIndex == iNewStateIndex;
}

// Compares the two graphs pair by pair with an explicit stack: reactions can be long chains.
bool TROVAutomatonNode::Equals(const TROVAutomatonNode &other) const {
    // The usual case in the cache: the same label over the same (cached) children.
    if (this == &other) return true;
    if (!SameLabel(other)) return false;
    if (IsParentAutomatonNode() && static_cast<const TROVParentAutomatonNode *>(this)->GetChild() ==
                                       static_cast<const TROVParentAutomatonNode &>(other).GetChild())
        return true;
    if (IsForkingAutomatonNode()) {
        const TROVForkingAutomatonNode *fa = static_cast<const TROVForkingAutomatonNode *>(this);
        const TROVForkingAutomatonNode &fb = static_cast<const TROVForkingAutomatonNode &>(other);
        if (fa->GetTrueChild() == fb.GetTrueChild() && fa->GetFalseChild() == fb.GetFalseChild()) return true;
    }
    if (IsNewStateAutomatonNode()) return true;
    std::vector<std::pair<const TROVAutomatonNode *, const TROVAutomatonNode *>> work{{this, &other}};
    while (!work.empty()) {
        const TROVAutomatonNode *a = work.back().first;
        const TROVAutomatonNode *b = work.back().second;
        work.pop_back();
        // One node is equal to itself: cached children are compared in one step.
        if (a == b) continue;
        if (!a || !b) return false;
        // From here on both nodes are of one kind, which the casts of b below rely on.
        if (!a->SameLabel(*b)) return false;
        if (a->IsParentAutomatonNode()) {
            work.push_back({static_cast<const TROVParentAutomatonNode *>(a)->GetChild(),
                            static_cast<const TROVParentAutomatonNode *>(b)->GetChild()});
        } else if (a->IsForkingAutomatonNode()) {
            const TROVForkingAutomatonNode *fa = static_cast<const TROVForkingAutomatonNode *>(a);
            const TROVForkingAutomatonNode *fb = static_cast<const TROVForkingAutomatonNode *>(b);
            work.push_back({fa->GetFalseChild(), fb->GetFalseChild()});
            work.push_back({fa->GetTrueChild(), fb->GetTrueChild()});
        }
    }
    return true;
}

TROVAutomatonNode *TROVAutomatonNode::StoreThisInCache() {
    if (bCached) return this;
    unsigned hash = GetHashCode();
    TROVHashSet<TROVAutomatonNode> &cache = cTheCurrentCircuit->GetNodeCache();
    TROVAutomatonNode *cached = cache.Find(hash, [this](const TROVAutomatonNode &c) { return Equals(c); });
    if (cached) {
        // The descendants go first, as they are found through this node's child pointers. After
        // the delete only the returned node may be used.
        DeleteUncachedDescendants();
        delete this;
        return cached;
    }
    cache.Insert(hash, this);
    bCached = 1;
    return this;
}

// On an explicit stack: a branch can be a long chain of one-child nodes.
void TROVAutomatonNode::DeleteUncachedDescendants() {
    std::vector<TROVAutomatonNode *> owned;
    auto take = [&owned](TROVAutomatonNode *child) {
        // Cached nodes belong to the cache and stay. An uncached node must be reached by one link
        // only, or it would be pushed and deleted twice.
        if (child && !child->bCached) owned.push_back(child);
    };
    auto takeChildren = [&take](const TROVAutomatonNode *node) {
        if (node->IsParentAutomatonNode()) {
            take(static_cast<const TROVParentAutomatonNode *>(node)->GetChild());
        } else if (node->IsForkingAutomatonNode()) {
            const TROVForkingAutomatonNode *fork = static_cast<const TROVForkingAutomatonNode *>(node);
            take(fork->GetTrueChild());
            take(fork->GetFalseChild());
        }
    };
    takeChildren(this);
    while (!owned.empty()) {
        TROVAutomatonNode *node = owned.back();
        owned.pop_back();
        takeChildren(node);
        delete node;
    }
}

// The chain of one-child nodes whose children are not cached is cached from its end upwards,
// as caching each child before its parent would, without a native stack as long as the chain.
TROVAutomatonNode *TROVAutomatonNode::StoreInCache() {
    // Uncached action 5 over action 6 over leaf 2 puts 5 and 6 in the chain; the leaf is stored
    // first, then 6, then 5. The descent ends at a test, a leaf, or a node whose child is missing
    // or already cached.
    std::vector<TROVParentAutomatonNode *> chain;
    TROVAutomatonNode *node = this;
    while (node->IsParentAutomatonNode()) {
        TROVParentAutomatonNode *parent = static_cast<TROVParentAutomatonNode *>(node);
        TROVAutomatonNode *child = parent->GetChild();
        if (!child || child->bCached) break;
        chain.push_back(parent);
        node = child;
    }
    TROVAutomatonNode *result = node->StoreThisInCache();
    while (!chain.empty()) {
        TROVParentAutomatonNode *parent = chain.back();
        chain.pop_back();
        // The old child may just have been deleted for an equal node, so the link is renewed
        // before the parent is hashed by its child's address.
        parent->SetChild(*result);
        // Counts only links renewed here. A child cached before the call gains nothing, so the
        // caller adds that reference, as PrefixTransitionWithResetActions does.
        result->IncreaseReferenceCount();
        result = parent->StoreThisInCache();
    }
    return result;
}

}  // namespace trov
