/*
 * Writes a module's dump to one stream with one set of options, both held by reference, so they
 * must outlive the object. PrintHeader comes first and PrintFooter last, since with LaTeX they
 * begin and end the document. PrintTables must precede the first TakeState, because it resets the
 * automaton title.
 */
#include "dobra/dump.h"

#include "common/frame.h"
#include "dobra/actions_dump.h"
#include "dobra/automaton_dump.h"
#include "dobra/equations_dump.h"
#include "dobra/layout.h"
#include "dobra/options.h"

namespace {

using dobra::Mode;
using dobra::Options;

// The nullptr ends the list for PrintText, which receives no count.
const char *const LatexPreamble[] = {
    "%********************preamble**********",
    "\\documentstyle[11pt]{article}",
    "\\parindent=0pt",
    "%**************************************",
    "",
    nullptr,
};

const char *const LatexFrontMatter[] = {"\\author{}", "\\date{\\today}", "", "\\begin{document}", "\\maketitle", nullptr};

// A module name in a LaTeX title: each "_" escaped.
void PrintLatexName(std::ostream &out, const char *name) {
    for (const char *p = name; *p; ++p) {
        if (*p == '_') out << '\\';
        out << *p;
    }
}

void PrintDebugHeader(std::ostream &out, const Options &options) {
    if (options.latex) {
        PrintText(out, LatexPreamble);
        out << "\\title{";
        PrintLatexName(out, TheModulePointer->name);
    } else {
        out << "         " << TheModulePointer->name;
    }
    out << (options.mode == Mode::Oc ? " Automaton" : options.mode == Mode::Ssc ? " Equations" : "");
    if (options.onlyTables) out << " Tables";
    out << " (Debug Format)";
    if (options.cascade) out << " - CASCADE MODE";
    // The brace closes the \title opened above, so the mode, the table note and the cascade note
    // all become part of the LaTeX title.
    if (options.latex) {
        out << "}";
        newline(out);
        PrintText(out, LatexFrontMatter);
        out << "\\vspace{1cm}";
    } else {
        out << "         ";
    }
    newline(out, 2);
}

}  // namespace

namespace dobra {

void Dump::PrintHeader() { PrintDebugHeader(out, options); }

void Dump::PrintTables() {
    PrintMemoryAllocation(out, options);
    newline(out);
    PrintActions(out, options);
    newline(out);
    StartAutomatonDump();
}

// The state is written at once and no pointer to it is kept in this object.
void Dump::TakeState(State &state) { DumpState(state, out, options); }

void Dump::PrintEngine() {
    // Only Ssc mode has an equation section; in other modes the call leaves the stream untouched.
    if (options.mode == Mode::Ssc) PrintEquationSection(out, options);
}

void Dump::PrintFooter() {
    if (options.latex) out << "\\end{document}";
    newline(out);
}

}  // namespace dobra
