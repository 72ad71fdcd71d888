/* The signals that end the graphical simulator (hang-up, interrupt, termination): what the run
 * made goes first, as at any other end. */
#ifndef ZEMBRIL_KIV_ENDING_SIGNALS_H
#define ZEMBRIL_KIV_ENDING_SIGNALS_H

#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* From now on SIGHUP, SIGINT and SIGTERM (each unless ignored when the program started) end the
 * simulator from its event loop: the interpreter's procedure KivCleanUp runs when it has one (it
 * removes the server's port file and the recorder's temporary tape), then the signal's previous
 * action is put back and the signal raised again, so that the run ends as the signal ends it (the
 * status a shell shows: 129, 130, 143). A second signal while the first waits for the loop ends
 * the process at once. */
void KivCatchEndingSignals(Tcl_Interp *interp);

#ifdef __cplusplus
}
#endif

#endif
