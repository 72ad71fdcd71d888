// C code of sorted equations: the register array, the equation statements of the reaction, and
// the register initialisations of the reset.
#pragma once

#include <ostream>

class EquationTable;

void PrintRegisterArrayDeclaration(std::ostream &, const EquationTable &);
void PrintEquations(std::ostream &, const EquationTable &);
// Equations from..to-1, in order.
void PrintEquationRange(std::ostream &, const EquationTable &, int from, int to);

// A large module's equations go into static functions of at most this many equations, called in
// order by the reaction: gcc's optimiser takes much more than linear time on one huge function.
// The functions receive the reaction's wire array; the statements are those of the single body.
inline constexpr int EquationChunkSize = 500;
// The functions of a module with more equations than a chunk (none otherwise); returns how many.
int PrintEquationChunks(std::ostream &, const EquationTable &);
// Their calls, in the reaction function.
void PrintEquationChunkCalls(std::ostream &, int chunks);
void PrintRegisterInitialization(std::ostream &, const EquationTable &);
// With simulation: the signals emitted by the registers that are on, reported before the
// registers are recomputed; and the module's halt when the program has not terminated.
void PrintRegisterUpdate(std::ostream &, const EquationTable &);
void PrintHaltingTest(std::ostream &, const EquationTable &);
