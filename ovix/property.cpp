#include "ovix/property.h"

#include <cstdint>

namespace ovix {

namespace {

Vzz_Ptr AsPtr(Vzz_Label label) { return const_cast<Vzz_LabelStruct *>(label); }

// The latch functions, constrained by domain (a BDD over the present-state and input variables),
// as a vector whose image is the set of states entered from domain. An empty domain gives the vector
// whose image is empty.
Vzz_VbfStruct *LatchVector(Vzz_FsmStruct *fsm, Vzz_Bdd domain) {
    Vzz_NetworkStruct *network = Vzz_FsmGetConstNetwork(fsm);
    Vzz_FsmBuildVertexToBddTable(fsm);
    Vzz_ListStruct *pairs = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(network);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c)) {
        auto *latch = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
        Vzz_Bdd data = 0;
        if (!Vzz_FsmGetVertexBdd(fsm, Vzz_LatchVertexGetInput(latch, 0), &data)) {
            Vzz_VzzDelete(pairs);
            Vzz_AssertionFailed("data input without BDD", "ovixreach", __LINE__);
        }
        Vzz_Bdd restricted = Vzz_BddRestrict(data, domain);
        Vzz_Bdd constrained = Vzz_BddGeneralizedCofactor(restricted, domain);
        Vzz_ListAddEltLast(pairs, Vzz_LbfCreate(Vzz_VertexGetBddVar(latch), constrained));
        Vzz_VzzDelete(restricted);
        Vzz_VzzDelete(constrained);
    }
    Vzz_VbfStruct *vector = Vzz_VbfCreateEmptyingLbfListOnDomain(pairs, domain);
    Vzz_VzzDelete(pairs);
    return vector;
}

// The image of vector as a state set: the irredundant part's range with its substitutions.
Vzz_CbfStruct *ImageOf(const Vzz_VbfStruct *vector) {
    Vzz_ListStruct *substitutions = nullptr;
    Vzz_VbfStruct *irredundant = Vzz_VbfGetIrredundantVbf(vector, &substitutions);
    Vzz_Bdd range = Vzz_VbfGetImage(irredundant, Vzz_BddOne());
    Vzz_CbfStruct *set = range == Vzz_BddZero() ? Vzz_CbfCreate(range, nullptr) : Vzz_CbfCreate(range, substitutions);
    Vzz_VzzDelete(range);
    Vzz_VzzDelete(irredundant);
    Vzz_VzzDelete(substitutions);
    return set;
}

// frontier and the care set and extra, as one BDD.
Vzz_Bdd Domain(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd extra) {
    Vzz_Bdd states = Vzz_CbfGetEquivalentBdd(frontier);
    Vzz_Bdd withCare = Vzz_BddAnd(states, Vzz_FsmGetConstInputCareSet(fsm));
    Vzz_Bdd domain = Vzz_BddAnd(withCare, extra);
    Vzz_VzzDelete(states);
    Vzz_VzzDelete(withCare);
    return domain;
}

}  // namespace

OvixProperty::OvixProperty(OvixFsm *machine, Vzz_Bdd s, Vzz_Bdd i, Vzz_Bdd g)
    : fsm(machine), start(Vzz_VzzIdentity(s)), invariant(Vzz_VzzIdentity(i)), goal(Vzz_VzzIdentity(g)) {}

OvixProperty::~OvixProperty() {
    Vzz_VzzDelete(start);
    Vzz_VzzDelete(invariant);
    Vzz_VzzDelete(goal);
    if (reached) Vzz_VzzDelete(reached);
    if (trace) Vzz_VzzDelete(trace);
}

void OvixProperty::SetStatus(unsigned bits) {
    if (bits == 2 && !(status & 2)) BuildReachableStatesInfo();
}

void OvixProperty::BuildReachableStatesInfo() {
    if (status & 2) return;
    OvixPropertyStateIter cursor(this);
    const Vzz_CbfStruct *ring = nullptr;
    while (cursor.GetNextSet(&ring)) {
    }
}

Vzz_VbfStruct *OvixProperty::GetTransitionFunction(const Vzz_CbfStruct *frontier) const {
    Vzz_Bdd domain = Domain(GetFsm(), frontier, invariant);
    Vzz_VbfStruct *vector = LatchVector(GetFsm(), domain);
    Vzz_VzzDelete(domain);
    return vector;
}

Vzz_CbfStruct *OvixProperty::GetNextStateSet(const Vzz_CbfStruct *frontier) const {
    Vzz_VbfStruct *vector = GetTransitionFunction(frontier);
    Vzz_CbfStruct *next = ImageOf(vector);
    Vzz_VzzDelete(vector);
    return next;
}

// --- The ring cursor ----------------------------------------------------------------------------

OvixPropertyStateIter::OvixPropertyStateIter(OvixProperty *p) : property(p), tracePresent(p->status & 2) {
    if (tracePresent && !p->trace)
        Vzz_AssertionFailed("ovixPropertyPtr->GetReachableStatesTrace()!=0", "ovixproperty", 188);
    if (!tracePresent) own = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
}

OvixPropertyStateIter::~OvixPropertyStateIter() {
    if (own) Vzz_VzzDelete(own);
    if (reachedSoFar) Vzz_VzzDelete(reachedSoFar);
}

int OvixPropertyStateIter::GetNextSet(const Vzz_CbfStruct **set) {
    if (stepState == 2) return 0;
    if (tracePresent) {
        if (stepState == 0) {
            cell = Vzz_ListGetFirstCell(property->trace);
            if (!cell) Vzz_AssertionFailed("data.tracePresent.cell != (Vzz_Cell) NULL", "ovixreach", 637);
            stepState = 1;
        } else {
            cell = Vzz_CellGetNext(cell);
            if (!cell) {
                stepState = 2;
                return 0;
            }
        }
        *set = static_cast<const Vzz_CbfStruct *>(Vzz_CellGetElt(cell));
        return 1;
    }
    if (stepState == 0) {
        reachedSoFar = Vzz_CbfCreate(property->start, nullptr);
        frontier = Vzz_CbfCreate(property->start, nullptr);
        Vzz_ListAddEltLast(own, frontier);
        stepState = 1;
    } else if (!NextStepTraceAbsent()) {
        return 0;
    }
    *set = frontier;
    depth++;
    return 1;
}

int OvixPropertyStateIter::NextStepTraceAbsent() {
    Vzz_CbfStruct *next = property->GetNextStateSet(frontier);
    Vzz_CbfStruct *fresh = Vzz_CbfSubtract(next, reachedSoFar);
    int more = !Vzz_CbfTestIsZero(fresh);
    if (!more) {
        Vzz_VzzDelete(fresh);
        if (own && !(property->status & 2)) {
            property->trace = own;
            property->reached = reachedSoFar;
            property->status |= 2;
            own = nullptr;
            reachedSoFar = nullptr;
        }
        stepState = 2;
    } else {
        Vzz_CbfStruct *wider = Vzz_CbfOr(reachedSoFar, next);
        Vzz_VzzDelete(reachedSoFar);
        reachedSoFar = wider;
        Vzz_ListAddEltLast(own, fresh);
        frontier = fresh;
    }
    Vzz_VzzDelete(next);
    Vzz_VzzStateClean();
    return more;
}

// --- Safety -------------------------------------------------------------------------------------

int OvixSafetyProperty::TestCanReachStateSet(Vzz_ListStruct *list) {
    OvixPropertyStateIter cursor(this);
    const Vzz_CbfStruct *ring = nullptr;
    while (cursor.GetNextSet(&ring)) {
        Vzz_Bdd states = Vzz_CbfGetEquivalentBdd(ring);
        bool hit = Vzz_BddTestAnd(states, goal) != Vzz_BddZero();
        Vzz_VzzDelete(states);
        if (list) Vzz_ListAddEltLast(list, Vzz_CbfCreateFromCbf(ring));
        if (hit) return 1;
    }
    return 0;
}

void OvixSafetyProperty::GetErrorTrace(const Vzz_ListStruct *rings, Vzz_ListStruct **states,
                                       Vzz_ListStruct **inputs) {
    std::vector<const Vzz_CbfStruct *> ring;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(rings); c; c = Vzz_CellGetNext(c))
        ring.push_back(static_cast<const Vzz_CbfStruct *>(Vzz_CellGetElt(c)));
    Vzz_NetworkStruct *network = Vzz_FsmGetConstNetwork(GetFsm());
    Vzz_ListStruct *all = Vzz_SimpleListCreate();
    Vzz_ListStruct *combinational = Vzz_NetworkGetCombinationalInputList(network);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(combinational); c; c = Vzz_CellGetNext(c))
        Vzz_ListAddEltLast(all, AsPtr(Vzz_VertexGetBddVar(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)))));
    Vzz_VzzDelete(combinational);
    Vzz_ListStruct *stateList = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    Vzz_ListStruct *inputList = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    Vzz_Bdd b = Vzz_VzzIdentity(goal);
    try {
        for (std::size_t k = ring.size(); k-- > 0;) {
            Vzz_Bdd withInvariant = Vzz_BddAnd(b, invariant);
            Vzz_Bdd states = Vzz_CbfGetEquivalentBdd(ring[k]);
            Vzz_Bdd valid = Vzz_BddAnd(withInvariant, states);
            Vzz_VzzDelete(withInvariant);
            Vzz_VzzDelete(states);
            if (valid == Vzz_BddZero()) Vzz_AssertionFailed("! Vzz_CbfTestIsZero(validSet)", "ovixreach", 939);
            Vzz_ListStruct *minterm = Vzz_BddGetOnsetMinterm(valid, all);
            Vzz_VzzDelete(valid);
            Vzz_ListStruct *state = Vzz_MintermProjectOntoBddVarList(minterm, fsm->VariableSet(0));
            Vzz_ListAddEltFirst(stateList, state);
            Vzz_ListAddEltFirst(inputList, Vzz_MintermProjectOntoBddVarList(minterm, fsm->GetInputVarList()));
            Vzz_VzzDelete(minterm);
            if (k == 0) break;
            Vzz_CsStruct *cube = Vzz_AndCspCreateFromCspVarList(state);
            Vzz_Bdd s = Vzz_CspGetBdd(cube);
            Vzz_VzzDelete(cube);
            Vzz_VbfStruct *transition = GetTransitionFunction(ring[k - 1]);
            Vzz_Bdd before = Vzz_VbfGetReverseImage(transition, s);
            Vzz_VzzDelete(transition);
            Vzz_VzzDelete(s);
            Vzz_VzzDelete(b);
            b = before;
        }
    } catch (...) {
        Vzz_VzzDelete(b);
        Vzz_VzzDelete(all);
        Vzz_VzzDelete(stateList);
        Vzz_VzzDelete(inputList);
        throw;
    }
    Vzz_VzzDelete(b);
    Vzz_VzzDelete(all);
    *states = stateList;
    *inputs = inputList;
}

// --- Liveness -----------------------------------------------------------------------------------

Vzz_Bdd OvixLivenessProperty::GetSccStateSetBdd() {
    SetStatus(2);
    Vzz_CbfStruct *g = Vzz_CbfCreate(goal, nullptr);
    Vzz_CbfStruct *z = Vzz_CbfSubtract(reached, g);
    Vzz_Bdd b = Vzz_CbfGetEquivalentBdd(z);
    Vzz_Bdd c = b;
    // The image of the empty set is empty: the loop ends at once on it.
    while (b != Vzz_BddZero()) {
        Vzz_CbfStruct *next = GetNextStateSet(z);
        Vzz_VzzDelete(z);
        z = Vzz_CbfSubtract(next, g);
        Vzz_VzzDelete(next);
        c = Vzz_CbfGetEquivalentBdd(z);
        if (c == b || c == Vzz_BddZero()) {
            Vzz_VzzDelete(b);
            break;
        }
        Vzz_VzzDelete(b);
        b = c;
    }
    Vzz_VzzDelete(z);
    Vzz_VzzDelete(g);
    return c;
}

// --- Guided transitions -------------------------------------------------------------------------

Vzz_VbfStruct *GetTransitionFunction(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd excluded) {
    Vzz_Bdd outside = Vzz_BddNot(excluded);
    Vzz_Bdd domain = Domain(fsm, frontier, outside);
    Vzz_VzzDelete(outside);
    Vzz_VbfStruct *vector = LatchVector(fsm, domain);
    Vzz_VzzDelete(domain);
    return vector;
}

Vzz_CbfStruct *GetNextGuidedStateSet(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd excluded) {
    Vzz_VbfStruct *vector = GetTransitionFunction(fsm, frontier, excluded);
    Vzz_CbfStruct *next = ImageOf(vector);
    Vzz_VzzDelete(vector);
    return next;
}

Vzz_Bdd OvixFsm::GetCycleSetBdd(Vzz_Bdd start, Vzz_Bdd excluded) {
    Vzz_CbfStruct *z = Vzz_CbfCreate(start, nullptr);
    Vzz_Bdd e = Vzz_VzzIdentity(start);
    Vzz_Bdd f = 0;
    for (;;) {
        Vzz_CbfStruct *next = GetNextGuidedStateSet(GetFsm(), z, excluded);
        f = Vzz_CbfGetEquivalentBdd(next);
        Vzz_VzzDelete(z);
        z = next;
        if (f == Vzz_BddZero() || f == e) break;
        Vzz_VzzDelete(e);
        e = f;
    }
    Vzz_VzzDelete(e);
    Vzz_VzzDelete(z);
    return f;
}

}  // namespace ovix
