// The DAG table and the states table of an oc module.
#include <cstdio>

#include "automaton/automaton.h"
#include "automaton/circuit.h"
#include "automaton/options.h"

namespace trov {

void TROVAutomaton::PrintSharedDAGsTable() {
    if (iDAGCount == 0) return;
    TROVBitVector emitted(cTheCurrentCircuit->GetSignalCount());
    unsigned calls = 0;
    // Passing true counts the entry's own body; with false the entry would count as a single call.
    for (TROVAutomatonNode *entry : lDAGs) calls += static_cast<unsigned>(entry->GetCallCount(true));
    std::printf("dags: %d\ncalls: %d\n%%computed: awaited:%%\n", iDAGCount, static_cast<int>(calls));
    // Agrees with the numbers AddDAG returned, as both count positions in lDAGs from 0.
    int k = 0;
    for (TROVAutomatonNode *entry : lDAGs) {
        std::printf("%d: ", k++);
        entry->Print(true, nullptr, false, emitted);
        std::printf("\n");
    }
    std::printf("end:\n\n");
}

void TROVAutomaton::PrintStatesTable() {
    unsigned calls = 0;
    // Each state needs its root by now, so no reaction may still be waiting to be computed.
    for (TROVAutomatonState *state : lStates) calls += static_cast<unsigned>(state->GetRoot()->GetCallCount(false));
    // Start point 1 and sink 0 are the numbers the constructor gives to its two states.
    std::printf("states: %d\nstartpoint: 1\nsink: 0\ncalls: %d\n%%computed: awaited:%%\n\n", iStateCount,
                static_cast<int>(calls));
    int k = 0;
    for (TROVAutomatonState *state : lStates) {
        std::printf("%d: ", k++);
        state->Print();
        std::printf("\n");
    }
    std::printf("end:\n\n");
}

void TROVAutomatonState::Print() const {
    TROVBitVector emitted(cTheCurrentCircuit->GetSignalCount());
    if (TROVOptions::bSimul) {
        std::printf("%%haltset:");
        // A state without a halt set prints 0, whereas a set with no bits prints no number at all.
        if (!blHaltSet) {
            std::printf(" 0");
        } else {
            const std::vector<TROVPauseNet *> &pauses = cTheCurrentCircuit->GetPauseNets();
            // A bit number is a position among the pause nets; what is printed is the index that
            // net holds.
            for (int i : blHaltSet->GetBits()) std::printf(" %d", pauses[i]->GetPauseIndex());
        }
        std::printf("%%");
    }
    std::printf("\n");
    anRoot->Print(false, nullptr, true, emitted);
    std::printf("\n");
    if (blAwaitedInputs) {
        const std::vector<TROVInputNet *> &inputs = cTheCurrentCircuit->GetInputNets();
        // Holds back the opening text until a first bit turns up, so an empty list prints no line.
        bool any = false;
        for (int i : blAwaitedInputs->GetBits()) {
            if (!any) std::printf("%%awaited:");
            any = true;
            std::printf(" %d", inputs[i]->GetNCommonSignalIndex());
        }
        if (any) std::printf("%%\n");
    }
}

}  // namespace trov
