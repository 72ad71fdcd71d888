// The road of one fimbo run, from the command line to the written module.
#pragma once

namespace fimbo {

// Fills the keyword tables and creates the main output file.
void FimboInitialize(const char *netlist);
// Reads the control table, then the netlist.
void ProcessInputChannel(const char *netlist, const char *table);
// The whole run; returns the exit status.
int FimboMain(int argc, char **argv);

// The syntax-error report of the reader at work (yyerror forwards to it).
extern void (*ReaderError)(const char *);

}  // namespace fimbo
