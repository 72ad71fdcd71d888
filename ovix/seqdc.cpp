/*
 * Builds a product machine from the current machine's network and an observer netlist, then reads
 * results back in terms of the circuit alone. A netlist read from a file has its clashing names
 * changed, is crossed with the circuit, gets the reset logic and is wrapped in an OvixFsm. After
 * the cross product, a latch's name is what tells the circuit's latches from the observer's, so
 * the renaming has to come first.
 */
#include "ovix/seqdc.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ovix/fc2_support.h"
#include "ovix/interface.h"
#include "ovix/loading.h"
#include "support/run_context.h"

namespace ovix {

namespace {

// False also when the name exists in network but belongs to a vertex that is not a latch.
bool IsLatchOf(Vzz_NetworkStruct *network, const char *name) {
    Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(network, name);
    return v && Vzz_VertexTestIsLatch(v);
}

// A new combinational vertex of network, named by the kit, with an irredundant cover of f.
Vzz_VertexStruct *CombinationalOf(Vzz_NetworkStruct *network, Vzz_Bdd f) {
    Vzz_VertexStruct *v = Vzz_VertexCreateInNetwork(network, nullptr);
    Vzz_CsStruct *cover = Vzz_BddGetIrredundantCsp(f, f);
    Vzz_VertexDeclareAsCombinational(v, cover);
    Vzz_VzzDelete(cover);
    return v;
}

}  // namespace

// Only clashes with latch names are removed. Other shared names stay, because they are how the
// observer watches the circuit's signals.
void CheckRegisterNamesInNetworks(Vzz_NetworkStruct *main, Vzz_NetworkStruct *careSet) {
    for (Vzz_VertexStruct *latch : Vertices(Vzz_NetworkGetConstLatchList(main))) {
        Vzz_VertexStruct *twin = Vzz_NetworkGetVertexFromName(careSet, Vzz_VertexGetName(latch));
        if (!twin) continue;
        // The name is drawn for careSet, so it may still be taken in main; the loop draws until
        // neither network has it.
        const char *fresh = Vzz_NetworkCreateName(careSet);
        while (Vzz_NetworkGetVertexFromName(main, fresh)) fresh = Vzz_NetworkCreateName(careSet);
        Vzz_VertexChangeName(twin, fresh);
    }
}

// Looks up every name before adding anything, so a 0 return leaves product unchanged and still
// owned by the caller.
int BuildConstrainedNetwork(Vzz_NetworkStruct *product, Vzz_NetworkStruct *main, Vzz_ListStruct *names) {
    Vzz_ListStruct *literals = Vzz_SimpleListCreate();
    for (Vzz_Cell c = Vzz_ListGetFirstCell(names); c; c = Vzz_CellGetNext(c)) {
        const char *name = static_cast<const char *>(Vzz_CellGetElt(c));
        Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(product, name);
        if (!v) {
            std::cerr << "*** ovix: Error: \"" << name << "\" bad Signal name\n"
                      << "          Can not proceed the seq dc file\n";
            Vzz_VzzDelete(literals);
            return 0;
        }
        Vzz_ListAddEltLast(literals, AsPtr(Vzz_BddVarGetPosCspVar(Vzz_VertexGetBddVar(v))));
    }
    // The constraint: the disjunction of the listed signals.
    Vzz_VertexStruct *constraint = Vzz_VertexCreateInNetwork(product, nullptr);
    Vzz_CsStruct *any = Vzz_OrCspCreateFromCspVarList(literals);
    Vzz_VertexDeclareAsCombinational(constraint, any);
    Vzz_VzzDelete(any);
    Vzz_VzzDelete(literals);
    // This is the variable of the constraint vertex, not its function, so all the forced latches
    // refer to that one vertex.
    Vzz_Bdd v = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(constraint));
    // Each latch of the circuit takes its initial value under the constraint; the observer's
    // latches are left alone.
    for (Vzz_VertexStruct *latch : Vertices(Vzz_NetworkGetConstLatchList(product))) {
        if (!IsLatchOf(main, Vzz_VertexGetName(latch))) continue;
        Vzz_VertexStruct *d = Vzz_LatchVertexGetInput(latch, 0);
        // A combinational input gives its function; any other vertex, such as a latch or a primary
        // input, stands for itself as a variable.
        Vzz_Bdd f = Vzz_VertexTestIsCombinational(d) ? Vzz_CspGetBdd(Vzz_CombinationalVertexGetConstCsp(d))
                                                       : Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(d));
        // With v at 0 both forms reduce to f. With v at 1 the first gives 1 and the second, f and
        // not v, gives 0: for f = 1 and initial value 0, the latch gets 0.
        Vzz_Bdd forced = Vzz_LatchVertexGetInitialValue(latch) == 1 ? Vzz_BddOr(f, v) : Vzz_BddSubtract(f, v);
        // The latch gets a vertex of its own instead of a changed d, since d may also feed outputs
        // or latches with another initial value.
        Vzz_VertexReplaceInput(latch, d, CombinationalOf(product, forced));
        Vzz_VzzDelete(f);
        Vzz_VzzDelete(forced);
    }
    Vzz_VzzDelete(v);
    return 1;
}

OvixFsm *CreateProductOvixFsmFromSeqdcNetwork(Vzz_NetworkStruct *careSet, Vzz_ListStruct *names) {
    Vzz_FsmStruct *mainFsm = TheOvixFsmPtr->GetFsm();
    Vzz_NetworkStruct *main = Vzz_FsmGetConstNetwork(mainFsm);
    CheckRegisterNamesInNetworks(main, careSet);
    Vzz_NetworkStruct *product = nullptr;
    Vzz_ListStruct *substitutions = Vzz_SubstListCreate();
    int made = Vzz_NetworkSerialCrossProduct(main, careSet, &product, &substitutions);
    // Nothing here needs the substitutions, so they are freed before the test, for both outcomes.
    Vzz_VzzDelete(substitutions);
    // The kit has said why it refused.
    if (!made) return nullptr;
    if (!BuildConstrainedNetwork(product, main, names)) {
        Vzz_VzzDelete(product);
        return nullptr;
    }
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(product);
    Vzz_FsmStruct *fsm = nullptr;
    OvixFsm *machine = nullptr;
    try {
        // The input care set is the current machine's own; the observer acts through the product's
        // states.
        fsm = Vzz_FsmCreateUsingDefinedNetwork(product, initial, Vzz_FsmGetConstInputCareSet(mainFsm));
        machine = new OvixFsm(nullptr, product, fsm);
    } catch (...) {
        // Still null when creating the kit machine is what threw.
        if (fsm) Vzz_FsmDelete(fsm);
        Vzz_VzzDelete(initial);
        Vzz_VzzDelete(product);
        throw;
    }
    // Released on success as well: the new machine is not handed ownership of these three.
    Vzz_FsmDelete(fsm);
    Vzz_VzzDelete(initial);
    Vzz_VzzDelete(product);
    return machine;
}

OvixFsm *CreateProductOvixFsmFromSeqdcFile(const char *file, Vzz_NetworkStruct *&network, Vzz_ListStruct *names) {
    network = nullptr;
    runcontext::KeepInput(file);
    std::FILE *in = std::fopen(file, "r");
    if (!in) {
        std::cerr << "Error \"Can not open " << file << "\"\n";
        return nullptr;
    }
    std::cerr << "--- ovix: Reading sequential DC from " << file << "\n";
    network = ReadNetlist(in);
    std::fclose(in);
    if (!network) {
        SendInterfaceLine("DestroyMessage");
        SendInterfaceLine("Error " + TclQuoted(std::string(file) + ": Bad blif file"));
        SendInterfaceLine("EnableButtons");
        return nullptr;
    }
    // A null result here still leaves network set. It is not freed here, and some of its vertices
    // may have been renamed.
    return CreateProductOvixFsmFromSeqdcNetwork(network, names);
}

// Appends in the product's latch order to lists the caller has created.
void SplitProductLatchVars(Vzz_NetworkStruct *product, Vzz_NetworkStruct *main, Vzz_ListStruct *extra,
                           Vzz_ListStruct *kept) {
    for (Vzz_VertexStruct *latch : Vertices(Vzz_NetworkGetConstLatchList(product)))
        Vzz_ListAddEltLast(IsLatchOf(main, Vzz_VertexGetName(latch)) ? kept : extra,
                           AsPtr(Vzz_VertexGetBddVar(latch)));
}

Vzz_Bdd GetCircuitStatesOfProduct(OvixFsm *product, Vzz_NetworkStruct *main) {
    Vzz_NetworkStruct *productNetwork = product->GetNetwork();
    KitRef<Vzz_ListStruct> extra(Vzz_SimpleListCreate()), kept(Vzz_SimpleListCreate());
    SplitProductLatchVars(productNetwork, main, extra, kept);
    KitRef<Vzz_ListStruct> back(GetLatchSubstVarListFromNetworks(productNetwork, main));
    // Quantifying comes before renaming, while the states are still over product variables:
    // reachable pairs (s, 0) and (s, 1) of circuit and observer state both become s.
    BddRef own(Vzz_BddExist(product->GetStateSpaceBdd(), extra));
    return Vzz_BddSubst(own, back);
}

}  // namespace ovix
