// Variables, labels and the operations on BDDs that the package gives.
#include "vuzuz/bdd.h"

#include <algorithm>
#include <cstdint>

#include "vuzuz/package.h"
#include "vuzuz/state_set.h"

using vuzuz::Hold;
using vuzuz::Node;

namespace vuzuz {

// List order and duplicates are kept, and a label's kind is ignored: a positive and a negative
// label of one variable both give its number. A null list gives an empty vector.
std::vector<int> VarsOf(const Vzz_ListStruct *vars) {
  std::vector<int> out;
  if (!vars) return out;
  for (const auto &cell : vars->cells) out.push_back(static_cast<Vzz_Label>(cell.elt)->var);
  return out;
}

// Order and duplicates in the argument do not matter: {5, 2, 5} becomes {2, 5}. Each number must
// lie in 0 to VariableCount() - 1 and is checked before the package sees it.
Node VarSet(const std::vector<int> &vars) {
  std::vector<int> copy(vars);
  std::sort(copy.begin(), copy.end());
  copy.erase(std::unique(copy.begin(), copy.end()), copy.end());
  for (int v : copy)
    if (v < 0 || v >= vuzuz::VariableCount()) Vzz_TransactionAbort("variable %d is no variable of the kit", v);
  return Node::Take(bdd_makeset(copy.data(), int(copy.size())));
}

Node VarSet(const Vzz_ListStruct *vars) { return VarSet(VarsOf(vars)); }

// Walks the graph of f from its root and collects each variable once. The result is ordered by
// level, not by variable number, and is empty for a constant. The marks are static, so every walk
// relies on finding them all false.
std::vector<int> Support(const Node &f) {
  // Marks by node and variable number, kept between walks and cleared after each: a walk costs
  // the nodes it meets, with no hashing (the image steps walk every function of a vector).
  static std::vector<bool> seenNode, seenVar;
  // The package's node table may have grown since the last walk. The vector is only ever enlarged,
  // and the added marks start as false.
  if (seenNode.size() < std::size_t(bdd_getallocnum())) seenNode.resize(std::size_t(bdd_getallocnum()));
  if (seenVar.size() < std::size_t(bdd_varnum())) seenVar.resize(std::size_t(bdd_varnum()));
  std::vector<int> nodes, out;
  // Nodes 0 and 1 are the constants and carry no variable, so they never enter the worklist.
  if (f.get() > 1) nodes.push_back(f.get()), seenNode[std::size_t(f.get())] = true;
  // The loop goes by index because nodes grows inside it, which would invalidate iterators.
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    int n = nodes[k], var = bdd_var(n);
    if (!seenVar[std::size_t(var)]) seenVar[std::size_t(var)] = true, out.push_back(var);
    for (int next : {bdd_low(n), bdd_high(n)})
      if (next > 1 && !seenNode[std::size_t(next)]) seenNode[std::size_t(next)] = true, nodes.push_back(next);
  }
  for (int n : nodes) seenNode[std::size_t(n)] = false;
  for (int v : out) seenVar[std::size_t(v)] = false;
  std::sort(out.begin(), out.end(), [](int a, int b) { return bdd_var2level(a) < bdd_var2level(b); });
  return out;
}

// Replaces vars[i] by to[i], all at once, so the two vectors must have the same length. Exchanging
// variables 1 and 2 can still be a renaming, since each target is itself replaced. Putting 3 for 1
// in a function that also reads 3 needs composition.
Node Substitute(const Node &f, const std::vector<int> &vars, const std::vector<Node> &to) {
  if (vars.empty()) return f;
  std::vector<int> seen(vars);
  // The sorted copy serves twice: equal neighbours reveal a repeated variable, and the binary
  // search below needs the order. vars itself stays unsorted because its positions match those of
  // to.
  std::sort(seen.begin(), seen.end());
  if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
    Vzz_TransactionAbort("a variable is substituted twice");
  // Variable for variable: the package's renaming, else composition with BDDs. The renaming
  // refuses a target that f still reads after the substitution (a variable f reads and that is not
  // replaced, or one target for two variables): composition then. A fresh pair each time: the
  // package's pair reset does not clear its caches reliably.
  bool renaming = true;
  std::vector<int> targets;
  for (const Node &n : to) {
    // A plain variable is a node with low 0 and high 1. A constant, a negated variable (low 1,
    // high 0) or a larger function rules out renaming.
    if (n.get() <= 1 || bdd_low(n.get()) != 0 || bdd_high(n.get()) != 1) {
      renaming = false;
      break;
    }
    targets.push_back(bdd_var(n.get()));
  }
  if (renaming) {
    std::sort(targets.begin(), targets.end());
    renaming = std::adjacent_find(targets.begin(), targets.end()) == targets.end();
    // Once two targets coincide the loop runs over an empty vector, which saves the walk over f.
    for (int v : renaming ? Support(f) : std::vector<int>()) {
      if (std::binary_search(targets.begin(), targets.end(), v) &&
          !std::binary_search(seen.begin(), seen.end(), v)) {
        renaming = false;
        break;
      }
    }
  }
  bddPair *pair = bdd_newpair();
  if (!pair) Checked(0), Vzz_TransactionAbort("out of memory for a substitution");
  int status = 0;
  for (std::size_t i = 0; i < vars.size() && status == 0; ++i)
    status = renaming ? bdd_setpair(pair, vars[i], bdd_var(to[i].get()))
                      : bdd_setbddpair(pair, vars[i], to[i].get());
  int raw = status == 0 ? (renaming ? bdd_replace(f.get(), pair) : bdd_veccompose(f.get(), pair))
                        : 0;
  // The raw result has no reference of its own yet. It is held while the pair is freed, then the
  // count is put back for Take.
  bdd_addref(raw);
  bdd_freepair(pair);
  bdd_delref(raw);
  return Node::Take(raw);
}

}  // namespace vuzuz

// --- Variables and labels ------------------------------------------------------------------------------

Vzz_Label Vzz_BddVarCreate() { return vuzuz::VarLabel(vuzuz::NewVarAfter(-1)); }

Vzz_Label Vzz_BddVarCreateAfterBddVar(Vzz_Label var) {
  return vuzuz::VarLabel(vuzuz::NewVarAfter(var->var));
}

Vzz_CspVar Vzz_BddVarGetPosCspVar(Vzz_Label var) { return vuzuz::PosLabel(var->var); }

Vzz_CspVar Vzz_BddVarGetNegCspVar(Vzz_Label var) { return vuzuz::NegLabel(var->var); }

Vzz_Label Vzz_CspVarGetBddVar(Vzz_Label label) { return vuzuz::VarLabel(label->var); }

int Vzz_LabelTestIsPosCspVar(Vzz_Label label) { return label->kind == 1; }

int Vzz_LabelTestIsNegCspVar(Vzz_Label label) { return label->kind == 2; }

int Vzz_LabelGetIndex(Vzz_Label label) { return label->var; }

// Pending variables must be placed before their levels are asked for. The answer is -1, 0 or 1 by
// level, so labels of the same variable compare equal whatever their kind.
int Vzz_LabelCompareOrder(Vzz_Label a, Vzz_Label b) {
  if (vuzuz::VarPending(a->var) || vuzuz::VarPending(b->var)) vuzuz::PlacePendingVars();
  int la = bdd_var2level(a->var), lb = bdd_var2level(b->var);
  return la < lb ? -1 : la > lb ? 1 : 0;
}

int Vzz_LabelCompareOrderFn(Vzz_Ptr a, Vzz_Ptr b) {
  return Vzz_LabelCompareOrder(static_cast<Vzz_Label>(a), static_cast<Vzz_Label>(b));
}

// --- Constants and atoms -----------------------------------------------------------------------------

Vzz_Bdd Vzz_BddZero() { return 0; }

Vzz_Bdd Vzz_BddOne() { return 1; }

// Only kind 2 gives the negated variable; any other kind gives the plain one.
Vzz_Bdd Vzz_BddCreateAtomic(Vzz_Label label) {
  return (label->kind == 2 ? vuzuz::NVar(label->var) : vuzuz::Var(label->var)).Give();
}

// --- Operations ---------------------------------------------------------------------------------------

Vzz_Bdd Vzz_BddNot(Vzz_Bdd f) { return vuzuz::Not(Hold(f)).Give(); }

Vzz_Bdd Vzz_BddAnd(Vzz_Bdd f, Vzz_Bdd g) { return vuzuz::And(Hold(f), Hold(g)).Give(); }

Vzz_Bdd Vzz_BddOr(Vzz_Bdd f, Vzz_Bdd g) { return vuzuz::Or(Hold(f), Hold(g)).Give(); }

Vzz_Bdd Vzz_BddNor(Vzz_Bdd f, Vzz_Bdd g) {
  return Node::Take(bdd_apply(vuzuz::Raw(f), vuzuz::Raw(g), bddop_nor)).Give();
}

Vzz_Bdd Vzz_BddImply(Vzz_Bdd f, Vzz_Bdd g) {
  return Node::Take(bdd_imp(vuzuz::Raw(f), vuzuz::Raw(g))).Give();
}

Vzz_Bdd Vzz_BddEquiv(Vzz_Bdd f, Vzz_Bdd g) { return vuzuz::Biimp(Hold(f), Hold(g)).Give(); }

Vzz_Bdd Vzz_BddSubtract(Vzz_Bdd f, Vzz_Bdd g) { return vuzuz::Diff(Hold(f), Hold(g)).Give(); }

Vzz_Bdd Vzz_BddIte(Vzz_Bdd f, Vzz_Bdd g, Vzz_Bdd h) {
  return vuzuz::Ite(Hold(f), Hold(g), Hold(h)).Give();
}

// A constant has no top variable, so it aborts. Each output pointer may be null, and that part is
// then not computed.
void Vzz_BddDecompose(Vzz_Bdd f, Vzz_Label *var, Vzz_Bdd *thenBdd, Vzz_Bdd *elseBdd) {
  Node n = Hold(f);
  if (n.get() <= 1) Vzz_TransactionAbort("decomposition of a constant BDD");
  if (var) *var = vuzuz::VarLabel(bdd_var(n.get()));
  if (thenBdd) *thenBdd = vuzuz::High(n).Give();
  if (elseBdd) *elseBdd = vuzuz::Low(n).Give();
}

// The answer is 1 for every BDD, constants included; f still goes through Raw as in the
// neighbouring functions.
int Vzz_BddTestIsPositive(Vzz_Bdd f) {
  vuzuz::Raw(f);
  return 1;
}

int Vzz_BddTestIsConstant(Vzz_Bdd f) { return vuzuz::Raw(f) <= 1; }

Vzz_Bdd Vzz_BddExist(Vzz_Bdd f, Vzz_ListStruct *vars) {
  return vuzuz::Exist(Hold(f), vuzuz::VarSet(vars)).Give();
}

Vzz_Bdd Vzz_BddExistAnd(Vzz_Bdd f, Vzz_Bdd g, Vzz_ListStruct *vars) {
  return vuzuz::ExistAnd(Hold(f), Hold(g), vuzuz::VarSet(vars)).Give();
}

Vzz_Bdd Vzz_BddExistAndVine(Vzz_Bdd f, Vzz_Bdd g, Vzz_Label var) {
  return vuzuz::ExistAnd(Hold(f), Hold(g), vuzuz::VarSet(std::vector<int>{var->var})).Give();
}

// The two vectors are filled together, which keeps the equal lengths that Substitute needs. A null
// or empty list leaves f as it is.
Vzz_Bdd Vzz_BddSubst(Vzz_Bdd f, Vzz_ListStruct *substList) {
  std::vector<int> vars;
  std::vector<Node> to;
  if (substList) {
    for (const auto &cell : substList->cells) {
      auto *pair = static_cast<const Vzz_SubstPairStruct *>(cell.elt);
      vars.push_back(pair->var->var);
      to.push_back(Node::Take(pair->bdd));
    }
  }
  return vuzuz::Substitute(Hold(f), vars, to).Give();
}

// The result agrees with f wherever care holds and is free elsewhere: for f = x and y with care =
// x, y is a valid answer. An empty care set puts no demand on the result, so 0 is returned without
// calling the package.
Vzz_Bdd Vzz_BddRestrict(Vzz_Bdd f, Vzz_Bdd care) {
  Node c = Hold(care);
  if (c.IsZero()) return 0;
  return Node::Take(bdd_simplify(vuzuz::Raw(f), c.get())).Give();
}

// Like the restriction above, this agrees with f where c holds, but it uses the package's
// constrain operator. A zero c is answered with 0 beforehand.
Vzz_Bdd Vzz_BddGeneralizedCofactor(Vzz_Bdd f, Vzz_Bdd c) {
  Node cn = Hold(c);
  if (cn.IsZero()) return 0;
  return Node::Take(bdd_constrain(vuzuz::Raw(f), cn.get())).Give();
}

Vzz_Bdd Vzz_BddCProjectRelation(Vzz_Bdd r, Vzz_ListStruct *vars) {
  // The least related valuation, one variable at a time from the first of the order: a valuation
  // of the others keeps only the candidates with the variable at 0 when it has any.
  std::vector<int> xs = vuzuz::VarsOf(vars);
  // The level order decides which valuation counts as least. Distinct variables have distinct
  // levels, so duplicates end up side by side for unique.
  std::sort(xs.begin(), xs.end(), [](int a, int b) { return bdd_var2level(a) < bdd_var2level(b); });
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Node allX = vuzuz::VarSet(xs);
  Node q = Hold(r);
  for (int x : xs) {
    // hasZero depends only on variables outside the list. With x before y and r holding for (0,1),
    // (1,0) and (1,1), the step for x keeps (0,1); the step for y finds no candidate with y at 0
    // and changes nothing. Where r relates nothing, q stays 0.
    Node hasZero = vuzuz::ExistAnd(q, vuzuz::NVar(x), allX);
    // keep (x == 0) or no candidate with x == 0
    q = vuzuz::And(q, vuzuz::Or(vuzuz::NVar(x), vuzuz::Not(hasZero)));
  }
  return q.Give();
}
