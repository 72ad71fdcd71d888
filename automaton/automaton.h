// The automaton of one module: its numbered states, the table that finds a state by its register
// vector, and the states whose reaction is still to be computed.
#pragma once

#include "automaton/automaton_node.h"
#include "automaton/bit_vector.h"
#include "automaton/chained_list.h"
#include "automaton/hash_set.h"
#include "automaton/net_kinds.h"

namespace trov {

class TROVAutomatonState {
public:
    TROVAutomatonState(int index, TROVBitList registers) : iIndex(index), blRegisters(std::move(registers)) {}
    TROVAutomatonState(const TROVAutomatonState &) = delete;
    TROVAutomatonState &operator=(const TROVAutomatonState &) = delete;
    ~TROVAutomatonState();

    int GetIndex() const { return iIndex; }
    const TROVBitList &GetRegisters() const { return blRegisters; }
    // Null until the state's reaction is computed (and for the sink).
    const TROVBitList *GetAwaitedInputs() const { return blAwaitedInputs; }
    const TROVBitList *GetHaltSet() const { return blHaltSet; }
    TROVAutomatonNode *GetRoot() const { return anRoot; }
    void SetRoot(TROVAutomatonNode *root) { anRoot = root; }
    // Keep the set bits of the vectors.
    void SetAwaitedInputs(const TROVBitVector &awaited);
    void SetHaltSet(const TROVBitVector &haltSet);
    // The state's entry body in the states table: halt set (with -simul), reaction, awaited inputs.
    void Print() const;
    void CheckInvariant() const {}

private:
    int iIndex;
    TROVBitList blRegisters;
    TROVBitList *blAwaitedInputs = nullptr;
    TROVBitList *blHaltSet = nullptr;
    TROVAutomatonNode *anRoot = nullptr;
};

struct TROVPendingAutomatonState {
    TROVAutomatonState *asState;
    // The reset actions to run before the start state's first reaction; null for the others.
    TROVChainedList<TROVActionIndexPair> *lResetActions;
    void CheckInvariant() const {}
};

class TROVAutomaton {
public:
    // Creates the sink (state 0) and the start state (state 1, pending with the reset actions).
    // Takes the list over.
    TROVAutomaton(TROVBitList initial, TROVChainedList<TROVActionIndexPair> &resetActions);
    TROVAutomaton(const TROVAutomaton &) = delete;
    TROVAutomaton &operator=(const TROVAutomaton &) = delete;
    ~TROVAutomaton();

    // The hash code of a register vector in the state table.
    static unsigned Hash(const TROVBitList &registers);
    // The state with this register vector, or null.
    TROVAutomatonState *Find(const TROVBitList &registers);
    // A new state with the next number; pending, in the table.
    TROVAutomatonState *AddState(TROVBitList registers);

    // Appends a shared DAG entry; its number.
    int AddDAG(TROVAutomatonNode *entry) {
        lDAGs.Append(entry);
        return iDAGCount++;
    }
    // Finds the meeting nodes of the tests of every reaction.
    void MarkReconvergentBranches();
    // Chooses and numbers the shared DAGs, then tells which of them hold no other.
    void SelectSharedDAGEntryPoints();
    // The tables of the oc module block on standard output; no DAG table without DAGs.
    void PrintSharedDAGsTable();
    void PrintStatesTable();

    int GetStateCount() const { return iStateCount; }
    int GetDAGCount() const { return iDAGCount; }
    TROVChainedList<TROVAutomatonState> &GetStates() { return lStates; }
    TROVChainedList<TROVPendingAutomatonState> &GetPending() { return lPending; }
    TROVChainedList<TROVAutomatonNode> &GetDAGs() { return lDAGs; }
    void CheckInvariant() const {}

private:
    int iStateCount = 0;
    int iDAGCount = 0;
    TROVChainedList<TROVAutomatonState> lStates;
    TROVChainedList<TROVPendingAutomatonState> lPending;
    TROVHashSet<TROVAutomatonState> htStateTable;
    TROVChainedList<TROVAutomatonNode> lDAGs;
};

extern TROVAutomaton *aTheCurrentAutomaton;

// Puts a test of each pair's input action before the transition: its true branch is the
// transition, its false branch runs the reset action first.
TROVAutomatonNode *PrefixTransitionWithResetActions(TROVAutomatonNode *transition,
                                                     const TROVChainedList<TROVActionIndexPair> &resets);

}  // namespace trov
