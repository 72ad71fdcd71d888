/*
 * Explores a machine's states breadth first. Each step constrains the latch functions to the
 * frontier, takes the image of that vector, and subtracts what was already reached to get the next
 * ring. OvixPropertyStateIter drives this and, when a first exploration runs to its end, hands the
 * reached set to the property. The safety test stops at the first ring meeting the goal and leaves
 * a depth, with checkpoints if it explored, from which a later call rebuilds the trace backwards.
 * The liveness and cycle sets repeat the same kind of image until the set is empty or stops
 * changing.
 */
#include "ovix/property.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ovix/fc2_support.h"

namespace ovix {

namespace {

// The latch functions, constrained by domain (a BDD over the present-state and input variables),
// as a vector whose image is the set of states entered from domain. An empty domain gives the vector
// whose image is empty.
Vzz_VbfStruct *LatchVector(Vzz_FsmStruct *fsm, Vzz_Bdd domain) {
    Vzz_NetworkStruct *network = Vzz_FsmGetConstNetwork(fsm);
    Vzz_FsmBuildVertexToBddTable(fsm);
    KitRef<Vzz_ListStruct> pairs(Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn));
    const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(network);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c)) {
        auto *latch = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
        Vzz_Bdd data = 0;
        if (!Vzz_FsmGetVertexBdd(fsm, Vzz_LatchVertexGetInput(latch, 0), &data))
            Vzz_AssertionFailed("data input without BDD", "ovixreach", __LINE__);
        // Restrict uses everything outside domain as don't care to simplify data, and agrees with
        // it inside. The generalized cofactor is what makes the image right: it sends points
        // outside domain to points inside, the same for every latch, so the range of the whole
        // vector is exactly the set entered from domain.
        BddRef restricted(Vzz_BddRestrict(data, domain));
        BddRef constrained(Vzz_BddGeneralizedCofactor(restricted, domain));
        Vzz_ListAddEltLast(pairs, Vzz_LbfCreate(Vzz_VertexGetBddVar(latch), constrained));
    }
    return Vzz_VbfCreateEmptyingLbfListOnDomain(pairs, domain);
}

// The image of vector as a state set: the irredundant part's range with its substitutions.
Vzz_CbfStruct *ImageOf(const Vzz_VbfStruct *vector) {
    Vzz_ListStruct *found = nullptr;
    KitRef<Vzz_VbfStruct> irredundant(Vzz_VbfGetIrredundantVbf(vector, &found));
    KitRef<Vzz_ListStruct> substitutions(found);
    BddRef range(Vzz_VbfGetImage(irredundant, Vzz_BddOne()));
    // An empty range is stored without the substitutions, so that the result is the plain empty
    // set.
    return range == Vzz_BddZero() ? Vzz_CbfCreate(range, nullptr) : Vzz_CbfCreate(range, substitutions);
}

// frontier and the care set and extra, as one BDD.
Vzz_Bdd Domain(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd extra) {
    BddRef states(Vzz_CbfGetEquivalentBdd(frontier));
    BddRef withCare(Vzz_BddAnd(states, Vzz_FsmGetConstInputCareSet(fsm)));
    // The result is a new reference that the caller must release; both callers hold it in a
    // BddRef.
    return Vzz_BddAnd(withCare, extra);
}

}  // namespace

OvixProperty::OvixProperty(OvixFsm *machine, Vzz_Bdd s, Vzz_Bdd i, Vzz_Bdd g) : fsm(machine) {
    // Each reference is held until all three are taken: a user abort may land in any of them, and a
    // half-built property runs no destructor.
    BddRef heldStart(Vzz_VzzIdentity(s)), heldInvariant(Vzz_VzzIdentity(i)), heldGoal(Vzz_VzzIdentity(g));
    start = heldStart.Release();
    invariant = heldInvariant.Release();
    goal = heldGoal.Release();
}

OvixProperty::~OvixProperty() {
    Vzz_VzzDelete(start);
    Vzz_VzzDelete(invariant);
    Vzz_VzzDelete(goal);
    // Unlike the three BDDs, these exist only after an exploration to the end (reached) or a
    // request for the rings (trace).
    if (reached) Vzz_VzzDelete(reached);
    if (trace) Vzz_VzzDelete(trace);
}

void OvixProperty::SetStatus(unsigned bits) {
    // Acts on the value 2 alone: a mask such as 3 changes nothing. The status bit itself is set by
    // the cursor when it finds no new state.
    if (bits == 2 && !(status & 2)) BuildReachableStatesInfo();
}

void OvixProperty::BuildReachableStatesInfo() {
    if (status & 2) return;
    OvixPropertyStateIter cursor(this);
    const Vzz_CbfStruct *ring = nullptr;
    // The loop runs for its side effect: the call that returns 0 stores reached and sets bit 2.
    // Stopping earlier would leave both unset.
    while (cursor.GetNextSet(&ring)) {
    }
}

const Vzz_ListStruct *OvixProperty::GetReachableStatesTrace() {
    // Without a finished exploration trace is still null and null is returned; a list built
    // earlier is returned as it is. The property keeps ownership either way.
    if (!(status & 2) || trace) return trace;
    KitRef<Vzz_ListStruct> rings(Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn));
    // Bit 2 is already set, so this second exploration leaves the property's reached set alone.
    // The rings are copied because the cursor deletes each one when it moves on.
    OvixPropertyStateIter cursor(this, nullptr, false);
    const Vzz_CbfStruct *ring = nullptr;
    while (cursor.GetNextSet(&ring)) Vzz_ListAddEltLast(rings, Vzz_CbfCreateFromCbf(ring));
    // Assigned only once the list is complete: an abort during the loop frees the partial list and
    // leaves trace null.
    trace = rings.Release();
    return trace;
}

Vzz_VbfStruct *OvixProperty::GetTransitionFunction(const Vzz_CbfStruct *frontier) const {
    // The invariant limits the present state and inputs of a transition, not the state entered. A
    // successor outside it can still appear in a ring, and is cut only when its own transitions
    // are taken.
    BddRef domain(Domain(GetFsm(), frontier, invariant));
    return LatchVector(GetFsm(), domain);
}

Vzz_CbfStruct *OvixProperty::GetNextStateSet(const Vzz_CbfStruct *frontier) const {
    KitRef<Vzz_VbfStruct> vector(GetTransitionFunction(frontier));
    return ImageOf(vector);
}

// --- Checkpoints --------------------------------------------------------------------------------

void RingCheckpoints::Note(long depth, const Vzz_CbfStruct *ring, const Vzz_CbfStruct *reached) {
    if (depth % spacing != 0) return;
    points.push_back({depth, KitRef<Vzz_CbfStruct>(Vzz_CbfCreateFromCbf(ring)),
                      KitRef<Vzz_CbfStruct>(Vzz_CbfCreateFromCbf(reached))});
    // Traced from the start: depth 1 makes two points, so the spacing becomes 2 and only 0 stays;
    // depth 4 makes 0, 2, 4, so it becomes 4 and 0, 4 stay; depth 16 makes five points and leaves
    // 0, 8, 16. Depth 0 is a multiple of any spacing, so ring 0 survives, and the trace rebuild
    // depends on that.
    if (long(points.size()) <= spacing) return;
    spacing *= 2;
    std::size_t kept = 0;
    for (Point &p : points)
        if (p.depth % spacing == 0) points[kept++] = std::move(p);
    points.resize(kept);
}

void RingCheckpoints::Clear() {
    points.clear();
    spacing = 1;
}

// --- The ring cursor ----------------------------------------------------------------------------

OvixPropertyStateIter::OvixPropertyStateIter(OvixProperty *p, RingCheckpoints *r, bool replay)
    : property(p), record(r), tracePresent(replay && (p->status & 2) && p->trace) {}

OvixPropertyStateIter::~OvixPropertyStateIter() {
    // Both are null during a replay, and reachedSoFar is also null once it has passed to the
    // property.
    if (frontier) Vzz_VzzDelete(frontier);
    if (reachedSoFar) Vzz_VzzDelete(reachedSoFar);
}

int OvixPropertyStateIter::GetNextSet(const Vzz_CbfStruct **set) {
    // stepState is 0 before the first ring, 1 while rings are handed out and 2 after the end,
    // where further calls keep returning 0.
    if (stepState == 2) return 0;
    if (tracePresent) {
        if (stepState == 0) {
            cell = Vzz_ListGetFirstCell(property->trace);
            // A stored trace has at least ring 0, because an exploration hands out the starting
            // set before it looks for successors.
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
        // Two separate objects for the same set, since each step deletes and replaces them
        // independently.
        reachedSoFar = Vzz_CbfCreate(property->start, nullptr);
        frontier = Vzz_CbfCreate(property->start, nullptr);
        stepState = 1;
    } else if (!NextStepTraceAbsent()) {
        return 0;
    }
    // Noted before depth moves on, so the number matches the ring, and with reachedSoFar already
    // including that ring, as the rebuild needs to compute the next one.
    if (record) record->Note(depth, frontier, reachedSoFar);
    *set = frontier;
    depth++;
    return 1;
}

// Only the current ring and the states reached so far are held: an exploration to the end leaves
// the property its reachable states.
int OvixPropertyStateIter::NextStepTraceAbsent() {
    KitRef<Vzz_CbfStruct> next(property->GetNextStateSet(frontier));
    // Only states not seen before form the next ring: with a, b reached and successors b, c, the
    // ring is c alone. An empty difference ends the exploration.
    KitRef<Vzz_CbfStruct> fresh(Vzz_CbfSubtract(next, reachedSoFar));
    int more = !Vzz_CbfTestIsZero(fresh);
    if (!more) {
        if (!(property->status & 2)) {
            // Ownership moves to the property, and the null below keeps the destructor from
            // freeing the set a second time. A later exploration skips this and frees its own set.
            property->reached = reachedSoFar;
            property->status |= 2;
            reachedSoFar = nullptr;
        }
        stepState = 2;
    } else {
        Vzz_CbfStruct *wider = Vzz_CbfOr(reachedSoFar, next);
        Vzz_VzzDelete(reachedSoFar);
        reachedSoFar = wider;
        // The ring handed out by the previous GetNextSet dies here, so callers must copy a ring
        // they want to keep.
        Vzz_VzzDelete(frontier);
        frontier = fresh.Release();
    }
    next.Take(nullptr);
    Vzz_VzzStateClean();
    return more;
}

// --- Safety -------------------------------------------------------------------------------------

namespace {

// A shortest trace built from the deepest ring back: At(ring k) takes the least minterm of the pairs
// of ring k that lead on (the goal at the deepest ring), then Before(ring k - 1) makes the pairs of
// ring k - 1 whose successor is the state just taken those that lead on.
class TraceWalk {
public:
    // keepStates false: only the last state taken is held (a deep trace's states outweigh its inputs).
    TraceWalk(const OvixSafetyProperty &p, bool keepStates)
        : property(p), keep(keepStates), b(Vzz_VzzIdentity(p.GetGoalBdd())), all(Vzz_SimpleListCreate()),
          stateList(Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn)), inputList(Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn)) {
        // The variables each minterm has to fix. At then splits the minterm into its state part
        // and its input part.
        KitRef<Vzz_ListStruct> combinational(Vzz_NetworkGetCombinationalInputList(Vzz_FsmGetConstNetwork(p.GetFsm())));
        for (Vzz_Cell c = Vzz_ListGetFirstCell(combinational); c; c = Vzz_CellGetNext(c))
            Vzz_ListAddEltLast(all, AsPtr(Vzz_VertexGetBddVar(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)))));
    }
    void At(const Vzz_CbfStruct *ring) {
        BddRef withInvariant(Vzz_BddAnd(b, property.GetInvariantBdd()));
        BddRef states(Vzz_CbfGetEquivalentBdd(ring));
        BddRef valid(Vzz_BddAnd(withInvariant, states));
        if (valid == Vzz_BddZero()) Vzz_AssertionFailed("! Vzz_CbfTestIsZero(validSet)", "ovixreach", 939);
        KitRef<Vzz_ListStruct> minterm(Vzz_BddGetOnsetMinterm(valid, all));
        state = Vzz_MintermProjectOntoBddVarList(minterm, property.GetOvixFsm()->VariableSet(0));
        // When states are not kept, loose takes over the new one and drops the one before, so
        // state stays valid only until the next At.
        if (keep)
            Vzz_ListAddEltFirst(stateList, state);
        else
            loose.Take(state);
        // The walk goes from the goal back to the start, so adding at the front leaves the lists
        // in depth order.
        Vzz_ListAddEltFirst(inputList,
                            Vzz_MintermProjectOntoBddVarList(minterm, property.GetOvixFsm()->GetInputVarList()));
    }
    void Before(const Vzz_CbfStruct *ring) {
        // Uses the state taken by the last At, which is why both callers skip Before at the
        // deepest ring.
        KitRef<Vzz_CsStruct> cube(Vzz_AndCspCreateFromCspVarList(state));
        BddRef s(Vzz_CspGetBdd(cube));
        KitRef<Vzz_VbfStruct> transition(property.GetTransitionFunction(ring));
        b.Take(Vzz_VbfGetReverseImage(transition, s));
    }
    void Give(Vzz_ListStruct **states, Vzz_ListStruct **inputs) {
        // The lists now belong to the caller, and the walk cannot be used further. A null states
        // is allowed, a null inputs is not.
        if (states) *states = stateList.Release();
        *inputs = inputList.Release();
    }

private:
    const OvixSafetyProperty &property;
    bool keep;
    BddRef b;
    KitRef<Vzz_ListStruct> all, stateList, inputList, loose;
    Vzz_ListStruct *state = nullptr;  // the last state taken, held by stateList (or loose)
};

}  // namespace

int OvixSafetyProperty::TestCanReachStateSet(Vzz_ListStruct *list) {
    checkpoints.Clear();
    goalDepth = -1;
    // Checkpoints are filled only if the cursor explores. On a replay of stored rings they stay
    // empty, and GetRebuiltErrorTrace makes them itself.
    OvixPropertyStateIter cursor(this, &checkpoints);
    const Vzz_CbfStruct *ring = nullptr;
    for (long depth = 0; cursor.GetNextSet(&ring); depth++) {
        BddRef states(Vzz_CbfGetEquivalentBdd(ring));
        bool hit = Vzz_BddTestAnd(states, goal) != Vzz_BddZero();
        // Added before the hit is acted on, so the list ends with the ring that meets the goal, as
        // GetErrorTrace expects.
        if (list) Vzz_ListAddEltLast(list, Vzz_CbfCreateFromCbf(ring));
        if (hit) {
            goalDepth = depth;
            return 1;
        }
    }
    checkpoints.Clear();
    return 0;
}

void OvixSafetyProperty::GetErrorTrace(const Vzz_ListStruct *rings, Vzz_ListStruct **states,
                                       Vzz_ListStruct **inputs) {
    std::vector<const Vzz_CbfStruct *> ring;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(rings); c; c = Vzz_CellGetNext(c))
        ring.push_back(static_cast<const Vzz_CbfStruct *>(Vzz_CellGetElt(c)));
    TraceWalk walk(*this, true);
    // For three rings the calls are At(2), Before(1), At(1), Before(0), At(0). The pointers are
    // borrowed from rings, which must outlive the walk.
    for (std::size_t k = ring.size(); k-- > 0;) {
        if (k + 1 < ring.size()) walk.Before(ring[k]);
        walk.At(ring[k]);
    }
    walk.Give(states, inputs);
}

void OvixSafetyProperty::GetRebuiltErrorTrace(Vzz_ListStruct **states, Vzz_ListStruct **inputs) {
    if (goalDepth < 0) Vzz_AssertionFailed("goal met by a test before its trace", "ovixreach", __LINE__);
    if (checkpoints.points.empty()) {
        // The test replayed stored rings: the checkpoints come from an exploration to the same depth.
        OvixPropertyStateIter cursor(this, &checkpoints, false);
        const Vzz_CbfStruct *ring = nullptr;
        // The depth is compared before the cursor advances, so no ring past the goal is computed
        // or checkpointed.
        for (long depth = 0; depth <= goalDepth && cursor.GetNextSet(&ring); depth++) {
        }
    }
    TraceWalk walk(*this, states != nullptr);
    mostRingsHeld = 0;
    long top = goalDepth;  // the deepest ring of the stretch to rebuild
    // With the goal at depth 6 and checkpoints at 0 and 4, the first pass rebuilds rings 4 to 6,
    // the second 0 to 3, and top ends at -1. Both passes hold five by the count below: 2 + 3, then
    // 1 + 4.
    while (!checkpoints.points.empty()) {
        RingCheckpoints::Point &from = checkpoints.points.back();
        if (from.depth > top) Vzz_AssertionFailed("checkpoint past the goal", "ovixreach", __LINE__);
        std::vector<KitRef<Vzz_CbfStruct>> stretch;  // rings from.depth .. top
        stretch.emplace_back(Vzz_CbfCreateFromCbf(from.ring));
        {
            KitRef<Vzz_CbfStruct> reachedSoFar(Vzz_CbfCreateFromCbf(from.reached));
            // The same subtract and union as in the cursor, so the rebuilt rings equal those of
            // the exploration.
            for (long j = from.depth; j < top; j++) {
                KitRef<Vzz_CbfStruct> next(GetNextStateSet(stretch.back()));
                stretch.emplace_back(Vzz_CbfSubtract(next, reachedSoFar));
                reachedSoFar.Take(Vzz_CbfOr(reachedSoFar, next));
            }
        }
        mostRingsHeld = std::max(mostRingsHeld, long(checkpoints.points.size() + stretch.size()));
        for (long k = top; k >= from.depth; k--) {
            // Only the goal's own ring skips Before. The top ring of a later stretch needs it,
            // because the state to lead to was taken from the stretch above.
            if (k < goalDepth) walk.Before(stretch[std::size_t(k - from.depth)]);
            walk.At(stretch[std::size_t(k - from.depth)]);
        }
        // Read before pop_back, which destroys the point that from refers to.
        top = from.depth - 1;
        checkpoints.points.pop_back();
    }
    if (top != -1) Vzz_AssertionFailed("checkpoints down to ring 0", "ovixreach", __LINE__);
    // The points are used up and this resets the spacing. goalDepth stays, so another call
    // explores again to the same depth.
    checkpoints.Clear();
    walk.Give(states, inputs);
}

// --- Liveness -----------------------------------------------------------------------------------

Vzz_Bdd OvixLivenessProperty::GetSccStateSetBdd() {
    // reached is null until an exploration has finished, so this has to come first.
    SetStatus(2);
    KitRef<Vzz_CbfStruct> g(Vzz_CbfCreate(goal, nullptr));
    KitRef<Vzz_CbfStruct> z(Vzz_CbfSubtract(reached, g));
    BddRef b(Vzz_CbfGetEquivalentBdd(z));
    // The image of the empty set is empty: the loop ends at once on it.
    while (b != Vzz_BddZero()) {
        // reached contains its own successors, so the sets only shrink and the loop must end. With
        // a to b, b to c, c to c and no goal state reachable, z goes from a, b, c to b, c to c,
        // which repeats and is returned. The caller owns the result.
        KitRef<Vzz_CbfStruct> next(GetNextStateSet(z));
        z.Take(Vzz_CbfSubtract(next, g));
        BddRef c(Vzz_CbfGetEquivalentBdd(z));
        if (c == b || c == Vzz_BddZero()) return c.Release();
        b.Take(c.Release());
    }
    return b.Release();
}

// --- Guided transitions -------------------------------------------------------------------------

Vzz_VbfStruct *GetTransitionFunction(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd excluded) {
    // The complement of excluded stands where the property's version uses the invariant.
    BddRef outside(Vzz_BddNot(excluded));
    BddRef domain(Domain(fsm, frontier, outside));
    return LatchVector(fsm, domain);
}

Vzz_CbfStruct *GetNextGuidedStateSet(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd excluded) {
    KitRef<Vzz_VbfStruct> vector(GetTransitionFunction(fsm, frontier, excluded));
    return ImageOf(vector);
}

Vzz_Bdd OvixFsm::GetCycleSetBdd(Vzz_Bdd start, Vzz_Bdd excluded) {
    KitRef<Vzz_CbfStruct> z(Vzz_CbfCreate(start, nullptr));
    BddRef e(Vzz_VzzIdentity(start));
    for (;;) {
        // Each set replaces the last without a union. The sets shrink to a fixed point when start
        // contains its own successors, which callers must ensure: from a alone, on a cycle between
        // a and b, they would alternate without ever repeating consecutively.
        z.Take(GetNextGuidedStateSet(GetFsm(), z, excluded));
        BddRef f(Vzz_CbfGetEquivalentBdd(z));
        if (f == Vzz_BddZero() || f == e) return f.Release();
        e.Take(f.Release());
    }
}

}  // namespace ovix
