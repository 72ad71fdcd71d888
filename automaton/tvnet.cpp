#include "automaton/tvnet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "automaton/circuit.h"
#include "automaton/net.h"
#include "automaton/output_manager.h"
#include "automaton/resting.h"
#include "automaton/undo.h"

namespace trov {

int TROVNet::iCurrentMarkingNet = 0;
TROVRestingReaction *TROVNet::rrRecorder = nullptr;
int TROVNet::iOpenMark = 0;

TROVNet::TROVNet(Net &net)
    : bFinalValue(ComputeFinalValue(net)),
      iInitialBlockingPredCount(ComputeInitialBlockingPredCount(net)),
      iInitialPredCount(ComputeInitialPredCount(net)),
      nOriginalNet(net) {}

bool TROVNet::ComputeFinalValue(Net &net) {
    if (net.IsConstant()) return static_cast<ConstantNet &>(net).Value() != 0;
    if (!net.Expr()) return false;
    return net.Expr()->IsAndNet();
}

int TROVNet::ComputeInitialBlockingPredCount(Net &net) {
    return net.AccessList() ? net.AccessList()->Size() : 0;
}

int TROVNet::ComputeInitialPredCount(Net &net) {
    if (net.IsRegister() || net.IsPause()) return 1;
    NetExpr *expr = net.Expr();
    if (!expr) return 0;
    if (expr->IsAndNet() || expr->IsOrNet()) return static_cast<OperatorNetExpr *>(expr)->Args()->Size();
    if (expr->IsNetRef()) return 1;
    const char *name = net.GetNetId() && net.GetNetId()->Name() ? net.GetNetId()->Name()->String() : "";
    TROVOutputManager::InternalError("\tUnknown expression type at net %s", name);
}

int TROVNet::GetIndex() const { return nOriginalNet.Idx()->Value(); }

const char *TROVNet::GetName() const {
    NetId *_netId = nOriginalNet.GetNetId();
    TROV_ASSERT(_netId != NULL);
    return _netId->Name()->String();
}

// The value is kept as well: a replayed net goes back to the value the resting reaction gave it.
void TROVNet::Save(TROVUndoData &data) const {
    data.word[0] = (bValueComputed ? 1 : 0) | (bValue ? 2 : 0);
    data.word[1] = iRemainingBlockingPredCount;
    data.word[2] = iRemainingPredCount;
}

void TROVNet::Restore(const TROVUndoData &data) {
    bValueComputed = (data.word[0] & 1) != 0;
    bValue = (data.word[0] & 2) != 0;
    iRemainingBlockingPredCount = static_cast<int>(data.word[1]);
    iRemainingPredCount = static_cast<int>(data.word[2]);
}

TROVNet &TROVNet::Referenced(const NetRef &ref) {
    const Index *index = ref.NetIdx();
    if (index->IsUndefined()) TROVOutputManager::InternalError("\tUnexpected undefined index.");
    if (index->IsPredefined()) return *cTheCurrentCircuit->GetPredefinedNet(index->Value());
    return *cTheCurrentCircuit->GetNet(index->Value());
}

void TROVNet::ProcessReferences() {
    IndexList *access = nOriginalNet.AccessList();
    if (!access) return;
    IndexListIterator it(access);
    while (Index *index = it()) {
        if (index->IsUndefined()) TROVOutputManager::InternalError("\tUnexpected undefined index.");
        TROVNet &blocking = index->IsPredefined() ? *cTheCurrentCircuit->GetPredefinedNet(index->Value())
                                                  : *cTheCurrentCircuit->GetNet(index->Value());
        iRemainingBlockingPredCount++;
        blocking.lBlockingSuccessors.Append(this);
        lBlockingPredecessors.Append(&blocking);
    }
}

// Links the operands of an OR or AND expression, or the single reference; nets without an
// expression (control nets and the like) keep no predecessor and stay unknown.
void TROVNet::ProcessExpressionReferences() {
    NetExpr *expr = nOriginalNet.Expr();
    if (!expr) return;
    if (expr->IsOrNet() || expr->IsAndNet()) {
        ReferenceType type = expr->IsOrNet() ? OrOperand : AndOperand;
        NetRefListIterator it(static_cast<OperatorNetExpr *>(expr)->Args());
        while (NetRef *ref = it()) ProcessPredecessorReference(*ref, type);
    } else if (expr->IsNetRef()) {
        ProcessPredecessorReference(*static_cast<NetRef *>(expr), Single);
    } else {
        TROVOutputManager::InternalError("\tUnknown expression type at net %s", GetName());
    }
}

void TROVNet::ProcessPredecessorReference(NetRef &ref, ReferenceType type) {
    bool negated = ref.IsNot() == 1;
    ReferenceAs as;
    switch (type) {
    case Single:
    case OrOperand:
        as = negated ? FalseDecides : TrueDecides;
        break;
    case AndOperand:
        as = negated ? TrueDecides : FalseDecides;
        break;
    default:
        TROVOutputManager::InternalError("\tUnexpected ReferenceType argument in method %s.\n",
                                         "TROVNet::GetReferenced");
    }
    TROVNet &predecessor = Referenced(ref);
    predecessor.ReferenceAsSuccessor(*this, as);
    lPredecessors.Append(&predecessor);
}

void TROVNet::ReferenceAsSuccessor(TROVNet &successor, ReferenceAs as) {
    switch (as) {
    case Blocking:
        lBlockingSuccessors.Append(&successor);
        successor.iRemainingBlockingPredCount++;
        break;
    case TrueDecides:
        lTrueDecidedSuccessors.Append(&successor);
        successor.iRemainingPredCount++;
        break;
    case FalseDecides:
        lFalseDecidedSuccessors.Append(&successor);
        successor.iRemainingPredCount++;
        break;
    default:
        TROVOutputManager::InternalError("\tUnexpected ReferenceAs argument in method %s.\n",
                                         "TROVNet::ReferenceAsSuccessor");
    }
}

void TROVNet::UnreferenceAsSuccessor(TROVNet &successor) {
    if (lBlockingSuccessors.RemoveFirst(&successor)) successor.iRemainingBlockingPredCount--;
    if (lTrueDecidedSuccessors.RemoveFirst(&successor)) successor.iRemainingPredCount--;
    if (lFalseDecidedSuccessors.RemoveFirst(&successor)) successor.iRemainingPredCount--;
}

namespace {

// One release in progress: the net, the value it passes, which successor list it is serving
// (blocking, true-decided, false-decided) and the next cell of that list; or, for a wide net in a
// replayed state, the next of the places of its open and replayed successors.
struct ReleaseFrame {
    TROVNet *net;
    bool value;
    int list;
    TROVChainedList<TROVNet>::Cell *cell;
    const int *place;
    const int *placeEnd;
};

// The places of the successors of a wide net that can take its value in the present state.
std::pair<const int *, const int *> OpenPlaces(TROVWideSuccessors &wide, int mark) {
    if (wide.mark != mark || wide.replayed.empty()) return {wide.open.data(), wide.open.data() + wide.open.size()};
    // The replayed places are all known before the state's first release: merged once per state.
    if (wide.mergedMark != mark) {
        std::sort(wide.replayed.begin(), wide.replayed.end());
        wide.merged.clear();
        std::merge(wide.open.begin(), wide.open.end(), wide.replayed.begin(), wide.replayed.end(),
                   std::back_inserter(wide.merged));
        wide.merged.erase(std::unique(wide.merged.begin(), wide.merged.end()), wide.merged.end());
        wide.mergedMark = mark;
    }
    return {wide.merged.data(), wide.merged.data() + wide.merged.size()};
}

std::vector<ReleaseFrame> releaseStack;
bool releasing = false;

}  // namespace

// A release triggered while another one runs is always the last thing its caller does, so
// stacking it and serving the top frame first visits the successors in exactly the order of a
// recursive depth-first release, without a native stack as deep as the chains of nets.
void TROVNet::ReleaseValue(bool value) {
    if (rrRecorder) rrRecorder->Released(*this);
    if (pWideSuccessors && iOpenMark && iReplayMark != iOpenMark) {
        std::pair<const int *, const int *> places = OpenPlaces(*pWideSuccessors, iOpenMark);
        releaseStack.push_back({this, value, -1, nullptr, places.first, places.second});
    } else {
        releaseStack.push_back({this, value, 0, lBlockingSuccessors.FirstCell(), nullptr, nullptr});
    }
    if (releasing) return;
    releasing = true;
    while (!releaseStack.empty()) {
        ReleaseFrame &top = releaseStack.back();
        if (top.list < 0) {
            if (top.place == top.placeEnd) {
                releaseStack.pop_back();
                continue;
            }
            const std::pair<TROVNet *, int> &edge = top.net->pWideSuccessors->edges[*top.place++];
            TROVNet *successor = edge.first;
            if (edge.second == 0)
                successor->DecreaseBlockingPredCount();
            else
                successor->DecreasePredCount(edge.second == 1 ? top.value : !top.value);
            continue;
        }
        if (!top.cell) {
            if (top.list == 2) {
                releaseStack.pop_back();
                continue;
            }
            top.list++;
            top.cell = top.list == 1 ? top.net->lTrueDecidedSuccessors.FirstCell()
                                     : top.net->lFalseDecidedSuccessors.FirstCell();
            continue;
        }
        TROVNet *successor = top.cell->element;
        top.cell = top.cell->next;
        int list = top.list;
        bool passed = top.value;
        if (rrRecorder) rrRecorder->Arrival(*top.net, *successor, list == 0, list == 1 ? passed : !passed);
        // The frame may move once the successor releases in turn.
        if (list == 0)
            successor->DecreaseBlockingPredCount();
        else if (list == 1)
            successor->DecreasePredCount(passed);
        else
            successor->DecreasePredCount(!passed);
    }
    releasing = false;
}

void TROVNet::DecreasePredCount(bool deciding) {
    if (bValueComputed) return;
    TROVUndoManager::SaveForUndo(*this);
    iRemainingPredCount--;
    if (deciding) {
        bValue = !bFinalValue;
        bValueComputed = true;
    } else if (iRemainingPredCount == 0) {
        bValue = bFinalValue;
        bValueComputed = true;
    }
    CheckInvariant();
    if (bValueComputed && iRemainingBlockingPredCount == 0) ReadyToReleaseValue();
}

void TROVNet::DecreaseBlockingPredCount() {
    TROVUndoManager::SaveForUndo(*this);
    iRemainingBlockingPredCount--;
    CheckInvariant();
    if (iRemainingBlockingPredCount == 0 && bValueComputed) ReadyToReleaseValue();
}

void TROVNet::Show() {
    if (rrRecorder)
        rrRecorder->Shown(*this);
    else
        ShowInReaction();
}

void TROVNet::ReadyToReleaseValue() { cTheCurrentCircuit->RemainingNetCount().Decrement(); }

void TROVNet::DumpHead() const { std::fprintf(stderr, "%d - %s", GetIndex(), GetName()); }

// Both marking walks reach every predecessor once; the order of the visit does not change the
// marks or the counts, so an explicit stack serves.
void TROVNet::MarkPredecessorsWithoutCountingReachableNets() {
    std::vector<TROVNet *> work{this};
    while (!work.empty()) {
        TROVNet *net = work.back();
        work.pop_back();
        if (net->bMark) continue;
        net->bMark = true;
        for (TROVNet *p : net->lBlockingPredecessors) work.push_back(p);
        for (TROVNet *p : net->lPredecessors) work.push_back(p);
    }
}

void TROVNet::MarkPredecessorsCountingReachableNets(int base) {
    std::vector<TROVNet *> work{this};
    while (!work.empty()) {
        TROVNet *net = work.back();
        work.pop_back();
        if (net->iMarkingNet >= iCurrentMarkingNet || net->bValueComputed) continue;
        if (net->iMarkingNet <= base) net->iReachableNets = 0;
        net->iMarkingNet = iCurrentMarkingNet;
        net->iReachableNets++;
        // The predecessors of a wide net that a state can find unknown are few.
        if (TROVWidePredecessors *wide = net->pWidePredecessors; wide && iOpenMark) {
            for (TROVNet *p : wide->open) work.push_back(p);
            if (wide->mark == iOpenMark)
                for (TROVNet *p : wide->replayed) work.push_back(p);
            continue;
        }
        for (TROVNet *p : net->lBlockingPredecessors) work.push_back(p);
        for (TROVNet *p : net->lPredecessors) work.push_back(p);
    }
}

}  // namespace trov
