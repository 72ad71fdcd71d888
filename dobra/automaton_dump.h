// Section 3 of an oc dump: the automaton, dag by dag and state by state, each with its tree of
// actions, tests and state changes. The reader hands each state to State::Process.
#pragma once

namespace dobra {

// A new module: its automaton section has no title yet.
void StartAutomatonDump();

}  // namespace dobra
