// The control-table reader: reads the table that blesk writes beside its netlist, copies its
// header and declarations to the ssc output, makes the module and the nets the table declares.
#pragma once

#include "fimbo/net.h"

namespace fimbo {

// Fills the keyword table of the control-table lexer; once per run.
void InitializeCtblLexicalAnalyzer();
// Reads the control table from standard input (reopened on it). A table that ends before its
// "endmodule:" is a syntax error.
void ReadControlTable();

// The parser's actions, called by the grammar.
namespace ctbl {

void Header(char *word);
void ModuleLine(char *name);
void Signature(unsigned value);
// The value of the last integer read, as an unsigned 32-bit number (the text's value modulo 2^32).
unsigned LastUnsignedInteger();
// The lexer's note of an integer's digits.
void NoteUnsignedInteger(const char *digits);
void Dependencies(int count);
void EndDependencies();
NetIdent &Wire(char *name);
void AddCall(NetIdentList &calls, const Index &line);
PragmaList &AddPragma(PragmaList *pragmas, char *text);
enum class Kind { InNet, OutNet, DoubleNet };
void DependencyLine(const Index &line, NetIdent &w, Kind kind, NetIdent *w2, NetIdentList &calls,
                    const Index &action, PragmaList *pragmas);
void ReturnWire(char *name, int count);
void HaltingWire(char *name);
void RegisterLine(NetIdent &w, const Index &halt);

}  // namespace ctbl

}  // namespace fimbo

// The parser and its lexer.
int ctblyyparse();
int ctblyylex();
void ctblyyerror(const char *message);
