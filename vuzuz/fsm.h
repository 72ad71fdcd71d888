// Finite-state machines over networks.
//
// A machine holds a reference to its network, its initial states (a state set over the latches'
// variables), its input care set (a BDD over the inputs' and latches' variables: the state/input
// pairs that can occur), a vertex-to-BDD table and, once explored, its reachable states and rings.
// The network must have either no latch and at most one clock, or exactly one clock that controls
// every latch; its inputs and latches are the combinational inputs, the variables of every BDD the
// machine computes.
//
// Status bits: Vzz_cFsmBdds (8) the vertex-to-BDD table is built; Vzz_cFsmReached (16) the reachable
// states and rings are known. Other bits are the caller's (set and reset through the calls below).
//
// The transition function of a state set S is the vector that pairs each latch's variable (in latch
// order) with the BDD of its data input, rewritten through S's substitution pairs and constrained
// (`Vzz_BddGeneralizedCofactor`) by S and the care set; its domain is S and the care set, so its
// image of 1 is the set of states entered from S, empty when S is.
//
// Reachability explores breadth first from the initial states: ring 0 is the initial states, ring
// k + 1 the states first entered from ring k; the reachable states are their union.
//
// An error trace to a target T through rings 0..d (as `Vzz_FsmTestCanReachStateSet` fills them, T
// meeting ring d) is built from the deepest ring back: at depth k it takes the least minterm
// (`Vzz_BddGetOnsetMinterm`, variable order, 0 before 1) over the inputs and latches of
// B and the care set and ring k, where B is T at depth d and, below, the state/input pairs of ring k
// whose successor is the state chosen at depth k + 1. The states (one literal per latch, latch
// order) and input vectors (one literal per input, input order) come out depth 0 first; the last
// input vector is one under which the last state meets T. No shorter trace exists.
#pragma once

#include "vuzuz/network.h"

enum { Vzz_cFsmBdds = 8, Vzz_cFsmReached = 16 };

struct Vzz_FsmStruct : Vzz_ObjectStruct {
  Vzz_NetworkStruct *network = nullptr;     // a reference the machine holds
  Vzz_CbfStruct *initial = nullptr;         // owned
  int care = 1;                             // a reference the machine holds
  Vzz_HashTableStruct *table = nullptr;     // vertex -> BDD, owned
  Vzz_CbfStruct *reached = nullptr;         // owned
  Vzz_ListStruct *rings = nullptr;          // of state sets, owned; none while not kept
  bool ringsKept = true;
  unsigned status = 0;
  void Release() override;
};
typedef Vzz_FsmStruct *Vzz_Fsm;

// The three constructors take their own references to what they are given. The defined network
// must have every vertex defined and no combinational cycle ("Network %s is undefined", "Network %s
// has a combinational cycle"); the clock requirement aborts with "Latches of network %s are not
// all controlled by one clock". The table of the BDD constructors gives, for vertices of the network,
// their functions of the inputs and latches; the machine's table is a copy and status 8 is set. A
// skeleton network may leave vertices undefined (their functions come from the table).
Vzz_FsmStruct *Vzz_FsmCreateUsingDefinedNetwork(Vzz_NetworkStruct *network, const Vzz_CbfStruct *initial,
                                                Vzz_Bdd care);
Vzz_FsmStruct *Vzz_FsmCreateUsingBddsAndDefinedNetwork(Vzz_NetworkStruct *network,
                                                       const Vzz_CbfStruct *initial, Vzz_Bdd care,
                                                       const Vzz_HashTableStruct *table);
Vzz_FsmStruct *Vzz_FsmCreateUsingBddsAndSkeletonNetwork(Vzz_NetworkStruct *network,
                                                        const Vzz_CbfStruct *initial, Vzz_Bdd care,
                                                        const Vzz_HashTableStruct *table);
void Vzz_FsmDelete(Vzz_FsmStruct *fsm);

Vzz_NetworkStruct *Vzz_FsmGetConstNetwork(const Vzz_FsmStruct *fsm);
Vzz_Bdd Vzz_FsmGetConstInputCareSet(const Vzz_FsmStruct *fsm);  // the machine's own reference
// A new copy of the initial states.
Vzz_CbfStruct *Vzz_FsmGetInitialStateSet(const Vzz_FsmStruct *fsm);
unsigned Vzz_FsmGetStatus(const Vzz_FsmStruct *fsm, unsigned bits);
void Vzz_FsmSetStatus(Vzz_FsmStruct *fsm, unsigned bits);
// Resetting bit 8 or 16 drops the table or the reachable states.
void Vzz_FsmResetStatus(Vzz_FsmStruct *fsm, unsigned bits);

// The table from every defined vertex to its function of the inputs and latches (status 8).
void Vzz_FsmBuildVertexToBddTable(Vzz_FsmStruct *fsm);
// The table, built first when needed; the machine's own.
Vzz_HashTableStruct *Vzz_FsmGetConstVertexToBddTable(Vzz_FsmStruct *fsm);
// 1 and the vertex's function in the table (the table's own reference) when it has one, else 0.
int Vzz_FsmGetVertexBdd(Vzz_FsmStruct *fsm, const Vzz_VertexStruct *vertex, Vzz_Bdd *bdd);

// Gives the inputs and latches new variables in the machine's order (`Vzz_FsmGetCombinationalInputOrder`)
// and carries the machine's BDDs over; returns the substitution from old to new variables.
Vzz_ListStruct *Vzz_FsmOrderCombinationalInputs(Vzz_FsmStruct *fsm);
// The same, making each latch's image variable (`Vzz_FsmCreateImageVariables`) right after the
// latch's new variable and then calling fn (`Vzz_NetworkForceCombinationalInputOrderWith`): with
// reordering off, variables made so need no placement.
Vzz_ListStruct *Vzz_FsmOrderCombinationalInputsWith(Vzz_FsmStruct *fsm, Vzz_NewVarFn fn, Vzz_Ptr closure);
// Variables that must come right after those of vertices other than the inputs and latches, made
// without a placement: every vertex of the network but an input or a latch whose variable is at
// from's level or below takes a new variable last in the order, in the order their variables had,
// and fn, called after each as above, makes right there the variables that follow it. The order of
// the variables in use is then the one a placement would give, at the cost of one new variable per
// vertex renewed; a placement among n variables costs the package a pass over n squared for each of
// some 2n nodes. The inputs and latches keep theirs: the machine's order
// (`Vzz_FsmOrderCombinationalInputsWith`) renews them next. followers: how many variables fn makes
// in all, made room for with the rest. Carries the machine's BDDs over and returns the substitution
// from old to new variables.
Vzz_ListStruct *Vzz_FsmRenewVariablesFromWith(Vzz_FsmStruct *fsm, const Vzz_VertexStruct *from, long followers,
                                              Vzz_NewVarFn fn, Vzz_Ptr closure);
// The machine's order, a new list of the network's inputs and latches: depth first from the outputs,
// then from the latches' data inputs, as `Vzz_NetworkOrderCombinationalInputs` walks, except that a
// latch met is followed through its next-state function at once.
Vzz_ListStruct *Vzz_FsmGetCombinationalInputOrder(const Vzz_FsmStruct *fsm);

// The transition function of states (a new vector).
Vzz_VbfStruct *Vzz_FsmGetTransitionFunction(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *states);
// The auxiliary variables the image steps of the exploration use for the latches, made now when
// reordering is off (inside a variable batch they are placed with it); the exploration makes the
// missing ones itself.
void Vzz_FsmCreateImageVariables(Vzz_FsmStruct *fsm);
// A Vzz_NewVarFn: a latch's image variable made right after its new variable var, when reordering
// is off. Given to `Vzz_NetworkOrderCombinationalInputsWith`, a machine made on the network later
// explores without a placement, which costs the package a pass over the square of the variable
// count for each node held.
void Vzz_LatchImageVarCreate(Vzz_VertexStruct *vertex, Vzz_Label var, Vzz_Ptr closure);
// Explores once (status 16); nothing when the reachable states are known.
void Vzz_FsmBuildReachabilityInfo(Vzz_FsmStruct *fsm);
// The machine's own set and list of rings (built first when needed; a list not kept is explored
// again on its first request and kept from then on).
const Vzz_CbfStruct *Vzz_FsmGetConstReachableStates(Vzz_FsmStruct *fsm);
const Vzz_ListStruct *Vzz_FsmGetConstReachableTrace(Vzz_FsmStruct *fsm);
// Whether the exploration keeps the rings (1, the default) or the reachable states only (0): a deep
// machine has as many rings as its depth, a counter of n bits 2^n of them.
void Vzz_FsmSetRingsKept(Vzz_FsmStruct *fsm, int kept);
// Takes copies of reached and rings as the reachable states (status 16).
void Vzz_FsmStoreReachabilityInfo(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *reached,
                                  const Vzz_ListStruct *rings);
// 1 when some ring meets target, 0 when none does. When rings is given, a new copy of every ring
// visited is appended to it, up to the first that meets target. A machine whose rings are known
// replays them, one whose reachable states only are known explores again; one explored to the end
// stores them (status 16), with its rings when they are kept.
int Vzz_FsmTestCanReachStateSet(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *target, Vzz_ListStruct *rings);
// The trace described above, through rings (as filled by the test) into target: *states and
// *inputs receive new lists (one per depth) of new lists of literals. A ring list that does not lead
// to target aborts ("Assertion failed: ...").
void Vzz_FsmGetErrorTrace(Vzz_FsmStruct *fsm, const Vzz_ListStruct *rings, const Vzz_CbfStruct *target,
                          Vzz_ListStruct **states, Vzz_ListStruct **inputs);

// Restricts (`Vzz_BddRestrict`) every function of the table to the reachable states, when known,
// and the care set: the functions keep their values on every state/input pair that can occur.
void Vzz_FsmSimplifyVertexToBddTable(Vzz_FsmStruct *fsm);
// Takes out of the network every combinational vertex and latch that no output, no other latch and
// no clock depends on, repeatedly; inputs, clocks and outputs stay. The outputs' functions and the
// next states of the remaining latches do not change. Drops the table and the reachable states.
void Vzz_FsmSweep(Vzz_FsmStruct *fsm);
// On the reachable states (explored first when needed): a latch that is not an output and that is
// constant there, or equal to an earlier latch there, has its readers moved to a constant vertex or
// to that latch, and goes; then the network is swept. Every output keeps its value along every run
// from the initial states. Returns the number of latches taken out; drops the table and the
// reachable states.
long Vzz_FsmRemoveRedundantLatches(Vzz_FsmStruct *fsm);
