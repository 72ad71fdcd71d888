// The control table of soft mode, dir/base.ctbl: the declarations of the input as read (echoed by
// the reader), then the signature, the dependencies of the action calls, the registers with the
// return and halting wires, and "endmodule:". The blif reader reads it back with the optimised
// netlist; the signature tells it whether the two belong together.
#pragma once

#include <ostream>

namespace blesk {

class Module;
struct Settings;

// Opens the table (a target of the run) and makes it the echo of the reader; before the input is read.
void InitCommonTableFile(const Settings &settings);
// Writes the trailer into the table and closes it; a failed write is a system error.
void CloseCommonTableFile(const Module &module);
// True while the table is open.
bool CommonTableFileOpen();

// The byte sum of the file, each byte taken from 0 to 255, modulo 2 to the power 32. An unreadable
// file ends the run.
unsigned __CheckSum(const char *fileName);
// The signature of the run's input, computed once before the netlists are written.
void ComputeSignature();
unsigned Signature();
// "%signature: <n>%" or "signature: <n>"; the sum is written unsigned, so any file reads back.
void PrintSignature(std::ostream &os, int asPragma);

// The signature, the dependencies, the registers and "endmodule:".
void PrintControlTableTrailer(std::ostream &os, const Module &module);

}  // namespace blesk
