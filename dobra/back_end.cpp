/*
 * Fits the dump to the back-end interface of the object-code reader, with the mode and switches
 * taken from the global TheOptions. CheckVersion decides whether the input suits the mode, and the
 * other methods each write one part of the output. PrintTabulatedObjects also resets the automaton
 * title, so it has to come before the first ProcessState. With LaTeX on, PrintHeader begins a
 * document that PrintFooter ends.
 */
#include "dobra/back_end.h"

#include <cstring>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/reader.h"
#include "dobra/actions_dump.h"
#include "dobra/automaton_dump.h"
#include "dobra/equations_dump.h"
#include "dobra/layout.h"
#include "dobra/options.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace {

using dobra::Mode;
using dobra::TheOptions;

// PrintText is given no length, so the closing nullptr has to stay last.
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
        PrintLatexName(out, TheModuleName);
    } else {
        out << "         " << TheModuleName;
    }
    // Lc mode adds no word here, so its title goes straight on to the remaining parts.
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

// Returns 1 if the header fits the current mode and 0 otherwise. InCascFlag is cleared first, so
// that an earlier cascade leaves no trace; only "casc5:" in Oc mode sets it again.
int Dump::CheckVersion(char *header) {
    InCascFlag = 0;
    switch (TheOptions.mode) {
    case Mode::Oc:
        if (!std::strcmp(header, "casc5:")) {
            InCascFlag = 1;
            return 1;
        }
        return !std::strcmp(header, "oc5:");
    case Mode::Ssc: return !std::strcmp(header, "ssc5:");
    case Mode::Lc: return !std::strcmp(header, "lc5:");
    }
    return 0;
}

void Dump::PrintHeader(std::ostream &out) { PrintDebugHeader(out); }

void Dump::PrintTabulatedObjects(std::ostream &out) {
    PrintMemoryAllocation(out);
    newline(out);
    PrintActions(out);
    newline(out);
    StartAutomatonDump();
}

void Dump::ProcessState(State &state, std::ostream &out) { DumpState(state, out); }

void Dump::PrintEngine(std::ostream &out) {
    // In the other modes this writes nothing; an automaton has already gone out through
    // ProcessState.
    if (TheOptions.mode == Mode::Ssc) PrintEquationSection(out);
}

void Dump::PrintFooter(std::ostream &out) {
    if (TheOptions.latex) out << "\\end{document}";
    newline(out);
}

}  // namespace dobra

void UnsupportedBody_Fatal(const char *kind) { InternalError("dobra", 0, SForm("no dump of %s bodies", kind)); }
