// Causality component by component (-tvf_on_local_inputs): each strongly connected component of
// the combinational graph, in topological order, takes its three-valued fixpoint over its own
// inputs as free variables; the result is then written over the primary inputs and registers by
// putting in, for each local input, the function already found for it. Only these functions cross
// the borders of the components, not the three-valued information.
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "causality/causal.h"

namespace vetch {

namespace {

Vzz_Ptr AsPtr(Vzz_Bdd bdd) { return reinterpret_cast<Vzz_Ptr>(bdd); }
Vzz_Bdd AsBdd(Vzz_Ptr ptr) { return reinterpret_cast<Vzz_Bdd>(ptr); }

// Vertex to BDD: the function of each vertex, over the primary inputs and registers, where it is
// defined. The table owns its BDDs.
Vzz_HashTableStruct *BddTableCreate() {
    Vzz_HashTableStruct *table = Vzz_SimpleHashTableCreate();
    Vzz_HashTableSetFreeFn(table, Vzz_BddFreeFn);
    return table;
}

// The table takes over bdd, releasing the vertex's earlier function.
void BddTableSet(Vzz_HashTableStruct *table, Vzz_Vertex vertex, Vzz_Bdd bdd) {
    Vzz_HashTableAddElt(table, vertex, AsPtr(bdd));
}

Vzz_Bdd BddTableGet(Vzz_HashTableStruct *table, Vzz_Vertex vertex) {
    Vzz_Ptr found = nullptr;
    if (!Vzz_HashTableGetElt(table, vertex, &found))
        Vzz_AssertionFailed("Vzz_HashTableGetElt(vtxToBddTable, vertex, &bdd)", "sccsim", __LINE__);
    return AsBdd(found);
}

struct Components {
    std::vector<std::vector<Vzz_Vertex>> members;  // in topological order
};

Components SortedComponents(ScNetwork *scNetwork) {
    Components components;
    components.members = scNetwork->sccComponents;
    return components;
}

// The pair of one vertex's functions rewritten through the substitution and constrained to the
// states reached so far.
Tvf Compose(Tvf tvf, Vzz_ListStruct *substitution, Vzz_Bdd actualStates) {
    Vzz_Bdd parts[2] = {tvf->positive, tvf->negative};
    Vzz_Bdd composed[2];
    for (int k = 0; k < 2; k++) {
        Vzz_Bdd put = Vzz_BddSubst(parts[k], substitution);
        composed[k] = actualStates ? Vzz_BddGeneralizedCofactor(put, actualStates) : Vzz_VzzIdentity(put);
        Vzz_VzzDelete(put);
    }
    Tvf result = TvfCreate(composed[0], composed[1]);
    Vzz_VzzDelete(composed[0]);
    Vzz_VzzDelete(composed[1]);
    return result;
}

// One component: its fixpoint over its local inputs, then its functions over the primary inputs
// and registers into bddTable; its undefined points are added to unstable.
void EvaluateComponent(const ScNetwork *scNetwork, const std::vector<Vzz_Vertex> &members,
                       Vzz_HashTableStruct *bddTable, Vzz_HashTableStruct *tvfTable, Vzz_Bdd *unstable) {
    if (members.size() == 1) {
        Vzz_Vertex only = members[0];
        if (Vzz_VertexTestIsCombinationalInput(only) || Vzz_VertexTestIsClock(only)) {
            BddTableSet(bddTable, only, Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(only)));
            return;
        }
        if (Vzz_VertexGetFanin(only).empty()) {
            if (!(Vzz_VertexTestIsCombinational(only) == 1L))
                Vzz_AssertionFailed("Vzz_VertexTestIsCombinational(sccVtx) == 1L", "sccsim", __LINE__);
            BddTableSet(bddTable, only, Vzz_CspGetBdd(Vzz_CombinationalVertexGetConstCsp(only)));
            return;
        }
    }
    std::unordered_set<Vzz_Vertex> inside(members.begin(), members.end());
    std::vector<Vzz_Vertex> localInputs;
    std::unordered_set<Vzz_Vertex> seen;
    for (Vzz_Vertex vertex : members)
        for (Vzz_Vertex fanin : Vzz_VertexGetFanin(vertex))
            if (!inside.count(fanin) && seen.insert(fanin).second) localInputs.push_back(fanin);
    for (Vzz_Vertex vertex : members) Vzz_HashTableAddElt(tvfTable, vertex, TvfBottom());
    for (Vzz_Vertex input : localInputs) Vzz_HashTableAddElt(tvfTable, input, TvfCreateAtomic(Vzz_VertexGetBddVar(input)));

    // The least fixpoint: a vertex whose value changes sends its readers inside the component back
    // to the worklist.
    std::vector<Vzz_Vertex> work(members.begin(), members.end());
    std::unordered_set<Vzz_Vertex> waiting(members.begin(), members.end());
    for (std::size_t next = 0; next < work.size(); next++) {
        Vzz_Vertex vertex = work[next];
        waiting.erase(vertex);
        if (!Vzz_VertexTestIsCombinational(vertex) || !Vzz_CombinationalVertexGetConstCsp(vertex))
            Vzz_AssertionFailed("pla != (Vzz_Cs) NULL", "sccsim", __LINE__);
        Tvf fresh = DefaultVertexFn(vertex, tvfTable, scNetwork);
        Vzz_Ptr stored = nullptr;
        Vzz_HashTableGetElt(tvfTable, vertex, &stored);
        if (TvfTestEquiv(fresh, static_cast<Tvf>(stored))) {
            TvfDelete(fresh);
            continue;
        }
        Vzz_HashTableAddElt(tvfTable, vertex, fresh);
        for (Vzz_Vertex reader : Vzz_VertexGetFanout(vertex))
            if (inside.count(reader) && waiting.insert(reader).second) work.push_back(reader);
    }

    // The local inputs' functions put in; what stays undefined is unstable.
    Vzz_ListStruct *substitution = Vzz_SubstListCreate();
    for (Vzz_Vertex input : localInputs)
        Vzz_ListAddEltLast(substitution, Vzz_SubstPairCreate(Vzz_VertexGetBddVar(input), BddTableGet(bddTable, input)));
    for (Vzz_Vertex vertex : members) {
        Vzz_Ptr stored = nullptr;
        Vzz_HashTableGetElt(tvfTable, vertex, &stored);
        Tvf composed = Compose(static_cast<Tvf>(stored), substitution, scNetwork->actualStates);
        Vzz_Bdd bottom = TvfGetBotFn(composed);
        Vzz_Bdd more = Vzz_BddOr(*unstable, bottom);
        Vzz_VzzDelete(bottom);
        Vzz_VzzDelete(*unstable);
        *unstable = more;
        BddTableSet(bddTable, vertex, Vzz_VzzIdentity(composed->positive));
        TvfDelete(composed);
    }
    Vzz_VzzDelete(substitution);
    for (Vzz_Vertex vertex : members) Vzz_HashTableRemoveElt(tvfTable, vertex);
    for (Vzz_Vertex input : localInputs) Vzz_HashTableRemoveElt(tvfTable, input);
}

// The machine over the functions found; the test keeps no three-valued table, so the cyclic
// machine is this one. Made once.
void BuildSccFsm(ScNetwork *scNetwork) {
    if (scNetwork->fsmBuilt) return;
    scNetwork->fsmBuilt = true;
    Vzz_HashTableStruct *bddTable = scNetwork->sccBddTable;
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(scNetwork->network);
    if (scNetwork->settings.keepStructure) {
        scNetwork->rootList.clear();
        ScNetworkBuildRootList(scNetwork);
        for (Vzz_Vertex action : scNetwork->cutActionList) scNetwork->rootList.push_back(action);
        for (Vzz_Vertex vertex : scNetwork->rootList) {
            Vzz_Ptr f = nullptr;
            if (!Vzz_VertexTestIsCombinational(vertex) || !Vzz_HashTableGetElt(bddTable, vertex, &f)) continue;
            RedeclareAsFunction(vertex, AsBdd(f));
        }
        scNetwork->fsm = Vzz_FsmCreateUsingBddsAndDefinedNetwork(scNetwork->network, initial, scNetwork->inputCareSet, bddTable);
    } else {
        // Only the functions of the combinational inputs and outputs stay.
        Vzz_ListStruct *outputs = Vzz_NetworkGetCombinationalOutputList(scNetwork->network);
        std::vector<Vzz_Vertex> outputList = VertexVector(outputs);
        std::unordered_set<Vzz_Vertex> kept(outputList.begin(), outputList.end());
        Vzz_VzzDelete(outputs);
        for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network)))
            if (Vzz_VertexTestIsCombinational(vertex) && !Vzz_VertexTestIsCombinationalInput(vertex) &&
                !kept.count(vertex))
                Vzz_HashTableRemoveElt(bddTable, vertex);
        Vzz_DefinedNetworkDeclareAsSkeleton(scNetwork->network);
        scNetwork->fsm = Vzz_FsmCreateUsingBddsAndSkeletonNetwork(scNetwork->network, initial, scNetwork->inputCareSet, bddTable);
    }
    Vzz_CbfDelete(initial);
}

// What the order of the actions asks of this test: the conditions are the functions found; a
// cycle of actions is reported on the machine over them.
Vzz_Bdd ConditionFromBddTable(Vzz_Vertex vertex, ScNetwork *scNetwork) {
    Vzz_HashTableStruct *bddTable = scNetwork->sccBddTable;
    Vzz_Ptr f = nullptr;
    if (!bddTable || !Vzz_HashTableGetElt(bddTable, vertex, &f)) return Vzz_BddOne();
    return Vzz_VzzIdentity(AsBdd(f));
}

void ReportOnSccFsm(FILE *stream, ScNetwork *scNetwork, Vzz_ListStruct *rings, Vzz_Bdd target, const char *message) {
    BuildSccFsm(scNetwork);
    ScNetworkReportCausalityError(stream, scNetwork, rings, target, message);
}

void ErrorValuesOnSccFsm(ScNetwork *scNetwork, Vzz_ListStruct *rings, Vzz_Bdd target) {
    BuildSccFsm(scNetwork);
    ScNetworkComputeErrorValues(scNetwork, rings, target);
}

// One pass over the components (members in topological order) with the functions into bddTable;
// 1 when no unstable state lies in states, the unstable domain in *unstableDomain either way.
int NetworkComputeBddsWithSCCIncrement(ScNetwork *scNetwork, const Vzz_CbfStruct *states,
                                       const std::vector<std::vector<Vzz_Vertex>> &components,
                                       Vzz_HashTableStruct *bddTable, Vzz_Bdd *unstableDomain) {
    Vzz_HashTableStruct *tvfTable = Vzz_SimpleHashTableCreate();
    Vzz_HashTableSetFreeFn(tvfTable, Vzz_ObjectFreeFn);
    *unstableDomain = Vzz_BddZero();
    for (const auto &members : components) EvaluateComponent(scNetwork, members, bddTable, tvfTable, unstableDomain);
    Vzz_VzzDelete(tvfTable);
    Vzz_CbfStruct *unstable = ScNetworkGetUnstableStatesNtk(scNetwork, *unstableDomain);
    Vzz_CbfStruct *met = Vzz_CbfAnd(unstable, states);
    int stable = Vzz_CbfTestIsZero(met);
    Vzz_CbfDelete(met);
    Vzz_CbfDelete(unstable);
    return stable;
}

}  // namespace

int ScNetworkTestIsCausalWithSCCIncrement(ScNetwork *scNetwork, int, Vzz_Bdd *unstableDomain,
                                          Vzz_ListStruct **stateRings) {
    Vzz_HashTableStruct *bddTable = BddTableCreate();
    Components components = SortedComponents(scNetwork);
    Vzz_ListStruct *registers = VarsOf(VertexVector(Vzz_NetworkGetConstLatchList(scNetwork->network)));
    Vzz_CbfStruct *reached = Vzz_NetworkGetInitialStateSet(scNetwork->network);
    Vzz_CbfStruct *fresh = Vzz_CbfCreateFromCbf(reached);
    Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    Vzz_Bdd domain = Vzz_BddZero();
    int verdict = 1;
    for (long n = 0; !Vzz_CbfTestIsZero(fresh); n++) {
        VetchTrace(Format("Begin Iteration %3ld.", n));
        Vzz_Bdd reachedBdd = Vzz_CbfGetEquivalentBdd(reached);
        Vzz_VzzDelete(scNetwork->actualStates);
        scNetwork->actualStates = Vzz_BddAnd(reachedBdd, scNetwork->inputCareSet);
        Vzz_VzzDelete(reachedBdd);
        Vzz_VzzDelete(domain);
        verdict = NetworkComputeBddsWithSCCIncrement(scNetwork, reached, components.members, bddTable, &domain);
        if (!verdict) {
            // The previous frontier passed the previous iteration: it passes this one too.
            if (Vzz_ListGetSize(rings) > 0) {
                auto *last = static_cast<Vzz_CbfStruct *>(Vzz_CellGetElt(Vzz_ListGetLastCell(rings)));
                Vzz_Bdd lastDomain = Vzz_BddZero();
                int again = NetworkComputeBddsWithSCCIncrement(scNetwork, last, components.members, bddTable, &lastDomain);
                Vzz_VzzDelete(lastDomain);
                if (!(again == 1L))
                    Vzz_AssertionFailed("NetworkComputeBddsWithSCCIncrement(scntk, lastStableStates, sortedDagVertices, "
                                        "dagVtxToSccTable, &lastUnstableDomain) == 1L",
                                        "sccsim", __LINE__);
            }
            Vzz_ListAddEltLast(rings, Vzz_CbfCreateFromCbf(fresh));
            break;
        }
        Vzz_ListAddEltLast(rings, Vzz_CbfCreateFromCbf(fresh));
        VetchTrace("Begin next states computation.");
        Vzz_CbfStruct *image = RegisterImage(scNetwork, reached, [bddTable](Vzz_Vertex input) {
            return BddTableGet(bddTable, input);
        });
        Vzz_CbfStruct *next = Vzz_CbfSubtract(image, reached);
        Vzz_CbfStruct *all = Vzz_CbfOr(reached, next);
        for (Vzz_CbfStruct *set : {image, fresh, reached}) Vzz_CbfDelete(set);
        fresh = next;
        reached = all;
        if (scNetwork->settings.trace) {  // counting the states is only for the trace
            VetchTrace(Format("New States:       %.0f", Vzz_CbfGetOnsetSize(fresh, registers)));
            VetchTrace(Format("Reachable States: %.0f", Vzz_CbfGetOnsetSize(reached, registers)));
        }
        EndIteration(n);
    }
    Vzz_CbfDelete(fresh);
    StoreReachability(scNetwork, reached, Vzz_VzzIdentity(rings));

    scNetwork->sccBddTable = bddTable;
    if (verdict) {
        OrderingServices services;
        services.conditionOfVertex = ConditionFromBddTable;
        services.buildReachableStateSet = ScNetworkBuildReachableStateSet;  // the states are known
        services.reportCausalityError = ReportOnSccFsm;
        services.computeErrorValues = ErrorValuesOnSccFsm;
        OrderActions(scNetwork, &services);
    }
    BuildSccFsm(scNetwork);
    scNetwork->sccBddTable = nullptr;

    if (verdict) {
        Vzz_FsmStoreReachabilityInfo(scNetwork->fsm, reached, rings);
        Vzz_VzzDelete(domain);
        Vzz_VzzDelete(scNetwork->stateRings);
        scNetwork->stateRings = nullptr;
    } else {
        *unstableDomain = domain;
        *stateRings = Vzz_VzzIdentity(rings);
    }
    Vzz_VzzDelete(rings);
    Vzz_CbfDelete(reached);
    Vzz_VzzDelete(registers);
    Vzz_VzzDelete(bddTable);
    return verdict;
}

}  // namespace vetch
