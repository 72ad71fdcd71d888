// Numbering: every pin that becomes a net takes the next number, in the order in which the sc
// writer prints the nets; gates that add nothing are dropped on the way.
#include "brame/settings.h"
#include "brame/signal.h"
#include "brame/statement.h"

namespace brame {

// Hands f each record with its incarnation index, the newest first, so within one pass the newest
// record gets the lowest numbers.
template <class R, class F>
static void EachIncarnation(RecordTable<R> &records, F f) {
    records.EachNewestFirst(f);
}


// A SetNum call need not move the counter, as a gate that collapses onto its input takes no
// number. At counter 10, a collapsed go followed by a pin that is kept gives that pin 10.
void Dummy::SetNum(int &counter) {
    EachIncarnation(records, [&](DummyPin &r, IncarnIndex) { r.go.SetNum(counter); });
}

void ActionStatement::SetNum(int &counter) {
    if (!IsUsed()) return;
    // The trace pins exist once for the statement, not once for each incarnation, so they are
    // numbered outside the loop.
    if (trace) {
        trace->aux.SetNum(counter);
        trace->trace.SetNum(counter);
    }
    EachIncarnation(records, [&](ActionPins &r, IncarnIndex) {
        r.go.SetNum(counter);
        r.act.SetNum(counter);
    });
}

void Access::SetNum(int &counter) {
    EachIncarnation(records, [&](AccessPins &r, IncarnIndex) {
        r.go.SetNum(counter);
        r.cont.SetNum(counter);
    });
}

void Fork::SetNum(int &counter) {
    if (!IsUsed()) return;
    EachIncarnation(records, [&](ForkPin &r, IncarnIndex) {
        r.go.SetNum(counter);
        for (OrPin &act : r) act.SetNum(counter);
        r.cont.SetNum(counter);
    });
}

void Switch::SetNum(int &counter) {
    if (!IsUsed()) return;
    // All go pins come before the first branch pin. With two incarnations and nothing dropped,
    // from 5 on: go takes 5 and 6, the newest pair 7 and 8, the older pair 9 and 10. One merged
    // loop would interleave them and break the match with the print order.
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex) { r.go.SetNum(counter); });
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex) {
        r.then.SetNum(counter);
        r.otherwise.SetNum(counter);
    });
}

void Present::SetNum(int &counter) {
    if (!IsUsed()) return;
    Switch::SetNum(counter);
    // A further pass over the same records, after all the nets of Switch; expr is numbered once
    // for each incarnation index.
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) {
        r.sigexpr.SetNum(counter);
        expr.SetNum(counter, ii);
    });
}

void Test::SetNum(int &counter) {
    if (!IsUsed()) return;
    Switch::SetNum(counter);
    if (trace) {
        trace->aux.SetNum(counter);
        trace->trace.SetNum(counter);
    }
}

void SelectionStatement::SetNum(int &counter) { resume.SetNum(counter); }

void SelectionNode::SetNum(int &counter) {
    if (!IsUsed()) return;
    resume.SetNum(counter);
    select.SetNum(counter);
}

// Makes no IsUsed test of its own: its callers do, and ExecPause numbers its own nets before it
// calls this.
void Pause::PauseNums(int &counter) {
    resume.SetNum(counter);
    cont.SetNum(counter);
    stay_or.SetNum(counter);
    stay.SetNum(counter);
    reg_in.SetNum(counter);
    reg.SetNum(counter);
    EachIncarnation(records, [&](PausePins &r, IncarnIndex) {
        r.go.SetNum(counter);
        r.kill_or.SetNum(counter);
        r.to_reg.SetNum(counter);
    });
}

void Pause::SetNum(int &counter) {
    if (IsUsed()) PauseNums(counter);
}

void ExecPause::SetNum(int &counter) {
    if (!IsUsed()) return;
    stay_or_res.SetNum(counter);
    maintain.SetNum(counter);
    maintained.SetNum(counter);
    aux_start.SetNum(counter);
    aux_kill.SetNum(counter);
    aux_suspend.SetNum(counter);
    for (ExecPins *p : exec_pins) {
        p->present->SetNum(counter);
        p->start->SetNum(counter);
        p->kill->SetNum(counter);
        p->suspend->SetNum(counter);
        p->activate->SetNum(counter);
    }
    PauseNums(counter);
}

void Watchdog::SetNum(int &counter) {
    if (!IsUsed()) return;
    resume.SetNum(counter);
    select.SetNum(counter);
    go.SetNum(counter);
    to_present.SetNum(counter);
    resume_out.SetNum(counter);
}

void Stay::SetNum(int &counter) {
    if (!IsUsed()) return;
    resume.SetNum(counter);
    select.SetNum(counter);
    stay.SetNum(counter);
}

void Parallel::ParallelNums(int &counter) {
    resume.SetNum(counter);
    select.SetNum(counter);
    if (!IsEndScope() && dead)
        for (int b = 0; b < fork_arity; b++) dead[b].SetNum(counter);
    EachIncarnation(records, [&](ParallelPins &r, IncarnIndex ii) {
        ExitSet codes = IncarnExitSet(ii);
        // HighestNet is included. Union and cont are numbered only where NetOfCode holds, the min
        // pins for every code once arity exceeds 1. With two branches, codes 0 and 1 both nets and
        // nothing dropped, that makes eight numbers, then one for kill.
        for (int k = 0; k <= r.HighestNet(); k++) {
            if (r.NetOfCode(codes, k)) {
                r.Union(k)->SetNum(counter);
                r.Cont(k)->SetNum(counter);
            }
            if (r.arity > 1)
                for (int b = 0; b < fork_arity; b++) r.Min(k, b)->SetNum(counter);
        }
        r.kill->SetNum(counter);
    });
}

void Parallel::SetNum(int &counter) {
    if (IsUsed()) ParallelNums(counter);
}

void EndScope::SetNum(int &counter) {
    if (IsUsed()) ParallelNums(counter);
    // These pins are numbered even when the scope is unused; only the parallel part depends on
    // IsUsed.
    stay.SetNum(counter);
    for (int i = 0; i < action_count; i++) action_pins[i].SetNum(counter);
    res_after.SetNum(counter);
}

void Root::SetNum(int &counter) {
    false_pin.SetNum(counter);
    go->SetNum(counter);
    res->SetNum(counter);
    // pre_init_actions has entries for the pre-valued signals only, so it needs an index of its
    // own: if the first and third of three signals are pre-valued, pre is 0 at i = 0 and 1 at i =
    // 2.
    for (size_t i = 0, pre = 0; i < init_aux.size(); i++) {
        init_aux[i]->SetNum(counter);
        init_actions[i]->SetNum(counter);
        if (SignalOfNum(InterfaceValuedSignalNums[i]).IsPreValued()) pre_init_actions[pre++]->SetNum(counter);
    }
    go_after.SetNum(counter);
    res_after.SetNum(counter);
    kill->SetNum(counter);
    stay->SetNum(counter);
    k0->SetNum(counter);
    aux_k1.SetNum(counter);
    k1->SetNum(counter);
    select.SetNum(counter);
}

}  // namespace brame
