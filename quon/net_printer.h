// C code of sc modules: the module's nets as a flat table of integers that the net interpreter
// (hoblin.c, copied from the installation after the module) runs once per reaction.
#pragma once

#include <ostream>

struct Settings;

// The action macros through which the interpreter runs actions and tests (module header).
void PrintNetActionMacros(std::ostream &, const Settings &, bool firstModule);
// Refuses a second sc module in one run: the interpreter serves one table.
void CountNetModule();
// The interpreter's predeclarations, the net table with its definitions, and the reaction function.
void PrintNetReactionFunction(std::ostream &, const Settings &, bool firstModule);
// The registers' initial values, in the reset function.
void PrintNetRegisterInitialization(std::ostream &);
// Appends the interpreter source found under $ZEMBRIL/bin after its version line is checked.
void AppendNetInterpreter(std::ostream &);
