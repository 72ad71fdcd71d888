// Wiring: a walk of the control flow from the start point that connects the pins of statements,
// signals and synchronisers. The order in which inputs are added is the order of the operands in
// the sc text, so every step keeps the order of the walk it stands for.
#include "brame/wiring.h"

#include "brame/messages.h"
#include "brame/module.h"
#include "brame/reader.h"
#include "brame/settings.h"
#include "brame/signal.h"
#include "brame/statement.h"
#include "brame/walk.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {

// Connects pins by walking from statement to statement with steps pushed on the shared walk. A
// WrapGo adds the incoming wire to the statement's pin for that incarnation and, on the first
// arrival there, schedules the continuations. Pauses report upward through WrapSelect along the
// selection tree, while exits and pauses reach the enclosing synchroniser, whose continuations are
// wired once the branches of its fork have been walked. Steps run last in first out, so code that
// pushes several reads backwards. Flags on the pins and statements stop repeated wiring, and a
// parallel's current branch number must be set while that branch is walked.
static SignedWire Plus(Wire &w) { return SignedWire(w, 0); }

void CallWrapGo(int n, Wire &go, IncarnIndex idx) {
    // The step keeps the wire's address, not a copy, so the wire must still exist when the step
    // runs.
    Wire *w = &go;
    TheWalk().Push([n, w, idx] { StatementOfNum(n).WrapGo(*w, idx); });
}

void Statement::TraceWrapGo(Wire &go, IncarnIndex idx) {
    if (TraceFlag)
        TraceLine() << "WrapGo statement " << number << " index " << idx.FullName() << " from pin " << go.PinName() << '\n';
}

void Statement::WrapGo(Wire &go, IncarnIndex idx) { TraceWrapGo(go, idx); }

// Straight-line statements.

void Dummy::DummySteps(Wire &go, IncarnIndex idx) {
    // Every arrival adds an input to the go pin, but the continuation is walked once per
    // incarnation. The flag is set before the call is pushed, so a loop leading back here adds its
    // input and stops.
    TraceWrapGo(go, idx);
    SetUsed();
    DummyPin &r = GetDummyPin(idx);
    r.go.Wrap(Plus(go));
    if (!r.wired) {
        r.wired = 1;
        CallWrapGo(continuation, r.go.OutWire(), idx);
    }
}

void Dummy::WrapGo(Wire &go, IncarnIndex idx) { DummySteps(go, idx); }

static void AppendSignalPragmas(Wire &w, const PragmaList &list, Pragma &(*make)(int, IncarnIndex, const LcPragma &),
                                int signal, IncarnIndex idx) {
    PragmaListIterator next(list);
    while (Pragma *p = next())
        if (p->Kind() == Pragma::LcPragmaKind) w.AppendPragma(make(signal, idx, *static_cast<LcPragma *>(p)));
}

void Emit::WrapGo(Wire &go, IncarnIndex idx) {
    // The signal must be wired before DummySteps, which sets the wired flag this test reads.
    // Called the other way round, the emission would never be connected.
    DummyPin &r = GetDummyPin(idx);
    if (!r.wired) {
        SignalOfNum(signal).WrapEmit(r.go.OutWire(), idx);
        AppendSignalPragmas(r.go.OutWire(), pragmas, SignalSiesPragma, signal, idx);
    }
    DummySteps(go, idx);
}

void Updated::WrapGo(Wire &go, IncarnIndex idx) {
    // As in Emit, the flag is still clear here only because DummySteps comes last.
    DummyPin &r = GetDummyPin(idx);
    if (!r.wired) {
        SignalOfNum(signal).WrapUpdated(r.go.OutWire(), idx);
        AppendSignalPragmas(r.go.OutWire(), pragmas, SignalSiusPragma, signal, idx);
    }
    DummySteps(go, idx);
}

void ActionStatement::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    SetUsed();
    // Arrivals join at the go pin, but control leaves from the act pin, so the continuation starts
    // after the action.
    ActionPins &r = GetActionPins(idx);
    r.go.Wrap(Plus(go));
    if (!r.wired) {
        r.wired = 1;
        CallWrapGo(continuation, r.act.OutWire(), idx);
    }
}

void Access::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    SetUsed();
    AccessPins &r = GetAccessPins(idx);
    Wire *in = &go;
    // On a first arrival this step lies under the continuation pushed below, so the go input is
    // added after all that follows has been walked. An input from a loop back to this statement
    // therefore comes ahead of this one. On a later arrival nothing is pushed above it and it runs
    // next.
    TheWalk().Push([&r, in] { r.go.Wrap(Plus(*in)); });
    if (r.wired) return;
    r.wired = 1;
    for (SignalNumPragmas &s : signals) {
        Signal &signal = SignalOfNum(s.signal);
        // All signals are wired to the cont pin at once, in list order, before any pushed step
        // runs.
        signal.SetUsed();
        signal.WrapAccess(r.cont, idx);
        AppendSignalPragmas(r.cont.OutWire(), s.pragmas, SignalSiasPragma, s.signal, idx);
    }
    CallWrapGo(continuation, r.cont.OutWire(), idx);
}

// Tests.

void Switch::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    SetUsed();
    SwitchPins &r = GetSwitchPins(idx);
    Wire *in = &go;
    // Pushed under both branches, so this input is added after them, as in Access.
    TheWalk().Push([&r, in] { r.go.Wrap(Plus(*in)); });
    // A later arrival has only its go input to add: the two outcomes and what follows them are
    // already wired.
    if (r.flag2) return;
    r.flag2 = 1;
    if (IsPresent()) {
        // Both outcomes of a presence test come from sigexpr, once straight and once negated. In
        // the other tests the else side is the negation of the then pin.
        r.then.Wrap(Plus(r.sigexpr.OutWire()));
        r.otherwise.WrapNot(r.sigexpr.OutWire());
    } else {
        // A test's trace nets exist only when they are written.
        OrPin *aux = PAuxTraceTestOrPin();
        r.otherwise.WrapNot(r.then.OutWire());
        if (ActionNum() < 0) InternalError("stat", 955, "InternallyWrappedAsTest");
        if (aux) aux->Wrap(Plus(r.then.OutWire()));
    }
    // The else side is pushed first so that the then side, with everything it reaches, is walked
    // before it.
    CallWrapGo(else_cont, r.otherwise.OutWire(), idx);
    CallWrapGo(then_cont, r.then.OutWire(), idx);
}

void Present::WrapGo(Wire &go, IncarnIndex idx) {
    // Pushed before Switch::WrapGo, so the expression is wired after both branches and the go
    // input. It needs a flag of its own, since flag2 is already set by then. If a branch loops
    // back here in the same incarnation, the inner arrival's step runs first and the outer one
    // finds flag1 set.
    TheWalk().Push([this, idx = IncarnWord(idx)] {
        SwitchPins &r = GetSwitchPins(idx);
        if (r.flag1) return;
        r.flag1 = 1;
        r.sigexpr.Wrap(expr.GetSignedWire(idx, number, 0));
        expr.AppendSipsPragmaList(r.then.OutWire(), r.otherwise.OutWire(), idx, pragmas);
    });
    Switch::WrapGo(go, idx);
}

void Test::WrapGo(Wire &go, IncarnIndex idx) { Switch::WrapGo(go, idx); }

// Exits.

void Exit::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    // An exit has no pin and no continuation here: its go wire passes straight to the
    // synchroniser, which carries control on at the given code.
    SynchroNodeOfNum(synchro).WrapExit(go, idx, code);
}

// Forks and scopes.

void Fork::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    ForkSteps(go, idx);
}

void Fork::ForkSteps(Wire &go, IncarnIndex idx) {
    Parallel &par = ParallelOfNum(parallel);
    // Branches run under the pushed index. WrapContinuations later pops it to get back to the
    // index of the code around the fork.
    IncarnIndex inner = Push(idx, schizophrenic);
    IncarnIndex innerDepth = DepthIncarnIndex(inner);
    // A branch number other than -1 means that the branches of this parallel are still being
    // walked, and entering again would overwrite the number they depend on.
    if (par.BranchNum() != -1) InternalError("wrap", 293, SForm("Reentrance on fork %d\n", number));
    // Must come before SetUsed, since it is meant for the first arrival only.
    if (!IsUsed()) par.WrapDeadBranchPins();
    SetUsed();
    // The request is taken and cleared before any branch is walked, so a later pass through the
    // fork does not wire the depth continuations again.
    int taken = depth_continuations_pending;
    depth_continuations_pending = 0;
    ForkPin &r = GetForkPin(idx);
    Wire *in = &go;
    // The pushes from here on run in reverse: each branch in turn, the reset to -1, the surface
    // continuations, the depth ones if asked for, the report to the selection father, and last
    // this go input. A repeated arrival runs only the last two.
    TheWalk().Push([&r, in] { r.go.Wrap(Plus(*in)); });
    TheWalk().Push([&par, idx = IncarnWord(idx)] { par.UpperWrapSelect(DepthIncarnIndex(idx)); });
    if (r.branches_wired) return;
    r.branches_wired = 1;
    // Entered in the incarnation whose synchroniser counts dead branches: a strong abort has just
    // killed the parallel, and its branches start anew.
    if (restarted_by_abort && !schizophrenic && idx.IsDepth()) par.WrapDeadBranchRestart(r.go.OutWire());
    if (taken) TheWalk().Push([&par, innerDepth = IncarnWord(innerDepth)] { par.WrapContinuations(innerDepth, 1); });
    TheWalk().Push([&par, inner = IncarnWord(inner)] { par.WrapContinuations(inner, 0); });
    TheWalk().Push([&par] { par.SetBranchNum(-1); });
    // Counting down makes branch 0 run first, and each number is pushed after its branch so that
    // it is set before it. With two branches the steps run as: number 0, branch 0, number 1,
    // branch 1, number -1. Whatever a branch pushes, its selection reports included, finishes
    // before the number changes.
    for (int b = int(branches.size()) - 1; b >= 0; b--) {
        CallWrapGo(branches[b], r.cont.OutWire(), inner);
        TheWalk().Push([&par, b] { par.SetBranchNum(b); });
    }
}

void Scope::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    // The signals are set up once, on the first arrival. This must come before ForkSteps, which
    // marks the scope used, and the action pins are built after the signals have added their
    // actions.
    if (!IsUsed()) {
        EndScope &es = static_cast<EndScope &>(ParallelOfNum(parallel));
        for (SignalNumPragmas &s : signals) {
            Signal &signal = SignalOfNum(s.signal);
            if (signal.IsMultiple()) fork_actions.push_back(signal.BoolResetActNum());
            if (signal.IsValued()) fork_actions.push_back(signal.InitActNum());
            if (signal.IsPreValued()) fork_actions.push_back(signal.PreInitActNum());
        }
        IncarnIndex inner = Push(idx, schizophrenic);
        for (SignalNumPragmas &s : signals) SignalOfNum(s.signal).Initialize(inner, &es);
        es.SetSignalNumPragmasList(signals);
        es.BuildActionPins();
    }
    ForkSteps(go, idx);
}

// Pauses.

void Pause::PausePins::WrapGo(Wire &in, IncarnIndex idx, OrPin &registerIn, SynchroNode &synchro) {
    // Each arrival adds a go input. The register input, the report to the synchroniser and the
    // kill are connected once per incarnation.
    go.Wrap(Plus(in));
    if (wired) return;
    wired = 1;
    registerIn.Wrap(Plus(to_reg.OutWire()));
    synchro.WrapPausing(go.OutWire(), idx);
    synchro.WrapKill(kill_or, idx);
}

void Pause::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    SynchroNode &synchro = SuperSynchroNode();
    // The surface pins are wired for every incarnation that arrives, all feeding the same register
    // input. What follows the used test concerns the depth, which is wired once for the whole
    // pause.
    GetPausePins(idx).WrapGo(go, idx, reg_in, synchro);
    if (IsUsed()) {
        // The register, selection and depth pins are shared, so each arrival must have the depth
        // fixed by the first.
        if (idx.Depth() != selection_depth)
            InternalError("wrap", 545, SForm("Inconsistent incarnIndex, pause %d", number));
        return;
    }
    SetSelectionIncarn(DepthIncarnIndex(idx));
    TheModule().NewRegister();
    SetUsed();
    IncarnIndex d = SelectionIncarn();
    // While the pause stays, its depth incarnation is started again by the stay wire. If the first
    // arrival was already at depth, these are the same pins and they just gain a second go input.
    GetPausePins(d).WrapGo(stay.OutWire(), d, reg_in, synchro);
    // These three run in reverse: the pause reports itself up the selection tree, then takes its
    // stay wires, and only then is the continuation walked from the depth.
    CallWrapGo(continuation, cont.OutWire(), d);
    TheWalk().Push([this] { WrapStayChain(SelectionFather(), stay_or); });
    TheWalk().Push([this, d] { SelectionFather().WrapSelect(*this, reg.OutWire(), d, resume); });
}

void ExecPause::WrapGo(Wire &go, IncarnIndex idx) {
    // Pause::WrapGo at the end marks the statement used, so the exec pins must be made before it,
    // on the first arrival.
    if (!IsUsed() && exec_pins.empty()) {
        IncarnIndex d = DepthIncarnIndex(idx);
        maintained.WrapNot(GetPausePins(d).kill_or.OutWire());
        for (int e : execs) {
            Exec *exec = ExecOfNum(e);
            Signal &s = SignalOfNum(exec->second);
            ExecPins *p = new ExecPins;
            p->exec = e;
            p->present = NewPin<OrPin>("SHOULD NEVER APPEAR");
            p->start = NewPin<OrPin>(SForm("START_%s", s.Name()));
            p->start->DoNotOptimize();
            p->start->Wrap(Plus(aux_start.OutWire()));
            p->kill = NewPin<AndPin>(SForm("KILL_%s", s.Name()));
            p->kill->DoNotOptimize();
            p->kill->Wrap(Plus(aux_kill.OutWire()));
            // The kill output takes the shared kill wire together with the absence of the signal
            // named by exec->second, whose presence is connected to p->present further down.
            p->kill->WrapNot(p->present->OutWire());
            p->suspend = NewPin<OrPin>(SForm("SUSPEND_%s", s.Name()));
            p->suspend->DoNotOptimize();
            p->suspend->Wrap(Plus(aux_suspend.OutWire()));
            p->activate = NewPin<AndPin>(SForm("ACTIVATE_%s", s.Name()));
            p->activate->Wrap(Plus(maintained.OutWire()));
            p->activate->WrapNot(stay_or.OutWire());
            exec_pins.push_back(p);
            s.WrapPresent(*p->present, IncarnIndex());
        }
    }
    Pause::WrapGo(go, idx);
}

// Selection nodes entered by control.

void Watchdog::WrapGo(Wire &in, IncarnIndex idx) {
    TraceWrapGo(in, idx);
    // Entry only adds an input. The test is reached from WrapSelect, when the first child below
    // reports itself.
    go.Wrap(Plus(in));
}

void Stay::WrapGo(Wire &in, IncarnIndex idx) {
    TraceWrapGo(in, idx);
    stay.Wrap(Plus(in));
}

// Selection tree.

void SelectionNode::SelectSteps(Wire &in, IncarnIndex idx, int line) {
    // The first child to report fixes the incarnation of the node, and later ones must agree on
    // its depth. Every child's wire joins the select pin.
    if (selection_incarn_set) {
        if (selection_depth != idx.Depth())
            InternalError("wrap", line, SForm("Inconsistent incarn index in selection statement %d", number));
    } else {
        SetSelectionIncarn(DepthIncarnIndex(idx));
    }
    select.Wrap(Plus(in));
}

static void TraceWrapSelect(int number, IncarnIndex idx, OrPin &childResume, Wire &select) {
    if (TraceFlag)
        TraceLine() << "WrapSelect " << number << " index  " << idx.FullName() << " resume " << childResume.PinName()
                    << " from " << select.PinName() << '\n';
}

void SelectionNode::WrapSelect(SelectionStatement &, Wire &in, IncarnIndex idx, OrPin &childResume) {
    // The child's resume pin is only traced here. Connecting it is left to the overrides, each of
    // which has its own source for it.
    TraceWrapSelect(number, idx, childResume, in);
    SelectSteps(in, idx, 738);
    UpperWrapSelect(idx);
}

void SelectionNode::UpperWrapSelect(IncarnIndex idx) {
    // However many children report, the node reports to its father once, with its own select wire
    // and resume pin. The climb goes one pushed step at a time, so a deep tree does not deepen the
    // call stack.
    if (upper_wrap_done) return;
    upper_wrap_done = true;
    TheWalk().Push([this, idx = IncarnWord(idx)] { SelectionFather().WrapSelect(*this, select.OutWire(), idx, resume); });
}

void BranchSel::WrapSelect(SelectionStatement &child, Wire &in, IncarnIndex idx, OrPin &childResume) {
    SetUsed();
    SynchroNode &super = SuperSynchroNode();
    // Under a parallel, the branch being walked must be the one this node stands for. A mismatch
    // is reported and the wiring goes on.
    if (super.IsParallel() && !static_cast<Parallel &>(super).CheckBranchNum(branch))
        BrameError(SForm("inconsistent branch numbering for parallel %d", super.Number()));
    childResume.Wrap(Plus(resume.OutWire()));
    SelectionNode::WrapSelect(child, in, idx, childResume);
}

void Watchdog::WrapSelect(SelectionStatement &child, Wire &in, IncarnIndex idx, OrPin &childResume) {
    OrPin *r = &childResume;
    // Pushed before the climb, so the child's resume is connected after the ancestors are wired.
    // The test is walked from here once, for the first child, however many follow.
    TheWalk().Push([this, r, idx] {
        r->Wrap(Plus(resume_out.OutWire()));
        if (IsUsed()) return;
        SetUsed();
        CallWrapGo(test, to_present.OutWire(), idx);
    });
    SelectionNode::WrapSelect(child, in, idx, childResume);
}

void Stay::WrapSelect(SelectionStatement &child, Wire &in, IncarnIndex idx, OrPin &childResume) {
    SetUsed();
    OrPin *r = &childResume;
    // As in Watchdog, this waits until the climb above has finished.
    TheWalk().Push([this, r] { r->Wrap(Plus(resume.OutWire())); });
    SelectionNode::WrapSelect(child, in, idx, childResume);
}

void Parallel::WrapSelect(SelectionStatement &, Wire &in, IncarnIndex idx, OrPin &childResume) {
    TraceWrapSelect(number, idx, childResume, in);
    // A selection report is valid only while a branch is being walked, since the current number
    // tells which dead pin it belongs to.
    if (current_branch < 0 || current_branch >= fork_arity) InternalError("wrap", 834, "Wrong branch_num in WrapSelect");
    SelectSteps(in, idx, 838);
    // A selected branch is not dead, so each of its select wires enters the branch's dead pin
    // negated. No climb starts here: the fork pushes UpperWrapSelect itself, to run after all the
    // branches.
    if (!IsEndScope()) dead[current_branch].WrapNot(in);
    WrapResume(childResume);
}

void Parallel::WrapDeadBranchRestart(Wire &forkGo) {
    // With a single branch, or without dead pins, there is nothing to restart.
    if (!dead || fork_arity < 2) return;
    for (int b = 0; b < fork_arity; b++) dead[b].WrapNot(forkGo);
}

void Parallel::WrapResume(OrPin &r) { r.Wrap(Plus(resume.OutWire())); }

// Children of a scope are resumed from res_after instead of the resume pin, which is why
// Parallel::WrapSelect goes through this method.
void EndScope::WrapResume(OrPin &r) { r.Wrap(Plus(res_after.OutWire())); }

void Root::WrapSelect(SelectionStatement &child, Wire &in, IncarnIndex idx, OrPin &childResume) {
    OrPin *r = &childResume;
    TheWalk().Push([this, r] { r->Wrap(Plus(res_after.OutWire())); });
    SelectionNode::WrapSelect(child, in, idx, childResume);
}

// Stay: a pin takes the stay wires of its selection ancestors. A stay node answers true; a scope
// end asked for the first time gives its signals the stay logic once the ancestors have answered.
bool WrapStayChain(SelectionNode &start, InPin &pin) {
    struct Pending {
        SelectionNode *node;  // a first-time stay node or scope end, waiting for the answer above
    };
    // Stands in for the call stack of a recursive climb. For a pause in a scope in a stay node
    // under the root, the pin takes the scope's stay wire, the scope takes the stay node's, and
    // that takes the root's. Unwinding then starts from false at the root, turns true at the stay
    // node, and the scope stores true.
    std::vector<Pending> pending;
    SelectionNode *node = &start;
    InPin *p = &pin;
    bool answer = false;
    for (;;) {
        SelectionNode::StayKind role = node->StayRole();
        if (TraceFlag) {
            const char *kind = role == SelectionNode::StayNode    ? "Stay statement"
                               : role == SelectionNode::ScopeStay ? "EndScope statement"
                               : role == SelectionNode::RootStay  ? "root statement"
                                                                  : "statement";
            TraceLine() << "WrapStay " << kind << ' ' << node->Number() << " to pin " << p->PinName() << '\n';
        }
        if (role == SelectionNode::PassStay) {
            // Such a node adds no wire: the same pin goes on to ask the father.
            node = &node->SelectionFather();
            continue;
        }
        if (role == SelectionNode::RootStay) {
            p->Wrap(Plus(static_cast<Root *>(node)->RootStayPin().OutWire()));
            answer = false;
            break;
        }
        if (role == SelectionNode::StayNode) {
            Stay *stay = static_cast<Stay *>(node);
            p->Wrap(Plus(stay->StayPin().OutWire()));
            // The wires above this node were connected by an earlier climb, so this one can end
            // here with the answer a stay node gives.
            if (stay->stay_passed) {
                answer = true;
                break;
            }
            stay->stay_passed = 1;
            pending.push_back({node});
            // From here on the node's own stay pin is the one that asks, so ancestors' wires reach
            // the first pin through it.
            p = &stay->StayPin();
        } else {
            EndScope *scope = static_cast<EndScope *>(node);
            p->Wrap(Plus(scope->StayPin().OutWire()));
            if (scope->stay_asked) {
                // A scope's answer depends on its ancestors, so it was stored by the climb that
                // first passed here.
                answer = scope->stay_answer != 0;
                break;
            }
            scope->stay_asked = 1;
            pending.push_back({node});
            p = &scope->StayPin();
        }
        node = &node->SelectionFather();
    }
    // The last node pushed is the highest, so answers travel downward, each node seeing the one
    // from above.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        if (it->node->StayRole() == SelectionNode::StayNode) {
            answer = true;
            continue;
        }
        EndScope *scope = static_cast<EndScope *>(it->node);
        // Stored before the signals are wired, for later climbs that stop at this scope.
        scope->stay_answer = answer;
        scope->WrapSignalStays(answer);
    }
    return answer;
}

// Synchronisers.

void Parallel::WrapExit(Wire &w, IncarnIndex idx, int code) {
    if (TraceFlag)
        TraceLine() << "WrapExit parallel " << number << " index " << idx.FullName() << " code " << code << " from pin "
                    << w.PinName() << '\n';
    SetUsed();
    ParallelPins &r = GetParallelPins(idx);
    // Levels a parallel does not have come only from an lc whose exit levels disagree.
    if (code < 0 || code >= code_count) {
        BrameError(SForm("parallel %d receives level %d, which has %d levels", number, code, code_count));
        return;
    }
    if (current_branch < 0 || current_branch >= fork_arity) InternalError("wrap", 981, "Wrong branch_num in WrapExit");
    // With several branches, the level is also recorded for the branch it came from. With one
    // branch the union pin alone carries it.
    if (r.arity > 1) r.Min(code, current_branch)->Wrap(Plus(w));
    r.Union(code)->Wrap(Plus(w));
}

void Parallel::WrapPausing(Wire &w, IncarnIndex idx) {
    if (TraceFlag)
        TraceLine() << "WrapPausing parallel " << number << " index " << idx.FullName() << " from pin " << w.PinName()
                    << '\n';
    SetUsed();
    ParallelPins &r = GetParallelPins(idx);
    // Pausing is level 1, so a parallel with fewer than two levels cannot take it. The error is
    // reported and the wire left unconnected.
    if (1 >= code_count) {
        BrameError(SForm("parallel %d receives level 1, which has %d levels", number, code_count));
        return;
    }
    if (current_branch < 0 || current_branch >= fork_arity)
        InternalError("wrap", 1014, "Wrong branch_num in WrapPausing");
    if (r.arity > 1) r.Min(1, current_branch)->Wrap(Plus(w));
    r.Union(1)->Wrap(Plus(w));
}

void Parallel::WrapKill(OrPin &k, IncarnIndex idx) { k.Wrap(Plus(GetParallelPins(idx).kill->OutWire())); }

void Root::WrapPausing(Wire &w, IncarnIndex idx) {
    if (TraceFlag)
        TraceLine() << "WrapPausing Root " << number << " index " << idx.FullName() << " from pin " << w.PinName() << '\n';
    // The root keeps no table of levels: pausing goes to one pin of its own.
    aux_k1.Wrap(Plus(w));
}

void Root::WrapKill(OrPin &k, IncarnIndex) { k.Wrap(Plus(kill->OutWire())); }

void Root::WrapGo(Wire &go, IncarnIndex idx) {
    TraceWrapGo(go, idx);
    // Control that runs off the end of the program arrives here as a continuation and feeds the
    // root's level 0.
    k0->Wrap(Plus(go));
}

void Root::WrapExit(Wire &, IncarnIndex, int) { InternalError("wrap", 993, "WrapExit on Root called!"); }

// The codes one incarnation of a synchroniser wires.
ExitSet Parallel::IncarnExitSet(IncarnIndex idx) const {
    // Slot 0 holds the surface codes and slot 1 the depth codes. Without schizophrenia the depth
    // incarnation serves both, so it wires the union of the two.
    if (schizophrenic || !idx.IsDepth()) return potential[idx.IsDepth() ? 1 : 0];
    return potential[0] | potential[1];
}

void Parallel::WrapContinuations(IncarnIndex idx, int d) {
    ParallelPins &r = GetParallelPins(idx);
    // Each of the two calls, d = 0 for surface codes and d = 1 for depth codes, may come once per
    // incarnation, and a surface incarnation accepts only one of them.
    if (r.continuations_wired[d]) InternalError("wrap", 1105, "Parallel::WrapContinuations called twice identically");
    r.continuations_wired[d] = 1;
    if (!idx.IsDepth() && r.continuations_wired[1 - d])
        InternalError("wrap", 1111, "Parallel::WrapContinuations called twice differently for surface");
    ExitSet codes;
    if (schizophrenic || !idx.IsDepth()) {
        codes = potential[d];
        r.highest_to_wire = highest[idx.IsDepth() ? 1 : 0];
    } else {
        r.highest_to_wire = highest[0] > highest[1] ? highest[0] : highest[1];
        codes = potential[d];
        // When both calls fall on the same pins, codes wired by the first are left out of the
        // second. With surface codes {0, 2} and depth codes {1, 2}, the call for d = 0 wires 0 and
        // 2, and the call for d = 1 only 1.
        if (r.continuations_wired[1 - d]) codes = codes - potential[1 - d];
    }
    if (TraceFlag)
        TraceLine() << "WrapContinuations " << number << " index  " << idx.FullName() << " exitSet " << codes << '\n';
    int top = r.highest_to_wire;
    // Codes from 2 up are exits, and taking one kills the branches. Termination (0) and pausing
    // (1) do not.
    for (int k = 2; k <= top; k++)
        if (codes.Member(k)) r.kill->Wrap(Plus(r.Cont(k)->OutWire()));
    IncarnIndex j = Pop(idx, schizophrenic);
    SynchroNode &super = SuperSynchroNode();
    // A kill from the enclosing synchroniser must also reach everything inside this one, so its
    // wire joins the same pin.
    super.WrapKill(*r.kill, j);
    int n = int(continuations.size());
    ParallelPins *pr = &r;
    // Codes with no continuation here belong to an outer synchroniser and are renumbered from 2.
    // With n = 3, code 3 leaves as 2 and code 4 as 3. Pushed first, this runs after the local
    // continuations, while the enclosing parallel still has the branch number of this fork.
    TheWalk().Push([pr, codes, n, top, j, &super] {
        for (int k = n; k <= top; k++)
            if (codes.Member(k)) super.WrapExit(pr->Cont(k)->OutWire(), j, k - n + 2);
    });
    // Counting down makes the lowest code run first. Code 1 has no statement to walk: pausing is
    // passed to the enclosing synchroniser instead.
    for (int k = n - 1; k >= 0; k--) {
        if (k > top || !codes.Member(k)) continue;
        if (k == 1)
            TheWalk().Push([pr, j, &super] { super.WrapPausing(pr->Cont(1)->OutWire(), j); });
        else
            CallWrapGo(continuations[k], r.Cont(k)->OutWire(), j);
    }
}

}  // namespace brame
