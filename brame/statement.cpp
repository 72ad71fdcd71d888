#include "brame/statement.h"

#include <string>

#include "brame/messages.h"
#include "brame/module.h"
#include "brame/settings.h"
#include "brame/signal.h"
#include "brame/walk.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {

Statement::Statement(int number) : number(number), instance(SourcePragma::RootInstanceNum()) {}

void Statement::SetPragmaList(const PragmaList &list) {
    pragmas = list;
    bool located = false;
    PragmaListIterator next(list);
    while (Pragma *p = next()) {
        if (p->Kind() != Pragma::LcPragmaKind) continue;
        int n = static_cast<LcPragma *>(p)->InstanceNum();
        if (located && n != instance) BrameError(SForm("Inconsistent pragma list for statement %d", number));
        located = true;
        instance = n;
    }
}

GoloopSet Statement::WithEntries(const GoloopSet &gs) const {
    const GoloopSet &entries = LoopEntries();
    // Most of the cost of a join is spared when no loop is entered here: the caller's set is
    // returned as it is.
    if (entries.Isempty()) return gs;
    return gs | entries;
}

namespace {
struct AnalysisTables {
    std::vector<GoloopSet> results;
    std::vector<GoloopSet> entries;
};
AnalysisTables &TheAnalysisTables() {
    // Held through a reference to a heap object, so no destructor runs for the tables at program
    // exit.
    static AnalysisTables &tables = *new AnalysisTables;
    return tables;
}
// Bounds-checked access by statement number. Outside the span between BeginAnalysisTables and
// EndAnalysisTables the tables are empty, so any number ends up in the error branch.
GoloopSet &AnalysisEntry(std::vector<GoloopSet> &table, int number) {
    if (number < 0 || std::size_t(number) >= table.size()) {
        InternalError("analysis", __LINE__, SForm("statement %d outside the analysis tables", number));
        static GoloopSet none;
        // The fallback set is shared by all failing lookups and callers may write to it, so it is
        // emptied each time to keep one lookup's loops out of the next.
        none = GoloopSet();
        return none;
    }
    return table[std::size_t(number)];
}
}  // namespace

// Gives statements 0 to statements - 1 an empty answer and empty loop entries, dropping whatever
// an earlier analysis left. It must run before AddGoloopIndex, which writes into the entries
// table.
void BeginAnalysisTables(int statements) {
    AnalysisTables &tables = TheAnalysisTables();
    tables.results.assign(std::size_t(statements), GoloopSet());
    tables.entries.assign(std::size_t(statements), GoloopSet());
}

void EndAnalysisTables() {
    AnalysisTables &tables = TheAnalysisTables();
    // Swapping with a temporary gives the storage back; clear() would empty the vector but could
    // keep its capacity.
    std::vector<GoloopSet>().swap(tables.results);
    std::vector<GoloopSet>().swap(tables.entries);
}

GoloopSet &Statement::StaticResult() const { return AnalysisEntry(TheAnalysisTables().results, number); }
GoloopSet &Statement::LoopEntries() const { return AnalysisEntry(TheAnalysisTables().entries, number); }

// Lines that name statements: each number must be a statement of the module of the right kind.
static void NeedStatement(int from, int n, const char *kind, bool (*fits)(Statement &)) {
    // A null fits accepts a statement of any kind, so only its existence is checked.
    Statement *s = StatementOrNull(n);
    if (!s || (fits && !fits(*s)))
        BrameError(SForm("statement %d names %s %d, which the module does not hold", from, kind, n));
}

static bool IsSelectionNode(Statement &s) { return s.AsSelectionNode() != nullptr; }
static bool IsSynchroNode(Statement &s) { return s.AsSynchroNode() != nullptr; }
static bool IsParallel(Statement &s) { return s.AsParallel() != nullptr; }

void SingleContStatement::CheckReferences() { NeedStatement(number, continuation, "statement", nullptr); }

void Switch::CheckReferences() {
    NeedStatement(number, then_cont, "statement", nullptr);
    NeedStatement(number, else_cont, "statement", nullptr);
}

void Fork::CheckReferences() {
    NeedStatement(number, parallel, "parallel", IsParallel);
    for (int b : branches) NeedStatement(number, b, "statement", nullptr);
}

void Exit::CheckReferences() {
    NeedStatement(number, synchro, "synchroniser", IsSynchroNode);
    // Tested before the code is compared with the target's own level count, so an exit that no
    // synchroniser could represent gets the message about nesting. With a Size of n, level n - 1
    // is the highest that passes.
    if (code >= ExitSet::Size) {
        // An exit's code grows with the traps it crosses to reach its own, the traps a weak abort
        // makes of its cases and of its body's end included, and a synchroniser's codes are one
        // word's bits. Said in the statements of the source, which never names those traps.
        std::string text = SForm("exit too deep inside the trap it leaves (level %d, where %d is the most: a level "
                                 "for each trap it crosses, for each case of a weak abort around it and one more, "
                                 "one more in a parallel or a weak abort's body): nest fewer traps and weak "
                                 "aborts between the exit and its trap", code, ExitSet::Size - 1);
        if (LcPragma *where = static_cast<LcPragma *>(pragmas.GetPragmaOfKind(Pragma::LcPragmaKind)))
            BrameError(text.c_str(), *where);
        BrameError(text.c_str());
    }
    if (code < 0) BrameError(SForm("statement %d exits with level %d", number, code));
    // The lookup is dereferenced without a null test because NeedStatement has already required
    // synchro to exist. The root is a synchroniser but not a parallel, so p is null for it and the
    // level count is not compared. A parallel with 5 levels accepts codes 0 to 4.
    Parallel *p = StatementOrNull(synchro)->AsParallel();
    if (p && code >= p->CodeCount())
        BrameError(SForm("statement %d exits parallel %d with level %d, which has %d levels", number, synchro, code,
                         p->CodeCount()));
}

// A scope declares local and trap signals: an interface signal would get its registers wired by
// the module and by the scope.
void Scope::CheckReferences() {
    // The parallel and the branches are checked as for any fork, then the declared signals.
    Fork::CheckReferences();
    for (const SignalNumPragmas &s : signals) {
        const Signal &signal = SignalOfNum(s.signal);
        if (!signal.IsLocal() && !signal.IsTrap())
            BrameError(SForm("statement %d declares signal %d, which is neither local nor a trap", number, s.signal));
    }
}

void SelectionStatement::CheckReferences() { NeedStatement(number, father, "selection node", IsSelectionNode); }

void Pause::CheckReferences() {
    SelectionStatement::CheckReferences();
    NeedStatement(number, continuation, "statement", nullptr);
}

void Watchdog::CheckReferences() {
    SelectionStatement::CheckReferences();
    NeedStatement(number, test, "statement", nullptr);
}

// Slot 1 is skipped because ContinuationsByCode always puts -1 there. A -1 in slot 0, left by an
// empty continuation list, is looked up like any other number.
void Parallel::CheckReferences() {
    SelectionStatement::CheckReferences();
    for (int k = 0; k < continuations.size(); k++)
        if (k != 1) NeedStatement(number, continuations[k], "statement", nullptr);
}

// Dummy family.

Dummy::DummyPin &Dummy::GetDummyPin(IncarnIndex idx) {
    return records.Get(idx, [this] {
        DummyPin *r = new DummyPin(NameCode(GoName, number));
        if (CbufFlag) r->go.DoNotOptimize();
        if (!IgnorePragma()) r->go.OutWire().AppendPragmaList(pragmas);
        return r;
    });
}

// Read by the constructors of actions and tests, which decide there once and for all whether to
// make trace pins. The flags must be settled before the statements are built.
bool TraceNets() { return (Sc6Flag && VerifyFlag) || Sc8Flag; }

TracePins::TracePins(NameCode traceName, NameCode auxName) : trace(traceName), aux(auxName) {
    trace.DoNotOptimize();
    // Only the link from aux to trace is made here. For an action, aux gathers one input per
    // incarnation as GetActionPins builds them, so a single trace net covers them all.
    trace.Wrap(SignedWire(aux.OutWire(), 0));
}

ActionStatement::ActionStatement(int number, int continuation, int action, int rank)
    : SingleContStatement(number, continuation), action(action), rank(rank) {
    if (TraceNets()) trace = new TracePins(NameCode(TraceActName, action, rank), NameCode(AuxTraceActName, action, rank));
}

ActionStatement::ActionPins &ActionStatement::GetActionPins(IncarnIndex idx) {
    // Tells a fresh record from one found in the table. Without it, each further call for the same
    // incarnation would add its act wire to the trace once more.
    bool made = false;
    ActionPins &r = records.Get(idx, [this, &made] {
        made = true;
        ActionPins *p = new ActionPins(NameCode(GoName, number), NameCode(ActName, action, rank));
        p->act.DoNotOptimize();
        p->act.Wrap(SignedWire(p->go.OutWire(), 0));
        p->act.OutWire().AppendPragmaList(pragmas);
        return p;
    });
    if (made && trace) trace->aux.Wrap(SignedWire(r.act.OutWire(), 0));
    return r;
}

Access::AccessPins::AccessPins(int number) : go(NameCode(GoName, number)), cont(NameCode(ContName, number)) {}

Access::AccessPins &Access::GetAccessPins(IncarnIndex idx) {
    return records.Get(idx, [this] {
        AccessPins *r = new AccessPins(number);
        // The go input is in place from the start; the record is otherwise bare, and the wires of
        // the accessed signals are not added here.
        r->cont.Wrap(SignedWire(r->go.OutWire(), 0));
        return r;
    });
}

// Forks.

Fork::Fork(int number, int parallel, const std::vector<int> &branches)
    : Statement(number), branches(branches), parallel(parallel), schizophrenic(ParanoidFlag) {}

// count pins of type P in one block of the module's arena.
template <class P, class Name>
static P *NewPinArray(int count, Name name) {
    // A count of zero still asks for the room of one pin, so the request is never for zero bytes.
    // The pins are built in place and belong to the arena: they must not be deleted one by one.
    P *pins = static_cast<P *>(tessil::ArenaAllocatePacked(sizeof(P) * std::size_t(count > 0 ? count : 1)));
    for (int i = 0; i < count; i++) {
        ::new (&pins[i]) P(name(i));
        CountModulePin();
    }
    return pins;
}

Fork::ForkPin::ForkPin(int number) : go(NameCode(GoName, number)), cont(NameCode(ContName, number)) {
    // One count for go and one for cont. The action pins are counted by NewPinArray, so a fork
    // record with 3 actions adds 5 in total.
    CountModulePin();
    CountModulePin();
}

Fork::ForkPin &Fork::GetForkPin(IncarnIndex idx) {
    return records.Get(idx, [this] {
        ForkPin *r = new ForkPin(number);
        r->go.OutWire().AppendPragmaList(pragmas);
        // Without actions, go feeds cont directly. With actions, go feeds each action pin and each
        // action pin feeds cont, an AND, so control passes on only after all of them. With 3
        // actions, cont gets three inputs here and none straight from go.
        if (fork_actions.empty()) r->cont.Wrap(SignedWire(r->go.OutWire(), 0));
        if (!fork_actions.empty()) {
            r->action_count = int(fork_actions.size());
            r->actions = NewPinArray<OrPin>(r->action_count, [this](int i) { return NameCode(ActName, fork_actions[i], 0); });
        }
        for (OrPin &act : *r) {
            act.DoNotOptimize();
            act.Wrap(SignedWire(r->go.OutWire(), 0));
            // The pin's offset in the array is also its index in fork_actions, since both were
            // laid out in the same order.
            act.SetAnnotation(SForm(Sc6Flag ? "act: %d" : "act: %d 0", fork_actions[&act - r->actions]));
            r->cont.Wrap(SignedWire(act.OutWire(), 0));
        }
        return r;
    });
}

// Tests.

Switch::SwitchPins::SwitchPins(int number, NameCode thenName)
    : go(NameCode(GoName, number)), sigexpr(NameCode(SigExprName, number)), then(thenName),
      otherwise(NameCode(ElseName, number)) {}

Switch::SwitchPins &Switch::GetSwitchPins(IncarnIndex idx) {
    return records.Get(idx, [this] {
        // The then pin of a present is named after the statement, that of a test after its action
        // and rank. IsPresent and the action getters are virtual, which works because records are
        // made on demand, after the derived object is complete.
        SwitchPins *r = new SwitchPins(number, IsPresent() ? NameCode(ThenName, number) : NameCode(TestName, ActionNum(), ActionRank()));
        r->go.OutWire().AppendPragmaList(pragmas);
        r->then.DoNotOptimize();
        // Both outcomes take go as an input. The sigexpr pin is created with the record but left
        // unconnected here, so the condition that separates the two outcomes has to be wired by
        // the caller's side.
        r->then.Wrap(SignedWire(r->go.OutWire(), 0));
        r->then.OutWire().AppendPragmaList(then_pragmas);
        r->otherwise.DoNotOptimize();
        r->otherwise.Wrap(SignedWire(r->go.OutWire(), 0));
        r->otherwise.OutWire().AppendPragmaList(else_pragmas);
        return r;
    });
}

Test::Test(int number, int thenCont, const PragmaList &thenPragmas, int elseCont, const PragmaList &elsePragmas,
           int action, int rank)
    : Switch(number, thenCont, thenPragmas, elseCont, elsePragmas), action(action), rank(rank) {
    if (TraceNets()) trace = new TracePins(NameCode(TraceTestName, action, rank), NameCode(AuxTraceTestName, action, rank));
}

// Selection statements.

SelectionStatement::SelectionStatement(int number, int father)
    : Statement(number), father(father), resume(NameCode(ResumeName, number)) {}

// The father must be a selection node, as CheckReferences requires. The root has father -1 and
// must not be asked.
SelectionNode &SelectionStatement::SelectionFather() { return *StatementOfNum(father).AsSelectionNode(); }

// The nearest synchroniser above; the chain is walked once per statement.
int SelectionStatement::SuperSynchroNodeNum() {
    // The search starts at the father, so a synchroniser gets the one above it and not itself. It
    // must not be started from the root.
    if (super_known) return super_synchro;
    std::vector<SelectionStatement *> chain;
    SelectionStatement *s = this;
    int answer = -1;
    for (;;) {
        // An ancestor whose answer is known ends the climb early. Say pause 7 lies under watchdog
        // 5, itself under parallel 2: asking 7 records 2 for both 7 and 5. A later question from
        // pause 8, also under 5, stops at 5 and climbs no further.
        if (s->super_known) {
            answer = s->super_synchro;
            break;
        }
        chain.push_back(s);
        SelectionStatement &f = s->SelectionFather();
        if (f.AsSynchroNode()) {
            answer = f.Number();
            break;
        }
        s = &f;
    }
    // Every statement passed on the way has the same nearest synchroniser, since none of their
    // fathers before the last one was a synchroniser.
    for (SelectionStatement *c : chain) {
        c->super_synchro = answer;
        c->super_known = true;
    }
    return answer;
}

SynchroNode &SelectionStatement::SuperSynchroNode() { return SynchroNodeOfNum(SuperSynchroNodeNum()); }

Pause::Pause(int number, int continuation, int father, int rank)
    : SelectionStatement(number, father), continuation(continuation), rank(rank), cont(NameCode(ContName, number)),
      stay_or(NameCode(StayOrName, number)), stay(NameCode(StayName, number)),
      reg_in(NameCode(PauseRegInName, number)), reg(NameCode(PauseRegName, number)) {
    // These pins exist once, whatever the number of incarnations. The register's output is joined
    // with resume to give cont and with stay_or to give stay, while reg_in is the single entry to
    // the register.
    cont.Wrap(SignedWire(reg.OutWire(), 0));
    cont.Wrap(SignedWire(resume.OutWire(), 0));
    stay.Wrap(SignedWire(reg.OutWire(), 0));
    stay.Wrap(SignedWire(stay_or.OutWire(), 0));
    reg.Wrap(reg_in.OutWire());
}

void Pause::SetPragmaList(const PragmaList &list) {
    Statement::SetPragmaList(list);
    reg_in.OutWire().AppendPragmaList(list);
}

Pause::PausePins::PausePins(int number)
    : go(NameCode(GoName, number)), kill_or(NameCode(KillOrName, number)), to_reg(NameCode(ToRegName, number)) {}

Pause::PausePins &Pause::GetPausePins(IncarnIndex idx) {
    return records.Get(idx, [this] {
        PausePins *r = new PausePins(number);
        // The register is requested when this incarnation's go is on and its kill_or is off, so a
        // kill in the same instant wins over the start.
        r->to_reg.Wrap(SignedWire(r->go.OutWire(), 0));
        r->to_reg.WrapNot(r->kill_or.OutWire());
        return r;
    });
}

ExecPause::~ExecPause() {
    // Frees the ExecPins structures only; the pins they point to are left alone.
    for (ExecPins *p : exec_pins) delete p;
}

ExecPause::ExecPause(int number, const std::vector<int> &execs, int continuation, int father, int rank)
    : Pause(number, continuation, father, rank), execs(execs), stay_or_res(NameCode(StayOrResName, number)),
      maintain(NameCode(MaintainName, number)), maintained(NameCode(MaintainedName, number)),
      aux_start(NameCode(AuxStartName, number)), aux_kill(NameCode(AuxKillName, number)),
      aux_suspend(NameCode(AuxSuspendName, number)) {
    // With reg on and neither stay_or nor resume, maintain is off, so maintained is off and both
    // inputs of aux_kill given here are met. With reg and stay_or on, maintain is on, and once
    // maintained follows it aux_kill is blocked and aux_suspend is enabled. With reg off,
    // maintained stays off and does not hold back aux_start, which then depends on reg_in.
    stay_or_res.Wrap(SignedWire(stay_or.OutWire(), 0));
    stay_or_res.Wrap(SignedWire(resume.OutWire(), 0));
    maintain.Wrap(SignedWire(stay_or_res.OutWire(), 0));
    maintain.Wrap(SignedWire(reg.OutWire(), 0));
    maintained.Wrap(SignedWire(maintain.OutWire(), 0));
    aux_start.Wrap(SignedWire(reg_in.OutWire(), 0));
    aux_start.WrapNot(maintained.OutWire());
    aux_kill.Wrap(SignedWire(reg.OutWire(), 0));
    aux_kill.WrapNot(maintained.OutWire());
    aux_suspend.Wrap(SignedWire(maintained.OutWire(), 0));
    aux_suspend.Wrap(SignedWire(stay_or.OutWire(), 0));
}

SelectionNode::SelectionNode(int number, int father)
    : SelectionStatement(number, father), select(NameCode(SelectName, number)) {}

Watchdog::Watchdog(int number, int father, int test)
    : SelectionNode(number, father), test(test), go(NameCode(GoName, number)), to_present(NameCode(ToPresentName, number)),
      resume_out(NameCode(ResumeOutName, number)) {
    // Both select and resume are needed to reach the test from the selection side, while go feeds
    // resume_out directly.
    to_present.Wrap(SignedWire(select.OutWire(), 0));
    to_present.Wrap(SignedWire(resume.OutWire(), 0));
    resume_out.Wrap(SignedWire(go.OutWire(), 0));
}

Stay::Stay(int number, int father) : SelectionNode(number, father), stay(NameCode(StayName, number)) {}

// Synchronisers.

// The continuations by code: that of code 0, none for code 1, then the trap handlers.
static std::vector<int> ContinuationsByCode(const std::vector<int> &list) {
    std::vector<int> byCode;
    byCode.push_back(list.empty() ? -1 : list[0]);
    byCode.push_back(-1);
    // Handlers move up one place to leave room for code 1: {12, 30, 31} becomes {12, -1, 30, 31},
    // so 30 is reached by code 2 and 31 by code 3. An empty list becomes {-1, -1}.
    for (size_t i = 1; i < list.size(); i++) byCode.push_back(list[i]);
    return byCode;
}

Parallel::Parallel(int number, int codes, int father, const std::vector<int> &list)
    : SynchroNode(number, father), code_count(codes), schizophrenic(ParanoidFlag),
      continuations(ContinuationsByCode(list)) {}

void Parallel::SetForkArity(int arity) {
    // Zero means not set yet, so this catches a second fork that claims the same parallel. The
    // arity is needed before the first GetParallelPins, which sizes the pin arrays from it.
    if (fork_arity) InternalError("stat", 968, SForm("fork arity of parallel %d set twice", number));
    fork_arity = arity;
}

// Makes an incarnation complete with the highest code among its branches. Min(k, b) says that
// branch b ended with code k or less, and Cont(k) needs Union(k) and Min(k, b) for every b.
Parallel::ParallelPins::ParallelPins(int number, IncarnIndex idx, int arity, int codes, AndPin *deadPins)
    : arity(arity), codes(codes) {
    kill = NewPin<OrPin>(NameCode(ParallelKillName, number));
    unions = NewPinArray<OrPin>(codes, [number](int k) { return NameCode(ParallelUnionName, number, k); });
    conts = NewPinArray<AndPin>(codes, [number](int k) { return NameCode(ParallelContName, number, k); });
    // This path leaves mins null, so Min must not be called on a record with one branch.
    if (arity == 1) {
        // One branch (every scope end): its union is its minimum, and no minimum pin is made.
        for (int k = 0; k < codes; k++) Cont(k)->Wrap(SignedWire(Union(k)->OutWire(), 0));
        return;
    }
    // Laid out by code, then branch, matching Min(). With 3 branches and 4 codes there are 12
    // pins, and pin 7 is code 2, branch 1.
    mins = NewPinArray<OrPin>(codes * arity, [number, arity](int i) {
        return NameCode(ParallelMinName, number, i / arity, i % arity);
    });
    for (int k = 0; k < codes; k++) {
        Cont(k)->Wrap(SignedWire(Union(k)->OutWire(), 0));
        for (int b = 0; b < arity; b++) {
            Cont(k)->Wrap(SignedWire(Min(k, b)->OutWire(), 0));
            // Carries each code up to the next, stopping at the last one. If branch 0 raises
            // Min(0, 0) and branch 1 raises Min(2, 1), then Min(2, 0) follows from the chain and
            // Cont(2) has both its mins, while Cont(0) is held back by Min(0, 1).
            if (k < codes - 1) Min(k + 1, b)->Wrap(SignedWire(Min(k, b)->OutWire(), 0));
        }
    }
    // A scope end has no dead branch pins.
    if (idx.IsDepth() && deadPins)
        for (int b = 0; b < arity; b++) Min(0, b)->Wrap(SignedWire(deadPins[b].OutWire(), 0));
}

Wire &Parallel::ParallelPins::K1Wire() {
    // Code 1 needs at least two codes. The kill wire is returned after the error only because a
    // reference must be bound to something.
    if (codes < 2) {
        InternalError("stat", 614, "Calling ParallelPins::K1Wire with null pointer");
        return kill->OutWire();
    }
    // Recorded so that NetOfCode and HighestNet count code 1 even when the incarnation cannot
    // complete with it; otherwise the reader would refer to a net that is not written.
    k1_read = true;
    return Cont(1)->OutWire();
}

Parallel::ParallelPins &Parallel::GetParallelPins(IncarnIndex idx) {
    return records.Get(idx, [this, idx] {
        return new ParallelPins(number, idx, fork_arity, code_count, dead);
    });
}

void Parallel::WrapDeadBranchPins() {
    // May be called repeatedly: the pins are made once. It does nothing until the fork arity is
    // known, so SetForkArity comes first.
    if (IsEndScope() || dead || fork_arity == 0) return;
    dead = NewPinArray<AndPin>(fork_arity, [this](int b) { return NameCode(DeadName, number, b); });
    for (int b = 0; b < fork_arity; b++) dead[b].Wrap(SignedWire(select.OutWire(), 0));
}

EndScope::EndScope(int number, int codes, int father, const std::vector<int> &list)
    : Parallel(number, codes, father, list), res_after(NameCode(ResAfterName, number)), stay(NameCode(StayName, number)) {}

// Keeps the address, not a copy, so the list must outlive this statement. It has to be set before
// BuildActionPins and WrapSignalStays.
void EndScope::SetSignalNumPragmasList(const ArenaArray<SignalNumPragmas> &list) { signals = &list; }

void EndScope::BuildActionPins() {
    if (!signals) BrameError("Calling EndScope::BuildActionPins before setting signal list");
    // The reset actions of the combined signals, one pin each, in one block.
    std::vector<int> actions;
    // Numbers are collected first so that the pins can be made in one block of known size. Signals
    // that are not combined are skipped; a combined one without a reset action is an error.
    for (const SignalNumPragmas &s : *signals) {
        Signal &signal = SignalOfNum(s.signal);
        if (!signal.IsMultiple()) continue;
        int a = signal.BoolResetActNum();
        if (a < 0) BrameError("No bool reset action for combined signal");
        actions.push_back(a);
    }
    if (!actions.empty()) {
        action_count = int(actions.size());
        action_pins = NewPinArray<OrPin>(action_count, [&actions](int i) { return NameCode(ActName, actions[std::size_t(i)], 1); });
    }
    for (int i = 0; i < action_count; i++) {
        OrPin *pin = &action_pins[i];
        pin->DoNotOptimize();
        pin->SetAnnotation(SForm(Sc6Flag ? "act: %d" : "act: %d 0", actions[std::size_t(i)]));
        // Resume passes through every reset action before res_after, an AND, lets it go on. With
        // two combined signals res_after gets two inputs here and none straight from resume; with
        // no actions it takes resume itself.
        pin->Wrap(SignedWire(resume.OutWire(), 0));
        res_after.Wrap(SignedWire(pin->OutWire(), 0));
    }
    if (action_count == 0) res_after.Wrap(SignedWire(resume.OutWire(), 0));
}

void EndScope::WrapSignalStays(bool stays) {
    // Each signal of the scope is told one way or the other: it receives the stay wire, or learns
    // that there is none.
    for (const SignalNumPragmas &s : *signals) {
        if (stays)
            SignalOfNum(s.signal).WrapStayWire(stay.OutWire());
        else
            SignalOfNum(s.signal).NoStay();
    }
}

Root::Root(int number, int code)
    : SynchroNode(number, -1), code(code), false_pin("FALSE PIN -- SHOULD NEVER APPEAR"),
      go_after("GO_AFTER_INTF_ACT"), res_after("RES_AFTER_INTF_ACT"), aux_k1("AUX_K1") {
    // The father is -1, which names no statement, so the steps towards a father are marked as done
    // from the start.
    upper_wrap_done = true;
    upper_static_done = true;
}

// Must run before BuildSignalActionPins and before the boot, kill or code 1 wires are asked for,
// since the pointers behind them are null until then.
void Root::BuildInterfacePins() {
    go = NewPin<Reg1Pin>("BOOT_REGISTER");
    go->Wrap(false_pin.OutWire());
    res = NewPin<OrPin>("ROOT_RES");
    // The inverse of the boot register, so the start and the resumption of the program are never
    // active together.
    res->WrapNot(go->OutWire());
    stay = NewPin<OrPin>("ROOT_STAY");
    kill = NewPin<OrPin>("ROOT_KILL");
    if (Sc6Flag) {
        k0 = NewPin<OrPin>("ROOT_RETURN");
        k0->OutWire().AppendPragmaList(pragmas);
        k1 = NewPin<OrPin>("ROOT_HALTING");
    } else {
        k0 = NewPin<OrPin>("ROOT_K0");
        k1 = NewPin<OrPin>("ROOT_K1");
    }
    k1->Wrap(SignedWire(aux_k1.OutWire(), 0));
    res->DoNotOptimize();
    stay->DoNotOptimize();
    kill->DoNotOptimize();
    k0->DoNotOptimize();
    k1->DoNotOptimize();
    if (Sc8Flag) select.DoNotOptimize();
}

void Root::BuildSignalActionPins() {
    bool fed = false;
    for (int n : InterfaceValuedSignalNums) {
        Signal &s = SignalOfNum(n);
        int a = s.InitActNum();
        AndPin *aux = NewPin<AndPin>(NameCode(AuxActName, a));
        OrPin *act = NewPin<OrPin>(NameCode(ActName, a, 0));
        act->DoNotOptimize();
        init_aux.push_back(aux);
        init_actions.push_back(act);
        aux->Wrap(SignedWire(go->OutWire(), 0));
        if (s.IsInput()) {
            // The initial value of an input is set only if the input is absent at boot. Its action
            // is therefore attached to go_after as an access and not as an AND input: when the
            // input is present the action stays off, and as an input it would block go_after.
            aux->WrapNot(*s.PGoInputWire());
            go_after.OutWire().AddAccessWire(act->OutWire());
        } else {
            go_after.Wrap(SignedWire(act->OutWire(), 0));
            fed = true;
        }
        act->Wrap(SignedWire(aux->OutWire(), 0));
        if (s.IsPreValued()) {
            OrPin *pre = NewPin<OrPin>(NameCode(ActName, s.PreInitActNum(), 0));
            pre->DoNotOptimize();
            pre_init_actions.push_back(pre);
            // Fed straight from go, with no test for presence, so it can be an ordinary input of
            // go_after even for an input signal.
            pre->Wrap(SignedWire(go->OutWire(), 0));
            go_after.Wrap(SignedWire(pre->OutWire(), 0));
            fed = true;
        }
    }
    // Access wires do not count as feeding go_after. With a single input signal that is not
    // pre-valued, fed is still false and go_after takes go directly.
    if (!fed) go_after.Wrap(SignedWire(go->OutWire(), 0));
    res_after.Wrap(SignedWire(res->OutWire(), 0));
}

// The depth incarnation is activated by resumption, the others by the start.
Wire &Root::ActivationWire(IncarnIndex idx) { return idx.IsDepth() ? res_after.OutWire() : go_after.OutWire(); }

}  // namespace brame
