// Queries that walk BDDs without building (tests, counts, paths, minterms).
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "vuzuz/bdd.h"
#include "vuzuz/package.h"

using vuzuz::Hold;
using vuzuz::Node;

namespace {

std::uint64_t PairKey(int a, int b) { return (std::uint64_t(unsigned(a)) << 32) | unsigned(b); }

// Walks f and g together; `Meet` is true when some point satisfies both, `Imply` true when no
// point satisfies f and not g. Memo of the pairs already answered.
class PairWalk {
 public:
  bool Meet(int f, int g) {
    if (f == 0 || g == 0) return false;
    if (f == 1 || g == 1 || f == g) return true;
    if (f > g) std::swap(f, g);
    auto key = PairKey(f, g);
    auto it = memo_.find(key);
    if (it != memo_.end()) return it->second;
    int f0, f1, g0, g1;
    Split(f, g, &f0, &f1, &g0, &g1);
    bool result = Meet(f0, g0) || Meet(f1, g1);
    memo_[key] = result;
    return result;
  }
  bool Imply(int f, int g) {
    if (f == 0 || g == 1 || f == g) return true;
    if (g == 0) return false;  // f is not 0 here
    if (f == 1) return false;  // g is not 1 here
    auto key = PairKey(f, g);
    auto it = memo_.find(key);
    if (it != memo_.end()) return it->second;
    int f0, f1, g0, g1;
    Split(f, g, &f0, &f1, &g0, &g1);
    bool result = Imply(f0, g0) && Imply(f1, g1);
    memo_[key] = result;
    return result;
  }
  bool Complement(int f, int g) {
    if (f <= 1 || g <= 1) return (f == 0 && g == 1) || (f == 1 && g == 0);
    if (f == g) return false;
    auto key = PairKey(f, g);
    auto it = memo_.find(key);
    if (it != memo_.end()) return it->second;
    int f0, f1, g0, g1;
    Split(f, g, &f0, &f1, &g0, &g1);
    bool result = Complement(f0, g0) && Complement(f1, g1);
    memo_[key] = result;
    return result;
  }

 private:
  // The cofactors of f and g by the top variable of the two (neither is a constant).
  static void Split(int f, int g, int *f0, int *f1, int *g0, int *g1) {
    int lf = vuzuz::NodeLevel(f), lg = vuzuz::NodeLevel(g), top = std::min(lf, lg);
    *f0 = lf == top ? bdd_low(f) : f;
    *f1 = lf == top ? bdd_high(f) : f;
    *g0 = lg == top ? bdd_low(g) : g;
    *g1 = lg == top ? bdd_high(g) : g;
  }
  std::unordered_map<std::uint64_t, bool> memo_;
};

// Levels of the listed variables, in order.
std::vector<int> LevelsOf(const std::vector<int> &vars) {
  std::vector<int> levels;
  for (int v : vars) levels.push_back(bdd_var2level(v));
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// f with every variable not in vars quantified.
Node OnlyOver(const Node &f, const std::vector<int> &vars) {
  std::unordered_set<int> keep(vars.begin(), vars.end());
  std::vector<int> others;
  for (int v : vuzuz::Support(f))
    if (!keep.count(v)) others.push_back(v);
  if (others.empty()) return f;
  return vuzuz::Exist(f, vuzuz::VarSet(others));
}

Vzz_ListStruct *LiteralList() { return Vzz_SimpleListCreate(); }

}  // namespace

Vzz_Bdd Vzz_BddTestAnd(Vzz_Bdd f, Vzz_Bdd g) {
  vuzuz::ReorderPause pause;
  PairWalk walk;
  return walk.Meet(vuzuz::Raw(f), vuzuz::Raw(g)) ? 1 : 0;
}

int Vzz_BddTestImply(Vzz_Bdd f, Vzz_Bdd g) {
  vuzuz::ReorderPause pause;
  PairWalk walk;
  return walk.Imply(vuzuz::Raw(f), vuzuz::Raw(g)) ? 1 : 0;
}

int Vzz_BddTestIsComplement(Vzz_Bdd f, Vzz_Bdd g) {
  vuzuz::ReorderPause pause;
  PairWalk walk;
  return walk.Complement(vuzuz::Raw(f), vuzuz::Raw(g)) ? 1 : 0;
}

int Vzz_BddTestXor(Vzz_Bdd f, Vzz_Bdd g) { return vuzuz::Raw(f) != vuzuz::Raw(g) ? 1 : 0; }

Vzz_ListStruct *Vzz_BddGetSupport(Vzz_Bdd f) {
  std::vector<int> support = vuzuz::Support(Hold(f));
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  for (int v : support) Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(vuzuz::VarLabel(v)));
  return list;
}

long Vzz_VzzGetSize(Vzz_Bdd f) {
  int n = vuzuz::Raw(f);
  // The package counts inner nodes; the leaves reached count too.
  if (n <= 1) return 1;
  return long(bdd_nodecount(n)) + 2;
}

namespace {

// A count without bound: 32-bit digits, least significant first, no leading zero digit.
class Count {
 public:
  explicit Count(std::uint32_t value = 0) {
    if (value) digits_.push_back(value);
  }
  void Add(const Count &o) {
    if (o.digits_.size() > digits_.size()) digits_.resize(o.digits_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < digits_.size(); ++i) {
      carry += std::uint64_t(digits_[i]) + (i < o.digits_.size() ? o.digits_[i] : 0);
      digits_[i] = std::uint32_t(carry);
      carry >>= 32;
    }
    if (carry) digits_.push_back(std::uint32_t(carry));
  }
  // Multiplies by 2^bits.
  void Shift(long bits) {
    if (digits_.empty() || bits <= 0) return;
    std::size_t whole = std::size_t(bits / 32);
    int part = int(bits % 32);
    if (part) {
      std::uint32_t carry = 0;
      for (std::uint32_t &d : digits_) {
        std::uint32_t next = d >> (32 - part);
        d = (d << part) | carry;
        carry = next;
      }
      if (carry) digits_.push_back(carry);
    }
    digits_.insert(digits_.begin(), whole, 0);
  }
  std::string Decimal() const {
    if (digits_.empty()) return "0";
    std::vector<std::uint32_t> rest(digits_);
    std::vector<std::uint32_t> groups;  // base 10^9, least significant first
    while (!rest.empty()) {
      std::uint64_t remainder = 0;
      for (std::size_t i = rest.size(); i-- > 0;) {
        std::uint64_t value = (remainder << 32) | rest[i];
        rest[i] = std::uint32_t(value / 1000000000);
        remainder = value % 1000000000;
      }
      groups.push_back(std::uint32_t(remainder));
      while (!rest.empty() && rest.back() == 0) rest.pop_back();
    }
    std::string text = std::to_string(groups.back());
    for (std::size_t i = groups.size() - 1; i-- > 0;) {
      std::string group = std::to_string(groups[i]);
      text += std::string(9 - group.size(), '0') + group;
    }
    return text;
  }

 private:
  std::vector<std::uint32_t> digits_;
};

// Doubles, the count of the kit's first releases; each free variable doubles once.
struct DoubleCount {
  double value;
  explicit DoubleCount(double v = 0) : value(v) {}
  void Add(const DoubleCount &o) { value += o.value; }
  void Shift(long bits) {
    for (long i = 0; i < bits; ++i) value *= 2;
  }
};

// The satisfying valuations of f over vars (f's other variables quantified away).
template <class Number>
Number OnsetSize(Vzz_Bdd f, Vzz_ListStruct *vars) {
  vuzuz::ReorderPause pause;
  std::vector<int> varList = vuzuz::VarsOf(vars);
  Node g = OnlyOver(Hold(f), varList);
  std::vector<int> levels = LevelsOf(varList);
  // below(l): how many counted levels lie at or below level l.
  auto countedFrom = [&levels](int level) {
    return long(levels.end() - std::lower_bound(levels.begin(), levels.end(), level));
  };
  const long total = long(levels.size());
  // count(n): valuations of the counted variables at or below n's level that satisfy n.
  std::unordered_map<int, Number> memo;
  std::vector<std::pair<int, bool>> stack{{g.get(), false}};
  auto levelOf = [](int n) { return n <= 1 ? 1 << 30 : vuzuz::NodeLevel(n); };
  auto countOf = [&](int n) -> Number {
    if (n == 0) return Number(0);
    if (n == 1) return Number(1);
    return memo.at(n);
  };
  auto scaled = [&](int child, int parentLevel) {
    // counted variables strictly between the parent and the child are free
    long gap = countedFrom(parentLevel + 1) - (child <= 1 ? 0 : countedFrom(levelOf(child)));
    Number c = countOf(child);
    c.Shift(gap);
    return c;
  };
  while (!stack.empty()) {
    auto [n, expanded] = stack.back();
    if (n <= 1 || memo.count(n)) {
      stack.pop_back();
      continue;
    }
    int lo = bdd_low(n), hi = bdd_high(n);
    if (!expanded) {
      stack.back().second = true;
      stack.push_back({lo, false});
      stack.push_back({hi, false});
      continue;
    }
    stack.pop_back();
    int level = levelOf(n);
    Number sum = scaled(lo, level);
    sum.Add(scaled(hi, level));
    memo[n] = sum;
  }
  int root = g.get();
  if (root == 0) return Number(0);
  Number c = countOf(root);
  c.Shift(total - (root <= 1 ? 0 : countedFrom(levelOf(root))));
  return c;
}

}  // namespace

double Vzz_BddGetOnsetSize(Vzz_Bdd f, Vzz_ListStruct *vars) { return OnsetSize<DoubleCount>(f, vars).value; }

std::string Vzz_BddGetOnsetSizeText(Vzz_Bdd f, Vzz_ListStruct *vars) { return OnsetSize<Count>(f, vars).Decimal(); }

Vzz_ListStruct *Vzz_BddGetOnsetMinterm(Vzz_Bdd f, Vzz_ListStruct *vars) {
  vuzuz::ReorderPause pause;
  std::vector<int> varList = vuzuz::VarsOf(vars);
  Node g = OnlyOver(Hold(f), varList);
  if (g.IsZero()) Vzz_TransactionAbort("onset minterm of an empty set");
  std::unordered_map<int, bool> value;  // variables on the chosen path
  for (int n = g.get(); n > 1;) {
    int lo = bdd_low(n);
    bool one = lo == 0;
    value[bdd_var(n)] = one;
    n = one ? bdd_high(n) : lo;
  }
  Vzz_ListStruct *minterm = LiteralList();
  for (int v : varList) {
    auto it = value.find(v);
    bool one = it != value.end() && it->second;
    Vzz_ListAddEltLast(minterm,
                       const_cast<Vzz_LabelStruct *>(one ? vuzuz::PosLabel(v) : vuzuz::NegLabel(v)));
  }
  return minterm;
}

Vzz_ListStruct *Vzz_MintermProjectOntoBddVarList(Vzz_ListStruct *minterm, Vzz_ListStruct *vars) {
  std::vector<int> keep = vuzuz::VarsOf(vars);
  std::unordered_set<int> kept(keep.begin(), keep.end());
  Vzz_ListStruct *out = LiteralList();
  for (const auto &cell : minterm->cells)
    if (kept.count(static_cast<Vzz_Label>(cell.elt)->var)) Vzz_ListAddEltLast(out, cell.elt);
  return out;
}

int Vzz_BddEnumOnsetPaths(Vzz_Bdd f, Vzz_BddEnumFn fn, Vzz_Ptr closure) {
  // The caller's callback may build BDDs: the walked BDD stays referenced and in place.
  Node root = Hold(f);
  vuzuz::ReorderPause pause;
  // Depth first, 0 branch first; each entry is a node and the branch to take next (0, 1, done).
  struct Step {
    int node;
    int branch;
  };
  std::vector<Step> path;
  if (root.IsZero()) return 1;
  Vzz_ListStruct *cube = LiteralList();
  struct Drop {
    Vzz_ListStruct *list;
    ~Drop() { Vzz_VzzDelete(list); }
  } drop{cube};
  auto visitLeaf = [&]() {
    Vzz_ListReset(cube);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      int var = bdd_var(it->node);
      bool one = it->branch == 2;  // the branch taken is the one before the next to take
      Vzz_ListAddEltLast(cube, const_cast<Vzz_LabelStruct *>(one ? vuzuz::PosLabel(var)
                                                                 : vuzuz::NegLabel(var)));
    }
    return fn(cube, closure) != 0;
  };
  if (root.IsOne()) return visitLeaf() ? 1 : 0;
  path.push_back({root.get(), 0});
  while (!path.empty()) {
    Step &top = path.back();
    if (top.branch == 2) {
      path.pop_back();
      continue;
    }
    int child = top.branch == 0 ? bdd_low(top.node) : bdd_high(top.node);
    ++top.branch;
    if (child == 0) continue;
    if (child == 1) {
      if (!visitLeaf()) return 0;
      continue;
    }
    path.push_back({child, 0});
  }
  return 1;
}

Vzz_ListStruct *Vzz_BddGetOnsetCube(Vzz_Bdd f) {
  vuzuz::ReorderPause pause;
  Node root = Hold(f);
  if (root.IsZero()) Vzz_TransactionAbort("onset cube of an empty set");
  std::vector<Vzz_Label> literals;
  for (int n = root.get(); n > 1;) {
    int lo = bdd_low(n);
    bool one = lo == 0;
    literals.push_back(one ? vuzuz::PosLabel(bdd_var(n)) : vuzuz::NegLabel(bdd_var(n)));
    n = one ? bdd_high(n) : lo;
  }
  Vzz_ListStruct *cube = LiteralList();
  for (auto it = literals.rbegin(); it != literals.rend(); ++it)
    Vzz_ListAddEltLast(cube, const_cast<Vzz_LabelStruct *>(*it));
  return cube;
}
