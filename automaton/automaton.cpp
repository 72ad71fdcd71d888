#include "automaton/automaton.h"

#include <cstdint>

namespace trov {

TROVAutomaton *aTheCurrentAutomaton = nullptr;

TROVAutomatonState::~TROVAutomatonState() {
    delete bvRegisters;
    delete bvAwaitedInputs;
    delete bvHaltSet;
}

TROVAutomaton::TROVAutomaton(TROVBitVector &initial, TROVChainedList<TROVActionIndexPair> &resetActions) {
    aTheCurrentAutomaton = this;
    TROVAutomatonState *sink = new TROVAutomatonState(0, new TROVBitVector);
    TROVAutomatonNode *end = (new TROVNewStateAutomatonNode(0))->StoreInCache();
    end->IncreaseReferenceCount();
    sink->SetRoot(end);
    lStates.Append(sink);
    iStateCount = 1;
    TROVAutomatonState *start = new TROVAutomatonState(iStateCount++, &initial);
    lStates.Append(start);
    htStateTable.Bucket(Bucket(initial)).Append(start);
    lPending.Append(new TROVPendingAutomatonState{start, &resetActions});
}

TROVAutomaton::~TROVAutomaton() {
    for (int i = TROVStateTableSize - 1; i >= 0; i--) htStateTable.Bucket(i).Clear();
    while (TROVPendingAutomatonState *p = lPending.RemoveHead()) {
        if (p->lResetActions)
            while (TROVActionIndexPair *pair = p->lResetActions->RemoveHead()) delete pair;
        delete p->lResetActions;
        delete p;
    }
    while (TROVAutomatonState *s = lStates.RemoveHead()) delete s;
    if (aTheCurrentAutomaton == this) aTheCurrentAutomaton = nullptr;
}

int TROVAutomaton::Bucket(const TROVBitVector &registers) {
    std::uint32_t sum = 0;
    for (int i = 0; i < registers.GetLongSize(); i++) sum += registers.GetWords()[i];
    return static_cast<int>(sum % TROVStateTableSize);
}

TROVAutomatonState *TROVAutomaton::Find(const TROVBitVector &registers) {
    for (TROVAutomatonState *state : htStateTable.Bucket(Bucket(registers)))
        if (state->GetBitVector().Equals(registers)) return state;
    return nullptr;
}

TROVAutomatonState *TROVAutomaton::AddState(TROVBitVector *registers) {
    TROVAutomatonState *state = new TROVAutomatonState(iStateCount, registers);
    lStates.Append(state);
    htStateTable.Bucket(Bucket(*registers)).Append(state);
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
