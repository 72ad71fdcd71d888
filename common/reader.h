// State of the object-code reader while it reads one module, and the steps its grammar calls.
#pragma once

#include "common/action.h"
#include "common/equation.h"
#include "common/module.h"

extern char *TheModuleName;
extern int SequentialFlag;
extern int InCascFlag;
extern int NumberOfInstances, NumberOfTypes, NumberOfConstants, NumberOfFunctions, NumberOfProcedures,
    NumberOfSignals, NumberOfImplications, NumberOfExclusions, NumberOfVariables, NumberOfTasks, NumberOfExecs,
    NumberOfHalts, NumberOfActions;
extern int NumberOfInputOrSensorSignals, NumberOfOutputSignals, NumberOfSensors, NumberOfLocals,
    NumberOfExceptions, NumberOfReturnSignals;
extern int CompoundActionFlag;
// Automaton code may share sub-graphs (read by the program embedding the reader).
extern int AcceptSubDagsFlag;
// Automaton numbers of an lc module's engine (sink 0, start 1), or of the states section read;
// no sink is -1.
extern int InitialStateNumber, SinkStateNumber;
// Automaton bodies: the counts of the sub-dags and states sections, the sub-dag being read, the
// pragma set the actions of the current path fill, and the awaited pragma of the latest leaf.
extern int NumberOfSubDags, NumberOfCalls, NumberOfStates, CurrentSubDagIndex;
extern ListSet *PCurrentListSet;
extern Pragma *PAwaitedPragma;
// The kinds of pragma (bit 1 << kind) that equations keep; the others are dropped as soon as
// the equation is read, which is most of a large module's memory. All kinds unless the program
// embedding the reader asks for fewer.
extern unsigned EquationPragmaKinds;
// For an action number met in automaton code: adds what the action does to the current pragma
// set unless it is ignored; returns whether it is ignored.
int ProcessActionIndex(int n);

// Highest predefined number of each kind of table: types, constants, functions, procedures.
enum { LastPredefinedType = 4, LastPredefinedConstant = 1, LastPredefinedFunction = 51,
       LastPredefinedProcedure = 4 };

// Checks every index of the module's declarations and actions against its table once the
// tables are read; on the first bad one, sets the text that names it and returns false.
bool CheckModuleReferences(const char *&what);

// The program's syntax-error report (yyerror), out of reach of the parser's renaming of it.
void ReaderError(const char *text);
