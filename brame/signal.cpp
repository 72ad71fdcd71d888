/*
 * Builds the presence, value and previous-status gates of a signal, and the gates of the
 * expressions that test signals. Static analysis runs first, fixing the declaration depth and
 * whether pre is used; Initialize then sizes the pin table. Emissions, accesses and tests reach
 * their pins through GetSignalPins, which makes an incarnation's pins on first demand and joins
 * them to the signal's single trace and pre nets. SetNum and Sc come after wiring and visit the
 * pins under the same conditions and in the same order, so a change to one needs the same change
 * in the other.
 */
#include "brame/signal.h"

#include <utility>
#include <vector>

#include "brame/messages.h"
#include "brame/module.h"
#include "brame/reader.h"
#include "brame/sc_writer.h"
#include "brame/settings.h"
#include "brame/statement.h"
#include "brame/wiring.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {

std::vector<int> InterfaceValuedSignalNums;
int SignalExprUniqueNum = 0;

Signal::Signal(int n, const SignalDeclaration &d)
    : number(n),
      instance(SourcePragma::RootInstanceNum()),
      name(d.name),
      trace(NameCode(TraceSignalName, n)) {
    trace.DoNotOptimize();
    switch (d.kind) {
    case SignalDeclaration::Input: input = true; break;
    case SignalDeclaration::Output: output = true; break;
    case SignalDeclaration::InputOutput: input = output = true; break;
    case SignalDeclaration::Sensor: sensor = true; break;
    case SignalDeclaration::Local: local = true; break;
    case SignalDeclaration::Trap: trap = true; break;
    case SignalDeclaration::Return: ret = true; break;
    case SignalDeclaration::None: break;
    }
    single = d.single;
    multiple = d.multiple;
    input_action = d.inputAction;
    output_action = d.outputAction;
    init_action = d.resetAction;
    // Variable 0 is a real variable: only a negative number means none, and then the matching
    // actions stay at -1.
    if (d.preVariable >= 0) {
        pre_valued = true;
        pre_init_action = d.preReset;
        pre_action = d.preUpdate;
    }
    if (d.boolVariable >= 0) bool_reset_action = d.boolReset;
    SetPragmaList(d.pragmas);
}

void Signal::SetPragmaList(const PragmaList &list) {
    bool located = false;
    PragmaListIterator next(list);
    while (Pragma *p = next()) {
        if (p->Kind() == Pragma::LcPragmaKind) {
            int n = static_cast<LcPragma *>(p)->InstanceNum();
            if (located && n != instance) BrameError(SForm("Inconsistent instance for signal %d", number));
            located = true;
            instance = n;
            pragmas.Append(p);
            trace.OutWire().AppendPragma(*p);
        } else if (p->Kind() == Pragma::PreviousPragmaKind) {
            bool firstReport;
            if (!Ic7Module(firstReport)) BrameError("No previous: pragma in ic8");
        } else {
            pragmas.Append(p);
        }
    }
}

// The first caller fixes the depth. Later callers need only the same depth, not the same index,
// since what is stored is the depth form of the index.
void Signal::StoreOrCheckStaticDepthIncarnIndex(IncarnIndex ii) {
    if (!static_depth_defined) {
        static_depth = DepthIncarnIndex(ii);
        static_depth_defined = true;
    } else if (static_depth.Depth() != ii.Depth()) {
        InternalError("signal", __LINE__, SForm("incoherent static incarnation indices for signal %d", number));
    }
}

// Depth is the number of pre's above the test: 0 changes nothing, 1 makes IsPreUsed true, 2 is
// refused. A test whose index, chopped to the declaration's depth, is not a depth index asks for
// no register, which agrees with the false wire SignalSignalExpr::GetSignedWire gives it.
void Signal::SetPreDepth(int depth, IncarnIndex ii) {
    if (depth > 1) BrameError("Sorry, no nested pre's yet");
    if (Chop(ii, static_depth).IsDepth() && depth > pre_depth) pre_depth = depth;
}

// Must run before GetSignalPins, which stops on an undefined incarnation. Later calls may bring
// another index of the same depth, but the first scope is kept.
void Signal::Initialize(IncarnIndex ii, EndScope *scope) {
    if (incarnation_defined) {
        if (incarnation.Depth() != ii.Depth())
            InternalError("signal", __LINE__, SForm("incoherent incarnation indices for signal %d", number));
    } else {
        incarnation = DepthIncarnIndex(ii);
        incarnation_defined = true;
        end_scope = scope;
        // Counted on the first call only, so the pre depth must be final by now; a pre found later
        // would leave its register out of the count.
        if (IsPreUsed()) TheModule().NewRegister();
    }
    if (pins.empty()) pins.assign(incarnation.Size(), nullptr);
    if (!PreNets()) return;
    // The in gate is still empty here: GetSignalPins adds one to-previous wire to it for each
    // incarnation it makes, and act passes their OR on to the register.
    Pre().act.Wrap(SignedWire(Pre().in.OutWire(), 0));
    if (pre_valued) {
        Pre().act.SetAnnotation(SForm(Sc6Flag ? "act: %d" : "act: %d 0", pre_action));
        // The annotation is written with the gate, and a gate optimised away writes nothing, so
        // the pre action would be lost with it.
        Pre().act.DoNotOptimize();
    }
}

Signal::PrePins::PrePins(int n)
    : in(NameCode(PreInName, n)), act(NameCode(PreActName, n)), stay(NameCode(StayPreName, n)),
      not_stay(NameCode(NotStayPreName, n)), after_stay_in(NameCode(PreAfterStayInName, n)),
      reg(NameCode(PreRegName, n)) {}

// Whether pre is used is known once the static analysis is done, before any wiring.
Signal::PrePins &Signal::Pre() {
    if (!pre) pre = new PrePins(number);
    return *pre;
}

// There is no register to wire, so only a flag is kept. NoStay and WrapStayWire both come here
// when the signal has no pre nets, and the second call of either stops the run.
void Signal::WrapAbsentPreRegister() {
    if (pre_register_wrapped)
        InternalError("pin", __LINE__, SForm("attempt to wrap register %s twice", NameCode(PreRegName, number).Text()));
    pre_register_wrapped = true;
}

int Signal::ChoppedIndex(IncarnIndex ii) const { return Chop(ii, incarnation).Index(); }

// Deleting a SignalPins runs the destructors of its pins but gives no room back, as its operator
// delete is empty. PrePins has no such operator and is freed from the heap here.
Signal::~Signal() {
    for (SignalPins *sp : pins) delete sp;
    delete pre;
}

Signal::SignalPins::SignalPins(int number)
    : present(NameCode(PresentSignalName, number)), updated(NameCode(UpdatedSignalName, number)),
      topre(NameCode(ToPreSignalName, number)), signal(number) {
    // One count for each of the three pins above; a pin added to the struct needs the bound
    // raised.
    for (int i = 0; i < 3; i++) CountModulePin();
}

// Chopping ii to the signal's own depth makes statements nested deeper than the declaration share
// one set of pins. The set is made on the first request and found again by index afterwards, so
// callers may ask in any order.
Signal::SignalPins &Signal::GetSignalPins(IncarnIndex ii) {
    if (!incarnation_defined)
        InternalError("signal", __LINE__, SForm("GetSignalPins with undefined static depth, signal %d", number));
    if (pins.empty()) InternalError("signal", __LINE__, "GetSignalPins called with undefined signal pins array");
    IncarnIndex c = Chop(ii, incarnation);
    int k = c.Index();
    if (pins[k]) return *pins[k];
    Wire *k1, *kill;
    // The wires that say whether the scope goes on come from the root for an interface signal and
    // from the enclosing EndScope otherwise. A local signal or trap therefore needs a scope passed
    // to Initialize.
    if (IsInterface()) {
        k1 = &TheModule().RootK1Wire(c);
        kill = &TheModule().RootKillWire(c);
    } else if (end_scope) {
        k1 = &end_scope->K1Wire(c);
        kill = &end_scope->KillWire(c);
    } else {
        InternalError("signal", __LINE__, "no EndScope for non-interface signal");
        return *pins[k];
    }
    SignalPins *sp = new SignalPins(number);
    if (!sensor) {
        sp->present.DoNotOptimize();
        sp->updated.DoNotOptimize();
    }
    PragmaListIterator next(pragmas);
    while (Pragma *p = next()) {
        if (p->Kind() != Pragma::LcPragmaKind) continue;
        const LcPragma &where = *static_cast<LcPragma *>(p);
        sp->present.OutWire().AppendPragma(*KeepPragma(new SipPragma(number, c.Index(), where)));
        sp->updated.OutWire().AppendPragma(*KeepPragma(new SiuPragma(number, c.Index(), where)));
    }
    // To-previous is present AND k1 AND NOT kill: the status is handed to the next instant only if
    // the scope pauses and is not killed. With present 1, k1 1 and kill 1 it is 0, and the
    // register does not see the signal.
    sp->topre.Wrap(SignedWire(sp->present.OutWire(), 0));
    sp->topre.Wrap(SignedWire(*k1, 0));
    sp->topre.WrapNot(*kill);
    trace.Wrap(SignedWire(sp->present.OutWire(), 0));
    pins[k] = sp;
    // The list keeps the order of creation, which is the order SetNum numbers the incarnations and
    // Sc writes them.
    incarnations.Append(c);
    if (PreNets()) Pre().in.Wrap(SignedWire(sp->topre.OutWire(), 0));
    return *sp;
}

Wire &Signal::PresentWire(IncarnIndex ii) {
    SetUsed();
    return GetSignalPins(ii).present.OutWire();
}

Wire &Signal::UpdatedWire(IncarnIndex ii) {
    SetUsed();
    return GetSignalPins(ii).updated.OutWire();
}

Wire &Signal::PreWire() {
    SetUsed();
    return Pre().reg.OutWire();
}

// Initialize comes first because the pins asked for below need a defined incarnation. The empty
// index and null scope suit interface signals, which take their k1 and kill wires from the root. A
// signal that is only a sensor gets no interface gates here and no register input.
void Signal::PerformInterfaceWrapping() {
    if (!(input || output || ret || sensor)) return;
    Initialize(IncarnIndex(), nullptr);
    if (input || ret) {
        interface_input = NewPin<Pin>(SForm("%s__I", Name()));
        OrPin &present = GetSignalPins(IncarnIndex()).present;
        // For an inputoutput signal the environment's input passes through two AND gates. With
        // input 1, boot 0 and nothing selected both give 0, so present gets nothing from the
        // environment and the output does not echo it. A plain input drives present directly.
        if (output) {
            Root &root = TheModule().TheRoot();
            given_at_boot = NewPin<AndPin>(SForm("%s__I_AT_BOOT", Name()));
            given_at_boot->Wrap(SignedWire(interface_input->OutWire(), 0));
            given_at_boot->Wrap(SignedWire(root.BootWire(), 0));
            given_selected = NewPin<AndPin>(SForm("%s__I_SELECTED", Name()));
            given_selected->Wrap(SignedWire(interface_input->OutWire(), 0));
            given_selected->Wrap(SignedWire(root.Select().OutWire(), 0));
            present.Wrap(SignedWire(given_at_boot->OutWire(), 0));
            present.Wrap(SignedWire(given_selected->OutWire(), 0));
        } else {
            present.Wrap(SignedWire(interface_input->OutWire(), 0));
        }
        if (IsValued() && !sensor)
            GetSignalPins(IncarnIndex()).updated.OutWire().AddAccessWire(interface_input->OutWire());
    }
    if (output) {
        interface_output = NewPin<OrPin>(SForm("%s__O", Name()));
        interface_output->DoNotOptimize();
        SignalPins &sp = GetSignalPins(IncarnIndex());
        interface_output->Wrap(SignedWire(sp.present.OutWire(), 0));
        if (IsValued()) interface_output->OutWire().AddAccessWire(sp.updated.OutWire());
    }
    // An interface signal has no enclosing scope to stay in, so its register takes the new status
    // at each instant.
    if (input || output || ret) NoStay();
}

// Builds a hold circuit around the register: next = (stay AND reg) OR (NOT stay AND act). With
// stay 1 and reg 1 the register keeps 1 even if act is 0; with stay 0 it takes act. Without pre
// nets only the single-wrapping check remains.
void Signal::WrapStayWire(Wire &stay) {
    stay_used = true;
    if (!PreNets()) return WrapAbsentPreRegister();
    PrePins &p = Pre();
    p.stay.Wrap(SignedWire(stay, 0));
    p.stay.Wrap(SignedWire(p.reg.OutWire(), 0));
    p.not_stay.WrapNot(stay);
    p.not_stay.Wrap(SignedWire(p.act.OutWire(), 0));
    p.after_stay_in.Wrap(SignedWire(p.stay.OutWire(), 0));
    p.after_stay_in.Wrap(SignedWire(p.not_stay.OutWire(), 0));
    p.reg.Wrap(p.after_stay_in.OutWire());
    pre_register_fed = true;
}

// The register takes act with no hold path, so stay_used remains false and SetNum and Sc leave the
// three stay gates out.
void Signal::NoStay() {
    if (!PreNets()) return WrapAbsentPreRegister();
    Pre().reg.Wrap(Pre().act.OutWire());
    pre_register_fed = true;
}

// The pre_register_fed test keeps a register already given its input by WrapStayWire or NoStay
// from being wrapped a second time.
void Signal::WrapUnstayedPreRegister() {
    if (IsPreUsed() && !pre_register_fed) NoStay();
}

// Null for a return signal even though it has an interface input, and null for an input until
// PerformInterfaceWrapping has made the pin.
Wire *Signal::PGoInputWire() { return input && interface_input ? &interface_input->OutWire() : nullptr; }

// Each emission adds one input to the presence OR, so several emitters of one incarnation combine.
// Marking the signal used is what gets a local signal or trap numbered and written.
void Signal::WrapEmit(Wire &go, IncarnIndex ii) {
    if (TraceFlag) TraceLine() << "WrapEmit signal " << number << " index " << ii.FullName() << " from pin " << go.PinName() << '\n';
    SetUsed();
    GetSignalPins(ii).present.Wrap(SignedWire(go, 0));
}

// The updating wire joins the value net as an access wire, not as an input of its AND gate. It
// does not mark the signal used, unlike WrapEmit.
void Signal::WrapUpdated(Wire &go, IncarnIndex ii) {
    if (!IsValued()) InternalError("wrap", 73, "WrapUpdated for non-valued signal");
    GetSignalPins(ii).updated.OutWire().AddAccessWire(go);
}

void Signal::WrapPresent(InPin &pin, IncarnIndex ii) {
    if (TraceFlag) TraceLine() << "WrapSignal " << number << " index  " << ii.FullName() << " from " << pin.PinName() << '\n';
    pin.Wrap(SignedWire(PresentWire(ii), 0));
}

void Signal::WrapAccess(InPin &pin, IncarnIndex ii) {
    if (!IsValued()) InternalError("wrap", 105, "WrapAccess for non-valued signal");
    SetUsed();
    pin.Wrap(SignedWire(UpdatedWire(ii), 0));
}

// Numbers only what Sc will write. A local signal or trap that was never used gets no presence or
// value numbers, and the register and stay gates are numbered only where pre is used, not where it
// is merely valued.
void Signal::SetNum(int &counter) {
    if (input || ret) interface_input->SetNum(counter);
    if (given_at_boot) {
        given_at_boot->SetNum(counter);
        given_selected->SetNum(counter);
    }
    if (output) interface_output->SetNum(counter);
    if (IsInterface() || ((local || trap) && used)) {
        IncarnIndexListIterator next(incarnations);
        while (IncarnIndex *c = next()) {
            // Finds pins that already exist, since the list holds only indices GetSignalPins has
            // made; no pin is created while numbering.
            SignalPins &sp = GetSignalPins(*c);
            if (sp.signal != number) InternalError("setnum", __LINE__, SForm("Inconsistent signal %d %d", sp.signal, number));
            sp.present.SetNum(counter);
            if (IsValued()) sp.updated.SetNum(counter);
            if (pre_valued || IsPreUsed()) sp.topre.SetNum(counter);
        }
    }
    if (PreNets()) {
        Pre().in.SetNum(counter);
        Pre().act.SetNum(counter);
    }
    if (IsPreUsed()) {
        if (stay_used) {
            Pre().stay.SetNum(counter);
            Pre().not_stay.SetNum(counter);
            Pre().after_stay_in.SetNum(counter);
        }
        Pre().reg.SetNum(counter);
    }
    if (!sensor) trace.SetNum(counter);
}

void Signal::Sc(std::ostream &out) {
    out << "-- Signal " << number << " (" << Name() << ")\n";
    const IncarnIndex base;
    if (input || ret) {
        if (Sc6Flag)
            ScNet(out, *interface_input, instance, TheNoIncarnIndex, SForm("in: %d ift: %d", number, input_action));
        else
            ScNet(out, *interface_input, instance, base, SForm("inp: %d ift: %d 0", number, input_action));
    }
    if (given_at_boot) {
        const IncarnIndex &ii = Sc6Flag ? static_cast<const IncarnIndex &>(TheNoIncarnIndex) : base;
        ScNet(out, *given_at_boot, instance, ii);
        ScNet(out, *given_selected, instance, ii);
    }
    if (output) {
        if (Sc6Flag)
            ScNet(out, *interface_output, instance, TheNoIncarnIndex, SForm("out: %d act: %d", number, output_action));
        else
            ScNet(out, *interface_output, instance, base, SForm("outp: %d act: %d 0", number, output_action));
    }
    if (IsInterface() || ((local || trap) && used)) {
        IncarnIndexListIterator next(incarnations);
        while (IncarnIndex *c = next()) {
            SignalPins &sp = GetSignalPins(*c);
            std::string annotation;
            if (Sc6Flag) {
                // In sc6 the mark is written only when presence has more than one input, the case
                // where two emitters could meet; sc8 marks each single signal whatever its inputs.
                if (single && sp.present.ArityUpTo(2) > 1) annotation = SForm("single: %d", number);
            } else {
                annotation = SForm(single ? "sp: %d single:" : "sp: %d ", number);
            }
            ScNet(out, sp.present, instance, *c, annotation.c_str());
            if (IsValued()) ScNet(out, sp.updated, instance, *c, Sc8Flag ? SForm("su: %d", number) : "");
            if (pre_valued || IsPreUsed()) ScNet(out, sp.topre, instance, *c);
        }
    }
    // There is one set of pre nets for all incarnations, hence the static depth index in place of
    // an incarnation from the list.
    if (PreNets()) {
        PrePins &p = Pre();
        ScNet(out, p.in, instance, static_depth);
        ScNet(out, p.act, instance, static_depth);
        if (IsPreUsed()) {
            if (stay_used) {
                ScNet(out, p.stay, instance, static_depth);
                ScNet(out, p.not_stay, instance, static_depth);
                ScNet(out, p.after_stay_in, instance, static_depth);
            }
            ScNet(out, p.reg, instance, static_depth, Sc8Flag ? SForm("pre: %d", number) : "");
        }
    }
    if (!sensor) {
        if (Sc6Flag)
            ScNet(out, trace, instance, TheNoIncarnIndex, SForm("sig: %d", number));
        else
            ScNet(out, trace, instance, TheTraceIncarnIndex, SForm("sp: %d", number));
    }
}

Pragma &SignalSipsPragma(int signal, IncarnIndex ii, const LcPragma &where) {
    return *KeepPragma(new SipsPragma(signal, SignalOfNum(signal).ChoppedIndex(ii), where));
}
Pragma &SignalSiesPragma(int signal, IncarnIndex ii, const LcPragma &where) {
    return *KeepPragma(new SiesPragma(signal, SignalOfNum(signal).ChoppedIndex(ii), where));
}
Pragma &SignalSiusPragma(int signal, IncarnIndex ii, const LcPragma &where) {
    return *KeepPragma(new SiusPragma(signal, SignalOfNum(signal).ChoppedIndex(ii), where));
}
Pragma &SignalSiasPragma(int signal, IncarnIndex ii, const LcPragma &where) {
    return *KeepPragma(new SiasPragma(signal, SignalOfNum(signal).ChoppedIndex(ii), where));
}

// Signal expressions.

SignedWire ConstantSignalExpr::GetSignedWire(IncarnIndex, int, int) {
    return SignedWire(value ? InPin::TruePin()->OutWire() : InPin::FalsePin()->OutWire(), 0);
}

// Under a pre the test reads the register only if the signal has one and its scope began in an
// earlier instant. Otherwise the previous status is absent and the false wire stands for it, so a
// scope just entered cannot read what an earlier incarnation left in the register.
SignedWire SignalSignalExpr::GetSignedWire(IncarnIndex ii, int, int pre) {
    Signal &s = SignalOfNum(signal);
    s.SetUsed();
    if (!pre) return SignedWire(s.PresentWire(ii), 0);
    if (s.IsPreUsed() && s.ScopeBegunBefore(ii)) return SignedWire(s.PreWire(), 0);
    return SignedWire(InPin::FalsePin()->OutWire(), 0);
}

void SignalSignalExpr::AppendSipsPragmaList(Wire &then, Wire &otherwise, IncarnIndex ii, const PragmaList &pl) {
    PragmaListIterator next(pl);
    while (Pragma *p = next()) {
        if (p->Kind() != Pragma::LcPragmaKind) continue;
        Pragma &sips = SignalSipsPragma(signal, ii, *static_cast<LcPragma *>(p));
        then.AppendPragma(sips);
        otherwise.AppendPragma(sips);
    }
}

void SignalSignalExpr::SetPreDepth(int depth, IncarnIndex ii) { SignalOfNum(signal).SetPreDepth(depth, ii); }

void UnarySignalExpr::AppendSipsPragmaList(Wire &then, Wire &otherwise, IncarnIndex ii, const PragmaList &pl) {
    operand.AppendSipsPragmaList(then, otherwise, ii, pl);
}

void UnarySignalExpr::SetNum(int &counter, IncarnIndex ii) { operand.SetNum(counter, ii); }

// The signals below an expression, visited left to right with the pre levels above them, without
// recursion: a test may nest pre's as deep as its source text goes, and the first signal under two
// of them ends the run with the error on nested pre's.
static void WalkPreDepth(SignalExpr &top, int depth, IncarnIndex ii) {
    // For "a or pre b" at depth 0 the or pushes pre b, then a, both at 0. Then a is popped and
    // recorded at 0, and pre b pushes b at 1, which marks b's pre as used.
    std::vector<std::pair<SignalExpr *, int>> stack{{&top, depth}};
    while (!stack.empty()) {
        auto [e, d] = stack.back();
        stack.pop_back();
        int n = e->OperandCount();
        if (n == 0) {
            e->SetPreDepth(d, ii);
            continue;
        }
        // Pushed from last to first, so that the leftmost operand is popped next and errors follow
        // source order.
        for (int i = n - 1; i >= 0; i--) stack.emplace_back(e->Operand(i), d + e->PreLevels());
    }
}

void UnarySignalExpr::SetPreDepth(int depth, IncarnIndex ii) { WalkPreDepth(*this, depth, ii); }

void UnarySignalExpr::Sc(std::ostream &out, int instance, IncarnIndex ii) { operand.Sc(out, instance, ii); }

// Inverts the sign of the wire and makes no gate, which is why SetNum and Sc go straight to the
// operand.
SignedWire NotSignalExpr::GetSignedWire(IncarnIndex ii, int statement, int pre) {
    return Not(operand.GetSignedWire(ii, statement, pre));
}

// Makes no gate: the 1 travels down through not, and and or to the signals, so the pre of "a or b"
// becomes the OR of both registers. The pre of "not s" in a scope just entered is the inverted
// false wire, hence true.
SignedWire PreSignalExpr::GetSignedWire(IncarnIndex ii, int statement, int pre) {
    if (pre) InternalError("signal", __LINE__, "no nested pre allowed - should have been told before");
    return operand.GetSignedWire(ii, statement, 1);
}

// Makes one gate per incarnation, and a second request for the same index is an error, since it
// would replace a gate already wired. The first call sizes the table for all indices of that
// depth.
SignedWire InSignalExpr::GetSignedWire(IncarnIndex ii, int statement, int pre) {
    if (gates.empty()) gates.assign(ii.Size(), nullptr);
    InPin *&gate = gates[ii.Index()];
    if (gate) InternalError("signal", __LINE__, "GetSignedWire called twice with same incarnation index");
    // The counter keeps gate names apart within a statement. The number is taken before the
    // operands are visited: if the counter is 3, an outer gate gets 3 and a gate nested in it 4.
    NameCode name(SignalExprName, statement, SignalExprUniqueNum++);
    gate = or_flag ? static_cast<InPin *>(NewPin<OrPin>(name)) : NewPin<AndPin>(name);
    for (SignalExpr *e : *operands) gate->Wrap(e->GetSignedWire(ii, statement, pre));
    return SignedWire(gate->OutWire(), 0);
}

void InSignalExpr::AppendSipsPragmaList(Wire &then, Wire &otherwise, IncarnIndex ii, const PragmaList &pl) {
    for (SignalExpr *e : *operands) e->AppendSipsPragmaList(then, otherwise, ii, pl);
}

void InSignalExpr::SetPreDepth(int depth, IncarnIndex ii) { WalkPreDepth(*this, depth, ii); }

// GetSignedWire must have run for this index; the size test also covers an expression never wired,
// whose table is empty. The gate is numbered before its operands, and Sc writes in that order too.
void InSignalExpr::SetNum(int &counter, IncarnIndex ii) {
    if (ii.Index() >= int(gates.size()) || !gates[ii.Index()])
        InternalError("setnum", __LINE__, "calling InSignalExpr::SetNum on non-existent pin");
    gates[ii.Index()]->SetNum(counter);
    for (SignalExpr *e : *operands) e->SetNum(counter, ii);
}

void InSignalExpr::Sc(std::ostream &out, int instance, IncarnIndex ii) {
    if (ii.Index() >= int(gates.size()) || !gates[ii.Index()])
        InternalError("sc", 724, "calling InSignalExpr::Sc on non-existent in pin");
    ScNet(out, *gates[ii.Index()], instance, ii);
    for (SignalExpr *e : *operands) e->Sc(out, instance, ii);
}

}  // namespace brame
