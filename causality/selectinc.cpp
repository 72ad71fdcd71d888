// The selectinc tree: the selectinc nets select one of their fan-ins, the plain wires over them run
// their fan-ins in parallel, and the registers are where control rests. The tree gives one BDD over
// the registers that over-approximates the reachable states.
//
// Programs nest deeply, so the walks over the tree keep their own stacks.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "causality/causal.h"

namespace vetch {

namespace {

SelectincNode *NewNode(SelectincTree &tree, int type, Vzz_Vertex latch = nullptr) {
    tree.nodes.push_back(std::make_unique<SelectincNode>());
    SelectincNode *node = tree.nodes.back().get();
    node->type = type;
    node->latch = latch;
    return node;
}

// The vertices of the cover's literals, cube after cube, whatever their sign.
std::vector<Vzz_Vertex> LiteralVertices(Vzz_Vertex vertex) {
    std::vector<Vzz_Vertex> vertices;
    if (!Vzz_VertexTestIsCombinational(vertex)) return vertices;
    const Vzz_CsStruct *cover = Vzz_CombinationalVertexGetConstCsp(vertex);
    Vzz_Network network = Vzz_VertexGetNetwork(vertex);
    for (Vzz_CubeView cube : *cover)
        for (Vzz_Label literal : cube) {
            Vzz_Vertex fanin = Vzz_NetworkGetVertexFromBddVar(network, Vzz_CspVarGetBddVar(literal));
            if (fanin) vertices.push_back(fanin);
        }
    return vertices;
}

Vzz_Vertex BootRegister(ScNetwork *scNetwork) {
    Vzz_Vertex boot = nullptr;
    for (Vzz_Vertex latch : VertexVector(Vzz_NetworkGetConstLatchList(scNetwork->network))) {
        boot = latch;
        ScInfo *info = ScNetworkGetScInfoOfVertex(latch, scNetwork);
        if (info && info->name && std::string(info->name) == "BOOT_REGISTER_") break;
    }
    return boot;
}

// Expands the start vertex under the root. A net met along several paths is expanded each time.
void Expand(ScNetwork *scNetwork, SelectincTree &tree, Vzz_Vertex start) {
    struct Item {
        Vzz_Vertex vertex;
        SelectincNode *node;
        int parentType;
    };
    std::vector<Item> work{{start, tree.root, SelectincSelection}};
    while (!work.empty()) {
        Item item = work.back();
        work.pop_back();
        ScInfo *info = ScNetworkGetScInfoOfVertex(item.vertex, scNetwork);
        if (!info) continue;
        int type;
        if (info->kind == Wire) type = SelectincParallel;
        else if (info->kind == Selectinc) type = SelectincSelection;
        else if (info->kind == Register) {
            item.node->sons.push_back(NewNode(tree, SelectincLeaf, item.vertex));
            continue;
        } else continue;
        SelectincNode *current = item.node;
        if (item.parentType != type) {
            current = NewNode(tree, type);
            item.node->sons.push_back(current);
        }
        // Pushed backwards, so that the fan-ins are expanded in cover order.
        std::vector<Vzz_Vertex> fanins = LiteralVertices(item.vertex);
        for (auto fanin = fanins.rbegin(); fanin != fanins.rend(); ++fanin) work.push_back({*fanin, current, type});
    }
}

void Replace(Vzz_Bdd &target, Vzz_Bdd value) {
    Vzz_VzzDelete(target);
    target = value;
}

// target = target OR (a AND b)
void OrAnd(Vzz_Bdd &target, Vzz_Bdd a, Vzz_Bdd b) {
    Vzz_Bdd both = Vzz_BddAnd(a, b);
    Replace(target, Vzz_BddOr(target, both));
    Vzz_VzzDelete(both);
}

}  // namespace

void BuildSelectincTree(ScNetwork *scNetwork) {
    auto tree = std::make_unique<SelectincTree>();
    tree->root = NewNode(*tree, SelectincSelection);
    if (Vzz_Vertex boot = BootRegister(scNetwork)) tree->root->sons.push_back(NewNode(*tree, SelectincLeaf, boot));
    if (!scNetwork->selectincList.empty()) {
        Vzz_Vertex start = scNetwork->selectincList.front();
        const Vzz_CsStruct *cover =
            Vzz_VertexTestIsCombinational(start) ? Vzz_CombinationalVertexGetConstCsp(start) : nullptr;
        if (cover && cover->CubeCount() == 1 && cover->Cube(0).size() == 1) {
            Vzz_Vertex only = Vzz_NetworkGetVertexFromBddVar(scNetwork->network,
                                                             Vzz_CspVarGetBddVar(cover->Cube(0)[0]));
            if (only) start = only;
        }
        Expand(scNetwork, *tree, start);
    }
    scNetwork->selectincTree = std::move(tree);
}

Vzz_Bdd ComputeSelectincBdd(ScNetwork *scNetwork) {
    if (!scNetwork->selectincTree) return Vzz_BddOne();
    // A frame per node being valued: its accumulator (the parent's, or for a son of a selection
    // node the parent's own for it), its non-leaf sons still to value, and its running values.
    struct Frame {
        SelectincNode *node;
        Vzz_Bdd *activity;
        std::vector<SelectincNode *> inner;
        std::size_t next = 0;
        Vzz_Bdd two = Vzz_BddZero(), seen = Vzz_BddZero(), constraint = Vzz_BddOne();
        Vzz_Bdd sonActivity = Vzz_BddZero();
    };
    std::deque<Frame> frames;  // references into a deque stay valid as it grows and shrinks at the end
    auto open = [&frames](SelectincNode *node, Vzz_Bdd *activity) {
        frames.push_back(Frame{node, activity, {}});
        Frame &frame = frames.back();
        for (SelectincNode *son : node->sons) {
            if (son->type != SelectincLeaf) {
                frame.inner.push_back(son);
                continue;
            }
            Vzz_Bdd x = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(son->latch));
            Replace(*activity, Vzz_BddOr(*activity, x));
            if (node->type == SelectincSelection) {
                OrAnd(frame.two, frame.seen, x);
                Replace(frame.seen, Vzz_BddOr(frame.seen, x));
            }
            Vzz_VzzDelete(x);
        }
    };
    Vzz_Bdd any = Vzz_BddZero(), result = Vzz_BddZero();
    open(scNetwork->selectincTree->root, &any);
    while (!frames.empty()) {
        Frame &frame = frames.back();
        if (frame.next < frame.inner.size()) {
            SelectincNode *son = frame.inner[frame.next];
            if (frame.node->type == SelectincSelection) {
                Replace(frame.sonActivity, Vzz_BddZero());
                open(son, &frame.sonActivity);
            } else {
                open(son, frame.activity);
            }
            continue;
        }
        Vzz_Bdd value;
        if (frame.node->type == SelectincSelection) {
            Vzz_Bdd none = Vzz_BddNot(frame.two);
            value = Vzz_BddAnd(none, frame.constraint);
            Vzz_VzzDelete(none);
        } else {
            value = Vzz_VzzIdentity(frame.constraint);
        }
        for (Vzz_Bdd bdd : {frame.two, frame.seen, frame.constraint, frame.sonActivity}) Vzz_VzzDelete(bdd);
        frames.pop_back();
        if (frames.empty()) {
            result = value;
            break;
        }
        Frame &parent = frames.back();
        Replace(parent.constraint, Vzz_BddAnd(parent.constraint, value));
        Vzz_VzzDelete(value);
        if (parent.node->type == SelectincSelection) {
            OrAnd(parent.two, parent.seen, parent.sonActivity);
            Replace(parent.seen, Vzz_BddOr(parent.seen, parent.sonActivity));
            Replace(*parent.activity, Vzz_BddOr(*parent.activity, parent.sonActivity));
        }
        parent.next++;
    }
    Vzz_VzzDelete(any);
    return result;
}

void ComputeSelectincRestrictFunction(ScNetwork *scNetwork) {
    VetchTrace("\tBuild an ORSS (using selectinc: info)");
    Vzz_Bdd tree = ComputeSelectincBdd(scNetwork);
    ShowTimes(scNetwork);
    ReleaseRestrictFunction(scNetwork);
    SetRestrictFunction(tree, scNetwork);
    Vzz_VzzDelete(tree);
}

void PrintSelectincTree(FILE *stream, ScNetwork *scNetwork) {
    std::string text = "Selectinc tree";
    // A null node closes the node opened before it.
    std::vector<SelectincNode *> work;
    if (scNetwork->selectincTree) work.push_back(scNetwork->selectincTree->root);
    while (!work.empty()) {
        SelectincNode *node = work.back();
        work.pop_back();
        if (!node) {
            text += ")";
            continue;
        }
        if (node->type == SelectincLeaf) {
            ScInfo *info = ScNetworkGetScInfoOfVertex(node->latch, scNetwork);
            text += std::string(" ") + (info && info->name ? info->name : Vzz_VertexGetName(node->latch));
            continue;
        }
        text += node->type == SelectincSelection ? " (#" : " (||";
        work.push_back(nullptr);
        for (auto son = node->sons.rbegin(); son != node->sons.rend(); ++son) work.push_back(*son);
    }
    std::fprintf(stream, "%s\n", text.c_str());
}

void PrintSelectincList(FILE *stream, ScNetwork *scNetwork) {
    for (Vzz_Vertex vertex : scNetwork->selectincList) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        std::fprintf(stream, "Name: %s, Type: %d\n", info && info->name ? info->name : "", info ? info->kind : -1);
    }
}

}  // namespace vetch
