/*
 * Writes the file-level part of the generated C from the tables of the module that
 * TheModulePointer gives. The public functions keep no state between calls, so the pieces fit
 * together through names alone: a declaration and its uses call the same naming functions. The
 * order of their output matters to the C compiler: the memory must come before the sensor readers,
 * input functions and start functions that name it, and the input functions before the exec status
 * structures that point to them. settings.ansiC chooses prototypes or old-style heads;
 * settings.simul adds functions that take values as text and drops the calls of sensor functions.
 */
#include "quon/declarations_printer.h"

#include <string>
#include <vector>

#include "common/module.h"
#include "common/reader.h"
#include "quon/actions_printer.h"
#include "quon/expression_printer.h"
#include "quon/names.h"
#include "quon/options.h"
#include "quon/simulation_printer.h"
#include "quon/usage.h"

namespace {

// "extern ", [result, " "], name, "(", the types in ANSI only, ");".
void PrintExternFunction(std::ostream &out, const Settings &settings, const std::string &name,
                         const std::string &result, const std::vector<std::string> &types) {
    // The old style drops the types even when the caller gives them. An ANSI declaration without
    // types comes out as "()", not "(void)".
    out << "extern " << (result.empty() ? "" : result + " ") << name << "(";
    if (settings.ansiC)
        for (size_t i = 0; i < types.size(); ++i) out << (i ? " ," : "") << types[i];
    out << ");\n";
}

std::vector<std::string> TypeNames(const IndexList &types, bool pointers = false) {
    std::vector<std::string> names;
    IndexListIterator next(types);
    while (Index *t = next()) names.push_back(TypeName(*t) + (pointers ? "*" : ""));
    return names;
}

// Two ways for the user to suppress one declaration: for a name MAX, defining _MAX_DEFINED, or
// having MAX itself as a macro. The text that print writes must be whole lines, since preprocessor
// lines stand around it.
template <class Print> void Guarded(std::ostream &out, const std::string &name, Print print) {
    out << "#ifndef _" << name << "_DEFINED\n#ifndef " << name << "\n";
    print();
    out << "#endif\n#endif\n";
}

// "static " type " " name, a string as a char array.
void PrintStaticVariable(std::ostream &out, const Index &type, const std::string &name) {
    // A string variable is storage of its own, so its bare name is already an address. That is why
    // the code that passes variables by address leaves out the "&" for strings.
    if (type == StringTypeIndex) out << "static char " << name << "[STRLEN];\n";
    else out << "static " << TypeName(type) << " " << name << ";\n";
}

// The value of a simulation function arrives as text.
void PrintSimulValueAssignment(std::ostream &out, const Index &type, const std::string &target) {
    // The converter stores through its first argument. For a type named integer and a target V3
    // this gives "_text_to_integer(&V3,__V);". The semicolon and line end are included, unlike
    // with PrintAssignmentWithString, after which the callers write them.
    out << "_text_to_" << TypeName(type) << (type == StringTypeIndex ? "(" : "(&") << target << ",__V);\n";
}

void PrintWriteVariable(std::ostream &out, const Index &variable) {
    out << "__WriteVariable(" << variable.Value() << ");\n";
}

// The plain input function of a signal, or with simulation its twin that takes the value as text.
void PrintInputFunction(std::ostream &out, const Settings &settings, const Signal &s, bool simulation) {
    // PrintExecInfos builds the same "IS_" name to point an exec status at this function, so the
    // two must change together.
    const std::string name = simulation ? I(settings, std::string("IS_") + s.name) : InputFunctionName(settings, s);
    const std::string type = simulation ? std::string(StringTypeCName) : s.pure ? std::string() : TypeName(s.type);
    // A pure signal carries no value, so even its simulation twin takes no argument and the type
    // is not used.
    if (s.pure) {
        out << "void " << name << " () {\n";
    } else if (settings.ansiC) {
        out << "void " << name << " (" << type << " __V) {\n";
    } else {
        out << "void " << name << " (__V) " << type << " __V; {\n";
    }
    // The value of a multiple signal is combined rather than simply stored, so its text is first
    // converted into a typed temporary. The declaration is written ahead of the statements, as C89
    // requires.
    if (simulation && s.multiple) {
        if (s.type == StringTypeIndex) out << "static char __SV[STRLEN];\n";
        else out << "static " << TypeName(s.type) << " __SV;\n";
    }
    if (!s.pure) {
        // The test is on the settings, not on which twin is being written: in a simulation module
        // the plain function reports its write too.
        if (settings.simul) PrintWriteVariable(out, s.variable);
        if (simulation && s.multiple) {
            PrintSimulValueAssignment(out, s.type, "__SV");
            PrintCombinationWithString(out, s.index, "__SV");
            out << ";\n";
        } else if (simulation) {
            PrintSimulValueAssignment(out, s.type, VariableName(s.variable));
        } else {
            if (s.multiple) PrintCombinationWithString(out, s.index, "__V");
            else PrintAssignmentWithString(out, s.type, VariableName(s.variable), "__V");
            out << ";\n";
        }
    }
    if (!s.multiple) {
        PrintAssignmentWithString(out, BooleanTypeIndex, VariableName(s.boolean), TrueName);
        out << ";\n";
    }
    out << "}\n";
}

// With simulation the simulator stores the sensors' values, through the static simulation
// function. Nothing in the module calls the plain one: it is external, for the user's C, since an
// unused static function is a warning of every C compiler.
void PrintSimulSensorInputFunction(std::ostream &out, const Settings &settings, const Signal &s, bool simulation) {
    const std::string name = simulation ? I(settings, std::string("IS_") + s.name) : InputFunctionName(settings, s);
    const std::string type = simulation ? std::string(StringTypeCName) : TypeName(s.type);
    const char *head = simulation ? "static void " : "void ";
    if (settings.ansiC) out << head << name << " (" << type << " __V) {\n";
    else out << head << name << " (__V) " << type << " __V; {\n";
    // Unlike an input function, this one stores a value and sets no boolean.
    PrintWriteVariable(out, s.variable);
    // The conversion already ends its own statement, so the semicolon written next is an empty
    // statement after it; the plain assignment needs that semicolon.
    if (simulation) PrintSimulValueAssignment(out, s.type, VariableName(s.variable));
    else PrintAssignmentWithString(out, s.type, VariableName(s.variable), "__V");
    out << ";\n}\n";
}

}  // namespace

void PrintExternDeclarations(std::ostream &out, const Settings &settings) {
    Module *m = TheModulePointer;
    out << "/* EXTERN DECLARATIONS */\n\n";
    if (settings.simul) PrintExternSimulationDeclarations(out, settings);
    // This macro drops the constants, functions and procedures together, and each group has a
    // macro of its own inside it. The sensor and output functions below stand outside it, each
    // under a test of its own name.
    out << "#ifndef _NO_EXTERN_DEFINITIONS\n";
    if (int n = TableCount(m->constants)) {
        out << "#ifndef _NO_CONSTANT_DEFINITIONS\n";
        for (int i = 0; i < n; ++i) {
            Constant *c = m->constants->Get(i);
            // A constant with a value is defined as a static by PrintStandardInitializedConstants,
            // and an extern of the same name would clash with that.
            if (!c || c->value) continue;
            Guarded(out, c->name, [&] { out << "extern " << TypeName(c->type) << " " << c->name << ";\n"; });
        }
        out << "#endif\n";
    }
    if (int n = TableCount(m->functions)) {
        out << "#ifndef _NO_FUNCTION_DEFINITIONS\n";
        for (int i = 0; i < n; ++i) {
            Function *f = m->functions->Get(i);
            if (!f) continue;
            Guarded(out, f->name,
                    [&] { PrintExternFunction(out, settings, f->name, TypeName(f->result), TypeNames(f->arguments)); });
        }
        out << "#endif\n";
    }
    if (int n = TableCount(m->procedures)) {
        out << "#ifndef _NO_PROCEDURE_DEFINITIONS\n";
        for (int i = 0; i < n; ++i) {
            Procedure *p = m->procedures->Get(i);
            if (!p) continue;
            std::string name = ProcedureName(Index(i, 0));
            std::vector<std::string> types = TypeNames(p->references, true), values = TypeNames(p->values);
            // References come first, as pointers, then values. In ANSI, a procedure p with one
            // integer reference and two integer values gives "extern void p(integer* ,integer
            // ,integer);".
            types.insert(types.end(), values.begin(), values.end());
            Guarded(out, name, [&] { PrintExternFunction(out, settings, name, "void", types); });
        }
        out << "#endif\n";
    }
    out << "#endif\n";
    // With simulation the simulator gives the sensors' values: no sensor function is called.
    for (int i = 0; i < TableCount(m->signals) && !settings.simul; ++i) {
        Signal *s = m->signals->Get(i);
        if (!s || !s->sensor) continue;
        out << "#ifndef " << SensorFunctionName(settings, *s) << "\n";
        PrintExternFunction(out, settings, SensorFunctionName(settings, *s), TypeName(s->type), {});
        out << "#endif\n";
    }
    // The output functions are the user's: declared here, the C compiles alone, before or without
    // the user's definitions (a macro of that name, the user's, replaces the declaration). The old
    // style takes no argument types, so that a definition in that style (a float parameter promoted
    // to double) agrees with it. With simulation the reaction calls them only when asked to.
    bool first = true;
    for (int i = 0; i < TableCount(m->signals); ++i) {
        Signal *s = m->signals->Get(i);
        if (!s || !s->output || !s->name) continue;
        // Opened at the first output found, so a module without outputs gets no empty conditional.
        // The flag first then tells the end of the function whether there is one to close.
        if (first && settings.simul) out << "#ifdef __OUTPUT\n";
        first = false;
        const std::string name = OutputFunctionName(settings, *s);
        out << "#ifndef " << name << "\n";
        if (s->pure) PrintExternFunction(out, settings, name, "void", {});
        else PrintExternFunction(out, settings, name, "void", {TypeName(s->type)});
        out << "#endif\n";
    }
    if (!first && settings.simul) out << "#endif\n";
}

int PrintStandardInitializedConstants(std::ostream &out, const Settings &settings, const Usage &usage) {
    Module *m = TheModulePointer;
    int count = 0;
    out << "/* INITIALIZED CONSTANTS */\n";
    for (int i = 0; i < TableCount(m->constants); ++i) {
        Constant *c = m->constants->Get(i);
        if (!c || !c->value) continue;
        // Counted before the usage test: with three valued constants, one of them unused, two
        // lines are written and 3 is returned.
        ++count;
        if (!usage.Constant(c->index)) continue;
        out << "static " << TypeName(c->type) << " " << c->name << " = ";
        PrintExpression(out, settings, *c->value);
        out << ";\n";
    }
    return count;
}

void PrintStandardMemoryAllocation(std::ostream &out, const Settings &settings, const Usage &usage) {
    Module *m = TheModulePointer;
    out << "/* MEMORY ALLOCATION */\n\n";
    for (int i = 0; i < TableCount(m->variables); ++i)
        if (Variable *v = m->variables->Get(i); v && usage.Variable(v->index))
            PrintStaticVariable(out, v->type, VariableName(v->index));
    out << "\n";
    for (int i = 0; i < TableCount(m->execs); ++i) {
        Exec *exec = m->execs->Get(i);
        if (!exec) continue;
        // Reference copies are not filtered by usage, because the start function of the exec
        // passes the address of each one. The position restarts at 0 for each exec and must count
        // as k does in PrintExecInfos, or the names would differ.
        IndexListIterator types(TaskOfIndex(exec->task)->references);
        int position = 0;
        while (Index *t = types()) PrintStaticVariable(out, *t, StaticTaskVariableName(exec->task, exec->index, position++));
    }
    if (settings.simul) PrintListDeclarations(out, settings);
}

void PrintSensorReaders(std::ostream &out, const Settings &settings, const Usage &usage) {
    Module *m = TheModulePointer;
    // With simulation the loop ends before its first turn, as the values are then stored by the
    // sensor input functions.
    for (int i = 0; i < TableCount(m->signals) && !settings.simul; ++i) {
        Signal *s = m->signals->Get(i);
        if (!s || !s->sensor || !usage.Sensor(s->index)) continue;
        // The signal's boolean serves as the "already read" mark. The reader sets it and never
        // clears it, so the kept value is returned until other code resets the mark.
        const std::string value = VariableName(s->variable), read = VariableName(s->boolean);
        out << "static " << TypeName(s->type) << " " << SensorReaderName(*s) << " (" << (settings.ansiC ? "void" : "")
            << ") {\nif (!" << read << ") {\n";
        PrintAssignmentWithString(out, BooleanTypeIndex, read, TrueName);
        out << ";\n";
        PrintAssignmentWithString(out, s->type, value, SensorFunctionName(settings, *s) + "()");
        out << ";\n}\nreturn " << value << ";\n}\n";
    }
}

void PrintInputFunctions(std::ostream &out, const Settings &settings) {
    Module *m = TheModulePointer;
    out << "/* INPUT FUNCTIONS */\n\n";
    for (int i = 0; i < TableCount(m->signals); ++i) {
        Signal *s = m->signals->Get(i);
        // Return signals of execs get input functions as well; the exec status structures point to
        // them.
        if (!s || !(s->input || s->ret)) continue;
        PrintInputFunction(out, settings, *s, false);
        if (settings.simul) PrintInputFunction(out, settings, *s, true);
    }
    if (!settings.simul) return;
    for (int i = 0; i < TableCount(m->signals); ++i) {
        Signal *s = m->signals->Get(i);
        if (!s || !s->sensor) continue;
        PrintSimulSensorInputFunction(out, settings, *s, false);
        PrintSimulSensorInputFunction(out, settings, *s, true);
    }
}

void PrintExecInfos(std::ostream &out, const Settings &settings) {
    Module *m = TheModulePointer;
    int execs = TableCount(m->execs);
    out << "/* FUNCTIONS RETURNING NUMBER OF EXEC */\n\n";
    out << "int " << I(settings, "number_of_execs") << " () {\nreturn (" << execs << ");\n}\n";
    for (int i = 0; i < TableCount(m->tasks); ++i)
        if (Task *t = m->tasks->Get(i))
            out << "int " << I(settings, std::string("number_of_execs_of_") + t->name) << " () {\nreturn ("
                << t->numberOfExecs << ");\n}\n";
    out << "\n";
    // Without execs the counting functions are still written, but no status, array or start
    // function follows.
    if (execs == 0) return;
    out << "/* EXEC STATUS */\n\n";
    for (int i = 0; i < execs; ++i) {
        Exec *exec = m->execs->Get(i);
        Signal *r = SignalOfIndex(exec->returnSignal);
        // Declared ahead because the status initialiser below takes the function's address, while
        // its definition comes last.
        out << "void " << CallStartFunctionName(settings, *r) << "();\n";
        // The initialiser is positional and must follow the field order of __ExecStatus. For i = 3
        // and ordinal 1 it reads six zeros, then 3, 1, the start function and the input function,
        // which with simulation is the twin that takes text.
        out << "__ExecStatus " << ExecStatusVariableName(settings, exec->index) << " = {0,0,0,0,0,0," << i << ","
            << exec->ordinal << "," << CallStartFunctionName(settings, *r) << ","
            << (settings.simul ? I(settings, std::string("IS_") + r->name) : InputFunctionName(settings, *r)) << "};\n";
    }
    // A null pointer ends the array, so a reader can walk it without the count; the arrays for
    // single tasks below end the same way.
    out << "__ExecStatus *" << I(settings, "exec_status_array") << "[] = {";
    for (int i = 0; i < execs; ++i) out << "&" << ExecStatusVariableName(settings, Index(i, 0)) << ",\n";
    out << "(__ExecStatus*)NULL};\n";
    for (int i = 0; i < TableCount(m->tasks); ++i) {
        Task *t = m->tasks->Get(i);
        if (!t) continue;
        out << "__ExecStatus *" << I(settings, std::string("exec_status_array_of_") + t->name) << "[] = {";
        // Goes from the task's return signals to their execs, so the entries follow the order of
        // that list. A task without any gets an array holding just the null pointer.
        IndexListIterator next(t->returnSignals);
        while (Index *r = next()) out << "&" << ExecStatusVariableName(settings, SignalOfIndex(*r)->exec) << ",\n";
        out << "(__ExecStatus*)NULL};\n";
    }
    out << "\n/* FUNCTIONS CALLING USER START FUNCTION */\n\n";
    for (int i = 0; i < execs; ++i) {
        Exec *exec = m->execs->Get(i);
        Task *t = TaskOfIndex(exec->task);
        Signal *r = SignalOfIndex(exec->returnSignal);
        // The head is old style whatever the settings. The user's start function arrives as pStart
        // and is called with references, then values, then the status.
        out << "void " << CallStartFunctionName(settings, *r) << "(pStart) void (*pStart)(); {\n (*pStart)(";
        IndexListIterator types(t->references);
        int k = 0;
        while (Index *type = types()) {
            out << (k ? "," : "") << (*type == StringTypeIndex ? "" : "&")
                << StaticTaskVariableName(exec->task, exec->index, k);
            ++k;
        }
        if (!exec->values->Empty()) {
            if (k > 0) out << ",";
            PrintExpressionList(out, settings, *exec->values, ",");
        }
        // The comma is needed only if an argument came before. One integer reference and one value
        // give "(&ref,value,&status)"; an exec with neither gives "(&status)".
        if (k + exec->values->Length() > 0) out << ",";
        out << "&" << ExecStatusVariableName(settings, exec->index) << ");\n}\n\n";
    }
}
