// Breadth-first exploration of a machine under an invariant, ring by ring (the states first reached
// at each depth): the safety test with its shortest error trace, and the liveness fixpoint.
#pragma once

#include <vector>

#include "ovix/fc2_support.h"
#include "ovix/ovix_fsm.h"

namespace ovix {

class OvixProperty {
public:
    // Takes its own reference to each BDD: starting states over the present-state variables, the
    // invariant every transition must satisfy, the goal to reach (safety) or avoid (liveness).
    OvixProperty(OvixFsm *fsm, Vzz_Bdd start, Vzz_Bdd invariant, Vzz_Bdd goal);
    ~OvixProperty();
    OvixProperty(const OvixProperty &) = delete;
    OvixProperty &operator=(const OvixProperty &) = delete;

    OvixFsm *GetOvixFsm() const { return fsm; }
    Vzz_FsmStruct *GetFsm() const { return fsm->GetFsm(); }
    Vzz_Bdd GetStartingStatesBdd() const { return start; }
    Vzz_Bdd GetInvariantBdd() const { return invariant; }
    Vzz_Bdd GetGoalBdd() const { return goal; }
    const Vzz_CbfStruct *GetReachableStatesCbf() const { return reached; }
    // The rings of an exploration to the end (none before one): the exploration keeps the reachable
    // states only, a deep machine having as many rings as its depth, so the first request explores
    // again and keeps them.
    const Vzz_ListStruct *GetReachableStatesTrace();
    unsigned GetStatus(unsigned bits) const { return status & bits; }
    // With 2: explores once and stores the reachable states.
    void SetStatus(unsigned bits);
    void BuildReachableStatesInfo();
    // The successors of frontier through transitions inside the invariant and the care set.
    Vzz_CbfStruct *GetNextStateSet(const Vzz_CbfStruct *frontier) const;
    // The latch functions on frontier under the invariant and the care set (the caller owns it).
    Vzz_VbfStruct *GetTransitionFunction(const Vzz_CbfStruct *frontier) const;

protected:
    friend class OvixPropertyStateIter;
    OvixFsm *fsm;
    Vzz_Bdd start, invariant, goal;
    unsigned status = 0;
    Vzz_CbfStruct *reached = nullptr;
    Vzz_ListStruct *trace = nullptr;
};

// Checkpoints of an exploration: ring j with the states reached up to it, for j a multiple of a
// spacing that doubles (keeping every other checkpoint) whenever the checkpoints outnumber it. At
// depth d fewer than sqrt(d) + 2 are kept and no two are more than 2 sqrt(d) + 2 rings apart, so
// the rings between two are rebuilt from the first holding that many at most.
class RingCheckpoints {
public:
    struct Point {
        long depth;
        KitRef<Vzz_CbfStruct> ring, reached;
    };
    // Takes copies of ring (at depth, the depths coming in order from 0) and reached when depth
    // falls on the spacing.
    void Note(long depth, const Vzz_CbfStruct *ring, const Vzz_CbfStruct *reached);
    void Clear();
    std::vector<Point> points;

private:
    long spacing = 1;
};

// Yields the rings of a property one by one; replays them when the property holds them.
class OvixPropertyStateIter {
public:
    // record, when given, receives checkpoints of an exploration (not of a replay); replay false
    // explores even when the property holds its rings.
    explicit OvixPropertyStateIter(OvixProperty *property, RingCheckpoints *record = nullptr, bool replay = true);
    ~OvixPropertyStateIter();
    OvixPropertyStateIter(const OvixPropertyStateIter &) = delete;
    OvixPropertyStateIter &operator=(const OvixPropertyStateIter &) = delete;
    // 1 and the current ring in *set (the cursor's or the property's), 0 at the end.
    int GetNextSet(const Vzz_CbfStruct **set);

private:
    int NextStepTraceAbsent();

    OvixProperty *property;
    RingCheckpoints *record;
    bool tracePresent;
    int stepState = 0;
    Vzz_Cell cell = nullptr;
    Vzz_CbfStruct *reachedSoFar = nullptr;
    Vzz_CbfStruct *frontier = nullptr;
    long depth = 0;
};

class OvixSafetyProperty : public OvixProperty {
public:
    using OvixProperty::OvixProperty;
    // 1 when a ring meets the goal; list, when given, receives a copy of each ring handed out up to
    // the first that meets it.
    int TestCanReachStateSet(Vzz_ListStruct *list);
    // A shortest trace to the goal through rings: one list of latch literals and one of input
    // literals per depth, depth 0 first; the least minterm is taken at each depth.
    void GetErrorTrace(const Vzz_ListStruct *rings, Vzz_ListStruct **states, Vzz_ListStruct **inputs);
    // The same trace after a test that met the goal, without its rings: they are rebuilt from the
    // test's checkpoints one stretch at a time, the deepest first. A name of its own, so that a null
    // first argument can never read as "no rings" of the overload above.
    void GetRebuiltErrorTrace(Vzz_ListStruct **states, Vzz_ListStruct **inputs);
    // Its inputs only: one state is held at a time, however deep the goal.
    void GetRebuiltErrorInputs(Vzz_ListStruct **inputs) { GetRebuiltErrorTrace(nullptr, inputs); }
    // The most rings (checkpoints and a rebuilt stretch) the last trace without rings held at once.
    long GetMostRingsHeld() const { return mostRingsHeld; }

private:
    RingCheckpoints checkpoints;
    long goalDepth = -1;  // the depth of the ring the last test found meeting the goal
    long mostRingsHeld = 0;
};

class OvixLivenessProperty : public OvixProperty {
public:
    using OvixProperty::OvixProperty;
    // The reachable states at the end of arbitrarily long runs that avoid the goal; zero when none.
    Vzz_Bdd GetSccStateSetBdd();
};

// Successors of frontier through the transitions whose state/input pairs lie outside excluded.
Vzz_CbfStruct *GetNextGuidedStateSet(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd excluded);
// The latch functions on frontier, the care set and outside excluded.
Vzz_VbfStruct *GetTransitionFunction(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *frontier, Vzz_Bdd excluded);

}  // namespace ovix
