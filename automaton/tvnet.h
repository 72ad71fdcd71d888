// Three-valued undoable nets. Each net of the sc module is wrapped in one TROVNet holding its
// value (unknown, false, true), the counts of predecessors not yet released and the lists of
// successors its value goes to. A net becomes known when one predecessor decides it or when its
// last predecessor is released, and passes its value on once every net of its access list has
// been released. Every change is recorded in the undo log first.
#pragma once

#include <utility>
#include <vector>

#include "automaton/chained_list.h"
#include "tessil/arena.h"
#include "automaton/undoable.h"

namespace trov {

class Net;
class NetRef;
class TROVRestingReaction;

class TROVNet;

// The successors of a net that has many. Within a state explored from the resting reaction, a
// successor the resting reaction made ready takes nothing more from it: passing the value goes
// only to the open successors (those the resting reaction left waiting) and to those the state
// replays, in list order.
struct TROVWideSuccessors {
    // Every successor with its list (0 blocking, 1 true-decided, 2 false-decided), in the order
    // the value is passed.
    std::vector<std::pair<TROVNet *, int>> edges;
    // Places in `edges` of the open successors, ascending.
    std::vector<int> open;
    // Places of the successors the state of mark `mark` replays, and the merge of both, made for
    // the state of mark `mergedMark`.
    std::vector<int> replayed;
    std::vector<int> merged;
    int mark = 0;
    int mergedMark = 0;
};

// The predecessors of a net that has many: only those left unknown by the resting reaction and
// those the state replays can be unknown.
struct TROVWidePredecessors {
    std::vector<TROVNet *> open;
    std::vector<TROVNet *> replayed;
    int mark = 0;
};

class TROVNet : public TROVUndoable {
public:
    // How the expression of a net refers to one predecessor.
    enum ReferenceType { Single = 0, AndOperand = 1, OrOperand = 2 };
    // In which successor list of the predecessor the referring net goes.
    enum ReferenceAs { Blocking = 0, TrueDecides = 1, FalseDecides = 2 };

    explicit TROVNet(Net &net);
    // Many and small, made once per circuit built: they take their room from the
    // arena, in huge pages, instead of a heap block each.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
    static void operator delete(void *) {}
    TROVNet(const TROVNet &) = delete;
    TROVNet &operator=(const TROVNet &) = delete;
    // The circuit deletes its nets through this base.
    virtual ~TROVNet() = default;

    void Restore(const TROVUndoData &data) override;
    void Save(TROVUndoData &data) const override;
    virtual bool IsRequired() const { return false; }
    virtual void ProcessReferences();
    virtual void ReleaseValue() = 0;
    virtual void Dump() const = 0;
    virtual bool IsAction() const { return false; }
    virtual bool IsConstant() const { return false; }
    virtual bool IsInput() const { return false; }
    virtual bool IsRegister() const { return false; }
    virtual bool IsStandard() const { return false; }
    virtual void ReadyToReleaseValue();
    // What a reaction records when this net becomes true: nothing, an action or a signal in the
    // thread, a test waiting for a split.
    virtual void ShowInReaction() {}

    static bool ComputeFinalValue(Net &net);
    static int ComputeInitialBlockingPredCount(Net &net);
    static int ComputeInitialPredCount(Net &net);

    void ProcessPredecessorReference(NetRef &ref, ReferenceType type);
    void ReferenceAsSuccessor(TROVNet &successor, ReferenceAs as);
    void UnreferenceAsSuccessor(TROVNet &successor);

    // Passes the value to every successor, depth first in list order.
    void ReleaseValue(bool value);
    void DecreasePredCount(bool deciding);
    void DecreaseBlockingPredCount();

    bool GetFinalValue() const { return bFinalValue; }
    bool GetValue() const { return bValue; }
    bool IsValueComputed() const { return bValueComputed; }
    int GetInitialBlockingPredecessors() const { return iInitialBlockingPredCount; }
    int GetInitialPredecessors() const { return iInitialPredCount; }
    int GetRemainingBlockingPredecessors() const { return iRemainingBlockingPredCount; }
    int GetRemainingPredecessors() const { return iRemainingPredCount; }
    const TROVChainedList<TROVNet> &GetPredecessors() const { return lPredecessors; }
    const TROVChainedList<TROVNet> &GetBlockingPredecessors() const { return lBlockingPredecessors; }
    bool GetMark() const { return bMark; }
    int GetReachableNets() const { return iReachableNets; }
    Net &GetOriginalNet() const { return nOriginalNet; }
    int GetIndex() const;
    const char *GetName() const;

    void ReinitMark() { bMark = bValueComputed; }
    void SetMark(bool mark) { bMark = mark; }
    void SetReachableNets(int count) { iReachableNets = count; }
    int GetMarkingNet() const { return iMarkingNet; }
    void ClearMarkingNet() { iMarkingNet = 0; }
    // Whether a walk of the marking whose passes are numbered above `base` reached this net.
    bool ReachedAbove(int base) const { return iMarkingNet > base && !bValueComputed; }
    void MarkPredecessorsWithoutCountingReachableNets();
    // One pass of a marking: counts this net and the unknown nets it depends on, each once per
    // pass; known nets stop the walk. A marking numbers its passes above `base`, which lies above
    // every pass of the markings before it, so that their marks need no clearing; a net first
    // reached in this marking starts its count at one.
    void MarkPredecessorsCountingReachableNets(int base);
    static void SetCurrentMarkingNet(int pass) { iCurrentMarkingNet = pass; }

    // The place of the net among the circuit's nets (-1 for the predefined constants).
    int GetPlace() const { return iPlace; }
    void SetPlace(int place) { iPlace = place; }
    // Registers hold the value of their input net for the next instant; what they pass on within
    // an instant is the output value of the state explored.
    bool IsDelayed() const { return bDelayed; }
    // The successor lists in the order a release serves them: 0 blocking, 1 true-decided, 2
    // false-decided.
    const TROVChainedList<TROVNet> &GetSuccessors(int list) const {
        return list == 0 ? lBlockingSuccessors : list == 1 ? lTrueDecidedSuccessors : lFalseDecidedSuccessors;
    }

    // While a resting reaction is recorded, every value passed and every net shown goes to it.
    static void SetRecorder(TROVRestingReaction *recorder) { rrRecorder = recorder; }
    // While a state of this replay mark is explored (0: none), passing values and marking go
    // through the wide lists of the nets that have them.
    static void SetOpenMark(int mark) { iOpenMark = mark; }
    TROVWideSuccessors *pWideSuccessors = nullptr;
    TROVWidePredecessors *pWidePredecessors = nullptr;
    // Takes the net back to what the arrivals before the replay of a state left: unknown, with
    // these counts of predecessors still to come.
    void SetReplayStart(int remainingPredecessors, int remainingBlockingPredecessors) {
        bValueComputed = false;
        iRemainingPredCount = remainingPredecessors;
        iRemainingBlockingPredCount = remainingBlockingPredecessors;
    }

    // The marks of the replay of one state: the mark of the nets it re-runs and, for each, the
    // arrivals of the resting reaction that came from re-run nets.
    int iReplayMark = 0;
    int iReplayArrivals = 0;
    int iReplayBlockingArrivals = 0;

    void CheckInvariant() const {}

protected:
    // Shows the net in the reaction, or in the resting reaction being recorded.
    void Show();

    // The net a reference designates: a predefined constant or a numbered net of the circuit.
    static TROVNet &Referenced(const NetRef &ref);
    void ProcessExpressionReferences();
    // The first line part of the dumps: the index and the name.
    void DumpHead() const;

    bool bFinalValue;
    bool bValue = false;
    bool bValueComputed = false;
    int iInitialBlockingPredCount;
    int iInitialPredCount;
    int iRemainingBlockingPredCount = 0;
    int iRemainingPredCount = 0;
    TROVChainedList<TROVNet> lPredecessors;
    TROVChainedList<TROVNet> lBlockingPredecessors;
    TROVChainedList<TROVNet> lBlockingSuccessors;
    TROVChainedList<TROVNet> lFalseDecidedSuccessors;
    TROVChainedList<TROVNet> lTrueDecidedSuccessors;
    bool bMark = false;
    int iReachableNets = 0;
    int iMarkingNet = 0;
    Net &nOriginalNet;
    int iPlace = -1;
    bool bDelayed = false;

    static int iCurrentMarkingNet;
    static TROVRestingReaction *rrRecorder;
    static int iOpenMark;
};

}  // namespace trov
