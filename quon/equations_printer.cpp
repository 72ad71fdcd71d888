#include "quon/equations_printer.h"

#include <algorithm>
#include <string>

#include "common/action.h"
#include "common/equation.h"
#include "quon/expression_printer.h"
#include "quon/names.h"
#include "quon/options.h"
#include "tessil/plain_write.h"

void PrintRegisterArrayDeclaration(std::ostream &out, const EquationTable &table) {
    int n = table.NumberOfEquations(), r = table.NumberOfRegisters();
    out << "static __SSC_BIT_TYPE " << P("R") << "[" << r << "] = {";
    for (int i = n - r; i < n; ++i) {
        if (i > n - r) out << ",\n ";
        PrintExpression(out, static_cast<const RegisterEquation *>(table.Get(i))->InitialValue());
    }
    out << "};\n";
}

namespace {

// With simulation: the signals that an equation emits when it is on.
void PrintEmitted(std::ostream &out, const Equation &e, const std::string &condition) {
    const IndexList &emitted = e.Pragmas().GetEmittedList();
    if (emitted.Empty()) return;
    out << "if (" << condition << ") {\n";
    IndexListIterator next(emitted);
    while (Index *s = next()) out << "__AppendToList(" << P("EmittedList") << "," << s->Value() << ");\n";
    out << "}\n";
}

}  // namespace

void PrintRegisterUpdate(std::ostream &out, const EquationTable &table) {
    for (int i = table.NumberOfEquations() - table.NumberOfRegisters(); i < table.NumberOfEquations(); ++i)
        PrintEmitted(out, *table.Get(i), EquationCName(*table.Get(i)));
}

void PrintHaltingTest(std::ostream &out, const EquationTable &table) {
    if (table.HaltIndex().IsUndefined()) return;
    out << "if (!";
    PrintExpression(out, *table.Halting());
    out << ") { __AppendToList(" << P("HaltList") << "," << table.HaltIndex().Value() << "); }\n";
}

void PrintEquations(std::ostream &out, const EquationTable &table) {
    PrintEquationRange(out, table, 0, table.NumberOfEquations());
}

namespace {

// Plain writes: a module prints millions of equations, and a formatted insertion costs several
// times what the text does.
void Put(std::ostream &out, const char *text) { tessil::PutText(out, text); }
void Put(std::ostream &out, const std::string &text) { tessil::Put(out, text.data(), text.size()); }

}  // namespace

void PrintEquationRange(std::ostream &out, const EquationTable &table, int from, int to) {
    for (int i = from; i < to; ++i) {
        const Equation &e = *table.Get(i);
        if (e.IsWireEquation()) {
            if (!e.IsInlined()) {
                Put(out, EquationCName(e));
                Put(out, " = ");
                PrintEquationArgument(out, e);
                Put(out, ";\n");
            }
            if (SimulFlag)
                PrintEmitted(out, e, e.IsInlined() ? EquationArgumentText(e) : EquationCName(e));
        } else if (e.IsActionEquation()) {
            const Index &action = static_cast<const ActionEquation &>(e).GetAction().GetIndex();
            const std::string name = ActionName(action);
            Put(out, "if (");
            PrintEquationArgument(out, e);
            Put(out, ") {\n");
            if (SimulFlag) {
                Put(out, "__CheckVariables(");
                Put(out, P("CheckArray"));
                Put(out, "[");
                tessil::PutNumber(out, static_cast<long long>(action.Value()));
                Put(out, "]);");
            }
            Put(out, name);
            Put(out, InlineFlag ? ";\n" : "();\n");
            Put(out, "#ifdef TRACE_ACTION\nfprintf(stderr, \"");
            Put(out, name);
            Put(out, "\\n\");\n#endif\n}\n");
        } else {
            auto &r = static_cast<const RegisterEquation &>(e);
            if (!r.IsSynonym()) {
                Put(out, EquationCName(e));
                Put(out, " = ");
                PrintEquationArgument(out, e);
                Put(out, ";\n");
            }
            if (SimulFlag && r.HaltIndex().IsDefined())
                out << "if (" << EquationCName(e) << ") { __AppendToList(" << P("HaltList") << ","
                    << r.HaltIndex().Value() << "); }\n";
        }
    }
}

void PrintRegisterInitialization(std::ostream &out, const EquationTable &table) {
    for (int i = table.GetNumberOfRealWires(); i < table.NumberOfEquations(); ++i) {
        const RegisterEquation &r = static_cast<const RegisterEquation &>(*table.Get(i));
        out << EquationCName(r) << " = ";
        PrintExpression(out, r.InitialValue());
        out << ";\n";
    }
}

int PrintEquationChunks(std::ostream &out, const EquationTable &table) {
    const int n = table.NumberOfEquations();
    if (n <= EquationChunkSize) return 0;
    int chunks = 0;
    for (int from = 0; from < n; from += EquationChunkSize, ++chunks) {
        const std::string name = P("equations_" + std::to_string(chunks)), result = VoidName();
        out << "static " << (result.empty() ? "" : result + " ") << name;
        if (AnsiCFlag) out << " (__SSC_BIT_TYPE *E) {\n";
        else out << " (E) __SSC_BIT_TYPE *E; {\n";
        PrintEquationRange(out, table, from, std::min(n, from + EquationChunkSize));
        out << "}\n";
    }
    out << "\n";
    return chunks;
}

void PrintEquationChunkCalls(std::ostream &out, int chunks) {
    for (int k = 0; k < chunks; ++k) out << P("equations_" + std::to_string(k)) << "(E);\n";
}
