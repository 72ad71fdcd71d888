// The simplification of the nets, their numbering and the ssc writer.
#include <cstring>
#include <unordered_map>

#include "fimbo/messages.h"
#include "fimbo/net.h"
#include "tessil/hooks.h"
#include "tessil/pragma.h"

namespace fimbo {

namespace {

void NameLine(std::ostream &out, const char *name) { out << "%name: " << name << '%'; }

// A name that cannot be written as a name pragma gets a fresh one.
const char *WritableName(const char *name, Module &module) {
    return name[0] == '[' ? module.NewWireName() : name;
}

}  // namespace

// ---- identifiers ----

void NetIdent::Optimise(Module &module) {
    if (optimised) return;
    if (!net) NullNet_Fatal(name);
    // The net's own Optimise may set the flag, so it is tested again afterwards; the test at the
    // top keeps a net from being counted twice.
    net->Optimise(module);
    if (optimised) module.CountOptimisedNet();
}

Expression &NetIdent::OptimisedRef() const {
    // Being optimised is not enough to call this: CallNet::Optimise marks its wire optimised
    // without giving it a reference.
    if (!optimisedRef) NullOptimisedRef_Fatal(name);
    return *optimisedRef;
}

void NetIdent::NumberEquation(int &counter, Module &module) {
    if (!net) NullNet_Fatal(name);
    net->NumberEquation(counter, module);
}

void NetIdent::Print(std::ostream &out, Module &module) {
    if (!net) NullNet_Fatal(name);
    // A net that was optimised away has no equation; its readers use the reference instead.
    if (!optimised) net->Print(out, module);
}

// ---- base behaviours ----

void Net::NumberEquation(int &, Module &) { InternalError("net", 313, "NumberEquation"); }
// These versions run for a net whose class does not override them, and report a request that makes
// no sense for that kind of net.
void Net::Print(std::ostream &, Module &) { InternalError("printssc", 196, "Print"); }
void Net::PrintIntermediateWire(std::ostream &) const { InternalError("net", 242, "PrintIntermediateWire"); }
void Net::SetIsInputOfRegister() { InternalError("net", 249, "SetIsInputOfRegister"); }

void Net::PrintPragma(std::ostream &out) const {
    if (pragmas) pragmas->Print(out, " ", nullptr, nullptr);
}

Expression *Expression::Optimise() {
    InternalError("expression", 52, "Optimise");
    return this;
}
void Expression::PrintWireNum(std::ostream &) const { InternalError("expression", 44, "PrintWireNum"); }

// ---- simplification ----

void LogicalNet::OptimiseLogic() {
    if (!logic) WireNotDriven_Fatal(Name());
    Expression *simpler = logic->Optimise();
    // Optimise may return the same object, which must then not be deleted. A new expression can
    // hold operands of the old one, so deleting the old one has to leave its operands alive.
    if (simpler != logic) delete logic;
    logic = simpler;
}

void LogicalNet::Optimise(Module &) {
    OptimiseLogic();
    // Logic reduced to a single wire or constant needs no equation: the net becomes an alias, and
    // whatever reads it goes to the reference. This relies on the nets it reads having been
    // optimised before it.
    if (logic->IsWire()) {
        ident->SetOptimised();
        ident->SetOptimisedRef(*logic);
    }
}

// Tells the readers that the net's equation stands for the complement of its value, so that they
// invert their reference to it.
int LogicalNet::IsOptimisedANegativeNary() const { return logic && logic->IsNaryExpr() && logic->IsNegative(); }

void RegNet::Optimise(Module &) {
    if (!input) return;
    Expression *simpler = input->Optimise();
    // The cast holds because WireExpression::Optimise returns either itself or a
    // PredefinedWireExpression.
    input = static_cast<WireExpression *>(simpler);
    if (input->IsRegister()) {
        // Both ends of a register-to-register link are marked: this one to read the saved value,
        // the source to get a wire that saves it. Numbering and printing depend on these marks.
        fedByRegister = 1;
        input->Ident()->GetNet()->SetIsInputOfRegister();
    }
}

void CallNet::Optimise(Module &module) {
    NetIdent *c = action->GetNetIdent();
    // An action whose condition is known to be false is never called, so the call gets neither
    // number nor equation. A condition known to be true keeps its call.
    if (c->IsOptimised() && c->OptimisedRef().IsFalseNet()) {
        ident->SetOptimised();
        if (module.Verbose()) sscVerbose.Arg(long(action->ActionIndex())).Print(SscVerboseNo::UnusedAction);
    }
}

Expression *WireExpression::Optimise() {
    if (!ident) NullNet_Fatal("WireExpression");
    if (ident->IsOptimised()) {
        // One step is enough, because a reference was itself simplified before it was recorded.
        // With b = c and a = b, b already refers to c when a is reached.
        Expression &ref = ident->OptimisedRef();
        // The two signs combine as an exclusive or: reading !b where b is !c gives plain c.
        negated = negated != ref.IsNegative();
        if (ref.IsRealWire()) {
            // No test for an inverted equation is needed here: the reference took that inversion
            // into its sign when it was optimised.
            ident = static_cast<WireExpression &>(ref).Ident();
            return this;
        }
        // The combined sign is applied to the constant: a negative reading of a false net gives 1,
        // a plain one gives 0.
        bool value = negated ? ref.IsFalseNet() : ref.IsTrueNet();
        return new PredefinedWireExpression(value ? 1 : 0);
    }
    // This flips the sign in place, so a second Optimise of the same expression would undo it.
    // Each wire expression must be simplified once.
    if (ident->GetNet() && ident->GetNet()->IsOptimisedANegativeNary()) Invert();
    return this;
}

namespace {

// The operands of an and (absorbing false) or an or (absorbing true), simplified.
Expression *OptimiseNary(WireExpressionList &operands, bool isOr) {
    WireExpressionList *kept = new WireExpressionList;
    // The net of each operand kept, with its sign: one kept operand per net, found without a pass
    // over the others.
    std::unordered_map<const NetIdent *, bool> keptNegative;
    WireExpressionListIterator next(operands);
    while (WireExpression *operand = next()) {
        auto *o = static_cast<WireExpression *>(operand->Optimise());
        // One absorbing operand settles the result, whatever the others are: true for an or, false
        // for an and. The neutral constant on the next line is just dropped.
        if (isOr ? o->IsTrueNet() : o->IsFalseNet()) return new PredefinedWireExpression(isOr ? 1 : 0);
        if (isOr ? o->IsFalseNet() : o->IsTrueNet()) continue;
        // The key is the net after simplification, so two aliases of one net meet here. The same
        // sign again is a duplicate and is dropped; the opposite sign settles the result, as a or
        // !a is 1 and a and !a is 0.
        auto [at, added] = keptNegative.emplace(o->Ident(), o->IsNegative() != 0);
        if (!added) {
            if (at->second != (o->IsNegative() != 0)) return new PredefinedWireExpression(isOr ? 1 : 0);
            continue;
        }
        kept->Append(*o);
    }
    // With every operand dropped, the neutral value is left: 0 for an or, 1 for an and.
    if (kept->Empty()) return new PredefinedWireExpression(isOr ? 0 : 1);
    // A lone operand is returned as a plain wire, which lets LogicalNet::Optimise remove the whole
    // net.
    if (kept->Length() == 1) return kept->Head();
    int negatives = 0;
    WireExpressionListIterator k(*kept);
    while (WireExpression *e = k()) negatives += e->IsNegative();
    // When more than half the operands are negative, De Morgan's rule gives fewer negations. For
    // !a or !b or c, 2 * 2 > 3, so the result is the negation of a and b and !c. With exactly half
    // negative the form stays.
    if (2 * negatives > kept->Length()) {
        Expression *flipped = isOr ? static_cast<Expression *>(new AndExpression(InvertWireList(*kept)))
                                   : new OrExpression(InvertWireList(*kept));
        flipped->Negate();
        return flipped;
    }
    return isOr ? static_cast<Expression *>(new OrExpression(*kept)) : new AndExpression(*kept);
}

}  // namespace

Expression *OrExpression::Optimise() { return OptimiseNary(*operands, true); }
Expression *AndExpression::Optimise() { return OptimiseNary(*operands, false); }

// ---- numbering ----

void LogicalNet::NumberEquation(int &counter, Module &) {
    // Skipping the optimised nets keeps the equation numbers free of gaps.
    if (IsOptimised()) return;
    equationNumber = counter++;
}

void CallNet::NumberEquation(int &counter, Module &) {
    if (IsOptimised()) return;
    equationNumber = counter++;
}

void RegNet::NumberEquation(int &counter, Module &module) {
    equationNumber = counter++;
    // The mark comes from RegNet::Optimise of the reading register, so this count is right only
    // once all nets have been optimised.
    if (module.InterRegWires() && inputOfRegister) module.CountInterRegSource();
}

// ---- references ----

void WireExpression::PrintWireNum(std::ostream &out) const {
    if (!ident || !ident->GetNet()) NullNet_Fatal(ident ? ident->Name() : "WireExpression");
    ident->GetNet()->PrintWireNum(out);
}

void WireExpression::PrintIntermediateWire(std::ostream &out) const {
    if (negated) out << '!';
    if (!ident || !ident->GetNet()) NullNet_Fatal(ident ? ident->Name() : "WireExpression");
    ident->GetNet()->PrintIntermediateWire(out);
}

void LogicalNet::PrintWireNum(std::ostream &out) const {
    // Prints the number of the net that took this one's place, since this one has none.
    if (IsOptimised()) ident->OptimisedRef().PrintWireNum(out);
    else out << equationNumber;
}

void PseudoInputNet::PrintWireNum(std::ostream &out) const {
    // The result of the action is the call-result net its call made.
    NetIdent *call = prevActList ? prevActList->Head() : nullptr;
    auto *c = call ? dynamic_cast<PseudoOutputNet *>(call->GetNet()) : nullptr;
    if (!c || !c->CallResult() || !c->CallResult()->GetNet()) {
        InternalError("printssc", 330, "action result without its call");
        return;
    }
    c->CallResult()->GetNet()->PrintWireNum(out);
}

// ---- equations ----

void LogicalNet::Print(std::ostream &out, Module &module) {
    if (!logic) InternalError("printssc", 307, "logic net without logic");
    out << equationNumber << ": wire: ";
    logic->Print(out);
    out << " \n";
    if (pragmas && renaming) {
        if (Pragma *own = pragmas->RemovePragmaOfKind(Pragma::NamePragmaKind)) out << "-- " << *own << '\n';
        NameLine(out, module.NewWireName());
        PrintPragma(out);
    } else if (pragmas) {
        PrintPragma(out);
    } else {
        NameLine(out, WritableName(Name(), module));
    }
    out << '\n';
}

void PseudoOutputNet::Print(std::ostream &out, Module &module) {
    if (!pragmas) {
        LogicalNet::Print(out, module);
        return;
    }
    Pragma *own = pragmas->RemovePragmaOfKind(Pragma::NamePragmaKind);
    Pragma *fresh = new NamePragma(module.NewWireName());
    pragmas->Cons(fresh);
    LogicalNet::Print(out, module);
    if (own) {
        pragmas->RemovePragmaOfKind(Pragma::NamePragmaKind);
        pragmas->Cons(own);
    }
}

void CallNet::Print(std::ostream &out, Module &) {
    out << equationNumber << ": act: " << action->ActionIndex() << " cond: ";
    NetIdent *c = action->GetNetIdent();
    if (c->IsOptimised()) {
        c->OptimisedRef().Print(out);
    } else {
        // The equation of such a net holds the complement, so the condition must invert it here,
        // as WireExpression::Optimise does for wires.
        if (action->IsOptimisedANegativeNary()) out << '!';
        out << action->NumEquation();
    }
    out << '\n';
    action->PrintPragma(out);
    out << '\n';
}

void RegNet::Print(std::ostream &out, Module &module) {
    // With save wires in use a register is printed twice. The first call queues it and writes its
    // save wire if another register reads it; the second, from the queue, writes the register
    // itself. Without save wires the first call writes the register.
    if (module.InterRegWires() && !appended) {
        appended = 1;
        module.AppendRegister(*ident);
        if (!inputOfRegister) return;
        interRegWireNumber = module.NextInterRegWire();
        out << "-- inter register wire for " << Name() << '\n';
        out << interRegWireNumber << ": wire: " << RegisterActualIndex() << ' ';
        NameLine(out, module.NewWireName());
        out << '\n';
        return;
    }
    if (initialValue != PhaseOne && initialValue != PhaseZero) InternalError("printssc", 244, "register value");
    out << RegisterActualIndex() << ": " << (initialValue == PhaseOne ? "reg1: " : "reg0: ");
    // A register fed by a register reads the source's save wire, whose value is taken before the
    // updates.
    if (appended && fedByRegister) input->PrintIntermediateWire(out);
    else input->Print(out);
    if (halt.IsDefined()) out << " halt:" << int(halt) << ' ';
    else out << ' ';
    NameLine(out, Name()[0] == '[' ? module.NewRegisterName() : Name());
    out << '\n';
}

void InputActNet::PrintInitialAssignment(std::ostream &out, int k, Module &module) {
    // An input gets its number only when it is written, so the inputs must be written before the
    // equations that refer to them.
    equationNumber = k;
    out << k << ": wire: @" << ActionIndex() << '\n';
    NameLine(out, module.NewWireName());
    if (pragmas) {
        pragmas->RemovePragmaOfKind(Pragma::NamePragmaKind);
        PrintPragma(out);
    }
    out << '\n';
}

// ---- the module ----

bool Module::SomeRegisterReadsARegister() const {
    NetIdentListIterator each(registers);
    while (NetIdent *i = each()) {
        Net *net = i->GetNet();
        if (net && net->IsRegister() && static_cast<RegNet *>(net)->IsFedByRegister()) return true;
    }
    return false;
}

// The order of the passes is fixed: optimising finds the aliases and the register links, the links
// decide whether save wires are needed, and only then can the equations be numbered and the save
// wires counted. Write relies on all of these results.
void Module::Process(const Settings &settings) {
    interRegWires = settings.interRegWires;
    verbose = settings.verbose;
    interRegSources = 0;
    Bind();
    if (returnIdent && !returnIdent->IsDefined()) WireNotDriven_Fatal(returnIdent->Name());
    if (haltingIdent && !haltingIdent->IsDefined()) WireNotDriven_Fatal(haltingIdent->Name());
    if (!returnIdent || !haltingIdent) InternalError("module", 1, "module without return or halting wire");
    TopSort();
    usedInputs = 0;
    RefListIterator<InputActNet> in(inputs);
    while (InputActNet *i = in()) usedInputs += i->GetNetIdent()->Usage() > 0 && !i->GetNetIdent()->IsOptimised();
    // Numbers from 0 up to usedInputs - 1 are set aside for the inputs; the other equations
    // follow.
    equationCounter += usedInputs;
    NetIdentListIterator optimise(sorted);
    while (NetIdent *i = optimise()) i->Optimise(*this);
    // The code producers update the registers one after the other: a register that reads another
    // must read the value saved before the updates. -noregwire drops the save wires only when no
    // register reads a register.
    if (!interRegWires && SomeRegisterReadsARegister()) interRegWires = true;
    NetIdentListIterator number(sorted);
    while (NetIdent *i = number()) i->NumberEquation(equationCounter, *this);
    // Relies on the registers being numbered last, so that the save wires can start where they
    // did. With a counter of 10, 3 registers and 2 sources, the save wires start at 7 and the
    // total becomes 12.
    nextInterRegWire = equationCounter - registers.Length();
    equationCounter += interRegSources;
}

void Module::Write(std::ostream &out) {
    PrintEquations(out);
    out << "endmodule:\n\n";
}

void Module::PrintStatistics() const {
    if (!verbose) return;
    sscVerbose.Arg(long(registers.Length())).Print(SscVerboseNo::Registers);
    sscVerbose.Arg(long(interRegSources)).Print(SscVerboseNo::LinkRegisters);
    sscVerbose.Arg(long(readNets.Length())).Print(SscVerboseNo::ReadNets);
    // The sorted list holds registers and calls too, so they are taken off to leave the plain
    // nets.
    sscVerbose.Arg(long(sorted.Length() - registers.Length() - calls)).Print(SscVerboseNo::Nets);
    sscVerbose.Arg(long(optimisedNets)).Print(SscVerboseNo::OptimizedNets);
    sscVerbose.Arg(long(calls)).Print(SscVerboseNo::Calls);
    sscVerbose.Arg(long(usedInputs)).Print(SscVerboseNo::UsedInputs);
    sscVerbose.Arg(long(equationCounter)).Print(SscVerboseNo::Equations);
}

void Module::PrintEquations(std::ostream &out) {
    out << "equations: " << equationCounter << '\n';
    out << "registers: " << registers.Length() << '\n';
    out << "return: " << returnIdent->NumEquation() << ' ' << returnCount << '\n';
    out << "halting: " << haltingIdent->NumEquation() << '\n';
    int k = 0;
    RefListIterator<InputActNet> in(inputs);
    while (InputActNet *i = in()) {
        NetIdent *id = i->GetNetIdent();
        // Has to choose the same inputs as the count in Process, or the numbers k would not fill
        // the range set aside there.
        if (id->Usage() > 0 && !id->IsOptimised()) i->PrintInitialAssignment(out, k++, *this);
        else if (verbose) sscVerbose.Arg(id->Name()).Print(SscVerboseNo::UnusedInput);
    }
    NetIdentListIterator each(sorted);
    while (NetIdent *i = each()) i->Print(out, *this);
    // The queue is filled by the loop above, so the registers come out after every save wire.
    if (interRegWires) {
        NetIdentListIterator appended(appendedRegisters);
        while (NetIdent *i = appended()) i->Print(out, *this);
    }
    out << "end:\n";
}

}  // namespace fimbo
