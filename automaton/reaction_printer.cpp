// The printed form of a reaction: actions, tests in their plain, tail or reconvergent forms,
// state targets and DAG references, with the internal signals emitted on the way.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "automaton/automaton_node.h"

namespace trov {

namespace {

void PrintEmitted(const TROVBitVector &emitted) {
    std::string text;
    for (int i = 0; i < emitted.GetSize(); i++)
        if (emitted.Test(i)) text += " " + std::to_string(i);
    if (!text.empty()) std::printf("%%emitted:%s%%", text.c_str());
}

// One step of the printer: print a node, write a text, clear a bit after a sub-graph, or print
// the continuation of a reconvergent test with the signals both branches emitted.
struct Step {
    enum Kind { Node, Text, ClearBit, Continuation } kind;
    const TROVAutomatonNode *node;
    const TROVAutomatonNode *stop;
    bool tail;
    TROVBitVector *emitted;
    const char *text;
    int bit;
    const TROVBitVector *common;
};

// Whether the branch from node down to the meeting node stop goes through a shared DAG, which it
// then prints as a reference that ends the branch.
bool BranchEndsInReference(const TROVAutomatonNode *node, const TROVAutomatonNode *stop) {
    for (; node && node != stop; node = static_cast<const TROVParentAutomatonNode *>(node)->GetChild()) {
        if (node->IsDAGEntry()) return true;
        if (!node->IsParentAutomatonNode()) return false;
    }
    return false;
}

}  // namespace

// The walk keeps its pending steps on a stack, latest first, so a long chain or deeply nested
// tests print without a native stack of the same depth.
void TROVAutomatonNode::Print(bool asDAGRoot, const TROVAutomatonNode *stop, bool tail, TROVBitVector &emitted) const {
    std::vector<std::unique_ptr<TROVBitVector>> sets;
    std::vector<Step> steps{{Step::Node, this, stop, tail, &emitted, nullptr, 0, nullptr}};
    bool root = asDAGRoot;
    while (!steps.empty()) {
        Step s = steps.back();
        steps.pop_back();
        if (s.kind == Step::Text) {
            std::fputs(s.text, stdout);
            continue;
        }
        if (s.kind == Step::ClearBit) {
            s.emitted->Clear(s.bit);
            continue;
        }
        if (s.kind == Step::Continuation) {
            sets.emplace_back(new TROVBitVector);
            TROVBitVector &l = *sets.back();
            l.Assign(*s.emitted);
            if (s.common->GetSize() > 0) {
                if (l.GetSize() == 0) l.SetSize(s.common->GetSize());
                for (int i = 0; i < s.common->GetSize(); i++)
                    if (s.common->Test(i)) l.Set(i);
            }
            steps.push_back({Step::Node, s.node, nullptr, s.tail, &l, nullptr, 0, nullptr});
            continue;
        }
        const TROVAutomatonNode *n = s.node;
        bool asRoot = root;
        root = false;
        if (n == s.stop) continue;
        if (n->bDAGEntry && !asRoot && !n->IsNewStateAutomatonNode()) {
            if (n->bClosed)
                std::printf("[%d]", n->iDAGNumber);
            else
                std::printf("{%d};", n->iDAGNumber);
            PrintEmitted(*s.emitted);
            continue;
        }
        if (n->IsNewStateAutomatonNode()) {
            std::printf("<%d>", static_cast<const TROVNewStateAutomatonNode *>(n)->GetNewStateIndex());
            PrintEmitted(*s.emitted);
        } else if (n->IsActionAutomatonNode()) {
            const TROVActionAutomatonNode *a = static_cast<const TROVActionAutomatonNode *>(n);
            std::printf("%d", a->GetActionIndex());
            if (a->GetChild() != s.stop) std::fputs(" ", stdout);
            steps.push_back({Step::Node, a->GetChild(), s.stop, s.tail, s.emitted, nullptr, 0, nullptr});
        } else if (n->IsInternalSignalAutomatonNode()) {
            const TROVInternalSignalAutomatonNode *i = static_cast<const TROVInternalSignalAutomatonNode *>(n);
            TROVBitVector &set = *s.emitted;
            int bit = i->GetSignalIndex();
            // The printers size the sets by the module's signals.
            if (!set.Test(bit)) {
                set.Set(bit);
                steps.push_back({Step::ClearBit, nullptr, nullptr, false, &set, nullptr, bit, nullptr});
            }
            steps.push_back({Step::Node, i->GetChild(), s.stop, s.tail, s.emitted, nullptr, 0, nullptr});
        } else {
            const TROVForkingAutomatonNode *f = static_cast<const TROVForkingAutomatonNode *>(n);
            std::printf("%d (", f->GetActionIndex());
            const TROVAutomatonNode *meet = f->GetReconvergentNode();
            // When both branches end in DAG references, the meeting node is never reached from
            // them: the test is written whole, so that no unreachable continuation follows it.
            if (meet && BranchEndsInReference(f->GetTrueChild(), meet) &&
                BranchEndsInReference(f->GetFalseChild(), meet))
                meet = nullptr;
            // Pushed in reverse order of printing.
            if (meet) {
                sets.emplace_back(new TROVBitVector(s.emitted->GetSize()));
                TROVBitVector *fresh = sets.back().get();
                steps.push_back({Step::Continuation, meet, nullptr, s.tail, s.emitted, nullptr, 0,
                                 &f->GetCommonEmittedSignals()});
                steps.push_back({Step::Text, nullptr, nullptr, false, nullptr, ")\n", 0, nullptr});
                steps.push_back({Step::Node, f->GetFalseChild(), meet, false, fresh, nullptr, 0, nullptr});
                steps.push_back({Step::Text, nullptr, nullptr, false, nullptr, ") (", 0, nullptr});
                steps.push_back({Step::Node, f->GetTrueChild(), meet, s.tail, s.emitted, nullptr, 0, nullptr});
            } else if (s.tail) {
                steps.push_back({Step::Node, f->GetFalseChild(), nullptr, true, s.emitted, nullptr, 0, nullptr});
                steps.push_back({Step::Text, nullptr, nullptr, false, nullptr, ") ()\n", 0, nullptr});
                steps.push_back({Step::Node, f->GetTrueChild(), nullptr, true, s.emitted, nullptr, 0, nullptr});
            } else {
                steps.push_back({Step::Text, nullptr, nullptr, false, nullptr, ")", 0, nullptr});
                steps.push_back({Step::Node, f->GetFalseChild(), nullptr, false, s.emitted, nullptr, 0, nullptr});
                steps.push_back({Step::Text, nullptr, nullptr, false, nullptr, ") (", 0, nullptr});
                steps.push_back({Step::Node, f->GetTrueChild(), nullptr, false, s.emitted, nullptr, 0, nullptr});
            }
        }
    }
}

}  // namespace trov
