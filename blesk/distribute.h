// The distribution of the equations over the instances: each equation goes to its instance, and
// every value that crosses an instance boundary becomes a port on each instance between its source
// and its target, up to their common ancestor. Outside soft mode the counters learn the equations
// that reset and decrement them.
#pragma once

namespace blesk {

class Module;
struct Settings;

// Walks the module's equations in number order; no equations at all end the run.
void DistributeCode(const Settings &settings, Module &module);

}  // namespace blesk
