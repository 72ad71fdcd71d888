/* The Tcl commands through which the simulator's interface drives the simulated module, and the
 * C functions of the same layer that other parts of the simulator call. */
#ifndef ZEMBRIL_KIV_SIMULATOR_COMMANDS_H
#define ZEMBRIL_KIV_SIMULATOR_COMMANDS_H

#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One row of the command table. */
struct KivCommand {
    const char *name;
    Tcl_CmdProc *procedure;
    ClientData clientData;
    Tcl_CmdDeleteProc *deleteProcedure;
};

/* The simulator's commands in registration order, ended by a row with no name. */
extern const struct KivCommand KivNewCommands[];

/* Registers every command of the table in the interpreter. */
void KivGuiInit(Tcl_Interp *interp);

/* User C functions that the runC command calls by name; the table ends with a row whose name is
 * NULL. NULL (no table) at start; the program's userInit may set it. */
struct KivRunCEntry {
    const char *name;
    int (*function)(char *argument);
};
extern struct KivRunCEntry *runcArray;

/* The signals emitted in the last reaction in command-language form, for kind 0 all, 1 inputs,
 * 2 outputs, 3 locals, 4 traps; the signal flags are refreshed first. The text stays valid until
 * the next call. */
char *_QuasmOutputEvent(int kind);
/* Resets the module and the kernel's halt and signal flags. */
void _KivReset(void);

#ifdef __cplusplus
}
#endif

#endif
