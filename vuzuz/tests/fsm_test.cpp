// State machines: reachability and rings, error traces, and clean-ups that keep the behaviour.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// A 3-bit counter that counts when en is 1; x is an input nothing reads; o = q2 and dup or k.
// dup copies q0's next value and k stays 0; dead reads en and q0 and feeds nothing.
const char *const counterText =
    ".model cnt\n.inputs en x\n.outputs o\n"
    ".latch d0 q0 0\n.latch d1 q1 0\n.latch d2 q2 0\n.latch d0 dup 0\n.latch zero k 0\n"
    ".names en q0 d0\n10 1\n01 1\n"
    ".names en q0 q1 d1\n0-1 1\n-01 1\n110 1\n"
    ".names en q0 q1 q2 d2\n0--1 1\n-0-1 1\n--01 1\n1110 1\n"
    ".names zero\n.names q2 dup k o\n11- 1\n--1 1\n.names en q0 dead\n11 1\n.end\n";

class FsmTest : public KitTest {
 protected:
  Vzz_NetworkStruct *Read(const char *text) { return ReadBlif(text); }
  Vzz_FsmStruct *Machine(Vzz_NetworkStruct *n) {
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(n);
    Vzz_FsmStruct *fsm = Vzz_FsmCreateUsingDefinedNetwork(n, initial, Vzz_BddOne());
    Vzz_VzzDelete(initial);
    return fsm;
  }
  Vzz_VertexStruct *V(Vzz_FsmStruct *fsm, const char *name) {
    return Vzz_NetworkGetVertexFromName(Vzz_FsmGetConstNetwork(fsm), name);
  }
  // Runs the machine from its initial latch values on inputs (en, x per step); returns o per step.
  std::string Run(Vzz_FsmStruct *fsm, const std::vector<std::pair<bool, bool>> &steps) {
    Vzz_NetworkStruct *n = Vzz_FsmGetConstNetwork(fsm);
    std::map<Vzz_Label, bool> values;
    const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(n);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c)) {
      auto *l = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
      values[Vzz_VertexGetBddVar(l)] = Vzz_LatchVertexGetInitialValue(l) == 1;
    }
    std::string out;
    for (auto [en, x] : steps) {
      values[Vzz_VertexGetBddVar(V(fsm, "en"))] = en;
      values[Vzz_VertexGetBddVar(V(fsm, "x"))] = x;
      Vzz_Bdd o = 0;
      EXPECT_EQ(Vzz_FsmGetVertexBdd(fsm, V(fsm, "o"), &o), 1);
      out += Value(o, values) ? '1' : '0';
      std::map<Vzz_Label, bool> next(values);
      for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c)) {
        auto *l = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
        Vzz_Bdd d = 0;
        EXPECT_EQ(Vzz_FsmGetVertexBdd(fsm, Vzz_LatchVertexGetInput(l, 0), &d), 1);
        next[Vzz_VertexGetBddVar(l)] = Value(d, values);
      }
      values = next;
    }
    return out;
  }
  static std::string Literals(const Vzz_ListStruct *list) {
    std::string s;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
      s += Vzz_LabelTestIsPosCspVar(static_cast<Vzz_Label>(Vzz_CellGetElt(c))) ? '1' : '0';
    return s;
  }
};

TEST_F(FsmTest, CounterHasEightStatesInEightRings) {
  Vzz_NetworkStruct *n = Read(counterText);
  ASSERT_NE(n, nullptr);
  Vzz_FsmStruct *fsm = Machine(n);
  EXPECT_EQ(Vzz_FsmGetStatus(fsm, Vzz_cFsmReached), 0u);
  Vzz_FsmBuildReachabilityInfo(fsm);
  EXPECT_EQ(Vzz_FsmGetStatus(fsm, Vzz_cFsmReached | Vzz_cFsmBdds), unsigned(Vzz_cFsmReached | Vzz_cFsmBdds));
  Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
  for (const char *name : {"q0", "q1", "q2"})
    Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(V(fsm, name))));
  EXPECT_EQ(Vzz_CbfGetOnsetSize(Vzz_FsmGetConstReachableStates(fsm), latchVars), 8.0);
  const Vzz_ListStruct *rings = Vzz_FsmGetConstReachableTrace(fsm);
  ASSERT_EQ(Vzz_ListGetSize(rings), 8);
  for (Vzz_Cell c = Vzz_ListGetFirstCell(rings); c; c = Vzz_CellGetNext(c))
    EXPECT_EQ(Vzz_CbfGetOnsetSize(static_cast<Vzz_CbfStruct *>(Vzz_CellGetElt(c)), latchVars), 1.0);
  // The image of an empty set is empty.
  Vzz_CbfStruct *none = Vzz_CbfCreate(Vzz_BddZero(), nullptr);
  Vzz_VbfStruct *tf = Vzz_FsmGetTransitionFunction(fsm, none);
  EXPECT_EQ(Vzz_VbfGetImage(tf, Vzz_BddOne()), Vzz_BddZero());
}

// The initial states: every latch of value 0 or 1 at that value, the others free, whatever the
// order of the variables against the order of the latches.
TEST_F(FsmTest, InitialStatesFixTheKnownLatchesOnly) {
  Vzz_NetworkStruct *n = Read(
      ".model init\n.inputs i\n.outputs o\n.latch i a 1\n.latch i b 0\n.latch i c 2\n.latch i d 1\n"
      ".names a b c d o\n1111 1\n.end\n");
  ASSERT_NE(n, nullptr);
  std::map<std::string, Vzz_Label> var;
  for (const char *name : {"a", "b", "c", "d"})
    var[name] = Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(n, name));
  // d's variable put first in the order, a's last.
  Vzz_ListStruct *order = Vzz_SimpleListCreate();
  for (const char *name : {"d", "c", "b", "a"})
    Vzz_ListAddEltLast(order, Vzz_NetworkGetVertexFromName(n, name));
  Vzz_VzzDelete(Vzz_NetworkForceCombinationalInputOrder(n, order));
  for (const char *name : {"a", "b", "c", "d"})
    var[name] = Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(n, name));
  Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(n);
  Vzz_Bdd f = Vzz_CbfGetBdd(initial);
  for (int m = 0; m < 16; ++m) {
    std::map<Vzz_Label, bool> values{{var["a"], m & 1}, {var["b"], m & 2}, {var["c"], m & 4}, {var["d"], m & 8}};
    EXPECT_EQ(Value(f, values), (m & 1) && !(m & 2) && (m & 8)) << m;
  }
  Vzz_VzzDelete(f);
  Vzz_VzzDelete(initial);
}

// The image variables made ahead inside a batch are one per latch, and the exploration then makes
// no variable of its own: the next one made takes the next number.
TEST_F(FsmTest, ImageVariablesMadeAheadServeTheExploration) {
  Vzz_FsmStruct *fsm = Machine(Read(counterText));
  Vzz_BddVarBatchBegin();
  Vzz_Label first = Vzz_BddVarCreate();
  Vzz_FsmCreateImageVariables(fsm);
  Vzz_FsmCreateImageVariables(fsm);  // made once
  Vzz_BddVarBatchEnd();
  Vzz_Label probe = Vzz_BddVarCreate();
  EXPECT_EQ(Vzz_LabelGetIndex(probe), Vzz_LabelGetIndex(first) + 6);  // five latches
  Vzz_FsmBuildReachabilityInfo(fsm);
  Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
  for (const char *name : {"q0", "q1", "q2"})
    Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(V(fsm, name))));
  EXPECT_EQ(Vzz_CbfGetOnsetSize(Vzz_FsmGetConstReachableStates(fsm), latchVars), 8.0);
  EXPECT_EQ(Vzz_LabelGetIndex(Vzz_BddVarCreate()), Vzz_LabelGetIndex(probe) + 1);
}

// Ordering the inputs and latches with a hook: each latch's image variable comes right after its new
// variable, then what the hook makes, all in place (no placement), in the machine's order; the
// exploration then makes no variable of its own and counts as before.
TEST_F(FsmTest, OrderingWithAHookMakesTheFollowersInPlace) {
  Vzz_FsmStruct *fsm = Machine(Read(counterText));
  struct Seen {
    std::vector<std::string> names;
    std::vector<Vzz_Label> fresh, extra;
  } seen;
  auto hook = [](Vzz_VertexStruct *v, Vzz_Label var, Vzz_Ptr closure) {
    auto *s = static_cast<Seen *>(closure);
    s->names.push_back(Vzz_VertexGetName(v));
    s->fresh.push_back(var);
    s->extra.push_back(Vzz_BddVarCreate());
  };
  long before = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements;
  Vzz_VzzDelete(Vzz_FsmOrderCombinationalInputsWith(fsm, hook, &seen));
  EXPECT_EQ(Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements, before);
  Vzz_ListStruct *order = Vzz_FsmGetCombinationalInputOrder(fsm);
  std::vector<std::string> expected;
  for (Vzz_Cell c = Vzz_ListGetFirstCell(order); c; c = Vzz_CellGetNext(c))
    expected.push_back(Vzz_VertexGetName(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c))));
  Vzz_VzzDelete(order);
  ASSERT_EQ(seen.names, expected);
  for (std::size_t i = 0; i < seen.names.size(); ++i) {
    Vzz_VertexStruct *v = V(fsm, seen.names[i].c_str());
    EXPECT_EQ(Vzz_VertexGetBddVar(v), seen.fresh[i]);
    // A latch's image variable sits between its variable and the hook's.
    int gap = Vzz_VertexTestIsLatch(v) ? 2 : 1;
    EXPECT_EQ(Vzz_LabelGetIndex(seen.extra[i]), Vzz_LabelGetIndex(seen.fresh[i]) + gap) << seen.names[i];
    EXPECT_LT(Vzz_LabelCompareOrder(seen.fresh[i], seen.extra[i]), 0);
    if (i > 0) {
      EXPECT_LT(Vzz_LabelCompareOrder(seen.extra[i - 1], seen.fresh[i]), 0);
    }
  }
  Vzz_Label probe = Vzz_BddVarCreate();
  Vzz_FsmCreateImageVariables(fsm);
  Vzz_FsmBuildReachabilityInfo(fsm);
  EXPECT_EQ(Vzz_LabelGetIndex(Vzz_BddVarCreate()), Vzz_LabelGetIndex(probe) + 1);
  Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
  for (const char *name : {"q0", "q1", "q2"})
    Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(V(fsm, name))));
  EXPECT_EQ(Vzz_CbfGetOnsetSize(Vzz_FsmGetConstReachableStates(fsm), latchVars), 8.0);
}

// Renewing the variables from one vertex on: every vertex but the inputs and latches whose variable
// is at that vertex's place in the order or below takes a new variable, in the order the old ones
// had, each followed right there by what the hook makes, with no placement. The vertices above it,
// the inputs and the latches keep theirs, and the machine runs and counts as one left alone.
TEST_F(FsmTest, RenewingVariablesFromAVertexKeepsTheirOrder) {
  const std::vector<std::pair<bool, bool>> steps{{1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 0}, {0, 1}, {1, 0}};
  const std::string expected = Run(Machine(Read(counterText)), steps);
  Vzz_FsmStruct *fsm = Machine(Read(counterText));
  std::vector<Vzz_VertexStruct *> all;
  const Vzz_ListStruct *vertices = Vzz_NetworkGetConstVertexList(Vzz_FsmGetConstNetwork(fsm));
  for (Vzz_Cell c = Vzz_ListGetFirstCell(vertices); c; c = Vzz_CellGetNext(c))
    all.push_back(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)));
  std::sort(all.begin(), all.end(), [](Vzz_VertexStruct *a, Vzz_VertexStruct *b) {
    return Vzz_LabelCompareOrder(Vzz_VertexGetBddVar(a), Vzz_VertexGetBddVar(b)) < 0;
  });
  Vzz_VertexStruct *from = V(fsm, "d1");
  std::map<Vzz_VertexStruct *, Vzz_Label> before;
  std::vector<Vzz_VertexStruct *> renewed, kept;
  for (Vzz_VertexStruct *v : all) {
    before[v] = Vzz_VertexGetBddVar(v);
    bool below = Vzz_LabelCompareOrder(Vzz_VertexGetBddVar(v), Vzz_VertexGetBddVar(from)) >= 0;
    (below && !Vzz_VertexTestIsInput(v) && !Vzz_VertexTestIsLatch(v) ? renewed : kept).push_back(v);
  }
  ASSERT_GE(renewed.size(), 3u);
  ASSERT_EQ(renewed.front(), from);
  struct Seen {
    std::vector<Vzz_VertexStruct *> vertices;
    std::vector<Vzz_Label> made;  // each vertex's new variable, then what the hook made after it
  } seen;
  auto hook = [](Vzz_VertexStruct *v, Vzz_Label var, Vzz_Ptr closure) {
    auto *s = static_cast<Seen *>(closure);
    s->vertices.push_back(v);
    s->made.push_back(var);
    if (std::string(Vzz_VertexGetName(v)) == "d1") s->made.push_back(Vzz_BddVarCreate());
    if (std::string(Vzz_VertexGetName(v)) == "d2")
      for (int k = 0; k < 2; ++k) s->made.push_back(Vzz_BddVarCreate());
  };
  long placements = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements;
  Vzz_VzzDelete(Vzz_FsmRenewVariablesFromWith(fsm, from, 3, hook, &seen));
  EXPECT_EQ(Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements, placements);
  EXPECT_EQ(seen.vertices, renewed);
  EXPECT_EQ(seen.made.size(), renewed.size() + 3);
  for (std::size_t i = 1; i < seen.made.size(); ++i) {
    EXPECT_EQ(Vzz_LabelGetIndex(seen.made[i]), Vzz_LabelGetIndex(seen.made[i - 1]) + 1) << i;
    EXPECT_LT(Vzz_LabelCompareOrder(seen.made[i - 1], seen.made[i]), 0) << i;
  }
  for (Vzz_VertexStruct *v : renewed) {
    EXPECT_NE(Vzz_VertexGetBddVar(v), before[v]) << Vzz_VertexGetName(v);
    EXPECT_EQ(Vzz_NetworkGetVertexFromBddVar(Vzz_FsmGetConstNetwork(fsm), Vzz_VertexGetBddVar(v)), v);
  }
  for (Vzz_VertexStruct *v : kept) {
    EXPECT_EQ(Vzz_VertexGetBddVar(v), before[v]) << Vzz_VertexGetName(v);
    EXPECT_LT(Vzz_LabelCompareOrder(Vzz_VertexGetBddVar(v), seen.made.front()), 0) << Vzz_VertexGetName(v);
  }
  EXPECT_EQ(Run(fsm, steps), expected);
  Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
  for (const char *name : {"q0", "q1", "q2"})
    Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(V(fsm, name))));
  EXPECT_EQ(Vzz_CbfGetOnsetSize(Vzz_FsmGetConstReachableStates(fsm), latchVars), 8.0);
}

// k toggles of two registers each, one of them set: a moves to b on i, b back to a on i. The outputs
// read a only, so a walk from the outputs alone orders every a before every b and the reachable set
// needs 2^k nodes; the machine's order follows a into its next-state function, puts b beside it,
// and the set needs a few nodes per toggle.
TEST_F(FsmTest, MachineOrderKeepsRegistersThatReadEachOtherTogether) {
  const int k = 10;
  std::string text = ".model toggles\n.inputs";
  for (int i = 0; i < k; ++i) text += " i" + std::to_string(i);
  text += "\n.outputs";
  for (int i = 0; i < k; ++i) text += " o" + std::to_string(i);
  text += "\n";
  for (int i = 0; i < k; ++i) {
    std::string n = std::to_string(i);
    text += ".latch na" + n + " a" + n + " 1\n.latch nb" + n + " b" + n + " 0\n";
    text += ".names a" + n + " b" + n + " i" + n + " na" + n + "\n1-0 1\n-11 1\n";
    text += ".names a" + n + " b" + n + " i" + n + " nb" + n + "\n1-1 1\n-10 1\n";
    text += ".names a" + n + " i" + n + " o" + n + "\n11 1\n";
  }
  text += ".end\n";
  auto reached = [&](bool machineOrder) {
    Vzz_NetworkStruct *n = Read(text.c_str());
    if (!machineOrder) Vzz_VzzDelete(Vzz_NetworkOrderCombinationalInputs(n));
    Vzz_FsmStruct *fsm = Machine(n);
    if (machineOrder) Vzz_VzzDelete(Vzz_FsmOrderCombinationalInputs(fsm));
    Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
    const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(n);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c))
      Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(
                                        Vzz_VertexGetBddVar(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)))));
    const Vzz_CbfStruct *states = Vzz_FsmGetConstReachableStates(fsm);
    EXPECT_EQ(Vzz_CbfGetOnsetSize(states, latchVars), double(1 << k));
    return Vzz_CbfGetSize(states);
  };
  EXPECT_LE(reached(true), 4 * k);
  EXPECT_GE(reached(false), 1 << k);
}

TEST_F(FsmTest, ErrorTraceToDepthFiveListsSixStatesWithWholeInputVectors) {
  Vzz_FsmStruct *fsm = Machine(Read(counterText));
  // The target: q0 q1 q2 = 1 0 1, first reached at depth 5.
  Vzz_ListStruct *literals = Vzz_SimpleListCreate();
  Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetPosCspVar(Vzz_VertexGetBddVar(V(fsm, "q0")))));
  Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetNegCspVar(Vzz_VertexGetBddVar(V(fsm, "q1")))));
  Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetPosCspVar(Vzz_VertexGetBddVar(V(fsm, "q2")))));
  Vzz_CsStruct *cube = Vzz_AndCspCreateFromCspVarList(literals);
  Vzz_Bdd t = Vzz_CspGetBdd(cube);
  Vzz_CbfStruct *target = Vzz_CbfCreate(t, nullptr);
  Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  ASSERT_EQ(Vzz_FsmTestCanReachStateSet(fsm, target, rings), 1);
  EXPECT_EQ(Vzz_ListGetSize(rings), 6);
  EXPECT_EQ(Vzz_FsmGetStatus(fsm, Vzz_cFsmReached), 0u) << "stopped early: nothing stored";
  Vzz_ListStruct *states = nullptr, *inputs = nullptr;
  Vzz_FsmGetErrorTrace(fsm, rings, target, &states, &inputs);
  ASSERT_EQ(Vzz_ListGetSize(states), 6);
  ASSERT_EQ(Vzz_ListGetSize(inputs), 6);
  std::vector<std::string> s, in;
  for (Vzz_Cell c = Vzz_ListGetFirstCell(states); c; c = Vzz_CellGetNext(c))
    s.push_back(Literals(static_cast<Vzz_ListStruct *>(Vzz_CellGetElt(c))));
  for (Vzz_Cell c = Vzz_ListGetFirstCell(inputs); c; c = Vzz_CellGetNext(c))
    in.push_back(Literals(static_cast<Vzz_ListStruct *>(Vzz_CellGetElt(c))));
  // Latch order q0 q1 q2 dup k; input order en x; the least choices: x stays 0, en 0 at the end.
  EXPECT_EQ(s, (std::vector<std::string>{"00000", "10010", "01000", "11010", "00100", "10110"}));
  EXPECT_EQ(in, (std::vector<std::string>{"10", "10", "10", "10", "10", "00"}));
  // Through rings that never meet the target the trace is refused.
  Vzz_ListStruct *short_ = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  Vzz_ListAddEltLast(short_, Vzz_CbfCreateFromCbf(static_cast<Vzz_CbfStruct *>(Vzz_ListGetFirstElt(rings))));
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_FsmGetErrorTrace(fsm, short_, target, &states, &inputs), Vzz_Failure);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Assertion failed: ! Vzz_CbfTestIsZero(validSet)"),
            std::string::npos);
  Vzz_VzzDelete(t);
}

TEST_F(FsmTest, RedundantLatchesAndSweepKeepTheBehaviour) {
  Vzz_FsmStruct *before = Machine(Read(counterText));
  Vzz_FsmStruct *after = Machine(Read(counterText));
  std::vector<std::pair<bool, bool>> steps;
  for (int i = 0; i < 40; ++i) steps.push_back({rng() % 3 != 0, rng() % 2 == 0});
  std::string expected = Run(before, steps);
  EXPECT_NE(expected.find('1'), std::string::npos) << "the run shows the output change";
  EXPECT_EQ(Vzz_FsmRemoveRedundantLatches(after), 2);
  Vzz_NetworkStruct *n = Vzz_FsmGetConstNetwork(after);
  EXPECT_EQ(Vzz_ListGetSize(Vzz_NetworkGetConstLatchList(n)), 3);
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, "dead"), nullptr) << "swept";
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, "dup"), nullptr);
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, "k"), nullptr);
  EXPECT_EQ(Vzz_FsmGetStatus(after, Vzz_cFsmReached | Vzz_cFsmBdds), 0u);
  EXPECT_EQ(Run(after, steps), expected);
  Vzz_FsmBuildReachabilityInfo(after);
  EXPECT_EQ(Vzz_ListGetSize(Vzz_FsmGetConstReachableTrace(after)), 8);
  // Simplifying by the reachable states keeps the values along every run.
  Vzz_FsmSimplifyVertexToBddTable(before);
  EXPECT_EQ(Run(before, steps), expected);
}

TEST_F(FsmTest, StoredReachabilityIsReplayedAndStatusBitsAreKept) {
  Vzz_FsmStruct *fsm = Machine(Read(counterText));
  Vzz_FsmBuildReachabilityInfo(fsm);
  Vzz_FsmStruct *other = Machine(Vzz_FsmGetConstNetwork(fsm));
  Vzz_FsmStoreReachabilityInfo(other, Vzz_FsmGetConstReachableStates(fsm), Vzz_FsmGetConstReachableTrace(fsm));
  EXPECT_EQ(Vzz_FsmGetStatus(other, Vzz_cFsmReached), unsigned(Vzz_cFsmReached));
  Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  Vzz_CbfStruct *nothing = Vzz_CbfCreate(Vzz_BddZero(), nullptr);
  EXPECT_EQ(Vzz_FsmTestCanReachStateSet(other, nothing, rings), 0);
  EXPECT_EQ(Vzz_ListGetSize(rings), 8);
  Vzz_FsmSetStatus(other, 2);
  EXPECT_EQ(Vzz_FsmGetStatus(other, 2), 2u);
  Vzz_FsmResetStatus(other, 2 | Vzz_cFsmReached);
  EXPECT_EQ(Vzz_FsmGetStatus(other, 0xff), unsigned(Vzz_cFsmBdds) & Vzz_FsmGetStatus(other, 0xff));
  EXPECT_EQ(Vzz_FsmGetStatus(other, Vzz_cFsmReached | 2), 0u);
}

// A 12-bit counter is 4096 rings deep, each ring one state. Kept, the rings hold more nodes than
// there are rings; not kept, the exploration holds the reachable states only, until the list of
// rings is asked for and explored again. A test of a target on the explored machine explores again
// as well, and a machine carried to new variables rebuilds its rings in them.
TEST_F(FsmTest, DeepExplorationKeepsNoRingUntilTheyAreAskedFor) {
  const int bits = 12;
  std::string text = ".model deep\n.inputs en\n.outputs o\n.names en c0\n1 1\n";
  for (int i = 0; i < bits; ++i) {
    std::string k = std::to_string(i), next = std::to_string(i + 1);
    text += ".latch d" + k + " q" + k + " 0\n.names c" + k + " q" + k + " c" + next + "\n11 1\n";
    text += ".names c" + k + " q" + k + " d" + k + "\n10 1\n01 1\n";
  }
  text += ".names c" + std::to_string(bits) + " o\n1 1\n.end\n";
  auto live = [&] {
    Vzz_VzzStateClean();
    return Vzz_TransactionGetStats(transaction).liveNodes;
  };
  long before = live();  // what earlier tests of the process left
  Vzz_FsmStruct *keeping = Machine(Read(text.c_str()));
  Vzz_FsmBuildReachabilityInfo(keeping);
  EXPECT_GT(live() - before, 1 << bits);
  Vzz_VzzDelete(keeping);
  before = live();
  Vzz_FsmStruct *fsm = Machine(Read(text.c_str()));
  Vzz_FsmSetRingsKept(fsm, 0);
  Vzz_FsmBuildReachabilityInfo(fsm);
  long explored = live();
  EXPECT_LT(explored - before, 1 << bits);
  // The last state, every bit 1, and the states before it.
  Vzz_ListStruct *literals = Vzz_SimpleListCreate();
  for (int i = 0; i < bits; ++i)
    Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetPosCspVar(
                                     Vzz_VertexGetBddVar(V(fsm, ("q" + std::to_string(i)).c_str())))));
  Vzz_CsStruct *cube = Vzz_AndCspCreateFromCspVarList(literals);
  Vzz_Bdd t = Vzz_CspGetBdd(cube);
  Vzz_CbfStruct *target = Vzz_CbfCreate(t, nullptr);
  Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  ASSERT_EQ(Vzz_FsmTestCanReachStateSet(fsm, target, rings), 1);
  EXPECT_EQ(Vzz_ListGetSize(rings), 1 << bits);
  Vzz_VzzDelete(rings);
  EXPECT_EQ(live(), explored) << "the test kept nothing";
  const Vzz_ListStruct *trace = Vzz_FsmGetConstReachableTrace(fsm);
  ASSERT_EQ(Vzz_ListGetSize(trace), 1 << bits);
  EXPECT_GT(live(), explored + (1 << bits)) << "each ring holds nodes of its own";
  EXPECT_EQ(Vzz_FsmGetConstReachableTrace(fsm), trace) << "kept once asked for";
  // Carried over: the reachable states move and the rings, not kept, come back in the new variables.
  Vzz_FsmStruct *carried = Machine(Read(text.c_str()));
  Vzz_FsmSetRingsKept(carried, 0);
  Vzz_FsmBuildReachabilityInfo(carried);
  Vzz_VzzDelete(Vzz_FsmOrderCombinationalInputs(carried));
  EXPECT_EQ(Vzz_FsmGetStatus(carried, Vzz_cFsmReached), unsigned(Vzz_cFsmReached));
  const Vzz_ListStruct *moved = Vzz_FsmGetConstReachableTrace(carried);
  ASSERT_EQ(Vzz_ListGetSize(moved), 1 << bits);
  Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
  for (int i = 0; i < bits; ++i)
    Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(
                                      Vzz_VertexGetBddVar(V(carried, ("q" + std::to_string(i)).c_str()))));
  for (Vzz_Cell c = Vzz_ListGetFirstCell(moved); c; c = Vzz_CellGetNext(c))
    ASSERT_EQ(Vzz_CbfGetOnsetSize(static_cast<Vzz_CbfStruct *>(Vzz_CellGetElt(c)), latchVars), 1.0);
  Vzz_VzzDelete(t);
}

TEST_F(FsmTest, NetworksThatMakeNoMachineAreRefused) {
  struct Case {
    const char *name, *text, *message;
  };
  const Case cases[] = {
      {"two clocks", ".model m\n.inputs i\n.clock a\n.clock b\n.latch i q ah a 0\n.latch i r ah b 0\n.end\n",
       "Latches of network m are not all controlled by one clock"},
      {"a combinational cycle", ".model m\n.names y x\n1 1\n.names x y\n1 1\n.end\n",
       "Network m has a combinational cycle"},
  };
  for (const Case &c : cases) {
    Vzz_NetworkStruct *n = Read(c.text);
    ASSERT_NE(n, nullptr) << c.name;
    testing::internal::CaptureStderr();
    EXPECT_THROW(Machine(n), Vzz_Failure) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("\t<VuZuZ Error>: ") + c.message + "\n")
        << c.name;
  }
  Vzz_NetworkStruct *undefined = Vzz_NetworkCreate("u");
  Vzz_VertexCreateInNetwork(undefined, "v");
  testing::internal::CaptureStderr();
  EXPECT_THROW(Machine(undefined), Vzz_Failure);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\t<VuZuZ Error>: Network u is undefined\n");
}

// The network's own order with the latches' image maker, before any machine exists: each latch's
// image variable follows its new variable, so the machine made afterwards explores without a
// placement and without a variable of its own. The same order without the maker leaves the images
// to the exploration, which places them.
TEST_F(FsmTest, NetworkOrderWithTheImageMakerLeavesTheExplorationNothingToPlace) {
  auto placements = [] { return Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements; };
  for (bool images : {true, false}) {
    SCOPED_TRACE(images ? "with the image maker" : "without it");
    Vzz_NetworkStruct *n = Read(counterText);
    Vzz_VzzDelete(Vzz_NetworkOrderCombinationalInputsWith(n, images ? Vzz_LatchImageVarCreate : nullptr, nullptr));
    // Busy nodes, as a real analysis holds when it explores.
    Vzz_Bdd held = Vzz_BddAnd(Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(n, "q0"))),
                              Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(n, "en"))));
    Vzz_FsmStruct *fsm = Machine(n);
    long before = placements();
    Vzz_Label probe = Vzz_BddVarCreate();
    Vzz_FsmBuildReachabilityInfo(fsm);
    Vzz_Label after = Vzz_BddVarCreate();
    Vzz_ListStruct *latchVars = Vzz_SimpleListCreate();
    for (const char *name : {"q0", "q1", "q2"})
      Vzz_ListAddEltLast(latchVars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(V(fsm, name))));
    EXPECT_EQ(Vzz_CbfGetOnsetSize(Vzz_FsmGetConstReachableStates(fsm), latchVars), 8.0);
    if (images) {
      EXPECT_EQ(placements(), before);
      EXPECT_EQ(Vzz_LabelGetIndex(after), Vzz_LabelGetIndex(probe) + 1);
    } else {
      EXPECT_EQ(placements(), before + 1);
      EXPECT_EQ(Vzz_LabelGetIndex(after), Vzz_LabelGetIndex(probe) + 6);  // five latches
    }
    Vzz_VzzDelete(held);
  }
}

}  // namespace
}  // namespace vuzuz_test
