// The blif netlist reader: reads the optimised netlist after the control table.
#pragma once

namespace fimbo {

// Fills the keyword table of the netlist lexer; once per run.
void InitializeBlifLexicalAnalyzer();
// Reads the netlist from standard input (reopened on it), binds it to the module and writes it.
void ReadNetlist();

// The text of an internal error for what this build does not have yet.
extern const char NotBuiltYet[];

}  // namespace fimbo
