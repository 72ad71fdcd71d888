// C code of sorted equations: the register array, the equation statements of the reaction, and
// the register initialisations of the reset.
#pragma once

#include <ostream>

class EquationTable;

void PrintRegisterArrayDeclaration(std::ostream &, const EquationTable &);
void PrintEquations(std::ostream &, const EquationTable &);
void PrintRegisterInitialization(std::ostream &, const EquationTable &);
