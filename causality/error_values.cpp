// The values of the nets in an erroneous state, for the causality display: the input sequence's
// last state and inputs are put into the local functions of the display's copy of the network and
// carried forward by constant propagation; the nets of the cycle stay undetermined.
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "causality/causal.h"

namespace vetch {


namespace {

class ErrorValues {
 public:
    explicit ErrorValues(Vzz_Network network) {
        for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network)))
            if (Vzz_VertexTestIsCombinational(vertex))
                table[vertex] = Vzz_CspGetBdd(Vzz_CombinationalVertexGetConstCsp(vertex));
    }
    ~ErrorValues() {
        for (auto &entry : table) Vzz_VzzDelete(entry.second);
    }

    // The vertex takes the constant, which flows on to the vertices that read it.
    void Assign(Vzz_Vertex vertex, Vzz_Bdd constant) {
        auto found = table.find(vertex);
        if (found != table.end()) Vzz_VzzDelete(found->second);
        table[vertex] = constant;
        Spread(vertex, constant);
    }

    // The vertex takes its own variable: it is shown undetermined, and nothing flows from it.
    void Undetermined(Vzz_Vertex vertex) {
        auto found = table.find(vertex);
        if (found != table.end()) Vzz_VzzDelete(found->second);
        table[vertex] = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(vertex));
    }

    // 1 or 0 for a known vertex, -1 for an undetermined one, -2 for a vertex without function.
    int Value(Vzz_Vertex vertex) const {
        auto found = table.find(vertex);
        if (found == table.end()) return -2;
        if (found->second == Vzz_BddOne()) return 1;
        if (found->second == Vzz_BddZero()) return 0;
        return -1;
    }

 private:
    // Worklist of (reader, variable, constant): the reader's function with the constant put for
    // the variable; a function that becomes constant carries on.
    void Spread(Vzz_Vertex from, Vzz_Bdd constant) {
        std::vector<std::pair<Vzz_Vertex, Vzz_Bdd>> pending{{from, constant}};
        while (!pending.empty()) {
            auto [source, value] = pending.back();
            pending.pop_back();
            Vzz_Label var = Vzz_VertexGetBddVar(source);
            for (Vzz_Vertex reader : Vzz_VertexGetFanout(source)) {
                if (!Vzz_VertexTestIsCombinational(reader)) continue;
                auto found = table.find(reader);
                if (found == table.end()) {
                    std::string text = std::string("The vertex ") + Vzz_VertexGetName(reader) + " has no BDD !";
                    CInternalError("simul", __LINE__, text.c_str());
                }
                Vzz_Bdd f = found->second;
                if (f == Vzz_BddOne() || f == Vzz_BddZero()) continue;
                Vzz_ListStruct *substitution = Vzz_SubstListCreate();
                Vzz_ListAddEltLast(substitution, Vzz_SubstPairCreate(var, value));
                Vzz_Bdd g = Vzz_BddSubst(f, substitution);
                Vzz_VzzDelete(substitution);
                Vzz_VzzDelete(f);
                found->second = g;
                if (g == Vzz_BddOne() || g == Vzz_BddZero()) pending.push_back({reader, g});
            }
        }
    }

    std::unordered_map<Vzz_Vertex, Vzz_Bdd> table;
};

// The literals of a list, each given to the vertex of the same name in the copy.
void AssignLiterals(ErrorValues &values, Vzz_ListStruct *literals, Vzz_Network from, Vzz_Network to) {
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(literals); cell; cell = Vzz_CellGetNext(cell)) {
        auto literal = static_cast<Vzz_Label>(Vzz_CellGetElt(cell));
        Vzz_Vertex vertex = Vzz_NetworkGetVertexFromBddVar(from, Vzz_CspVarGetBddVar(literal));
        if (!vertex) continue;
        Vzz_Vertex copy = Vzz_NetworkGetVertexFromName(to, Vzz_VertexGetName(vertex));
        if (!copy) continue;
        values.Assign(copy, Vzz_LabelTestIsNegCspVar(literal) ? Vzz_BddZero() : Vzz_BddOne());
    }
}

Vzz_ListStruct *LastOf(Vzz_ListStruct *list) {
    Vzz_Cell last = Vzz_ListGetLastCell(list);
    return last ? static_cast<Vzz_ListStruct *>(Vzz_CellGetElt(last)) : nullptr;
}

void AssignConstants(ErrorValues &values, const ScNetwork *scNetwork) {
    const std::pair<const char *, Vzz_Bdd> constants[] = {{ZeroNetName(scNetwork->format), Vzz_BddZero()},
                                                          {OneNetName(scNetwork->format), Vzz_BddOne()}};
    for (auto &constant : constants) {
        Vzz_Vertex vertex = Vzz_NetworkGetVertexFromName(scNetwork->kivNetwork, Vzz_NameCreateFromName(constant.first));
        if (vertex) values.Assign(vertex, constant.second);
    }
}

// The registers of the copy that the machine's network no longer has: the optimisation takes out
// those equal to another register or to a constant on the reachable states, and those that no
// output reads. The trace's states say nothing of them.
std::vector<Vzz_Vertex> RegistersGone(Vzz_Network copy, Vzz_Network fsmNetwork) {
    std::vector<Vzz_Vertex> gone;
    for (Vzz_Vertex latch : VertexVector(Vzz_NetworkGetConstLatchList(copy))) {
        Vzz_Vertex own = Vzz_NetworkGetVertexFromName(fsmNetwork, Vzz_VertexGetName(latch));
        if (!own || !Vzz_VertexTestIsLatch(own)) gone.push_back(latch);
    }
    return gone;
}

// The values of the copy's registers in the trace's last state, found by running the copy itself
// from its initial state on the trace's inputs before the last: 1 or 0, -1 where the run leaves a
// register undetermined. One propagation over the copy per instant of the trace.
std::unordered_map<Vzz_Vertex, int> RegistersAfterRun(const ScNetwork *scNetwork, Vzz_ListStruct *inputs,
                                                      Vzz_Network fsmNetwork) {
    std::vector<Vzz_Vertex> registers = VertexVector(Vzz_NetworkGetConstLatchList(scNetwork->kivNetwork));
    std::unordered_map<Vzz_Vertex, int> state;
    for (Vzz_Vertex latch : registers) {
        int initial = Vzz_LatchVertexGetInitialValue(latch);
        state[latch] = initial == 0 || initial == 1 ? initial : -1;
    }
    Vzz_Cell last = Vzz_ListGetLastCell(inputs);
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(inputs); cell && cell != last; cell = Vzz_CellGetNext(cell)) {
        ErrorValues values(scNetwork->kivNetwork);
        for (Vzz_Vertex latch : registers)
            if (state[latch] >= 0) values.Assign(latch, state[latch] ? Vzz_BddOne() : Vzz_BddZero());
        AssignLiterals(values, static_cast<Vzz_ListStruct *>(Vzz_CellGetElt(cell)), fsmNetwork, scNetwork->kivNetwork);
        AssignConstants(values, scNetwork);
        std::unordered_map<Vzz_Vertex, int> next;
        for (Vzz_Vertex latch : registers) {
            int value = values.Value(Vzz_LatchVertexGetInput(latch, 0));
            next[latch] = value >= 0 ? value : -1;
        }
        state = std::move(next);
    }
    return state;
}

}  // namespace

void ScNetworkComputeErrorValues(ScNetwork *scNetwork, Vzz_ListStruct *stateRings, Vzz_Bdd unstableDomain) {
    if (!scNetwork->moduleEntry || !scNetwork->kivNetwork) return;
    ScNetworkBuildCyclicFsm(scNetwork);
    ScNetworkComputeErrorValues(scNetwork, ErrorTrace(scNetwork->fsm, stateRings, unstableDomain));
}

void ScNetworkComputeErrorValues(ScNetwork *scNetwork, const ErrorTrace &trace) {
    __ModuleEntry *record = scNetwork->moduleEntry;
    if (!record || !scNetwork->kivNetwork) return;
    ErrorValues values(scNetwork->kivNetwork);
    Vzz_Network fsmNetwork = Vzz_FsmGetConstNetwork(scNetwork->fsm);
    Vzz_ListStruct *states = trace.states, *inputs = trace.inputs;
    if (Vzz_ListStruct *state = LastOf(states)) AssignLiterals(values, state, fsmNetwork, scNetwork->kivNetwork);
    // The registers the machine lost to an optimisation take their values from a run of the copy.
    std::vector<Vzz_Vertex> gone = RegistersGone(scNetwork->kivNetwork, fsmNetwork);
    if (!gone.empty()) {
        std::unordered_map<Vzz_Vertex, int> run = RegistersAfterRun(scNetwork, inputs, fsmNetwork);
        for (Vzz_Vertex latch : gone) {
            if (run[latch] >= 0) values.Assign(latch, run[latch] ? Vzz_BddOne() : Vzz_BddZero());
            else values.Undetermined(latch);
        }
    }
    if (Vzz_ListStruct *vector = LastOf(inputs)) AssignLiterals(values, vector, fsmNetwork, scNetwork->kivNetwork);
    AssignConstants(values, scNetwork);
    for (int i = 0; record->net_table && i < record->number_of_nets; i++) {
        Vzz_Vertex vertex = Vzz_NetworkGetVertexFromName(scNetwork->kivNetwork, Vzz_NameCreateFromName(std::to_string(i).c_str()));
        int value = vertex ? values.Value(vertex) : -2;
        if (value == -2) {
            std::string text = "Error on net " + std::to_string(i) + " \n";
            CInternalError("simul", __LINE__, text.c_str());
        }
        record->net_table[i].known = value >= 0 ? 1 : 0;
        record->net_table[i].value = value == 1 ? 1 : 0;
    }
    std::vector<Vzz_Vertex> registers = VertexVector(Vzz_NetworkGetConstLatchList(scNetwork->kivNetwork));
    auto *halts = static_cast<unsigned short *>(std::calloc(registers.size() + 1, sizeof(unsigned short)));
    unsigned short count = 0;
    for (Vzz_Vertex latch : registers) {
        if (values.Value(latch) != 1) continue;
        Vzz_Vertex own = Vzz_NetworkGetVertexFromName(fsmNetwork, Vzz_VertexGetName(latch));
        ScInfo *info = own ? ScNetworkGetScInfoOfVertex(own, scNetwork) : nullptr;
        if (info && info->fourth) halts[++count] = static_cast<unsigned short>(std::atoi(info->fourth));
    }
    halts[0] = count;
    std::free(record->halt_list);
    record->halt_list = halts;
}

}  // namespace vetch
