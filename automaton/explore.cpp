/*
 * Builds a circuit and its automaton for one module, then frees the automaton before the circuit.
 */
#include "automaton/explore.h"

#include "automaton/automaton.h"
#include "automaton/circuit.h"

namespace trov {

void ExploreModule(ScModule &module) {
    TROVCircuit *circuit = new TROVCircuit(module);
    TROVAutomaton *automaton = circuit->BuildAutomaton();
    delete automaton;
    circuit->ReleaseModule();
    delete circuit;
}

}  // namespace trov
