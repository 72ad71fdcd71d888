/* The ends that the graphical simulator does not choose: the signals that end it (hang-up,
 * interrupt, termination) and the loss of its display. What the run made goes first, as at any
 * other end. */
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

/* From now on, when the connection to the X server is lost (the server ended), the interpreter's
 * procedure KivRemoveRunFiles runs when it has one, then Xlib's previous handler ends the run (its
 * message, status 1), as it did before. */
void KivEndWhenDisplayGoes(Tcl_Interp *interp);

#ifdef __cplusplus
}
#endif

#endif
