// Finite-state machines: construction, transition functions, reachability, traces and clean-ups.
#include "vuzuz/fsm.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

#include "vuzuz/package.h"

using vuzuz::Node;
using vuzuz::SetOf;

namespace {

// The BDD's number itself is stored in the pointer, so the result must not be dereferenced. Number
// 0 becomes a null pointer, which is why a table lookup is judged by its return value and not by
// the stored value.
Vzz_Ptr AsPtr(Vzz_Bdd bdd) { return reinterpret_cast<Vzz_Ptr>(std::uintptr_t(bdd)); }
Vzz_Bdd AsBdd(Vzz_Ptr p) { return Vzz_Bdd(reinterpret_cast<std::uintptr_t>(p)); }

// The vertices are copied out, so a caller can change the list while it goes through the result.
std::vector<Vzz_VertexStruct *> Vertices(const Vzz_ListStruct *list) {
  std::vector<Vzz_VertexStruct *> out;
  for (const auto &cell : list->cells) out.push_back(static_cast<Vzz_VertexStruct *>(cell.elt));
  return out;
}

// A network without latches may have no clock or one. With latches there must be exactly one
// clock, and each latch must point to it. For example, two clocks abort even when there are no
// latches.
void CheckClocks(const Vzz_NetworkStruct *network) {
  long clocks = Vzz_ListGetSize(network->clocks), latches = Vzz_ListGetSize(network->latches);
  bool good = latches == 0 ? clocks <= 1 : clocks == 1;
  if (good && latches > 0) {
    const void *clock = Vzz_ListGetFirstElt(network->clocks);
    for (Vzz_VertexStruct *l : Vertices(network->latches))
      if (l->latchClock != clock) good = false;
  }
  if (!good) Vzz_TransactionAbort("Latches of network %s are not all controlled by one clock", network->name);
}

void CheckDefined(const Vzz_NetworkStruct *network) {
  if (!Vzz_NetworkTestIsDefined(network)) Vzz_TransactionAbort("Network %s is undefined", network->name);
  if (!Vzz_NetworkTestIsAcyclic(network))
    Vzz_TransactionAbort("Network %s has a combinational cycle", network->name);
}

// Each entry takes its own reference to its BDD and the copy's free function gives it back, so the
// caller's table and the machine's can be deleted in either order.
Vzz_HashTableStruct *CopyTable(const Vzz_HashTableStruct *table) {
  Vzz_HashTableStruct *copy = Vzz_SimpleHashTableCreate();
  Vzz_HashTableSetFreeFn(copy, Vzz_BddFreeFn);
  for (const auto &entry : table->entries)
    Vzz_HashTableAddElt(copy, entry.first, AsPtr(Vzz_VzzIdentity(AsBdd(entry.second))));
  return copy;
}

Vzz_FsmStruct *Make(Vzz_NetworkStruct *network, const Vzz_CbfStruct *initial, Vzz_Bdd care,
                    const Vzz_HashTableStruct *table) {
  // The check comes before anything is acquired, so an abort here leaves nothing to release.
  CheckClocks(network);
  Node careNode = vuzuz::Hold(care);
  Vzz_CbfStruct *init = Vzz_CbfCreateFromCbf(initial);
  Vzz_HashTableStruct *copy = table ? CopyTable(table) : nullptr;
  auto *fsm = new Vzz_FsmStruct;
  fsm->network = Vzz_VzzIdentity(network);
  fsm->initial = init;
  fsm->care = bdd_addref(careNode.get());
  fsm->table = copy;
  // The status bit is set only when a table came with the call. Without one, the first use builds
  // the table from the network.
  if (copy) fsm->status |= Vzz_cFsmBdds;
  return fsm;
}

// The reached set, the rings and the status bit change together: rings are of no use without the
// set they add up to, and the bit tells other functions that the set is there.
void DropReached(Vzz_FsmStruct *fsm) {
  if (fsm->reached) Vzz_VzzDelete(fsm->reached);
  if (fsm->rings) Vzz_VzzDelete(fsm->rings);
  fsm->reached = nullptr;
  fsm->rings = nullptr;
  fsm->status &= ~unsigned(Vzz_cFsmReached);
}

void DropTable(Vzz_FsmStruct *fsm) {
  if (fsm->table) Vzz_VzzDelete(fsm->table);
  fsm->table = nullptr;
  fsm->status &= ~unsigned(Vzz_cFsmBdds);
}

Vzz_ListStruct *VarList(const std::vector<Vzz_VertexStruct *> &vertices) {
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  for (Vzz_VertexStruct *v : vertices) Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(v->var));
  return list;
}

// A set may hold part of its meaning in a substitution list beside its BDD. This gives one plain
// BDD for the whole set, as needed before it is combined with other BDDs. The node takes its own
// reference, so the one returned by the call is released.
Node EquivalentOf(const Vzz_CbfStruct *set) {
  Vzz_Bdd e = Vzz_CbfGetEquivalentBdd(set);
  Node n = vuzuz::Hold(e);
  Vzz_VzzDelete(e);
  return n;
}

// The states entered from states.
Vzz_CbfStruct *NextStates(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *states) {
  // The vector is first reduced to the components that must be kept, and the others come back in
  // pairs. The image is taken of the reduced vector, and the pairs go into the new set beside it.
  // The next step applies them again as that set's substitution list.
  Vzz_VbfStruct *tf = Vzz_FsmGetTransitionFunction(fsm, states);
  Vzz_ListStruct *pairs = nullptr;
  Vzz_VbfStruct *irredundant = Vzz_VbfGetIrredundantVbf(tf, &pairs);
  // The image is taken over the whole space: the components were already cofactored by the states
  // and the care set, so their values are those reached from that domain.
  Vzz_Bdd image = Vzz_VbfGetImage(irredundant, Vzz_BddOne());
  Vzz_CbfStruct *next = Vzz_CbfCreate(image, pairs);
  Vzz_VzzDelete(image);
  for (Vzz_ObjectStruct *o : std::initializer_list<Vzz_ObjectStruct *>{tf, pairs, irredundant}) Vzz_VzzDelete(o);
  return next;
}

}  // namespace

void Vzz_FsmStruct::Release() {
  if (network) Vzz_VzzDelete(network);
  if (initial) Vzz_VzzDelete(initial);
  if (table) Vzz_VzzDelete(table);
  if (reached) Vzz_VzzDelete(reached);
  if (rings) Vzz_VzzDelete(rings);
  bdd_delref(care);
  network = nullptr;
  initial = reached = nullptr;
  table = nullptr;
  rings = nullptr;
  care = 0;
}

Vzz_FsmStruct *Vzz_FsmCreateUsingDefinedNetwork(Vzz_NetworkStruct *network, const Vzz_CbfStruct *initial,
                                                Vzz_Bdd care) {
  CheckDefined(network);
  return Make(network, initial, care, nullptr);
}

Vzz_FsmStruct *Vzz_FsmCreateUsingBddsAndDefinedNetwork(Vzz_NetworkStruct *network,
                                                       const Vzz_CbfStruct *initial, Vzz_Bdd care,
                                                       const Vzz_HashTableStruct *table) {
  CheckDefined(network);
  return Make(network, initial, care, table);
}

Vzz_FsmStruct *Vzz_FsmCreateUsingBddsAndSkeletonNetwork(Vzz_NetworkStruct *network,
                                                        const Vzz_CbfStruct *initial, Vzz_Bdd care,
                                                        const Vzz_HashTableStruct *table) {
  // The network is not tested for being defined or acyclic here, since the BDDs come from the
  // table and need not be computed from covers. The clock rule still holds.
  return Make(network, initial, care, table);
}

void Vzz_FsmDelete(Vzz_FsmStruct *fsm) { Vzz_VzzDelete(fsm); }

Vzz_NetworkStruct *Vzz_FsmGetConstNetwork(const Vzz_FsmStruct *fsm) { return fsm->network; }
Vzz_Bdd Vzz_FsmGetConstInputCareSet(const Vzz_FsmStruct *fsm) { return Vzz_Bdd(fsm->care); }
// The caller gets a set of its own to delete, unlike the functions with Const in their names,
// which hand out what the machine holds.
Vzz_CbfStruct *Vzz_FsmGetInitialStateSet(const Vzz_FsmStruct *fsm) {
  return Vzz_CbfCreateFromCbf(fsm->initial);
}
unsigned Vzz_FsmGetStatus(const Vzz_FsmStruct *fsm, unsigned bits) { return fsm->status & bits; }
// Only the bits change; no table or set is made. Vzz_FsmBuildVertexToBddTable and
// Vzz_FsmBuildReachabilityInfo take a set bit to mean that the data is present.
void Vzz_FsmSetStatus(Vzz_FsmStruct *fsm, unsigned bits) { fsm->status |= bits; }
// The data behind a cleared bit is released with it, so that the next request computes it afresh.
void Vzz_FsmResetStatus(Vzz_FsmStruct *fsm, unsigned bits) {
  if (bits & Vzz_cFsmBdds) DropTable(fsm);
  if (bits & Vzz_cFsmReached) DropReached(fsm);
  fsm->status &= ~bits;
}

void Vzz_FsmBuildVertexToBddTable(Vzz_FsmStruct *fsm) {
  if (fsm->status & Vzz_cFsmBdds) return;
  // The table is complete before the machine sees it, so an abort during the computation leaves
  // the machine as if nothing had been asked.
  Vzz_HashTableStruct *table =
      Vzz_VertexListGetVertexToBddTable(Vzz_NetworkGetConstVertexList(fsm->network), Vzz_BddOne());
  fsm->table = table;
  fsm->status |= Vzz_cFsmBdds;
}

Vzz_HashTableStruct *Vzz_FsmGetConstVertexToBddTable(Vzz_FsmStruct *fsm) {
  Vzz_FsmBuildVertexToBddTable(fsm);
  return fsm->table;
}

// Returns 0 when the table has no entry for the vertex. The BDD written is the table's own, with
// no reference added, so the caller must not delete it. A null bdd asks only whether there is an
// entry.
int Vzz_FsmGetVertexBdd(Vzz_FsmStruct *fsm, const Vzz_VertexStruct *vertex, Vzz_Bdd *bdd) {
  Vzz_Ptr value = nullptr;
  if (!Vzz_HashTableGetElt(Vzz_FsmGetConstVertexToBddTable(fsm), const_cast<Vzz_VertexStruct *>(vertex), &value))
    return 0;
  if (bdd) *bdd = AsBdd(value);
  return 1;
}

Vzz_ListStruct *Vzz_FsmGetCombinationalInputOrder(const Vzz_FsmStruct *fsm) {
  // Depth first from the outputs, then from the latches' data inputs, as for a plain network; but a
  // latch met is followed at once through its next-state function, so that the latches it reads
  // (and the inputs it tests) come right after it. Two latches that read each other stay close
  // whichever of them an output reads.
  const Vzz_NetworkStruct *network = fsm->network;
  Vzz_ListStruct *order = Vzz_SimpleListCreate();
  Vzz_VertexSet seen(network);
  std::vector<std::pair<Vzz_VertexStruct *, std::size_t>> stack;
  // A vertex is marked when first entered, so cycles through latches end. Suppose an output reads
  // latch a, a's data reads latch b and then input i, and b's data reads a. The order is then a,
  // b, i: b is followed when met, finds a already seen, and i comes last.
  auto enter = [&](Vzz_VertexStruct *v) {
    if (!v || !seen.Insert(v)) return;
    if (Vzz_VertexTestIsCombinationalInput(v)) Vzz_ListAddEltLast(order, v);
    stack.push_back({v, 0});
  };
  auto walk = [&](Vzz_VertexStruct *start) {
    enter(start);
    while (!stack.empty()) {
      auto &[v, next] = stack.back();
      // A latch's one successor in the walk is its data input.
      if (v->kind == Vzz_cVertexLatch) {
        // The first visit yields the data input, the second yields null and pops the latch. A
        // latch without a data input is popped at once.
        Vzz_VertexStruct *d = next++ == 0 ? v->latchInput : nullptr;
        if (!d) stack.pop_back();
        else enter(d);
        continue;
      }
      if (next >= v->fanin.size()) {
        stack.pop_back();
        continue;
      }
      // The position moves on before enter is called, because its push can move the stack's
      // storage and leave v and next referring to old memory.
      enter(v->fanin[next++]);
    }
  };
  for (Vzz_VertexStruct *o : Vertices(network->outputs)) walk(o);
  for (Vzz_VertexStruct *l : Vertices(network->latches)) walk(l->latchInput);
  // The last two loops add the inputs and latches that no walk has met, so that each has a place
  // in the order even if nothing reads it.
  for (Vzz_VertexStruct *v : Vertices(network->inputs)) walk(v);
  for (Vzz_VertexStruct *l : Vertices(network->latches)) walk(l);
  return order;
}

Vzz_ListStruct *Vzz_FsmOrderCombinationalInputs(Vzz_FsmStruct *fsm) {
  return Vzz_FsmOrderCombinationalInputsWith(fsm, nullptr, nullptr);
}

namespace {

// Packs the caller's function and closure together with the choice to make image variables, since
// the network's ordering call takes a single callback.
struct ImageVarMaker {
  Vzz_NewVarFn fn;
  Vzz_Ptr closure;
  bool images;
};

void MakeImageVar(Vzz_VertexStruct *vertex, Vzz_Label var, Vzz_Ptr closure) {
  auto *maker = static_cast<ImageVarMaker *>(closure);
  // The image variable is asked for before the caller's function runs, so whatever that function
  // makes comes after it.
  if (maker->images) Vzz_LatchImageVarCreate(vertex, var, nullptr);
  if (maker->fn) maker->fn(vertex, var, maker->closure);
}

// Carries the machine's BDDs over a substitution of its variables.
void CarryOver(Vzz_FsmStruct *fsm, Vzz_ListStruct *substitution) {
  // Returns the rewritten BDD under a reference of its own; the one from the substitution is
  // released here. Each use below computes the new value before the old one is let go.
  auto carry = [substitution](int node) {
    Vzz_Bdd moved = Vzz_BddSubst(Vzz_Bdd(node), substitution);
    Node n = vuzuz::Hold(moved);
    Vzz_VzzDelete(moved);
    return n;
  };
  Node care = carry(fsm->care);
  bdd_delref(fsm->care);
  fsm->care = bdd_addref(care.get());
  // The set is flattened to a plain BDD first, so that variables standing in its substitution list
  // are carried too. The new set therefore starts with no list.
  Node init = carry(EquivalentOf(fsm->initial).get());
  Vzz_VzzDelete(fsm->initial);
  fsm->initial = SetOf(init, nullptr);
  if (fsm->table) {
    for (auto &entry : fsm->table->entries) {
      Node moved = carry(int(AsBdd(entry.second)));
      Vzz_VzzDelete(AsBdd(entry.second));
      // Give hands the node's reference over to the table, in place of the one released just
      // above.
      entry.second = AsPtr(moved.Give());
    }
  }
  if (fsm->reached) {
    Node reached = carry(EquivalentOf(fsm->reached).get());
    Vzz_ListStruct *rings = nullptr;  // rings not kept are rebuilt in the new variables when asked
    if (fsm->rings) {
      rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
      for (const auto &cell : fsm->rings->cells)
        Vzz_ListAddEltLast(rings, SetOf(carry(EquivalentOf(static_cast<Vzz_CbfStruct *>(cell.elt)).get()), nullptr));
    }
    // The old set and rings are dropped only now, as the new ones were computed from them.
    // Dropping also clears the status bit, which is set again below.
    DropReached(fsm);
    fsm->reached = SetOf(reached, nullptr);
    fsm->rings = rings;
    fsm->status |= Vzz_cFsmReached;
  }
}

}  // namespace

Vzz_ListStruct *Vzz_FsmOrderCombinationalInputsWith(Vzz_FsmStruct *fsm, Vzz_NewVarFn fn, Vzz_Ptr closure) {
  Vzz_ListStruct *order = Vzz_FsmGetCombinationalInputOrder(fsm);
  // Under reordering the image variables stay made on demand (`Vzz_FsmCreateImageVariables`).
  ImageVarMaker maker{fn, closure, !Vzz_VzzStateGetReorderEnable()};
  // Without a caller's function the plain ordering call is used and maker plays no part, so no
  // image variables are made here.
  Vzz_ListStruct *substitution =
      fn ? Vzz_NetworkForceCombinationalInputOrderWith(fsm->network, order, MakeImageVar, &maker)
         : Vzz_NetworkForceCombinationalInputOrder(fsm->network, order);
  Vzz_VzzDelete(order);
  // The network now uses the new variables, so the machine's BDDs must follow before anything else
  // reads them. The substitution is then the caller's, to carry over BDDs of its own.
  CarryOver(fsm, substitution);
  return substitution;
}

Vzz_ListStruct *Vzz_FsmRenewVariablesFromWith(Vzz_FsmStruct *fsm, const Vzz_VertexStruct *from, long followers,
                                              Vzz_NewVarFn fn, Vzz_Ptr closure) {
  const Vzz_NetworkStruct *network = fsm->network;
  if (from->network != network) Vzz_TransactionAbort("vertex %s is not of the machine's network", from->name);
  Vzz_ListStruct *renewed = Vzz_SimpleListCreate();
  for (int level = vuzuz::Level(from->var->var), count = bdd_varnum(); level < count; ++level) {
    int var = bdd_level2var(level);
    if (var >= vuzuz::VariableCount()) continue;  // made ahead, not handed out yet
    Vzz_VertexStruct *v = std::size_t(var) < network->byVar.size() ? network->byVar[std::size_t(var)] : nullptr;
    if (v && v->kind != Vzz_cVertexInput && v->kind != Vzz_cVertexLatch) Vzz_ListAddEltLast(renewed, v);
  }
  Vzz_BddVarReserveUnlessReordering(Vzz_ListGetSize(renewed) + followers);
  Vzz_ListStruct *substitution = Vzz_NetworkForceCombinationalInputOrderWith(fsm->network, renewed, fn, closure);
  Vzz_VzzDelete(renewed);
  CarryOver(fsm, substitution);
  return substitution;
}

// Gives one component per latch: its data function with the states' substitution applied, then
// cofactored by the states and the care set. Outside that domain a component may differ from the
// real next-state function, so results there mean nothing until they are intersected with the
// domain.
Vzz_VbfStruct *Vzz_FsmGetTransitionFunction(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *states) {
  Vzz_FsmBuildVertexToBddTable(fsm);
  Node domain = vuzuz::And(Node::Take(states->bdd), Node::Take(fsm->care));
  Vzz_ListStruct *pairs = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  for (Vzz_VertexStruct *latch : Vertices(fsm->network->latches)) {
    Vzz_Bdd data = 0;
    if (!Vzz_FsmGetVertexBdd(fsm, latch->latchInput, &data)) {
      // The abort does not come back here, so the pairs made so far are released first. This case
      // can arise when the caller's own table lacks a latch's data input.
      Vzz_VzzDelete(pairs);
      Vzz_TransactionAbort("No BDD associated with vertex %s\n", latch->latchInput->name);
    }
    Vzz_Bdd rewritten = Vzz_BddSubst(data, states->substList);
    Vzz_Bdd constrained = Vzz_BddGeneralizedCofactor(rewritten, Vzz_Bdd(domain.get()));
    Vzz_ListAddEltLast(pairs, Vzz_LbfCreate(latch->var, constrained));
    Vzz_VzzDelete(rewritten);
    Vzz_VzzDelete(constrained);
  }
  Vzz_VbfStruct *vector = Vzz_VbfCreateEmptyingLbfListOnDomain(pairs, Vzz_Bdd(domain.get()));
  Vzz_VzzDelete(pairs);
  return vector;
}

void Vzz_LatchImageVarCreate(Vzz_VertexStruct *vertex, Vzz_Label var, Vzz_Ptr) {
  // Vertices other than latches are passed over, so this can be called for each new variable of a
  // network.
  if (vertex->kind == Vzz_cVertexLatch && !Vzz_VzzStateGetReorderEnable()) vuzuz::AuxVars({var->var});
}

void Vzz_FsmCreateImageVariables(Vzz_FsmStruct *fsm) {
  // The image steps need an auxiliary variable for each latch that the step's vector keeps; made
  // all at once, they cost one placement instead of one per step that brings new latches in. Under
  // reordering they stay made on demand, so that sifting sees the variables it always saw.
  if (Vzz_VzzStateGetReorderEnable()) return;
  std::vector<int> latchVars;
  for (Vzz_VertexStruct *l : Vertices(fsm->network->latches)) latchVars.push_back(l->var->var);
  vuzuz::AuxVars(latchVars);
}

void Vzz_FsmBuildReachabilityInfo(Vzz_FsmStruct *fsm) {
  if (fsm->status & Vzz_cFsmReached) return;
  // With no target the search never stops early, so it runs to the end and stores its result in
  // the machine.
  Vzz_FsmTestCanReachStateSet(fsm, nullptr, nullptr);
}

// The set stays the machine's. It is released when the reachability data is reset, replaced,
// carried to new variables or swept, so copy it to keep it longer.
const Vzz_CbfStruct *Vzz_FsmGetConstReachableStates(Vzz_FsmStruct *fsm) {
  Vzz_FsmBuildReachabilityInfo(fsm);
  return fsm->reached;
}

namespace {

// Explores breadth first from the initial states, handing each ring to visit (ring 0 first) until
// visit returns true (then true) or no new state is entered (then false, and *reached, when given,
// receives the reachable states). Held: the current ring and the states reached so far, and every
// ring in kept when given. traced: each new ring's size is printed under trace flag 8.
template <class Visit>
bool Explore(Vzz_FsmStruct *fsm, Visit visit, Vzz_ListStruct *kept, Vzz_CbfStruct **reachedOut, bool traced) {
  Vzz_FsmCreateImageVariables(fsm);
  Vzz_CbfStruct *reached = Vzz_CbfCreateFromCbf(fsm->initial);
  Vzz_CbfStruct *frontier = Vzz_CbfCreateFromCbf(fsm->initial);
  long depth = 0;
  try {
    for (;;) {
      // The ring is kept before it is visited, so the ring that stops the search is in the list
      // too.
      if (kept) Vzz_ListAddEltLast(kept, Vzz_CbfCreateFromCbf(frontier));
      if (visit(frontier)) {
        Vzz_VzzDelete(frontier);
        Vzz_VzzDelete(reached);
        return true;
      }
      // Only the newest ring is expanded, as the successors of earlier rings are already in
      // reached. With states 0 to 1 to 2 and back to 0, the rings are {0}, {1} and {2}; the next
      // step yields {0}, nothing is left after the subtraction, and the loop ends at depth 2.
      Vzz_CbfStruct *next = NextStates(fsm, frontier);
      Vzz_CbfStruct *fresh = Vzz_CbfSubtract(next, reached);
      Vzz_VzzDelete(frontier);
      frontier = fresh;
      if (Vzz_CbfTestIsZero(fresh)) {
        Vzz_VzzDelete(next);
        break;
      }
      Vzz_CbfStruct *wider = Vzz_CbfOr(reached, next);
      Vzz_VzzDelete(reached);
      Vzz_VzzDelete(next);
      reached = wider;
      ++depth;
      if (traced && (Vzz_VzzStateGetTraceFlags() & 8))
        std::printf("Reachability: ring %ld, %ld nodes\n", depth, Vzz_CbfGetSize(fresh));
    }
  } catch (...) {
    Vzz_VzzDelete(frontier);
    Vzz_VzzDelete(reached);
    throw;
  }
  Vzz_VzzDelete(frontier);
  if (reachedOut)
    *reachedOut = reached;
  else
    Vzz_VzzDelete(reached);
  return false;
}

bool Never(const Vzz_CbfStruct *) { return false; }

}  // namespace

// Affects only later explorations: rings already held stay, and a finished run without rings is
// not repeated until someone asks for them.
void Vzz_FsmSetRingsKept(Vzz_FsmStruct *fsm, int kept) { fsm->ringsKept = kept != 0; }

const Vzz_ListStruct *Vzz_FsmGetConstReachableTrace(Vzz_FsmStruct *fsm) {
  Vzz_FsmBuildReachabilityInfo(fsm);
  if (!fsm->rings) {
    Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    try {
      // The reached set is already known, so this run collects rings only and discards its own
      // set. It prints no trace lines, as the ring sizes belong to the first run.
      Explore(fsm, Never, rings, nullptr, false);
    } catch (...) {
      Vzz_VzzDelete(rings);
      throw;
    }
    fsm->rings = rings;
  }
  return fsm->rings;
}

void Vzz_FsmStoreReachabilityInfo(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *reached,
                                  const Vzz_ListStruct *rings) {
  // Both copies are made before the old data is dropped, so the arguments may be the machine's own
  // set and rings.
  Vzz_CbfStruct *set = Vzz_CbfCreateFromCbf(reached);
  Vzz_ListStruct *copies = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  for (const auto &cell : rings->cells)
    Vzz_ListAddEltLast(copies, Vzz_CbfCreateFromCbf(static_cast<Vzz_CbfStruct *>(cell.elt)));
  DropReached(fsm);
  fsm->reached = set;
  fsm->rings = copies;
  fsm->status |= Vzz_cFsmReached;
}

// Returns 1 at the first ring that meets the target, else 0. The caller's list, when given,
// receives copies of the rings up to and including that one: a target first met in ring 2 gives
// three. A search stopped early stores nothing in the machine, because its reached set is
// incomplete.
int Vzz_FsmTestCanReachStateSet(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *target, Vzz_ListStruct *rings) {
  Node goal = target ? EquivalentOf(target) : vuzuz::Zero();
  auto visit = [&](const Vzz_CbfStruct *ring) {
    if (rings) Vzz_ListAddEltLast(rings, Vzz_CbfCreateFromCbf(ring));
    return target && !vuzuz::And(EquivalentOf(ring), goal).IsZero();
  };
  if (fsm->status & Vzz_cFsmReached) {
    // The reached set is known but its rings were not kept, so they are explored again for visit
    // alone and nothing is stored.
    if (!fsm->rings) return Explore(fsm, visit, nullptr, nullptr, false);
    for (const auto &cell : fsm->rings->cells)
      if (visit(static_cast<Vzz_CbfStruct *>(cell.elt))) return 1;
    return 0;
  }
  // Own rings until the exploration ends; then they become the machine's.
  Vzz_ListStruct *own = fsm->ringsKept ? Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn) : nullptr;
  Vzz_CbfStruct *reached = nullptr;
  try {
    if (Explore(fsm, visit, own, &reached, true)) {
      if (own) Vzz_VzzDelete(own);
      return 1;
    }
  } catch (...) {
    if (own) Vzz_VzzDelete(own);
    throw;
  }
  DropReached(fsm);
  fsm->reached = reached;
  fsm->rings = own;
  fsm->status |= Vzz_cFsmReached;
  return 0;
}

// Works backwards: picks one state with inputs in the last ring that meets the target, then one in
// the ring before that leads to it, down to ring 0. Both lists are filled from the front and so
// read forwards, with one entry per ring. The rings must be consecutive from the initial states,
// and the last must meet the target.
void Vzz_FsmGetErrorTrace(Vzz_FsmStruct *fsm, const Vzz_ListStruct *rings, const Vzz_CbfStruct *target,
                          Vzz_ListStruct **states, Vzz_ListStruct **inputs) {
  std::vector<const Vzz_CbfStruct *> ring;
  for (const auto &cell : rings->cells) ring.push_back(static_cast<const Vzz_CbfStruct *>(cell.elt));
  if (ring.empty()) Vzz_AssertionFailed("Vzz_ListGetSize(rings) > 0", "fsm", __LINE__);
  std::vector<Vzz_VertexStruct *> all = Vertices(fsm->network->inputs), latchVertices = Vertices(fsm->network->latches);
  all.insert(all.end(), latchVertices.begin(), latchVertices.end());
  Vzz_ListStruct *allVars = VarList(all);
  Vzz_ListStruct *inputVars = VarList(Vertices(fsm->network->inputs));
  Vzz_ListStruct *latchVars = VarList(latchVertices);
  Vzz_ListStruct *stateList = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  Vzz_ListStruct *inputList = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  // Releases the variable lists on the normal way out and on an exception alike.
  struct Drop {
    std::vector<Vzz_ObjectStruct *> objects;
    ~Drop() {
      for (Vzz_ObjectStruct *o : objects) Vzz_VzzDelete(o);
    }
  } drop{{allVars, inputVars, latchVars}};
  try {
    Node b = EquivalentOf(target);
    for (std::size_t k = ring.size(); k-- > 0;) {
      // The intersection keeps the choice inside the ring and the care set. This is needed because
      // the reverse image comes from functions that were cofactored by that domain and are right
      // only within it.
      Node valid = vuzuz::And(vuzuz::And(b, Node::Take(fsm->care)), EquivalentOf(ring[k]));
      if (valid.IsZero()) Vzz_AssertionFailed("! Vzz_CbfTestIsZero(validSet)", "fsm", __LINE__);
      Vzz_ListStruct *minterm = Vzz_BddGetOnsetMinterm(Vzz_Bdd(valid.get()), allVars);
      Vzz_ListStruct *state = Vzz_MintermProjectOntoBddVarList(minterm, latchVars);
      Vzz_ListAddEltFirst(stateList, state);
      Vzz_ListAddEltFirst(inputList, Vzz_MintermProjectOntoBddVarList(minterm, inputVars));
      Vzz_VzzDelete(minterm);
      // Ring 0 holds initial states, so there is no earlier step to look for.
      if (k == 0) break;
      // From here only the one chosen state matters: b becomes the points from which the machine
      // enters exactly that state, not just some state of the ring.
      Vzz_CsStruct *cube = Vzz_AndCspCreateFromCspVarList(state);
      Vzz_Bdd s = Vzz_CspGetBdd(cube);
      Vzz_VzzDelete(cube);
      Vzz_VbfStruct *tf = Vzz_FsmGetTransitionFunction(fsm, ring[k - 1]);
      Vzz_Bdd pre = Vzz_VbfGetReverseImage(tf, s);
      Vzz_VzzDelete(tf);
      Vzz_VzzDelete(s);
      b = vuzuz::Hold(pre);
      Vzz_VzzDelete(pre);
    }
  } catch (...) {
    Vzz_VzzDelete(stateList);
    Vzz_VzzDelete(inputList);
    throw;
  }
  *states = stateList;
  *inputs = inputList;
}

// Each BDD is replaced by one that agrees with it on the care set, narrowed to the reachable
// states if these are already known; no exploration is started for it. Afterwards the table's
// functions may differ from the vertices' outside that set.
void Vzz_FsmSimplifyVertexToBddTable(Vzz_FsmStruct *fsm) {
  Vzz_FsmBuildVertexToBddTable(fsm);
  Node care = Node::Take(fsm->care);
  if (fsm->status & Vzz_cFsmReached) care = vuzuz::And(care, EquivalentOf(fsm->reached));
  for (auto &entry : fsm->table->entries) {
    Vzz_Bdd simpler = Vzz_BddRestrict(AsBdd(entry.second), Vzz_Bdd(care.get()));
    Vzz_VzzDelete(AsBdd(entry.second));
    entry.second = AsPtr(simpler);
  }
}

void Vzz_FsmSweep(Vzz_FsmStruct *fsm) {
  Vzz_NetworkStruct *network = fsm->network;
  // Kept: the outputs, the clocks, the inputs and everything they depend on through covers and
  // latches.
  Vzz_VertexSet kept(network);
  std::vector<Vzz_VertexStruct *> pending;
  for (auto &entry : network->byName) {
    Vzz_VertexStruct *v = entry.second;
    if (v->output || v->kind == Vzz_cVertexClock || v->kind == Vzz_cVertexInput) pending.push_back(v);
  }
  while (!pending.empty()) {
    Vzz_VertexStruct *v = pending.back();
    pending.pop_back();
    // A vertex already kept is not expanded again, which ends the walk on loops through latches.
    if (!kept.Insert(v)) continue;
    for (Vzz_VertexStruct *u : v->fanin) pending.push_back(u);
    if (v->kind == Vzz_cVertexLatch) {
      pending.push_back(v->latchInput);
      if (v->latchClock) pending.push_back(v->latchClock);
    }
  }
  // Unkept vertices feed only unkept ones: take the latches' links away first, then the rest
  // from the readers down.
  std::vector<Vzz_VertexStruct *> gone;
  for (auto &entry : network->byName)
    if (!kept.Contains(entry.second)) gone.push_back(entry.second);
  for (Vzz_VertexStruct *v : gone)
    if (v->kind == Vzz_cVertexCombinational) Vzz_CombinationalVertexUndeclare(v);
  for (Vzz_VertexStruct *v : gone) {
    if (v->kind != Vzz_cVertexLatch) continue;
    Vzz_ListStruct *latches = network->latches;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c))
      if (c->elt == v) {
        Vzz_ListRemoveCell(c);
        // The loop must end here, since the removed cell can no longer be used to find the next
        // one.
        break;
      }
    // Takes one entry of the latch out of the vertex's fanout, so that the vertex no longer lists
    // a reader about to be deleted.
    auto drop = [v](Vzz_VertexStruct *from) {
      if (!from) return;
      auto it = std::find(from->fanout.begin(), from->fanout.end(), v);
      if (it != from->fanout.end()) from->fanout.erase(it);
    };
    drop(v->latchInput);
    drop(v->latchClock);
    v->kind = Vzz_cVertexUndefined;
    v->latchInput = v->latchClock = nullptr;
  }
  if (fsm->initial) {
    // The initial states lose the variables of the latches that went.
    Vzz_ListStruct *vars = Vzz_SimpleListCreate();
    for (Vzz_VertexStruct *v : gone) Vzz_ListAddEltLast(vars, const_cast<Vzz_LabelStruct *>(v->var));
    // The variables are quantified away, leaving the initial values of the remaining latches: from
    // a = 1, b = 0 with b gone, what is left is a = 1. This must come before the vertices are
    // deleted, as the labels are read from them.
    Vzz_CbfStruct *initial = Vzz_CbfExist(fsm->initial, vars);
    Vzz_VzzDelete(fsm->initial);
    fsm->initial = initial;
    Vzz_VzzDelete(vars);
  }
  for (Vzz_VertexStruct *v : gone) Vzz_VertexDelete(v);
  // The table has entries for deleted vertices and the reached set speaks of latches that are
  // gone, so both are dropped and computed again when next asked for.
  DropTable(fsm);
  DropReached(fsm);
}

// Replaces each latch that is constant on the reachable states, or always equal there to an
// earlier kept latch, and returns how many were replaced. Their readers are moved over first; the
// sweep then removes what nothing needs any more.
long Vzz_FsmRemoveRedundantLatches(Vzz_FsmStruct *fsm) {
  Vzz_FsmBuildVertexToBddTable(fsm);
  Node reached = EquivalentOf(Vzz_FsmGetConstReachableStates(fsm));
  Vzz_NetworkStruct *network = fsm->network;
  std::vector<Vzz_VertexStruct *> latches = Vertices(network->latches);
  long removed = 0;
  // One constant vertex per value, made on first need and shared by the latches that are stuck at
  // that value.
  Vzz_VertexStruct *constant[2] = {nullptr, nullptr};
  std::vector<Vzz_VertexStruct *> kept;
  for (Vzz_VertexStruct *l : latches) {
    Vzz_VertexStruct *replacement = nullptr;
    // A latch that is itself an output is never replaced, but it joins kept and can stand in for
    // later ones.
    if (!l->output) {
      Node x = vuzuz::Var(l->var->var);
      for (int value = 0; value < 2 && !replacement; ++value) {
        // constant on the reachable states
        if (vuzuz::And(reached, value ? vuzuz::Not(x) : x).IsZero()) {
          if (!constant[value]) {
            constant[value] = Vzz_VertexCreateInNetwork(network, nullptr);
            Vzz_VertexDeclareAsCombinational(constant[value], value ? Vzz_CspUniversal() : Vzz_CspEmpty());
          }
          replacement = constant[value];
        }
      }
      // Only latches that stay are candidates, so a replacement is never itself replaced. If a, b
      // and c are always equal and none is an output, b and c are both replaced by a.
      for (Vzz_VertexStruct *m : kept) {
        if (replacement) break;
        if (vuzuz::And(reached, vuzuz::Not(vuzuz::Biimp(x, vuzuz::Var(m->var->var)))).IsZero()) replacement = m;
      }
    }
    if (!replacement) {
      kept.push_back(l);
      continue;
    }
    // The readers are copied because replacing an input changes the fanout list being read.
    std::vector<Vzz_VertexStruct *> readers(l->fanout);
    for (Vzz_VertexStruct *r : readers) Vzz_VertexReplaceInput(r, l, replacement);
    ++removed;
  }
  // The sweep also drops the table and the reachable states, which no longer match the rewired
  // network.
  Vzz_FsmSweep(fsm);
  return removed;
}
