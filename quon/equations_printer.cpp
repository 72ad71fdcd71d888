#include "quon/equations_printer.h"

#include "common/action.h"
#include "common/equation.h"
#include "quon/expression_printer.h"
#include "quon/names.h"
#include "quon/options.h"

void PrintRegisterArrayDeclaration(std::ostream &out, const EquationTable &table) {
    int n = table.NumberOfEquations(), r = table.NumberOfRegisters();
    out << "static __SSC_BIT_TYPE " << P("R") << "[" << r << "] = {";
    for (int i = n - r; i < n; ++i) {
        if (i > n - r) out << ",\n ";
        PrintExpression(out, static_cast<const RegisterEquation *>(table.Get(i))->InitialValue());
    }
    out << "};\n";
}

void PrintEquations(std::ostream &out, const EquationTable &table) {
    for (int i = 0; i < table.NumberOfEquations(); ++i) {
        const Equation &e = *table.Get(i);
        if (e.IsWireEquation()) {
            if (e.IsInlined()) continue;
            out << EquationCName(e) << " = ";
            PrintExpression(out, *e.ArgumentExpression());
            out << ";\n";
        } else if (e.IsActionEquation()) {
            const std::string name = ActionName(static_cast<const ActionEquation &>(e).GetAction().GetIndex());
            out << "if (";
            PrintExpression(out, *e.ArgumentExpression());
            out << ") {\n" << name << (InlineFlag ? "" : "()") << ";\n";
            out << "#ifdef TRACE_ACTION\nfprintf(stderr, \"" << name << "\\n\");\n#endif\n}\n";
        } else if (!static_cast<const RegisterEquation &>(e).IsSynonym()) {
            out << EquationCName(e) << " = ";
            PrintExpression(out, *e.ArgumentExpression());
            out << ";\n";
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
