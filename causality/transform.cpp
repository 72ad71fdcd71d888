// The rewritings of the network before the analysis: data tests cut into a control output and an
// outcome input, and vertices that read data guarded by what they access.
#include <string>
#include <unordered_map>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

namespace {

// Rewrites the network in place and then derives its strongly connected components.
// ScNetworkPreProcessing fixes the order: the first pass splits each combinational IftNet vertex
// and leaves on it an access list naming the new control output, which the second pass then turns
// into a guard like other access lists. The components come last, because both passes add vertices
// and edges. Both passes walk a copy of the vertex list, so vertices they create are not visited
// in the same pass.
std::vector<Vzz_Vertex> VertexListCopy(Vzz_Network network) {
    return VertexVector(Vzz_NetworkGetConstVertexList(network));
}

// A new unnamed vertex whose cover is one cube of the literals (and) or one cube per literal (or).
Vzz_Vertex Operator(Vzz_Network network, const std::vector<std::pair<Vzz_Vertex, bool>> &literals, bool orCover) {
    Vzz_Vertex vertex = Vzz_VertexCreateInNetwork(network, nullptr);
    Vzz_ListStruct *list = Vzz_SimpleListCreate();
    for (auto &literal : literals)
        Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(LiteralOf(literal.first, literal.second)));
    Vzz_CsStruct *cover = orCover ? Vzz_OrCspCreateFromCspVarList(list) : Vzz_AndCspCreateFromCspVarList(list);
    Vzz_VertexDeclareAsCombinational(vertex, cover);
    Vzz_VzzDelete(cover);
    Vzz_VzzDelete(list);
    return vertex;
}

// Gives an existing combinational vertex a new cover, so its readers keep pointing at the same
// vertex. The old cover is lost here: a caller that still needs it must first declare another
// vertex with it.
void Redeclare(Vzz_Vertex vertex, const std::vector<std::pair<Vzz_Vertex, bool>> &literals, bool orCover) {
    Vzz_ListStruct *list = Vzz_SimpleListCreate();
    for (auto &literal : literals)
        Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(LiteralOf(literal.first, literal.second)));
    Vzz_CsStruct *cover = orCover ? Vzz_OrCspCreateFromCspVarList(list) : Vzz_AndCspCreateFromCspVarList(list);
    Vzz_CombinationalVertexUndeclare(vertex);
    Vzz_VertexDeclareAsCombinational(vertex, cover);
    Vzz_VzzDelete(cover);
    Vzz_VzzDelete(list);
}

}  // namespace

// The rewritings below take a vertex out of the fan-out of what it read, lists that grow with the
// network (a clock, a signal many test): they are edited in bulk.

void ScNetworkTransformIftVertices(ScNetwork *scNetwork) {
    Vzz_Network network = scNetwork->network;
    Vzz_FanoutEditing editing;
    for (Vzz_Vertex v : VertexListCopy(network)) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(v, scNetwork);
        if (!info || info->kind != IftNet || !Vzz_VertexTestIsCombinational(v)) continue;
        Vzz_Vertex output = Vzz_VertexCreateInNetwork(network, nullptr);
        Vzz_Vertex input = Vzz_VertexCreateInNetwork(network, nullptr);
        Vzz_VertexDeclareAsInput(input);
        auto inputInfo = std::make_unique<ScInfo>();
        inputInfo->kind = IftInput;
        inputInfo->name = Vzz_VertexGetName(v);
        inputInfo->partner = output;
        inputInfo->instance = info->instance;
        // Storing a record may resize the table's slots, but info stays valid because each slot
        // holds its record through a pointer.
        ScNetworkSetScInfoOfVertex(input, std::move(inputInfo), scNetwork);

        // The output takes over the test's function, which has to happen before v is redeclared
        // below.
        Vzz_VertexDeclareAsCombinational(output, Vzz_CombinationalVertexGetConstCsp(v));
        Vzz_VertexDeclareAsOutput(output);
        auto action = scNetwork->vtxToActionsTable.find(v);
        if (action != scNetwork->vtxToActionsTable.end()) {
            // The action now belongs to the control output. The old entry is erased by key, since
            // the insertion may rehash the table and invalidate the iterator.
            scNetwork->vtxToActionsTable[output] = action->second;
            scNetwork->vtxToActionsTable.erase(v);
        }
        auto outputInfo = std::make_unique<ScInfo>();
        outputInfo->kind = IftOutput;
        outputInfo->name = info->name;
        outputInfo->actionWord = info->actionWord;
        outputInfo->access = std::move(info->access);
        outputInfo->pragmas = std::move(info->pragmas);
        outputInfo->instance = info->instance;
        outputInfo->companion = input;
        outputInfo->partner = input;
        ScNetworkSetScInfoOfVertex(output, std::move(outputInfo), scNetwork);

        // v becomes input and output: it can be 1 only where control reaches the test and the data
        // answers 1.
        Redeclare(v, {{input, false}, {output, false}}, false);
        info->kind = Wire;
        info->name = nullptr;
        info->actionWord = nullptr;
        info->pragmas.clear();
        // The access list that came with the test has moved to the output. v now waits for the
        // output itself, which the access pass enforces through this name.
        info->access.reset(new WordList{Vzz_VertexGetName(output)});
    }
}

// Makes a function undetermined until every vertex it accesses is determined, without changing its
// value afterwards. It relies on three-valued evaluation: a and not a is 0 once a is known, but
// undetermined before that.
void ScNetworkModifyByAccessLists(ScNetwork *scNetwork) {
    Vzz_Network network = scNetwork->network;
    std::unordered_map<Vzz_Vertex, Vzz_Vertex> guards;  // accessed vertex -> a and not a
    Vzz_FanoutEditing editing;
    for (Vzz_Vertex vertex : VertexListCopy(network)) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        if (!info || !info->access || info->access->empty()) continue;
        Vzz_Vertex w = vertex;
        // A register's own output does not wait; the function feeding it is guarded instead.
        if (Vzz_VertexTestIsLatch(w)) w = Vzz_LatchVertexGetInput(w, 0);
        // An input net reads nothing that could wait: only functions are guarded.
        if (!Vzz_VertexTestIsCombinational(w)) continue;
        std::vector<std::pair<Vzz_Vertex, bool>> guardLiterals;
        for (const char *name : *info->access) {
            Vzz_Vertex accessed = Vzz_VertexFindOrCreateInNetwork(network, name);
            // One guard serves all readers of the same accessed vertex, so its two vertices are
            // made once.
            Vzz_Vertex &guard = guards[accessed];
            if (!guard) {
                Vzz_Vertex inverter = Operator(network, {{accessed, true}}, false);
                guard = Operator(network, {{accessed, false}, {inverter, false}}, false);
            }
            guardLiterals.push_back({guard, false});
        }
        // With several accesses the guards are or-ed: 0 or undetermined is undetermined, so one
        // unknown access is enough to hold w back.
        Vzz_Vertex g = guardLiterals.size() == 1 ? guardLiterals[0].first : Operator(network, guardLiterals, true);
        Vzz_Vertex copy = Vzz_VertexCreateInNetwork(network, nullptr);
        Vzz_VertexDeclareAsCombinational(copy, Vzz_CombinationalVertexGetConstCsp(w));
        Vzz_Vertex d = Operator(network, {{copy, false}, {g, true}}, false);
        // w becomes (copy and not g) or g. With g = 0 this is copy. With g undetermined and copy =
        // 1, d is undetermined and so is w; with copy = 0, d is 0 but the second term keeps w
        // undetermined. A plain copy or g would let copy = 1 through early.
        Redeclare(w, {{d, false}, {g, false}}, true);
    }
}

static std::string Count(const char *text, ScNetwork *scNetwork) {
    return std::string(text) + std::to_string(Vzz_NetworkGetVertexCount(scNetwork->network)) + " ";
}

void ScNetworkBuildSccComponents(ScNetwork *scNetwork) {
    Vzz_SccComponents components = Vzz_NetworkGetSccComponents(scNetwork->network);
    // A component without fan-in is a source, and its first vertex becomes a root. This must
    // precede the loop below, which moves the member lists out.
    for (std::size_t k = 0; k < components.members.size(); k++)
        if (components.Fanin(k).empty()) scNetwork->rootList.push_back(components.members[k].front());
    scNetwork->sccComponents.clear();
    scNetwork->sccComponents.reserve(components.order.size());
    for (std::size_t k : components.order) scNetwork->sccComponents.push_back(std::move(components.members[k]));
}

void ScNetworkPreProcessing(ScNetwork *scNetwork) {
    VetchTrace("\tTransform Ift vertices.");
    ScNetworkTransformIftVertices(scNetwork);
    if (scNetwork->settings.trace) VetchTrace(Count("\tNumber of vertices after Ift transformation : ", scNetwork));
    VetchTrace("\tModify by access lists.");
    ScNetworkModifyByAccessLists(scNetwork);
    if (scNetwork->settings.trace) VetchTrace(Count("\tNumber of vertices after Access transformation : ", scNetwork));
    VetchTrace("\tBuild the SCC graph");
    ScNetworkBuildSccComponents(scNetwork);
    // Threads are built only when neither the static cycle report nor the check mode is set. The
    // boundary vertices come first, since the thread searches stop at them.
    if (!scNetwork->settings.staticCycles && !scNetwork->settings.check) {
        VetchTrace("\tBuild the SCCs' thread list.");
        ScNetworkSetOutputOrder(scNetwork);
        ScNetworkBuildSccThreadList(scNetwork);
    }
    ShowTimes(scNetwork);
}

}  // namespace vetch
