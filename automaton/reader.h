// The sc8 reader: builds each module of its input and hands it to Translate at "endmodule:".
#pragma once

#include <cstdio>

namespace trov {

class ZembrilModule;

// Called by the reader once per module it completes; the callee owns the module from then on.
// The program defines it.
void Translate(ZembrilModule *module);

// Current line of the input; it counts on across input files.
extern int LineNumber;

// The modules whose header the reader has met, over the whole run.
extern int ModulesBegun;

// Parses standard input (or the stream given) from the start of a fresh buffer.
int ParseInput(std::FILE *input = nullptr);

// Prints "<message>, "<file>", line <n>, last token '<text>'" on the error stream: the input
// being read and its line.
void PrintSyntaxError(const char *message);
[[noreturn]] void SyntaxErrorExit(const char *message);

// Holds the whole input to the rules of sc8 before a module of it is read: a fault ends the run as
// a syntax error of the reader would, at its line and token. The input may be replaced by a copy
// (see formatcheck::CheckInput): the reader then reads that.
void CheckInput(std::FILE *&input);

// A variable's pragmas naming the signal whose value, previous value or presence it holds are
// checked as every reader of the formats checks them (VariablePragmaCheck), against the signal
// table read before (each row declared as it is stored); a misfit is a syntax error at the pragma.
void StartSignals();
void DeclareSignal(int number, bool pure);
void StartVariablePragmas();
void NextVariable();
void EndVariablePragmas();
// Each pragma's text as read (without its "%" signs), before it is parsed.
void CheckVariablePragma(const char *text);

}  // namespace trov
