/* The Tcl binding of the tape player: the commands that set its inputs and run it, and the
 * functions behind its outputs and its sensor, which call the interface's procedures. */
#ifndef ZEMBRIL_KIV_DECK_BINDING_H
#define ZEMBRIL_KIV_DECK_BINDING_H

#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the ten commands in the interpreter (kept for the player's procedures) and runs the
 * boot reaction of the player. */
int Tape_Init(Tcl_Interp *interp);

/* Evaluates a command of the player in its interpreter; a Tcl error is shown and ends the
 * process with status 1. */
void Tape_Eval(const char *command);

#ifdef __cplusplus
}
#endif

#endif
