// The translation of one read main module into oc on standard output.
#pragma once

namespace trov {

class ScModule;

// Builds the circuit (which takes the module over), explores the automaton, marks it, selects
// the shared DAGs with -dags, writes the module (and the file header before the first one) and
// frees everything. The caller has checked that the module is a main sc module.
void TranslateModule(ScModule &module);

// The oc file header, written once per run before the first module.
void PrintFileHeader();

}  // namespace trov
