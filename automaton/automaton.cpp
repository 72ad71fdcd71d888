/*
 * Creates the states of an automaton and files them in the list that owns them, the hash table
 * that finds them by registers and the queue of those still to be computed. AddState does not test
 * for duplicates, so Find has to come first and return null. State numbers follow the order of the
 * list, which the printed states table relies on. Leaves and tests made here go into the node
 * cache of the current circuit, which must exist before the constructor runs.
 */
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

TROVAutomaton::TROVAutomaton(TROVBitList initial, TROVChainedList<TROVActionIndexPair> &resetActions) {
    aTheCurrentAutomaton = this;
    // The sink enters neither the table nor the queue, so Find never returns it, not even for a
    // vector of size 0.
    TROVAutomatonState *sink = new TROVAutomatonState(0, TROVBitList(0, {}));
    TROVAutomatonNode *end = (new TROVNewStateAutomatonNode(0))->StoreInCache();
    end->IncreaseReferenceCount();
    sink->SetRoot(end);
    lStates.Append(sink);
    iStateCount = 1;
    // Hashed before std::move hands the registers over to the state.
    unsigned hash = Hash(initial);
    TROVAutomatonState *start = new TROVAutomatonState(iStateCount++, std::move(initial));
    lStates.Append(start);
    htStateTable.Insert(hash, start);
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
    // Another automaton may have become the current one since; the pointer is then left alone.
    if (aTheCurrentAutomaton == this) aTheCurrentAutomaton = nullptr;
}

// Every true register goes through a multiplication, so vectors that differ in any bit spread over
// the table; the cost is that of the true registers, not of the whole vector.
unsigned TROVAutomaton::Hash(const TROVBitList &registers) {
    std::uint64_t h = static_cast<std::uint64_t>(registers.GetSize());
    for (int i : registers.GetBits()) h = (h ^ static_cast<std::uint32_t>(i)) * UINT64_C(0x100000001B3);
    // Folds in the high half, which the cast alone would drop. Size 4 with bit 1 set: (4 xor 1)
    // times the factor has low half 2175 and high half 1280, which gives 3455.
    return static_cast<unsigned>(h ^ (h >> 32));
}

TROVAutomatonState *TROVAutomaton::Find(const TROVBitList &registers) {
    return htStateTable.Find(Hash(registers), [&registers](const TROVAutomatonState &state) {
        return state.GetRegisters().Equals(registers);
    });
}

TROVAutomatonState *TROVAutomaton::AddState(TROVBitList registers) {
    unsigned hash = Hash(registers);
    TROVAutomatonState *state = new TROVAutomatonState(iStateCount, std::move(registers));
    lStates.Append(state);
    htStateTable.Insert(hash, state);
    lPending.Append(new TROVPendingAutomatonState{state, nullptr});
    iStateCount++;
    return state;
}

TROVAutomatonNode *PrefixTransitionWithResetActions(TROVAutomatonNode *transition,
                                                     const TROVChainedList<TROVActionIndexPair> &resets) {
    // The last pair ends up outermost: pairs 1 and 2 give test 2 above test 1. The transition must
    // be cached already, or storing the reset node could delete it in favour of an equal one;
    // after the first round it is the cached test of the round before.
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
