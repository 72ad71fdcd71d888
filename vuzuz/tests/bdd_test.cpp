// BDD operations checked against truth tables of 3 to 6 variables.
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// Checks the BDD operations against truth tables packed into integers, where bit m of a table is
// the function's value at point m and bit i of m is the value of variable i. Most tests draw
// random tables, build BDDs from them with FromTable, apply an operation, and compare what TableOf
// reads back with a result computed directly on the bits. Six variables give 64 points, which fill
// a table. The later tests turn to the variable order: where new variables land, how many
// reorderings that costs, and what a choice of least points means in it.
class BddTest : public KitTest {
 protected:
  // Bit of variable i of point m.
  static bool Bit(std::uint64_t m, int i) { return (m >> i) & 1; }
  // Table of the function that quantifies the variables of mask over table.
  static Table ExistTable(int n, Table table, std::uint64_t mask) {
    // For point m, every setting of the masked variables is tried while the others keep their
    // values. With n = 3, mask 1 and a table true only at point 1, points 0 and 1 both find it, so
    // the result is binary 11. An empty mask returns the table unchanged.
    Table out = 0;
    for (std::uint64_t m = 0; m < (1u << n); ++m)
      for (std::uint64_t sub = 0; sub < (1u << n); ++sub)
        if ((sub & ~mask) == 0 && ((table >> ((m & ~mask) | sub)) & 1)) out |= Table(1) << m;
    return out;
  }
  // Follows the order of vars: mask 5 picks variables 0 and 2.
  std::vector<Vzz_Label> Subset(const std::vector<Vzz_Label> &vars, std::uint64_t mask) {
    std::vector<Vzz_Label> out;
    for (std::size_t i = 0; i < vars.size(); ++i)
      if (Bit(mask, int(i))) out.push_back(vars[i]);
    return out;
  }
};

TEST_F(BddTest, BinaryOperationsFollowTheirTruthTables) {
  struct Case {
    const char *name;
    std::function<Vzz_Bdd(Vzz_Bdd, Vzz_Bdd)> op;
    std::function<Table(Table, Table)> expected;
  };
  // The expected functions work on whole words, so one integer operation covers all points at
  // once.
  const Case cases[] = {
      {"and", Vzz_BddAnd, [](Table a, Table b) { return a & b; }},
      {"or", Vzz_BddOr, [](Table a, Table b) { return a | b; }},
      {"nor", Vzz_BddNor, [](Table a, Table b) { return ~(a | b); }},
      {"imply", Vzz_BddImply, [](Table a, Table b) { return ~a | b; }},
      {"equiv", Vzz_BddEquiv, [](Table a, Table b) { return ~(a ^ b); }},
      {"subtract", Vzz_BddSubtract, [](Table a, Table b) { return a & ~b; }},
      {"not", [](Vzz_Bdd a, Vzz_Bdd) { return Vzz_BddNot(a); }, [](Table a, Table) { return ~a; }},
  };
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 8; ++round) {
      Table ta = Random(n), tb = Random(n);
      Vzz_Bdd a = FromTable(vars, ta), b = FromTable(vars, tb);
      for (const Case &c : cases) {
        Vzz_Bdd r = c.op(a, b);
        // Complementing sets the bits above the last point too, so the expected table is cut to
        // its 2^n valid bits, 8 of them for n = 3.
        EXPECT_EQ(TableOf(vars, r), c.expected(ta, tb) & Mask(n)) << c.name << " n=" << n;
        Vzz_VzzDelete(r);
      }
      Table tc = Random(n);
      Vzz_Bdd cc = FromTable(vars, tc);
      Vzz_Bdd ite = Vzz_BddIte(a, b, cc);
      // Where ta is 1 the result follows tb, elsewhere tc.
      EXPECT_EQ(TableOf(vars, ite), ((ta & tb) | (~ta & tc)) & Mask(n)) << "ite n=" << n;
      for (Vzz_Bdd x : {a, b, cc, ite}) Vzz_VzzDelete(x);
    }
  }
}

TEST_F(BddTest, TestsBuildNothingAndAnswerLikeTheTables) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 12; ++round) {
      Table ta = Random(n), tb = Random(n);
      // Later lines override earlier ones. Of the 12 rounds, 0 and 3 keep b inside a, 1, 5 and 9
      // make them disjoint, 2, 6 and 10 make them complements, and 4, 7, 8 and 11 stay random.
      if (round % 3 == 0) tb = ta & Random(n);  // implications and misses both occur
      if (round % 4 == 1) tb = ~ta & Mask(n) & Random(n);
      if (round % 4 == 2) tb = ~ta & Mask(n);  // complements too
      Vzz_Bdd a = FromTable(vars, ta), b = FromTable(vars, tb);
      // Taken once both operands exist, so that the equal count after the calls shows that the
      // tests themselves left no live node.
      long before = Vzz_TransactionGetStats(transaction).liveNodes;
      EXPECT_EQ(Vzz_BddTestAnd(a, b), (ta & tb) ? Vzz_BddOne() : Vzz_BddZero());
      // The arguments are swapped on purpose: round 0 and round 3 make b imply a, not the reverse.
      // The implication fails exactly when b has a point outside a.
      EXPECT_EQ(Vzz_BddTestImply(b, a), (tb & ~ta) == 0 ? 1 : 0);
      EXPECT_EQ(Vzz_BddTestXor(a, b), ta != tb ? 1 : 0);
      EXPECT_EQ(Vzz_BddTestIsComplement(a, b), ta == (~tb & Mask(n)) ? 1 : 0);
      // No function is its own complement, whatever table was drawn.
      EXPECT_EQ(Vzz_BddTestIsComplement(a, a), 0);
      EXPECT_EQ(Vzz_BddTestIsComplement(Vzz_BddZero(), Vzz_BddOne()), 1);
      EXPECT_EQ(Vzz_BddTestIsComplement(Vzz_BddOne(), Vzz_BddOne()), 0);
      EXPECT_EQ(Vzz_TransactionGetStats(transaction).liveNodes, before);
      Vzz_VzzDelete(a);
      Vzz_VzzDelete(b);
    }
  }
}

TEST_F(BddTest, QuantificationMatchesTheTables) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 6; ++round) {
      Table ta = Random(n), tb = Random(n);
      // The mask runs from 0 to 2^n - 1, so quantifying over nothing and over all the variables
      // can both come up.
      std::uint64_t mask = rng() & ((1u << n) - 1);
      Vzz_Bdd a = FromTable(vars, ta), b = FromTable(vars, tb);
      Vzz_ListStruct *set = List(Subset(vars, mask));
      Vzz_Bdd e = Vzz_BddExist(a, set);
      EXPECT_EQ(TableOf(vars, e), ExistTable(n, ta, mask)) << "exist n=" << n;
      Vzz_Bdd ea = Vzz_BddExistAnd(a, b, set);
      // The tables are conjoined before quantifying, because the two do not commute: x and not x
      // both become 1 when x is quantified, yet their conjunction is 0.
      EXPECT_EQ(TableOf(vars, ea), ExistTable(n, ta & tb, mask)) << "exist-and n=" << n;
      int one = int(rng() % n);
      Vzz_Bdd vine = Vzz_BddExistAndVine(a, b, vars[one]);
      // The vine form takes a single variable instead of a list, so the mask has one bit.
      EXPECT_EQ(TableOf(vars, vine), ExistTable(n, ta & tb, 1u << one)) << "vine n=" << n;
      for (Vzz_Bdd x : {a, b, e, ea, vine}) Vzz_VzzDelete(x);
    }
  }
}

TEST_F(BddTest, SubstitutionIsSimultaneous) {
  const int n = 4;
  auto vars = NewVars(n);
  Table tf = Random(n), tg = Random(n);
  Vzz_Bdd f = FromTable(vars, tf), g = FromTable(vars, tg);
  struct Case {
    const char *name;
    std::vector<std::pair<int, int>> pairs;  // variable -> (-1: 0, -2: 1, -3: g, k: variable k)
  };
  // The swap and the rotation tell simultaneous replacement from one done in steps: replacing x0
  // by x1 and then x1 by x0 would leave a function that reads neither variable's old value
  // correctly.
  const Case cases[] = {
      {"swap two variables", {{0, 1}, {1, 0}}},
      {"rotate three", {{0, 1}, {1, 2}, {2, 0}}},
      {"variable to a function", {{2, -3}}},
      {"variable to a function and another renamed", {{0, -3}, {3, 0}}},
      {"variable to a constant", {{1, -1}, {3, -2}}},
      {"renamed onto a variable the function reads", {{0, 1}}},
      {"two variables renamed onto one", {{0, 2}, {1, 2}}},
      {"nothing", {}},
  };
  for (const Case &c : cases) {
    Vzz_ListStruct *list = Vzz_SubstListCreate();
    std::vector<Vzz_Bdd> to;
    for (auto [v, target] : c.pairs) {
      Vzz_Bdd t = target == -1   ? Vzz_BddZero()
                  : target == -2 ? Vzz_BddOne()
                  : target == -3 ? Vzz_VzzIdentity(g)
                                 : Vzz_BddCreateAtomic(vars[target]);
      // The pair holds its own reference, so t can be dropped before the list is used.
      Vzz_ListAddEltLast(list, Vzz_SubstPairCreate(vars[v], t));
      Vzz_VzzDelete(t);
    }
    Vzz_Bdd r = Vzz_BddSubst(f, list);
    Table expected = 0;
    for (std::uint64_t m = 0; m < (1u << n); ++m) {
      // New values are read from m, not from the partly changed point, which makes the expected
      // result simultaneous. Under the swap, m = 1 has x0 = 1 and x1 = 0, so point becomes 2 and
      // bit 1 of the result must equal bit 2 of tf.
      std::uint64_t point = m;
      for (auto [v, target] : c.pairs) {
        bool value = target == -1 ? false
                     : target == -2 ? true
                     : target == -3 ? ((tg >> m) & 1)
                                    : Bit(m, target);
        point = (point & ~(std::uint64_t(1) << v)) | (std::uint64_t(value) << v);
      }
      if ((tf >> point) & 1) expected |= Table(1) << m;
    }
    EXPECT_EQ(TableOf(vars, r), expected) << c.name;
    Vzz_VzzDelete(r);
    Vzz_VzzDelete(list);
  }
  // Two targets for one variable have no single meaning. Building such a list is accepted; the
  // substitution is what has to fail.
  Vzz_ListStruct *twice = Vzz_SubstListCreate();
  Vzz_ListAddEltLast(twice, Vzz_SubstPairCreate(vars[0], Vzz_BddOne()));
  Vzz_ListAddEltLast(twice, Vzz_SubstPairCreate(vars[0], Vzz_BddZero()));
  EXPECT_THROW(Vzz_BddSubst(f, twice), Vzz_Failure);
  Vzz_VzzDelete(f);
  Vzz_VzzDelete(g);
}

TEST_F(BddTest, RestrictAndConstrainAgreeWithTheFunctionOnTheCareSet) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 10; ++round) {
      // Joining two random tables makes the care set denser than a single draw.
      Table tf = Random(n), tc = Random(n) | Random(n);
      Vzz_Bdd f = FromTable(vars, tf), c = FromTable(vars, tc);
      Vzz_Bdd r = Vzz_BddRestrict(f, c);
      // Outside the care set the result may be anything, so both sides are masked with tc.
      EXPECT_EQ(TableOf(vars, r) & tc, tf & tc) << "restrict n=" << n;
      Vzz_Bdd k = Vzz_BddGeneralizedCofactor(f, c);
      Vzz_Bdd kc = Vzz_BddAnd(k, c), fc = Vzz_BddAnd(f, c);
      // Comparing handles compares functions, since equal functions share one node.
      EXPECT_EQ(kc, fc) << "constrain(f,c) & c == f & c, n=" << n;
      // Constrain maps a point outside c to the nearest point of c: a constant on c stays it.
      Vzz_Bdd on = Vzz_BddGeneralizedCofactor(c, c);
      EXPECT_EQ(on, Vzz_BddOne());
      for (Vzz_Bdd x : {f, c, r, k, kc, fc, on}) Vzz_VzzDelete(x);
    }
  }
  auto vars = NewVars(2);
  Vzz_Bdd x = Vzz_BddCreateAtomic(vars[0]);
  // With an empty care set every answer would agree on it, so the value is a convention: both
  // operations give 0.
  EXPECT_EQ(Vzz_BddRestrict(x, Vzz_BddZero()), Vzz_BddZero());
  EXPECT_EQ(Vzz_BddGeneralizedCofactor(x, Vzz_BddZero()), Vzz_BddZero());
  Vzz_VzzDelete(x);
}

TEST_F(BddTest, SupportSizeAndDecomposition) {
  auto vars = NewVars(4);
  Vzz_Bdd a = Vzz_BddCreateAtomic(vars[0]), c = Vzz_BddCreateAtomic(vars[2]);
  Vzz_Bdd f = Vzz_BddAnd(a, c);
  Vzz_ListStruct *support = Vzz_BddGetSupport(f);
  // f = x0 and x2 does not read x1 or x3, so they must be missing, and the rest come in variable
  // order.
  ASSERT_EQ(Vzz_ListGetSize(support), 2);
  EXPECT_EQ(Vzz_ListGetFirstElt(support), vars[0]);
  EXPECT_EQ(Vzz_CellGetElt(Vzz_ListGetLastCell(support)), vars[2]);
  // Sizes count the terminals that are reached: the constant is 1 node, a variable 1 + 2 = 3, and
  // f with its two decision nodes 2 + 2 = 4.
  EXPECT_EQ(Vzz_VzzGetSize(Vzz_BddOne()), 1);
  EXPECT_EQ(Vzz_VzzGetSize(a), 3);
  EXPECT_EQ(Vzz_VzzGetSize(f), 4);
  Vzz_Label top;
  Vzz_Bdd high, low;
  Vzz_BddDecompose(f, &top, &high, &low);
  EXPECT_EQ(top, vars[0]);
  // f is x0 ? x2 : 0, so the high branch must be the very node of c.
  EXPECT_EQ(high, c);
  EXPECT_EQ(low, Vzz_BddZero());
  EXPECT_EQ(Vzz_BddTestIsPositive(f), 1);
  // A constant has no top variable to split on.
  EXPECT_THROW(Vzz_BddDecompose(Vzz_BddOne(), &top, &high, &low), Vzz_Failure);
  for (Vzz_Bdd b : {a, c, f, high}) Vzz_VzzDelete(b);
}

TEST_F(BddTest, OnsetSizeCountsOverTheGivenVariables) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 6; ++round) {
      Table t = Random(n);
      std::uint64_t mask = rng() & ((1u << n) - 1);
      Vzz_Bdd f = FromTable(vars, t);
      // Counted over the listed variables, the others quantified.
      Table projected = ExistTable(n, t, ~mask & ((1u << n) - 1));
      // Points that differ only in unlisted variables fall together here. With n = 3, mask 3 and a
      // function true only at point 5, the projection is true at points 1 and 5, and both reduce
      // to 1, so the count is 1.
      std::set<std::uint64_t> points;
      for (std::uint64_t m = 0; m < (1u << n); ++m)
        if ((projected >> m) & 1) points.insert(m & mask);
      EXPECT_EQ(Vzz_BddGetOnsetSize(f, List(Subset(vars, mask))), double(points.size()))
          << "n=" << n << " mask=" << mask;
      Vzz_VzzDelete(f);
    }
  }
  auto vars = NewVars(3);
  // The constant 1 is true at all 2^3 = 8 valuations.
  EXPECT_EQ(Vzz_BddGetOnsetSize(Vzz_BddOne(), List(vars)), 8.0);
  EXPECT_EQ(Vzz_BddGetOnsetSize(Vzz_BddZero(), List(vars)), 0.0);
}

// The exact count in decimal, past where a double or a 64-bit integer holds it.
TEST_F(BddTest, OnsetSizeTextIsExactAtAnySize) {
  // 130 variables put the largest count at 2^130, far beyond 64 bits.
  auto vars = NewVars(130);
  Vzz_ListStruct *all = List(vars);
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(Vzz_BddZero(), all), "0");
  // A free variable doubles the count, and an empty list still has one valuation, the empty one,
  // so the constant 1 counts 1 there.
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(Vzz_BddOne(), List({vars[0]})), "2");
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(Vzz_BddOne(), List({})), "1");
  std::vector<Vzz_Label> first64(vars.begin(), vars.begin() + 64);
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(Vzz_BddOne(), List(first64)), "18446744073709551616");
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(Vzz_BddOne(), all), "1361129467683753853853498429727072845824");
  // Not all 64 zero: 2^64 - 1, which no double holds.
  Vzz_Bdd some = Vzz_BddZero();
  // Builds the disjunction one atom at a time, dropping the previous partial result once the wider
  // one exists.
  for (Vzz_Label v : first64) {
    Vzz_Bdd atom = Vzz_BddCreateAtomic(v), wider = Vzz_BddOr(some, atom);
    Vzz_VzzDelete(atom);
    Vzz_VzzDelete(some);
    some = wider;
  }
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(some, List(first64)), "18446744073709551615");
  std::vector<Vzz_Label> sixtyFive(first64);
  sixtyFive.push_back(vars[64]);
  // (some and v64) or (none and not v64): 2^64 - 1 + 1.
  Vzz_Bdd v64 = Vzz_BddCreateAtomic(vars[64]);
  // The Nor supplies exactly one valuation of the 65, all zero, so adding it to 2^64 - 1 forces a
  // carry out of the low 64 bits.
  Vzz_Bdd both = Vzz_BddAnd(some, v64), none = Vzz_BddNor(some, v64), either = Vzz_BddOr(both, none);
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(either, List(sixtyFive)), "18446744073709551616");
  // Over 129 variables: each of the 2^64 valuations of the 65 times the 64 free ones.
  std::vector<Vzz_Label> counted(vars.begin(), vars.begin() + 129);
  EXPECT_EQ(Vzz_BddGetOnsetSizeText(either, List(counted)), "340282366920938463463374607431768211456");
  // 2^64 is a power of two and so exact as a double, which makes testing for equality sound.
  EXPECT_EQ(Vzz_BddGetOnsetSize(either, List(sixtyFive)), 18446744073709551616.0);
  for (Vzz_Bdd b : {some, v64, both, none, either}) Vzz_VzzDelete(b);
}

TEST_F(BddTest, LeastMintermAndFirstCube) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 8; ++round) {
      Table t = Random(n);
      // The zero function has no minterm to choose; that case is checked for failure at the end.
      if (t == 0) continue;
      Vzz_Bdd f = FromTable(vars, t);
      // The variables in reverse: the minterm follows the list, the choice follows the order.
      std::vector<Vzz_Label> reversed(vars.rbegin(), vars.rend());
      Vzz_ListStruct *minterm = Vzz_BddGetOnsetMinterm(f, List(reversed));
      // Least in the order: variable 0 most significant.
      std::uint64_t least = ~std::uint64_t(0);
      // Reverses the bits of m so that variable 0 weighs most. For n = 3, point 6 has key 3 and
      // point 1 has key 4, so 6 counts as the smaller.
      auto key = [n](std::uint64_t m) {
        std::uint64_t k = 0;
        for (int i = 0; i < n; ++i) k = (k << 1) | ((m >> i) & 1);
        return k;
      };
      // All ones marks that no point was found yet. It cannot be a real point, as the largest is
      // 63.
      for (std::uint64_t m = 0; m < (1u << n); ++m)
        if (((t >> m) & 1) && (least == ~std::uint64_t(0) || key(m) < key(least))) least = m;
      ASSERT_EQ(Vzz_ListGetSize(minterm), n);
      // The list was given in reverse, so the index runs down from the last variable.
      int i = n - 1;
      for (Vzz_Cell cell = Vzz_ListGetFirstCell(minterm); cell; cell = Vzz_CellGetNext(cell), --i) {
        auto literal = static_cast<Vzz_Label>(Vzz_CellGetElt(cell));
        EXPECT_EQ(Vzz_CspVarGetBddVar(literal), vars[i]);
        EXPECT_EQ(Vzz_LabelTestIsPosCspVar(literal), int((least >> i) & 1)) << "n=" << n;
      }
      // Projection keeps the listed variables' literals, in the minterm's order.
      Vzz_ListStruct *projected = Vzz_MintermProjectOntoBddVarList(minterm, List({vars[0], vars[2]}));
      ASSERT_EQ(Vzz_ListGetSize(projected), 2);
      // The projection list names variable 0 first, yet variable 2 must lead, because the minterm
      // has it earlier.
      EXPECT_EQ(Vzz_CspVarGetBddVar(static_cast<Vzz_Label>(Vzz_ListGetFirstElt(projected))), vars[2]);
      Vzz_ListStruct *cube = Vzz_BddGetOnsetCube(f);
      EXPECT_GE(Vzz_ListGetSize(cube), 1);
      Vzz_VzzDelete(f);
    }
  }
  EXPECT_THROW(Vzz_BddGetOnsetMinterm(Vzz_BddZero(), List(NewVars(1))), Vzz_Failure);
}

// With stopAfter at 0 the enumeration is not cut short, since the count is at least 1 by the time
// it is compared.
struct PathLog {
  std::vector<std::vector<Vzz_Label>> paths;
  std::size_t stopAfter = 0;
};

// Copies the labels into the log, so the checks do not need the cube after the call. Returning 0
// asks the enumeration to stop, and 1 to go on.
int LogPath(Vzz_ListStruct *cube, Vzz_Ptr closure) {
  auto *log = static_cast<PathLog *>(closure);
  std::vector<Vzz_Label> path;
  for (Vzz_Cell c = Vzz_ListGetFirstCell(cube); c; c = Vzz_CellGetNext(c))
    path.push_back(static_cast<Vzz_Label>(Vzz_CellGetElt(c)));
  log->paths.push_back(path);
  return log->paths.size() == log->stopAfter ? 0 : 1;
}

TEST_F(BddTest, OnsetPathsComeZeroBranchFirstDeepestLiteralFirst) {
  for (int n = 3; n <= 6; ++n) {
    auto vars = NewVars(n);
    for (int round = 0; round < 6; ++round) {
      Table t = Random(n);
      Vzz_Bdd f = FromTable(vars, t);
      PathLog log;
      // A return of 1 means that the enumeration reached its end. The zero function simply logs no
      // paths and covers nothing.
      EXPECT_EQ(Vzz_BddEnumOnsetPaths(f, LogPath, &log), 1);
      Table covered = 0;
      std::vector<std::string> words;  // per path, one character per variable in order
      for (const auto &path : log.paths) {
        std::string word(std::size_t(n), '-');
        // Starting at n lets any variable come first. The strict comparison below then also rules
        // out a variable named twice on one path.
        int previous = n;
        for (Vzz_Label literal : path) {
          // A label that is not among vars gives the index n, which the assertion catches before
          // word is written.
          int i = int(std::find(vars.begin(), vars.end(), Vzz_CspVarGetBddVar(literal)) - vars.begin());
          ASSERT_LT(i, n);
          EXPECT_LT(i, previous) << "deepest variable first";
          previous = i;
          word[std::size_t(i)] = Vzz_LabelTestIsPosCspVar(literal) ? '1' : '0';
        }
        // Spreads the path over its points, a dash allowing both values. For n = 3 the word 1-0
        // covers points 1 and 3.
        for (std::uint64_t m = 0; m < (1u << n); ++m) {
          bool in = true;
          for (int i = 0; i < n; ++i)
            if (word[std::size_t(i)] != '-' && (word[std::size_t(i)] == '1') != Bit(m, i)) in = false;
          if (in) {
            EXPECT_FALSE((covered >> m) & 1) << "paths are disjoint";
            covered |= Table(1) << m;
          }
        }
        words.push_back(word);
      }
      // Together with the disjointness check above, this shows that the paths split the onset with
      // no gap or overlap.
      EXPECT_EQ(covered, t) << "paths cover the onset, n=" << n;
      // 0 before 1 at the first variable where two paths part.
      for (std::size_t k = 1; k < words.size(); ++k) {
        const std::string &a = words[k - 1], &b = words[k];
        std::size_t i = 0;
        while (i < a.size() && a[i] == b[i]) ++i;
        ASSERT_LT(i, a.size());
        EXPECT_EQ(a[i], '0');
        EXPECT_EQ(b[i], '1');
      }
      // Stopping at the second path needs two paths. The result has to be 0 even when the second
      // is also the last.
      if (log.paths.size() >= 2) {
        PathLog stopped;
        stopped.stopAfter = 2;
        EXPECT_EQ(Vzz_BddEnumOnsetPaths(f, LogPath, &stopped), 0);
        EXPECT_EQ(stopped.paths.size(), 2u);
      }
      Vzz_VzzDelete(f);
    }
  }
}

TEST_F(BddTest, NewVariableRightAfterAnotherAndOrderComparison) {
  auto vars = NewVars(4);
  Vzz_Bdd f = Vzz_BddAnd(Vzz_BddCreateAtomic(vars[1]), Vzz_BddCreateAtomic(vars[3]));
  // Read before the new variable goes in between, to be compared with the same handle afterwards.
  Table before = TableOf(vars, f);
  Vzz_Label after = Vzz_BddVarCreateAfterBddVar(vars[1]);
  // A negative result means that the first label comes earlier in the order, so the new variable
  // must lie between variables 1 and 2.
  EXPECT_LT(Vzz_LabelCompareOrder(vars[1], after), 0);
  EXPECT_LT(Vzz_LabelCompareOrder(after, vars[2]), 0);
  EXPECT_GT(Vzz_LabelCompareOrder(vars[3], after), 0);
  // Order is a matter of the variable alone: a negative literal and its variable compare equal.
  EXPECT_EQ(Vzz_LabelCompareOrder(Vzz_BddVarGetNegCspVar(vars[2]), vars[2]), 0);
  // Functions built before keep their meaning.
  EXPECT_EQ(TableOf(vars, f), before);
  Vzz_ListStruct *list = List({vars[3], after, vars[0], vars[1]});
  Vzz_ListSort(list, Vzz_LabelCompareOrderFn);
  std::vector<Vzz_Ptr> sorted;
  for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c)) sorted.push_back(Vzz_CellGetElt(c));
  EXPECT_EQ(sorted, (std::vector<Vzz_Ptr>{(Vzz_Ptr)vars[0], (Vzz_Ptr)vars[1], (Vzz_Ptr)after, (Vzz_Ptr)vars[3]}));
  Vzz_VzzDelete(f);
}

// Variables made in a batch land where making them one at a time puts them, whatever they follow:
// an older variable (twice the same one), one made earlier in the batch, or nothing.
TEST_F(BddTest, VariablesMadeInABatchTakeTheirOneByOnePlaces) {
  // Each step: the index of the variable the new one follows, among the 4 first ones then the new
  // ones in making order; -1 for none.
  const std::vector<int> steps{1, 1, 4, -1, 3, 7, 0, 5, 9};
  // Makes fresh variables on each call and returns indices in making order, so runs over different
  // variables can be compared.
  auto orderOf = [&](bool batched, bool askInside) {
    std::vector<Vzz_Label> vars = NewVars(4);
    if (batched) Vzz_BddVarBatchBegin();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      vars.push_back(steps[i] < 0 ? Vzz_BddVarCreate() : Vzz_BddVarCreateAfterBddVar(vars[std::size_t(steps[i])]));
      // Asking the order of a waiting variable places those made so far.
      if (askInside && i == 4) {
        // Variables 4 and 5 were both put right after 1. The later one pushes the earlier down, so
        // 4 must come after 5.
        EXPECT_GT(Vzz_LabelCompareOrder(vars[4], vars[5]), 0);
      }
    }
    if (batched) Vzz_BddVarBatchEnd();
    std::vector<int> order(vars.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return Vzz_LabelCompareOrder(vars[std::size_t(a)], vars[std::size_t(b)]) < 0;
    });
    return order;
  };
  std::vector<int> oneByOne = orderOf(false, false);
  // Traced by hand: 4 and 5 after 1 give 0 1 5 4 2 3, then 6 goes after 4, 7 last, 8 after 3, 9
  // after 7, 10 after 0, 11 after 5 and 12 after 9.
  EXPECT_EQ(oneByOne, (std::vector<int>{0, 10, 1, 5, 11, 4, 6, 2, 3, 8, 7, 9, 12}));
  // Both batched runs must agree with the plain one, the second although its batch is placed
  // partly in the middle.
  EXPECT_EQ(orderOf(true, false), oneByOne);
  EXPECT_EQ(orderOf(true, true), oneByOne);
  // Functions built over batched variables keep their meaning once they are placed.
  auto vars = NewVars(2);
  Vzz_BddVarBatchBegin();
  Vzz_Label after = Vzz_BddVarCreateAfterBddVar(vars[0]);
  Vzz_Bdd f = Vzz_BddAnd(Vzz_BddCreateAtomic(after), Vzz_BddCreateAtomic(vars[1]));
  Vzz_BddVarBatchEnd();
  std::vector<Vzz_Label> three{vars[0], after, vars[1]};
  // Variable i of three is bit i, so f needs bits 1 and 2 set. That holds at points 6 and 7, which
  // is 0xC0.
  EXPECT_EQ(TableOf(three, f), Table(0xC0));
  EXPECT_LT(Vzz_LabelCompareOrder(after, vars[1]), 0);
  Vzz_VzzDelete(f);
}

// A batch costs one reordering however many variables it places, and variables the package already
// made where they belong (last, or right after the one made just before) cost none.
TEST_F(BddTest, PlacementsAreOnePerBatchAndNoneForVariablesMadeInPlace) {
  auto placements = [] { return Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements; };
  auto sorted = [](std::vector<Vzz_Label> vars) {
    std::sort(vars.begin(), vars.end(),
              [](Vzz_Label a, Vzz_Label b) { return Vzz_LabelCompareOrder(a, b) < 0; });
    return vars;
  };
  // The counter may already have moved, so the checks look at the difference from here.
  long start = placements();
  std::vector<Vzz_Label> vars = NewVars(4);
  // Variable 3 is last at this point, so following it, and then following a, asks for the place
  // where a new variable is made anyway.
  Vzz_Label a = Vzz_BddVarCreateAfterBddVar(vars[3]);
  Vzz_Label b = Vzz_BddVarCreateAfterBddVar(a);
  Vzz_Label c = Vzz_BddVarCreate();
  EXPECT_EQ(placements(), start);
  EXPECT_EQ(sorted({c, b, a, vars[3], vars[0]}), (std::vector<Vzz_Label>{vars[0], vars[3], a, b, c}));
  // In a batch too: made in place, they wait for nothing.
  Vzz_BddVarBatchBegin();
  Vzz_Label d = Vzz_BddVarCreateAfterBddVar(c);
  Vzz_Label e = Vzz_BddVarCreate();
  Vzz_BddVarBatchEnd();
  EXPECT_EQ(placements(), start);
  EXPECT_EQ(sorted({e, d, c}), (std::vector<Vzz_Label>{c, d, e}));
  // Eight variables after older ones: one placement, each where it would have gone alone (a later
  // one right after the same variable comes first).
  Vzz_BddVarBatchBegin();
  std::vector<Vzz_Label> made;
  // Variables 0, 3 and 6 of made follow vars[0], 1, 4 and 7 follow vars[1], and 2 and 5 follow
  // vars[2]. The latest sits closest, which gives made[6], made[3], made[0] after vars[0].
  for (int i = 0; i < 8; ++i) made.push_back(Vzz_BddVarCreateAfterBddVar(vars[std::size_t(i % 3)]));
  Vzz_BddVarBatchEnd();
  EXPECT_EQ(placements(), start + 1);
  EXPECT_EQ(sorted({vars[0], vars[1], vars[2], vars[3], made[0], made[1], made[2], made[3], made[4], made[5],
                    made[6], made[7], a}),
            (std::vector<Vzz_Label>{vars[0], made[6], made[3], made[0], vars[1], made[7], made[4], made[1],
                                    vars[2], made[5], made[2], vars[3], a}));
  // Outside a batch each such variable is one placement.
  for (int i = 0; i < 3; ++i) Vzz_BddVarCreateAfterBddVar(vars[0]);
  // The batch counted for 1 and the three single insertions for 3 more.
  EXPECT_EQ(placements(), start + 4);
}

TEST_F(BddTest, CompatibleProjectionKeepsOneRepresentativePerClass) {
  // An equivalence on the 8 points of x (3 variables); y is a copy of x.
  auto x = NewVars(3), y = NewVars(3);
  std::vector<Vzz_Label> all(x);
  // With x first and y second, the pair of points (a, b) is point a + 8b of the table, and the 64
  // pairs fill it.
  all.insert(all.end(), y.begin(), y.end());
  for (int round = 0; round < 6; ++round) {
    int klass[8];
    // Three labels over 8 points allow classes of various sizes, and a label may go undrawn.
    for (int &k : klass) k = int(rng() % 3);
    Table e = 0;  // point m: x in bits 0-2, y in bits 3-5
    for (int a = 0; a < 8; ++a)
      for (int b = 0; b < 8; ++b)
        if (klass[a] == klass[b]) e |= Table(1) << (a | (b << 3));
    Vzz_Bdd relation = FromTable(all, e);
    Vzz_Bdd q = Vzz_BddCProjectRelation(relation, List(x));
    Table tq = TableOf(all, q);
    std::set<int> representatives;
    for (int b = 0; b < 8; ++b) {
      int chosen = -1, count = 0;
      for (int a = 0; a < 8; ++a)
        if ((tq >> (a | (b << 3))) & 1) chosen = a, ++count;
      // The projection must leave exactly one x for each y; the next check puts that x in the
      // class of y.
      ASSERT_EQ(count, 1) << "one related x per y";
      EXPECT_EQ(klass[chosen], klass[b]);
      // The least member of the class, x0 most significant in the order.
      auto key = [](int m) { return ((m & 1) << 2) | (m & 2) | ((m >> 2) & 1); };
      // The key gives x0 weight 4, x1 weight 2 and x2 weight 1, so of points 1 and 6 in one class,
      // with keys 4 and 3, point 6 is the smaller.
      for (int a = 0; a < 8; ++a)
        if (klass[a] == klass[b]) { EXPECT_LE(key(chosen), key(a)); }
      representatives.insert(chosen);
    }
    // Built from the labels that were really drawn, so an unused label does not count as a class.
    std::set<int> classes(std::begin(klass), std::end(klass));
    EXPECT_EQ(representatives.size(), classes.size());
    // Quantifying y leaves the set of chosen points, so its size over x must equal the number of
    // classes.
    Vzz_Bdd r = Vzz_BddExist(q, List(y));
    EXPECT_EQ(Vzz_BddGetOnsetSize(r, List(x)), double(classes.size()));
    for (Vzz_Bdd b : {relation, q, r}) Vzz_VzzDelete(b);
  }
}

}  // namespace
}  // namespace vuzuz_test
