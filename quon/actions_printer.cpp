#include "quon/actions_printer.h"

#include <vector>

#include "common/action.h"
#include "common/frame.h"
#include "common/module.h"
#include "common/reader.h"
#include "quon/expression_printer.h"
#include "quon/messages.h"
#include "quon/names.h"
#include "quon/options.h"
#include "tessil/hooks.h"
#include "tessil/plain_write.h"
#include "tessil/sform.h"

namespace {

// Ends a statement; inside a macro body the text goes on on the next line.
void EndOfStatement(std::ostream &out, const Settings &settings) { out << (settings.inlineCode ? "; \\\n" : ";\n"); }

std::string StatusOf(const Settings &settings, const Index &exec) { return ExecStatusVariableName(settings, exec); }

// The simulator's lists of task activity and emitted signals.
void AppendToList(std::ostream &out, const char *list, const Index &n) {
    out << "__AppendToList(" << P(list) << "," << n.Value() << ")";
}

// The generic test of the function form returns the tested value.
void OpenTest(std::ostream &out, const Settings &settings) {
    if (!settings.inlineCode) out << P("GENERIC_TEST") << "(";
}
void CloseTest(std::ostream &out, const Settings &settings) {
    if (!settings.inlineCode) out << ")";
}

// With -simul, the single signal whose value each variable holds, -1 for none. An action that
// writes such a value emits the signal; the simulator's runtime counts the emissions of a reaction
// and reports a second one as its run-time error.
std::vector<int> SingleSignalOfVariable;
// Whether that signal is local or a trap: its scope may be left and entered anew in one reaction,
// and the emissions before the new entry are the old incarnation's. The action that resets or
// initialises the value at the scope's entry comes after all of them (the circuit starts the new
// incarnation once the old one has ended or been left) and before every emission of the new one,
// so it tells the runtime to count afresh.
std::vector<bool> ScopedSignalOfVariable;
// The call that gives such a signal its initial value writes it as an emission does, and is no
// emission. A signal without initial value is reset instead; the initial value stands in the
// signal's declaration, before every emission of the same instance: of the calls that write the
// value in the declaration's instance, the first in the text.
std::vector<const ActionBody *> InitialisationOfVariable;

bool Before(const LcPragma &a, const LcPragma &b) {
    return a.LineNum() < b.LineNum() || (a.LineNum() == b.LineNum() && a.ColumnNum() < b.ColumnNum());
}

size_t SingleVariable(const Index &v) {
    const size_t k = size_t(v.Value());
    if (v.IsPredefined() || v.Value() < 0 || k >= SingleSignalOfVariable.size() || SingleSignalOfVariable[k] < 0)
        return size_t(-1);
    return k;
}

void FindSingleSignals(const Settings &settings) {
    SingleSignalOfVariable.clear();
    ScopedSignalOfVariable.clear();
    InitialisationOfVariable.clear();
    if (!settings.simul) return;
    const Module *m = TheModulePointer;
    for (int i = 0; i < TableCount(m->signals); ++i) {
        const Signal *s = m->signals->Get(i);
        if (!s || !s->single || s->pure || !s->variable.IsDefined() || s->variable.IsPredefined()) continue;
        const size_t v = size_t(s->variable.Value());
        if (SingleSignalOfVariable.size() <= v) {
            SingleSignalOfVariable.resize(v + 1, -1);
            ScopedSignalOfVariable.resize(v + 1, false);
        }
        SingleSignalOfVariable[v] = s->index.Value();
        ScopedSignalOfVariable[v] = s->local || s->exception;
    }
    InitialisationOfVariable.assign(SingleSignalOfVariable.size(), nullptr);
    std::vector<bool> reset(SingleSignalOfVariable.size(), false);
    AllEntries(m->actions, [&](const Action *a) {
        for (const ActionBody *b = a->First(); b; b = b->next) {
            if (b->IsReset()) {
                const size_t v = SingleVariable(static_cast<const IndexBody *>(b)->index);
                if (v != size_t(-1)) reset[v] = true;
            }
            if (!b->IsCall() || !b->lc.IsDefined()) continue;
            const IndexList references = static_cast<const Call *>(b)->References();
            IndexListIterator next(references);
            while (Index *r = next()) {
                const size_t v = SingleVariable(*r);
                if (v == size_t(-1)) continue;
                const Variable *variable = VariableOfIndex(r->Value());
                if (!variable || variable->lc.InstanceNum() != b->lc.InstanceNum()) continue;
                const ActionBody *&first = InitialisationOfVariable[v];
                if (!first || Before(b->lc, first->lc)) first = b;
            }
        }
        return true;
    });
    for (size_t v = 0; v < reset.size(); ++v)
        if (reset[v]) InitialisationOfVariable[v] = nullptr;
}

// The entry of the scope of the single signal whose value v holds, when it may be entered anew.
void PrintScopeEntry(std::ostream &out, size_t v) {
    if (ScopedSignalOfVariable[v]) out << ";\n__ClearSingleEmission(" << SingleSignalOfVariable[v] << ")";
}

void PrintSingleEmissionChecks(std::ostream &out, const ActionBody &b, const IndexList &references) {
    IndexListIterator next(references);
    while (Index *v = next()) {
        const size_t k = SingleVariable(*v);
        if (k == size_t(-1)) continue;
        if (InitialisationOfVariable[k] == &b)
            PrintScopeEntry(out, k);
        else
            out << ";\n__CheckSingleEmission(" << SingleSignalOfVariable[k] << ")";
    }
}

void PrintBody(std::ostream &out, const Settings &settings, const ActionBody &b) {
    if (b.IsChangeDag()) {
        if (settings.inlineCode) {
            out << DagCodeName(settings) << "[s]()";
            return;
        }
        const std::string cp = P("cp"), pointer = P("indextype") + "*";
        out << "extern " << pointer << " " << DagCodeName(settings) << "[];\n";
        if (b.IsChangeToOpenDag()) {
            // The open sub-dag runs to its final 0; the code goes on after the sub-dag's number.
            out << pointer << " old_cp = " << cp << " + 1;\n";
            out << cp << " = " << DagCodeName(settings) << "[*" << cp << "];\n";
            out << P("engine") << "();\n";
            out << cp << " = old_cp";
        } else {
            out << cp << " = " << DagCodeName(settings) << "[*" << cp << "]";
        }
        return;
    }
    if (b.IsPresent()) {
        OpenTest(out, settings);
        out << VariableName(SignalOfIndex(static_cast<const IndexBody &>(b).index)->boolean);
        CloseTest(out, settings);
    } else if (b.IsOutput()) {
        const Index &n = static_cast<const IndexBody &>(b).index;
        Signal *s = SignalOfIndex(n);
        // Only a named signal has an output function: a local or exception signal has none.
        if (!s->name) InternalError("quon_error", 131, SForm("output action on signal %d, which has no name", n.Value()));
        // The simulator shows the emission; the user's output function runs only when asked for.
        if (settings.simul) out << "#ifdef __OUTPUT\n";
        out << OutputFunctionName(settings, *s) << "(" << (s->pure ? "" : VariableName(s->variable)) << ")";
        if (settings.simul) {
            out << ";\n#endif\n";
            AppendToList(out, "EmittedList", n);
        }
    } else if (b.IsCall()) {
        auto &call = static_cast<const Call &>(b);
        if (call.procedure.IsPredefined()) {
            // The predefined procedures assign their value argument to their reference argument.
            const IndexList references = call.References();
            const Index target = references.First();
            const Expression &value = *call.values->Nth(0);
            const Index &type = VariableOfIndex(target)->type;
            // A variable given its own value: copying a string onto itself is undefined in C, and a
            // plain self-assignment a warning; the variable is read and left as it is.
            if (type.IsPredefined() && value.IsVariableExpression() &&
                static_cast<const VariableExpression &>(value).GetIndex() == target)
                out << "(void)" << VariableName(target);
            else
                PrintAssignmentWithExpression(out, settings, type, target, value);
            if (settings.simul) PrintSingleEmissionChecks(out, b, references);
            return;
        }
        out << ProcedureName(call.procedure) << "(";
        bool first = true;
        const IndexList references = call.References();
        IndexListIterator next(references);
        while (Index *v = next()) {
            out << (first ? "" : ",") << "&" << VariableName(*v);
            first = false;
        }
        if (!call.values->Empty()) {
            if (!first) out << ",";
            PrintExpressionList(out, settings, *call.values, ",");
        }
        out << ")";
        if (settings.simul) PrintSingleEmissionChecks(out, b, references);
    } else if (b.IsCombine()) {
        auto &combine = static_cast<const Combine &>(b);
        PrintCombinationWithString(out, combine.signal, ExpressionText(settings, *combine.expression));
    } else if (b.IsReset()) {
        const Index &v = static_cast<const IndexBody &>(b).index;
        Variable *variable = VariableOfIndex(v);
        if (variable->initialValue)
            PrintAssignmentWithExpression(out, settings, variable->type, v, *variable->initialValue);
        if (settings.simul) {
            out << ";\n__ResetVariable(" << v.Value() << ")";
            const size_t k = SingleVariable(v);
            if (k != size_t(-1)) PrintScopeEntry(out, k);
        }
    } else if (b.IsIf()) {
        OpenTest(out, settings);
        PrintExpression(out, settings, *static_cast<const If &>(b).expression);
        CloseTest(out, settings);
    } else if (b.IsDsz()) {
        OpenTest(out, settings);
        out << "__DSZ(" << VariableName(static_cast<const IndexBody &>(b).index) << ")";
        CloseTest(out, settings);
    } else if (b.IsStart()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        Exec *exec = ExecOfIndex(x);
        Task *task = TaskOfIndex(exec->task);
        IndexListIterator variables(exec->references), types(task->references);
        int i = 0;
        if (settings.simul) {
            AppendToList(out, "StartedList", x);
            out << ";\n";
            AppendToList(out, "ActiveList", x);
            out << ";\n";
        }
        while (Index *v = variables()) {
            Index *type = types();
            PrintAssignmentWithString(out, type ? *type : Index(), StaticTaskVariableName(exec->task, x, i++),
                                      VariableName(*v));
            EndOfStatement(out, settings);
        }
        out << StatusOf(settings, x) << ".start = 1";
        EndOfStatement(out, settings);
        out << StatusOf(settings, x) << ".active = 1";
        if (settings.simul) {
            out << ";\n";
            // The values as texts, after the reference arguments, for the simulator to show.
            const int references = exec->references.Length();
            IndexListIterator valueTypes(task->values);
            int j = 0;
            for (const Expression *value : *exec->values) {
                Index *type = valueTypes();
                out << "__Strdup(" << P("exec_values_" + std::to_string(x.Value())) << "+" << references + j++
                    << ", _" << (type ? TypeName(*type) : std::string("integer")) << "_to_text(";
                PrintExpression(out, settings, *value);
                out << "));\n";
            }
            out << "__NotifyStart(" << x.Value() << ")";
        }
    } else if (b.IsKill()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        if (settings.simul) {
            AppendToList(out, "KilledList", x);
            out << ";\n";
        }
        out << StatusOf(settings, x) << ".kill = 1";
        if (settings.simul) out << ";\n__NotifyKill(" << x.Value() << ")";
    } else if (b.IsSuspend()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        if (settings.simul) {
            AppendToList(out, "SuspendedList", x);
            out << ";\n";
            AppendToList(out, "ActiveList", x);
            out << ";\n";
        }
        out << StatusOf(settings, x) << ".suspended = 1";
        EndOfStatement(out, settings);
        out << StatusOf(settings, x) << ".active = 1";
        if (settings.simul) out << ";\n__NotifySuspend(" << x.Value() << ")";
    } else if (b.IsActivate()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        if (settings.simul) {
            AppendToList(out, "ActiveList", x);
            out << ";\n";
        }
        out << StatusOf(settings, x) << ".active = 1";
        if (settings.simul) out << ";\n__NotifyResume(" << x.Value() << ")";
    } else if (b.IsReturn()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        Exec *exec = ExecOfIndex(x);
        Task *task = TaskOfIndex(exec->task);
        IndexListIterator variables(exec->references), types(task->references);
        int i = 0;
        while (Index *v = variables()) {
            Index *type = types();
            if (i > 0) EndOfStatement(out, settings);
            PrintAssignmentWithString(out, type ? *type : Index(), VariableName(*v),
                                      StaticTaskVariableName(exec->task, x, i++));
        }
        if (settings.simul) out << (i > 0 ? ";\n" : "") << "__NotifyReturn(" << x.Value() << ")";
    } else if (b.IsActionRef()) {
        Action *a = ActionOfIndex(static_cast<const IndexBody &>(b).index);
        // Equation code has no action macro: there the function form calls the action itself.
        if (a->IsIgnored()) return;
        if (settings.inlineCode) out << ActionName(a->GetIndex());
        else if (settings.Ssc()) out << ActionName(a->GetIndex()) << "()";
        else out << "__ACT(" << a->GetIndex().Value() << ")";
    }
}

// With -simul, the arrays through which the simulator sees an exec's arguments: the numbers of its
// reference variables, and the argument values as texts (reference copies first). Once per exec.
std::vector<bool> ExecArraysPrinted;

void PrintExecArrays(std::ostream &out, const Index &x) {
    if (ExecArraysPrinted.size() <= size_t(x.Value())) ExecArraysPrinted.resize(size_t(x.Value()) + 1, false);
    if (ExecArraysPrinted[size_t(x.Value())]) return;
    ExecArraysPrinted[size_t(x.Value())] = true;
    Exec *exec = ExecOfIndex(x);
    Task *task = TaskOfIndex(exec->task);
    const std::string k = std::to_string(x.Value());
    out << "static int " << P("exec_var_indexes_" + k) << " [] = {\n";
    if (exec->references.Empty()) out << "-1";
    IndexListIterator variables(exec->references);
    for (bool first = true; Index *v = variables(); first = false) out << (first ? "" : ",") << v->Value();
    out << "\n};\n";
    const int size = exec->references.Length() + exec->values->Length();
    out << "static char * " << P("exec_values_" + k) << " [" << (size ? size : 1) << "] = {\n";
    if (exec->references.Empty()) out << "NULL";
    IndexListIterator types(task->references);
    for (int i = 0; Index *type = types(); ++i) {
        if (i >= exec->references.Length()) break;
        out << (i ? ",\n" : "") << (*type == StringTypeIndex ? "" : "(char*)&")
            << StaticTaskVariableName(exec->task, x, i);
    }
    out << "\n};\n";
}

// Per body, the variables it reads and writes, for the simulator's access checks.
void PrintCheckEntry(std::ostream &out, const Action &action) {
    out << "static int " << P("Check" + std::to_string(action.GetIndex().Value())) << " [] = {"
        << action.NumberOfBodies();
    bool afterReference = false;
    auto part = [&](IndexList *list) {
        out << "," << list->Length();
        IndexListIterator next(*list);
        while (Index *v = next()) out << "," << v->Value();
        delete list;
    };
    for (ActionBody *b = action.First(); b; b = b->next) {
        if (TheModulePointer->compoundActions || afterReference) out << ",0";
        else part(b->ReadVariableList());
        part(b->WrittenVariableList());
        if (b->IsActionRef()) afterReference = true;
    }
    out << "};\n";
}

// The function form: one static function per action, a test returning its value.
void PrintActionFunction(std::ostream &out, const Settings &settings, Action &action) {
    if (settings.simul)
        for (ActionBody *b = action.First(); b; b = b->next)
            if (b->IsStart()) PrintExecArrays(out, static_cast<IndexBody *>(b)->index);
    const ActionBody &first = *action.First();
    const bool test =
        !settings.Oc() && action.NumberOfBodies() == 1 && (first.IsIf() || first.IsPresent() || first.IsDsz());
    // Plain writes: a module has actions by the million. The simulation C of sorted equations
    // keeps every action, whether an equation calls it or not: there they are external, so that
    // one no equation calls draws no warning.
    if (!(settings.Ssc() && settings.simul)) tessil::PutText(out, "static ");
    tessil::PutText(out, test ? "int " : "void ");
    const std::string name = ActionName(action.GetIndex());
    tessil::Put(out, name.data(), name.size());
    tessil::PutText(out, " () {\n");
    // An action that reads a variable never written does nothing, and a test of one is false (the
    // generic test asks the same): the reaction goes on without it. The switches of the code
    // pointer, the emissions and the references to other actions always run.
    bool reads = false;
    if (settings.simul)
        for (ActionBody *b = action.First(); b && !reads; b = b->next) {
            IndexList *list = b->ReadVariableList();
            reads = list->Length() > 0;
            delete list;
        }
    for (ActionBody *b = action.First(); b; b = b->next) {
        const bool guarded = reads && !(b->IsChangeDag() || b->IsPresent() || b->IsIf() || b->IsDsz() ||
                                        b->IsOutput() || b->IsActionRef());
        if (guarded) tessil::PutText(out, "if (__VariablesDefined()) {\n");
        PrintBody(out, settings, *b);
        tessil::PutText(out, guarded ? ";\n}\n" : ";\n");
    }
    tessil::PutText(out, "}\n");
    if (settings.simul) PrintCheckEntry(out, action);
}

void PrintAction(std::ostream &out, const Settings &settings, Action &action) {
    if (!settings.inlineCode) {
        PrintActionFunction(out, settings, action);
        return;
    }
    const std::string name = ActionName(action.GetIndex());
    if (settings.originalActionNumbers)
        out << "#define " << P("OA" + std::to_string(action.GetOriginalIndex().Value())) << " " << name << "\n";
    // A switch to a sub-dag takes the sub-dag's number.
    bool takesDag = action.NumberOfBodies() == 1 && action.First()->IsChangeDag();
    out << "#define " << name << (takesDag ? "(s)" : "") << " \\\n";
    if (action.NumberOfBodies() == 1) {
        PrintBody(out, settings, *action.First());
        out << "\n";
        return;
    }
    const std::string sequence = name + "_seq";
    out << sequence << "()\n";
    out << "static int " << sequence << " () {\n";
    for (ActionBody *b = action.First(); b; b = b->next) {
        if (b->IsActionRef()) {
            Action *referred = ActionOfIndex(static_cast<IndexBody *>(b)->index);
            // A macro used before its definition would not expand.
            if (!referred->IsIgnored() && referred->GetIndex().Value() > action.GetIndex().Value())
                error.Print(ErrorNo::InlineForwardReference);
        }
        PrintBody(out, settings, *b);
        out << ";\n";
    }
    out << "}\n";
}

void PrintGroup(std::ostream &out, const Settings &settings, const char *header, const IndexList &group) {
    out << "/* " << header << " */\n\n";
    if (group.Empty()) return;
    IndexListIterator next(group);
    while (Index *original = next()) PrintAction(out, settings, *ActionOfIndex(*original));
    out << "\n";
}

}  // namespace

void PrintCombinationWithString(std::ostream &out, const Index &signal, const std::string &value) {
    Signal *s = SignalOfIndex(signal);
    const std::string variable = VariableName(s->variable), boolean = VariableName(s->boolean);
    PrintBeginningOfAssignment(out, s->type, variable);
    out << "_COND(" << boolean << ",";
    if (s->combine.IsPredefined()) out << "(" << variable << FunctionName(s->combine) << "(" << value << "))";
    else out << FunctionName(s->combine) << "(" << variable << "," << value << ")";
    out << ",(" << boolean << "=" << TrueName << "," << value << "))";
    PrintEndOfAssignment(out, s->type);
}

void PrintActions(std::ostream &out, const Settings &settings) {
    ExecArraysPrinted.clear();
    FindSingleSignals(settings);
    out << "/* ACTIONS */\n\n";
    const std::pair<const char *, const IndexList *> groups[] = {
        {"PREDEFINED ACTIONS", &PredefinedIndexList}, {"PRESENT SIGNAL TESTS", &PresentIndexList},
        {"OUTPUT ACTIONS", &OutputIndexList},         {"ASSIGNMENTS", &AssignmentIndexList},
        {"PROCEDURE CALLS", &CallIndexList},          {"CONDITIONS", &IfIndexList},
        {"DECREMENTS", &DszIndexList},                {"START ACTIONS", &StartIndexList},
        {"KILL ACTIONS", &KillIndexList},             {"SUSPEND ACTIONS", &SuspendIndexList},
        {"ACTIVATE ACTIONS", &ActivateIndexList},     {"WRITE ARGS ACTIONS", &ReturnIndexList},
        {"RESET ACTIONS", &ResetIndexList},           {"ACTION SEQUENCES", &SequenceIndexList},
    };
    for (auto &g : groups) PrintGroup(out, settings, g.first, *g.second);
}

void PrintCheckArray(std::ostream &out, const Settings &settings) {
    const std::string array = P("CheckArray");
    out << "\nstatic int *" << array << "[] = {\n0";
    for (int i = 1; i <= NumberOfUsefullActions; ++i) out << ",\n" << P("Check" + std::to_string(i));
    out << "\n};\n";
    // Declared "extern" in the K&R header: its definition may not turn it static. The equations
    // read the array itself.
    if (!settings.Ssc())
        out << (settings.ansiC ? "static " : "") << "int **" << P("PCheckArray") << " =  " << array << ";\n";
}

void PrintActionArray(std::ostream &out, const Settings &settings) {
    const std::string pointer = P("APF"), array = P("ActionArray");
    out << "/* THE ACTION ARRAY */\n\n";
    out << "static " << pointer << " " << array << "[] = {\n0";
    // Entry i calls the action renamed i; entry 0 is no action. In net code a test returns int: its
    // entry passes through void (*)(void), the one function type a cast from any other draws no
    // warning for.
    const std::string cast = "(" + pointer + ")" + (settings.Sc() ? "(void (*)(void))" : "");
    for (int i = 1; i <= NumberOfUsefullActions; ++i) out << ",\n" << cast << ActionName(Index(i, 0));
    out << "\n};\n";
    // Without ANSI C the header declared the pointer extern: a static definition would contradict it.
    out << (settings.ansiC ? "static " : "") << pointer << " *" << P("PActionArray") << "  = " << array << ";\n";
}

void PrintTraceAction(std::ostream &out, bool firstModule, std::initializer_list<const char *> macros, bool expression) {
    const std::string trace = "fprintf(stderr, \"__" + std::string(TheModulePointer->name) + "_A%d\\n\", i)";
    out << "#ifdef TRACE_ACTION";
    newline(out);
    for (const char *macro : macros) {
        const std::string basic = std::string("__BASIC") + (macro + 1) + "(i)";
        if (!firstModule) {
            out << "#undef " << macro;
            newline(out);
        }
        if (expression)
            out << "#define " << macro << "(i) (" << trace << "," << basic << ")";
        else
            out << "#define " << macro << "(i) " << trace << ";" << basic;
        newline(out);
    }
    if (firstModule) {
        out << "#else";
        newline(out);
        for (const char *macro : macros) {
            out << "#define " << macro << "(i) __BASIC" << (macro + 1) << "(i)";
            newline(out);
        }
    }
    out << "#endif";
    newline(out);
}
