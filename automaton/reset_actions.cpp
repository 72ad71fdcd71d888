// Boot-time reset actions guarded by an absent input are taken out of the circuit and handed to
// the automaton, which runs them before the first reaction when the input's test is false.
#include "automaton/circuit.h"
#include "automaton/net.h"
#include "automaton/net_kinds.h"

namespace trov {

namespace {

bool HasAccessList(const TROVNet &net) {
    IndexList *access = net.GetOriginalNet().AccessList();
    return access && access->Size() > 0;
}

bool IsBootRegisterNet(TROVNet &net) {
    return net.IsRegister() && static_cast<TROVRegisterNet &>(net).IsBootRegister();
}

}  // namespace

bool TROVStandardNet::RemoveResetActions_GoAfterResetNet(TROVChainedList<TROVActionIndexPair> &pairs) {
    if (lPredecessors.Length() != 1 || !IsBootRegisterNet(*lPredecessors.Head())) return false;
    bool result = true;
    // The walk unlinks nets from our successor lists only, never from this list.
    for (TROVNet *net : lBlockingPredecessors) {
        if (!net->IsAction()) continue;
        TROVActionNet *action = static_cast<TROVActionNet *>(net);
        TROVActionIndexPair *pair = action->RemoveResetActions_ResetNet();
        if (!pair) {
            result = false;
            continue;
        }
        pairs.Append(pair);
        action->UnreferenceAsSuccessor(*this);
    }
    return result;
}

TROVActionIndexPair *TROVActionNet::RemoveResetActions_ResetNet() {
    if (!aAction.IsReset() || HasAccessList(*this)) return nullptr;
    if (lPredecessors.Length() != 1) return nullptr;
    TROVNet *guard = lPredecessors.Head();
    if (!guard->IsStandard()) return nullptr;
    int inputAction = static_cast<TROVStandardNet *>(guard)->RemoveResetActions_ElseNet();
    if (inputAction < 0) return nullptr;
    guard->UnreferenceAsSuccessor(*this);
    // Constant false decides the action net: it is never emitted by the circuit again.
    cTheCurrentCircuit->GetPredefinedNet(0)->ReferenceAsSuccessor(*this, TrueDecides);
    return new TROVActionIndexPair{inputAction, GetActionIndex()};
}

int TROVStandardNet::RemoveResetActions_ElseNet() {
    if (HasAccessList(*this)) return -1;
    NetExpr *expr = nOriginalNet.Expr();
    if (!expr || !expr->IsAndNet()) return -1;
    NetRefList *args = static_cast<AndNetExpr *>(expr)->Args();
    if (args->Size() != 2) return -1;
    TROVNet *boot = nullptr;
    TROVNet *input = nullptr;
    NetRefListIterator it(args);
    while (NetRef *ref = it()) {
        TROVNet &operand = Referenced(*ref);
        if (ref->IsNot() == 1) {
            if (input || !operand.IsInput()) return -1;
            input = &operand;
        } else {
            if (boot || !IsBootRegisterNet(operand)) return -1;
            boot = &operand;
        }
    }
    if (!boot || !input) return -1;
    boot->UnreferenceAsSuccessor(*this);
    input->UnreferenceAsSuccessor(*this);
    return static_cast<TROVInputNet *>(input)->GetActionIndex();
}

}  // namespace trov
