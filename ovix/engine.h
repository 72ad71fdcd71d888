// The engine of the interactive verifier: a Tcl shell holding the current machine and the sixteen
// verifier commands. With -nographic it reads commands on standard input and writes its interface
// lines on standard output; under the interface process its three streams are pipes.
#pragma once

#include <tcl.h>

#include "ovix/options.h"

namespace ovix {

// The shell's initialisation: Tcl, the kit, the sixteen commands, and the netlist of the command
// line loaded as the first machine.
int ChildAppInit(Tcl_Interp *interp);

// Runs the engine shell on settings (the analysed command line) until its input ends or "exit".
[[noreturn]] void RunEngineShell(const Settings &settings);

// Called from the SIGUSR1 handler: only sets flags. The running command gives up at the next poll
// of the kit and reports the abandonment from normal context.
void RequestAbandon();

// Writes the interface line that shows text as the running step.
void DisplayWhat(const char *text);

// The minimisation of the current machine into an FC2 file; 1 after reporting why it did not run.
int MinimiseIntoFc2(const char *file);

}  // namespace ovix
