/*
 * Builds the relations between the input nets of the current circuit and steers the exploration
 * through them. The constructor turns implications and exclusions into per-input lists of
 * consequences. A step then either takes the oldest pending consequence (StepForward) or splits on
 * the input under a cursor that moves down from the end of the array (StepInTrueBranch,
 * StepInFalseBranch), and both queue further consequences. WillFork and EOG first drop what
 * already has a value, so they are to be asked before a step. Save and Restore carry the cursor
 * and the queue across backtracking.
 */
#include "automaton/input_graph.h"

#include <utility>

#include "automaton/circuit.h"
#include "automaton/declaration.h"
#include "automaton/module.h"
#include "automaton/output_manager.h"

namespace trov {

TROVInputGraph *igTheInputGraph = nullptr;

TROVInputGraph::TROVInputGraph() {
    ScModule &module = cTheCurrentCircuit->GetModule();
    const ZembrilTable &exclusions = *module.GetExclusionTable();
    const ZembrilTable &implications = *module.GetImplicationTable();
    const ZembrilTable &signals = *module.GetSignalTable();
    // Maps a signal table index to its input net; signals that are no input keep null, which
    // inputOf passes on to its callers.
    std::vector<TROVInputNet *> inputOfSignal(signals.Size(), nullptr);
    // A signal index outside the table has no input net.
    auto inputOf = [&](const Index *index) -> TROVInputNet * {
        if (!index || !index->IsNum() || index->Value() < 0 || index->Value() >= signals.Size()) return nullptr;
        return inputOfSignal[index->Value()];
    };

    TROVOutputManager::VerboseOutput("Processing signal relations : %d implication(s), %d exclusion(s)...",
                                     implications.Size(), exclusions.Size());
    inaSignals = cTheCurrentCircuit->GetInputNets();
    iInputCount = static_cast<int>(inaSignals.size());
    // The cursor starts on the last input and only goes down, so the inputs placed at the end are
    // split on first; with no input it is -1 at once.
    iNextForkingSignal = iInputCount - 1;
    for (TROVInputNet *input : inaSignals) {
        int slot = input->GetNCommonSignalIndex();
        if (slot < 0 || slot >= signals.Size()) continue;
        if (inputOfSignal[slot]) TROVOutputManager::InternalError("\tTwo input signals with same index.");
        inputOfSignal[slot] = input;
    }

    bool skipped = false;
    for (int i = 0; i < implications.Size(); i++) {
        Implication *implication = static_cast<Implication *>(implications.PolyGet(i));
        TROVInputNet *a = inputOf(implication->From());
        TROVInputNet *b = inputOf(implication->To());
        if (!a || !b) {
            skipped = true;
            continue;
        }
        // An implication is stored with its contrapositive: if a implies b, then a true gives b
        // true, and b false gives a false.
        a->AddWhenTrueImplication(*b, true);
        b->AddWhenFalseImplication(*a, false);
    }
    if (skipped) TROVOutputManager::Warning(1, TROVWarningNo::UnusedInputSignals);

    for (int i = 0; i < exclusions.Size(); i++) {
        IndexList *members = static_cast<Exclusion *>(exclusions.PolyGet(i))->Signals();
        for (auto *cx = members->First(); cx; cx = cx->next) {
            TROVInputNet *x = inputOf(cx->element);
            if (!x) continue;
            for (auto *cy = members->First(); cy; cy = cy->next) {
                TROVInputNet *y = inputOf(cy->element);
                // Cells are compared, not nets, so that a member is not paired with its own entry
                // in the list.
                if (!y || cy == cx) continue;
                x->AddWhenTrueImplication(*y, false);
                y->AddWhenTrueImplication(*x, false);
            }
        }
    }
}

TROVInputGraph::~TROVInputGraph() {
    // The constructor filled these lists inside the inputs, which this graph does not delete, so
    // they have to be emptied here.
    for (TROVInputNet *input : inaSignals) input->RemoveImplications();
}

void TROVInputGraph::UpdatePendingImplications() {
    // Only the head is examined: an entry further back whose input already has a value stays
    // queued until it reaches the front.
    while (!silPendingImplications.IsEmpty() && silPendingImplications.Head()->inInput->IsValueComputed())
        silPendingImplications.RemoveHead();
}

// Every input passed over already has a value. The cursor never climbs back here; only Restore
// brings back a higher position.
void TROVInputGraph::UpdateNextUnsetSignal() {
    while (iNextForkingSignal >= 0 && inaSignals[iNextForkingSignal]->IsValueComputed()) iNextForkingSignal--;
}

bool TROVInputGraph::WillFork() {
    UpdatePendingImplications();
    return silPendingImplications.IsEmpty();
}

bool TROVInputGraph::EOG() {
    // Both updates must come before the test, or inputs and implications already settled would
    // still count as work left.
    UpdatePendingImplications();
    UpdateNextUnsetSignal();
    return iNextForkingSignal < 0 && silPendingImplications.IsEmpty();
}

// New entries go to the tail, so consequences are handled in the order in which they were found.
void TROVInputGraph::AppendImplications(TROVChainedList<TROVSignalImplication> &list) {
    for (TROVSignalImplication *implication : list)
        if (implication->IsInteresting()) silPendingImplications.Append(implication);
}

void TROVInputGraph::StepForward() {
    // The entry is read but left in the queue; UpdatePendingImplications removes it once its input
    // has a value. The queue must not be empty.
    TROVSignalImplication &oldest = GetNextPendingImplication();
    AppendImplications(oldest.bValue ? oldest.inInput->GetWhenTrueImplications()
                                     : oldest.inInput->GetWhenFalseImplications());
}

// Needs a cursor of at least 0, on an input still without a value; the cursor itself is not moved
// here.
void TROVInputGraph::StepInTrueBranch() { AppendImplications(GetNextForkingSignal().GetWhenTrueImplications()); }

void TROVInputGraph::StepInFalseBranch() { AppendImplications(GetNextForkingSignal().GetWhenFalseImplications()); }

void TROVInputGraph::SortSignals() { SortSignals(0, iInputCount - 1); }

// This quicksort is not stable, and the order it leaves equal counts in decides the split order
// and so the shape of the reactions: it must stay exactly this one. The recursion on the two
// halves is kept on an explicit stack, lower half first.
void TROVInputGraph::SortSignals(int lo, int hi) {
    std::vector<std::pair<int, int>> work{{lo, hi}};
    while (!work.empty()) {
        std::pair<int, int> range = work.back();
        work.pop_back();
        lo = range.first;
        hi = range.second;
        if (lo >= hi) continue;
        // Sorts by ascending count. Counts 3, 1, 2 give pivot 1: 3 and 1 are swapped, leaving 1,
        // 3, 2 with i = 1 and j = 0, and the range 1 to 2 is then sorted to 2, 3.
        int pivot = inaSignals[(lo + hi) / 2]->GetReachableNets();
        int i = lo, j = hi;
        do {
            while (i < hi && inaSignals[i]->GetReachableNets() < pivot) i++;
            while (j > lo && pivot < inaSignals[j]->GetReachableNets()) j--;
            // Equality counts too: an element that both indexes reach is swapped with itself so
            // that both move past it.
            if (i <= j) {
                std::swap(inaSignals[i], inaSignals[j]);
                i++;
                j--;
            }
        } while (i < j);
        work.push_back({i, hi});
        work.push_back({lo, j});
    }
}

// Moves marked inputs to the end, where the cursor meets them first. Marks 1, 0, 1, 0 become 0, 0,
// 1, 1 after swapping the two ends. The relative order within a group is not kept.
void TROVInputGraph::SplitSignals() {
    int j = 0, i = iInputCount - 1;
    // The loop body swaps without a test, so with no input it would index position -1.
    if (j >= i) return;
    do {
        while (j < i && !inaSignals[j]->GetMark()) j++;
        while (j < i && inaSignals[i]->GetMark()) i--;
        std::swap(inaSignals[j], inaSignals[i]);
    } while (j < i);
}

// The order of the inputs is not saved: sorting or splitting them between Save and Restore would
// leave the cursor on another input.
void TROVInputGraph::Save(TROVUndoData &data) const {
    data.word[0] = iNextForkingSignal;
    TROVUndoData list;
    silPendingImplications.Save(list);
    // The list saves its state in word 0 of its own record, which is moved to word 1 here because
    // word 0 holds the cursor.
    data.word[1] = list.word[0];
}

void TROVInputGraph::Restore(const TROVUndoData &data) {
    iNextForkingSignal = static_cast<int>(data.word[0]);
    TROVUndoData list;
    list.word[0] = data.word[1];
    silPendingImplications.Restore(list);
}

}  // namespace trov
