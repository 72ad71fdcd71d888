// Substitution pairs, state sets and vectors of functions with their images.
#include "vuzuz/state_set.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "vuzuz/package.h"

using vuzuz::Hold;
using vuzuz::Node;
using vuzuz::SetOf;

namespace {

// Builds and combines pairs of a variable and a BDD, the state sets that carry lists of such
// pairs, and vectors of functions with their images. Stored objects hold raw node numbers,
// referenced once at creation and dropped in Release, while calculations run on counted Node
// handles that become caller references at the end. Set operations fold the pairs into the BDD
// first, unless both operands carry the same list. Pair variables are reduced to their plain
// variable label on creation, and the later label comparisons rely on that. Creating functions
// check their BDD before they allocate, so a failed check leaves nothing behind.
Vzz_Label AsVar(Vzz_Label label) { return vuzuz::VarLabel(label->var); }

// The equivalent node of a set: bdd and every pair's equivalence.
Node Equivalent(const Vzz_CbfStruct *cbf) {
  // Take adds a reference of its own, so the set keeps the one it holds. Without pairs this node
  // is already the answer.
  Node n = Node::Take(cbf->bdd);
  for (const auto &cell : cbf->substList->cells) {
    auto *pair = static_cast<const Vzz_SubstPairStruct *>(cell.elt);
    // With bdd = x and the pair (v, x), the result is x and (v == x), which is x and v.
    n = vuzuz::And(n, vuzuz::Biimp(vuzuz::Var(pair->var->var), Node::Take(pair->bdd)));
  }
  return n;
}

// Lists are compared position by position, so the same pairs in another order count as different.
// That costs Combine its shortcut but not its correctness. Comparing node numbers is enough
// because equal functions share one node.
bool SamePairs(const Vzz_ListStruct *a, const Vzz_ListStruct *b) {
  if (a->cells.size() != b->cells.size()) return false;
  auto ib = b->cells.begin();
  for (auto ia = a->cells.begin(); ia != a->cells.end(); ++ia, ++ib) {
    auto *pa = static_cast<const Vzz_SubstPairStruct *>(ia->elt);
    auto *pb = static_cast<const Vzz_SubstPairStruct *>(ib->elt);
    if (pa->var != pb->var || pa->bdd != pb->bdd) return false;
  }
  return true;
}

enum class SetOp { And, Or, Subtract };

Vzz_CbfStruct *Combine(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b, SetOp op) {
  auto apply = [op](const Node &x, const Node &y) {
    // The default branch stands for Subtract, so a new SetOp without a case of its own would
    // subtract.
    switch (op) {
      case SetOp::And: return vuzuz::And(x, y);
      case SetOp::Or: return vuzuz::Or(x, y);
      default: return vuzuz::Diff(x, y);
    }
  };
  // With common pairs P, (a and P) op (b and P) equals (a op b) and P for all three operations.
  // For the difference, a and P and not (b and P) reduces to a and not b and P. The bare BDDs can
  // therefore be combined and the list kept.
  if (SamePairs(a->substList, b->substList)) {
    return SetOf(apply(Node::Take(a->bdd), Node::Take(b->bdd)), a->substList);
  }
  // Different lists have no common P to factor out, so the pairs are conjoined into both operands
  // and the result starts with an empty list.
  return SetOf(apply(Equivalent(a), Equivalent(b)), nullptr);
}

// The pointers are borrowed from the vector's list and hold as long as that list keeps its pairs.
std::vector<const Vzz_LbfStruct *> PairsOf(const Vzz_VbfStruct *vbf) {
  std::vector<const Vzz_LbfStruct *> out;
  for (const auto &cell : vbf->lbfList->cells)
    out.push_back(static_cast<const Vzz_LbfStruct *>(cell.elt));
  return out;
}

template <class Pair>
Pair *MakeVarBdd(Vzz_Label var, Vzz_Bdd bdd) {
  // The handle is checked before the allocation, so a failure here has no half-made pair to free.
  int node = vuzuz::Raw(bdd);
  auto *pair = new Pair;
  pair->var = AsVar(var);
  // The pair takes its own reference; the caller still has to drop the one it passed.
  pair->bdd = bdd_addref(node);
  return pair;
}

// The support variables of a node.
std::vector<int> SupportOf(const Node &f) { return vuzuz::Support(f); }

}  // namespace

// --- Substitution pairs ------------------------------------------------------------------------------------

void Vzz_VarBddStruct::Release() {
  bdd_delref(bdd);
  // Node 0 is a constant, whose references the package does not count, so a second Release would
  // drop nothing.
  bdd = 0;
}

Vzz_SubstPairStruct *Vzz_SubstPairCreate(Vzz_Label var, Vzz_Bdd bdd) {
  return MakeVarBdd<Vzz_SubstPairStruct>(var, bdd);
}

Vzz_Label Vzz_SubstPairGetVar(const Vzz_SubstPairStruct *pair) { return pair->var; }

Vzz_Bdd Vzz_SubstPairGetBdd(const Vzz_SubstPairStruct *pair) { return vuzuz::GiveRaw(pair->bdd); }

Vzz_ListStruct *Vzz_SubstListCreate() { return Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn); }

Vzz_ListStruct *Vzz_SubstListCreateFromSubstList(const Vzz_ListStruct *list) {
  Vzz_ListStruct *copy = Vzz_SubstListCreate();
  if (!list) return copy;
  try {
    for (const auto &cell : list->cells) {
      auto *pair = static_cast<const Vzz_SubstPairStruct *>(cell.elt);
      // The new pair references the node for itself, so the copy and the source list can be
      // deleted in either order.
      Vzz_ListAddEltLast(copy, Vzz_SubstPairCreate(pair->var, Vzz_Bdd(pair->bdd)));
    }
  } catch (...) {
    // Each pair checks its BDD (an abort may be polled there): the copy goes with a failure.
    Vzz_VzzDelete(copy);
    throw;
  }
  return copy;
}

// --- State sets --------------------------------------------------------------------------------------------

void Vzz_CbfStruct::Release() {
  bdd_delref(bdd);
  bdd = 0;
  // The list owns its pairs, so deleting it also drops their references.
  if (substList) Vzz_VzzDelete(substList);
  substList = nullptr;
}

Vzz_CbfStruct *Vzz_CbfCreate(Vzz_Bdd bdd, const Vzz_ListStruct *substList) {
  int node = vuzuz::Raw(bdd);
  // Both steps that check BDDs, this one and Raw above, come before the set is allocated. A null
  // substList yields an empty list, which is why the other functions read substList->cells without
  // a null test.
  Vzz_ListStruct *pairs = Vzz_SubstListCreateFromSubstList(substList);
  auto *cbf = new Vzz_CbfStruct;
  cbf->bdd = bdd_addref(node);
  cbf->substList = pairs;
  return cbf;
}

Vzz_CbfStruct *Vzz_CbfCreateFromCbf(const Vzz_CbfStruct *cbf) {
  return Vzz_CbfCreate(Vzz_Bdd(cbf->bdd), cbf->substList);
}

void Vzz_CbfDelete(Vzz_CbfStruct *cbf) { Vzz_VzzDelete(cbf); }

Vzz_CbfStruct *Vzz_CbfAnd(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b) {
  return Combine(a, b, SetOp::And);
}

Vzz_CbfStruct *Vzz_CbfOr(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b) {
  return Combine(a, b, SetOp::Or);
}

Vzz_CbfStruct *Vzz_CbfSubtract(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b) {
  return Combine(a, b, SetOp::Subtract);
}

Vzz_CbfStruct *Vzz_CbfExist(const Vzz_CbfStruct *cbf, Vzz_ListStruct *vars) {
  // The pairs have to be folded in before quantifying, since a listed variable may occur in them.
  // With bdd = 1 and the pair (v, x), quantifying x gives 1; keeping the pair would wrongly leave
  // v == x.
  return SetOf(vuzuz::Exist(Equivalent(cbf), vuzuz::VarSet(vars)), nullptr);
}

int Vzz_CbfTestIsZero(const Vzz_CbfStruct *cbf) {
  // A zero BDD stays zero whatever is conjoined, and without pairs a nonzero one is already the
  // whole set. Both cases are answered without building a node.
  if (cbf->bdd == 0) return 1;
  if (cbf->substList->cells.empty()) return 0;
  // Creation does not check that pair variables stay out of the BDD, so a nonzero BDD may still
  // give an empty set: bdd = v with the pair (v, 0) is v and not v.
  return Equivalent(cbf).IsZero() ? 1 : 0;
}

Vzz_Bdd Vzz_CbfGetBdd(const Vzz_CbfStruct *cbf) { return vuzuz::GiveRaw(cbf->bdd); }

Vzz_Bdd Vzz_CbfGetEquivalentBdd(const Vzz_CbfStruct *cbf) { return Equivalent(cbf).Give(); }

const Vzz_ListStruct *Vzz_CbfGetSubstList(const Vzz_CbfStruct *cbf) { return cbf->substList; }

double Vzz_CbfGetOnsetSize(const Vzz_CbfStruct *cbf, Vzz_ListStruct *vars) {
  Node equivalent = Equivalent(cbf);  // held here: the handle passed needs no reference of its own
  return Vzz_BddGetOnsetSize(Vzz_Bdd(equivalent.get()), vars);
}

long Vzz_CbfGetSize(const Vzz_CbfStruct *cbf) {
  Node n = Equivalent(cbf);
  // The package's node count leaves out the two terminals, hence the 2 added: a single variable
  // counts 1 + 2 = 3. A constant is one terminal alone.
  return n.get() <= 1 ? 1 : long(bdd_nodecount(n.get())) + 2;
}

Vzz_ListStruct *Vzz_CbfGetOnsetMinterm(const Vzz_CbfStruct *cbf, Vzz_ListStruct *vars) {
  Node equivalent = Equivalent(cbf);
  return Vzz_BddGetOnsetMinterm(Vzz_Bdd(equivalent.get()), vars);
}

// --- Vectors -------------------------------------------------------------------------------------------------

Vzz_LbfStruct *Vzz_LbfCreate(Vzz_Label var, Vzz_Bdd bdd) {
  return MakeVarBdd<Vzz_LbfStruct>(var, bdd);
}

Vzz_Label Vzz_LbfGetBddVar(const Vzz_LbfStruct *lbf) { return lbf->var; }

Vzz_Bdd Vzz_LbfGetBdd(const Vzz_LbfStruct *lbf) { return vuzuz::GiveRaw(lbf->bdd); }

void Vzz_VbfStruct::Release() {
  if (lbfList) Vzz_VzzDelete(lbfList);
  lbfList = nullptr;
  bdd_delref(domain);
  domain = 0;
}

Vzz_VbfStruct *Vzz_VbfCreateEmptyingLbfListOnDomain(Vzz_ListStruct *lbfList, Vzz_Bdd domain) {
  // The domain and the duplicate test come before any change, so when either fails the caller's
  // list still has all its pairs.
  int node = vuzuz::Raw(domain);
  std::unordered_set<Vzz_Label> seen;
  for (const auto &cell : lbfList->cells)
    if (!seen.insert(static_cast<const Vzz_LbfStruct *>(cell.elt)->var).second)
      Vzz_TransactionAbort("a vector names a variable twice");
  Vzz_ListStruct *pairs = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  // The list gives its pairs over: it keeps no reference to them.
  for (const auto &cell : lbfList->cells) Vzz_ListAddEltLast(pairs, cell.elt);
  // Clearing the cells directly drops them without running a free function on the pairs, which now
  // belong to the vector.
  lbfList->cells.clear();
  auto *vbf = new Vzz_VbfStruct;
  vbf->lbfList = pairs;
  vbf->domain = bdd_addref(node);
  return vbf;
}

Vzz_VbfStruct *Vzz_VbfCreateEmptyingLbfList(Vzz_ListStruct *lbfList) {
  return Vzz_VbfCreateEmptyingLbfListOnDomain(lbfList, 1);
}

const Vzz_ListStruct *Vzz_VbfGetLbfList(const Vzz_VbfStruct *vbf) { return vbf->lbfList; }

Vzz_VbfStruct *Vzz_VbfGetIrredundantVbf(const Vzz_VbfStruct *vbf, Vzz_ListStruct **substList) {
  Vzz_ListStruct *substs = Vzz_SubstListCreate();
  Vzz_ListStruct *kept = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  try {
    // Node numbers work as keys because equal functions share a node, and the vector's own
    // references keep those numbers from being reused during the loop.
    std::unordered_map<int, Vzz_Label> keptByFunction;  // function node -> its variable
    for (const Vzz_LbfStruct *lbf : PairsOf(vbf)) {
      Node f = Node::Take(lbf->bdd);
      if (f.get() <= 1) {
        Vzz_ListAddEltLast(substs, Vzz_SubstPairCreate(lbf->var, Vzz_Bdd(f.get())));
        continue;
      }
      // For the vector (a: x, b: x, c: not x, d: 1), a is kept, and the pairs are (b, a), (c, not
      // a) and (d, 1).
      auto same = keptByFunction.find(f.get());
      if (same != keptByFunction.end()) {
        Node v = vuzuz::Var(same->second->var);
        Vzz_ListAddEltLast(substs, Vzz_SubstPairCreate(lbf->var, Vzz_Bdd(v.get())));
        continue;
      }
      Node negation = vuzuz::Not(f);
      auto opposite = keptByFunction.find(negation.get());
      if (opposite != keptByFunction.end()) {
        Node v = vuzuz::NVar(opposite->second->var);
        Vzz_ListAddEltLast(substs, Vzz_SubstPairCreate(lbf->var, Vzz_Bdd(v.get())));
        continue;
      }
      // Only kept functions are entered, so a pair refers to a variable that is still in the
      // vector and never to one that was itself replaced.
      keptByFunction.emplace(f.get(), lbf->var);
      Vzz_ListAddEltLast(kept, Vzz_LbfCreate(lbf->var, Vzz_Bdd(f.get())));
    }
    // The domain is checked (and an abort polled) here too: still inside, so both lists go on failure.
    Vzz_VbfStruct *result = Vzz_VbfCreateEmptyingLbfListOnDomain(kept, Vzz_Bdd(vbf->domain));
    // The pairs have moved into result, so this frees an empty list. The caller's pointer is set
    // only after the last step that can fail.
    Vzz_VzzDelete(kept);
    *substList = substs;
    return result;
  } catch (...) {
    Vzz_VzzDelete(substs);
    Vzz_VzzDelete(kept);
    throw;
  }
}

Vzz_Bdd Vzz_VbfGetImage(const Vzz_VbfStruct *vbf, Vzz_Bdd care) {
  Node domain = vuzuz::And(Hold(care), Node::Take(vbf->domain));
  if (domain.IsZero()) return 0;
  auto pairs = PairsOf(vbf);
  // An empty vector has one value, the empty valuation, and the domain is known here to hold a
  // point, so the image is 1.
  if (pairs.empty()) return 1;
  // exists x. domain(x) and (for each i: aux_i == f_i(x)), then aux_i renamed to the vector's
  // variable i. The conjunction goes one function at a time; a variable is quantified as soon
  // as no function left depends on it.
  std::vector<int> vectorVars;
  for (const Vzz_LbfStruct *lbf : pairs) vectorVars.push_back(lbf->var->var);
  // Fresh variables must stand for the values, because the functions may read the vector's own
  // variables. For x with next value not x, the direct relation x == not x would be 0.
  std::vector<int> auxes = vuzuz::AuxVars(vectorVars);
  std::unordered_set<int> auxSet(auxes.begin(), auxes.end());
  std::unordered_map<int, std::size_t> lastUse;  // variable -> index of the last function using it
  std::vector<Node> functions;
  std::vector<std::vector<int>> supports;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    functions.push_back(Node::Take(pairs[i]->bdd));
    supports.push_back(SupportOf(functions.back()));
    // Later functions overwrite the index, so the last reader remains. With f0 = x and y, f1 = x,
    // y maps to 0 and x to 1.
    for (int v : supports.back()) lastUse[v] = i;
  }
  Node product = domain;
  // Variables only the domain holds go at once.
  std::vector<int> early;
  for (int v : SupportOf(product))
    if (!auxSet.count(v) && !lastUse.count(v)) early.push_back(v);
  if (!early.empty()) product = vuzuz::Exist(product, vuzuz::VarSet(early));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Node relation = vuzuz::Biimp(vuzuz::Var(auxes[i]), functions[i]);
    // The variables whose last reader is this function: once the domain's own are gone, every other
    // variable of the product came with a function and went with the last one reading it.
    std::vector<int> now;
    for (int v : supports[i])
      if (!auxSet.count(v) && lastUse.at(v) == i) now.push_back(v);
    // ExistAnd conjoins and quantifies in one operation, so the larger plain conjunction is not
    // built first. In the example of x and y above, y goes at step 0 and x at step 1.
    product = now.empty() ? vuzuz::And(product, relation)
                          : vuzuz::ExistAnd(product, relation, vuzuz::VarSet(now));
    if (Vzz_VzzStateGetTraceFlags() & 8)
      std::printf("Image: function %zu of %zu, %d nodes\n", i + 1, pairs.size(),
                  bdd_nodecount(product.get()));
  }
  std::vector<int> vars;
  std::vector<Node> to;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    vars.push_back(auxes[i]);
    to.push_back(vuzuz::Var(pairs[i]->var->var));
  }
  // Any variable left that is no auxiliary goes too (a domain variable that every function used).
  std::vector<int> rest;
  for (int v : SupportOf(product))
    if (!auxSet.count(v)) rest.push_back(v);
  if (!rest.empty()) product = vuzuz::Exist(product, vuzuz::VarSet(rest));
  // Renaming comes last: by now the functions' own variables are quantified away, so a vector
  // variable put in for its auxiliary cannot be confused with its old meaning.
  return vuzuz::Substitute(product, vars, to).Give();
}

Vzz_Bdd Vzz_VbfGetReverseImage(const Vzz_VbfStruct *vbf, Vzz_Bdd set) {
  Node s = Hold(set);
  std::vector<int> vars;
  std::vector<Node> to;
  for (const Vzz_LbfStruct *lbf : PairsOf(vbf)) {
    vars.push_back(lbf->var->var);
    to.push_back(Node::Take(lbf->bdd));
  }
  // All variables are replaced at once. For x: not y, y: x and the set x and y, this gives not y
  // and x; replacing x first and y afterwards would mix old and new values.
  Node pre = vuzuz::Substitute(s, vars, to);
  return vuzuz::And(pre, Node::Take(vbf->domain)).Give();
}

Vzz_CbfStruct *vuzuz::SetOf(const Node &n, const Vzz_ListStruct *pairs) {
  // This reference is temporary: the set takes its own in Vzz_CbfCreate, so it is dropped on both
  // ways out.
  Vzz_Bdd given = n.Give();
  Vzz_CbfStruct *result = nullptr;
  try {
    result = Vzz_CbfCreate(given, pairs);
  } catch (...) {
    Vzz_VzzDelete(given);
    throw;
  }
  Vzz_VzzDelete(given);
  return result;
}
