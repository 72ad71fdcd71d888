// The sc body: one net entry per numbered pin, statement by statement, in the sc6 or sc8 form.
#include "brame/sc_writer.h"

#include <string>

#include "brame/reader.h"
#include "brame/settings.h"
#include "brame/signal.h"
#include "brame/statement.h"
#include "support/lexer.h"
#include "tessil/hooks.h"
#include "tessil/plain_write.h"
#include "tessil/sform.h"

namespace brame {

// Shared objects, so that StatementIncarn and the trace writer can hand out references that stay
// valid: the first is for sc6 nets that show no incarnation, the second for trace nets in sc8.
const NoIncarnIndex TheNoIncarnIndex;
const TraceIncarnIndex TheTraceIncarnIndex;

// For nets that a statement has once, whatever its incarnations. In sc8 the result refers to the
// argument itself, so the argument must outlive it; this is why callers first store
// SelectionIncarn() in a local variable.
const IncarnIndex &StatementIncarn(const IncarnIndex &ii) {
    if (Sc6Flag) return TheNoIncarnIndex;
    return ii;
}

// The number a reader of the wire names, written straight into the stream's buffer: the sc of a
// large module is tens of millions of these.
static void PutWireNum(std::ostream &out, Wire &wire) {
    // A wire driven by a gate goes by the wire's own number, any other by the raw number of its
    // driving pin. The two constants have reserved numbers and are written as $1 and $0. A wire
    // still unnumbered stops the writing, since the entry would refer to no net.
    int n = wire.DrivingPin()->AsInPin() ? wire.Num() : wire.DrivingPin()->RawNum();
    if (n == TrueNum) return tessil::Put(out, "$1", 2);
    if (n == FalseNum) return tessil::Put(out, "$0", 2);
    if (n == UndefinedNum) InternalError("sc", 54, SForm("Calling Wire::ScNumString for unnumbered %s", wire.PinName()));
    tessil::PutNumber(out, n);
}

static void ScSigned(std::ostream &out, const SignedWire &s) {
    // The sign goes before the number: a negated wire 12 is written !12, and a negated constant
    // keeps its sign too, as in !$1.
    if (s.Negated()) tessil::PutChar(out, '!');
    PutWireNum(out, *s.Target());
}

void ScNet(std::ostream &out, Pin &pin, int instance, const IncarnIndex &ii, const char *annotationArg) {
    if (!Pin::wrapping_locked) InternalError("sc", 84, "Calling Pin::Sc before locking wrapping");
    // A copy: the text may be a formatted one whose buffer the checks below would reuse.
    std::string annotation(annotationArg ? annotationArg : "");
    InPin *gate = pin.AsInPin();
    // An optimized gate with no input or one gets no entry. Both conditions count: a gate of one
    // input that was not optimized is still written, and so is an optimized one with two or more
    // inputs.
    if (gate && gate->ArityUpTo(2) <= 1 && gate->Optimized()) return;
    RegPin *reg = pin.AsRegPin();
    if (reg && !reg->InputWire()) InternalError("sc", 183, SForm("Unwrapped register %s", pin.PinName()));

    tessil::PutNumber(out, pin.PinNum());
    tessil::Put(out, ": ", 2);
    tessil::PutText(out, pin.PinName());
    if (Sc6Flag) {
        tessil::PutText(out, ii.Name());
        tessil::PutChar(out, '_');
    } else {
        tessil::PutChar(out, ' ');
        tessil::PutNumber(out, instance);
        tessil::PutChar(out, ' ');
        tessil::PutText(out, ii.FullName());
    }
    // The pin's own annotation comes before the one the caller gave.
    if (const char *own = pin.Annotation()) {
        tessil::PutChar(out, ' ');
        tessil::PutText(out, own);
    }
    if (!annotation.empty()) {
        tessil::PutChar(out, ' ');
        tessil::Put(out, annotation.data(), annotation.size());
    }
    tessil::PutChar(out, '\n');

    const WireList &access = pin.OutWire().AccessWireList();
    if (!access.Empty()) {
        // The separator follows every number here, the last one too, giving "access: (12 15 )",
        // whereas the gate inputs below are only parted by it, as in "or: (12 15)". From 16
        // entries on, each goes on a line of its own.
        const char *separator = access.Length() > 15 ? "\n         " : " ";
        tessil::Put(out, "access: (", 9);
        for (WireList::Cell *c = access.FirstCell(); c; c = c->next) {
            PutWireNum(out, *c->item);
            tessil::PutText(out, separator);
        }
        tessil::Put(out, ")\n", 2);
    }

    if (gate) {
        // Only whether there are none, one, or more than 15 matters here.
        int arity = gate->ArityUpTo(16);
        if (arity == 0) {
            // A gate without inputs is the neutral value of its operation: false for an or, true
            // for an and. The lengths given to Put count the characters of the literals by hand,
            // so they must change with the text.
            tessil::Put(out, gate->IsOrPin() ? "$0\n" : "$1\n", 3);
        } else if (arity == 1) {
            ScSigned(out, gate->FirstInput());
            tessil::PutChar(out, '\n');
        } else {
            const char *separator = arity > 15 ? "\n         " : " ";
            if (gate->IsOrPin())
                tessil::Put(out, "or: (", 5);
            else
                tessil::Put(out, "and: (", 6);
            bool first = true;
            gate->EachInput([&](SignedWire input) {
                if (!first) tessil::PutText(out, separator);
                first = false;
                ScSigned(out, input);
            });
            tessil::Put(out, ")\n", 2);
        }
    } else if (reg) {
        // The initial value is written as a constant before the input: a register starting at 0
        // and fed by net 12 reads "reg: $0 12".
        tessil::Put(out, "reg: $", 6);
        tessil::PutNumber(out, reg->InitialValue());
        tessil::PutChar(out, ' ');
        PutWireNum(out, *reg->InputWire());
        tessil::PutChar(out, '\n');
    }

    if (Sc6Flag) out << InstanceNumPragma(instance) << '\n';
    const PragmaList pragmas = pin.OutWire().GetPragmaList();
    if (!pragmas.Empty()) out << pragmas << '\n';
}

// Visits just the incarnations for which pins were made, the last made first. The order of the
// nets in the output thus follows from the order in which the circuit was built.
template <class R, class F>
static void EachIncarnation(RecordTable<R> &records, F f) {
    records.EachNewestFirst(f);
}

// Comment lines.

void Dummy::ScComment(std::ostream &out) { out << "-- Statement " << number << '\n'; }
void ActionStatement::ScComment(std::ostream &out) { out << "-- Action " << number << " [" << action << "]\n"; }
void Access::ScComment(std::ostream &out) { out << "-- Access " << number << '\n'; }
void Fork::ScComment(std::ostream &out) { out << "-- Fork " << number << '\n'; }
void SigScope::ScComment(std::ostream &out) { out << "-- SigScope " << number << '\n'; }
void TrapScope::ScComment(std::ostream &out) { out << "-- TrapScope " << number << '\n'; }
void Present::ScComment(std::ostream &out) { out << "-- Present " << number << '\n'; }
void Test::ScComment(std::ostream &out) { out << "-- Test " << number << " [" << action << "]\n"; }
void Pause::ScComment(std::ostream &out) { out << "-- Pause " << number << " rank " << rank << '\n'; }
void ExecPause::ScComment(std::ostream &out) { out << "-- ExecPause " << number << " rank " << rank << '\n'; }
void BranchSel::ScComment(std::ostream &out) { out << "-- BranchSel " << number << '\n'; }
void Watchdog::ScComment(std::ostream &out) { out << "-- Watchdog " << number << '\n'; }
void Stay::ScComment(std::ostream &out) { out << "-- Stay " << number << '\n'; }
void Parallel::ScComment(std::ostream &out) { out << "-- Parallel " << number << '\n'; }
void EndScope::ScComment(std::ostream &out) { out << "-- EndScope " << number << '\n'; }
void Root::ScComment(std::ostream &out) { out << "-- Root " << number << '\n'; }

// Statement nets.

void Dummy::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    // The index passed on is the record's own, in sc6 as well: nets made per incarnation need it
    // to keep their names apart.
    EachIncarnation(records, [&](DummyPin &r, IncarnIndex ii) { ScNet(out, r.go, instance, ii); });
}

// The trace pair of an action or a test (kind "act:" or "ift:"): without incarnation in sc6, with
// the trace one in sc8. An sc6 reader performs every net that carries "act:" or "ift:" and has no
// word for a trace: there the trace nets go bare, so that the action is done and the test read once,
// by the nets of the incarnations that the statements after them read.
static void ScTraceNets(std::ostream &out, TracePins &trace, int instance, const char *kind, int action, int rank) {
    if (Sc6Flag) {
        ScNet(out, trace.aux, instance, TheNoIncarnIndex);
        ScNet(out, trace.trace, instance, TheNoIncarnIndex);
    } else {
        ScNet(out, trace.aux, instance, TheTraceIncarnIndex);
        ScNet(out, trace.trace, instance, TheTraceIncarnIndex, SForm("%s %d %d", kind, action, rank));
    }
}

// The net that performs an action or a test in one incarnation: with action and rank in sc8, else
// with the action and the incarnation's pragma, trace nets or not.
static void ScPerformNet(std::ostream &out, Pin &pin, int instance, IncarnIndex ii, const char *kind, int action,
                         int rank) {
    // With action 4 and rank 2 the annotation of an action net is "act: 4 2" in sc8 and "act: 4"
    // in sc6.
    if (Sc8Flag) {
        ScNet(out, pin, instance, ii, SForm("%s %d %d", kind, action, rank));
    } else {
        ScNet(out, pin, instance, ii, SForm("%s %d", kind, action));
        out << IncarnPragma(rank, ii.Index()) << '\n';
    }
}

void ActionStatement::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    // The trace pair is made once per statement, so it stays outside the loop over incarnations.
    if (trace) ScTraceNets(out, *trace, instance, "act:", action, rank);
    EachIncarnation(records, [&](ActionPins &r, IncarnIndex ii) {
        ScNet(out, r.go, instance, ii);
        ScPerformNet(out, r.act, instance, ii, "act:", action, rank);
    });
}

void Access::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    EachIncarnation(records, [&](AccessPins &r, IncarnIndex ii) {
        ScNet(out, r.go, instance, ii);
        ScNet(out, r.cont, instance, ii);
    });
}

void Fork::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    EachIncarnation(records, [&](ForkPin &r, IncarnIndex ii) {
        ScNet(out, r.go, instance, ii);
        for (OrPin &act : r) ScNet(out, act, instance, ii);
        ScNet(out, r.cont, instance, ii);
    });
}

void Switch::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    // Writes the go nets alone, without a comment line. Present and Test do not call this but
    // repeat the loop, as their comment has to come first.
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) { ScNet(out, r.go, instance, ii); });
}

// Three passes group the nets by role rather than by incarnation. With incarnations 0 and 1 made
// in that order, the output has go of 1 and 0, then the branch pairs of 1 and 0, then the
// expressions of 1 and 0.
void Present::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) { ScNet(out, r.go, instance, ii); });
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) {
        ScNet(out, r.then, instance, ii);
        ScNet(out, r.otherwise, instance, ii);
    });
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) {
        ScNet(out, r.sigexpr, instance, ii);
        // The statement has one expression object; it is asked to write its nets once for each
        // incarnation.
        expr.Sc(out, instance, ii);
    });
}

void Test::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) { ScNet(out, r.go, instance, ii); });
    EachIncarnation(records, [&](SwitchPins &r, IncarnIndex ii) {
        // The then net is the one that carries out the test, so it alone has the "ift:"
        // annotation; the else net is written plain.
        ScPerformNet(out, r.then, instance, ii, "ift:", action, rank);
        ScNet(out, r.otherwise, instance, ii);
    });
    if (trace) ScTraceNets(out, *trace, instance, "ift:", action, rank);
}

void SelectionStatement::Sc(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    ScNet(out, resume, instance, StatementIncarn(own));
}

// Writes no comment line, so that derived statements can print theirs and then call this for the
// nets they share.
void SelectionNode::Sc(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    if (!IsUsed()) return;
    ScNet(out, resume, instance, StatementIncarn(own));
    // In sc6 compatible inputs are the unmarked case: the empty text adds nothing to the head
    // line. In sc8 both cases carry a word.
    const char *annotation = Sc6Flag ? (IncompatibleSelectInputs() ? "selectinc:" : "")
                                     : (IncompatibleSelectInputs() ? "selinc:" : "sel:");
    ScNet(out, select, instance, StatementIncarn(own), annotation);
}

void BranchSel::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    SelectionNode::Sc(out);
}

void Watchdog::Sc(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    if (!IsUsed()) return;
    ScComment(out);
    SelectionNode::Sc(out);
    const IncarnIndex &ii = StatementIncarn(own);
    ScNet(out, go, instance, ii);
    ScNet(out, to_present, instance, ii);
    ScNet(out, resume_out, instance, ii);
}

void Stay::Sc(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    if (!IsUsed()) return;
    ScComment(out);
    SelectionNode::Sc(out);
    ScNet(out, stay, instance, StatementIncarn(own));
}

// Shared by Pause and ExecPause, which print their comment lines and test IsUsed themselves. It
// does not go through SelectionNode::Sc: resume is written here and no select net is.
void Pause::PauseNets(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    const IncarnIndex &ii = StatementIncarn(own);
    ScNet(out, resume, instance, ii);
    // These two keep the statement's incarnation even in sc6, while resume and the register nets
    // are written without it there.
    ScNet(out, cont, instance, own);
    ScNet(out, stay, instance, own);
    // This pin gets no entry, so it must have been optimized away; the same holds for kill_or
    // below.
    stay_or.AssertOptimized();
    ScNet(out, reg_in, instance, ii);
    // The register carries the pause's rank, under the word "halt:" in sc6 and "pause:" in sc8.
    ScNet(out, reg, instance, ii, SForm(Sc6Flag ? "halt: %d" : "pause: %d", rank));
    EachIncarnation(records, [&](PausePins &r, IncarnIndex inc) {
        ScNet(out, r.go, instance, inc);
        r.kill_or.AssertOptimized();
        ScNet(out, r.to_reg, instance, inc);
    });
}

void Pause::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    PauseNets(out);
}

void ExecPause::Sc(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    if (!IsUsed()) return;
    ScComment(out);
    const IncarnIndex &ii = StatementIncarn(own);
    ScNet(out, stay_or_res, instance, ii);
    ScNet(out, maintain, instance, ii);
    ScNet(out, maintained, instance, ii);
    ScNet(out, aux_start, instance, ii);
    ScNet(out, aux_kill, instance, ii);
    ScNet(out, aux_suspend, instance, ii);
    // The second number in sc8 is the place where ScPerformNet puts the rank; for these nets it is
    // a fixed 0.
    const char *format = Sc6Flag ? "act: %d" : "act: %d 0";
    for (ExecPins *p : exec_pins) {
        // The record is used directly, so p->exec must be the number of an exec line that was
        // read.
        Exec *exec = ExecOfNum(p->exec);
        p->present->AssertOptimized();
        ScNet(out, *p->start, instance, ii, SForm(format, exec->start));
        ScNet(out, *p->kill, instance, ii, SForm(format, exec->kill));
        ScNet(out, *p->suspend, instance, ii, SForm(format, exec->suspend));
        ScNet(out, *p->activate, instance, ii, SForm(format, exec->activate));
    }
    // The qualified call prints the plain pause heading, with the same number and rank, between
    // the exec nets and the pause nets.
    Pause::ScComment(out);
    PauseNets(out);
}

void Parallel::ParallelNets(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    SelectionNode::Sc(out);
    const IncarnIndex &ii = StatementIncarn(own);
    // The dead pins are one per branch, written if they were made and never for an EndScope, which
    // shares this method.
    if (!IsEndScope() && dead)
        for (int b = 0; b < fork_arity; b++) ScNet(out, dead[b], instance, ii);
    EachIncarnation(records, [&](ParallelPins &r, IncarnIndex inc) {
        ExitSet codes = IncarnExitSet(inc);
        // Goes through the codes from 0 up to the highest. Union and continuation nets are written
        // just for codes that have a net in this incarnation, but with an arity above 1 the min
        // nets are written for every code and branch: a highest code of 2 and two branches give 3
        // x 2 = 6 of them.
        for (int k = 0; k <= r.HighestNet(); k++) {
            if (r.NetOfCode(codes, k)) {
                ScNet(out, *r.Union(k), instance, inc);
                ScNet(out, *r.Cont(k), instance, inc);
            }
            if (r.arity > 1)
                for (int b = 0; b < fork_arity; b++) ScNet(out, *r.Min(k, b), instance, inc);
        }
        ScNet(out, *r.kill, instance, inc);
    });
}

void Parallel::Sc(std::ostream &out) {
    if (!IsUsed()) return;
    ScComment(out);
    ParallelNets(out);
}

// Being used decides about the heading and the parallel nets alone. The stay, action and res_after
// nets are written in either case, with the statement's own incarnation in both forms.
void EndScope::Sc(std::ostream &out) {
    const IncarnIndex own = SelectionIncarn();
    if (IsUsed()) {
        ScComment(out);
        ParallelNets(out);
    }
    ScNet(out, stay, instance, own);
    for (int i = 0; i < action_count; i++) ScNet(out, action_pins[i], instance, own);
    ScNet(out, res_after, instance, own);
}

// The root is written without asking whether it is used. Its nets bear no incarnation in sc6; in
// sc8 they take the default index, except the initialisation nets, which take the base surface
// one.
void Root::Sc(std::ostream &out) {
    ScComment(out);
    const IncarnIndex base;
    const IncarnIndex &ii = Sc6Flag ? static_cast<const IncarnIndex &>(TheNoIncarnIndex) : base;
    const IncarnIndex &first = Sc6Flag ? static_cast<const IncarnIndex &>(TheNoIncarnIndex) : BaseSurfaceIncarnIndex;
    ScNet(out, *go, instance, ii);
    ScNet(out, *res, instance, ii);
    // init_aux and init_actions run parallel to InterfaceValuedSignalNums, but pre_init_actions
    // has entries just for signals with a previous value, hence the second counter. If the first
    // and third of three signals have one, they take its entries 0 and 1. The circuit must have
    // been built in the same signal order.
    for (size_t i = 0, pre = 0; i < init_aux.size(); i++) {
        Signal &s = SignalOfNum(InterfaceValuedSignalNums[i]);
        out << "-- init " << s.Name() << '\n';
        ScNet(out, *init_aux[i], instance, first);
        ScNet(out, *init_actions[i], instance, first, SForm(Sc6Flag ? "act: %d" : "act: %d 0", s.InitActNum()));
        if (s.IsPreValued())
            ScNet(out, *pre_init_actions[pre++], instance, first,
                  SForm(Sc6Flag ? "act: %d" : "act: %d 0", s.PreInitActNum()));
    }
    ScNet(out, go_after, instance, ii);
    ScNet(out, res_after, instance, ii);
    // The place of this net differs between the forms: before kill in sc8, directly before k1 in
    // sc6.
    if (Sc8Flag) ScNet(out, aux_k1, instance, ii);
    ScNet(out, *kill, instance, ii);
    ScNet(out, *stay, instance, ii);
    if (Sc6Flag) {
        ScNet(out, *k0, instance, ii, SForm("return: %d", code));
        ScNet(out, aux_k1, instance, ii);
        ScNet(out, *k1, instance, ii, "halting:");
        // Here the word is fixed, whereas SelectionNode::Sc chooses it by whether the inputs are
        // incompatible.
        ScNet(out, select, instance, ii, "selectinc:");
    } else {
        ScNet(out, *k0, instance, ii, "K0:");
        ScNet(out, *k1, instance, ii, "K1:");
        ScNet(out, select, instance, ii, "selroot:");
    }
}

}  // namespace brame
