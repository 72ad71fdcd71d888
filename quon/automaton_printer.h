// C code of explicit automata (oc input). In array mode (the default) the code of each state and
// shared sub-dag is an array of small integers that an engine loop walks: action numbers, test
// and jump pairs, and an end pair naming the next state. With -inline each state and sub-dag is a
// C function of action macros, if statements and a return of the next state.
//
// The code producer calls these at its parts of a module; PrintState writes one state as the reader
// hands it over.
#pragma once

#include <ostream>

struct Settings;

class State;

// Module header, in the frame's order: the engine loop's predeclaration, the action macros, the
// generic test macro, the index type, and in inline mode the predeclared function arrays.
void PrintEngineLoopPredeclaration(std::ostream &);
void PrintAutomatonActionMacros(std::ostream &, const Settings &, bool firstModule);
void PrintAutomatonGenericTest(std::ostream &, const Settings &);
void PrintIndexTypeDeclaration(std::ostream &, const Settings &);
void PrintStateArrayPredeclarations(std::ostream &, const Settings &);

// The code of one state or sub-dag.
void PrintState(State &state, std::ostream &out, const Settings &);
// Body end: narrows the index type when every entry fits a byte, then the arrays of sub-dags and
// states, the code pointer, and in array mode the action functions and the action array.
void PrintAutomatonTables(std::ostream &, const Settings &);
// The engine loop (array mode) and the reaction function.
void PrintAutomatonReaction(std::ostream &, const Settings &);
// The reset function's line that puts the code pointer on the start state.
void PrintCodePointerReset(std::ostream &, const Settings &);
// With -simul: the halt and awaited lists stored at the head of the state the code pointer is on
// go to the simulator's lists, and the code pointer moves past them.
void PrintSimulationListCopies(std::ostream &);

// Footer: the -size trace of the module, then its size counters are cleared.
void PrintCodeSize(const Settings &);
void ResetCodeSizeCounters();
