// The module-level declarations: externs of the user's objects, initialised constants, the
// module's memory, the input functions and the task exec information.
#pragma once

#include <ostream>

struct Settings;

void PrintExternDeclarations(std::ostream &, const Settings &);
struct Usage;

// The constants defined with a value that the C names; returns the number of constants defined
// with a value, named or not.
int PrintStandardInitializedConstants(std::ostream &, const Settings &, const Usage &);
// The variables that the C names, and the copies of the execs' reference arguments.
void PrintStandardMemoryAllocation(std::ostream &, const Settings &, const Usage &);
// Without simulation, one function for each sensor the C reads: the first call in a reaction
// calls the sensor function and keeps its value, the others give the value kept.
void PrintSensorReaders(std::ostream &, const Settings &, const Usage &);
void PrintInputFunctions(std::ostream &, const Settings &);
void PrintExecInfos(std::ostream &, const Settings &);
