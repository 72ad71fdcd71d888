/*
 * Prints two sections of a readable dump: the module's variables, one line each, and its actions,
 * grouped by kind. PrintActions walks the index lists and passes each action to PrintAction, which
 * sends the bodies of its chain one by one to PrintBody. Signals, variables and tasks are held as
 * indexes and looked up when printed, so the module must still be loaded. Indentation is shared
 * state: each function here that raises it lowers it by the same amount before it returns. The
 * auxiliary functions give the names and widths for output that shows names beside action numbers.
 */
#include "dobra/actions_dump.h"

#include <string>

#include "common/action.h"
#include "common/frame.h"
#include "common/module.h"
#include "dobra/expression_printer.h"
#include "dobra/layout.h"
#include "dobra/names.h"
#include "dobra/options.h"
#include "tessil/hooks.h"

namespace dobra {

namespace {

// The index must name an existing signal, since the result of the lookup is dereferenced as it is.
const Signal &SignalOf(const Index &signal) { return *SignalOfIndex(signal.Value()); }

// A variable the model may leave undefined (a signal without presence or value variable).
std::string OptionalVariableName(const Options &options, const Index &variable) {
    return variable.IsDefined() ? VariableName(options, variable) : "-";
}

// An empty list prints nothing, so a caller's brackets come out as "()".
void PrintVariableList(std::ostream &out, const Options &options, const IndexList &variables) {
    IndexListIterator next(variables);
    bool first = true;
    while (Index *v = next()) {
        if (!first) out << ",";
        first = false;
        out << VariableName(options, *v);
    }
}

// Spells a combine out as a conditional: if the signal already has a value this instant, the new
// one is combined with it, else it is stored and presence is set. With presence P, value V,
// expression E and an infix +, the lines read "if P then", "V := (V + E)", "else", "P := true; V
// := E", "fi".
void PrintCombine(std::ostream &out, const Options &options, const Combine &combine) {
    const Signal &s = SignalOf(combine.signal);
    const std::string presence = OptionalVariableName(options, s.boolean),
                      value = OptionalVariableName(options, s.variable);
    const std::string expression = ExpressionText(options, *combine.expression);
    // The action's name or the indentation already stands on the current line, so the conditional
    // starts on a fresh one.
    newline(out);
    IncrIndentation(3);
    Indentation(out);
    out << "if " << presence << " then";
    IncrIndentation(3);
    newline(out);
    Indentation(out);
    out << value << " := ";
    // A function that is not infix is written as a call instead, as in "V := f(V,E)".
    if (IsInfixFunction(s.combine)) out << "(" << value << " " << FunctionName(s.combine) << " " << expression << ")";
    else out << FunctionName(s.combine) << "(" << value << "," << expression << ")";
    DecrIndentation(3);
    newline(out);
    Indentation(out);
    out << "else";
    IncrIndentation(3);
    newline(out);
    Indentation(out);
    out << presence << " := true; " << value << " := " << expression;
    newline(out);
    DecrIndentation(3);
    Indentation(out);
    out << "fi";
    DecrIndentation(3);
    newline(out);
}

// One body of the action; each ends its line, except a reset that prints nothing at all.
void PrintBody(std::ostream &out, const Options &options, const Action &action, const ActionBody &b) {
    // Each cast below relies on the test just before it, so a new branch must pair the two
    // correctly. A body that matches no branch leaves only the line end.
    if (b.IsChangeToOpenDag()) {
        out << "execute open dag";
    } else if (b.IsChangeDag()) {
        out << "go to closed dag";
    } else if (b.IsPresent()) {
        const Signal &s = SignalOf(static_cast<const Present &>(b).index);
        out << OptionalVariableName(options, s.boolean) << (s.ret ? " (return signal " : " (signal ") << SignalName(s);
        if (s.variable.IsDefined()) out << " value " << VariableName(options, s.variable);
        out << ")";
    } else if (b.IsOutput()) {
        const Signal &s = SignalOf(static_cast<const Output &>(b).index);
        out << SignalName(s);
        if (s.variable.IsDefined()) out << " (" << VariableName(options, s.variable) << ")";
    } else if (b.IsCall()) {
        auto &call = static_cast<const Call &>(b);
        IndexList references = call.References();
        // An assignment uses just the first reference and the first value, as in "V := e". Other
        // calls print both lists whole, as in "P(V1,V2)(e1,e2)".
        if (call.IsAssignment()) {
            IndexListIterator next(references);
            if (Index *target = next()) out << VariableName(options, *target);
            out << " := ";
            if (!call.values->Empty()) PrintExpression(out, options, *call.values->Nth(0));
        } else {
            out << ProcedureName(call.procedure) << "(";
            PrintVariableList(out, options, references);
            out << ")(";
            PrintExpressionList(out, options, *call.values, ",");
            out << ")";
        }
    } else if (b.IsCombine()) {
        PrintCombine(out, options, static_cast<const Combine &>(b));
        // PrintCombine has already ended its last line; falling through would add an empty one.
        return;
    } else if (b.IsReset()) {
        const Variable &v = *VariableOfIndex(static_cast<const Reset &>(b).index.Value());
        // A reset without an initial value is shown only in Lc mode or with simul set. This return
        // also skips the line end at the bottom.
        if (options.mode != Mode::Lc && !options.simul && !v.initialValue) return;
        out << "Reset variable " << VariableName(options, v);
        if (v.initialValue) {
            out << " to ";
            PrintExpression(out, options, *v.initialValue);
        }
    } else if (b.IsIf()) {
        // In Oc mode the test that stands for the constant false action prints as "jump" instead
        // of its expression. The index is checked for being defined first, so an unset one cannot
        // match.
        if (options.mode == Mode::Oc && FalseActionIndex.IsDefined() && action.GetOriginalIndex() == FalseActionIndex)
            out << "jump";
        else
            PrintExpression(out, options, *static_cast<const If &>(b).expression);
    } else if (b.IsDsz()) {
        out << VariableName(options, static_cast<const Dsz &>(b).index);
    } else if (b.IsStart()) {
        const Index &exec = static_cast<const Start &>(b).index;
        const Exec &e = *ExecOfIndex(exec.Value());
        out << StartActionFunctionName(exec) << "(";
        PrintVariableList(out, options, e.references);
        out << ")(";
        // The values may be missing altogether; the second pair of brackets is printed all the
        // same.
        if (e.values) PrintExpressionList(out, options, *e.values, ",");
        out << ")";
    } else if (b.IsKill()) {
        out << KillActionFunctionName(static_cast<const Kill &>(b).index);
    } else if (b.IsSuspend()) {
        out << SuspendActionFunctionName(static_cast<const Suspend &>(b).index);
    } else if (b.IsActivate()) {
        out << ActivateActionFunctionName(static_cast<const Activate &>(b).index);
    } else if (b.IsReturn()) {
        const Index &exec = static_cast<const Return &>(b).index;
        out << ReturnActionFunctionName(exec) << "(";
        PrintVariableList(out, options, ExecOfIndex(exec.Value())->references);
        out << ")";
    } else if (b.IsActionRef()) {
        out << "Execute action " << ActionName(static_cast<const ActionRef &>(b).index);
    }
    newline(out);
}

// Width of an action's name: "A" and the digits of its number.
int NameWidth(const Action &a) { return int(ActionName(a).size()); }

// "V" lines of section 1: what the variable stands for.
void PrintSignalAnnotation(std::ostream &out, const Index &signal, const char *word) {
    const Signal &s = SignalOf(signal);
    // The first flag that holds picks the word, so a named exception is called that even if other
    // flags are set. For a plain signal S and the word "value" the text is " (value of signal S)".
    if (HasName(s)) {
        out << " (" << word << " of "
            << (s.exception ? "exception " : s.sensor ? "sensor " : s.ret ? "return signal " : "signal ") << s.name
            << ")";
    } else if (s.local) {
        out << " (value of local signal)";
    } else if (s.exception) {
        out << " (value of exception)";
    } else {
        // An unnamed signal is expected to be local or an exception; any other is reported as an
        // internal error.
        InternalError("memory", 64, "Variable signal name");
    }
}

const IndexList *OwnList(const PragmaList *pragmas, int kind) {
    if (!pragmas) return nullptr;
    Pragma *p = pragmas->GetPragmaOfKind(kind);
    return p ? &static_cast<const IndexListPragma *>(p)->GetIndexList() : nullptr;
}

void PrintBindings(std::ostream &out, const Variable &v) {
    const IndexList *halts = OwnList(v.pragmas, Pragma::HaltsetPragmaKind);
    const IndexList *emitted = OwnList(v.pragmas, Pragma::EmittedPragmaKind);
    // A missing list and an empty one count the same: with nothing in either, not even the heading
    // is printed.
    if (!(halts && halts->Length()) && !(emitted && emitted->Length())) return;
    out << " bindings: ";
    bool first = true;
    // Both loops share this flag, so the comma also falls between the last halt and the first
    // signal, as in "halt 1, halt 2, S".
    auto separate = [&] {
        if (!first) out << ", ";
        first = false;
    };
    if (halts) {
        IndexListIterator next(*halts);
        while (Index *h = next()) {
            separate();
            out << "halt " << h->Value();
        }
    }
    if (emitted) {
        IndexListIterator next(*emitted);
        while (Index *s = next()) {
            // A signal without a name has nothing to show here.
            if (!HasName(SignalOf(*s))) continue;
            // Must come after the name test, or a skipped signal would leave a stray comma.
            separate();
            out << SignalOf(*s).name;
        }
    }
}

void PrintVariableLine(std::ostream &out, const Options &options, const Variable &v) {
    Indentation(out);
    out << VariableComputedName(v) << ": " << TypeName(v.type);
    // An empty name counts as no name.
    const bool named = v.name && *v.name;
    if (v.sigBool.IsDefined()) {
        PrintSignalAnnotation(out, v.sigBool, "boolean");
    } else if (v.sigVal.IsDefined()) {
        PrintSignalAnnotation(out, v.sigVal, "value");
    } else if (v.counter) {
        out << " (** counter)";
    } else {
        const char *opening = v.pragmas && v.pragmas->GetIsWire()       ? " (** wire"
                              : v.pragmas && v.pragmas->GetIsRegister() ? " (** register"
                              : named                                  ? " (variable"
                                                                       : nullptr;
        if (opening) out << opening;
        if (named) out << " " << v.name;
        if (opening) out << ")";
    }
    if (v.initialValue) {
        out << " initial value: ";
        PrintExpression(out, options, *v.initialValue);
    }
    PrintBindings(out, v);
    newline(out);
}

// One subsection of the actions. The list is pointed to, not copied, so it is read as it stands
// when printing happens.
struct ActionGroup {
    const IndexList *actions;
    const char *title;
};

}  // namespace

// Kinds without an outside name, such as calls and conditions, give an empty string, so callers
// can append the result without testing the kind.
std::string BodyAuxiliaryText(const ActionBody &b) {
    if (b.IsPresent()) return InputSignalName(SignalOf(static_cast<const Present &>(b).index));
    if (b.IsOutput()) return OutputSignalName(SignalOf(static_cast<const Output &>(b).index));
    if (b.IsStart()) return StartedTaskName(static_cast<const Start &>(b).index);
    if (b.IsKill()) return KilledTaskName(static_cast<const Kill &>(b).index);
    if (b.IsSuspend()) return SuspendedTaskName(static_cast<const Suspend &>(b).index);
    if (b.IsActivate()) return ActivatedTaskName(static_cast<const Activate &>(b).index);
    return std::string();
}

void PrintActionAuxiliary(std::ostream &out, const Options &options, const Action &a) {
    if (!options.names) return;
    // The pieces are joined with nothing between them; any spacing has to come from the texts
    // themselves.
    for (const ActionBody *b = a.First(); b; b = b->next) out << BodyAuxiliaryText(*b);
}

// Counts the action's name plus one and, when names are shown, two more than the name's length for
// each signal tested or output. A12 with one output of a three-letter signal gives 3 + 1 + 2 + 3 =
// 9.
int ActionLength(const Options &options, const Action &a) {
    int length = NameWidth(a) + 1;
    if (options.names)
        for (const ActionBody *b = a.First(); b; b = b->next)
            if (b->IsPresent() || b->IsOutput())
                length += 2 + int(SignalName(SignalOf(static_cast<const IndexBody *>(b)->index)).size());
    return length;
}

void PrintAction(std::ostream &out, const Options &options, const Action &a) {
    // The extra 3 is the width of " : ", so later bodies line up under the first: 6 columns for
    // A12.
    const int indent = NameWidth(a) + 3;
    Indentation(out);
    out << ActionName(a) << " : ";
    IncrIndentation(indent);
    for (const ActionBody *b = a.First(); b; b = b->next) {
        // The first body follows the name on the same line; only the later ones need indenting.
        if (b != a.First()) Indentation(out);
        PrintBody(out, options, a, *b);
    }
    DecrIndentation(indent);
    ResetLine();
}

void PrintMemoryAllocation(std::ostream &out, const Options &options) {
    PrintSectionHeader(out, options, "1. Memory Allocation ");
    // LaTeX would otherwise collapse the spaces and treat characters such as the underscore as
    // markup.
    if (options.latex) {
        out << "\\begin{verbatim}";
        newline(out);
    }
    IncrIndentation(3);
    const VariableTable *variables = TheModulePointer->variables;
    // A slot in the table may be empty; it is passed over without a line.
    for (int i = 0; i < TableCount(variables); ++i)
        if (const Variable *v = variables->Get(i)) PrintVariableLine(out, options, *v);
    DecrIndentation(3);
    if (options.latex) {
        out << "\\end{verbatim}";
        newline(out);
        out << "\\bigskip";
        newline(out);
    }
}

void PrintActions(std::ostream &out, const Options &options) {
    // The order of this table is the order of the subsections in the output.
    static const ActionGroup groups[] = {
        {&PredefinedIndexList, "Predefined actions"}, {&PresentIndexList, "Present signal tests"},
        {&OutputIndexList, "Output actions"},         {&AssignmentIndexList, "Assignments"},
        {&CallIndexList, "Procedure calls"},          {&IfIndexList, "Conditions"},
        {&DszIndexList, "Decrements"},                {&StartIndexList, "Start actions"},
        {&KillIndexList, "Kill actions"},             {&SuspendIndexList, "Suspend actions"},
        {&ActivateIndexList, "Activate actions"},     {&ReturnIndexList, "Arguments writing actions"},
        {&ResetIndexList, "Reset actions"},           {&SequenceIndexList, "Action sequences"},
    };
    PrintSectionHeader(out, options, "2. Actions");
    int k = 1;
    for (const ActionGroup &group : groups) {
        // Skipping before the counter moves keeps the numbering free of gaps: if the first group
        // is empty and the second is not, the second becomes 2.1.
        if (group.actions->Length() == 0) continue;
        PrintSectionHeader(out, options, ("2." + std::to_string(k++) + " " + group.title).c_str());
        if (options.latex) {
            out << "\\begin{verbatim}";
            newline(out);
        }
        IncrIndentation(3);
        IndexListIterator next(*group.actions);
        while (Index *a = next()) PrintAction(out, options, *ActionOfIndex(*a));
        if (options.latex) {
            out << "\\end{verbatim}";
            newline(out);
        }
        DecrIndentation(3);
        newline(out);
    }
}

}  // namespace dobra
