// Simulation code: what -simul adds to each module so that a simulator can drive it and show its
// insides. The record types, the module-entry record of each module with its functions and tables,
// and at the end of the run the table of all modules. The record layout is also kept, as text, in
// kiv/simulation_interface.h for the programs that read the records; both must stay equal.
#pragma once

#include <ostream>
#include <string>

#include "tessil/index.h"
#include "tessil/pragma.h"

struct Settings;

class Signal;
class Variable;

// The record types, once per output file, before the first module.
void PrintSimulationStructures(std::ostream &, const Settings &);
// The symbolic type and the functions of the predefined types, once per output file.
void PrintSimulationPredefinedTypes(std::ostream &, const Settings &);
// The text conversions of the module's user types; the runtime's functions at the first module,
// and the task ones at the first module that has tasks.
void PrintExternSimulationDeclarations(std::ostream &, const Settings &);
// The lists through which the simulator sees halts, awaited and emitted signals and tasks.
void PrintListDeclarations(std::ostream &, const Settings &);
// The calls of an automaton's list-update functions, when the module has them.
void PrintListUpdateCallBeforeReaction(std::ostream &);
void PrintListUpdateCallAfterReaction(std::ostream &);
// Init, show-variable, set-variable and check-value functions, then the simulation tables.
void PrintSimulSpecificObjects(std::ostream &, const Settings &);
// The module-entry record; the module is added to the run's table.
void PrintModuleData(std::ostream &, const Settings &);
// The table of every module printed in the run.
void PrintModuleDataTable(std::ostream &);
// "char* CompilationType = ..." once per run.
void PrintCompilationType(std::ostream &, const Settings &);

// Pieces of the tables, pure functions of the module.
int TypeCode(const Index &type);
unsigned SignalCode(const Signal &);
int VariableKind(const Variable &);
std::string VariableCommentName(const Variable &);
int Hash(const char *name);
// "{1,line,column,instance}" or "{0,0,0,0}" when the place is not fully known.
std::string SourcePoint(const LcPragma &);
