// Covers: constructors, products, irredundant covers of intervals and prime implicants, checked
// against truth tables.
#include <set>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// Compares covers with truth tables in which bit m is the function's value under assignment m, and
// bit i of m is the value of the i-th variable. The fixture turns a cube into a table directly
// from its literals, and a whole cover into one through its BDD, so the two routes check each
// other. Tests build covers from literal lists, from patterns such as "1-0" or from random tables,
// then compare tables where the function matters and lists of cubes where order or repetition
// matters. Covers and BDDs made on the way are mostly deleted by the test that made them.
class CoverTest : public KitTest {
 protected:
  // Table of one cube (a list of literals).
  Table CubeTable(const std::vector<Vzz_Label> &vars, const std::vector<Vzz_Label> &cube) {
    Table t = 0;
    // Tries all assignments. With variables a, b and the cube "a and not b", only m = 1 passes, so
    // the table is binary 10. A cube without literals passes everywhere.
    for (std::uint64_t m = 0; m < (std::uint64_t(1) << vars.size()); ++m) {
      bool in = true;
      for (Vzz_Label literal : cube) {
        // Finds the literal's position by its variable. The search has no end test, so the
        // variable must be among vars.
        std::size_t i = 0;
        while (vars[i] != Vzz_CspVarGetBddVar(literal)) ++i;
        if (bool((m >> i) & 1) != bool(Vzz_LabelTestIsPosCspVar(literal))) in = false;
      }
      if (in) t |= Table(1) << m;
    }
    return t;
  }
  // Copies the literals out in the cover's own order, so a comparison of the result also checks
  // the order of cubes and of literals.
  static std::vector<std::vector<Vzz_Label>> Cubes(const Vzz_CsStruct *cover) {
    std::vector<std::vector<Vzz_Label>> out;
    for (Vzz_CubeView cube : *cover) out.push_back(cube.Literals());
    return out;
  }
  std::vector<Table> CubeTables(const std::vector<Vzz_Label> &vars, const Vzz_CsStruct *cover) {
    std::vector<Table> out;
    for (Vzz_CubeView cube : *cover) out.push_back(CubeTable(vars, cube.Literals()));
    return out;
  }
  // The BDD made from the cover belongs to the caller, so it is deleted once the table is read.
  Table CoverTable(const std::vector<Vzz_Label> &vars, const Vzz_CsStruct *cover) {
    Vzz_Bdd f = Vzz_CspGetBdd(cover);
    Table t = TableOf(vars, f);
    Vzz_VzzDelete(f);
    return t;
  }
  // '1' gives the positive literal, '0' the negative one, and any other character leaves the
  // variable out: "-01" is "not v1, v2". The pattern may not be longer than vars.
  std::vector<Vzz_Label> Literals(const std::vector<Vzz_Label> &vars, const char *pattern) {
    std::vector<Vzz_Label> out;
    for (std::size_t i = 0; pattern[i]; ++i) {
      if (pattern[i] == '1') out.push_back(Vzz_BddVarGetPosCspVar(vars[i]));
      if (pattern[i] == '0') out.push_back(Vzz_BddVarGetNegCspVar(vars[i]));
    }
    return out;
  }
};

TEST_F(CoverTest, ConstructorsKeepListOrderAndShareTheConstantCovers) {
  auto v = NewVars(3);
  Vzz_CspVar a = Vzz_BddVarGetPosCspVar(v[0]), nb = Vzz_BddVarGetNegCspVar(v[1]),
             c = Vzz_BddVarGetPosCspVar(v[2]), na = Vzz_BddVarGetNegCspVar(v[0]);
  struct Case {
    const char *name;
    bool andCover;
    std::vector<Vzz_Label> literals;
    std::vector<std::vector<Vzz_Label>> cubes;  // expected
  };
  const Case cases[] = {
      {"and keeps list order", true, {c, a, nb}, {{c, a, nb}}},
      {"and drops a repeated literal", true, {a, c, a}, {{a, c}}},
      {"or, one cube per literal", false, {nb, c, a}, {{nb}, {c}, {a}}},
      {"or drops a repeated literal", false, {c, c}, {{c}}},
  };
  for (const Case &k : cases) {
    Vzz_CsStruct *cover = k.andCover ? Vzz_AndCspCreateFromCspVarList(List(k.literals))
                                     : Vzz_OrCspCreateFromCspVarList(List(k.literals));
    EXPECT_EQ(Cubes(cover), k.cubes) << k.name;
    Vzz_VzzDelete(cover);
  }
  // The constant covers are single shared objects, so these checks compare pointers: an empty
  // conjunction is the universal cover, a literal with its negation the empty one.
  EXPECT_EQ(Vzz_AndCspCreateFromCspVarList(List({})), Vzz_CspUniversal());
  EXPECT_EQ(Vzz_AndCspCreateFromCspVarList(List({a, na})), Vzz_CspEmpty());
  EXPECT_EQ(Vzz_OrCspCreateFromCspVarList(List({})), Vzz_CspEmpty());
  EXPECT_EQ(Vzz_CspUnionCrossProduct(Vzz_CspUniversal(), Vzz_CspUniversal()), Vzz_CspUniversal());
  // Counting the constant covers changes nothing.
  Vzz_VzzDelete(Vzz_CspEmpty());
  // The shared empty cover must still be usable after the delete above.
  EXPECT_EQ(Vzz_CspGetCubeCount(Vzz_CspEmpty()), 0);
  // Universal means one cube without literals, not zero cubes.
  EXPECT_EQ(Vzz_CspGetCubeCount(Vzz_CspUniversal()), 1);
  Vzz_Bdd zero = Vzz_CspGetBdd(Vzz_CspEmpty()), one = Vzz_CspGetBdd(Vzz_CspUniversal());
  EXPECT_EQ(zero, Vzz_BddZero());
  EXPECT_EQ(one, Vzz_BddOne());
}

// A union keeps each cube once, where it first comes, in a few cubes and in many; cubes of several
// literals read back whole.
TEST_F(CoverTest, UnionKeepsTheFirstOfRepeatedCubes) {
  auto v = NewVars(12);
  auto lit = [&](int i) { return Vzz_BddVarGetPosCspVar(v[std::size_t(i)]); };
  // Makes a cover with one single-literal cube per index, in the order given, so that the expected
  // result can be written as a list of indices.
  auto orOf = [&](std::vector<int> vars) {
    std::vector<Vzz_Label> literals;
    for (int i : vars) literals.push_back(lit(i));
    return Vzz_OrCspCreateFromCspVarList(List(literals));
  };
  auto cubesOf = [&](std::vector<int> vars) {
    std::vector<std::vector<Vzz_Label>> cubes;
    for (int i : vars) cubes.push_back({lit(i)});
    return cubes;
  };
  struct Case {
    std::vector<int> a, b, expected;
  };
  // Sizes run from 3 + 3 to 10 + 5 cubes. In the last case 0, 9 and 5 are in the first cover
  // already, so just 10 and 11 are added, at the end.
  const Case cases[] = {
      {{0, 1, 2}, {2, 0, 3}, {0, 1, 2, 3}},
      {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {{0, 1, 2, 3, 4}, {5, 4, 6, 0, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {10, 0, 11, 9, 5}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 11}},
  };
  for (const Case &k : cases) {
    Vzz_CsStruct *a = orOf(k.a), *b = orOf(k.b), *sum = Vzz_CspUnion(a, b);
    EXPECT_EQ(Cubes(sum), cubesOf(k.expected)) << k.a.size() << " + " << k.b.size() << " cubes";
    for (Vzz_CsStruct *x : {a, b, sum}) Vzz_VzzDelete(x);
  }
  Vzz_CsStruct *x = Vzz_AndCspCreateFromCspVarList(List({lit(0), lit(1)}));
  Vzz_CsStruct *y = Vzz_AndCspCreateFromCspVarList(List({lit(2)}));
  Vzz_CsStruct *z = Vzz_AndCspCreateFromCspVarList(List({lit(3), lit(4), lit(5)}));
  // The last union adds cubes that are all present, so it must equal xyz, with 2 + 1 + 3 = 6
  // literals.
  Vzz_CsStruct *xy = Vzz_CspUnion(x, y), *xyz = Vzz_CspUnion(xy, z), *again = Vzz_CspUnion(xyz, xy);
  const std::vector<std::vector<Vzz_Label>> three{{lit(0), lit(1)}, {lit(2)}, {lit(3), lit(4), lit(5)}};
  EXPECT_EQ(Cubes(xyz), three);
  EXPECT_EQ(Cubes(again), three);
  EXPECT_EQ(Vzz_CspGetLiteralCount(again), 6);
  for (Vzz_CsStruct *c : {x, y, z, xy, xyz, again}) Vzz_VzzDelete(c);
}

TEST_F(CoverTest, UnionCrossProductIsTheConjunction) {
  auto v = NewVars(4);
  struct Case {
    const char *a, *b;  // covers as cube patterns separated by spaces
  };
  // The second case multiplies contradictory cubes, so its table must be 0; the last has a cube
  // without literals as its first factor, so the product is the other cover.
  const Case cases[] = {{"1--- -1--", "--1- ---0"}, {"1---", "0---"}, {"10-- 0-1-", "-1-1 --0-"},
                        {"----", "-0-1"}};
  // Splits the text at spaces and adds the cubes one at a time, starting from the shared empty
  // cover.
  auto cover = [&](const char *text) {
    Vzz_CsStruct *sum = Vzz_CspEmpty();
    std::string s(text);
    std::size_t start = 0;
    while (start < s.size()) {
      std::size_t end = s.find(' ', start);
      if (end == std::string::npos) end = s.size();
      sum = AddCube(sum, Literals(v, s.substr(start, end - start).c_str()));
      start = end + 1;
    }
    return sum;
  };
  for (const Case &k : cases) {
    Vzz_CsStruct *a = cover(k.a), *b = cover(k.b);
    Vzz_CsStruct *product = Vzz_CspUnionCrossProduct(a, b);
    // A conjunction of functions is the bitwise AND of their tables, whatever cubes the product
    // chose to hold.
    EXPECT_EQ(CoverTable(v, product), CoverTable(v, a) & CoverTable(v, b)) << k.a << " x " << k.b;
    long literals = 0;
    for (Vzz_CubeView cube : *product) literals += long(cube.size());
    // The reported count must agree with the sum over the cubes actually held.
    EXPECT_EQ(Vzz_CspGetLiteralCount(product), literals);
    for (Vzz_CsStruct *x : {a, b, product}) Vzz_VzzDelete(x);
  }
}

// Records the size of the cube it is given and returns 0 from the second call on, which ends the
// enumeration.
int CountCube(Vzz_ListStruct *cube, Vzz_Ptr closure) {
  auto *seen = static_cast<std::vector<long> *>(closure);
  seen->push_back(Vzz_ListGetSize(cube));
  return seen->size() < 2 ? 1 : 0;
}

TEST_F(CoverTest, EnumerationFollowsCubeOrderAndStops) {
  auto v = NewVars(3);
  Vzz_CsStruct *or3 = Vzz_OrCspCreateFromCspVarList(List(Literals(v, "110")));
  Vzz_CsStruct *and2 = Vzz_AndCspCreateFromCspVarList(List(Literals(v, "-01")));
  Vzz_CsStruct *sum = Vzz_CspUnion(and2, or3);
  std::vector<long> sizes;
  // The sum has four cubes: the one of two literals, then three of one literal. The callback stops
  // at the second, so the sizes are 2, 1 and the result 0 reports the early stop.
  EXPECT_EQ(Vzz_CsEnumCombinations(sum, CountCube, &sizes), 0);
  EXPECT_EQ(sizes, (std::vector<long>{2, 1}));
  for (Vzz_CsStruct *x : {or3, and2, sum}) Vzz_VzzDelete(x);
}

TEST_F(CoverTest, IrredundantCoverLiesInTheIntervalAndNoCubeCanGo) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 10; ++round) {
      Table f = Random(n);
      // Taking rows away from f and adding rows to it gives lower within f within upper, so the
      // interval is never empty. The mask keeps the rows that n variables have.
      Table lower = f & Random(n), upper = (f | Random(n)) & Mask(n);
      if (round == 0) lower = upper = f;  // a completely specified function
      Vzz_Bdd l = FromTable(vars, lower), u = FromTable(vars, upper);
      Vzz_CsStruct *cover = Vzz_BddGetIrredundantCsp(l, u);
      Table got = CoverTable(vars, cover);
      EXPECT_EQ(got & lower, lower) << "covers the lower bound, n=" << n;
      EXPECT_EQ(got & ~upper, Table(0)) << "stays in the upper bound, n=" << n;
      auto cubes = CubeTables(vars, cover);
      // A cube is needed when some row of the lower bound is covered by it alone. One that covers
      // just optional rows, or rows the others cover too, fails here.
      for (std::size_t i = 0; i < cubes.size(); ++i) {
        Table others = 0;
        for (std::size_t j = 0; j < cubes.size(); ++j)
          if (j != i) others |= cubes[j];
        EXPECT_NE(lower & ~others, Table(0)) << "cube " << i << " is needed, n=" << n;
      }
      // Literals in variable order within each cube.
      for (Vzz_CubeView cube : *cover)
        for (std::size_t k = 1; k < cube.size(); ++k)
          EXPECT_LT(Vzz_LabelCompareOrder(cube[k - 1], cube[k]), 0);
      for (Vzz_Bdd x : {l, u}) Vzz_VzzDelete(x);
      Vzz_VzzDelete(cover);
    }
  }
  auto vars = NewVars(2);
  Vzz_Bdd x = Vzz_BddCreateAtomic(vars[0]);
  // When the lower bound is zero no cube is needed, and when the upper bound is one a single cube
  // without literals will do. Both give the shared constants.
  EXPECT_EQ(Vzz_BddGetIrredundantCsp(Vzz_BddZero(), x), Vzz_CspEmpty());
  EXPECT_EQ(Vzz_BddGetIrredundantCsp(x, Vzz_BddOne()), Vzz_CspUniversal());
  // One does not lie below x, so there is no interval and the call must throw.
  EXPECT_THROW(Vzz_BddGetIrredundantCsp(Vzz_BddOne(), x), Vzz_Failure);
  Vzz_VzzDelete(x);
}

TEST_F(CoverTest, EachLeavingOneOutIsHeldInOneListAndReadAsItsCubes) {
  auto v = NewVars(4);
  Vzz_CspVar a = Vzz_BddVarGetPosCspVar(v[0]), nb = Vzz_BddVarGetNegCspVar(v[1]),
             c = Vzz_BddVarGetPosCspVar(v[2]), nd = Vzz_BddVarGetNegCspVar(v[3]);
  // Against the order of the variables and of both signs: the list's order is the cover's.
  std::vector<Vzz_Label> list = {nd, a, c, nb};
  // Cube i is the list without its i-th literal, the others in list order: leaving out nd gives a,
  // c, nb.
  Vzz_CsStruct *cover = Vzz_CspCreateEachLeavingOneOut(list);
  EXPECT_TRUE(cover->eachLeavingOneOut);
  // Four literals are stored, while the counts below report the cubes as read: 4 cubes of 3
  // literals, 12 in all.
  EXPECT_EQ(cover->shared.size(), 4u) << "held in the one list";
  std::vector<std::vector<Vzz_Label>> cubes = {{a, c, nb}, {nd, c, nb}, {nd, a, nb}, {nd, a, c}};
  EXPECT_EQ(Cubes(cover), cubes);
  EXPECT_EQ(Vzz_CspGetCubeCount(cover), 4);
  EXPECT_EQ(Vzz_CspGetLiteralCount(cover), 12);
  // The same cubes held one by one give the same function.
  Vzz_CsStruct *spread = Vzz_CspUnion(cover, Vzz_CspEmpty());
  // The union holds its cubes one by one, even when the other operand is the empty cover.
  EXPECT_FALSE(spread->eachLeavingOneOut);
  EXPECT_EQ(Cubes(spread), cubes);
  Table atMostOneFalse = 0;
  for (std::uint64_t m = 0; m < 16; ++m) {
    // Counts the literals that fail: a and c fail when bits 0 and 2 are clear, nb and nd when bits
    // 1 and 3 are set. For m = 5 none fails; for m = 0 both a and c do. A cube allows just its
    // left-out literal to fail, so the union is true for at most one failure.
    int falses = !(m & 1) + !!(m & 2) + !(m & 4) + !!(m & 8);
    if (falses <= 1) atMostOneFalse |= Table(1) << m;
  }
  EXPECT_EQ(CoverTable(v, cover), atMostOneFalse);
  EXPECT_EQ(CoverTable(v, spread), atMostOneFalse);
  // The enumeration and the product read the cubes too.
  std::vector<std::vector<Vzz_Label>> enumerated;
  // The lambda captures nothing, as a plain function pointer is expected; results go through the
  // closure. It copies the literals out of the list it is handed and returns 1 to go on to the
  // next cube.
  Vzz_CsEnumCombinations(
      cover,
      [](Vzz_ListStruct *cube, Vzz_Ptr out) {
        auto *cubes = static_cast<std::vector<std::vector<Vzz_Label>> *>(out);
        cubes->emplace_back();
        for (Vzz_Cell cell = Vzz_ListGetFirstCell(cube); cell; cell = Vzz_CellGetNext(cell))
          cubes->back().push_back(static_cast<Vzz_Label>(Vzz_CellGetElt(cell)));
        return 1;
      },
      &enumerated);
  EXPECT_EQ(enumerated, cubes);
  Vzz_CsStruct *product = Vzz_CspUnionCrossProduct(cover, Vzz_CspUniversal());
  EXPECT_EQ(Cubes(product), cubes);
  for (Vzz_CsStruct *x : {cover, spread, product}) Vzz_VzzDelete(x);
  // Two literals at least, of distinct variables.
  EXPECT_THROW(Vzz_CspCreateEachLeavingOneOut({a}), Vzz_Failure);
  // The first and last literals are of one variable with opposite signs, which is refused like the
  // single literal above.
  EXPECT_THROW(Vzz_CspCreateEachLeavingOneOut({a, c, Vzz_BddVarGetNegCspVar(v[0])}), Vzz_Failure);
}

TEST_F(CoverTest, PrimesAreEveryImplicantThatCannotGrow) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 8; ++round) {
      Table t = Random(n) | Random(n);
      Vzz_Bdd f = FromTable(vars, t);
      Vzz_CsStruct *cover = Vzz_BddGetAllPrimeImplicantCsp(f, 3);
      EXPECT_EQ(CoverTable(vars, cover), t) << "n=" << n;
      std::set<Table> got;
      // Different cubes have different tables, so the set is smaller than the cube count exactly
      // when a cube is repeated.
      for (Table c : CubeTables(vars, cover)) got.insert(c);
      EXPECT_EQ(got.size(), cover->CubeCount()) << "no cube twice";
      // Brute force over the 3^n cubes: the primes are the implicants no larger implicant holds.
      std::set<Table> primes;
      std::vector<Table> implicants;
      std::uint64_t total = 1;
      for (int i = 0; i < n; ++i) total *= 3;
      for (std::uint64_t code = 0; code < total; ++code) {
        std::string pattern;
        // Reads code as n digits in base 3, lowest first, for "0", "1" or "absent". With n = 3,
        // code 5 gives "-10".
        for (std::uint64_t k = code, i = 0; i < std::uint64_t(n); ++i, k /= 3) pattern += "01-"[k % 3];
        Table c = CubeTable(vars, Literals(vars, pattern.c_str()));
        // An implicant has no row outside the function.
        if ((c & ~t) == 0) implicants.push_back(c);
      }
      for (Table c : implicants) {
        bool grows = false;
        // c can grow if a different implicant contains all its rows; what remains are the primes.
        for (Table d : implicants)
          if (d != c && (c & ~d) == 0) grows = true;
        if (!grows) primes.insert(c);
      }
      EXPECT_EQ(got, primes) << "n=" << n;
      Vzz_VzzDelete(f);
      Vzz_VzzDelete(cover);
    }
  }
  auto vars = NewVars(3);
  // At most one of three: the three cubes of two negative literals.
  Vzz_Bdd a = Vzz_BddCreateAtomic(vars[0]), b = Vzz_BddCreateAtomic(vars[1]),
          c = Vzz_BddCreateAtomic(vars[2]);
  // The OR of the pairwise products is true when two or more variables are, and its negation when
  // at most one is.
  Vzz_Bdd ab = Vzz_BddAnd(a, b), ac = Vzz_BddAnd(a, c), bc = Vzz_BddAnd(b, c);
  Vzz_Bdd two = Vzz_BddOr(ab, ac), two2 = Vzz_BddOr(two, bc), atMostOne = Vzz_BddNot(two2);
  Vzz_CsStruct *cover = Vzz_BddGetAllPrimeImplicantCsp(atMostOne, 3);
  EXPECT_EQ(cover->CubeCount(), 3u);
  for (Vzz_CubeView cube : *cover) {
    EXPECT_EQ(cube.size(), 2u);
    for (Vzz_Label literal : cube) EXPECT_TRUE(Vzz_LabelTestIsNegCspVar(literal));
  }
  // The same function is accepted with 3 as the second argument and refused with 1.
  EXPECT_THROW(Vzz_BddGetAllPrimeImplicantCsp(atMostOne, 1), Vzz_Failure);
  // Constants give the shared constant covers, so pointers are compared.
  EXPECT_EQ(Vzz_BddGetAllPrimeImplicantCsp(Vzz_BddOne(), 3), Vzz_CspUniversal());
  EXPECT_EQ(Vzz_BddGetAllPrimeImplicantCsp(Vzz_BddZero(), 3), Vzz_CspEmpty());
  for (Vzz_Bdd x : {a, b, c, ab, ac, bc, two, two2, atMostOne}) Vzz_VzzDelete(x);
  Vzz_VzzDelete(cover);
}

}  // namespace
}  // namespace vuzuz_test
