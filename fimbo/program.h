// The steps of one fimbo run between its command line and its passes.
#pragma once

#include <fstream>

#include "fimbo/net.h"
#include "fimbo/settings.h"

namespace fimbo {

// Fills the keyword tables and opens the main output on output.
void FimboInitialize(const char *netlist, const Settings &settings, std::ofstream &output);
// Reads the control table, its header and declarations copied to output, then the netlist;
// returns the module they make, bound.
Module &ReadModule(const char *netlist, const Settings &settings, std::ostream &output);

}  // namespace fimbo
