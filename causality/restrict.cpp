// The exclusion function of the selectinc nets and the restrict function built on it: an
// over-approximation of the reachable states by which -cofactor simplifies the analysis.
#include <unordered_map>
#include <unordered_set>

#include "causality/causal.h"

namespace vetch {

namespace {

// Register functions of the vertices met in one computation; released with it.
class RegisterFunctions {
 public:
    ~RegisterFunctions() {
        for (auto &entry : functions) Vzz_VzzDelete(entry.second);
    }
    // The function of vertex over the registers' variables (the table's own reference). The walk
    // keeps an explicit stack; a cone that runs back into itself has no such function.
    Vzz_Bdd Of(Vzz_Vertex start) {
        std::vector<std::pair<Vzz_Vertex, bool>> stack{{start, false}};
        std::unordered_set<Vzz_Vertex> open;
        while (!stack.empty()) {
            auto [vertex, expanded] = stack.back();
            stack.pop_back();
            if (functions.count(vertex)) continue;
            if (Vzz_VertexTestIsLatch(vertex)) {
                functions[vertex] = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(vertex));
                continue;
            }
            Vzz_CsStruct *pla = Vzz_VertexTestIsCombinational(vertex) ? Vzz_CombinationalVertexGetConstCsp(vertex) : nullptr;
            if (!(pla != (Vzz_Cs) nullptr)) Vzz_AssertionFailed("pla != (Vzz_Cs) NULL", "restrict", __LINE__);
            if (expanded) {
                functions[vertex] = CoverFunction(vertex, pla);
                open.erase(vertex);
                continue;
            }
            if (!open.insert(vertex).second)
                Vzz_TransactionAbort("the selectinc cone of %s runs through a combinational cycle",
                                     Vzz_VertexGetName(vertex));
            stack.push_back({vertex, true});
            for (Vzz_Vertex fanin : Vzz_VertexGetFanin(vertex))
                if (!functions.count(fanin)) stack.push_back({fanin, false});
        }
        return functions[start];
    }

    // The OR over the cubes of the AND of the literals' functions (negated for negative ones).
    Vzz_Bdd CoverFunction(Vzz_Vertex vertex, const Vzz_CsStruct *pla) {
        if (Vzz_CspTestIsEmpty(pla)) return Vzz_BddZero();
        if (Vzz_CspTestIsUniversal(pla)) return Vzz_BddOne();
        Vzz_Network network = Vzz_VertexGetNetwork(vertex);
        Vzz_Bdd sum = Vzz_BddZero();
        for (Vzz_CubeView cube : *pla) {
            Vzz_Bdd product = Vzz_BddOne();
            for (Vzz_Label literal : cube) {
                Vzz_Vertex fanin = Vzz_NetworkGetVertexFromBddVar(network, Vzz_CspVarGetBddVar(literal));
                Vzz_Bdd f = functions.at(fanin);
                Vzz_Bdd factor = Vzz_LabelTestIsNegCspVar(literal) ? Vzz_BddNot(f) : Vzz_VzzIdentity(f);
                Vzz_Bdd next = Vzz_BddAnd(product, factor);
                Vzz_VzzDelete(factor);
                Vzz_VzzDelete(product);
                product = next;
            }
            Vzz_Bdd next = Vzz_BddOr(sum, product);
            Vzz_VzzDelete(product);
            Vzz_VzzDelete(sum);
            sum = next;
        }
        return sum;
    }

 private:
    std::unordered_map<Vzz_Vertex, Vzz_Bdd> functions;
};

// At most one fan-in of the selectinc vertex is true, over the registers.
Vzz_Bdd ExclusionFact(Vzz_Vertex selectinc, RegisterFunctions &registers) {
    const auto &fanins = Vzz_VertexGetFanin(selectinc);
    Vzz_CsStruct *cover = AtMostOnePrimeCover(fanins);
    // The cover is over the fan-ins' variables: their functions first, then the cover's.
    for (Vzz_Vertex fanin : fanins) registers.Of(fanin);
    Vzz_Bdd fact = registers.CoverFunction(selectinc, cover);
    Vzz_VzzDelete(cover);
    return fact;
}

}  // namespace

void ComputeExclusionFunction(ScNetwork *scNetwork) {
    Vzz_VzzDelete(scNetwork->exclusionFunction);
    scNetwork->exclusionFunction = Vzz_BddOne();
    std::vector<Vzz_Vertex> selectincs;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network))) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        if (info && info->kind == Selectinc) selectincs.push_back(vertex);
    }
    // The register functions met are kept for the whole computation; the facts join last vertex first.
    RegisterFunctions registers;
    for (auto it = selectincs.rbegin(); it != selectincs.rend(); ++it) {
        Vzz_Bdd fact = ExclusionFact(*it, registers);
        Vzz_Bdd next = Vzz_BddAnd(scNetwork->exclusionFunction, fact);
        Vzz_VzzDelete(fact);
        Vzz_VzzDelete(scNetwork->exclusionFunction);
        scNetwork->exclusionFunction = next;
    }
}

void ComputeRestrictFunction(ScNetwork *scNetwork) {
    ComputeExclusionFunction(scNetwork);
    ShowTimes(scNetwork);
    SetRestrictFunction(scNetwork->exclusionFunction, scNetwork);
}

void SetRestrictFunction(Vzz_Bdd states, ScNetwork *scNetwork) {
    VetchTrace("\tBuild the restrict function.");
    Vzz_VzzDelete(scNetwork->restrictFunction);
    if (scNetwork->restrictCbf) Vzz_CbfDelete(scNetwork->restrictCbf);
    scNetwork->restrictFunction = Vzz_BddAnd(states, scNetwork->inputCareSet);
    scNetwork->restrictCbf = Vzz_CbfCreate(scNetwork->restrictFunction, nullptr);
}

void ReleaseRestrictFunction(ScNetwork *scNetwork) {
    Vzz_VzzDelete(scNetwork->exclusionFunction);
    Vzz_VzzDelete(scNetwork->restrictFunction);
    scNetwork->exclusionFunction = scNetwork->restrictFunction = 0;
    if (scNetwork->restrictCbf) Vzz_CbfDelete(scNetwork->restrictCbf);
    scNetwork->restrictCbf = nullptr;
}

}  // namespace vetch
