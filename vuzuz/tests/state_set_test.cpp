// State sets and vectors of next-state functions: images against explicit ranges.
#include <set>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// Checks state-set and function-vector operations against brute force: random functions are kept
// both as explicit truth tables and as BDDs, and each result is turned back into a table for
// comparison. Make draws the tables for a machine, Vector turns them into a function vector, and
// Next and Range compute from the same tables, point by point, what images and preimages must be.
// The later tests build their sets or vectors directly, without Make. New variables and random
// numbers come from the shared fixture, so draws depend on the order of calls.
class StateSetTest : public KitTest {
 protected:
  // k state variables then the inputs; a point of all of them is m, the state part m & (2^k - 1).
  struct Machine {
    // The state variables are also the first entries of all, so bit j of a point is state variable
    // j for j below k, and the inputs take the higher bits.
    std::vector<Vzz_Label> state, all;
    std::vector<Table> functions;  // over all, one per state variable
  };
  // Constants and copies are mixed in on purpose: random tables alone would seldom give the
  // redundant components that the irredundant vector is meant to drop.
  Machine Make(int k, int inputs) {
    Machine m;
    m.state = NewVars(k);
    m.all = m.state;
    for (Vzz_Label v : NewVars(inputs)) m.all.push_back(v);
    int n = k + inputs;
    for (int j = 0; j < k; ++j) {
      switch (rng() % 6) {
        case 0: m.functions.push_back(0); break;                   // constant
        case 1: m.functions.push_back(Mask(n)); break;             // constant
        case 2:                                                    // copy or complement
          // The first function has no earlier one to copy, so it is random. The complement is
          // masked because ~ also sets bits past the 2^n points of the table.
          m.functions.push_back(j > 0 ? (rng() % 2 ? m.functions[0] : ~m.functions[0] & Mask(n))
                                      : Random(n));
          break;
        default: m.functions.push_back(Random(n));
      }
    }
    return m;
  }
  // With the default of 1 the functions go in unchanged. Otherwise every function is cofactored by
  // the same set, which the image comparison relies on.
  Vzz_VbfStruct *Vector(const Machine &m, Vzz_Bdd constrainBy = 1) {
    Vzz_ListStruct *list = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    for (std::size_t j = 0; j < m.state.size(); ++j) {
      Vzz_Bdd f = FromTable(m.all, m.functions[j]);
      // Either branch yields a result that is released separately from f, so the two deletes below
      // are right in both cases.
      Vzz_Bdd g = constrainBy == 1 ? Vzz_VzzIdentity(f) : Vzz_BddGeneralizedCofactor(f, constrainBy);
      Vzz_ListAddEltLast(list, Vzz_LbfCreate(m.state[j], g));
      Vzz_VzzDelete(f);
      Vzz_VzzDelete(g);
    }
    Vzz_VbfStruct *v = Vzz_VbfCreateEmptyingLbfList(list);
    EXPECT_EQ(Vzz_ListGetSize(list), 0);
    return v;
  }
  // The value vector at point p, as a state point.
  static std::uint64_t Next(const Machine &m, std::uint64_t p) {
    std::uint64_t s = 0;
    // Bit p of function j becomes bit j of the result. With functions 0b0110 and 0b1000, point 3
    // gives 0 and 1, hence state 0b10, or 2.
    for (std::size_t j = 0; j < m.functions.size(); ++j) s |= ((m.functions[j] >> p) & 1) << j;
    return s;
  }
  // Explicit range over the state variables (a table of state points).
  static Table Range(const Machine &m, Table care) {
    // Several points may reach the same state; the OR merges them. An empty care table gives an
    // empty range.
    Table out = 0;
    for (std::uint64_t p = 0; p < (std::uint64_t(1) << m.all.size()); ++p)
      if ((care >> p) & 1) out |= Table(1) << Next(m, p);
    return out;
  }
};

TEST_F(StateSetTest, ImageIsTheExplicitRangeAndEmptyOnAnEmptyDomain) {
  // No shape has more than six variables, so point numbers stay below 64 in the table shifts.
  const std::pair<int, int> shapes[] = {{2, 1}, {3, 1}, {3, 2}, {4, 2}, {3, 3}};
  for (auto [k, inputs] : shapes) {
    for (int round = 0; round < 6; ++round) {
      Machine m = Make(k, inputs);
      int n = k + inputs;
      // The first round covers the whole domain. The OR of two random tables in the others leaves
      // out some points but tends to keep most.
      Table care = round == 0 ? Mask(n) : Random(n) | Random(n);
      Vzz_VbfStruct *v = Vector(m);
      Vzz_Bdd c = FromTable(m.all, care);
      Vzz_Bdd image = Vzz_VbfGetImage(v, c);
      EXPECT_EQ(TableOf(m.state, image), Range(m, care)) << "k=" << k << " inputs=" << inputs;
      EXPECT_EQ(Vzz_VbfGetImage(v, Vzz_BddZero()), Vzz_BddZero());
      // The irredundant vector and its pairs give the same set.
      Vzz_ListStruct *substs = nullptr;
      // A component that is dropped must come back through substs, otherwise the smaller vector's
      // image would leave its variable free.
      Vzz_VbfStruct *irredundant = Vzz_VbfGetIrredundantVbf(v, &substs);
      EXPECT_LE(Vzz_ListGetSize(Vzz_VbfGetLbfList(irredundant)), long(k));
      Vzz_Bdd reduced = Vzz_VbfGetImage(irredundant, c);
      Vzz_CbfStruct *set = Vzz_CbfCreate(reduced, substs);
      Vzz_Bdd equivalent = Vzz_CbfGetEquivalentBdd(set);
      // Equal functions have the same BDD, so comparing handles compares the sets.
      EXPECT_EQ(equivalent, image) << "k=" << k;
      // A vector constrained by the care set has the same image of everything.
      Vzz_VbfStruct *constrained = Vector(m, c);
      // The generalized cofactor sends each point outside the care set to one inside it, the same
      // one for every function, so the range over all points equals the image of the care set.
      Vzz_Bdd viaConstrain = Vzz_VbfGetImage(constrained, Vzz_BddOne());
      EXPECT_EQ(viaConstrain, image) << "image of 1 through constrain, k=" << k;
      for (Vzz_Bdd b : {c, image, reduced, equivalent, viaConstrain}) Vzz_VzzDelete(b);
      for (Vzz_ObjectStruct *o : std::initializer_list<Vzz_ObjectStruct *>{v, irredundant, set, substs, constrained})
        Vzz_VzzDelete(o);
    }
  }
}

TEST_F(StateSetTest, AVectorOnAnEmptyDomainHasAnEmptyImage) {
  Machine m = Make(3, 1);
  Vzz_ListStruct *list = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  for (Vzz_Label s : m.state) Vzz_ListAddEltLast(list, Vzz_LbfCreate(s, Vzz_BddZero()));
  // Constraining by 0 gives all-zero functions: alone, their range is the zero state.
  Vzz_VbfStruct *plain = Vzz_VbfCreateEmptyingLbfList(list);
  // The value is zero at every point, so just state 0 is reached, which is bit 0 of the table.
  Vzz_Bdd zeroState = Vzz_VbfGetImage(plain, Vzz_BddOne());
  EXPECT_EQ(TableOf(m.state, zeroState), Table(1));
  // The list was emptied by the first vector, so it can be filled again.
  for (Vzz_Label s : m.state) Vzz_ListAddEltLast(list, Vzz_LbfCreate(s, Vzz_BddZero()));
  Vzz_VbfStruct *onEmpty = Vzz_VbfCreateEmptyingLbfListOnDomain(list, Vzz_BddZero());
  // The vector's own domain still counts when the image of everything is asked for.
  EXPECT_EQ(Vzz_VbfGetImage(onEmpty, Vzz_BddOne()), Vzz_BddZero());
  Vzz_VzzDelete(zeroState);
}

TEST_F(StateSetTest, ReverseImageIsThePreimage) {
  for (auto [k, inputs] : {std::pair<int, int>{2, 1}, {3, 2}, {4, 2}}) {
    for (int round = 0; round < 6; ++round) {
      Machine m = Make(k, inputs);
      Table target = Random(k);
      Vzz_VbfStruct *v = Vector(m);
      Vzz_Bdd t = FromTable(m.state, target);
      // The preimage ranges over state variables and inputs together, so it is compared over
      // m.all, while the target is over m.state.
      Vzz_Bdd pre = Vzz_VbfGetReverseImage(v, t);
      Table expected = 0;
      for (std::uint64_t p = 0; p < (std::uint64_t(1) << m.all.size()); ++p)
        if ((target >> Next(m, p)) & 1) expected |= Table(1) << p;
      EXPECT_EQ(TableOf(m.all, pre), expected) << "k=" << k;
      Vzz_VzzDelete(t);
      Vzz_VzzDelete(pre);
      Vzz_VzzDelete(v);
    }
  }
}

TEST_F(StateSetTest, StateSetsWithPairsBehaveAsTheirEquivalentSets) {
  auto v = NewVars(4);
  // Sets over v0, v1 with v2 == v0 and v3 == not v1 given by pairs.
  Vzz_ListStruct *pairs = Vzz_SubstListCreate();
  Vzz_Bdd a0 = Vzz_BddCreateAtomic(v[0]), n1 = Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(v[1]));
  Vzz_ListAddEltLast(pairs, Vzz_SubstPairCreate(v[2], a0));
  Vzz_ListAddEltLast(pairs, Vzz_SubstPairCreate(v[3], n1));
  // For example 0b0010 holds the point v0=1, v1=0; the pairs then force v2=1 and v3=1, so just bit
  // 13 is set.
  auto expand = [](Table over01) {  // table over v0..v3 from one over v0, v1
    Table out = 0;
    for (std::uint64_t m = 0; m < 16; ++m) {
      bool b0 = m & 1, b1 = (m >> 1) & 1, b2 = (m >> 2) & 1, b3 = (m >> 3) & 1;
      if (((over01 >> (m & 3)) & 1) && b2 == b0 && b3 == !b1) out |= Table(1) << m;
    }
    return out;
  };
  for (int round = 0; round < 8; ++round) {
    Table ta = rng() & 0xf, tb = rng() & 0xf;
    Vzz_Bdd fa = FromTable({v[0], v[1]}, ta), fb = FromTable({v[0], v[1]}, tb);
    Vzz_CbfStruct *a = Vzz_CbfCreate(fa, pairs), *b = Vzz_CbfCreate(fb, pairs);
    // Without pairs v2 and v3 are free, so each point of tb stands for four: 0b0010 gives points
    // 1, 5, 9 and 13.
    Vzz_CbfStruct *bare = Vzz_CbfCreate(fb, nullptr);
    Vzz_Bdd ea = Vzz_CbfGetEquivalentBdd(a);
    EXPECT_EQ(TableOf(v, ea), expand(ta));
    struct Case {
      const char *name;
      Vzz_CbfStruct *set;
      Table expected;
    };
    Table bareTable = 0;
    for (std::uint64_t m = 0; m < 16; ++m)
      if ((tb >> (m & 3)) & 1) bareTable |= Table(1) << m;
    Case cases[] = {
        {"and", Vzz_CbfAnd(a, b), expand(ta & tb)},
        {"or", Vzz_CbfOr(a, b), expand(ta | tb)},
        {"subtract", Vzz_CbfSubtract(a, b), expand(ta & ~tb)},
        {"and with different pairs", Vzz_CbfAnd(a, bare), expand(ta) & bareTable},
        {"or with different pairs", Vzz_CbfOr(a, bare), expand(ta) | bareTable},
        {"subtract with different pairs", Vzz_CbfSubtract(bare, a), bareTable & ~expand(ta)},
        {"copy", Vzz_CbfCreateFromCbf(a), expand(ta)},
    };
    for (const Case &c : cases) {
      Vzz_Bdd e = Vzz_CbfGetEquivalentBdd(c.set);
      EXPECT_EQ(TableOf(v, e), c.expected) << c.name;
      EXPECT_EQ(Vzz_CbfTestIsZero(c.set), c.expected == 0 ? 1 : 0) << c.name;
      int ones = 0;
      for (std::uint64_t m = 0; m < 16; ++m) ones += (c.expected >> m) & 1;
      // The count is over all four variables, so a point fixed by the pairs counts once and a
      // point of the bare set four times.
      EXPECT_EQ(Vzz_CbfGetOnsetSize(c.set, List(v)), double(ones)) << c.name;
      Vzz_VzzDelete(e);
      Vzz_CbfDelete(c.set);
    }
    // Quantifying v0 of the set keeps the points of the others that some v0 completes.
    Vzz_CbfStruct *e0 = Vzz_CbfExist(a, List({v[0]}));
    Vzz_Bdd be0 = Vzz_CbfGetEquivalentBdd(e0);
    Table expected = 0;
    for (std::uint64_t m = 0; m < 16; ++m)
      if (((expand(ta) >> (m & ~1ull)) & 1) || ((expand(ta) >> (m | 1)) & 1)) expected |= Table(1) << m;
    EXPECT_EQ(TableOf(v, be0), expected);
    // An empty set has no minterm to ask for, and the search below would not end.
    if (ta) {
      Vzz_ListStruct *minterm = Vzz_CbfGetOnsetMinterm(a, List(v));
      // The pairs fix v2 and v3 from the least v0, v1.
      std::uint64_t least = 0;
      while (!((ta >> ((least & 1) << 1 | (least >> 1))) & 1)) ++least;  // v0 most significant
      // The search counts with v0 as the high bit, while ta has it as the low bit, hence the swap.
      // For ta 0b0110, least stops at 1, which is index 2: v0=0, v1=1, and the expected signs are
      // 0, 1, 0, 0.
      bool b0 = (least >> 1) & 1, b1 = least & 1;
      std::vector<int> signs;
      for (Vzz_Cell c = Vzz_ListGetFirstCell(minterm); c; c = Vzz_CellGetNext(c))
        signs.push_back(Vzz_LabelTestIsPosCspVar(static_cast<Vzz_Label>(Vzz_CellGetElt(c))));
      EXPECT_EQ(signs, (std::vector<int>{b0, b1, b0, !b1}));
    }
    for (Vzz_Bdd x : {fa, fb, ea, be0}) Vzz_VzzDelete(x);
    for (Vzz_CbfStruct *x : {a, b, bare, e0}) Vzz_CbfDelete(x);
  }
  // Pairs only restrict a set, so they cannot make an empty one nonempty.
  Vzz_CbfStruct *empty = Vzz_CbfCreate(Vzz_BddZero(), pairs);
  EXPECT_EQ(Vzz_CbfTestIsZero(empty), 1);
  for (Vzz_Bdd x : {a0, n1}) Vzz_VzzDelete(x);
}

// The two entries give v0 different values, 1 and 0, so no single next state could satisfy both.
TEST_F(StateSetTest, AVectorRefusesAVariableTwice) {
  auto v = NewVars(2);
  Vzz_ListStruct *list = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  Vzz_ListAddEltLast(list, Vzz_LbfCreate(v[0], Vzz_BddOne()));
  Vzz_ListAddEltLast(list, Vzz_LbfCreate(v[0], Vzz_BddZero()));
  EXPECT_THROW(Vzz_VbfCreateEmptyingLbfList(list), Vzz_Failure);
}

}  // namespace
}  // namespace vuzuz_test
