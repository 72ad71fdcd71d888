/* The interpreter of the graphical simulator: a shortened Tk main that returns once the
 * application is initialised; the caller enters the event loop. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <tcl.h>

#include "kiv/startup.h"

/* The warning of a failed start, as Tk shows one on X: its title and its text on the error stream.
 * (Tk's own routine is private in Tk 8.6 and needs Tk started, which a failed start may not be.) */
static void DisplayWarning(const char *message, const char *title) {
    fprintf(stderr, "%s: %s\n", title, message);
    fflush(stderr);
}

static Tcl_Interp *interp;

void Kiv_Tk_Main(int argc, char **argv, int (*appInit)(Tcl_Interp *)) {
    const char *program = argv[0], *fileName = NULL;
    char *arguments;
    char count[32];
    Tcl_FindExecutable(program);
    interp = Tcl_CreateInterp();
    if (argc >= 2 && strlen(argv[1]) >= 2 && strncmp(argv[1], "-file", strlen(argv[1])) == 0) {
        --argc;
        ++argv;
    }
    if (argc >= 2 && argv[1][0] != '-') {
        fileName = argv[1];
        --argc;
        ++argv;
    }
    arguments = Tcl_Merge(argc - 1, (const char *const *)argv + 1);
    Tcl_SetVar(interp, "argv", arguments, TCL_GLOBAL_ONLY);
    Tcl_Free(arguments);
    snprintf(count, sizeof count, "%d", argc - 1);
    Tcl_SetVar(interp, "argc", count, TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp, "argv0", fileName ? fileName : program, TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp, "tcl_interactive", !fileName && isatty(0) ? "1" : "0", TCL_GLOBAL_ONLY);
    if (appInit(interp) != TCL_OK) {
        DisplayWarning(Tcl_GetStringResult(interp), "Application initialization failed");
        Tcl_Exit(1);
    }
}
