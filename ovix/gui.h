// The interactive verifier as two processes: the interface (a Tk application running the interface
// script) and the engine (the verifier's Tcl shell), joined by four pipes.
#pragma once

#include "ovix/options.h"

namespace ovix {

// The path of the interface script: $OVIX_LIB/ovix-src.tcl when OVIX_LIB is set, else ovix-src.tcl
// in the current folder when there is one, else the one installed beside the program.
std::string InterfaceScriptPath();

// Starts both processes; does not return.
[[noreturn]] void RunInteractive(const Settings &settings);

}  // namespace ovix
