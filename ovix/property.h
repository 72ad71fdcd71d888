// Breadth-first exploration of a machine under an invariant, kept as rings (the states first reached
// at each depth): the safety test with its shortest error trace, and the liveness fixpoint.
#pragma once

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
    const Vzz_ListStruct *GetReachableStatesTrace() const { return trace; }
    unsigned GetStatus(unsigned bits) const { return status & bits; }
    // With 2: explores and stores the rings once.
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

// Yields the rings of a property one by one; replays them when the property holds them.
class OvixPropertyStateIter {
public:
    explicit OvixPropertyStateIter(OvixProperty *property);
    ~OvixPropertyStateIter();
    OvixPropertyStateIter(const OvixPropertyStateIter &) = delete;
    OvixPropertyStateIter &operator=(const OvixPropertyStateIter &) = delete;
    // 1 and the current ring in *set (the cursor's or the property's), 0 at the end.
    int GetNextSet(const Vzz_CbfStruct **set);

private:
    int NextStepTraceAbsent();

    OvixProperty *property;
    bool tracePresent;
    int stepState = 0;
    Vzz_Cell cell = nullptr;
    Vzz_ListStruct *own = nullptr;
    Vzz_CbfStruct *reachedSoFar = nullptr;
    Vzz_CbfStruct *frontier = nullptr;
    int depth = 0;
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
