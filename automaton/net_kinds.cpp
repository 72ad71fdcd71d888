#include "automaton/net_kinds.h"

#include <cstdio>
#include <cstring>

#include "automaton/automaton_node.h"
#include "automaton/circuit.h"
#include "automaton/net.h"
#include "automaton/undo.h"

namespace trov {

TROVChainedList<TROVTestNet> tnlThePendingTestNetList;
TROVChainedList<TROVActionNet> anlThePreviousValueActionList;
TROVAutomatonThread *atTheCurrentAutomatonThread = nullptr;

bool TROVSignalImplication::IsInteresting() const { return !inInput->IsValueComputed(); }

// ---- instantaneous nets ----

void TROVInstantaneousNet::ProcessReferences() {
    TROVNet::ProcessReferences();
    ProcessExpressionReferences();
}

void TROVInstantaneousNet::ReadyToReleaseValue() {
    TROVNet::ReadyToReleaseValue();
    ReleaseValue();
}

void TROVInstantaneousNet::Dump() const {
    DumpHead();
    std::fprintf(stderr, " - %s", bValueComputed ? (bValue ? "true" : "false") : "value not computed");
}

TROVConstantNet::TROVConstantNet(Net &net) : TROVInstantaneousNet(net) {
    bValue = bFinalValue;
    bValueComputed = true;
}

TROVK0Net::TROVK0Net(K0Net &net) : TROVStandardNet(net) {}

void TROVK0Net::ReadyToReleaseValue() {
    cTheCurrentCircuit->RemainingRequiredNetCount().Decrement();
    TROVInstantaneousNet::ReadyToReleaseValue();
}

TROVK1Net::TROVK1Net(K1Net &net) : TROVStandardNet(net) {}

void TROVK1Net::ReadyToReleaseValue() {
    cTheCurrentCircuit->RemainingRequiredNetCount().Decrement();
    TROVInstantaneousNet::ReadyToReleaseValue();
}

TROVInternalSignalPresenceNet::TROVInternalSignalPresenceNet(PresenceNet &net)
    : TROVInstantaneousNet(net), iSignalIndex(net.SignalIdx()->Value()) {}

void TROVInternalSignalPresenceNet::ReleaseValue() {
    if (bValue) Show();
    ReleaseValue(bValue);
}

void TROVInternalSignalPresenceNet::ShowInReaction() {
    atTheCurrentAutomatonThread->Append(*new TROVInternalSignalAutomatonNode(iSignalIndex));
}

// The save of a signal's previous value: "PRE_ACT_" and the signal's number.
bool IsPreviousValueActionName(const char *name) {
    const char prefix[] = "PRE_ACT_";
    if (std::strncmp(name, prefix, sizeof prefix - 1) != 0) return false;
    const char *number = name + sizeof prefix - 1;
    if (!*number) return false;
    for (const char *c = number; *c; c++)
        if (*c < '0' || *c > '9') return false;
    return true;
}

TROVActionNet::TROVActionNet(Net &net, const Action &action, bool keepsPreviousValue)
    : TROVInstantaneousNet(net), aAction(action), bKeepsPreviousValue(keepsPreviousValue) {}

int TROVActionNet::GetActionIndex() const { return aAction.Idx()->Value(); }

void TROVActionNet::ReleaseValue() {
    if (bValue) Show();
    ReleaseValue(bValue);
}

// The circuit lets the save of a previous value become ready as soon as the signal's presence and
// the end of the instant are known, which may be before an action or a test that reads the
// previous value, or before a later emission writes this instant's value: its place in the
// thread would then depend on the order of the splits. It is performed last, when the reaction of
// the branch is complete, after everything that reads or writes the value.
void TROVActionNet::ShowInReaction() {
    if (bKeepsPreviousValue)
        anlThePreviousValueActionList.Append(this);
    else
        atTheCurrentAutomatonThread->Append(*new TROVActionAutomatonNode(GetActionIndex()));
}

void TROVActionNet::ReadyToReleaseValue() {
    cTheCurrentCircuit->RemainingRequiredNetCount().Decrement();
    TROVInstantaneousNet::ReadyToReleaseValue();
}

TROVOutputNet::TROVOutputNet(OutputPresenceNet &net, const Action &action, int trovSignalIndex)
    : TROVActionNet(net, action), iTROVSignalIndex(trovSignalIndex) {}

// ---- tests and inputs ----

TROVTestNet::TROVTestNet(IftNet &net) : TROVInstantaneousNet(net), iActionIndex(net.Aux()->Value()) {}

TROVTestNet::TROVTestNet(Net &net, int actionIndex) : TROVInstantaneousNet(net), iActionIndex(actionIndex) {}

// A reached test (control true) waits for the exploration to split on it; an unreached one is
// false at once and never causes a split.
void TROVTestNet::ReadyToReleaseValue() {
    cTheCurrentCircuit->RemainingNetCount().Decrement();
    if (!bValue)
        ReleaseValue(false);
    else
        Show();
}

void TROVTestNet::ShowInReaction() { tnlThePendingTestNetList.Append(this); }

TROVInputNet::TROVInputNet(InputPresenceNet &net, int trovSignalIndex, const char *name)
    : TROVTestNet(net, net.Aux()->Value()),
      iNCommonSignalIndex(net.SignalIdx()->Value()),
      iTROVSignalIndex(trovSignalIndex),
      sSignalName(name) {}

TROVInputNet::~TROVInputNet() { RemoveImplications(); }

void TROVInputNet::Dump() const {
    DumpHead();
    std::fprintf(stderr, " - %s", bValueComputed ? (bOutputValue ? "true" : "false") : "value not computed");
}

void TROVInputNet::SetOutputValue(bool b) {
    TROVUndoManager::SaveForUndo(*this);
    bValueComputed = true;
    bOutputValue = b;
    CheckInvariant();
}

void TROVInputNet::AddImplication(TROVChainedList<TROVSignalImplication> &list, TROVInputNet &net, bool value) {
    for (TROVSignalImplication *i : list)
        if (i->inInput == &net && i->bValue == value) return;
    list.Append(new TROVSignalImplication{value, &net});
}

void TROVInputNet::RemoveImplications() {
    while (TROVSignalImplication *i = lWhenFalseImplications.RemoveHead()) delete i;
    while (TROVSignalImplication *i = lWhenTrueImplications.RemoveHead()) delete i;
}

// ---- registers ----

TROVDelayedNet::TROVDelayedNet(RegisterNet &net) : TROVNet(net) {
    bDelayed = true;
    int _init = static_cast<RegNetExpr *>(net.Expr())->InitialValue();
    TROV_ASSERT(_init == 0 || _init == 1);
    bInitialValue = cTheCurrentCircuit->GetPredefinedNet(_init)->GetFinalValue();
}

// A register waits for its input net like a copy of it.
void TROVDelayedNet::ProcessReferences() {
    TROVNet::ProcessReferences();
    ProcessPredecessorReference(*static_cast<NetRef *>(nOriginalNet.Expr()), Single);
}

void TROVDelayedNet::Dump() const {
    DumpHead();
    std::fprintf(stderr, " (register) - output : %s - ", bOutputValue ? "true" : "false");
    if (bValueComputed)
        std::fprintf(stderr, "value computed: %s", bValue ? "true" : "false");
    else
        std::fprintf(stderr, "value not computed");
}

// The computed value is the next state's; it is not passed on within the reaction.
void TROVRegisterNet::ReadyToReleaseValue() {
    cTheCurrentCircuit->RemainingRequiredNetCount().Decrement();
    TROVNet::ReadyToReleaseValue();
}

bool TROVRegisterNet::IsBootRegister() const {
    if (std::strcmp(GetName(), "BOOT_REGISTER") != 0 || !bInitialValue) return false;
    if (lPredecessors.Length() != 1) return false;
    TROVNet *input = lPredecessors.Head();
    return input->IsConstant() && !input->GetFinalValue();
}

TROVPauseNet::TROVPauseNet(RegisterNet &net) : TROVRegisterNet(net), iPauseIndex(net.Aux()->Value()) {}

}  // namespace trov
