// Substitutions, state sets (`Vzz_Cbf`) and vectors of next-state functions (`Vzz_Lbf`, `Vzz_Vbf`).
//
// A substitution pair (`Vzz_SubstPairStruct`) names a variable and a BDD. A substitution list is a
// kit list of pairs that owns them.
//
// A state set is a BDD together with a substitution list: the set is
//     bdd and (for each pair (v, g): v == g),
// its equivalent BDD. The pairs' variables appear neither in the BDD nor in any pair's BDD: they
// are the variables that the other ones determine. This is the form that the image of an
// irredundant vector gives, and that lets a caller rewrite functions through the list instead of
// conjoining the set.
//
// A vector pairs variables with functions. Its image of a set is the set of vectors of values that
// the functions take on the set, as a BDD over the vector's own variables (the vector's variables
// name the values even when the functions are written over the same variables, as next-state
// functions are). A vector may carry a domain: the set by which its functions were constrained;
// an image is then taken only on the domain, and is empty when the domain is.
#pragma once

#include <vector>

#include "vuzuz/bdd.h"

// A variable with a BDD: the common form of substitution pairs and vector elements.
struct Vzz_VarBddStruct : Vzz_ObjectStruct {
  Vzz_Label var = nullptr;
  int bdd = 0;  // a reference the pair holds
  void Release() override;
};

struct Vzz_SubstPairStruct : Vzz_VarBddStruct {};
Vzz_SubstPairStruct *Vzz_SubstPairCreate(Vzz_Label var, Vzz_Bdd bdd);
Vzz_Label Vzz_SubstPairGetVar(const Vzz_SubstPairStruct *pair);
Vzz_Bdd Vzz_SubstPairGetBdd(const Vzz_SubstPairStruct *pair);  // a new reference
// An empty list that owns its pairs.
Vzz_ListStruct *Vzz_SubstListCreate();
// A new list with new pairs of the same variables and BDDs.
Vzz_ListStruct *Vzz_SubstListCreateFromSubstList(const Vzz_ListStruct *list);

// --- State sets --------------------------------------------------------------------------------------

struct Vzz_CbfStruct : Vzz_ObjectStruct {
  int bdd = 0;                               // a reference the set holds
  Vzz_ListStruct *substList = nullptr;       // owned; never none
  void Release() override;
};
typedef Vzz_CbfStruct *Vzz_Cbf;

// A set of bdd and a copy of substList (none: no pairs).
Vzz_CbfStruct *Vzz_CbfCreate(Vzz_Bdd bdd, const Vzz_ListStruct *substList);
Vzz_CbfStruct *Vzz_CbfCreateFromCbf(const Vzz_CbfStruct *cbf);
void Vzz_CbfDelete(Vzz_CbfStruct *cbf);
// Intersection, union and difference. Two sets with the same pairs keep them; otherwise the
// result is built on the equivalent BDDs and has no pairs.
Vzz_CbfStruct *Vzz_CbfAnd(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b);
Vzz_CbfStruct *Vzz_CbfOr(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b);
Vzz_CbfStruct *Vzz_CbfSubtract(const Vzz_CbfStruct *a, const Vzz_CbfStruct *b);
// The set with the listed variables quantified away (no pairs left).
Vzz_CbfStruct *Vzz_CbfExist(const Vzz_CbfStruct *cbf, Vzz_ListStruct *vars);
int Vzz_CbfTestIsZero(const Vzz_CbfStruct *cbf);
Vzz_Bdd Vzz_CbfGetBdd(const Vzz_CbfStruct *cbf);            // a new reference to the bare BDD
Vzz_Bdd Vzz_CbfGetEquivalentBdd(const Vzz_CbfStruct *cbf);  // a new reference
const Vzz_ListStruct *Vzz_CbfGetSubstList(const Vzz_CbfStruct *cbf);
double Vzz_CbfGetOnsetSize(const Vzz_CbfStruct *cbf, Vzz_ListStruct *vars);
long Vzz_CbfGetSize(const Vzz_CbfStruct *cbf);  // nodes of the equivalent BDD
// The least onset minterm over vars of the equivalent BDD (`Vzz_BddGetOnsetMinterm`).
Vzz_ListStruct *Vzz_CbfGetOnsetMinterm(const Vzz_CbfStruct *cbf, Vzz_ListStruct *vars);

// --- Vectors -------------------------------------------------------------------------------------------

struct Vzz_LbfStruct : Vzz_VarBddStruct {};
Vzz_LbfStruct *Vzz_LbfCreate(Vzz_Label var, Vzz_Bdd bdd);
Vzz_Label Vzz_LbfGetBddVar(const Vzz_LbfStruct *lbf);
Vzz_Bdd Vzz_LbfGetBdd(const Vzz_LbfStruct *lbf);  // a new reference

struct Vzz_VbfStruct : Vzz_ObjectStruct {
  Vzz_ListStruct *lbfList = nullptr;  // owned, owns its pairs
  int domain = 1;                     // a reference the vector holds
  void Release() override;
};
typedef Vzz_VbfStruct *Vzz_Vbf;

// A vector of the list's pairs, in order; the pairs are taken out of the list, left empty. A
// variable named twice aborts. The domain is 1.
Vzz_VbfStruct *Vzz_VbfCreateEmptyingLbfList(Vzz_ListStruct *lbfList);
// The same with the domain by which the functions were constrained.
Vzz_VbfStruct *Vzz_VbfCreateEmptyingLbfListOnDomain(Vzz_ListStruct *lbfList, Vzz_Bdd domain);
const Vzz_ListStruct *Vzz_VbfGetLbfList(const Vzz_VbfStruct *vbf);
// Splits the vector into an irredundant vector and a new substitution list (in *substList): a
// function that is constant c gives the pair (its variable, c); a function equal to an earlier
// kept one gives (its variable, that one's variable), and the complement of one gives (its
// variable, not that one's variable). The kept pairs stay in order, with the vector's domain.
// image(vector) == image(irredundant) and the pairs, as a state set.
Vzz_VbfStruct *Vzz_VbfGetIrredundantVbf(const Vzz_VbfStruct *vbf, Vzz_ListStruct **substList);
// The image of care (a BDD over the functions' variables) on the vector's domain: the valuations
// of the vector's variables that the functions take at some point of care and the domain.
// Empty when care and the domain do not meet.
Vzz_Bdd Vzz_VbfGetImage(const Vzz_VbfStruct *vbf, Vzz_Bdd care);
// The points of the domain whose vector of values lies in set (a BDD over the vector's variables):
// set with each variable replaced by its function, all at once, and the domain.
Vzz_Bdd Vzz_VbfGetReverseImage(const Vzz_VbfStruct *vbf, Vzz_Bdd set);
