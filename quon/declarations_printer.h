// The module-level declarations: externs of the user's objects, initialised constants, the
// module's memory, the input functions and the task exec information.
#pragma once

#include <ostream>

struct Settings;

void PrintExternDeclarations(std::ostream &, const Settings &);
// Returns the number of constants defined with a value.
int PrintStandardInitializedConstants(std::ostream &, const Settings &);
void PrintStandardMemoryAllocation(std::ostream &, const Settings &);
void PrintInputFunctions(std::ostream &, const Settings &);
void PrintExecInfos(std::ostream &, const Settings &);
