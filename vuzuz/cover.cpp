// Covers: constructors, products, conversion to BDDs, irredundant covers and prime implicants.
#include "vuzuz/cover.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "vuzuz/package.h"

using vuzuz::Hold;
using vuzuz::Node;

namespace {

// Builds covers, which are sums of cubes, from literals, from other covers and from BDDs, and
// converts them back to BDDs. MakeCube drops repeated literals and detects contradictions;
// MakeCover drops repeated cubes and returns the shared kit-wide covers for the two constant
// forms, which the emptiness and universality tests recognize by pointer. Isop and Primes work
// recursively on BDD nodes with memo tables and pass their cubes to MakeCover. A cover may instead
// store one literal list that stands for all cubes leaving one literal out, so code that walks
// cubes goes through Vzz_CubeView.
typedef std::vector<Vzz_Label> Cube;

// The two kit-wide covers, built outside every transaction.
Vzz_CsStruct *MakeKitWide(bool universal) {
  auto *cover = new Vzz_CsStruct(nullptr);
  cover->constant = true;
  // A product of no literals is true, so one empty cube makes the universal cover, while a sum of
  // no cubes is false.
  if (universal) cover->cubeList.push_back({});
  return cover;
}

// A cover of cubes; an empty set of cubes is the empty cover, a set holding the empty cube the
// universal one. A repeated cube counts once.
Vzz_CsStruct *MakeCover(std::vector<Cube> cubes) {
  // The constants are recognized by form, not by function: the two cubes x and not x make an
  // ordinary cover.
  if (cubes.empty()) return Vzz_CspEmpty();
  for (const Cube &cube : cubes)
    if (cube.empty()) return Vzz_CspUniversal();
  // The cubes seen are looked up where they stand, not copied: a cover's cubes can be long.
  struct Hash {
    // The hash depends on literal order, as does the vector comparison in Same. Cubes with the
    // same literals in a different order therefore count as different.
    std::size_t operator()(const Cube *cube) const {
      std::size_t h = cube->size();
      for (Vzz_Label literal : *cube) h = h * 1000003u ^ std::hash<const void *>()(literal);
      return h;
    }
  };
  struct Same {
    bool operator()(const Cube *a, const Cube *b) const { return *a == *b; }
  };
  std::unordered_set<const Cube *, Hash, Same> seen;
  seen.reserve(cubes.size());
  // First pass marks, second pass moves. Moving a cube at once would empty a vector that seen
  // still points to and compares with later cubes.
  std::vector<char> keep(cubes.size(), 0);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cubes.size(); ++i)
    if (seen.insert(&cubes[i]).second) keep[i] = 1, ++kept;
  seen.clear();
  auto *cover = new Vzz_CsStruct;
  cover->cubeList.reserve(kept);
  for (std::size_t i = 0; i < cubes.size(); ++i)
    if (keep[i]) cover->cubeList.push_back(std::move(cubes[i]));
  return cover;
}

// A cube from literals: repeats dropped; false when it holds a literal and its negation.
bool MakeCube(const std::vector<Vzz_Label> &literals, Cube *cube) {
  // On a false result the cube is left partly filled, so callers must not use it as a product.
  cube->clear();
  if (literals.size() > 32) {
    // A long cube looks its variables up instead of scanning the cube for each literal.
    std::unordered_map<int, Vzz_Label> held;
    held.reserve(literals.size());
    for (Vzz_Label literal : literals) {
      // A plain variable is replaced by its positive literal, so that both spellings of x compare
      // equal as pointers below.
      if (literal->kind == 0) literal = Vzz_BddVarGetPosCspVar(literal);
      // emplace leaves an existing entry alone, so it shows the literal first met for this
      // variable: the same pointer is a repeat, another one its negation. The literals a, b, a
      // give the cube a, b; a and not a give false.
      auto [it, fresh] = held.emplace(literal->var, literal);
      if (fresh) cube->push_back(literal);
      else if (it->second != literal) return false;
    }
    return true;
  }
  // The same result as the branch above, in the same order of first appearance, by scanning the
  // short cube.
  for (Vzz_Label literal : literals) {
    if (literal->kind == 0) literal = Vzz_BddVarGetPosCspVar(literal);
    bool present = false;
    for (Vzz_Label other : *cube) {
      if (other->var != literal->var) continue;
      if (other != literal) return false;
      present = true;
    }
    if (!present) cube->push_back(literal);
  }
  return true;
}

// The elements must be labels, as the cast from an untyped pointer checks nothing.
std::vector<Vzz_Label> LabelsOf(const Vzz_ListStruct *list) {
  std::vector<Vzz_Label> out;
  for (const auto &cell : list->cells) out.push_back(static_cast<Vzz_Label>(cell.elt));
  return out;
}

Node CubeNode(const Cube &cube) {
  // Starting from one makes the empty cube the constant true.
  Node n = vuzuz::One();
  // From the last variable of the order up keeps every intermediate BDD a single path.
  Cube sorted(cube);
  std::sort(sorted.begin(), sorted.end(), [](Vzz_Label a, Vzz_Label b) {
    return vuzuz::Level(a->var) > vuzuz::Level(b->var);
  });
  for (Vzz_Label literal : sorted)
    n = vuzuz::And(n, literal->kind == 2 ? vuzuz::NVar(literal->var) : vuzuz::Var(literal->var));
  return n;
}

// Minato-Morreale: an irredundant cover of [lower, upper] and its function.
class Isop {
 public:
  struct Result {
    std::vector<Cube> cubes;
    Node function;
  };
  // lower must imply upper; the recursive calls preserve this. Cubes come out with the literal of
  // the topmost variable first. The returned reference points into memo_ and lives as long as this
  // object.
  const Result &Of(const Node &lower, const Node &upper) {
    // Node numbers can serve as the key because equal functions share one node in a BDD under a
    // fixed order.
    auto key = std::make_pair(lower.get(), upper.get());
    auto it = memo_.find(key);
    if (it != memo_.end()) return it->second;
    Result result;
    // Tested before the upper bound, so an interval from zero to one gets no cubes at all instead
    // of the empty cube.
    if (lower.IsZero()) {
      result.function = vuzuz::Zero();
    } else if (upper.IsOne()) {
      result.cubes.push_back({});
      result.function = vuzuz::One();
    } else {
      // Splits on the higher of the two top variables. A terminal lower bound has no level of its
      // own, so it gets one beyond all variables. upper is no terminal here: it is not one, and
      // zero would force lower to be zero.
      int level = std::min(lower.get() > 1 ? vuzuz::NodeLevel(lower.get()) : 1 << 30,
                           vuzuz::NodeLevel(upper.get()));
      int var = bdd_level2var(level);
      Node l0, l1, u0, u1;
      vuzuz::Cofactors(lower, level, &l0, &l1);
      vuzuz::Cofactors(upper, level, &u0, &u1);
      // What l0 needs but u1 forbids can be covered only by cubes with the negative literal; the
      // next line does the same for the positive side.
      Result r0 = Of(vuzuz::Diff(l0, u1), u0);
      Result r1 = Of(vuzuz::Diff(l1, u0), u1);
      // What the two halves have not yet covered. For x or y with x on top, the halves give no
      // cube and the cube x; y remains, and the call below covers it with the cube y.
      Node rest = vuzuz::Or(vuzuz::Diff(l0, r0.function), vuzuz::Diff(l1, r1.function));
      // These cubes do not mention the variable, so they must stay within both upper cofactors.
      const Result &rs = Of(rest, vuzuz::And(u0, u1));
      Vzz_Label neg = vuzuz::NegLabel(var), pos = vuzuz::PosLabel(var);
      for (const Cube &c : r0.cubes) result.cubes.push_back(Prefixed(neg, c));
      for (const Cube &c : r1.cubes) result.cubes.push_back(Prefixed(pos, c));
      for (const Cube &c : rs.cubes) result.cubes.push_back(c);
      result.function =
          vuzuz::Or(vuzuz::Ite(vuzuz::Var(var), r1.function, r0.function), rs.function);
    }
    held_.push_back(lower);
    held_.push_back(upper);
    return memo_.emplace(key, std::move(result)).first->second;
  }

  static Cube Prefixed(Vzz_Label literal, const Cube &cube) {
    Cube out;
    out.reserve(cube.size() + 1);
    out.push_back(literal);
    out.insert(out.end(), cube.begin(), cube.end());
    return out;
  }

 private:
  std::map<std::pair<int, int>, Result> memo_;
  std::vector<Node> held_;  // keeps the memo's keys alive
};

// Every prime implicant of f: the primes of f0 and f1 without x, then the primes of f0 that do not
// imply f1 with x's negative literal, then those of f1 that do not imply f0 with its positive one.
// A prime of f0 implies f1 exactly when it is a prime of f0 and f1.
class Primes {
 public:
  // Traced for x or y with x on top: f0 is y, f1 is one, and their conjunction has the prime y.
  // The y from f0 is dropped as already present, and the empty cube from f1 becomes x, so the
  // result is y, then x.
  const std::vector<Cube> &Of(const Node &f) {
    auto it = memo_.find(f.get());
    if (it != memo_.end()) return it->second;
    std::vector<Cube> result;
    if (f.IsOne()) {
      result.push_back({});
    } else if (!f.IsZero()) {
      int level = vuzuz::NodeLevel(f.get());
      int var = bdd_level2var(level);
      Node f0 = vuzuz::Low(f), f1 = vuzuz::High(f);
      std::vector<Cube> both = Of(vuzuz::And(f0, f1));
      // Cubes compare as vectors, so this lookup needs equal primes to list their literals in the
      // same order. They do, because each level puts its own literal in front.
      std::set<Cube> inBoth(both.begin(), both.end());
      std::vector<Cube> p0 = Of(f0), p1 = Of(f1);
      result = both;
      for (const Cube &c : p0)
        if (!inBoth.count(c)) result.push_back(Isop::Prefixed(vuzuz::NegLabel(var), c));
      for (const Cube &c : p1)
        if (!inBoth.count(c)) result.push_back(Isop::Prefixed(vuzuz::PosLabel(var), c));
    }
    // Holding the node keeps its number from being reused for another function while the memo has
    // it as a key.
    held_.push_back(f);
    return memo_.emplace(f.get(), std::move(result)).first->second;
  }

 private:
  std::unordered_map<int, std::vector<Cube>> memo_;
  std::vector<Node> held_;
};

}  // namespace

Vzz_CsStruct *vuzuz::CoverFromCubes(const std::vector<std::vector<Vzz_Label>> &cubes) {
  std::vector<Cube> kept;
  for (const auto &literals : cubes) {
    Cube cube;
    // A contradictory cube is false and adds nothing to a sum, so it is left out. If none remains,
    // the result is the empty cover.
    if (MakeCube(literals, &cube)) kept.push_back(cube);
  }
  return MakeCover(std::move(kept));
}

Vzz_CsStruct *Vzz_CspEmpty() {
  static Vzz_CsStruct *empty = MakeKitWide(false);
  return empty;
}

Vzz_CsStruct *Vzz_CspUniversal() {
  static Vzz_CsStruct *universal = MakeKitWide(true);
  return universal;
}

Vzz_CsStruct *Vzz_AndCspCreateFromCspVarList(const Vzz_ListStruct *literals) {
  Cube cube;
  // A contradictory product is the empty cover, while an empty list yields the empty cube and so
  // the universal one.
  if (!MakeCube(LabelsOf(literals), &cube)) return Vzz_CspEmpty();
  return MakeCover({cube});
}

Vzz_CsStruct *Vzz_OrCspCreateFromCspVarList(const Vzz_ListStruct *literals) {
  std::vector<Cube> cubes;
  for (Vzz_Label literal : LabelsOf(literals)) {
    Cube cube;
    // With a single literal this cannot fail; it is called to turn a plain variable into its
    // positive literal.
    MakeCube({literal}, &cube);
    cubes.push_back(cube);
  }
  return MakeCover(std::move(cubes));
}

// The literals a, b, c stand for the cubes bc, ac and ab. Storing the list once avoids writing out
// n cubes of n - 1 literals each.
Vzz_CsStruct *Vzz_CspCreateEachLeavingOneOut(const std::vector<Vzz_Label> &literals) {
  // A single literal would leave just the empty cube, which has to be the kit-wide universal
  // cover.
  if (literals.size() < 2) Vzz_TransactionAbort("a cover leaving one literal out needs two literals");
  auto *cover = new Vzz_CsStruct;
  cover->eachLeavingOneOut = true;
  cover->shared.reserve(literals.size());
  std::unordered_set<int> vars;
  vars.reserve(literals.size());
  for (Vzz_Label literal : literals) {
    if (literal->kind == 0) literal = Vzz_BddVarGetPosCspVar(literal);
    // Distinct variables keep each implied cube free of repeats and contradictions, as these cubes
    // do not pass through MakeCube.
    if (!vars.insert(literal->var).second) {
      Vzz_VzzDelete(cover);
      Vzz_TransactionAbort("a cover leaving one literal out needs literals of distinct variables");
    }
    cover->shared.push_back(literal);
  }
  return cover;
}

std::vector<Vzz_Label> Vzz_CubeView::Literals() const {
  std::vector<Vzz_Label> out;
  out.reserve(size());
  for (Vzz_Label literal : *this) out.push_back(literal);
  return out;
}

// Multiplies every pair of cubes. For (a or b) and (not a or c), the pair a, not a is dropped,
// leaving ac, b with not a, and bc. Cubes implied by others are not removed.
Vzz_CsStruct *Vzz_CspUnionCrossProduct(const Vzz_CsStruct *a, const Vzz_CsStruct *b) {
  std::vector<Cube> cubes;
  for (Vzz_CubeView ca : *a) {
    for (Vzz_CubeView cb : *b) {
      std::vector<Vzz_Label> both(ca.Literals());
      for (Vzz_Label literal : cb) both.push_back(literal);
      Cube cube;
      if (MakeCube(both, &cube)) cubes.push_back(cube);
    }
  }
  return MakeCover(std::move(cubes));
}

Vzz_CsStruct *Vzz_CspUnion(const Vzz_CsStruct *a, const Vzz_CsStruct *b) {
  std::vector<Cube> cubes;
  for (const Vzz_CsStruct *cover : {a, b})
    for (Vzz_CubeView cube : *cover) cubes.push_back(cube.Literals());
  // If either cover is universal, its empty cube makes the whole result universal here.
  return MakeCover(std::move(cubes));
}

Vzz_Bdd Vzz_CspGetBdd(const Vzz_CsStruct *cover) {
  if (cover->eachLeavingOneOut) {
    // Built from the bottom of the order up.
    Cube sorted(cover->shared);
    std::sort(sorted.begin(), sorted.end(), [](Vzz_Label a, Vzz_Label b) {
      return vuzuz::Level(a->var) > vuzuz::Level(b->var);
    });
    // The sum of all products leaving one literal out is true exactly when at most one literal is
    // false: ab or ac or bc holds with any one of the three false, but not with two.
    return vuzuz::AtMostOneFalse(sorted, [](Vzz_Label literal) {
             return literal->kind == 2 ? vuzuz::NVar(literal->var) : vuzuz::Var(literal->var);
           }).Give();
  }
  // Zero is the neutral start of the sum and also the result for the empty cover.
  Node sum = vuzuz::Zero();
  for (const Cube &cube : cover->cubeList) sum = vuzuz::Or(sum, CubeNode(cube));
  return sum.Give();
}

long Vzz_CspGetCubeCount(const Vzz_CsStruct *cover) { return long(cover->CubeCount()); }

long Vzz_CspGetLiteralCount(const Vzz_CsStruct *cover) {
  long count = 0;
  for (Vzz_CubeView cube : *cover) count += long(cube.size());
  return count;
}

// Comparing pointers suffices for covers that come from MakeCover, which returns this shared
// object whenever there are no cubes.
int Vzz_CspTestIsEmpty(const Vzz_CsStruct *cover) { return cover == Vzz_CspEmpty(); }

int Vzz_CspTestIsUniversal(const Vzz_CsStruct *cover) { return cover == Vzz_CspUniversal(); }

int Vzz_CsEnumCombinations(const Vzz_CsStruct *cover, Vzz_CubeEnumFn fn, Vzz_Ptr closure) {
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  // Deletes the list on each way out, including the early return and an exception from the
  // callback.
  struct Drop {
    Vzz_ListStruct *list;
    ~Drop() { Vzz_VzzDelete(list); }
  } drop{list};
  // A copy: the callback may release the cover.
  Vzz_CsStruct copy(nullptr);
  copy.cubeList = cover->cubeList;
  copy.shared = cover->shared;
  copy.eachLeavingOneOut = cover->eachLeavingOneOut;
  for (Vzz_CubeView cube : copy) {
    // One list is reused for all cubes, so the callback must copy whatever it wants to keep. A
    // zero from the callback stops the walk and becomes the result.
    Vzz_ListReset(list);
    for (Vzz_Label literal : cube)
      Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(literal));
    if (!fn(list, closure)) return 0;
  }
  return 1;
}

Vzz_CsStruct *Vzz_BddGetIrredundantCsp(Vzz_Bdd lower, Vzz_Bdd upper) {
  Node l = Hold(lower), u = Hold(upper);
  // Isop relies on this implication at each step, so it is checked once here.
  if (!Vzz_BddTestImply(lower, upper))
    Vzz_TransactionAbort("irredundant cover: the lower bound does not imply the upper bound");
  // Isop reads a level and then splits both bounds by it, so the variable order has to stay fixed
  // for the whole recursion.
  vuzuz::ReorderPause pause;
  Isop isop;
  // Passing the cubes by value copies them out of the memo, which goes away with isop.
  return MakeCover(isop.Of(l, u).cubes);
}

Vzz_CsStruct *Vzz_BddGetAllPrimeImplicantCsp(Vzz_Bdd f, int mode) {
  if (mode != 3) Vzz_TransactionAbort("unknown prime implicant mode %d", mode);
  Node n = Hold(f);
  // Needed for the recursion on levels and also for the consistent literal order that Primes
  // compares cubes by.
  vuzuz::ReorderPause pause;
  Primes primes;
  return MakeCover(primes.Of(n));
}
