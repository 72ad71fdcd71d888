// Section 3 of an oc dump: the automaton, dag by dag and state by state, each with its tree of
// actions, tests and state changes. The reader hands each state to the dump as soon as it is read.
#pragma once

#include <ostream>

class State;

namespace dobra {

struct Options;

// A new module: its automaton section has no title yet.
void StartAutomatonDump();
// A state or sub-dag of the automaton, with its title before the first one.
void DumpState(const State &state, std::ostream &out, const Options &);

}  // namespace dobra
