// The blif netlists of the module: the main netlist (plain, soft or with counters), flat or with one
// model per instance (-hierarchy), each file registered so that a failing run removes it.
#pragma once

namespace blesk {

// Writes every netlist of the module read, once it is linked and distributed.
void PrintTabulatedObjects();
// The signed byte sum of a file (the signature shared with the control table).
int __CheckSum(const char *fileName);

}  // namespace blesk
