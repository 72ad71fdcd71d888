#include "quon/actions_printer.h"

#include "common/action.h"
#include "common/module.h"
#include "common/reader.h"
#include "quon/expression_printer.h"
#include "quon/messages.h"
#include "quon/names.h"
#include "quon/options.h"

namespace {

// Ends a statement; inside a macro body (inline mode) the body goes on on the next line.
void EndOfStatement(std::ostream &out) { out << (InlineFlag ? "; \\\n" : ";\n"); }

// In an action function a test returns its value through the generic-test macro.
void OpenTest(std::ostream &out) {
    if (!InlineFlag) out << P("GENERIC_TEST") << "(";
}
void CloseTest(std::ostream &out) {
    if (!InlineFlag) out << ")";
}

// The one body of an action that answers a test.
bool IsTestBody(const ActionBody &b) { return b.IsPresent() || b.IsIf() || b.IsDsz(); }

std::string StatusOf(const Index &exec) { return ExecStatusVariableName(exec); }

void PrintBody(std::ostream &out, const ActionBody &b) {
    if (b.IsPresent()) {
        OpenTest(out);
        out << VariableName(SignalOfIndex(static_cast<const IndexBody &>(b).index)->boolean);
        CloseTest(out);
    } else if (b.IsOutput()) {
        Signal *s = SignalOfIndex(static_cast<const IndexBody &>(b).index);
        out << OutputFunctionName(*s) << "(" << (s->pure ? "" : VariableName(s->variable)) << ")";
    } else if (b.IsCall()) {
        auto &call = static_cast<const Call &>(b);
        if (call.procedure.IsPredefined()) {
            // The predefined procedures assign their value argument to their reference argument.
            const Index &target = call.references->First();
            PrintAssignmentWithExpression(out, VariableOfIndex(target)->type, target, *call.values->Nth(0));
            return;
        }
        out << ProcedureName(call.procedure) << "(";
        bool first = true;
        IndexListIterator next(*call.references);
        while (Index *v = next()) {
            out << (first ? "" : ",") << "&" << VariableName(*v);
            first = false;
        }
        if (!call.values->Empty()) {
            if (!first) out << ",";
            PrintExpressionList(out, *call.values, ",");
        }
        out << ")";
    } else if (b.IsCombine()) {
        auto &combine = static_cast<const Combine &>(b);
        PrintCombinationWithString(out, combine.signal, ExpressionText(*combine.expression));
    } else if (b.IsReset()) {
        const Index &v = static_cast<const IndexBody &>(b).index;
        Variable *variable = VariableOfIndex(v);
        if (variable->initialValue) PrintAssignmentWithExpression(out, variable->type, v, *variable->initialValue);
    } else if (b.IsIf()) {
        OpenTest(out);
        PrintExpression(out, *static_cast<const If &>(b).expression);
        CloseTest(out);
    } else if (b.IsDsz()) {
        OpenTest(out);
        out << "__DSZ(" << VariableName(static_cast<const IndexBody &>(b).index) << ")";
        CloseTest(out);
    } else if (b.IsStart()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        Exec *exec = ExecOfIndex(x);
        Task *task = TaskOfIndex(exec->task);
        IndexListIterator variables(exec->references), types(task->references);
        int i = 0;
        while (Index *v = variables()) {
            Index *type = types();
            PrintAssignmentWithString(out, type ? *type : Index(), StaticTaskVariableName(exec->task, x, i++),
                                      VariableName(*v));
            EndOfStatement(out);
        }
        out << StatusOf(x) << ".start = 1";
        EndOfStatement(out);
        out << StatusOf(x) << ".active = 1";
    } else if (b.IsKill()) {
        out << StatusOf(static_cast<const IndexBody &>(b).index) << ".kill = 1";
    } else if (b.IsSuspend()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        out << StatusOf(x) << ".suspended = 1";
        EndOfStatement(out);
        out << StatusOf(x) << ".active = 1";
    } else if (b.IsActivate()) {
        out << StatusOf(static_cast<const IndexBody &>(b).index) << ".active = 1";
    } else if (b.IsReturn()) {
        const Index &x = static_cast<const IndexBody &>(b).index;
        Exec *exec = ExecOfIndex(x);
        Task *task = TaskOfIndex(exec->task);
        IndexListIterator variables(exec->references), types(task->references);
        int i = 0;
        while (Index *v = variables()) {
            Index *type = types();
            if (i > 0) EndOfStatement(out);
            PrintAssignmentWithString(out, type ? *type : Index(), VariableName(*v),
                                      StaticTaskVariableName(exec->task, x, i++));
        }
    } else if (b.IsActionRef()) {
        Action *a = ActionOfIndex(static_cast<const IndexBody &>(b).index);
        if (a->IsIgnored()) return;
        if (InlineFlag) out << ActionName(a->GetIndex());
        else out << "__ACT(" << a->GetIndex().Value() << ")";
    }
}

// An action as a static function, called through the action array.
void PrintActionFunction(std::ostream &out, Action &action) {
    bool test = !QuonFlag && action.NumberOfBodies() == 1 && IsTestBody(*action.First());
    out << "static " << (test ? "int " : "void ") << ActionName(action.GetIndex()) << " () {\n";
    for (ActionBody *b = action.First(); b; b = b->next) {
        PrintBody(out, *b);
        out << ";\n";
    }
    out << "}\n";
}

void PrintAction(std::ostream &out, Action &action) {
    if (!InlineFlag) {
        PrintActionFunction(out, action);
        return;
    }
    const std::string name = ActionName(action.GetIndex());
    if (OrgActionNumFlag)
        out << "#define " << P("OA" + std::to_string(action.GetOriginalIndex().Value())) << " " << name << "\n";
    out << "#define " << name << " \\\n";
    if (action.NumberOfBodies() == 1) {
        PrintBody(out, *action.First());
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
                error.Print(10);
        }
        PrintBody(out, *b);
        out << ";\n";
    }
    out << "}\n";
}

void PrintGroup(std::ostream &out, const char *header, const IndexList &group) {
    out << "/* " << header << " */\n\n";
    if (group.Empty()) return;
    IndexListIterator next(group);
    while (Index *original = next()) PrintAction(out, *ActionOfIndex(*original));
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

void PrintActions(std::ostream &out) {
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
    for (auto &g : groups) PrintGroup(out, g.first, *g.second);
}

void PrintActionArray(std::ostream &out) {
    const std::string pointer = P("APF"), array = P("ActionArray");
    out << "/* THE ACTION ARRAY */\n\n";
    out << "static " << pointer << " " << array << "[] = {\n0";
    // Entry i calls the action renamed i; entry 0 is no action.
    for (int i = 1; i <= NumberOfUsefullActions; ++i) out << ",\n(" << pointer << ")" << ActionName(Index(i, 0));
    out << "\n};\n";
    // Without ANSI C the header declared the pointer extern: a static definition would contradict it.
    out << (AnsiCFlag ? "static " : "") << pointer << " *" << P("PActionArray") << "  = " << array << ";\n";
}
