// Covers (cube sets): sums of cubes, each cube a product of literals.
//
// A cover is immutable once made and counted like every kit object. The empty cover (constant 0)
// and the universal cover (one empty cube, constant 1) are two kit-wide objects, compared by
// pointer: every operation whose result is one of them returns that object, and counting them does
// nothing. Cube order and literal order are part of a cover and are deterministic (they decide the
// text that writers produce): the constructors keep the order of their lists; the covers computed
// from BDDs are ordered as their functions' headers say.
#pragma once

#include <cstddef>
#include <vector>

#include "vuzuz/bdd.h"

// An iterator over what its owner reads by position (`Read(i)`), for range-for.
template <class Owner, class Value, Value (Owner::*Read)(std::size_t) const>
class Vzz_PositionIterator {
 public:
  Vzz_PositionIterator(const Owner *owner, std::size_t i) : owner_(owner), i_(i) {}
  Value operator*() const { return (owner_->*Read)(i_); }
  Vzz_PositionIterator &operator++() { return ++i_, *this; }
  bool operator!=(const Vzz_PositionIterator &other) const { return i_ != other.i_; }

 private:
  const Owner *owner_;
  std::size_t i_;
};

// One cube of a cover, read in place: its literals, or those of a list but the one at skip.
class Vzz_CubeView {
 public:
  Vzz_CubeView(const Vzz_Label *literals, std::size_t count, std::size_t skip)
      : literals_(literals), count_(count), skip_(skip) {}
  std::size_t size() const { return skip_ < count_ ? count_ - 1 : count_; }
  bool empty() const { return size() == 0; }
  Vzz_Label operator[](std::size_t i) const { return literals_[i < skip_ ? i : i + 1]; }
  using iterator = Vzz_PositionIterator<Vzz_CubeView, Vzz_Label, &Vzz_CubeView::operator[]>;
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }
  std::vector<Vzz_Label> Literals() const;

 private:
  const Vzz_Label *literals_;
  std::size_t count_, skip_;
};

// A cover holds its cubes one by one, or, when made by Vzz_CspCreateEachLeavingOneOut, as the one
// list its cubes are made of (a cover of n cubes of n - 1 literals each held in n literals). Read
// the cubes through CubeCount and Cube, whatever the form.
struct Vzz_CsStruct : Vzz_ObjectStruct {
  Vzz_CsStruct() = default;
  explicit Vzz_CsStruct(std::nullptr_t) : Vzz_ObjectStruct(nullptr) {}
  std::size_t CubeCount() const { return eachLeavingOneOut ? shared.size() : cubeList.size(); }
  Vzz_CubeView Cube(std::size_t i) const {
    if (eachLeavingOneOut) return Vzz_CubeView(shared.data(), shared.size(), i);
    return Vzz_CubeView(cubeList[i].data(), cubeList[i].size(), cubeList[i].size());
  }
  using iterator = Vzz_PositionIterator<Vzz_CsStruct, Vzz_CubeView, &Vzz_CsStruct::Cube>;
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, CubeCount()); }

  std::vector<std::vector<Vzz_Label>> cubeList;  // literal labels, cube by cube
  std::vector<Vzz_Label> shared;                 // with eachLeavingOneOut: cube i is this without i
  bool eachLeavingOneOut = false;
  bool constant = false;                         // one of the two kit-wide covers
};
typedef Vzz_CsStruct *Vzz_Cs;

Vzz_CsStruct *Vzz_CspEmpty();
Vzz_CsStruct *Vzz_CspUniversal();

// One cube of the list's literals, in list order; a repeated literal counts once. An empty list
// gives the universal cover, a list holding a literal and its negation the empty cover.
Vzz_CsStruct *Vzz_AndCspCreateFromCspVarList(const Vzz_ListStruct *literals);
// One cube per literal of the list, in list order (a repeated literal counts once). An empty list
// gives the empty cover.
Vzz_CsStruct *Vzz_OrCspCreateFromCspVarList(const Vzz_ListStruct *literals);
// The cover of as many cubes as the list has literals, cube i made of every literal but the i-th,
// in list order: true when at most one of the literals is false. The literals must be of distinct
// variables, at least two. It is held in the one list (see Vzz_CsStruct).
Vzz_CsStruct *Vzz_CspCreateEachLeavingOneOut(const std::vector<Vzz_Label> &literals);
// The product of two covers: for each cube of a (in order) and each cube of b (in order) the union
// of their literals, a's first; contradictory cubes are dropped and a repeated cube counts once.
Vzz_CsStruct *Vzz_CspUnionCrossProduct(const Vzz_CsStruct *a, const Vzz_CsStruct *b);
// The sum of the two covers' cubes, a's first, a repeated cube counted once.
Vzz_CsStruct *Vzz_CspUnion(const Vzz_CsStruct *a, const Vzz_CsStruct *b);

Vzz_Bdd Vzz_CspGetBdd(const Vzz_CsStruct *cover);
long Vzz_CspGetCubeCount(const Vzz_CsStruct *cover);
long Vzz_CspGetLiteralCount(const Vzz_CsStruct *cover);
int Vzz_CspTestIsEmpty(const Vzz_CsStruct *cover);
int Vzz_CspTestIsUniversal(const Vzz_CsStruct *cover);

// Every cube in cover order: fn gets the cube's literals as a list (the kit's: copy it to keep it)
// and returns 1 to go on, 0 to stop. Returns 1 when every cube was visited.
typedef int (*Vzz_CubeEnumFn)(Vzz_ListStruct *cube, Vzz_Ptr closure);
int Vzz_CsEnumCombinations(const Vzz_CsStruct *cover, Vzz_CubeEnumFn fn, Vzz_Ptr closure);

// An irredundant cover of the interval [lower, upper] (lower must imply upper), by the
// Minato-Morreale recursion: its function lies between the two bounds, each cube implies upper,
// and no cube can be dropped without losing a point of lower. Cubes come in the recursion's order
// on the top variable x: the cubes with x's negative literal, then those with its positive literal,
// then those without x, each group in the same order below; the literals of a cube follow the
// variable order.
Vzz_CsStruct *Vzz_BddGetIrredundantCsp(Vzz_Bdd lower, Vzz_Bdd upper);
// Every prime implicant of f (mode 3; any other mode aborts). Cubes come in the order of the
// recursion on the top variable x: the primes without x, then those with x's negative literal,
// then those with its positive literal; the literals of a cube follow the variable order.
Vzz_CsStruct *Vzz_BddGetAllPrimeImplicantCsp(Vzz_Bdd f, int mode);
