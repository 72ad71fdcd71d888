// C code of sorted equations: the register array, the equation statements of the reaction, and
// the register initialisations of the reset.
#pragma once

#include <ostream>

class EquationTable;

void PrintRegisterArrayDeclaration(std::ostream &, const EquationTable &);
void PrintEquations(std::ostream &, const EquationTable &);
void PrintRegisterInitialization(std::ostream &, const EquationTable &);
// With simulation: the signals emitted by the registers that are on, reported before the
// registers are recomputed; and the module's halt when the program has not terminated.
void PrintRegisterUpdate(std::ostream &, const EquationTable &);
void PrintHaltingTest(std::ostream &, const EquationTable &);
