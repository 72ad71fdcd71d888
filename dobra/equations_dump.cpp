/*
 * Writes the equation section of a module: the wire array, the registers with their initial
 * values, the equations in table order and the termination condition. PrintEquationSection runs
 * the three numbered parts through PrintSubSection, which calls PrintEquation for the third.
 * Expressions go through the expression printer while the equation operators are switched on, and
 * that switch is global, so it is turned back at the end.
 */
#include "dobra/equations_dump.h"

#include <string>

#include "common/action.h"
#include "common/equation.h"
#include "common/frame.h"
#include "common/module.h"
#include "dobra/actions_dump.h"
#include "dobra/expression_printer.h"
#include "dobra/layout.h"
#include "dobra/names.h"
#include "dobra/options.h"
#include "tessil/hooks.h"

namespace dobra {

namespace {

// Does nothing without LaTeX; PrintSubSection pairs it with EndVerbatim around the body, after the
// section title.
void BeginVerbatim(std::ostream &out, const Options &options) {
    if (!options.latex) return;
    out << "\\begin{verbatim}";
    newline(out);
}

void EndVerbatim(std::ostream &out, const Options &options) {
    if (!options.latex) return;
    out << "\\end{verbatim}";
    newline(out);
}

// The signals an equation emits, with -emitted: outputs, locals and exceptions that have a name.
void PrintEmittedList(std::ostream &out, const Options &options, const Equation &e) {
    if (!options.emitted) return;
    Pragma *pragma = e.Pragmas().GetPragmaOfKind(Pragma::EmittedPragmaKind);
    if (!pragma) return;
    const IndexList &emitted = static_cast<const IndexListPragma *>(pragma)->GetIndexList();
    if (emitted.Length() == 0) return;
    IncrIndentation(3);
    Indentation(out);
    out << "(==> " << "emitted: ";
    // The width of "(==> emitted: ", 5 characters and 9, so that wrapped names line up under the
    // first. Both margins are taken back below.
    IncrIndentation(14);
    bool first = true;
    IndexListIterator next(emitted);
    while (Index *signal = next()) {
        const Signal &s = *SignalOfIndex(signal->Value());
        if (!((s.output || s.local || s.exception) && HasName(s))) continue;
        // The flag falls only when a name is really written, so signals that were passed over
        // leave no stray blank.
        if (!first) out << ' ';
        first = false;
        IncrLine(out, int(std::string(s.name).size()) + 2);
        out << s.name;
    }
    out << ")";
    newline(out);
    DecrIndentation(14);
    DecrIndentation(3);
    ResetLine();
}

void PrintEquation(std::ostream &out, const Options &options, const Equation &e) {
    if (e.IsWireEquation()) {
        // An inlined wire gets no line of its own, since PrintExpression writes its expression
        // wherever the wire is used.
        if (e.IsInlined()) return;
        Indentation(out);
        out << EquationName(e) << " = ";
        PrintExpression(out, options, *e.ArgumentExpression());
        newline(out);
        PrintEmittedList(out, options, e);
    } else if (e.IsActionEquation()) {
        const Action &action = static_cast<const ActionEquation &>(e).GetAction();
        Indentation(out);
        out << "if (";
        PrintExpression(out, options, *e.ArgumentExpression());
        out << ") then execute action " << ActionName(action);
        PrintActionAuxiliary(out, options, action);
        newline(out);
    } else {
        // Whatever is neither a wire nor an action equation is cast to a register unchecked, so a
        // new kind of equation needs its own branch above.
        auto &r = static_cast<const RegisterEquation &>(e);
        if (r.IsSynonym()) return;
        Indentation(out);
        out << EquationName(e) << " = ";
        PrintExpression(out, options, *e.ArgumentExpression());
        // Shown only for a register tied to a halt; the number links it to that halt.
        if (r.HaltIndex().IsDefined()) out << " (<==> halt number " << r.HaltIndex().Value() << ")";
        newline(out);
        PrintEmittedList(out, options, e);
    }
}

// The number counts from 1 and serves as both title index and section suffix: 2 picks titles[1]
// and gives "3.2 Registers". The range check keeps that index within the three titles.
void PrintSubSection(std::ostream &out, const Options &options, int number, const EquationTable &table) {
    static const char *const titles[] = {"Wires", "Registers", "Equations"};
    if (number < 1 || number > 3) {
        InternalError("equation", 299, "Wrong section number");
        return;
    }
    PrintSectionHeader(out, options, ("3." + std::to_string(number) + " " + titles[number - 1]).c_str());
    BeginVerbatim(out, options);
    IncrIndentation(3);
    const int count = table.NumberOfEquations();
    if (number == 1) {
        Indentation(out);
        out << "BIT_TYPE E[" << table.NumberOfVariables() << "];";
        newline(out);
    } else if (number == 2) {
        Indentation(out);
        out << "BIT_TYPE R[" << table.NumberOfRegisters() << "] where:";
        newline(out);
        // Registers fill the table from the number of real wires up to its end, which is what
        // makes the cast valid: with 5 real wires among 8 equations, entries 5, 6 and 7 are
        // listed.
        for (int i = table.GetNumberOfRealWires(); i < count; ++i) {
            auto &r = static_cast<const RegisterEquation &>(*table.Get(i));
            Indentation(out);
            out << EquationName(r) << " : initial value is ";
            PrintExpression(out, options, r.InitialValue());
            newline(out);
        }
    } else {
        for (int i = 0; i < count; ++i) PrintEquation(out, options, *table.Get(i));
    }
    DecrIndentation(3);
    EndVerbatim(out, options);
    newline(out);
}

}  // namespace

void PrintEquationSection(std::ostream &out, const Options &options) {
    // This return comes before the operator switch, so leaving early cannot leave the switch on.
    if (options.onlyTables || !TheModulePointer->equations) return;
    const EquationTable &table = *TheModulePointer->equations;
    UseEquationOperators(true);
    PrintSectionHeader(out, options, "3. Equations");
    for (int k = 1; k <= 3; ++k) PrintSubSection(out, options, k, table);
    PrintSectionHeader(out, options, "3.4 Termination");
    IncrIndentation(3);
    Indentation(out);
    out << "Program is over when ";
    // This sentence stands outside any verbatim block, so the expression alone is set literally,
    // between "!" delimiters.
    if (options.latex) out << "\\verb!";
    PrintExpression(out, options, *table.Halting());
    if (options.latex) out << "!";
    out << " is false";
    newline(out);
    DecrIndentation(3);
    UseEquationOperators(false);
}

}  // namespace dobra
