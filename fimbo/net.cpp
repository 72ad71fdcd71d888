/*
 * Builds the netlist in memory and joins it to what the control table declared. The readers enter
 * names, table nets and records of covers and latches into Module; Bind then walks the records and
 * gives each output name its logic. Covers become constants, wire references or and/or
 * expressions, with intermediate nets for rows of several literals. Expressions point to a
 * NetIdent, not to a Net, so the net behind a name can be set later. Printing needs the equation
 * numbers to be assigned first.
 */
#include "fimbo/net.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace fimbo {

namespace {

char *Copy(const char *text) {
    std::size_t n = std::strlen(text);
    char *copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// A net asked for an operation its kind does not have.
void WrongKind(int line, const char *operation) { InternalError("net", line, operation); }

}  // namespace

// ---- identifiers ----

NetIdent::NetIdent(char *name) : name(Copy(name)) {}

// Both links are set together because a net reaches its name, source line and optimised state
// through ident.
void NetIdent::SetNet(Net &n) {
    net = &n;
    n.SetIdent(*this);
}

int NetIdent::IsDefined() const { return net && net->IsDefined(); }
int NetIdent::IsOutput() const { return net ? net->IsOutput() : 0; }
int NetIdent::IsInput() const { return net ? net->IsInput() : 0; }

void NetIdent::SetPrevActList(CallList &calls) {
    if (!net) NullNet_Fatal(name);
    net->SetPrevActList(calls);
}

int NetIdent::NumEquation() const {
    if (!net) NullNet_Fatal(name);
    return net->NumEquation();
}

// ---- nets ----

void Net::SetLogic(NetIdentList &, SingleOutputList &, Module &) { WrongKind(206, "SetLogic of a cover"); }
void Net::SetLogic(NetIdent &, Phase) { WrongKind(209, "SetLogic of a latch"); }
void Net::SetPrevActList(CallList &) { WrongKind(216, "SetPrevActList"); }

const char *Net::Name() const { return ident ? ident->Name() : ""; }
int Net::IsOptimised() const { return ident && ident->IsOptimised(); }

int ActionNet::ActionIndex() const {
    if (actionIndex.IsUndefined()) {
        InternalError("net", 385, "action net without an action index");
        return -1;
    }
    return int(actionIndex);
}

// With equation number 12 and 3 inter register wires the register is 15. The count of those wires
// grows during numbering, so the result is final once numbering is done.
int RegNet::RegisterActualIndex() const { return equationNumber + module->InterRegSources(); }

void RegNet::SetLogic(NetIdent &in, Phase init) {
    initialValue = init;
    input = new WireExpression(&in);
    defined = 1;
}

void LogicalNet::ConnectLogic(Expression &e) {
    logic = &e;
    defined = 1;
}

// Turns each row into one term of out. Over inputs a, b, c the row 1-0 gives the literals a and
// !c, joined in a new and-net that out refers to; the row 1-- gives a itself. Applying the output
// phase to such terms is left to the caller.
void LogicalNet::ParseLogic(NetIdentList &ins, SingleOutputList &cover, WireExpressionList &out, Module &module) {
    int line = ident->LineNum();
    for (SingleOutput &row : cover) {
        line++;
        WireExpressionList *terms = new WireExpressionList;
        NetIdentListIterator input(ins);
        for (Phase phase : row.inputs) {
            NetIdent *in = input();
            if (!in) break;  // a row longer than the inputs: the characters beyond them are ignored
            // Tested after input() has moved on, so that phases and names stay in step.
            if (phase == DontCare) continue;
            WireExpression *term = new WireExpression(in);
            if (phase == PhaseZero) term->Negate();
            terms->Append(*term);
        }
        if (terms->Empty()) {
            delete terms;
            // A row without literals matches everything, so the rows after it are not read. The
            // constant already has its final value, 0 for an off-set row, and its Print ignores
            // negation, so inverting the list later does not change what is written.
            out.Append(*new PredefinedWireExpression(row.output == PhaseOne ? 1 : 0));
            return;
        }
        if (terms->Length() == 1) {
            out.Append(*terms->Head());
            // Deleting the list leaves the term alive, since a RefList does not own its elements.
            delete terms;
            continue;
        }
        NetIdent &and_ident = module.AddIdent(module.NewWireName(), 0);
        and_ident.SetLine(line);
        LogicalNet *and_net = new LogicalNet(0);
        module.AddNet(and_ident, *and_net);
        // The expression keeps a pointer to terms, so the list is not deleted here.
        and_net->ConnectLogic(*new AndExpression(*terms));
        out.Append(*new WireExpression(&and_ident));
    }
}

namespace {

// The cover lists its off-set: only the first row's output phase decides.
bool IsOffset(const SingleOutputList &cover) { return !cover.empty() && cover.front().output == PhaseZero; }

}  // namespace

// An on-set cover is the or of its terms. An off-set cover is the negation of that or, built as an
// and of inverted terms: rows for a and b with output 0 give !a and !b.
void LogicalNet::SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &module) {
    bool offset = IsOffset(cover);
    WireExpressionList *out = new WireExpressionList;
    ParseLogic(ins, cover, *out, module);
    if (out->Empty()) {
        logic = new PredefinedWireExpression(0);
        delete out;
    } else if (out->Length() == 1) {
        WireExpression *e = out->Head();
        // Constants are skipped because ParseLogic took their value from the output phase. A
        // negated reference loses its sign: the row 0 with output 0 gives the input itself.
        if (offset && e->IsRealWire()) e->Invert();
        logic = e;
        delete out;
    } else if (!offset) {
        logic = new OrExpression(*out);
    } else {
        logic = new AndExpression(InvertWireList(*out));
    }
    defined = 1;
}

void OutputActNet::SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &module) {
    bool offset = IsOffset(cover);
    WireExpressionList *out = new WireExpressionList;
    ParseLogic(ins, cover, *out, module);
    if (out->Length() > 1) {
        logic = offset ? static_cast<Expression *>(new AndExpression(InvertWireList(*out)))
                       : new OrExpression(*out);
        defined = 1;
        return;
    }
    WireExpression *e = out->Empty() ? new PredefinedWireExpression(0) : out->Head();
    delete out;
    if (e->IsFalseNet()) {
        WarnMsg(DForm("action %s never called", Name()));
    } else if (offset && !e->IsTrueNet()) {
        e->Invert();
    }
    logic = e;
    defined = 1;
}

// An action input holds no logic, so a constant cover is stored on the identifier as its optimised
// reference. A row of don't-cares counts as constant, and a cover without rows gives 0; a 0 or 1
// under an input ends the run.
void InputActNet::SetLogic(NetIdentList &ins, SingleOutputList &cover, Module &) {
    // Only a constant may stand for an action's own value.
    for (const SingleOutput &row : cover) {
        std::size_t inputs = std::min(row.inputs.size(), std::size_t(ins.Length()));
        for (std::size_t k = 0; k < inputs; ++k)
            if (row.inputs[k] != DontCare) ActionInputDriven_Fatal(Name(), CodeFileName, ident->LineNum());
    }
    bool one = !cover.empty() && cover.front().output == PhaseOne;
    ident->SetOptimised();
    ident->SetOptimisedRef(*new PredefinedWireExpression(one ? 1 : 0));
    defined = 1;
}

// ---- expressions ----

int WireExpression::IsRegister() const {
    return ident && ident->GetNet() && ident->GetNet()->IsRegister();
}

// The sign is left out of the comparison, and IsOppositeNet relies on that to compare signs
// itself.
int WireExpression::IsSameNet(const WireExpression *other) const {
    return other && other->IsWire() && other->Ident() == ident;
}

void WireExpression::Print(std::ostream &out) const {
    if (negated) out << '!';
    if (!ident || !ident->GetNet()) NullNet_Fatal(ident ? ident->Name() : "");
    ident->GetNet()->PrintWireNum(out);
}

void PredefinedWireExpression::Print(std::ostream &out) const { out << (value ? "$1" : "$0"); }

int PredefinedWireExpression::IsSameNet(const WireExpression *other) const {
    auto *constant = dynamic_cast<const PredefinedWireExpression *>(other);
    return constant && constant->value == value;
}

// Wire 3 and negated wire 7 give and:(3, !7) for the keyword "and:".
void NaryExpression::PrintOperands(std::ostream &out, const char *keyword) const {
    out << keyword << '(';
    const char *separator = "";
    WireExpressionListIterator next(*operands);
    while (WireExpression *e = next()) {
        out << separator;
        e->Print(out);
        separator = ", ";
    }
    out << ')';
}

WireExpressionList &InvertWireList(WireExpressionList &list) {
    WireExpressionListIterator next(list);
    while (WireExpression *e = next()) e->Invert();
    return list;
}

// ---- binding ----

namespace {

// A name that the netlist defines a second time.
[[noreturn]] void DefinedTwice(const Bindable &b) { DuplicatedNode(b.Output().Name(), CodeFileName, b.Line()); }

}  // namespace

// A name declared as an output or action input keeps its net, whose own SetLogic decides what the
// cover means; other names get a new LogicalNet.
void NetToBind::Bind(Module &m) {
    NetIdent &o = *out;
    if (o.IsDefined()) DefinedTwice(*this);
    if (o.IsOutput() || o.IsInput()) {
        o.GetNet()->SetLogic(*ins, *cover, m);
    } else {
        LogicalNet *net = new LogicalNet(0);
        // The net is linked before SetLogic because ParseLogic reads the line number through
        // ident, which is null until then.
        m.AddNet(o, *net);
        net->SetLogic(*ins, *cover, m);
    }
    NetIdentListIterator next(*ins);
    while (NetIdent *i = next()) i->IncrUsage();
    m.AddNet(o);
}

void RegToBind::Bind(Module &m) {
    NetIdent &o = *out;
    if (o.IsDefined()) DefinedTwice(*this);
    if (init != PhaseOne && init != PhaseZero) RegisterWithoutValue_Fatal(o.Name(), CodeFileName, line);
    if (o.IsInput()) ActionInputDriven_Fatal(o.Name(), CodeFileName, line);
    // An output wire needs a LogicalNet, so the register goes under a new name, such as
    // _top_Wire_0 in module top, and the output becomes a plain reference to it.
    if (o.IsOutput()) {
        NetIdent &r = m.AddIdent(m.NewRegisterName(), 0);
        RegNet *reg = new RegNet(m);
        r.SetNet(*reg);
        reg->SetLogic(*in, init);
        m.AddRegNet(r);
        // The cast holds because the classes whose IsOutput returns 1 derive from LogicalNet; a
        // new one must do so too.
        static_cast<LogicalNet *>(o.GetNet())->ConnectLogic(*new WireExpression(&r));
        m.AddNet(o);
    } else {
        // A register the control table declared keeps its net, and with it its halt index.
        if (o.IsNullNet()) o.SetNet(*new RegNet(m));
        o.GetNet()->SetLogic(*in, init);
        m.AddRegNet(o);
    }
    in->IncrUsage();
}

// ---- the module ----

NetIdentHTable::NetIdentHTable(int buckets) {
    // The size is the smallest power of two, from 16 up, that is at least twice buckets: 211 gives
    // 512.
    std::size_t size = 16;
    while (size < 2 * std::size_t(buckets > 0 ? buckets : 1)) size *= 2;
    slots.assign(size, Slot{});
}

bool NetIdentHTable::Holds(const Slot &slot, std::string_view name, std::size_t hash) {
    if (slot.hash != hash) return false;
    if (slot.length == LongName) return name == slot.ident->Name();
    return name.size() == slot.length && std::memcmp(slot.text, name.data(), name.size()) == 0;
}

// Wrapping with the mask needs a power-of-two size, and the search ends because at least half of
// the slots are free.
std::size_t NetIdentHTable::Probe(std::string_view name, std::size_t hash) const {
    std::size_t mask = slots.size() - 1;
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
        const Slot &slot = slots[k];
        if (!slot.ident || Holds(slot, name, hash)) return k;
    }
}

NetIdent *NetIdentHTable::Find(const char *name) const {
    std::string_view key(name);
    return slots[Probe(key, std::hash<std::string_view>()(key))].ident;
}

NetIdent &NetIdentHTable::Intern(const char *name, bool &made) {
    std::string_view key(name);
    std::size_t hash = std::hash<std::string_view>()(key);
    std::size_t k = Probe(key, hash);
    made = slots[k].ident == nullptr;
    if (!made) return *slots[k].ident;
    // With 512 slots, the 257th name doubles the table to 1024. Growing moves the entries, so the
    // slot found before no longer counts and Probe runs again.
    if (2 * (entries + 1) > slots.size()) {
        Grow();
        k = Probe(key, hash);
    }
    NetIdent *ident = new NetIdent(const_cast<char *>(name));
    Slot &slot = slots[k];
    slot.hash = hash;
    slot.ident = ident;
    // The copy has no closing zero, so a name of 15 bytes still fits; a longer one is compared
    // through the identifier.
    if (key.size() <= sizeof slot.text) {
        slot.length = static_cast<unsigned char>(key.size());
        std::memcpy(slot.text, key.data(), key.size());
    } else {
        slot.length = LongName;
    }
    ++entries;
    return *ident;
}

// Entries are placed by their stored hash, with no name comparison, since they are distinct. The
// identifiers do not move, so references from Intern stay valid.
void NetIdentHTable::Grow() {
    std::vector<Slot> old(slots.size() * 2, Slot{});
    old.swap(slots);
    std::size_t mask = slots.size() - 1;
    for (const Slot &slot : old) {
        if (!slot.ident) continue;
        std::size_t k = slot.hash & mask;
        while (slots[k].ident) k = (k + 1) & mask;
        slots[k] = slot;
    }
}

// The name is kept as a pointer, not copied, so the caller's text must live as long as the module.
Module::Module(char *name) : name(name), table(211), newNamePrefix(std::string("_") + name + "_") {}

NetIdent &Module::AddIdent(const char *wire, int unique) {
    bool made;
    NetIdent &ident = table.Intern(wire, made);
    if (!made && unique) DuplicatedNode(wire);
    // In module top, a file's name _top_x sets the flag, while the name NewName has just returned
    // does not. Entering an older generated name would set it too, which costs lookups but no
    // correctness.
    if (made && !newNameMayClash && std::strncmp(wire, newNamePrefix.c_str(), newNamePrefix.size()) == 0)
        newNameMayClash = lastNewName != wire;
    return ident;
}

NetIdent &Module::GetNet(const char *wire) {
    NetIdent *known = table.Find(wire);
    if (!known) UnknownWire_Fatal(wire);
    return *known;
}

NetIdent *Module::FindIdent(const char *wire) {
    return table.Find(wire);
}

// The record keeps pointers, so ins and cover must stay alive until Bind.
void Module::AddNetToList(NetIdent &out, NetIdentList &ins, SingleOutputList &cover, int line) {
    netsToBind.Append(*new NetToBind(out, ins, cover, line));
}

void Module::AddRegNet(NetIdent &out, NetIdent &in, Phase init, int line) {
    registersToBind.Append(*new RegToBind(out, in, init, line));
}

void Module::AddDependencie(NetIdent &w, Net &n, CallList &calls, PragmaList &p) {
    // The net comes first, because SetPrevActList on a name without a net ends the run.
    AddNet(w, n);
    n.SetPragma(p);
    w.SetPrevActList(calls);
}

void Module::AddDependencie(NetIdent &result, NetIdent &call, Index a, CallList &calls, PragmaList &p) {
    PseudoOutputNet *callNet = new PseudoOutputNet(a);
    AddNet(call, *callNet);
    AddNet(result, *new PseudoInputNet(a));
    call.SetPrevActList(calls);
    callNet->SetPragma(p);
    CallList *own = new CallList;
    own->Append(call);
    result.SetPrevActList(*own);
}

void Module::AddReturnWire(const char *wire, int count) {
    returnCount = count;
    AddNet(AddIdent(wire, 0), *new OutputNet());
    returnIdent = &GetNet(wire);
}

void Module::AddHaltingWire(const char *wire) {
    AddNet(AddIdent(wire, 0), *new OutputNet());
    haltingIdent = &GetNet(wire);
}

// One counter serves every kind and never goes back, so _top_Wire_0 is followed by number 1
// whatever its kind. The returned text is a new array.
char *Module::NewName(const char *kind) {
    for (;;) {
        std::string candidate = newNamePrefix + kind + "_" + std::to_string(nameCounter++);
        // The names made here before have smaller numbers: only a name of the files can be the same.
        if (!newNameMayClash || !table.Exist(candidate.c_str())) {
            lastNewName = candidate;
            return Copy(candidate.c_str());
        }
    }
}

void Module::Bind() {
    if (bound) return;
    bound = true;
    // Covers go first, so when a cover and a latch define the same name, the error gives the
    // latch's line.
    RefListIterator<Bindable> covers(netsToBind);
    while (Bindable *b = covers()) b->Bind(*this);
    RefListIterator<Bindable> latches(registersToBind);
    while (Bindable *b = latches()) b->Bind(*this);
}

}  // namespace fimbo
