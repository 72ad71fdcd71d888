#include "quon/equations_printer.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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

namespace {

// Plain writes: a module prints millions of equations, and a formatted insertion costs several
// times what the text does.
void Put(std::ostream &out, const char *text) { tessil::PutText(out, text); }
void Put(std::ostream &out, const std::string &text) { tessil::Put(out, text.data(), text.size()); }

// The functions of the equations each go into a text section of their own where the compiler
// has named sections (gcc's assembler takes much more than linear time to lay out one section of
// thousands of functions, each with its jumps and aligned labels). The file may define the macro
// first, empty, to keep them in one.
const char *const FunctionSectionText[] = {
    "#ifndef __SSC_FUNCTION_SECTION",
    "#if defined(__GNUC__) && defined(__ELF__)",
    "#define __SSC_FUNCTION_SECTION(NAME) __attribute__((section(\".text.\" #NAME)))",
    "#else",
    "#define __SSC_FUNCTION_SECTION(NAME)",
    "#endif",
    "#endif",
    nullptr,
};

// The opening of a static function of the module that takes the reaction's wire array.
void PrintWireArrayFunctionHead(std::ostream &out, const std::string &result, const std::string &name) {
    Put(out, "static __SSC_FUNCTION_SECTION(");
    Put(out, name);
    Put(out, ") ");
    if (!result.empty()) {
        Put(out, result);
        Put(out, " ");
    }
    Put(out, name);
    Put(out, AnsiCFlag ? " (__SSC_BIT_TYPE *E) {\n" : " (E) __SSC_BIT_TYPE *E; {\n");
}

// Where the statements go, and where the functions of long chains go: before the function
// that holds the statements, numbered from 0 in each module.
struct Sink {
    std::ostream &statements;
    std::ostream &functions;
    int &chains;
    bool &sectionMacro;  // written before the module's functions
};

// Before the first function of the module's equations.
void PrintFunctionSectionMacro(std::ostream &out, bool &written) {
    if (written) return;
    written = true;
    for (const char *const *line = FunctionSectionText; *line; ++line) {
        Put(out, *line);
        Put(out, "\n");
    }
}

// An argument of at most this many operands prints as one expression, as do longer ones whose
// text is short enough.
constexpr int ChainOperandsInPlace = 64;

// Prints an equation's argument. A long chain of "&&" or "||" is cut into runs of operands of at
// most ChainTextLength bytes, each the result of a function of its own, and the runs are joined by
// the same operator; runs of runs likewise, until the chain fits. The operator's short circuit
// evaluates the runs, and the operands in them, exactly as it would the whole chain, so tests
// with side effects run as they did. gcc's optimiser takes much more than linear time on one
// huge expression, as on one huge function.
void PrintArgument(const Sink &sink, const Equation &e) {
    static std::vector<std::string> items;
    const char *chain = EquationChainOperands(e, ChainOperandsInPlace, items);
    if (!chain) {
        PrintEquationArgument(sink.statements, e);
        return;
    }
    const std::string separator = chain;
    std::size_t length = 0;
    for (const std::string &item : items) length += item.size() + separator.size();
    while (length > ChainTextLength) {
        std::vector<std::string> runs;
        length = 0;
        for (size_t i = 0; i < items.size();) {
            size_t j = i + 1, run = items[i].size();
            while (j < items.size() && run + separator.size() + items[j].size() <= ChainTextLength)
                run += separator.size() + items[j++].size();
            if (j == i + 1) {
                runs.push_back(std::move(items[i]));
            } else {
                PrintFunctionSectionMacro(sink.functions, sink.sectionMacro);
                const std::string name = P("chain_" + std::to_string(sink.chains++));
                PrintWireArrayFunctionHead(sink.functions, "__SSC_BIT_TYPE", name);
                Put(sink.functions, "return ");
                for (size_t k = i; k < j; ++k) {
                    if (k > i) Put(sink.functions, separator);
                    Put(sink.functions, items[k]);
                }
                Put(sink.functions, ";\n}\n");
                runs.push_back(name + "(E)");
            }
            length += runs.back().size() + (runs.size() > 1 ? separator.size() : 0);
            i = j;
        }
        // Operands too long to join with any neighbour stay as they are.
        const bool shorter = runs.size() < items.size();
        items = std::move(runs);
        if (!shorter) break;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) Put(sink.statements, separator);
        Put(sink.statements, items[i]);
    }
}

void PrintEquationRange(const Sink &sink, const EquationTable &table, int from, int to) {
    std::ostream &out = sink.statements;
    for (int i = from; i < to; ++i) {
        const Equation &e = *table.Get(i);
        if (e.IsWireEquation()) {
            if (!e.IsInlined()) {
                Put(out, EquationCName(e));
                Put(out, " = ");
                PrintArgument(sink, e);
                Put(out, ";\n");
            }
            if (SimulFlag)
                PrintEmitted(out, e, e.IsInlined() ? EquationArgumentText(e) : EquationCName(e));
        } else if (e.IsActionEquation()) {
            const Index &action = static_cast<const ActionEquation &>(e).GetAction().GetIndex();
            const std::string name = ActionName(action);
            Put(out, "if (");
            PrintArgument(sink, e);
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
                PrintArgument(sink, e);
                Put(out, ";\n");
            }
            if (SimulFlag && r.HaltIndex().IsDefined())
                out << "if (" << EquationCName(e) << ") { __AppendToList(" << P("HaltList") << ","
                    << r.HaltIndex().Value() << "); }\n";
        }
    }
}

}  // namespace

void PrintRegisterInitialization(std::ostream &out, const EquationTable &table) {
    for (int i = table.GetNumberOfRealWires(); i < table.NumberOfEquations(); ++i) {
        const RegisterEquation &r = static_cast<const RegisterEquation &>(*table.Get(i));
        out << EquationCName(r) << " = ";
        PrintExpression(out, r.InitialValue());
        out << ";\n";
    }
}

int PrintEquationFunctions(std::ostream &out, const EquationTable &table, std::ostream &body) {
    const int n = table.NumberOfEquations();
    int chains = 0;
    bool sectionMacro = false;
    if (n <= EquationChunkSize) {
        PrintEquationRange(Sink{body, out, chains, sectionMacro}, table, 0, n);
        return 0;
    }
    int chunks = 0;
    std::ostringstream statements;
    PrintFunctionSectionMacro(out, sectionMacro);
    for (int from = 0; from < n; from += EquationChunkSize, ++chunks) {
        // The chunk's chains go before it: its statements wait until they are written.
        statements.str(std::string());
        const Sink sink{statements, out, chains, sectionMacro};
        PrintEquationRange(sink, table, from, std::min(n, from + EquationChunkSize));
        PrintWireArrayFunctionHead(out, VoidName(), P("equations_" + std::to_string(chunks)));
        Put(out, statements.str());
        Put(out, "}\n");
    }
    Put(out, "\n");
    return chunks;
}

void PrintEquationChunkCalls(std::ostream &out, int chunks) {
    for (int k = 0; k < chunks; ++k) out << P("equations_" + std::to_string(k)) << "(E);\n";
}
