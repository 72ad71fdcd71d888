// Nodes of the reaction graphs: actions, internal signals, tests and the leaves naming the next
// state. A thread is the chain of one-child nodes being built for one case of a reaction.
#pragma once

#include "automaton/bit_vector.h"

namespace trov {

class TROVAutomaton;

class TROVAutomatonNode {
public:
    TROVAutomatonNode() = default;
    TROVAutomatonNode(const TROVAutomatonNode &) = delete;
    TROVAutomatonNode &operator=(const TROVAutomatonNode &) = delete;
    virtual ~TROVAutomatonNode() = default;

    virtual bool IsActionAutomatonNode() const { return false; }
    virtual bool IsForkingAutomatonNode() const { return false; }
    virtual bool IsInternalSignalAutomatonNode() const { return false; }
    virtual bool IsNewStateAutomatonNode() const { return false; }
    virtual bool IsParentAutomatonNode() const { return false; }
    virtual unsigned GetHashCode() const = 0;

    // Structural equality: same kinds, numbers and equal children.
    bool Equals(const TROVAutomatonNode &other) const;
    // The cached node equal to this one (this node is deleted when one exists), after caching
    // the chain of one-child nodes below it; each child replaced gains one reference.
    TROVAutomatonNode *StoreInCache();

    // Number of calls the printed graph makes: actions, tests and leaves, each path counted; a
    // DAG entry other than the root of the walk counts as one call.
    int GetCallCount(bool asDAGRoot) const;
    // True when the graph below holds no DAG entry (other than the root of the walk).
    bool ComputeCloseness(bool asDAGRoot) const;
    // Finds, for every test below, the node where its two branches meet again.
    void MarkReconvergentBranches();
    // Makes every node below that more than one link reaches an entry of a shared DAG of the
    // automaton, numbered in a depth-first walk, true branches first.
    void SelectSharedDAGEntryPoints(TROVAutomaton &automaton);
    // Writes the reaction from this node in the oc syntax on standard output, up to stop (null:
    // to the end). In tail position a test's false branch goes on as the rest of the sequence;
    // emitted holds the internal signals met so far on the path.
    void Print(bool asDAGRoot, const TROVAutomatonNode *stop, bool tail, TROVBitVector &emitted) const;
    // Collects the internal signals of the chain of one-child nodes down to stop.
    void GetEmittedSignals(TROVBitVector &set, const TROVAutomatonNode *stop) const;

    bool IsDAGEntry() const { return bDAGEntry; }
    bool IsClosed() const { return bClosed; }
    void SetClosed(bool closed) { bClosed = closed; }
    int GetDAGNumber() const { return iDAGNumber; }

    int GetReferenceCount() const { return iReferenceCount; }
    void IncreaseReferenceCount() { iReferenceCount++; }
    bool IsCached() const { return bCached; }
    // Deletes the nodes below this one that no cache holds. Without the cache (-nocache) a forking
    // node is the one owner of its two branches, which are never cached; cached nodes belong to
    // the cache and end the walk.
    void DeleteUncachedDescendants();
    void CheckInvariant() const {}

protected:
    // Steps of StoreInCache for this node alone, its child being cached already.
    TROVAutomatonNode *StoreThisInCache();
    // Kind and number agree (children not compared).
    virtual bool SameLabel(const TROVAutomatonNode &other) const = 0;

    int bCached = 0;
    int bDAGEntry = 0;
    int bClosed = 0;
    int iReferenceCount = 0;
    int iDAGNumber = 0;
};

// A node with one child: an action or an internal signal.
class TROVParentAutomatonNode : public TROVAutomatonNode {
public:
    bool IsParentAutomatonNode() const override { return true; }
    TROVAutomatonNode *GetChild() const { return anChild; }
    bool HasChild() const { return anChild != nullptr; }
    void SetChild(TROVAutomatonNode &child) { anChild = &child; }

protected:
    TROVAutomatonNode *anChild = nullptr;
};

class TROVActionAutomatonNode : public TROVParentAutomatonNode {
public:
    explicit TROVActionAutomatonNode(int actionIndex) : iActionIndex(actionIndex) {}
    TROVActionAutomatonNode(int actionIndex, TROVAutomatonNode &child) : iActionIndex(actionIndex) {
        anChild = &child;
    }
    bool IsActionAutomatonNode() const override { return true; }
    int GetActionIndex() const { return iActionIndex; }
    unsigned GetHashCode() const override;

protected:
    bool SameLabel(const TROVAutomatonNode &other) const override;

private:
    int iActionIndex;
};

class TROVInternalSignalAutomatonNode : public TROVParentAutomatonNode {
public:
    explicit TROVInternalSignalAutomatonNode(int signalIndex) : iSignalIndex(signalIndex) {}
    bool IsInternalSignalAutomatonNode() const override { return true; }
    int GetSignalIndex() const { return iSignalIndex; }
    unsigned GetHashCode() const override;

protected:
    bool SameLabel(const TROVAutomatonNode &other) const override;

private:
    int iSignalIndex;
};

class TROVForkingAutomatonNode : public TROVAutomatonNode {
public:
    TROVForkingAutomatonNode(int actionIndex, TROVAutomatonNode &trueChild, TROVAutomatonNode &falseChild)
        : iActionIndex(actionIndex), anTrueChild(&trueChild), anFalseChild(&falseChild) {}
    bool IsForkingAutomatonNode() const override { return true; }
    int GetActionIndex() const { return iActionIndex; }
    TROVAutomatonNode *GetTrueChild() const { return anTrueChild; }
    TROVAutomatonNode *GetFalseChild() const { return anFalseChild; }
    unsigned GetHashCode() const override;
    TROVAutomatonNode *GetReconvergentNode() const { return anReconvergentNode; }
    bool IsReconvergent() const { return anReconvergentNode != nullptr; }
    bool GetMark() const { return bMark; }
    void SetMark() { bMark = 1; }
    void ClearMark() { bMark = 0; }
    // The internal signals both branches emit before they meet.
    const TROVBitVector &GetCommonEmittedSignals() const { return bvCommonEmitted; }

protected:
    bool SameLabel(const TROVAutomatonNode &other) const override;

private:
    int iActionIndex;
    TROVAutomatonNode *anTrueChild;
    TROVAutomatonNode *anFalseChild;
    int bMark = 0;
    TROVAutomatonNode *anReconvergentNode = nullptr;
    TROVBitVector bvCommonEmitted;

    friend class TROVAutomatonNode;
};

class TROVNewStateAutomatonNode : public TROVAutomatonNode {
public:
    explicit TROVNewStateAutomatonNode(int target) : iNewStateIndex(target) {}
    bool IsNewStateAutomatonNode() const override { return true; }
    int GetNewStateIndex() const { return iNewStateIndex; }
    unsigned GetHashCode() const override { return static_cast<unsigned>(iNewStateIndex); }

protected:
    bool SameLabel(const TROVAutomatonNode &other) const override;

private:
    int iNewStateIndex;
};

// The chain of nodes of one case under construction; every node but the last has one child.
struct TROVAutomatonThread {
    TROVAutomatonNode *anFirstNode = nullptr;
    TROVAutomatonNode *anLastNode = nullptr;

    bool IsEmpty() const { return anFirstNode == nullptr; }
    void Append(TROVAutomatonNode &node) {
        if (!anFirstNode)
            anFirstNode = &node;
        else
            static_cast<TROVParentAutomatonNode *>(anLastNode)->SetChild(node);
        anLastNode = &node;
    }
};

// The thread to which released actions and internal signals are appended.
extern TROVAutomatonThread *atTheCurrentAutomatonThread;

}  // namespace trov
