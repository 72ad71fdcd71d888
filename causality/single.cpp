// The single-signal check: a single signal may be emitted at most once per reaction. Each "single:"
// net has a check vertex, true when at most one of its emitters is active; the check proves on the
// state machine that no reachable state and allowed input makes one of them false.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "causality/causal.h"

namespace vetch {

namespace {

const char *const GlobalName = "singleGlobal";

struct Violation {
    bool found = false;
    __ModuleEntry *record = nullptr;  // a copy showing the reaction, when the display wants one
};

// A copy of the record with tables of its own for what the error values change: the next signal's
// values go into the record's.
__ModuleEntry *RecordCopy(const __ModuleEntry *record) {
    auto *copy = static_cast<__ModuleEntry *>(std::malloc(sizeof(__ModuleEntry)));
    *copy = *record;
    std::size_t nets = std::size_t(std::max(record->number_of_nets, 0));
    copy->net_table = static_cast<__NetEntry *>(std::calloc(nets + 1, sizeof(__NetEntry)));
    for (std::size_t i = 0; i < nets && record->net_table; i++) copy->net_table[i] = record->net_table[i];
    std::size_t halts = record->halt_list ? std::size_t(record->halt_list[0]) + 1 : 1;
    copy->halt_list = static_cast<unsigned short *>(std::calloc(halts, sizeof(unsigned short)));
    for (std::size_t i = 0; i < halts && record->halt_list; i++) copy->halt_list[i] = record->halt_list[i];
    return copy;
}

void RecordCopyDelete(__ModuleEntry *copy) {
    std::free(copy->net_table);
    std::free(copy->halt_list);
    std::free(copy);
}

// Whether the check vertex can be false; with detail, the input sequence is printed and the record
// of the faulty reaction made.
Violation TestCheckVertex(ScNetwork *scNetwork, const char *name, bool detail) {
    Violation result;
    Vzz_Fsm fsm = scNetwork->fsm;
    Vzz_Network network = Vzz_FsmGetConstNetwork(fsm);
    Vzz_Bdd care = Vzz_FsmGetConstInputCareSet(fsm);
    Vzz_Vertex vertex = Vzz_NetworkGetVertexFromName(network, name);
    if (!vertex) return result;
    Vzz_ListStruct *vertices = Vzz_SimpleListCreate();
    Vzz_ListAddEltLast(vertices, vertex);
    Vzz_HashTableStruct *table = Vzz_VertexListGetVertexToBddTable(vertices, care);
    Vzz_VzzDelete(vertices);
    Vzz_Ptr function = nullptr;
    if (!Vzz_HashTableGetElt(table, vertex, &function)) {
        Vzz_VzzDelete(table);
        return result;
    }
    Vzz_Bdd bad = Vzz_BddNot(Vzz_Bdd(function));
    Vzz_VzzDelete(table);
    Vzz_ListStruct *inputs = PrimaryInputVars(network);
    Vzz_Bdd badStatesBdd = Vzz_BddExistAnd(care, bad, inputs);
    Vzz_VzzDelete(inputs);
    Vzz_CbfStruct *badStates = Vzz_CbfCreate(badStatesBdd, nullptr);
    Vzz_VzzDelete(badStatesBdd);
    Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    ShowTimes(scNetwork);
    result.found = Vzz_FsmTestCanReachStateSet(fsm, badStates, rings);
    ShowTimes(scNetwork);
    if (detail && result.found) {
        // The machine is the network's own: the trace is found on it.
        ErrorTrace trace(fsm, rings, bad);
        ErrorTracePrint(stderr, scNetwork, trace, "*** vetch: error input sequence for next message");
        if (scNetwork->settings.display && !scNetwork->noSourcePragma && scNetwork->moduleEntry) {
            ScNetworkComputeErrorValues(scNetwork, trace);
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            scNetwork->moduleEntry->run_time_error_code = ShownSingleEmittedTwice;
            scNetwork->moduleEntry->error_info = info && info->signal ? std::atoi(info->signal) : 0;
            result.record = RecordCopy(scNetwork->moduleEntry);
        }
    }
    Vzz_VzzDelete(bad);
    Vzz_VzzDelete(rings);
    Vzz_CbfDelete(badStates);
    return result;
}

std::string UserNameOfCheck(ScNetwork *scNetwork, const char *name) {
    Vzz_Vertex vertex = Vzz_NetworkGetVertexFromName(scNetwork->network, name);
    ScInfo *info = vertex ? ScNetworkGetScInfoOfVertex(vertex, scNetwork) : nullptr;
    if (!info || !info->signal) return name;
    if (const char *user = SignalDefGetUserName(info->signal, scNetwork)) return user;
    // A trap has no user name in the record, yet the user knows it by the name its pragma keeps.
    const SignalInfo &signal = *scNetwork->signalInfoTable.at(info->signal);
    std::string trap;
    if (signal.direction == ExceptionSignal && SignalPragmaListGetUserName(signal.pragmas, &trap)) return trap;
    return name;
}

}  // namespace

void SingleGlobalVtxCreate(ScNetwork *scNetwork) {
    Vzz_ListStruct *literals = Vzz_SimpleListCreate();
    for (const char *name : scNetwork->singleList) {
        Vzz_Vertex check = Vzz_NetworkGetVertexFromName(scNetwork->network, name);
        Vzz_Assert(check != nullptr);
        Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(LiteralOf(check, false)));
    }
    Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literals);
    Vzz_VzzDelete(literals);
    Vzz_Vertex global = Vzz_VertexFindOrCreateInNetwork(scNetwork->network, Vzz_StringGetName(GlobalName));
    Vzz_VertexDeclareAsCombinational(global, cover);
    Vzz_VzzDelete(cover);
    Vzz_VertexDeclareAsOutput(global);
    scNetwork->singleList.insert(scNetwork->singleList.begin(), Vzz_StringGetName(GlobalName));
}

int ScNetworkTestSinglePropertyKIV(ScNetwork *scNetwork) {
    if (scNetwork->singleList.empty()) {
        VetchTrace("The single property is satisfied.");
        return 1;
    }
    // A cyclic network checked without its acyclic form has its machine made here.
    if (!scNetwork->fsm) ScNetworkBuildCyclicFsm(scNetwork);
    Vzz_Fsm fsm = scNetwork->fsm;
    if (!Vzz_FsmGetStatus(fsm, Vzz_cFsmReached)) {
        Vzz_FsmBuildReachabilityInfo(fsm);
        ShowTimes(scNetwork);
    }
    // The global vertex first: when no check can fail, no signal needs a look of its own.
    const char *global = scNetwork->singleList.front();
    WordList checks(scNetwork->singleList.begin() + 1, scNetwork->singleList.end());
    scNetwork->singleList.erase(scNetwork->singleList.begin());
    bool holds = !TestCheckVertex(scNetwork, global, false).found;
    std::vector<__ModuleEntry *> found;
    if (!holds) {
        for (const char *name : checks) {
            const std::string user = UserNameOfCheck(scNetwork, name);
            VetchTrace("Check the single signal " + user);
            Violation violation = TestCheckVertex(scNetwork, name, true);
            if (!violation.found) continue;
            std::fprintf(stderr, "*** vetch: error: The single signal %s is multiply emitted\n\n", user.c_str());
            std::fflush(stderr);
            if (violation.record) found.insert(found.begin(), violation.record);
        }
    }
    if (holds) {
        VetchTrace("The single property is satisfied.");
    } else if (scNetwork->settings.display) {
        if (!scNetwork->noSourcePragma) {
            RemoveHeaderFile();
            BreakSingleCondition(scNetwork->settings.exitOnError);
        }
        ShowCausalityDisplay(scNetwork, found.data(), int(found.size()));
    }
    for (__ModuleEntry *record : found) RecordCopyDelete(record);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    Vzz_Vertex globalVertex = Vzz_NetworkGetVertexFromName(scNetwork->network, global);
    if (globalVertex && Vzz_VertexTestIsOutput(globalVertex)) Vzz_OutputVertexUndeclare(globalVertex);
    return holds;
}

int TestSingleProperty(ScNetwork *scNetwork) {
    ShowTimes(scNetwork);
    PrintSeparator();
    VetchTrace("Begin the analysis of the single signals.");
    if (ScNetworkTestSinglePropertyKIV(scNetwork)) return 1;
    RemoveHeaderFile();
    VetchTrace("Single signal emitted twice, cannot write ssc.");
    BreakSingleCondition(scNetwork->settings.exitOnError);
    return 0;
}

}  // namespace vetch
