/*
 * Writes nets back as text and manages the indexes, identities and expressions they own.
 * Net::Print fixes the order of the parts (identity, kind, access list, expression) and calls the
 * virtual PrintKind for the piece that differs between classes. The output style chosen in Options
 * changes keywords and decides whether some kinds are written at all. Renumber follows the same
 * structure, from the net down to the references in its expression. Accessors that assert expect
 * the part to have been given at construction.
 */
#include "automaton/net.h"

#include "automaton/pragma.h"

namespace trov {

void NetRefList::Print(std::ostream &out, int separator) const {
    for (Cell *c = first_; c != nullptr; c = c->next) {
        if (c != first_) out << ListSeparator(separator);
        c->element->Print(out);
    }
}

// The cells stay in the list with null elements, so the list can still be destroyed afterwards but
// no longer printed.
void NetRefList::DeleteElements() {
    for (Cell *c = first_; c != nullptr; c = c->next) {
        delete c->element;
        c->element = nullptr;
    }
}

void NetRef::Print(std::ostream &out) const {
    if (_negated) out << "!";
    out << *_net;
}

// The base copy clones the index of input and init is read for its value, so both arguments can be
// deleted in the body. The caller must not use them again.
RegNetExpr::RegNetExpr(Index *init, NetRef *input) : NetRef(*input), _init(init->Value()) {
    delete input;
    delete init;
}

void RegNetExpr::Print(std::ostream &out) const { out << "reg: $" << _init << " " << *NetIdx(); }

OperatorNetExpr::~OperatorNetExpr() {
    // The list frees only its cells, so the references have to be deleted first, while the cells
    // still lead to them.
    if (_args) _args->DeleteElements();
    delete _args;
}

void OperatorNetExpr::Renumber(int mapTableSize, const int *map) {
    // The iterator accepts a null list, so an operator without arguments is simply left as it is.
    NetRefListIterator next(_args);
    while (NetRef *ref = next()) ref->Renumber(mapTableSize, map);
}

// The keyword brings its own opening parenthesis, as in \"or: (\", and only the closing one is
// added here. The argument list must not be null.
void OperatorNetExpr::PrintAs(std::ostream &out, const char *keyword) const {
    out << keyword;
    _args->Print(out, 0);
    out << ")";
}

NetId::~NetId() {
    delete _name;
    delete _instance;
    delete _incarn;
}

Index *NetId::InstanceIdx() const {
    TROV_ASSERT(_instance != NULL);
    return _instance;
}

Incarnation *NetId::Incarn() const {
    TROV_ASSERT(_incarn != NULL);
    return _incarn;
}

void NetId::Print(std::ostream &out) const {
    // The style decides how name, instance and incarnation are joined: a, 2 and 0 would start as
    // a_2_ in sc6 style and as a 2 followed by a space otherwise.
    const char *separator = Options::IsSC6OutputStyle() ? "_" : " ";
    out << *_name << separator << *InstanceIdx() << separator;
    Incarn()->Print(out);
}

Net::~Net() {
    delete _netId;
    if (_accessList) {
        // The indexes are deleted one by one before the list that leads to them.
        IndexListIterator next(_accessList);
        while (Index *i = next()) delete i;
        delete _accessList;
    }
    delete _expr;
}

void Net::Print(std::ostream &out) const {
    TROV_ASSERT(_netId != NULL);
    TROV_ASSERT(_accessList != NULL);
    _netId->Print(out);
    out << " ";
    PrintKind(out);
    // An empty access list leaves no trace in the text, not even the keyword.
    if (_accessList->Size() > 0) {
        out << "\n" << "access: (";
        _accessList->Print(out, 0);
        out << ")\n";
    }
    if (_expr) {
        out << "\n";
        _expr->Print(out);
    }
    out << "\n";
    if (Options::IsSC6OutputStyle()) out << "%inst: " << *_netId->InstanceIdx() << "%\n";
}

// The net's own index, its expression and its access list all name nets, so one map must reach all
// three. Signal, action and pause indexes do not go through it. The access list must not be null
// if the iterator is to find anything to renumber.
void Net::Renumber(int mapTableSize, const int *map) {
    Idx()->Renumber(mapTableSize, map);
    if (_expr) _expr->Renumber(mapTableSize, map);
    IndexListIterator next(_accessList);
    while (Index *i = next()) i->Renumber(mapTableSize, map);
}

// Goes through Incarn, so the net needs an identity with an incarnation.
static bool IsTraceNet(const NetId *id) { return id->Incarn()->IsTrace(); }

void K0Net::PrintKind(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "return: 0" : "K0:");
}

void K1Net::PrintKind(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "halting:" : "K1:");
}

void ExtensibleNet::PrintKind(std::ostream &out) const {
    if (Options::IsSC8OutputStyle()) out << "ext: ";
}

Index *ActionNet::Aux() const {
    TROV_ASSERT(_actionId != NULL);
    return _actionId->GetAction();
}

void ActionNet::PrintKind(std::ostream &out) const {
    // In sc6 style a trace net is written without its action, so that text does not tell it from a
    // standard net.
    if (Options::IsSC6OutputStyle() && IsTraceNet(_netId)) return;
    out << "act: ";
    _actionId->Print(out);
}

void AcquireNet::PrintKind(std::ostream &out) const {
    // The signal is written in sc8 style only; the action follows in every style, hence the space
    // in front of act.
    if (Options::IsSC8OutputStyle()) out << "ina: " << *_signal;
    out << " act: ";
    _actionId->Print(out);
}

Index *IftNet::Aux() const {
    TROV_ASSERT(_actionId != NULL);
    return _actionId->GetAction();
}

void IftNet::PrintKind(std::ostream &out) const {
    if (Options::IsSC6OutputStyle() && IsTraceNet(_netId)) return;
    out << "ift: ";
    _actionId->Print(out);
}

void GoNet::PrintKind(std::ostream &out) const { out << "go:"; }
void ResNet::PrintKind(std::ostream &out) const { out << "res:"; }
void KillNet::PrintKind(std::ostream &out) const { out << "kill:"; }
void StayNet::PrintKind(std::ostream &out) const { out << "stay:"; }

Index *PresenceNet::SignalIdx() const {
    TROV_ASSERT(_signalIdx != NULL);
    return _signalIdx;
}

void PresenceNet::PrintKind(std::ostream &out) const {
    // For a single net on signal 4 that is not a trace net, sc6 style gives \"single: 4\", where
    // the keyword carries the signal; the other styles give \"sp: 4 single:\", where the signal is
    // already written.
    if (Options::IsSC6OutputStyle()) {
        if (IsTraceNet(_netId)) out << "sig: " << *_signalIdx << " ";
        if (_single) out << "single: " << *_signalIdx;
    } else {
        out << "sp: " << *_signalIdx << " ";
        if (_single) out << "single:";
    }
}

Index *UpdatedNet::SignalIdx() const {
    TROV_ASSERT(_signalIdx != NULL);
    return _signalIdx;
}

void UpdatedNet::PrintKind(std::ostream &out) const {
    if (Options::IsSC8OutputStyle()) out << "su: " << *_signalIdx;
}

InputPresenceNet::~InputPresenceNet() {
    delete _signal;
    delete _action;
}

Index *InputPresenceNet::Aux() const {
    // Asserts rather than returning null, so callers that may hold a net built without an action
    // should look at GetActionId first.
    TROV_ASSERT(_action != NULL);
    return _action->GetAction();
}

Index *InputPresenceNet::SignalIdx() const {
    TROV_ASSERT(_signal != NULL);
    return _signal;
}

void InputPresenceNet::PrintKind(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "in: " : "inp: ") << *_signal;
    // Two cases leave the action out: none was given, or its index is undefined.
    if (_action && _action->GetAction()->IsDefined()) {
        out << " " << "ift: ";
        _action->Print(out);
    }
}

Index *InputUpdatedNet::SignalIdx() const {
    TROV_ASSERT(_signal != NULL);
    return _signal;
}

void InputUpdatedNet::PrintKind(std::ostream &out) const { out << "inu: " << *_signal; }

OutputPresenceNet::~OutputPresenceNet() {
    delete _signal;
    delete _action;
}

Index *OutputPresenceNet::Aux() const {
    TROV_ASSERT(_action != NULL);
    return _action->GetAction();
}

Index *OutputPresenceNet::SignalIdx() const {
    TROV_ASSERT(_signal != NULL);
    return _signal;
}

void OutputPresenceNet::PrintKind(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "out: " : "outp: ") << *_signal;
    if (_action && _action->GetAction()->IsDefined()) {
        out << " act: ";
        _action->Print(out);
    }
}

OutputUpdatedNet::~OutputUpdatedNet() {
    delete _signal;
    delete _action;
}

Index *OutputUpdatedNet::SignalIdx() const {
    TROV_ASSERT(_signal != NULL);
    return _signal;
}

void OutputUpdatedNet::PrintKind(std::ostream &out) const {
    out << "outu: " << *_signal << " act: ";
    // The action is used without a test, so unlike in OutputPresenceNet it must be present.
    _action->Print(out);
}

Index *PauseNet::Aux() const {
    TROV_ASSERT(_pause != NULL);
    return _pause;
}

void PauseNet::PrintKind(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "halt: " : "pause: ") << *_pause;
}

Index *PreNet::Aux() const {
    TROV_ASSERT(_signalIdx != NULL);
    return _signalIdx;
}

void PreNet::PrintKind(std::ostream &out) const { out << "pre: " << *_signalIdx; }

void SelectionParNet::PrintKind(std::ostream &out) const {
    if (Options::IsSC8OutputStyle()) out << "sel:";
}

void SelectionIncNet::PrintKind(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "selectinc:" : "selinc:");
}

void SelectionRootNet::PrintKind(std::ostream &out) const {
    // Although the root derives from SelectionIncNet, it does not fall back on that keyword:
    // outside sc8 style no kind is written.
    if (Options::IsSC8OutputStyle()) out << "selroot:";
}

void SubOutputNet::PrintKind(std::ostream &out) const { out << "suboutput:"; }

// Every part that Net::Print asserts is filled in, with undefined indexes and an empty access
// list, so a placeholder can be handled like other nets.
DumbNet::DumbNet()
    : Net(new UndefinedIndex, new NetId(new Ident("Dumb"), new UndefinedIndex, new TraceIncarnation),
          new IndexList, nullptr, new PragmaList) {}

void DumbNet::PrintKind(std::ostream &out) const { out << "dumb:"; }

void ConstantNet::PrintKind(std::ostream &out) const { out << "one:"; }

}  // namespace trov
