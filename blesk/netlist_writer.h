// The blif netlists of the module: the main netlist (plain, soft or with counters), flat or with one
// model per instance (-hierarchy), each file registered so that a failing run removes it.
#pragma once

namespace blesk {

class Module;
struct Settings;

// Writes every netlist of the module read, once it is linked and distributed, then the relations,
// the Makefile and, in soft mode, the control table's trailer.
void PrintTabulatedObjects(const Settings &settings, Module &module);
// Outside soft mode when the module has counters: the netlist's logic then goes to base.ctl.blif.
bool HasCounters(const Settings &settings, const Module &module);

}  // namespace blesk
