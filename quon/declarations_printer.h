// The module-level declarations: externs of the user's objects, initialised constants, the
// module's memory, the input functions and the task exec information.
#pragma once

#include <ostream>

void PrintExternDeclarations(std::ostream &);
// Returns the number of constants defined with a value.
int PrintStandardInitializedConstants(std::ostream &);
void PrintStandardMemoryAllocation(std::ostream &);
void PrintInputFunctions(std::ostream &);
void PrintExecInfos(std::ostream &);
