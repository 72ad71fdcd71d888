// The road of a constructive cyclic network: its pre-processing, the state machine over the
// three-valued functions, the acyclic network written from it, the optional optimisation and the
// BDD dump.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "causality/causal.h"
#include "support/output_files.h"

namespace vetch {

// The vertex's cover becomes the irredundant cover of f.
void RedeclareAsFunction(Vzz_Vertex vertex, Vzz_Bdd f) {
    if (Vzz_VertexTestIsCombinational(vertex)) Vzz_CombinationalVertexUndeclare(vertex);
    Vzz_CsStruct *cover = Vzz_BddGetIrredundantCsp(f, f);
    Vzz_VertexDeclareAsCombinational(vertex, cover);
    Vzz_VzzDelete(cover);
}

namespace {

// The vertices of the single check that keep their covers when the covers are remade from the
// machine's functions (see CoversFromTable): the checks written as chains, and the global vertex.
std::unordered_set<Vzz_Vertex> ChecksKeptWhole(ScNetwork *scNetwork) {
    std::unordered_set<Vzz_Vertex> checks;
    for (const char *name : scNetwork->singleList) {
        Vzz_Vertex check = Vzz_NetworkGetVertexFromName(scNetwork->network, name);
        if (!check || !Vzz_VertexTestIsCombinational(check)) continue;
        ScInfo *info = ScNetworkGetScInfoOfVertex(check, scNetwork);
        if (!info || WrittenAsChain(info->kind, Vzz_CombinationalVertexGetConstCsp(check))) checks.insert(check);
    }
    return checks;
}

// The positive functions of the combinational outputs: a new table of BDD references.
Vzz_HashTableStruct *PositiveFunctionTable(ScNetwork *scNetwork) {
    Vzz_HashTableStruct *table = Vzz_SimpleHashTableCreate();
    Vzz_HashTableSetFreeFn(table, Vzz_BddFreeFn);
    Vzz_ListStruct *outputs = Vzz_NetworkGetCombinationalOutputList(scNetwork->network);
    for (Vzz_Vertex vertex : VertexVector(outputs)) {
        if (Vzz_VertexTestIsClock(vertex)) continue;
        Vzz_HashTableAddElt(table, vertex, reinterpret_cast<Vzz_Ptr>(TvfGetPosFn(ScNetworkGetTvfOfVertex(vertex, scNetwork))));
    }
    Vzz_VzzDelete(outputs);
    return table;
}

// Every vertex the machine has a function for, other than its inputs, registers and clocks, takes
// that function as its cover: covers over the inputs and registers leave no cycle.
//
// The single check's vertices (each signal's check and the global one) are the exception: over the
// inputs and registers, "at most one of the emitters" has a cover that grows with the square of the
// emitters, and its remaking with a higher power still. They keep their covers over the emitters,
// which are remade like any other vertex, so that they still read only vertices over the inputs and
// registers and the ssc writes each check as its chain. A check that reads a vertex left as it was
// (one the machine has no function for) takes its function too, as it may close a cycle.
void CoversFromTable(ScNetwork *scNetwork) {
    Vzz_HashTableStruct *table = Vzz_FsmGetConstVertexToBddTable(scNetwork->fsm);
    std::unordered_set<Vzz_Vertex> checks = ChecksKeptWhole(scNetwork);
    for (auto &entry : scNetwork->skeletonCheckCovers) checks.insert(entry.first);
    std::unordered_set<Vzz_Vertex> remade;
    std::vector<std::pair<Vzz_Vertex, Vzz_Bdd>> kept;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network))) {
        if (Vzz_VertexTestIsCombinationalInput(vertex) || Vzz_VertexTestIsClock(vertex)) continue;
        Vzz_Ptr f = nullptr;
        if (!Vzz_HashTableGetElt(table, vertex, &f)) continue;
        if (checks.count(vertex)) {
            kept.push_back({vertex, reinterpret_cast<Vzz_Bdd>(f)});
            continue;
        }
        RedeclareAsFunction(vertex, reinterpret_cast<Vzz_Bdd>(f));
        remade.insert(vertex);
    }
    auto readable = [&](Vzz_Vertex fanin) {
        return fanin && (remade.count(fanin) || checks.count(fanin) || Vzz_VertexTestIsCombinationalInput(fanin));
    };
    for (auto [check, f] : kept) {
        if (Vzz_VertexTestIsCombinational(check)) {
            const std::vector<Vzz_Vertex> &fanins = Vzz_VertexGetFanin(check);
            if (!std::all_of(fanins.begin(), fanins.end(), readable)) RedeclareAsFunction(check, f);
            continue;
        }
        // A skeleton's check takes back the cover it had.
        const ScNetwork::CheckCover &saved = scNetwork->skeletonCheckCovers[check];
        bool overRemade = true;
        for (Vzz_Label literal : saved.literals)
            overRemade = overRemade && readable(Vzz_NetworkGetVertexFromBddVar(scNetwork->network, Vzz_CspVarGetBddVar(literal)));
        if (!overRemade) {
            RedeclareAsFunction(check, f);
            continue;
        }
        Vzz_CsStruct *cover = nullptr;
        if (saved.eachLeavingOneOut) {
            cover = Vzz_CspCreateEachLeavingOneOut(saved.literals);
        } else {
            Vzz_ListStruct *literals = Vzz_SimpleListCreate();
            for (Vzz_Label literal : saved.literals)
                Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(literal));
            cover = Vzz_AndCspCreateFromCspVarList(literals);
            Vzz_VzzDelete(literals);
        }
        Vzz_VertexDeclareAsCombinational(check, cover);
        Vzz_VzzDelete(cover);
    }
    scNetwork->skeletonCheckCovers.clear();
}

void FsmBuildKeepingStructure(ScNetwork *scNetwork, Vzz_CbfStruct *initial) {
    scNetwork->rootList.clear();
    ScNetworkBuildRootList(scNetwork);
    Vzz_HashTableStruct *table = PositiveFunctionTable(scNetwork);
    // The test actions of the cyclic components take their functions too, so each is computed
    // from the inputs and registers.
    scNetwork->rootList.insert(scNetwork->rootList.end(), scNetwork->cutActionList.begin(),
                               scNetwork->cutActionList.end());
    for (Vzz_Vertex vertex : scNetwork->rootList) {
        if (!Vzz_VertexTestIsCombinational(vertex)) continue;
        Vzz_Bdd f = TvfGetPosFn(ScNetworkGetTvfOfVertex(vertex, scNetwork));
        RedeclareAsFunction(vertex, f);
        Vzz_VzzDelete(f);
    }
    scNetwork->fsm = Vzz_FsmCreateUsingBddsAndDefinedNetwork(scNetwork->network, initial, scNetwork->inputCareSet, table);
    Vzz_VzzDelete(table);
}

// The machine in a file of its own, in the -D folder as every output; the names take a prefix in
// the file only.
void BddfDump(ScNetwork *scNetwork, const Settings &settings) {
    std::string name = settings.directoryName + "bffFile.bddf";
    const char *path = name.c_str();
    const char *temporary = brame::MakeOutputFile(path, 0666);
    FILE *file = temporary ? std::fopen(temporary, "w") : nullptr;
    if (!file) CannotOpenOutputFile_Syst(path);
    VetchTrace("Print the bddf file");
    Vzz_Network network = Vzz_FsmGetConstNetwork(scNetwork->fsm);
    std::vector<std::pair<Vzz_Vertex, const char *>> names;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network))) {
        names.push_back({vertex, Vzz_VertexGetName(vertex)});
    }
    for (auto &entry : names)
        Vzz_VertexChangeName(entry.first, Vzz_NameCreateFromName((std::string("new_name_") + entry.second).c_str()));
    Vzz_BddfFileWrite(file, scNetwork->fsm);
    bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed) CannotWriteOutputFile_Syst(path);
    for (auto &entry : names) Vzz_VertexChangeName(entry.first, entry.second);
}

}  // namespace

void ScNetworkCyclicBddPreProcessing(ScNetwork *scNetwork) {
    const Settings &settings = scNetwork->settings;
    ShowTimes(scNetwork);
    if ((settings.restrictFunction || settings.cofactor) && settings.selectincRestrict) {
        ComputeSelectincRestrictFunction(scNetwork);
        ShowTimes(scNetwork);
    } else if (settings.restrictFunction || settings.cofactor) {
        VetchTrace("\tBuild an ORSS");
        ComputeRestrictFunction(scNetwork);
        ShowTimes(scNetwork);
    }
    // The roots are the sources of the component graph, listed once by the network's preprocessing.
    VetchTrace("\tBuild the WTO");
    ScNetworkBuildWto(scNetwork);
}

void ScNetworkBuildCyclicFsm(ScNetwork *scNetwork, const Vzz_CbfStruct *known) {
    if (scNetwork->fsmBuilt) return;
    scNetwork->fsmBuilt = true;
    Vzz_CbfStruct *initial =
        known ? Vzz_CbfCreateFromCbf(known) : Vzz_NetworkGetInitialStateSet(scNetwork->network);
    if (scNetwork->settings.keepStructure) {
        FsmBuildKeepingStructure(scNetwork, initial);
    } else {
        Vzz_HashTableStruct *table = PositiveFunctionTable(scNetwork);
        for (Vzz_Vertex check : ChecksKeptWhole(scNetwork)) {
            const Vzz_CsStruct *cover = Vzz_CombinationalVertexGetConstCsp(check);
            if (!cover || !(cover->eachLeavingOneOut || cover->CubeCount() == 1)) continue;
            // The emitters take their functions too, for the check to read them.
            for (Vzz_Vertex emitter : Vzz_VertexGetFanin(check)) {
                Vzz_Ptr known = nullptr;
                if (Vzz_VertexTestIsCombinational(emitter) && !Vzz_HashTableGetElt(table, emitter, &known))
                    Vzz_HashTableAddElt(table, emitter, reinterpret_cast<Vzz_Ptr>(TvfGetPosFn(ScNetworkGetTvfOfVertex(emitter, scNetwork))));
            }
            scNetwork->skeletonCheckCovers[check] = {cover->eachLeavingOneOut ? cover->shared : cover->Cube(0).Literals(),
                                                     bool(cover->eachLeavingOneOut)};
        }
        Vzz_DefinedNetworkDeclareAsSkeleton(scNetwork->network);
        scNetwork->fsm =
            Vzz_FsmCreateUsingBddsAndSkeletonNetwork(scNetwork->network, initial, scNetwork->inputCareSet, table);
        Vzz_VzzDelete(table);
    }
    Vzz_CbfDelete(initial);
}

void ScNetworkMakeAcyclic(ScNetwork *scNetwork) {
    VetchTrace("Build an acyclic network.");
    Vzz_VzzDelete(scNetwork->actualStates);
    scNetwork->actualStates = 0;
    const Settings &settings = scNetwork->settings;
    Vzz_Fsm fsm = scNetwork->fsm;
    if (settings.keepStructure) {
        if (Vzz_FsmGetStatus(fsm, Vzz_cFsmReached)) {
            Vzz_FsmBuildReachabilityInfo(fsm);
            Vzz_Bdd reached = Vzz_CbfGetEquivalentBdd(Vzz_FsmGetConstReachableStates(fsm));
            for (Vzz_Vertex vertex : scNetwork->rootList) {
                if (!Vzz_VertexTestIsCombinational(vertex)) continue;
                Vzz_Bdd f = Vzz_CspGetBdd(Vzz_CombinationalVertexGetConstCsp(vertex));
                Vzz_Bdd simpler = Vzz_BddRestrict(f, reached);
                RedeclareAsFunction(vertex, simpler);
                Vzz_VzzDelete(simpler);
                Vzz_VzzDelete(f);
            }
            Vzz_VzzDelete(reached);
        }
        ScNetworkRemoveRedundantLatches(scNetwork);
    } else {
        VetchTrace("Simplify the bdds");
        Vzz_FsmSimplifyVertexToBddTable(fsm);
        CoversFromTable(scNetwork);
        Vzz_FsmResetStatus(fsm, 2);
        if (settings.bddf) BddfDump(scNetwork, settings);
        if (settings.optimize1) ScNetworkOptimize(scNetwork);
        Vzz_FsmSetStatus(fsm, 2);
    }
    if (!Vzz_NetworkTestIsAcyclic(scNetwork->network))
        Vzz_TransactionAbort("the network of %s stays cyclic", Vzz_NetworkGetName(scNetwork->network));
}

void ScNetworkOptimize(ScNetwork *scNetwork) {
    Vzz_Fsm fsm = scNetwork->fsm;
    Vzz_Network network = Vzz_FsmGetConstNetwork(fsm);
    VetchTrace("Begin reachable states computation for optimisation");
    Vzz_FsmBuildReachabilityInfo(fsm);
    VetchTrace("End reachable states computation for optimisation");
    ShowTimes(scNetwork);
    PrintSeparator();
    VetchTrace("Optimize the network.");
    auto counts = [&]() {
        VetchTrace("\tNb. Vertices: " + std::to_string(Vzz_NetworkGetVertexCount(network)) + " ");
        VetchTrace("\tNb. Latches: " + std::to_string(Vzz_ListGetSize(Vzz_NetworkGetConstLatchList(network))) + " ");
    };
    counts();
    if (scNetwork->settings.optimize2) {
        VetchTrace("\tRemove redundant latches.");
        ScNetworkRemoveRedundantLatches(scNetwork);
    }
    VetchTrace("\tSimplify Bdds.");
    Vzz_FsmSimplifyVertexToBddTable(fsm);
    CoversFromTable(scNetwork);
    if (scNetwork->settings.optimize2) {
        VetchTrace("\tSweep.");
        ScNetworkSweep(scNetwork);
    }
    counts();
}

}  // namespace vetch
