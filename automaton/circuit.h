// The circuit of one main sc module: one three-valued undoable net per sc net, sorted into the
// groups the exploration needs, the counters that tell when a reaction is complete, and the
// cache in which identical branches of reaction graphs are shared.
#pragma once

#include <vector>

#include "automaton/automaton_node.h"
#include "automaton/chained_list.h"
#include "automaton/hash_set.h"
#include "automaton/net_kinds.h"
#include "automaton/undo.h"

namespace trov {

class ScModule;
class TROVAutomaton;
class TROVBitVector;
class TROVRestingReaction;

class TROVCircuit {
public:
    // Takes the module over; it is deleted with the circuit.
    explicit TROVCircuit(ScModule &module);
    TROVCircuit(const TROVCircuit &) = delete;
    TROVCircuit &operator=(const TROVCircuit &) = delete;
    ~TROVCircuit();

    // What to do with a test net: split on a data test or on the next input, or apply an input
    // value known by an implication.
    enum TestNetFact { ForkOnTest = 0, ForkOnInput = 1, ImpliedTrue = 2, ImpliedFalse = 3 };

    // Explores every state reachable from the start state; the automaton is the caller's. Each
    // state is explored from the resting reaction, or, from scratch, by releasing every register
    // after the constants (the slow way, kept as the reference the other one is checked against).
    TROVAutomaton *BuildAutomaton(bool fromScratch = false);
    // The most nets one state of the last exploration ran again after the resting reaction.
    int GetMostReplayedNets() const { return iMostReplayedNets; }
    // The root of the reaction of the state with these register values.
    TROVAutomatonNode *BuildAutomaton_BuildState(const TROVBitList &registers);
    // Completes the reaction in the current thread, splitting as needed.
    void BuildAutomaton_ProcessPending();
    // Applies an input value known by an implication (ImpliedTrue or ImpliedFalse); the splits
    // themselves are driven by BuildAutomaton_ProcessPending.
    void BuildAutomaton_ProcessTestNet(TROVTestNet &test, TestNetFact fact);
    // New vectors, one bit per register: the computed next values, or the initial values.
    TROVBitList GetCurrentState() const;
    TROVBitList GetInitialState() const;

    // Writes the present state of the nets on the error stream.
    void DumpNetTable(bool bShowUndefined) const;

    TROVConstantNet *GetPredefinedNet(int i) const { return naConstantNets[i]; }
    TROVNet *GetNet(int i) const { return naAllNets[i]; }
    int GetNetCount() const { return static_cast<int>(naAllNets.size()); }
    int GetConstantNetCount() const { return static_cast<int>(naConstantNets.size()); }
    const std::vector<TROVNet *> &GetRequiredNets() const { return naRequiredNets; }
    const std::vector<TROVInputNet *> &GetInputNets() const { return naInputNets; }
    const std::vector<TROVOutputNet *> &GetOutputNets() const { return naOutputNets; }
    const std::vector<TROVDelayedNet *> &GetRegisterNets() const { return naRegisterNets; }
    const std::vector<TROVPauseNet *> &GetPauseNets() const { return naPauseNets; }
    TROVK0Net *GetK0Net() const { return nK0Net; }
    TROVK1Net *GetK1Net() const { return nK1Net; }
    TROVStandardNet *GetGoAfterResetNet() const { return nGoAfterResetNet; }
    int GetRequiredNetCount() const { return iRequiredNetCount; }
    int GetSignalCount() const { return iSignalCount; }
    int GetInputSignalCount() const { return iInputSignalCount; }
    int GetOutputSignalCount() const { return iOutputSignalCount; }
    ScModule &GetModule() const { return *mModule; }
    // Hands the module back: the circuit no longer deletes it.
    ScModule *ReleaseModule() {
        ScModule *module = mModule;
        mModule = nullptr;
        return module;
    }
    TROVPositiveInt &RemainingNetCount() { return piRemainingNetCount; }
    TROVPositiveInt &RemainingRequiredNetCount() { return piRemainingRequiredNetCount; }
    // The cached reaction nodes, found by their hash codes; the circuit deletes them.
    TROVHashSet<TROVAutomatonNode> &GetNodeCache() { return nodeCache; }

    // Counts, for each input, the unknown required nets that depend on it through unknown nets,
    // and marks the inputs some of them depend on. The second form walks from the required nets
    // of these places (from 1, in place order) only: every other required net must be known.
    void CountRequiredNetsOfInputs();
    void CountRequiredNetsOfInputs(const std::vector<int> &places);

    void CheckInvariant() const {}

private:
    void ClassifyNet(int k);
    // Step of a reaction: true when it is complete (the new-state node is appended).
    bool FinishReactionIfComplete();
    void OrderInputs();

    int iRequiredNetCount = 0;
    TROVPositiveInt piRemainingNetCount;
    TROVPositiveInt piRemainingRequiredNetCount;
    std::vector<TROVPauseNet *> naPauseNets;
    std::vector<TROVNet *> naAllNets;
    std::vector<TROVNet *> naRequiredNets;
    std::vector<TROVInputNet *> naInputNets;
    std::vector<TROVOutputNet *> naOutputNets;
    std::vector<TROVConstantNet *> naConstantNets;
    std::vector<TROVDelayedNet *> naRegisterNets;
    TROVK0Net *nK0Net = nullptr;
    TROVK1Net *nK1Net = nullptr;
    int iSignalCount = 0;
    int iInputSignalCount = 0;
    int iOutputSignalCount = 0;
    ScModule *mModule;
    TROVHashSet<TROVAutomatonNode> nodeCache;
    TROVStandardNet *nGoAfterResetNet = nullptr;
    // Capacities of the filled arrays, fixed at construction.
    int iRegisterCapacity = 0;
    // Places (from 1) of the required nets among all nets, and the number above which the passes
    // of the latest marking of the inputs are numbered.
    std::vector<int> iaRequiredNetPlaces;
    int iMarkingBase = 0;
    // The reaction of the all-false registers, from which each state is explored; set while the
    // automaton is built.
    TROVRestingReaction *rrResting = nullptr;
    // The registers true in the state being explored.
    std::vector<TROVDelayedNet *> naTrueRegisters;
    // For each register, its place among the pauses (-1 for the others).
    std::vector<int> iaPauseOfRegister;
    int iMostReplayedNets = 0;
};

// The circuit being built or explored.
extern TROVCircuit *cTheCurrentCircuit;

}  // namespace trov
