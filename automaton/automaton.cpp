#include "automaton/automaton.h"

#include <cstdint>

namespace trov {

TROVAutomaton *aTheCurrentAutomaton = nullptr;

TROVAutomatonState::~TROVAutomatonState() {
    delete blAwaitedInputs;
    delete blHaltSet;
}

void TROVAutomatonState::SetAwaitedInputs(const TROVBitVector &awaited) {
    delete blAwaitedInputs;
    blAwaitedInputs = new TROVBitList(awaited);
}

void TROVAutomatonState::SetHaltSet(const TROVBitVector &haltSet) {
    delete blHaltSet;
    blHaltSet = new TROVBitList(haltSet);
}

TROVAutomaton::TROVAutomaton(TROVBitVector &initial, TROVChainedList<TROVActionIndexPair> &resetActions) {
    aTheCurrentAutomaton = this;
    TROVAutomatonState *sink = new TROVAutomatonState(0, TROVBitVector());
    TROVAutomatonNode *end = (new TROVNewStateAutomatonNode(0))->StoreInCache();
    end->IncreaseReferenceCount();
    sink->SetRoot(end);
    lStates.Append(sink);
    iStateCount = 1;
    TROVAutomatonState *start = new TROVAutomatonState(iStateCount++, initial);
    lStates.Append(start);
    htStateTable.Insert(Hash(initial), start);
    delete &initial;
    lPending.Append(new TROVPendingAutomatonState{start, &resetActions});
}

TROVAutomaton::~TROVAutomaton() {
    htStateTable.Clear();
    while (TROVPendingAutomatonState *p = lPending.RemoveHead()) {
        if (p->lResetActions)
            while (TROVActionIndexPair *pair = p->lResetActions->RemoveHead()) delete pair;
        delete p->lResetActions;
        delete p;
    }
    while (TROVAutomatonState *s = lStates.RemoveHead()) delete s;
    if (aTheCurrentAutomaton == this) aTheCurrentAutomaton = nullptr;
}

// Every word goes through a multiplication, so vectors that differ in any bit spread over the
// table, whatever the number of registers.
unsigned TROVAutomaton::Hash(const TROVBitVector &registers) {
    std::uint64_t h = static_cast<std::uint64_t>(registers.GetSize());
    for (int i = 0; i < registers.GetLongSize(); i++) h = (h ^ registers.GetWords()[i]) * UINT64_C(0x100000001B3);
    return static_cast<unsigned>(h ^ (h >> 32));
}

TROVAutomatonState *TROVAutomaton::Find(const TROVBitVector &registers) {
    return htStateTable.Find(Hash(registers), [&registers](const TROVAutomatonState &state) {
        return state.GetRegisters().Equals(registers);
    });
}

TROVAutomatonState *TROVAutomaton::AddState(const TROVBitVector &registers) {
    TROVAutomatonState *state = new TROVAutomatonState(iStateCount, registers);
    lStates.Append(state);
    htStateTable.Insert(Hash(registers), state);
    lPending.Append(new TROVPendingAutomatonState{state, nullptr});
    iStateCount++;
    return state;
}

TROVAutomatonNode *PrefixTransitionWithResetActions(TROVAutomatonNode *transition,
                                                     const TROVChainedList<TROVActionIndexPair> &resets) {
    for (TROVActionIndexPair *pair : resets) {
        TROVAutomatonNode *reset = (new TROVActionAutomatonNode(pair->iResetActionIndex, *transition))->StoreInCache();
        transition->IncreaseReferenceCount();
        TROVAutomatonNode *test =
            (new TROVForkingAutomatonNode(pair->iInputActionIndex, *transition, *reset))->StoreInCache();
        transition->IncreaseReferenceCount();
        reset->IncreaseReferenceCount();
        transition = test;
    }
    return transition;
}

}  // namespace trov
