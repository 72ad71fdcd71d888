// The road of an acyclic network: the passes on its BDD variables, its state
// machine and the names its blif keeps.
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "causality/vetch.h"
#include "support/netlist_roles.h"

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
    if (!scNetwork->inputsOrdered) {
        scNetwork->inputsOrdered = true;
        // The single check explores the states: the registers' image variables are made beside them
        // now, where placing them at the exploration would move them across every other variable.
        Vzz_NewVarFn images = scNetwork->settings.single ? Vzz_LatchImageVarCreate : nullptr;
        Vzz_ListStruct *substitution = scNetwork->settings.selectincRestrict
                                           ? ForceOrderFromOutputs(scNetwork->network)
                                           : Vzz_NetworkOrderCombinationalInputsWith(scNetwork->network, images, nullptr);
        Vzz_Bdd care = Vzz_BddSubst(scNetwork->inputCareSet, substitution);
        Vzz_VzzDelete(scNetwork->inputCareSet);
        scNetwork->inputCareSet = care;
        Vzz_VzzDelete(substitution);
    }
    ShowTimes(scNetwork);
    VetchTrace("\tBuild the input careset.");
    BuildInputCareSet(scNetwork);
    VetchTrace("\tInsert emitted pragma on signal wires.");
    scNetwork->vtxToScInfoTable.ForEach([scNetwork](ScInfo *info) {
        if (info->kind != SigNet || !info->signal) return;
        auto signal = scNetwork->signalInfoTable.find(info->signal);
        if (signal == scNetwork->signalInfoTable.end()) return;
        int direction = signal->second->direction;
        if (direction == InputSignal || direction == SensorSignal) return;
        info->pragmas.insert(info->pragmas.begin(),
                             Vzz_StringGetName((std::string("%emitted: ") + info->signal + "%").c_str()));
    });
}

void ScNetworkBuildFsm(ScNetwork *scNetwork) {
    if (scNetwork->fsmBuilt) return;
    scNetwork->fsmBuilt = true;
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(scNetwork->network);
    scNetwork->fsm = Vzz_FsmCreateUsingDefinedNetwork(scNetwork->network, initial, scNetwork->inputCareSet);
    Vzz_CbfDelete(initial);
}

// Every piece "X" of a name that stands right before an occurrence of the marker, so that "X" followed
// by the marker is contained in the name. Names are short: the pieces of one name are few.
static void AddPiecesBefore(const std::string &name, const std::string &marker, std::unordered_set<std::string> *pieces) {
    for (std::size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at + 1))
        for (std::size_t start = 0; start <= at; ++start) pieces->insert(name.substr(start, at - start));
}

// Gives the vertices the names of the program: an out net is named after its signal (cut at "__O_"),
// an input after its signal (cut at "__I_"); other outputs stop being outputs. For the cyclic blif,
// an out net and an input that name the two ends of one cut wire keep their kit names and stay as
// they are, so the wire can be read back.
static void ModifyNames(ScNetwork *scNetwork, bool keepCutWires) {
    Vzz_Network network = scNetwork->network;
    std::vector<Vzz_Vertex> vertices = VertexVector(Vzz_NetworkGetConstVertexList(network));
    std::unordered_set<std::string> beforeInputMarker, beforeOutputMarker;
    if (keepCutWires) {
        for (Vzz_Vertex vertex : vertices) {
            // the names of the program, as the reader gave them, before any of them is cut
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            const char *name = info && info->name ? info->name : Vzz_VertexGetName(vertex);
            if (!name) continue;
            if (Vzz_VertexTestIsInput(vertex)) AddPiecesBefore(name, "__I_", &beforeInputMarker);
            if (Vzz_VertexTestIsOutput(vertex)) AddPiecesBefore(name, "__O_", &beforeOutputMarker);
        }
    }
    for (Vzz_Vertex vertex : vertices) {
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
            if (keepCutWires && beforeInputMarker.count(name)) continue;
        } else if (Vzz_VertexTestIsInput(vertex)) {
            std::size_t cut = name.find("__I_");
            if (cut != std::string::npos) name.resize(cut);
            if (keepCutWires && beforeOutputMarker.count(name)) continue;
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

void NetworkModifyNamesWithScInfo(ScNetwork *scNetwork) {
    VetchTrace("NetworkModifyNamesWithScInfo");
    ModifyNames(scNetwork, false);
}

std::string NetworkRoleLines(ScNetwork *scNetwork) {
    Vzz_Network network = scNetwork->network;
    std::string lines;
    std::unordered_set<std::string> seen;
    for (const Vzz_ListStruct *side : {Vzz_NetworkGetConstInputList(network), Vzz_NetworkGetConstOutputList(network)})
        for (Vzz_Vertex vertex : VertexVector(side)) {
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            const char *name = Vzz_VertexGetName(vertex);
            if (info && info->signal && netlistroles::TakesARole(name) && seen.insert(name).second)
                lines += netlistroles::RoleLine("none", name) + '\n';
        }
    if (lines.empty()) return lines;
    // The termination wires under the names the renaming left them; a module without a halting net
    // has no halting line, and one without a return net no return line, so that the verifier
    // does not take a program's signal for either.
    std::string termination;
    for (int kind : {ReturnNet, Halting})
        for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network))) {
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            if (!info || info->kind != kind || !Vzz_VertexTestIsCombinational(vertex)) continue;
            const char *role = kind == ReturnNet ? "return" : "halting";
            termination += netlistroles::RoleLine(role, Vzz_VertexGetName(vertex)) + '\n';
            break;
        }
    return termination + lines;
}

void ScNetworkCyclicModifyNamesWithScInfo(ScNetwork *scNetwork) {
    VetchTrace("ScNetworkCyclicModifyNamesWithScInfo");
    ModifyNames(scNetwork, true);
}

}  // namespace vetch
