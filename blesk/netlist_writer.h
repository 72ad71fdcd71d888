// The blif netlists of the module: the main netlist (plain, soft or with counters), flat or with one
// model per instance (-hierarchy), each file registered so that a failing run removes it.
#pragma once

namespace blesk {

// Writes every netlist of the module read, once it is linked and distributed.
void PrintTabulatedObjects();
// Set outside soft mode when the module has counters: the netlist's logic then goes to base.ctl.blif.
int HasCounters();

}  // namespace blesk
