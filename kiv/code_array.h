/* Tcl code kept inside the simulator as arrays of lines, and the simulator's basic start-up that
 * loads its interface and, in server mode, its server. */
#ifndef ZEMBRIL_KIV_CODE_ARRAY_H
#define ZEMBRIL_KIV_CODE_ARRAY_H

#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A script: its lines in order, ended by an empty line, their count and their characters. */
struct KivCodeArray {
    const char *name;
    const char *const *lines;
    int lineCount;
    int charCount;
};

/* The user-interface script and the server script. */
extern const struct KivCodeArray SCRIPT;
extern const struct KivCodeArray KIV_SERVER_SCRIPT;

/* Evaluates the joined lines: 0; 1 after a Tcl error, with "Cannot load code array" and the
 * array's name added to the error information. */
int Tcl_LoadCodeArray(Tcl_Interp *interp, const struct KivCodeArray *array);

/* Loads the interface (or the script that LOAD_KIV_TCL names) into the interpreter, which becomes
 * TheInterp, and starts the tape player: 0. A script that fails to load ends the process with
 * status 1. */
int KivBasicInit(Tcl_Interp *interp);

/* Loads the server script and starts the server, its port written to the file: 0, or -1. */
int KivInitServerConnection(Tcl_Interp *interp, const char *file);
/* Closes the current client's connection: 0, or -1. */
int KivCloseServerConnection(Tcl_Interp *interp);

#ifdef __cplusplus
}
#endif

#endif
