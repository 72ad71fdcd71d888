/* The start-up of the graphical simulator: the interpreter, the options, the interface and the
 * main loop. */
#ifndef ZEMBRIL_KIV_STARTUP_H
#define ZEMBRIL_KIV_STARTUP_H

#include <tcl.h>

#include "kiv/simulation_interface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Creates the interpreter, publishes argv, argc, argv0 and tcl_interactive, and runs appInit; a
 * failing appInit shows "Application initialization failed" with the interpreter's result and
 * ends the process with status 1. */
void Kiv_Tk_Main(int argc, char **argv, int (*appInit)(Tcl_Interp *));

/* With -help, -version or -info among the options: the option list (on the error stream), the
 * version or the information, and the end of the process with status 0, before any window. */
void KivAnswerInformationOptions(int argc, char **argv);
/* KivInit in the compiled simulator's input mode, then the main loop: 0. */
int KivMain(int argc, char **argv);
/* Input modes: 0 the compiled simulator, 1 input from a file, 2 the causality display. */
int KivInit(int argc, char **argv, int inputMode);
int kivAppInit(Tcl_Interp *interp);
void KivMainLoop(void);
void KivDoOneEvent(void);

/* Shows the simulator on module records built in memory, until its windows are closed. */
void ShowVetchError(struct __ModuleEntry **entries, int count);

#ifdef __cplusplus
}
#endif

#endif
