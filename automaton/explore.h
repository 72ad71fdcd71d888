// The engine's entry for one read module.
#pragma once

namespace trov {

class ScModule;

// Builds the circuit of the module and explores its automaton; errors of either end the run.
// The module stays the caller's.
void ExploreModule(ScModule &module);

}  // namespace trov
