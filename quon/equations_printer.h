// C code of sorted equations: the register array, the equation statements of the reaction, and
// the register initialisations of the reset.
#pragma once

#include <cstddef>
#include <ostream>

struct Settings;

class EquationTable;

// Nothing for a module without registers.
void PrintRegisterArrayDeclaration(std::ostream &, const Settings &, const EquationTable &);
// A large module's equations go into static functions of at most this many equations, called in
// order by the reaction: gcc's optimiser takes much more than linear time on one huge function.
// The functions receive the reaction's wire array; the statements are those of the single body.
inline constexpr int EquationChunkSize = 500;
// A chain of "&&" or "||" longer than this many bytes of text is computed by static functions of
// runs of its operands, each at most this long, that the statement joins by the same operator.
inline constexpr std::size_t ChainTextLength = 4096;
// Prints the static functions that the reaction's equations need before it: the chunks of a
// module with more equations than a chunk, and the functions of long chains. Returns the number
// of chunks; a module without them gets its equation statements in body. passesWires tells
// whether the reaction hands its wire array to any of these functions.
int PrintEquationFunctions(std::ostream &, const Settings &, const EquationTable &, std::ostream &body,
                           bool &passesWires);
// The calls of the chunks, in the reaction function.
void PrintEquationChunkCalls(std::ostream &, int chunks);
void PrintRegisterInitialization(std::ostream &, const Settings &, const EquationTable &);
// With simulation: the signals emitted by the registers that are on, reported before the
// registers are recomputed; and the module's halt when the program has not terminated.
void PrintRegisterUpdate(std::ostream &, const EquationTable &);
void PrintHaltingTest(std::ostream &, const Settings &, const EquationTable &);
