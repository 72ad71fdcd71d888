// The relations between input signals (implications, exclusions) and the order in which the
// exploration splits on inputs. A split on one input gives related inputs a known value, which
// is then applied without a split.
#pragma once

#include <vector>

#include "automaton/chained_list.h"
#include "automaton/net_kinds.h"
#include "automaton/undoable.h"

namespace trov {

class TROVInputGraph final : public TROVUndoable {
public:
    // Builds the graph of the current circuit and fills its inputs' implication lists.
    TROVInputGraph();
    TROVInputGraph(const TROVInputGraph &) = delete;
    TROVInputGraph &operator=(const TROVInputGraph &) = delete;
    ~TROVInputGraph();

    TROVInputNet &GetNextForkingSignal() const { return *inaSignals[iNextForkingSignal]; }
    TROVSignalImplication &GetNextPendingImplication() const { return *silPendingImplications.Head(); }
    // True when the next step must be a split: no implication is pending.
    bool WillFork();
    // True when no input is left to split on and no implication is pending.
    bool EOG();
    void StepForward();
    void StepInTrueBranch();
    void StepInFalseBranch();
    void AppendImplications(TROVChainedList<TROVSignalImplication> &list);
    void UpdatePendingImplications();
    void UpdateNextUnsetSignal();
    void SortSignals();
    void SortSignals(int lo, int hi);
    void SplitSignals();

    void Restore(const TROVUndoData &data) override;
    void Save(TROVUndoData &data) const override;
    void CheckInvariant() const {}

    int GetInputCount() const { return iInputCount; }
    int GetNextForkingPosition() const { return iNextForkingSignal; }
    TROVInputNet &GetSignal(int position) const { return *inaSignals[position]; }
    const TROVChainedList<TROVSignalImplication> &GetPendingImplications() const { return silPendingImplications; }

private:
    int iNextForkingSignal = -1;
    TROVChainedList<TROVSignalImplication> silPendingImplications;
    int iInputCount = 0;
    std::vector<TROVInputNet *> inaSignals;
};

// The input graph of the exploration in progress.
extern TROVInputGraph *igTheInputGraph;

}  // namespace trov
