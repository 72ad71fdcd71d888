// Inside the kit: the BDD package (BuDDy) behind checked calls and counted node handles.
// Only the kit's own files include this header.
#pragma once

#include <bdd.h>
// The package's header maps these names to C++ wrappers returning its `bdd` class; the kit uses
// the C functions and plain node numbers only, and keeps no `bdd` object anywhere.
#undef bdd_init
#undef bdd_ithvar
#undef bdd_nithvar
#undef bdd_makeset
#undef bdd_ibuildcube
#undef bdd_anodecount
// The package's reference stack: the nodes its running call holds, and its growth of the node
// table by one step (exported, not in its header).
extern "C" int *bddrefstack, *bddrefstacktop;
extern "C" int bdd_noderesize(int doRehash);

#include <cstdio>
#include <string>
#include <vector>

#include "vuzuz/bdd.h"
#include "vuzuz/cover.h"
#include "vuzuz/kit.h"

struct Vzz_CbfStruct;
struct Vzz_ListStruct;

struct Vzz_LabelStruct {
  int var;
  int kind;  // 0 the variable, 1 its positive literal, 2 its negative literal
};

namespace vuzuz {

// Raises the failure when the package reported an error or a user abort is pending; returns raw.
int Checked(int raw);
void Poll();

// A counted node handle that the kit holds while it computes.
class Node {
 public:
  Node() = default;
  // Takes a reference to the result of a package call (checked first).
  static Node Take(int raw) {
    Node n;
    n.n_ = Checked(raw);
    bdd_addref(n.n_);
    return n;
  }
  Node(const Node &o) : n_(o.n_) { bdd_addref(n_); }
  Node(Node &&o) noexcept : n_(o.n_) { o.n_ = 0; }
  Node &operator=(Node o) {
    std::swap(n_, o.n_);
    return *this;
  }
  ~Node() { bdd_delref(n_); }
  int get() const { return n_; }
  bool IsZero() const { return n_ == 0; }
  bool IsOne() const { return n_ == 1; }
  bool operator==(const Node &o) const { return n_ == o.n_; }
  bool operator!=(const Node &o) const { return n_ != o.n_; }
  // A new caller reference in the current transaction.
  Vzz_Bdd Give() const;

 private:
  int n_ = 0;
};

// The node of a caller handle, checked to be a live node of the package.
int Raw(Vzz_Bdd bdd);
inline Node Hold(Vzz_Bdd bdd) { return Node::Take(Raw(bdd)); }
// A caller reference to a raw node held elsewhere.
Vzz_Bdd GiveRaw(int raw);

// The state set of n with pairs; the reference handed to the set is dropped however it ends (the
// set's own check may poll an abort).
Vzz_CbfStruct *SetOf(const Node &n, const Vzz_ListStruct *pairs);

// Blocks dynamic reordering while it lives (nested pauses count).
class ReorderPause {
 public:
  ReorderPause();
  ~ReorderPause();
  ReorderPause(const ReorderPause &) = delete;
  ReorderPause &operator=(const ReorderPause &) = delete;
};

Vzz_Label VarLabel(int var);
Vzz_Label PosLabel(int var);
Vzz_Label NegLabel(int var);
// A new variable right after var (-1: last); several at once cost one placement.
int NewVarAfter(int var);
std::vector<int> NewVarsAfter(const std::vector<int> &after);
// Places the variables made inside a batch (Vzz_BddVarBatchBegin), in one reordering at most.
void PlacePendingVars();
// Whether var was made inside the current batch and waits for its place.
bool VarPending(int var);
// How many variables the kit has handed out (the package may hold more, not in use yet).
int VariableCount();
// The auxiliary variables that stand for the vars' next values in image computations, each made on
// first use right after its variable.
std::vector<int> AuxVars(const std::vector<int> &vars);
// The variable set (cube) of a list of labels.
Node VarSet(const Vzz_ListStruct *vars);
Node VarSet(const std::vector<int> &vars);
// The variables of a list of labels.
std::vector<int> VarsOf(const Vzz_ListStruct *vars);
inline int Level(int var) { return bdd_var2level(var); }
inline int NodeLevel(int node) { return bdd_var2level(bdd_var(node)); }

// Packages's operations, checked.
inline Node And(const Node &a, const Node &b) { return Node::Take(bdd_and(a.get(), b.get())); }
inline Node Or(const Node &a, const Node &b) { return Node::Take(bdd_or(a.get(), b.get())); }
inline Node Not(const Node &a) { return Node::Take(bdd_not(a.get())); }
inline Node Diff(const Node &a, const Node &b) {
  return Node::Take(bdd_apply(a.get(), b.get(), bddop_diff));
}
inline Node Biimp(const Node &a, const Node &b) { return Node::Take(bdd_biimp(a.get(), b.get())); }
inline Node Ite(const Node &f, const Node &g, const Node &h) {
  return Node::Take(bdd_ite(f.get(), g.get(), h.get()));
}
inline Node Exist(const Node &f, const Node &vars) {
  return Node::Take(bdd_exist(f.get(), vars.get()));
}
inline Node ExistAnd(const Node &f, const Node &g, const Node &vars) {
  return Node::Take(bdd_appex(f.get(), g.get(), bddop_and, vars.get()));
}
inline Node Var(int var) { return Node::Take(bdd_ithvar(var)); }
inline Node NVar(int var) { return Node::Take(bdd_nithvar(var)); }
inline Node Low(const Node &f) { return Node::Take(bdd_low(f.get())); }
inline Node High(const Node &f) { return Node::Take(bdd_high(f.get())); }
inline Node Zero() { return Node(); }
inline Node One() { return Node::Take(1); }
// True when at most one of the literals' functions (function(literal)) is false, one step a literal:
// each step puts one node on top of the two functions made so far (all true, at most one false), so
// literals taken from the bottom of the order up build the result node by node.
template <class Literals, class Function>
Node AtMostOneFalse(const Literals &literals, Function function) {
  Node all = One(), atMostOne = One();
  for (const auto &literal : literals) {
    Node x = function(literal);
    atMostOne = Ite(x, atMostOne, all);
    all = And(x, all);
  }
  return atMostOne;
}
// Cofactors of f by the variable at level (f itself when f's top is below level).
inline void Cofactors(const Node &f, int level, Node *f0, Node *f1) {
  if (f.get() > 1 && NodeLevel(f.get()) == level) {
    *f0 = Low(f);
    *f1 = High(f);
  } else {
    *f0 = f;
    *f1 = f;
  }
}
// The variables f depends on, in the order (a walk of f: the package's own support call keeps
// a buffer per growth of the variable count that it never frees).
std::vector<int> Support(const Node &f);
// Simultaneous substitution of vars[i] by to[i].
Node Substitute(const Node &f, const std::vector<int> &vars, const std::vector<Node> &to);

// A cover of the cubes given as literal lists, in order (contradictory cubes dropped, a repeated
// cube counted once): the constant covers are the kit-wide ones.
Vzz_CsStruct *CoverFromCubes(const std::vector<std::vector<Vzz_Label>> &cubes);

// The whole content of a file.
std::string ReadText(std::FILE *file);

// Switches the kit's dynamic reordering off while it lives (a file is read in a fixed order).
class ReorderOff {
 public:
  ReorderOff();
  ~ReorderOff();
  ReorderOff(const ReorderOff &) = delete;
  ReorderOff &operator=(const ReorderOff &) = delete;

 private:
  int saved_;
};

}  // namespace vuzuz
