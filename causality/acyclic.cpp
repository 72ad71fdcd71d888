// The road of an acyclic network: the passes on its BDD variables, its state
// machine and the names its blif keeps.
#include <cstring>
#include <string>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

namespace {

Vzz_Bdd SignalFunction(ScNetwork *scNetwork, const char *signal) {
    auto found = scNetwork->signalToInputTable.find(signal);
    if (found == scNetwork->signalToInputTable.end()) return Vzz_BddZero();
    return Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(found->second));
}

void BuildInputCareSet(ScNetwork *scNetwork) {
    Vzz_Bdd care = Vzz_BddOne();
    for (const WordList &exclusion : scNetwork->exclusionList) {
        std::size_t numSignals = exclusion.size();
        Vzz_Assert(numSignals >= 2L);
        std::vector<Vzz_Bdd> functions;
        for (const char *signal : exclusion) functions.push_back(SignalFunction(scNetwork, signal));
        Vzz_Bdd factor = AtMostOne(functions);
        for (Vzz_Bdd f : functions) Vzz_VzzDelete(f);
        Vzz_Bdd next = Vzz_BddAnd(care, factor);
        Vzz_VzzDelete(factor);
        Vzz_VzzDelete(care);
        care = next;
    }
    for (const WordList &implication : scNetwork->implicationList) {
        Vzz_Assert(implication.size() == 2L);
        Vzz_Bdd a = SignalFunction(scNetwork, implication[0]), b = SignalFunction(scNetwork, implication[1]);
        Vzz_Bdd factor = Vzz_BddImply(a, b);
        Vzz_Bdd next = Vzz_BddAnd(care, factor);
        for (Vzz_Bdd f : {a, b, factor, care}) Vzz_VzzDelete(f);
        care = next;
    }
    Vzz_VzzDelete(scNetwork->inputCareSet);
    scNetwork->inputCareSet = care;
}

// With the selectinc tree: the inputs met from the outputs, registers left out, in the kit's walk
// order.
Vzz_ListStruct *ForceOrderFromOutputs(Vzz_Network network) {
    Vzz_ListStruct *outputs = Vzz_NetworkGetCombinationalOutputList(network);
    Vzz_ListStruct *met = Vzz_VertexListGetCombinationalInputOrder(outputs);
    Vzz_ListStruct *order = Vzz_SimpleListCreate();
    for (Vzz_Vertex vertex : VertexVector(met))
        if (!Vzz_VertexTestIsLatch(vertex)) Vzz_ListAddEltLast(order, vertex);
    Vzz_ListStruct *substitution = Vzz_NetworkForceCombinationalInputOrder(network, order);
    for (Vzz_ListStruct *list : {outputs, met, order}) Vzz_VzzDelete(list);
    return substitution;
}

}  // namespace

void ScNetworkCommonBddPreProcessing(ScNetwork *scNetwork) {
    VetchTrace("\tOrder the combinational inputs.");
    if (!(scNetwork->flags & 0x2)) {
        scNetwork->flags |= 0x2;
        Vzz_ListStruct *substitution = OrssFlag > 0 ? ForceOrderFromOutputs(scNetwork->network)
                                                    : Vzz_NetworkOrderCombinationalInputs(scNetwork->network);
        Vzz_Bdd care = Vzz_BddSubst(scNetwork->inputCareSet, substitution);
        Vzz_VzzDelete(scNetwork->inputCareSet);
        scNetwork->inputCareSet = care;
        Vzz_VzzDelete(substitution);
    }
    ShowTimes();
    VetchTrace("\tBuild the input careset.");
    BuildInputCareSet(scNetwork);
    VetchTrace("\tInsert emitted pragma on signal wires.");
    for (auto &entry : scNetwork->vtxToScInfoTable) {
        ScInfo *info = entry.second.get();
        if (info->kind != SigNet || !info->signal) continue;
        auto signal = scNetwork->signalInfoTable.find(info->signal);
        if (signal == scNetwork->signalInfoTable.end()) continue;
        int direction = signal->second->direction;
        if (direction == InputSignal || direction == SensorSignal) continue;
        info->pragmas.insert(info->pragmas.begin(),
                             Vzz_StringGetName((std::string("%emitted: ") + info->signal + "%").c_str()));
    }
}

void ScNetworkBuildFsm(ScNetwork *scNetwork) {
    if (scNetwork->flags & 0x20) return;
    scNetwork->flags |= 0x20;
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(scNetwork->network);
    scNetwork->fsm = Vzz_FsmCreateUsingDefinedNetwork(scNetwork->network, initial, scNetwork->inputCareSet);
    Vzz_CbfDelete(initial);
}

void NetworkModifyNamesWithScInfo(ScNetwork *scNetwork) {
    VetchTrace("NetworkModifyNamesWithScInfo");
    Vzz_Network network = scNetwork->network;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network))) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        bool output = Vzz_VertexTestIsOutput(vertex);
        if (!info || !info->name) {
            if (output) Vzz_OutputVertexUndeclare(vertex);
            continue;
        }
        std::string name = info->name;
        if (output && info->kind == OutNet) {
            std::size_t cut = name.find("__O_");
            if (cut != std::string::npos) name.resize(cut);
        } else if (Vzz_VertexTestIsInput(vertex)) {
            std::size_t cut = name.find("__I_");
            if (cut != std::string::npos) name.resize(cut);
            info->name = Vzz_StringGetName(name.c_str());
        }
        const char *interned = Vzz_NameCreateFromName(name.c_str());
        Vzz_Vertex holder = Vzz_NetworkGetVertexFromName(network, interned);
        if (holder != vertex) {
            if (holder) Vzz_VertexChangeName(holder, Vzz_NetworkCreateName(network));
            Vzz_VertexChangeName(vertex, interned);
        }
        if (output && info->kind != OutNet) Vzz_OutputVertexUndeclare(vertex);
    }
}

}  // namespace vetch
