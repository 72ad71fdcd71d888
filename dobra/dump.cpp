#include "dobra/dump.h"

#include "common/frame.h"
#include "dobra/actions_dump.h"
#include "dobra/automaton_dump.h"
#include "dobra/equations_dump.h"
#include "dobra/layout.h"
#include "dobra/options.h"

namespace {

using dobra::Mode;
using dobra::TheOptions;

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

void PrintDebugHeader(std::ostream &out) {
    const dobra::Options &o = TheOptions;
    if (o.latex) {
        PrintText(out, LatexPreamble);
        out << "\\title{";
        PrintLatexName(out, TheModulePointer->name);
    } else {
        out << "         " << TheModulePointer->name;
    }
    out << (o.mode == Mode::Oc ? " Automaton" : o.mode == Mode::Ssc ? " Equations" : "");
    if (o.onlyTables) out << " Tables";
    out << " (Debug Format)";
    if (o.cascade) out << " - CASCADE MODE";
    if (o.latex) {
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

void Dump::PrintHeader() { PrintDebugHeader(out); }

void Dump::PrintTables() {
    PrintMemoryAllocation(out);
    newline(out);
    PrintActions(out);
    newline(out);
    StartAutomatonDump();
}

void Dump::TakeState(State &state) { DumpState(state, out); }

void Dump::PrintEngine() {
    if (TheOptions.mode == Mode::Ssc) PrintEquationSection(out);
}

void Dump::PrintFooter() {
    if (TheOptions.latex) out << "\\end{document}";
    newline(out);
}

}  // namespace dobra
