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

void PrintRegisterArrayDeclaration(std::ostream &out, const Settings &settings, const EquationTable &table) {
    int n = table.NumberOfEquations(), r = table.NumberOfRegisters();
    // A machine without registers has no array: ISO C has no array of no element.
    if (r == 0) return;
    out << "static __SSC_BIT_TYPE " << P("R") << "[" << r << "] = {";
    for (int i = n - r; i < n; ++i) {
        if (i > n - r) out << ",\n ";
        PrintExpression(out, settings, static_cast<const RegisterEquation *>(table.Get(i))->InitialValue());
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

void PrintHaltingTest(std::ostream &out, const Settings &settings, const EquationTable &table) {
    if (table.HaltIndex().IsUndefined()) return;
    out << "if (!";
    PrintExpression(out, settings, *table.Halting());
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
void PrintWireArrayFunctionHead(std::ostream &out, const Settings &settings, const std::string &result,
                                const std::string &name) {
    Put(out, "static __SSC_FUNCTION_SECTION(");
    Put(out, name);
    Put(out, ") ");
    if (!result.empty()) {
        Put(out, result);
        Put(out, " ");
    }
    Put(out, name);
    Put(out, settings.ansiC ? " (__SSC_BIT_TYPE *E) {\n" : " (E) __SSC_BIT_TYPE *E; {\n");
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

// How deep the cutting goes into operands that are themselves long chains in parentheses, and how
// many parentheses or negations around such a chain it looks through.
constexpr int ChainNesting = 4;

// Joins the operands of a chain by its operator: runs of operands of at most ChainTextLength bytes
// become functions of their own, runs of runs likewise, until the chain fits.
std::string JoinRuns(const Settings &settings, const Sink &sink, std::vector<std::string> items,
                     const std::string &separator) {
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
                PrintWireArrayFunctionHead(sink.functions, settings, "__SSC_BIT_TYPE", name);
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
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) joined += separator;
        joined += items[i];
    }
    return joined;
}

// Where the parenthesis at open closes in the text of an expression (string literals passed
// over), or npos.
std::size_t Closing(const std::string &t, std::size_t open, std::size_t end) {
    int depth = 0;
    for (std::size_t i = open; i < end; ++i) {
        const char c = t[i];
        if (c == '"' || c == '\'') {
            for (++i; i < end && t[i] != c; ++i)
                if (t[i] == '\\') ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// The text of an argument, or of an operand of a chain, with the long chains at its top cut into
// runs: an argument's own chain, and an operand's chain of the other operator in parentheses and
// negations (as the expression printer writes an operand of another infix operator, and a
// negation), at most ChainNesting deep.
std::string CutChains(const Settings &settings, const Sink &sink, const std::string &t, int nesting) {
    if (t.size() <= ChainTextLength || nesting > ChainNesting) return t;
    std::size_t b = 0, e = t.size();
    int wrappers = 0;
    while (wrappers < ChainNesting) {
        const std::size_t open = t.compare(b, 2, "!(") == 0 ? b + 1 : b;
        if (t[open] != '(' || Closing(t, open, e) != e - 1) break;
        b = open + 1;
        --e;
        ++wrappers;
    }
    if (wrappers == 0 && nesting > 0) return t;
    // The operands of the chain at the top of what the parentheses hold; one operator only, since
    // the printer puts parentheses around an operand of another.
    std::vector<std::string> items;
    std::string separator;
    std::size_t from = b;
    for (std::size_t i = b; i + 1 < e; ++i) {
        const char c = t[i];
        if (c == '(' || c == '"' || c == '\'') {
            const std::size_t close = c == '(' ? Closing(t, i, e) : std::string::npos;
            if (c == '(' && close == std::string::npos) return t;
            if (c != '(') {
                for (++i; i < e && t[i] != c; ++i)
                    if (t[i] == '\\') ++i;
            } else {
                i = close;
            }
        } else if ((c == '|' || c == '&') && t[i + 1] == c) {
            if (!separator.empty() && separator[0] != c) return t;
            separator.assign(2, c);
            items.push_back(CutChains(settings, sink, t.substr(from, i - from), nesting + 1));
            from = i + 2;
            ++i;
        }
    }
    if (items.empty()) return t;
    items.push_back(CutChains(settings, sink, t.substr(from, e - from), nesting + 1));
    return t.substr(0, b) + JoinRuns(settings, sink, std::move(items), separator) + t.substr(e);
}

// Prints an equation's argument. A long chain of "&&" or "||" is cut into runs of operands, each
// the result of a function of its own, and the runs are joined by the same operator (JoinRuns).
// The operators' short circuit evaluates the runs, and the operands in them, exactly as it would
// the whole chain, so tests with side effects run as they did. gcc's optimiser takes much more
// than linear time on one huge expression, as on one huge function.
void PrintArgument(const Settings &settings, const Sink &sink, const Equation &e) {
    static std::ostringstream text;
    text.str(std::string());
    PrintEquationArgument(text, settings, e);
    const std::string argument = text.str();
    Put(sink.statements, argument.size() > ChainTextLength ? CutChains(settings, sink, argument, 0) : argument);
}

void PrintEquationRange(const Settings &settings, const Sink &sink, const EquationTable &table, int from, int to) {
    std::ostream &out = sink.statements;
    for (int i = from; i < to; ++i) {
        const Equation &e = *table.Get(i);
        if (e.IsWireEquation()) {
            if (!e.IsInlined()) {
                Put(out, EquationCName(e));
                Put(out, " = ");
                PrintArgument(settings, sink, e);
                Put(out, ";\n");
            }
            if (settings.simul)
                PrintEmitted(out, e, e.IsInlined() ? EquationArgumentText(settings, e) : EquationCName(e));
        } else if (e.IsActionEquation()) {
            const Index &action = static_cast<const ActionEquation &>(e).GetAction().GetIndex();
            const std::string name = ActionName(action);
            Put(out, "if (");
            PrintArgument(settings, sink, e);
            Put(out, ") {\n");
            if (settings.simul) {
                Put(out, "__CheckVariables(");
                Put(out, P("CheckArray"));
                Put(out, "[");
                tessil::PutNumber(out, static_cast<long long>(action.Value()));
                Put(out, "]);");
            }
            Put(out, name);
            Put(out, settings.inlineCode ? ";\n" : "();\n");
            Put(out, "#ifdef TRACE_ACTION\nfprintf(stderr, \"");
            Put(out, name);
            Put(out, "\\n\");\n#endif\n}\n");
        } else {
            auto &r = static_cast<const RegisterEquation &>(e);
            if (!r.IsSynonym()) {
                Put(out, EquationCName(e));
                Put(out, " = ");
                PrintArgument(settings, sink, e);
                Put(out, ";\n");
            }
            if (settings.simul && r.HaltIndex().IsDefined())
                out << "if (" << EquationCName(e) << ") { __AppendToList(" << P("HaltList") << ","
                    << r.HaltIndex().Value() << "); }\n";
        }
    }
}

}  // namespace

void PrintRegisterInitialization(std::ostream &out, const Settings &settings, const EquationTable &table) {
    for (int i = table.GetNumberOfRealWires(); i < table.NumberOfEquations(); ++i) {
        const RegisterEquation &r = static_cast<const RegisterEquation &>(*table.Get(i));
        out << EquationCName(r) << " = ";
        PrintExpression(out, settings, r.InitialValue());
        out << ";\n";
    }
}

int PrintEquationFunctions(std::ostream &out, const Settings &settings, const EquationTable &table,
                           std::ostream &body, bool &passesWires) {
    const int n = table.NumberOfEquations();
    int chains = 0;
    bool sectionMacro = false;
    if (n <= EquationChunkSize) {
        PrintEquationRange(settings, Sink{body, out, chains, sectionMacro}, table, 0, n);
        passesWires = chains > 0;
        return 0;
    }
    passesWires = true;
    int chunks = 0;
    std::ostringstream statements;
    PrintFunctionSectionMacro(out, sectionMacro);
    for (int from = 0; from < n; from += EquationChunkSize, ++chunks) {
        // The chunk's chains go before it: its statements wait until they are written.
        statements.str(std::string());
        const Sink sink{statements, out, chains, sectionMacro};
        PrintEquationRange(settings, sink, table, from, std::min(n, from + EquationChunkSize));
        PrintWireArrayFunctionHead(out, settings, VoidName(), P("equations_" + std::to_string(chunks)));
        Put(out, statements.str());
        // A chunk of register updates alone reads no wire.
        Put(out, "(void)E;\n}\n");
    }
    Put(out, "\n");
    return chunks;
}

void PrintEquationChunkCalls(std::ostream &out, int chunks) {
    for (int k = 0; k < chunks; ++k) out << P("equations_" + std::to_string(k)) << "(E);\n";
}
