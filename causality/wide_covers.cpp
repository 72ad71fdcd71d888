// Wide covers written as trees of narrow ones, for the blif. A signal's presence is the or of its
// emitters: written as it stands, its .names line names every emitter and its cover holds one row
// as wide as that line for each, a size that grows with the square of the emitters. The blif gets
// instead a tree of ors, and a wide cube a tree of ands, of at most WidestCover inputs each: a
// size linear in the cover, which readers that take a few inputs a line also read.
#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "causality/causal.h"
#include "causality/vetch.h"

namespace vetch {

namespace {

// Vertex of the literals' and (or or), under a fresh name of the network; answers its literal.
Vzz_CspVar Joined(Vzz_Network network, const std::vector<Vzz_CspVar> &literals, bool both) {
    Vzz_ListStruct *list = Vzz_SimpleListCreate();
    for (Vzz_CspVar literal : literals) Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(literal));
    Vzz_CsStruct *cover = both ? Vzz_AndCspCreateFromCspVarList(list) : Vzz_OrCspCreateFromCspVarList(list);
    Vzz_VzzDelete(list);
    Vzz_Vertex vertex = Vzz_VertexCreateInNetwork(network, Vzz_NetworkCreateName(network));
    Vzz_VertexDeclareAsCombinational(vertex, cover);
    Vzz_VzzDelete(cover);
    return LiteralOf(vertex, false);
}

// The literals joined level by level in groups of WidestCover until at most WidestCover are left,
// which the caller joins: each literal is read once, so the tree is as large as the list.
std::vector<Vzz_CspVar> Narrowed(Vzz_Network network, std::vector<Vzz_CspVar> literals, bool both) {
    while (literals.size() > WidestCover) {
        std::vector<Vzz_CspVar> level;
        for (std::size_t at = 0; at < literals.size(); at += WidestCover) {
            std::size_t end = std::min(literals.size(), at + WidestCover);
            if (end - at == 1)
                level.push_back(literals[at]);
            else
                level.push_back(Joined(network, std::vector<Vzz_CspVar>(literals.begin() + at, literals.begin() + end), both));
        }
        literals.swap(level);
    }
    return literals;
}

// Whether the cover reads more than WidestCover variables.
bool Wide(const Vzz_CsStruct *cover) {
    std::unordered_set<Vzz_Label> variables;
    for (Vzz_CubeView cube : *cover)
        for (Vzz_Label literal : cube) {
            variables.insert(Vzz_CspVarGetBddVar(literal));
            if (variables.size() > WidestCover) return true;
        }
    return false;
}

}  // namespace

void NetworkWriteWideCoversAsTrees(ScNetwork *scNetwork) {
    Vzz_Network network = scNetwork->network;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network))) {
        if (!Vzz_VertexTestIsCombinational(vertex)) continue;
        const Vzz_CsStruct *cover = Vzz_CombinationalVertexGetConstCsp(vertex);
        if (!cover || cover->constant || !Wide(cover)) continue;
        std::vector<std::vector<Vzz_CspVar>> cubes;
        for (Vzz_CubeView cube : *cover) cubes.push_back(cube.Literals());
        // One cube is an and; several an or of their cubes, each cube of several literals a vertex.
        bool both = cubes.size() == 1;
        std::vector<Vzz_CspVar> terms;
        if (both) {
            terms = Narrowed(network, cubes.front(), true);
        } else {
            for (const std::vector<Vzz_CspVar> &cube : cubes) {
                if (cube.size() == 1) {
                    terms.push_back(cube.front());
                    continue;
                }
                std::vector<Vzz_CspVar> narrow = Narrowed(network, cube, true);
                terms.push_back(Joined(network, narrow, true));
            }
            terms = Narrowed(network, terms, false);
        }
        Vzz_ListStruct *list = Vzz_SimpleListCreate();
        for (Vzz_CspVar literal : terms) Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(literal));
        Vzz_CsStruct *narrow = both ? Vzz_AndCspCreateFromCspVarList(list) : Vzz_OrCspCreateFromCspVarList(list);
        Vzz_VzzDelete(list);
        Vzz_CombinationalVertexUndeclare(vertex);
        Vzz_VertexDeclareAsCombinational(vertex, narrow);
        Vzz_VzzDelete(narrow);
    }
}

}  // namespace vetch
