// BDD variables, their literals (labels) and the operations on BDDs.
//
// A variable of the BDD package is named by a label (`Vzz_Label`); each variable also has a
// positive and a negative literal label (`Vzz_CspVar`), the literals of covers. Labels live as long
// as the kit and are compared by pointer. Lists of labels are kit lists of `Vzz_Ptr`.
#pragma once

#include <string>

#include "vuzuz/containers.h"
#include "vuzuz/kit.h"

struct Vzz_LabelStruct;
typedef const Vzz_LabelStruct *Vzz_Label;
typedef Vzz_Label Vzz_CspVar;

// --- Variables and labels ---------------------------------------------------------------------------

// A new variable, last in the order.
Vzz_Label Vzz_BddVarCreate();
// A new variable placed right after var in the order.
Vzz_Label Vzz_BddVarCreateAfterBddVar(Vzz_Label var);
// Between these two calls new variables are placed once, at the end (the outermost end of nested
// batches), where making them one at a time would have put them: one reordering for many variables.
// Comparing the order of a variable made in the batch places those made so far at once.
void Vzz_BddVarBatchBegin();
void Vzz_BddVarBatchEnd();
// Room for count more variables, made in one step: the package holds no more variables than it is
// told (each placement costs it a pass over the square of their number for each of them).
void Vzz_BddVarReserve(int count);
// The same for a pass about to make many variables one by one, unless the kit reorders: sifting
// sees the variables the package holds, so under reordering they come as they always did.
void Vzz_BddVarReserveUnlessReordering(long count);
Vzz_CspVar Vzz_BddVarGetPosCspVar(Vzz_Label var);
Vzz_CspVar Vzz_BddVarGetNegCspVar(Vzz_Label var);
// The variable of a literal (a variable label gives itself).
Vzz_Label Vzz_CspVarGetBddVar(Vzz_Label label);
int Vzz_LabelTestIsPosCspVar(Vzz_Label label);
int Vzz_LabelTestIsNegCspVar(Vzz_Label label);
// The variable's number in the BDD package (stable across reorderings).
int Vzz_LabelGetIndex(Vzz_Label label);
// Negative when a's variable comes before b's in the current order, 0 for the same variable,
// positive after. Literals compare by their variables.
int Vzz_LabelCompareOrder(Vzz_Label a, Vzz_Label b);
// The same for list sorting (elements are labels).
int Vzz_LabelCompareOrderFn(Vzz_Ptr a, Vzz_Ptr b);

// --- Constants and atoms ----------------------------------------------------------------------------

Vzz_Bdd Vzz_BddZero();
Vzz_Bdd Vzz_BddOne();
// The BDD of a variable (label of a variable or positive literal) or of a negative literal.
Vzz_Bdd Vzz_BddCreateAtomic(Vzz_Label label);

// --- Operations (each returns a new reference) ------------------------------------------------------

Vzz_Bdd Vzz_BddNot(Vzz_Bdd f);
Vzz_Bdd Vzz_BddAnd(Vzz_Bdd f, Vzz_Bdd g);
Vzz_Bdd Vzz_BddOr(Vzz_Bdd f, Vzz_Bdd g);
Vzz_Bdd Vzz_BddNor(Vzz_Bdd f, Vzz_Bdd g);
Vzz_Bdd Vzz_BddImply(Vzz_Bdd f, Vzz_Bdd g);     // not f or g
Vzz_Bdd Vzz_BddEquiv(Vzz_Bdd f, Vzz_Bdd g);     // f == g pointwise
Vzz_Bdd Vzz_BddSubtract(Vzz_Bdd f, Vzz_Bdd g);  // f and not g
Vzz_Bdd Vzz_BddIte(Vzz_Bdd f, Vzz_Bdd g, Vzz_Bdd h);

// The top variable of f and its two cofactors (new references). f must not be a constant.
void Vzz_BddDecompose(Vzz_Bdd f, Vzz_Label *var, Vzz_Bdd *thenBdd, Vzz_Bdd *elseBdd);
// The package keeps no complemented handles: every handle is positive.
int Vzz_BddTestIsPositive(Vzz_Bdd f);
int Vzz_BddTestIsConstant(Vzz_Bdd f);

// Existential quantification of the variables of vars (a list of variable or literal labels).
Vzz_Bdd Vzz_BddExist(Vzz_Bdd f, Vzz_ListStruct *vars);
// Exists vars. (f and g), without building f and g first.
Vzz_Bdd Vzz_BddExistAnd(Vzz_Bdd f, Vzz_Bdd g, Vzz_ListStruct *vars);
// Exists var. (f and g) for one variable.
Vzz_Bdd Vzz_BddExistAndVine(Vzz_Bdd f, Vzz_Bdd g, Vzz_Label var);

// Simultaneous substitution: every variable of the list's pairs (`Vzz_SubstPairCreate`, in
// vuzuz/state_set.h) is replaced by the pair's BDD in f, all at once; a pair whose BDD is a
// constant gives a cofactor. Variables absent from the list stay. A variable named twice aborts.
Vzz_Bdd Vzz_BddSubst(Vzz_Bdd f, Vzz_ListStruct *substList);

// Coudert-Madre restrict: a BDD that agrees with f wherever care holds, usually smaller; outside
// care it is anything. Restrict by 0 gives 0.
Vzz_Bdd Vzz_BddRestrict(Vzz_Bdd f, Vzz_Bdd care);
// Generalized cofactor (constrain): agrees with f on c, and maps each point outside c to the
// value of f at the point of c nearest in the order's distance, so that the range of a vector of
// functions all constrained by the same c is the image of c under the vector. Constrain by 0
// gives 0: an image of a set must not be taken through functions constrained by an empty set.
Vzz_Bdd Vzz_BddGeneralizedCofactor(Vzz_Bdd f, Vzz_Bdd c);

// Compatible projection of relation r onto vars: for each valuation of the other variables that r
// relates to some valuation of vars, keeps exactly one of those, the least in the variable order
// (0 before 1, the first variable of the order the most significant). For an equivalence relation
// E(x, y), the projection onto x picks for every y the least member of y's class: the same for all
// members of a class, so exists y. of it holds one representative per class.
Vzz_Bdd Vzz_BddCProjectRelation(Vzz_Bdd r, Vzz_ListStruct *vars);

// --- Queries that build nothing ----------------------------------------------------------------------

// Vzz_BddOne() when f and g meet, else Vzz_BddZero(); no node is built.
Vzz_Bdd Vzz_BddTestAnd(Vzz_Bdd f, Vzz_Bdd g);
// 1 when f implies g, else 0; no node is built.
int Vzz_BddTestImply(Vzz_Bdd f, Vzz_Bdd g);
// 1 when f xor g is not the zero function (f and g differ somewhere), else 0. Handles are
// canonical, so this compares handles.
int Vzz_BddTestXor(Vzz_Bdd f, Vzz_Bdd g);

// 1 when g is the complement of f (they differ at every point), else 0; no node is built.
int Vzz_BddTestIsComplement(Vzz_Bdd f, Vzz_Bdd g);
// The variables f depends on, as a new list of variable labels in the order.
Vzz_ListStruct *Vzz_BddGetSupport(Vzz_Bdd f);
// Number of nodes of f, the constant leaves included.
long Vzz_VzzGetSize(Vzz_Bdd f);
// Number of valuations of the listed variables for which f holds for some valuation of the other
// variables (the onset of exists-others f, counted over vars), as a double.
double Vzz_BddGetOnsetSize(Vzz_Bdd f, Vzz_ListStruct *vars);
// The same count, exact at any size, in decimal.
std::string Vzz_BddGetOnsetSizeText(Vzz_Bdd f, Vzz_ListStruct *vars);

// The least onset minterm of f over vars: a new list with one literal per variable of vars, in
// the list's order. Least means: variables taken in the BDD order, 0 before 1; the variables of
// f that are not in vars are quantified first. f must not be 0.
Vzz_ListStruct *Vzz_BddGetOnsetMinterm(Vzz_Bdd f, Vzz_ListStruct *vars);
// The literals of minterm (a list of literals) whose variables are in vars, in minterm's order.
Vzz_ListStruct *Vzz_MintermProjectOntoBddVarList(Vzz_ListStruct *minterm, Vzz_ListStruct *vars);

// Onset paths: every path of f to the 1 leaf, trying the 0 branch of each node before its 1
// branch. The callback gets the path's literals as a list, the deepest variable first (the list is
// the kit's: copy it to keep it), and returns 1 to go on or 0 to stop. Returns 1 when every path
// was visited, 0 when the callback stopped. Reordering waits until the walk ends.
typedef int (*Vzz_BddEnumFn)(Vzz_ListStruct *cube, Vzz_Ptr closure);
int Vzz_BddEnumOnsetPaths(Vzz_Bdd f, Vzz_BddEnumFn fn, Vzz_Ptr closure);
// The first such path, as a new list of literals, deepest variable first. f must not be 0.
Vzz_ListStruct *Vzz_BddGetOnsetCube(Vzz_Bdd f);
