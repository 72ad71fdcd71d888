// The kit's benchmark driver, run by bench/vuzuz (one size per process, so that the peak node count
// is the size's own):
//   vuzuz_bench counter N   image of the transition vector of an N-bit counter, from every state
//                           and from state 0
//   vuzuz_bench isop N      irredundant cover of a random function of N variables (seed fixed)
//   vuzuz_bench reach FILE  reachability of the state machine of a blif file (bench/vuzuz-reach)
// Each prints one line: the size, the result's measure, the processor seconds and the peak number of
// nodes the BDD package held.
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "vuzuz/vuzuz.h"

namespace {

// The list of n variables' labels.
Vzz_ListStruct *VarList(const std::vector<Vzz_Label> &vars) {
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  for (Vzz_Label v : vars) Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(v));
  return list;
}

int Counter(int n) {
  std::vector<Vzz_Label> s;
  for (int i = 0; i < n; ++i) s.push_back(Vzz_BddVarCreate());
  Vzz_ListStruct *pairs = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  Vzz_Bdd carry = Vzz_BddOne();
  for (int i = 0; i < n; ++i) {
    Vzz_Bdd x = Vzz_BddCreateAtomic(s[std::size_t(i)]);
    Vzz_Bdd same = Vzz_BddEquiv(x, carry);
    Vzz_Bdd next = Vzz_BddNot(same);  // x xor carry
    Vzz_ListAddEltLast(pairs, Vzz_LbfCreate(s[std::size_t(i)], next));
    Vzz_Bdd nextCarry = Vzz_BddAnd(carry, x);
    for (Vzz_Bdd b : {x, same, next, carry}) Vzz_VzzDelete(b);
    carry = nextCarry;
  }
  Vzz_VzzDelete(carry);
  Vzz_VbfStruct *vector = Vzz_VbfCreateEmptyingLbfList(pairs);
  Vzz_Bdd all = Vzz_VbfGetImage(vector, Vzz_BddOne());
  Vzz_Bdd zero = Vzz_BddOne();
  for (Vzz_Label v : s) {
    Vzz_Bdd literal = Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(v));
    Vzz_Bdd next = Vzz_BddAnd(zero, literal);
    Vzz_VzzDelete(literal);
    Vzz_VzzDelete(zero);
    zero = next;
  }
  Vzz_Bdd one = Vzz_VbfGetImage(vector, zero);
  Vzz_ListStruct *vars = VarList(s);
  double states = Vzz_BddGetOnsetSize(all, vars), successors = Vzz_BddGetOnsetSize(one, vars);
  Vzz_TransactionStats stats = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent());
  std::printf("counter n=%-4d image states=%-12.6g image of 0: %.0f state  %8.3f s  peak nodes %ld\n", n,
              states, successors, stats.processorSeconds, stats.peakNodes);
  return states == std::ldexp(1.0, n) && successors == 1 ? 0 : 1;
}

int Isop(int n) {
  std::vector<Vzz_Label> x;
  for (int i = 0; i < n; ++i) x.push_back(Vzz_BddVarCreate());
  // Bottom-up from a random truth table: level i joins pairs of functions of the variables below.
  std::mt19937_64 rng(12345);
  std::vector<Vzz_Bdd> layer;
  for (std::size_t m = 0; m < (std::size_t(1) << n); ++m)
    layer.push_back(rng() & 1 ? Vzz_BddOne() : Vzz_BddZero());
  for (int i = n - 1; i >= 0; --i) {
    Vzz_Bdd v = Vzz_BddCreateAtomic(x[std::size_t(i)]);
    std::vector<Vzz_Bdd> up;
    for (std::size_t k = 0; k < layer.size(); k += 2) {
      up.push_back(Vzz_BddIte(v, layer[k + 1], layer[k]));
      Vzz_VzzDelete(layer[k]);
      Vzz_VzzDelete(layer[k + 1]);
    }
    Vzz_VzzDelete(v);
    layer.swap(up);
  }
  Vzz_Bdd f = layer.front();
  Vzz_CsStruct *cover = Vzz_BddGetIrredundantCsp(f, f);
  Vzz_Bdd back = Vzz_CspGetBdd(cover);
  Vzz_TransactionStats stats = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent());
  std::printf("isop    n=%-4d %7ld BDD nodes  %8ld cubes %9ld literals  %8.3f s  peak nodes %ld\n", n,
              Vzz_VzzGetSize(f), Vzz_CspGetCubeCount(cover), Vzz_CspGetLiteralCount(cover),
              stats.processorSeconds, stats.peakNodes);
  return back == f ? 0 : 1;
}

int Reach(const char *path) {
  std::FILE *file = std::fopen(path, "r");
  if (!file) {
    std::perror(path);
    return 2;
  }
  Vzz_NetworkStruct *network = Vzz_BlifFileRead(file);
  std::fclose(file);
  if (!network) return 1;
  Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(network);
  Vzz_FsmStruct *fsm = Vzz_FsmCreateUsingDefinedNetwork(network, initial, Vzz_BddOne());
  Vzz_VzzDelete(Vzz_FsmOrderCombinationalInputs(fsm));
  Vzz_FsmBuildVertexToBddTable(fsm);
  double start = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).processorSeconds;
  Vzz_FsmBuildReachabilityInfo(fsm);
  Vzz_TransactionStats stats = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent());
  Vzz_ListStruct *latches = Vzz_SimpleListCreate();
  const Vzz_ListStruct *list = Vzz_NetworkGetConstLatchList(network);
  for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
    Vzz_ListAddEltLast(latches, const_cast<Vzz_LabelStruct *>(
                                    Vzz_VertexGetBddVar(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)))));
  std::printf("reach states=%.0f rings=%ld seconds=%.3f peak=%ld\n",
              Vzz_CbfGetOnsetSize(Vzz_FsmGetConstReachableStates(fsm), latches),
              Vzz_ListGetSize(Vzz_FsmGetConstReachableTrace(fsm)), stats.processorSeconds - start, stats.peakNodes);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "reach") == 0) {
    try {
      Vzz_UtilLibInit();
      Vzz_VzzLibInit();
      Vzz_TransactionSetCurrent(Vzz_TransactionCreateFromTransaction(nullptr, -1));
      return Reach(argv[2]);
    } catch (const Vzz_Failure &) {
      return 1;
    }
  }
  if (argc != 3 || (std::strcmp(argv[1], "counter") && std::strcmp(argv[1], "isop"))) {
    std::fprintf(stderr, "usage: %s counter|isop N | reach FILE\n", argv[0]);
    return 2;
  }
  int n = std::atoi(argv[2]);
  if (n < 1 || n > (std::strcmp(argv[1], "isop") ? 100000 : 26)) {
    std::fprintf(stderr, "%s: size %s out of range\n", argv[0], argv[2]);
    return 2;
  }
  try {
    Vzz_UtilLibInit();
    Vzz_VzzLibInit();
    Vzz_TransactionSetCurrent(Vzz_TransactionCreateFromTransaction(nullptr, -1));
    return std::strcmp(argv[1], "counter") == 0 ? Counter(n) : Isop(n);
  } catch (const Vzz_Failure &) {
    return 1;
  }
}
