// The relations netlist: the implications and exclusions the module declares between its inputs,
// as one model that passes the inputs in a relation through while every relation holds and forces
// them all to 0 otherwise. The verifier takes it as the care set of the inputs.
#pragma once

#include <ostream>

namespace blesk {

class Module;
struct Settings;

// Writes dir/<stem>.rel.blif when the module declares relations; otherwise removes an old one of
// that name (not under -s, which touches no file). The stem is the base name, with ".ctl" after it
// when the netlist has counters.
void PrintRelations(const Settings &settings, const Module &module);
// The model "<module>_relations".
void PrintInputDontCare(std::ostream &os, const Module &module);

}  // namespace blesk
