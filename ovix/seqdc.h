// Sequential care sets: the loaded circuit composed with an observer netlist that watches its
// inputs and outputs by name, and a reset constraint: whenever one of the listed signals is 1, every
// latch of the circuit takes its initial value again at the next reaction (0 when that value is
// free). The product machine is the circuit restricted to what the observer allows.
#pragma once

#include "ovix/ovix_fsm.h"

namespace ovix {

// Reads the observer netlist of file and builds the product machine of the current machine. The
// netlist read is given in *network (none when it could not be read). None after reporting a failure.
OvixFsm *CreateProductOvixFsmFromSeqdcFile(const char *file, Vzz_NetworkStruct *&network, Vzz_ListStruct *names);
// The product machine of the current machine and the observer careSet, or none.
OvixFsm *CreateProductOvixFsmFromSeqdcNetwork(Vzz_NetworkStruct *careSet, Vzz_ListStruct *names);
// Adds the reset constraint of names to product: 1, or 0 (after saying so) when a name is no vertex
// of product.
int BuildConstrainedNetwork(Vzz_NetworkStruct *product, Vzz_NetworkStruct *main, Vzz_ListStruct *names);
// Renames the vertices of careSet that bear the name of a latch of main.
void CheckRegisterNamesInNetworks(Vzz_NetworkStruct *main, Vzz_NetworkStruct *careSet);

// The latch variables of product whose latch is no latch of main (extra) and the others (kept).
void SplitProductLatchVars(Vzz_NetworkStruct *product, Vzz_NetworkStruct *main, Vzz_ListStruct *extra,
                           Vzz_ListStruct *kept);
// The states of main that the product reaches (its reachable states with the observer's latches
// quantified away), over main's latch variables: a new reference.
Vzz_Bdd GetCircuitStatesOfProduct(OvixFsm *product, Vzz_NetworkStruct *main);

}  // namespace ovix
