/*
 * Flattens the instance tree of each root module into one set of final tables and prints the
 * result as a bound module. DoTheBind drives the work: it checks the tables, clears and reserves
 * Final, binds the root, binds the other instances in expansion order, checks the run renamings
 * and then writes. Each instance's renum maps local numbers to final ones, and later phases read
 * the maps that earlier phases filled, so the order of calls in BindRoot and BindInstance matters.
 * Final is global and serves one root at a time.
 */
#include "tolk/binder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <streambuf>
#include <vector>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tolk/binder_phases.h"
#include "tolk/lc_writer.h"
#include "tolk/messages.h"
#include "tolk/net_binder.h"
#include "tolk/options.h"
#include "tolk/source_locator.h"

namespace tolk {

// Shared by all the phases for the root being bound; InitExpans empties it before and after each
// root.
FinalTables Final;
const PragmaList FinalAction::NoPragmas;

namespace {

// Expects exactly one trace kind. The cases compare the whole value, so a combination of kinds
// falls to the default.
const char *KindWord(int kind) {
    switch (kind) {
    case TypeTrace: return "  type";
    case FunctionTrace: return "  function";
    case ProcedureTrace: return "  procedure";
    case ConstantTrace: return "  constant";
    case SignalTrace: return "  signal";
    case TaskTrace: return "  task";
    default: return "  ????";
    }
}

void BinderTrace(TraceNo message, int kind, const char *name, Index index) {
    // The kind doubles as a bit of the TraceLevel mask, and the test comes first so that no text
    // is built when that trace is off.
    if ((kind & TraceLevel) == 0)
        return;
    // Integer index 12 shows as %12, predefined index 3 as $3, anything else as "nothing".
    std::string text = index.IsInteger() ? "%" + std::to_string(index.Value())
                       : index.IsPredefined() ? "$" + std::to_string(index.Value())
                                              : std::string("nothing");
    trace.Arg(KindWord(kind)).Arg(name).Arg(text.c_str()).Print(message);
}

}  // namespace

void AddTrace(int kind, const char *name, Index index) {
    BinderTrace(TraceNo::Added, kind, name, index);
}

void CaptureTrace(int kind, const char *name, Index index) {
    BinderTrace(TraceNo::Captured, kind, name, index);
}

void RenameTrace(int kind, const char *name, Index index) {
    BinderTrace(TraceNo::Renamed, kind, name, index);
}

void ConnectTrace(int kind, const char *name, Index index) {
    BinderTrace(TraceNo::Connected, kind, name, index);
}

// Wraps a final number as an integer index, the form that GiveFinalIndex translates when it meets
// one; other indexes pass through it unchanged.
Index Numbered(int n) {
    return Index(n, Index::Integer);
}

// Translates a declared type list into final type numbers through I's type map, which must
// therefore be filled already. A null list gives an empty result.
IndexDArray TransposeTypeList(const IndexDArray *types, ExpansionEntry *I) {
    IndexDArray result;
    if (types != nullptr)
        for (int i = 0; i < types->Length(); i++)
            result.Cons(GiveFinalIndex((*types)[i], I->renum.declared->types, I->module, "type"));
    return result;
}

// Order counts: the lists match only with equal lengths and equal indexes at each position. Two
// empty lists match.
int CompareTypeList(const IndexDArray &a, const IndexDArray &b) {
    if (a.Length() != b.Length())
        return 0;
    for (int i = 0; i < a.Length(); i++)
        if (a[i] != b[i])
            return 0;
    return 1;
}

SourceLocator RunLocator(ExpansionEntry *I) {
    if (I->father == nullptr || I->run == nullptr)
        return SourceLocator();
    return SourceLocator(I->father->module, I->run->pragmas);
}

// The walk starts at b's father, so an entry is not its own parent. It returns 1 for an ancestor
// at any distance.
int IsAParent(ExpansionEntry *a, ExpansionEntry *b) {
    for (ExpansionEntry *up = b->father; up != nullptr; up = up->father)
        if (up == a)
            return 1;
    return 0;
}

// Types, functions, procedures, constants and tasks of the root: every entry a new final object.

void AddRootType(ExpansionEntry *I) {
    TypeTable &types = *I->module->types;
    // Declared is called before renum.declared is dereferenced below, and the map is sized up
    // front so that each slot can be written by local number.
    I->renum.Declared(types.count).types.assign(types.count, Index());
    for (int i = 0; i < types.count; i++) {
        TypeEntry &e = types[i];
        // The number is the table's count read before the add, so it equals the position at which
        // the entry is then stored.
        FinalType *f = new FinalType{e.name, Final.types.count(), I, PragmaList(e.pragmas), {}, {}};
        Final.types.add(e.name, f);
        I->renum.declared->types[i] = Numbered(f->number);
        AddTrace(TypeTrace, e.name, I->renum.declared->types[i]);
    }
}

void AddRootFunct(ExpansionEntry *I) {
    FunctionTable &functions = *I->module->functions;
    I->renum.Declared(functions.count).functions.assign(functions.count, Index());
    for (int i = 0; i < functions.count; i++) {
        FunctionEntry &e = functions[i];
        // The argument and result types are stored as final numbers, which is why AddRootType has
        // to run before this.
        FinalFunction *f = new FinalFunction{e.name, Final.functions.count(), I, TransposeTypeList(e.arguments, I),
                                             GiveFinalIndex(e.result, I->renum.declared->types, I->module, "type"), &e};
        Final.functions.add(e.name, f);
        I->renum.declared->functions[i] = Numbered(f->number);
        AddTrace(FunctionTrace, e.name, I->renum.declared->functions[i]);
    }
}

// Serves procedures and tasks alike. The number comes from the table passed in, so the two are
// numbered independently.
FinalProcedure *NewFinalProcedure(TokenTable<FinalProcedure> &table, ProcedureEntry &e, ExpansionEntry *I) {
    FinalProcedure *f = new FinalProcedure{e.name, table.count(), I, TransposeTypeList(e.references, I),
                                           TransposeTypeList(e.values, I), &e};
    table.add(e.name, f);
    return f;
}

void AddRootProc(ExpansionEntry *I) {
    ProcedureTable &procedures = *I->module->procedures;
    I->renum.Declared(procedures.count).procedures.assign(procedures.count, Index());
    for (int i = 0; i < procedures.count; i++) {
        FinalProcedure *f = NewFinalProcedure(Final.procedures, procedures[i], I);
        I->renum.declared->procedures[i] = Numbered(f->number);
        AddTrace(ProcedureTrace, f->name, I->renum.declared->procedures[i]);
    }
}

void AddRootConst(ExpansionEntry *I) {
    ConstantTable &constants = *I->module->constants;
    I->renum.Declared(constants.count).constants.assign(constants.count, nullptr);
    for (int i = 0; i < constants.count; i++) {
        ConstantEntry &e = constants[i];
        FinalConstant *f = new FinalConstant{e.name, Final.constants.count(), PragmaList(e.pragmas), I, &e,
                                             GiveFinalIndex(e.type, I->renum.declared->types, I->module, "type")};
        Final.constants.add(e.name, f);
        // Constants map to expressions, where types and functions map to plain indexes, so the
        // final number is wrapped in an ExprConstant.
        I->renum.declared->constants[i] = new ExprConstant(Numbered(f->number));
        AddTrace(ConstantTrace, e.name, Numbered(f->number));
    }
}

// A final type's operations are those of the first instance that declares them.
void UpdateTypes(ExpansionEntry *I) {
    TypeTable &types = *I->module->types;
    for (int i = 0; i < types.count; i++) {
        TypeEntry &e = types[i];
        // A type bound to something other than an integer, such as a predefined one, has no entry
        // in Final.types and is skipped.
        Index bound = I->renum.declared->types[i];
        FinalType *f = bound.IsInteger() ? Final.types.get(bound.Value()) : nullptr;
        if (f == nullptr)
            continue;
        const Index local[4] = {e.assignment, e.equality, e.inequality, e.conditional};
        for (int slot = 0; slot < 4; slot++) {
            // A slot already filled keeps its first operation, and an undefined local operation
            // leaves the slot open for a later instance.
            if (f->operations[slot].IsDefined() || local[slot].IsUndefined())
                continue;
            // Slot 0 is the assignment, which is a procedure; slots 1 to 3 are the equality,
            // inequality and conditional functions. Both maps must be complete before this runs.
            f->operations[slot] = slot == 0 ? GiveFinalIndex(local[slot], I->renum.declared->procedures, I->module, "procedure")
                                            : GiveFinalIndex(local[slot], I->renum.declared->functions, I->module, "function");
            // The owner is recorded per slot because different instances may supply different
            // operations of one type.
            f->operation_owners[slot] = I;
        }
    }
}

void AddRootTask(ExpansionEntry *I) {
    TaskTable &tasks = *I->module->tasks;
    I->renum.Declared(tasks.count).tasks.assign(tasks.count, Index());
    for (int i = 0; i < tasks.count; i++) {
        FinalProcedure *f = NewFinalProcedure(Final.tasks, tasks[i], I);
        I->renum.declared->tasks[i] = Numbered(f->number);
        AddTrace(TaskTrace, f->name, I->renum.declared->tasks[i]);
    }
}

void AllocateSignalData(ExpansionEntry *I) {
    int signals = I->module->signals->count;
    I->renum.signals.assign(signals, Index());
    I->renum.signal_kinds.assign(signals, NOTDEF);
    I->renum.sensor_variables.assign(signals, NOTDEF);
    // Only a net module connects its signals to its father's.
    if (I->module->kind == ModuleKind::Net) {
        I->renum.connected_signals.assign(signals, -1);
        I->Net().connect_refs.assign(signals, {});
    }
    // Here -1 means "no final number yet"; TreatTheVariable numbers only the slots that still hold
    // it.
    I->renum.variables.assign(I->module->variables->count, -1);
}

// Creates the final signal for a local one, records the binding and its kind in I's renum, and
// returns the new entry. AllocateSignalData must have sized those maps first.
FinalSignal *NewFinalSignal(SignalEntry &s, int local, ExpansionEntry *I, int kind, char *name) {
    FinalSignal *f = new FinalSignal();
    f->number = Final.signals.count();
    f->name = name;
    f->owner = I;
    f->declaration = &s;
    f->local = local;
    // 1 marks a return signal that no exec has claimed yet; TreatTheExec raises it to 2 when one
    // does.
    f->is_return = (s.flags & SignalEntry::ReturnFlag) ? 1 : 0;
    if (s.previous_variable.IsDefined()) {
        f->has_previous = 1;
        f->previous_from_declaration = 1;
        f->previous_variable = s.previous_variable;
        f->previous_reset_action = s.previous_reset_action;
        f->previous_update_action = s.previous_update_action;
    }
    // Root signal numbers are final numbers; an instance's signal follows the innermost bound signal
    // before it, or else the signal visible at its Run.
    if (I->isRoot()) {
        f->previous = s.previous;
    } else if (!(s.flags & (SignalEntry::ExceptionFlag | SignalEntry::TrapFlag))) {
        SignalTable &signals = *I->module->signals;
        int p = s.previous;
        // Climbs the local chain past signals that are neither original nor connected. If the
        // previous signal 4 is captured and its own previous, 3, is original with final number 12,
        // the result is 12.
        while (signals.Has(p)) {
            int kind = I->renum.signal_kinds[p];
            if ((kind == ORIGINAL || kind == CONNECTED) && I->renum.signals[p].IsInteger()) {
                f->previous = I->renum.signals[p].Value();
                break;
            }
            p = signals[p].previous;
        }
        // A hit above breaks with p still valid, so this runs only when the chain ended without
        // one. The Run's first visible signal is a local number of the father, hence the lookup in
        // the father's map.
        if (!signals.Has(p) && I->run != nullptr && I->run->first >= 0) {
            Index visible = GiveFinalIndex(Index(I->run->first, Index::Integer), I->father->renum.signals,
                                           I->father->module, "signal");
            f->previous = visible.IsInteger() ? visible.Value() : -1;
        }
    }
    Final.signals.add(name, f);
    I->renum.signals[local] = Numbered(f->number);
    I->renum.signal_kinds[local] = kind;
    AddTrace(SignalTrace, name, Numbered(f->number));
    return f;
}

void AddRootSignal(ExpansionEntry *I) {
    AllocateSignalData(I);
    SignalTable &signals = *I->module->signals;
    for (int i = 0; i < signals.count; i++)
        NewFinalSignal(signals[i], i, I, ORIGINAL, signals[i].name);
}

// Variables, execs, actions and halts are numbered in the order of the instances.

void TreatTheVariable(ExpansionEntry *I) {
    VariableTable &variables = *I->module->variables;
    for (int i = 0; i < variables.count; i++) {
        // A variable that already has a number keeps it.
        if (I->renum.variables[i] != -1)
            continue;
        // The number is the vector's size before the push, so it is also the variable's position
        // in Final.variables.
        int number = int(Final.variables.size());
        Final.variables.push_back(FinalVariable{number, I, &variables[i]});
        I->renum.variables[i] = number;
    }
}

void TreatTheExec(ExpansionEntry *I) {
    ExecTable &execs = *I->module->execs;
    I->renum.Declared(execs.count).execs.assign(execs.count, -1);
    for (int i = 0; i < execs.count; i++) {
        ExecEntry &e = execs[i];
        int number = int(Final.execs.size());
        Final.execs.push_back(FinalExec{number, I, &e});
        I->renum.declared->execs[i] = number;
        // Each return signal answers one exec.
        FinalSignal *f = nullptr;
        // Reads the signal bindings of this instance, so the signals must be bound before the
        // execs. f stays null when the return signal is absent or not bound to a final number.
        if (I->module->signals->Has(e.return_signal)) {
            Index bound = I->renum.signals[e.return_signal];
            if (bound.IsInteger())
                f = Final.signals.get(bound.Value());
        }
        // A return signal goes from 1 to 2 at its first exec. A second exec finds 2 and is
        // reported along with the signal's declaration.
        if (f != nullptr && f->is_return == 1) {
            f->is_return = 2;
        } else if (f != nullptr && f->is_return == 2) {
            Locate(error, SourceLocator(f->owner->module, f->declaration->pragmas));
            Locate(error, SourceLocator(I->module, e.pragmas)).Arg(f->name).Arg(I->Path().c_str()).Print(ErrorNo::ReturnSignalUsedTwice);
        } else {
            // Reached when there is no final signal or when the signal found is not flagged as a
            // return signal.
            Locate(error, SourceLocator(I->module, e.pragmas)).Print(ErrorNo::ImproperReturnSignal);
        }
    }
}

bool IsSignalAction(int kind) {
    // A true answer lets TreatTheAction cast to SignalAction and drop the action if its signal is
    // bound elsewhere.
    return kind == Action::PresentKind || kind == Action::InputKind || kind == Action::OutKind;
}

namespace {

// The single signal that holds each variable, the lowest numbered one when several do; built once
// per instance and only when an action asks, so an action is not a walk over the signals.
class SingleSignalOfVariable {
public:
    // Only a reference is kept, so the signal table must outlive this object.
    explicit SingleSignalOfVariable(const SignalTable &t) : signals(t) {}
    int Find(int variable) {
        if (!built) {
            signals.ForEachNumbered([&](int i, const SignalEntry &s) {
                // emplace leaves an existing key alone: if signals 2 and 5 both hold variable 7,
                // visiting 2 first keeps 2.
                if (s.flags & SignalEntry::SingleFlag)
                    holder.emplace(s.variable, i);
            });
            built = true;
        }
        auto found = holder.find(variable);
        return found == holder.end() ? -1 : found->second;
    }

private:
    const SignalTable &signals;
    std::unordered_map<int, int> holder;
    bool built = false;
};

}  // namespace

// An assignment of a single signal's value whose signal is captured by a multiple signal becomes a
// combination into that signal.
int CombineSignal(ActionEntry &a, ExpansionEntry *I, SingleSignalOfVariable &singles) {
    // Returns the final number of the signal to combine into, or -1 when the action stays as it
    // is.
    if (a.action->giveType() != Action::CallKind)
        return -1;
    CallAction *call = static_cast<CallAction *>(a.action);
    // An assignment writes exactly one reference, so a call with none or several cannot qualify.
    if (call->references == nullptr || call->references->Length() != 1)
        return -1;
    int v = (*call->references)[0];
    SignalTable &signals = *I->module->signals;
    int s = -1;
    Index named = a.pragmas.GetSigValIndex();
    if (named.IsInteger())
        s = named.Value();
    else
        s = singles.Find(v);
    if (!signals.Has(s) || I->renum.signal_kinds[s] != CAPTURED || !I->renum.signals[s].IsInteger())
        return -1;
    FinalSignal *f = Final.signals.get(I->renum.signals[s].Value());
    // The multiple flag is read from the capturing signal's declaration, not from the local signal
    // that was captured.
    if (f == nullptr || !(f->declaration->flags & SignalEntry::MultipleFlag))
        return -1;
    return f->number;
}

void TreatTheAction(ExpansionEntry *I) {
    ActionTable &actions = *I->module->actions;
    // An action that gets no final counterpart keeps -1 in this map.
    I->renum.actions.assign(actions.count, -1);
    SingleSignalOfVariable singles(*I->module->signals);
    for (int i = 0; i < actions.count; i++) {
        ActionEntry &a = actions[i];
        // Empty entries and those already flagged as bound are passed over and keep -1.
        if (a.action == nullptr || a.bound)
            continue;
        int kind = a.action->giveType();
        // The flat module needs one goto action only.
        if (kind == Action::GotoKind) {
            // Later gotos, in this instance or another, keep -1 in their own maps.
            if (Final.goto_action_bound)
                continue;
            Final.goto_action_bound = 1;
        }
        if (IsSignalAction(kind)) {
            Index signal = static_cast<SignalAction *>(a.action)->signal;
            if (signal.IsInteger() && I->module->signals->Has(signal.Value())) {
                int binding = I->renum.signal_kinds[signal.Value()];
                bool pure = (*I->module->signals)[signal.Value()].flags & SignalEntry::PureFlag;
                // A captured signal loses these actions whether pure or valued. A connected one
                // loses them only when pure; if it carries a value, the action is kept.
                if (binding == CAPTURED || (binding == CONNECTED && pure))
                    continue;
            }
        }
        FinalAction f;
        f.instance = I;
        f.action = a.action;
        f.combine_signal = CombineSignal(a, I, singles);
        f.pragmas = &a.pragmas;
        I->renum.actions[i] = int(Final.actions.size());
        Final.actions.push_back(f);
    }
}

void TreatTheHalt(ExpansionEntry *I) {
    HaltTable &halts = *I->module->halts;
    I->renum.first_halt = Final.next_halt;
    // The bound module has one pause line per announced pause of each instance: an announced
    // pause without its line is refused, so a count alone cannot drive the output.
    int given = 0;
    halts.ForEach([&](HaltEntry &h) { given += h.number >= 0; });
    if (given != halts.count) {
        std::string text = std::to_string(halts.count) + " pauses announced, " + std::to_string(given) + " given";
        InputError(I->module, text.c_str());
        return;
    }
    // An instance uses up count - 1 numbers. A root with 3 halts moves next_halt from 1 to 3, and
    // a following instance with 3 starts at 3 and moves it to 5. The test keeps an empty table
    // from stepping the counter back.
    if (halts.count > 0) {
        Final.halts.push_back(FinalHalt{I, &halts});
        Final.next_halt += halts.count - 1;
    }
}

void AddRootHalt(ExpansionEntry *I) {
    // The counter is set before TreatTheHalt, which copies it into the root's first_halt.
    Final.next_halt = 1;
    Final.root = I;
    TreatTheHalt(I);
}

void AddRootStat(ExpandedModule *root, ExpansionEntry *I) {
    StatementTable &statements = *I->module->statements;
    // A startpoint that is zero or negative is stored as 0.
    root->startpoint = statements.startpoint > 0 ? statements.startpoint : 0;
    root->goloops = statements.goloops;
    root->exitlevels = statements.exitlevels;
    I->renum.return_continuation = 0;
    I->renum.target_continuation = 0;
    Final.next_statement = 1;
    I->renum.first_statement = 1;
    // As with halts, count - 1 numbers are used: 10 statements leave next_statement at 10. An
    // empty table must not lower it.
    if (statements.count > 0)
        Final.next_statement += statements.count - 1;
}

void InitExpans() {
    Final.types.clear();
    Final.constants.clear();
    Final.functions.clear();
    Final.procedures.clear();
    Final.signals.clear();
    Final.tasks.clear();
    Final.variables.clear();
    Final.execs.clear();
    Final.actions.clear();
    Final.halts.clear();
    // The counters restart for each root. A goto flag left set would make the next root drop all
    // its gotos.
    Final.next_halt = 1;
    Final.next_statement = 1;
    Final.goto_action_bound = 0;
    Final.root = nullptr;
}

// The final tables take their room once, from what the instances declare: grown an element at a time
// they would copy themselves again and again, and a million actions would touch twice their size.
// A signal may add a variable and two actions for its previous value.
void ReserveFinalTables(const ExpandedModule *root) {
    size_t signals = 0, variables = 0, execs = 0, actions = 0, halts = 0;
    for (const ExpansionEntry *e : root->expansions) {
        const Module *m = e->module;
        signals += size_t(m->signals->count);
        // An instance with 10 signals, 4 variables and 6 actions reserves room for 14 variables
        // and 26 actions.
        variables += size_t(m->variables->count) + size_t(m->signals->count);
        execs += size_t(m->execs->count);
        actions += size_t(m->actions->count) + 2 * size_t(m->signals->count);
        // The comparison adds 1 or 0, since an instance pushes at most one FinalHalt however many
        // halts it has.
        halts += m->halts->count > 0;
    }
    Final.signals.reserve(signals);
    Final.variables.reserve(variables);
    Final.execs.reserve(execs);
    Final.actions.reserve(actions);
    Final.halts.reserve(halts);
}

void BindRoot(ExpandedModule *root, ExpansionEntry *I) {
    char text[1024];
    // A very long module name is cut to fit the buffer; this affects only the trace.
    snprintf(text, sizeof text, "Root module %s:", I->module->name);
    PathTrace(text);
    AddRootType(I);
    AddRootFunct(I);
    AddRootProc(I);
    AddRootConst(I);
    // Runs after functions and procedures because it resolves the types' operations through those
    // maps.
    UpdateTypes(I);
    AddRootTask(I);
    // Signals come before execs and actions, which both look up how a signal was bound.
    AddRootSignal(I);
    TreatTheVariable(I);
    TreatTheExec(I);
    TreatTheAction(I);
    AddRootHalt(I);
    if (root->kind == ModuleKind::Net)
        AddRootNet(root, I);
    else
        AddRootStat(root, I);
}

void BindInstance(ExpandedModule *root, ExpansionEntry *I) {
    // The path text is built only when some trace is on, which spares the string work for each
    // instance.
    if (TraceLevel != 0)
        PathTrace(("Submodule " + I->Path() + ":").c_str());
    TreatTheType(I);
    TreatTheFunct(I);
    TreatTheProc(I);
    TreatTheConst(I);
    UpdateTypes(I);
    TreatTheTask(I);
    TreatTheSignal(I);
    TreatTheVariable(I);
    TreatTheExec(I);
    TreatTheAction(I);
    TreatTheHalt(I);
    // The root's kind decides here, not that of the instance's own module.
    if (root->kind == ModuleKind::Net)
        TreatTheNet(root, I);
    else
        TreatTheStat(root, I);
}

// Holds a text in blocks of fixed size: growing never copies what is written, and no more memory is
// touched than the text takes.
class BlockBuffer : public std::streambuf {
public:
    // Starts with no put area, so the first character written goes to overflow and a buffer never
    // written to owns no block.
    BlockBuffer() { setp(nullptr, nullptr); }
    bool Empty() const { return blocks.empty(); }
    void WriteTo(std::ostream &out) {
        for (size_t i = 0; i < blocks.size(); i++) {
            // A new block is added only when the last one is full, so all but the last hold
            // BlockSize characters; the last is used up to pptr.
            size_t used = i + 1 < blocks.size() ? BlockSize : size_t(pptr() - blocks[i].get());
            out.write(blocks[i].get(), std::streamsize(used));
        }
    }

protected:
    int_type overflow(int_type c) override {
        // An end-of-file argument carries no character to store, so success is returned without
        // adding a block.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        // The character that did not fit becomes the first of the new block. Older blocks stay
        // where they are.
        blocks.emplace_back(new char[BlockSize]);
        setp(blocks.back().get(), blocks.back().get() + BlockSize);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

private:
    // 1 << 20 is 1,048,576 characters per block.
    static const size_t BlockSize = 1 << 20;
    std::vector<std::unique_ptr<char[]>> blocks;
};

// Where standard output can be cut back to, -1 when it cannot: a regular file that standard error
// does not share (a cut would take the messages away with the text).
off_t CutPoint() {
    int fd = fileno(stdout);
    struct stat out, err;
    if (fstat(fd, &out) != 0 || !S_ISREG(out.st_mode))
        return -1;
    // Equal device and inode numbers mean that both descriptors refer to the same file, even if it
    // was opened twice.
    if (fstat(fileno(stderr), &err) == 0 && err.st_dev == out.st_dev && err.st_ino == out.st_ino)
        return -1;
    int flags = fcntl(fd, F_GETFL);
    // Text still buffered in cout must reach the file first, or the offset read below would lie
    // before it and a cut would remove earlier output.
    if (flags < 0 || !std::cout.flush())
        return -1;
    // In append mode writes go to the end of the file whatever the offset, so the size is the
    // place to cut back to.
    if (flags & O_APPEND)
        return fstat(fd, &out) == 0 ? out.st_size : -1;
    return lseek(fd, 0, SEEK_CUR);
}

// A root whose writing reports an error leaves no partial module. Into a file the text goes
// straight, and is cut off again after an error; elsewhere it is built first and written whole.
void WriteBoundModule(ExpandedModule *root) {
    // Remembered so that only errors raised during the printing itself cancel the output.
    int errors = NumberOfErrors;
    off_t start = CutPoint();
    if (start >= 0) {
        // An ostream of its own: the same default formatting as the one built in memory.
        std::ostream text(std::cout.rdbuf());
        PrintBoundModule(text, root);
        // Flushed before any cut, so that no leftover text is written after the file has been
        // shortened.
        if (!text.flush())
            std::cout.setstate(std::ios::badbit);
        int fd = fileno(stdout);
        // ftruncate leaves the file offset alone. Without the lseek, the next write would start
        // beyond the new end and leave a gap of zero bytes.
        if (NumberOfErrors != errors && (ftruncate(fd, start) != 0 || lseek(fd, start, SEEK_SET) < 0))
            std::cout.setstate(std::ios::badbit);
        return;
    }
    BlockBuffer buffer;
    std::ostream text(&buffer);
    PrintBoundModule(text, root);
    // After an error the built text is simply dropped, so none of it reaches standard output.
    if (NumberOfErrors == errors && !buffer.Empty())
        buffer.WriteTo(std::cout);
}

// Only reports; the caller picks what to go on with, such as an undefined index or -1.
void InputError(Module *module, const char *text) {
    error.Arg(module->name).Arg(text).Print(ErrorNo::InputCodeError);
}

Index GiveFinalIndex(Index local, const NumberMap<Index> &map, Module *module, const char *table) {
    // Predefined and undefined indexes have no local number to translate and are returned as they
    // are.
    if (!local.IsInteger())
        return local;
    // With a map of 3 types, 0 to 2 are accepted; 3 reports "no type 3" and yields an undefined
    // index.
    if (local.Value() < 0 || local.Value() >= int(map.size())) {
        std::string text = "no " + std::string(table) + " " + std::to_string(local.Value());
        InputError(module, text.c_str());
        return Index();
    }
    return map[local.Value()];
}

int GiveFinalNumber(int local, const NumberMap<int> &map, Module *module, const char *table) {
    // The same range check for plain numbers. The -1 returned on error can also be a stored "not
    // numbered" value, so the result alone does not tell them apart.
    if (local < 0 || local >= int(map.size())) {
        std::string text = "no " + std::string(table) + " " + std::to_string(local);
        InputError(module, text.c_str());
        return -1;
    }
    return map[local];
}

// The binder walks every entry a table announces: a table that gives fewer lines than it
// announces is refused first, so a count alone cannot make it build billions of entries. Nets are
// not asked: the reader fills the ones the text leaves out.
template <class T> bool Whole(Module *m, const T *table, const char *word) {
    // A table that does not exist has nothing to check and passes.
    if (table == nullptr)
        return true;
    int given = 0;
    // A number of 0 or more marks an entry as given. With 5 signals announced and 3 given the
    // module is refused.
    table->ForEach([&](auto &e) { given += e.number >= 0; });
    if (given == table->count)
        return true;
    std::string text = std::to_string(table->count) + " " + word + " announced, " + std::to_string(given) + " given";
    InputError(m, text.c_str());
    return false;
}

// The reader sets every Return to halt 0 when its halt is in the table (0 always is: every bound
// module has one); a Return that still names another halt names none of the module. The circuit
// translator numbers the Goloop lines within the announced count and wants all of it used.
bool StatementsFit(Module *m) {
    bool ok = true;
    int goloops = 0;
    if (m->statements == nullptr)
        return true;
    m->statements->ForEach([&](StatementEntry &e) {
        // Entries that are not instructions give null and are left out of both checks.
        Instruction *i = e.AsInstruction();
        if (i != nullptr && i->giveType() == Instruction::GoloopKind)
            goloops++;
        // Testing ok first limits this to one report per module, while the goloops go on being
        // counted.
        if (ok && i != nullptr && i->giveType() == Instruction::ReturnKind && static_cast<Return *>(i)->halt != 0) {
            std::string text = "Return: halt number " + std::to_string(static_cast<Return *>(i)->halt) +
                               " out of range (" + std::to_string(m->halts->count) + " pauses)";
            InputError(m, text.c_str());
            ok = false;
        }
    });
    // Skipped once a Return has been refused, so this function reports at most one error.
    if (ok && goloops != m->statements->goloops) {
        std::string text =
            std::to_string(m->statements->goloops) + " goloops announced, " + std::to_string(goloops) + " given";
        InputError(m, text.c_str());
        ok = false;
    }
    return ok;
}

bool WholeTables(Module *m) {
    // The && chain stops at the first table that fails, so a module gets one error, not one for
    // each table.
    return StatementsFit(m) && Whole(m, m->instances, "instances") && Whole(m, m->types, "types") &&
           Whole(m, m->constants, "constants") && Whole(m, m->functions, "functions") &&
           Whole(m, m->procedures, "procedures") && Whole(m, m->signals, "signals") &&
           Whole(m, m->implications, "implications") && Whole(m, m->exclusions, "exclusions") &&
           Whole(m, m->variables, "variables") && Whole(m, m->tasks, "tasks") && Whole(m, m->execs, "execs") &&
           Whole(m, m->actions, "actions") && Whole(m, m->halts, "pauses") &&
           Whole(m, m->statements, "statements");
}

// Every module of the root's tree asked once, in the order of its first instance. The set of modules
// asked is gone before the binding starts.
bool WholeTablesOf(const ExpandedModule *root) {
    std::unordered_set<const Module *> asked;
    bool whole = true;
    // insert tells whether the module is new, so one used by several instances is checked once.
    // The check stands before "&& whole" so that it still runs after another module has failed.
    for (ExpansionEntry *e : root->expansions)
        if (asked.insert(e->module).second)
            whole = WholeTables(e->module) && whole;
    return whole;
}

void DoTheBind() {
    for (ExpandedModule *root : TheRootList) {
        // The first expansion is the root's own entry, which is why the loops below start at 1.
        ExpansionEntry *top = root->expansions.front();
        Module *m = top->module;
        verbose.Arg(m->name).Print(VerboseNo::BindingModule);
        // A refused root is skipped before Final is touched, and the remaining roots are still
        // processed.
        if (!WholeTablesOf(root))
            continue;
        // Set before binding, since BindRoot and BindInstance choose between net and statement
        // handling by root->kind.
        root->kind = m->kind;
        root->version = m->version;
        InitExpans();
        ReserveFinalTables(root);
        BindRoot(root, top);
        for (size_t i = 1; i < root->expansions.size(); i++)
            BindInstance(root, root->expansions[i]);
        // A separate pass, so that every instance is already bound when the first renaming is
        // checked.
        for (size_t i = 1; i < root->expansions.size(); i++)
            CheckRunRenamings(root->expansions[i]);
        // The error count is not reset between roots here, so an error in an earlier root also
        // holds back the output of this one.
        if (NumberOfErrors == 0 && !SilentFlag)
            WriteBoundModule(root);
        // Final still refers to this root's instances, so it is emptied before moving on.
        InitExpans();
    }
}

}  // namespace tolk
