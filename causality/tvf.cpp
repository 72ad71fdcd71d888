// Three-valued functions held as pairs of BDDs, and their algebra.
#include <cstring>

#include "causality/causal.h"

namespace vetch {

// Represents a three-valued function by two BDDs: where it is 1 and where it is 0; where neither
// holds it is undetermined. Each pair holds its own references, and the operations return a new
// pair while leaving their operands to the caller. TvfTake lets them hand over freshly built BDDs
// without leaking a reference.
void TvfStruct::Release() {
    Vzz_VzzDelete(positive);
    Vzz_VzzDelete(negative);
    positive = negative = 0;
}

Tvf TvfCreate(Vzz_Bdd positive, Vzz_Bdd negative) {
    auto *tvf = new TvfStruct;
    tvf->positive = Vzz_VzzIdentity(positive);
    tvf->negative = Vzz_VzzIdentity(negative);
    return tvf;
}

// A pair that takes over the two references it is given.
static Tvf TvfTake(Vzz_Bdd positive, Vzz_Bdd negative) {
    Tvf tvf = TvfCreate(positive, negative);
    Vzz_VzzDelete(positive);
    Vzz_VzzDelete(negative);
    return tvf;
}

Tvf TvfCreateFromTvf(Tvf tvf) { return TvfCreate(tvf->positive, tvf->negative); }

void TvfDelete(Tvf tvf) { Vzz_VzzDelete(tvf); }

Vzz_Bdd TvfGetPosFn(Tvf tvf) { return Vzz_VzzIdentity(tvf->positive); }
Vzz_Bdd TvfGetBotFn(Tvf tvf) { return Vzz_BddNor(tvf->positive, tvf->negative); }

Tvf TvfCreateAtomic(Vzz_Label var) {
    // The two halves use separate variables, so an unknown value can be expressed by both being 0.
    return TvfTake(Vzz_BddCreateAtomic(Vzz_BddVarGetPosCspVar(var)), Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(var)));
}

Tvf TvfOne() { return TvfCreate(Vzz_BddOne(), Vzz_BddZero()); }
Tvf TvfZero() { return TvfCreate(Vzz_BddZero(), Vzz_BddOne()); }
Tvf TvfBottom() { return TvfCreate(Vzz_BddZero(), Vzz_BddZero()); }

Tvf TvfNot(Tvf tvf) { return TvfCreate(tvf->negative, tvf->positive); }

// One 0 decides the result: 0 and undetermined gives 0, while 1 and undetermined stays
// undetermined.
Tvf TvfParallelAnd(Tvf a, Tvf b) {
    return TvfTake(Vzz_BddAnd(a->positive, b->positive), Vzz_BddOr(a->negative, b->negative));
}

Tvf TvfParallelOr(Tvf a, Tvf b) {
    return TvfTake(Vzz_BddOr(a->positive, b->positive), Vzz_BddAnd(a->negative, b->negative));
}

// Unlike the parallel form, 0 and undetermined stays undetermined: with a = 0 and b unknown,
// bDefined is 0, so left and right are both 0.
Tvf TvfStrictAnd(Tvf a, Tvf b) {
    // 0 only where one side is 0 and the other is defined.
    Vzz_Bdd aDefined = Vzz_BddOr(a->positive, a->negative), bDefined = Vzz_BddOr(b->positive, b->negative);
    Vzz_Bdd left = Vzz_BddAnd(a->negative, bDefined), right = Vzz_BddAnd(b->negative, aDefined);
    Vzz_Bdd negative = Vzz_BddOr(left, right);
    for (Vzz_Bdd f : {aDefined, bDefined, left, right}) Vzz_VzzDelete(f);
    return TvfTake(Vzz_BddAnd(a->positive, b->positive), negative);
}

// Stable means the halves are complements, leaving no point undetermined.
int TvfTestIsStable(Tvf tvf) { return Vzz_BddTestIsComplement(tvf->positive, tvf->negative); }

int TvfTestEquiv(Tvf a, Tvf b) { return a->positive == b->positive && a->negative == b->negative ? 1 : 0; }

Vzz_Bdd BddCreateFromTvf(Tvf tvf) {
    if (!TvfTestIsStable(tvf)) Vzz_AssertionFailed("TvfTestIsStable(tvf)", "tvfutil", __LINE__);
    return TvfGetPosFn(tvf);
}

// Returns 1, 0, or 2 for undetermined. The minterm must lie wholly inside one of the three
// regions; one that straddles two aborts the transaction.
int TvfGetValueOnMinterm(Tvf tvf, Vzz_Bdd m) {
    if (Vzz_BddTestImply(m, tvf->positive)) return 1;
    if (Vzz_BddTestImply(m, tvf->negative)) return 0;
    Vzz_Bdd bottom = TvfGetBotFn(tvf);
    int inside = Vzz_BddTestImply(m, bottom);
    Vzz_VzzDelete(bottom);
    if (inside) return 2;
    Vzz_TransactionAbort("minterm is not in tvf domain\n");
}

Vzz_Bdd MintermsGetIntersectionAsBdd(Vzz_ListStruct *first, Vzz_ListStruct *second) {
    Vzz_CsStruct *a = Vzz_AndCspCreateFromCspVarList(first), *b = Vzz_AndCspCreateFromCspVarList(second);
    Vzz_CsStruct *product = Vzz_CspUnionCrossProduct(a, b);
    // The BDD is obtained before the covers are deleted, and it is the caller's to release.
    Vzz_Bdd result = Vzz_CspGetBdd(product);
    Vzz_VzzDelete(a);
    Vzz_VzzDelete(b);
    Vzz_VzzDelete(product);
    return result;
}

}  // namespace vetch
