// The blif netlist reader: reads the optimised netlist after the control table.
#pragma once

#include "fimbo/net.h"
#include "fimbo/settings.h"

namespace fimbo {

// Reads the netlist named name from standard input (reopened on it) into the module the control
// table made, and binds it.
void ReadNetlist(const char *name, Module &module, const Settings &settings);

// The text of an internal error for what this build does not have yet.
extern const char NotBuiltYet[];

}  // namespace fimbo
