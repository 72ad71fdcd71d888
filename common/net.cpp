/*
 * Builds the wake lists that let a net be settled from its operands, and keeps the nets they link.
 * NetTable::ScAsk visits the stored nets; each enters its own index in the lists of its operands
 * and of the nets it waits for, found through NetOfIndex. That lookup goes through
 * TheModulePointer, so the table must belong to the current module and hold the nets referred to
 * before the walk starts. The lists are only appended to, so a second walk would double the
 * entries.
 */
#include "common/net.h"

#include "common/action.h"
#include "common/module.h"
#include "common/store.h"
#include "tessil/hooks.h"

// In an or (default 1), a plain operand has sign 0, which differs from 1, so the asker joins its
// one list; a negated operand decides the or when its net is 0, so the asker joins the zero list.
void NaryNetExpr::ScAsk(const Index &asker) const {
    for (const SignedNet &operand : operands) {
        Net *net = NetOfIndex(operand.NetIndex());
        // The operand decides the asker when its signed value is the asker's default value.
        if (operand.Sign() == DefaultValue()) net->ScTellZero(asker);
        else net->ScTellOne(asker);
    }
}

Net::Net(const Index &index, char *name, const IndexList &access, NetExpr *expression)
    : index(index), name(name), expression(expression), access(access, 1) {}

Net::~Net() {
    // The name is the module store's.
    delete expression;
    delete pragmas;
    delete sourcePragmas;
}

int Net::Num() const {
    if (index.IsPredefined()) InternalError("net", 28, "a net numbered with a predefined index");
    return index.Value();
}

void Net::ScAsk() {
    if (expression) expression->ScAsk(index);
    IndexListIterator next(access);
    while (Index *a = next()) NetOfIndex(*a)->ScTellDefined(index);
}

void Net::SetPragmaList(PragmaList &list) {
    delete pragmas;
    delete sourcePragmas;
    pragmas = new PragmaList(list, 0);
    sourcePragmas = list.GetLcPragmaList();
}

void Net::SetSignalPragmas(PragmaList &list) {
    PragmaListIterator next(list);
    while (Pragma *p = next()) {
        int kind = p->Kind();
        if (kind != Pragma::SiesPragmaKind && kind != Pragma::SipsPragmaKind && kind != Pragma::SiasPragmaKind)
            continue;
        // The kind test above is what makes this cast valid.
        Signal *signal = SignalOfIndex(static_cast<SigIncarnPragma *>(p)->SignalNum());
        if (kind == Pragma::SiesPragmaKind) signal->sies.Append(p);
        else if (kind == Pragma::SipsPragmaKind) signal->sips.Append(p);
        else signal->sias.Append(p);
    }
}

int ActionNet::Aux() const {
    Action *a = ActionOfNum(action);
    return a->IsIgnored() ? 0 : a->GetIndex().Value();
}

namespace {
char *Copy(const char *text) {
    size_t length = 0;
    while (text[length]) ++length;
    char *copy = new char[length + 1];
    // Runs to length inclusive, to copy the terminating zero.
    for (size_t i = 0; i <= length; ++i) copy[i] = text[i];
    return copy;
}
}  // namespace

ConstantNet::ConstantNet(const Index &index, const char *name, int value)
    : Net(index, module_store::Keep(Copy(name)), IndexList(), nullptr), value(value) {}

NetTable::NetTable(int nets, int registers, int signals)
    : numberOfNets(nets > 0 ? nets : 0), numberOfRegisters(registers), numberOfSignals(signals),
      falseNet(new FalseNet(Index(numberOfNets, 0))), trueNet(new TrueNet(Index(numberOfNets + 1, 0))) {}

NetTable::~NetTable() {
    for (Net *net : nets) delete net;
    delete falseNet;
    delete trueNet;
}

void NetTable::SetNet(Net *net, PragmaList &pragmas) {
    size_t n = size_t(net->Num());
    // Skipped numbers become null slots, which walks must test for.
    if (n >= nets.size()) nets.resize(n + 1, nullptr);
    Net *&slot = nets[n];
    delete slot;
    slot = net;
    net->SetPragmaList(pragmas);
    net->SetSignalPragmas(pragmas);
}

Net *NetTable::OfIndex(const Index &index) const {
    // With 5 nets, $1 gives slot 6, the true net; an index of neither sort gives -1, for which Get
    // returns null.
    int slot = index.IsPredefined() ? numberOfNets + index.Value() : index.IsInteger() ? index.Value() : -1;
    return Get(slot);
}

void NetTable::ScAsk() {
    for (Net *net : nets)
        if (net) net->ScAsk();
}

Net *NetOfIndex(const Index &index) {
    Net *net = TheModulePointer && TheModulePointer->nets ? TheModulePointer->nets->OfIndex(index) : nullptr;
    if (!net) InternalError("net", 104, "no net of that index");
    return net;
}
