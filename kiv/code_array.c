/* Loading the simulator's embedded Tcl code. */
#include "kiv/code_array.h"

#include <stdlib.h>
#include <string.h>

#include "kiv/deck_binding.h"
#include "kiv/interpreter.h"
#include "kiv/simulation_library.h"

/* Runs Tcl code in the global scope of an interpreter, from embedded line arrays or from a file,
   to start the interface and the server. Tcl_LoadCodeArray joins an array's lines and evaluates
   them as one script, so commands may span lines. KivBasicInit ends the process when its script
   fails, whereas the two server functions return -1 and leave the decision to the caller. The
   server script must be loaded before its commands are called. */
int Tcl_LoadCodeArray(Tcl_Interp *interp, const struct KivCodeArray *array) {
    Tcl_DString text;
    int k, status;
    Tcl_DStringInit(&text);
    /* An empty line ends the script even before lineCount is reached, so a blank line inside a
       script must hold at least a space. */
    for (k = 0; k < array->lineCount && array->lines[k][0]; ++k) {
        Tcl_DStringAppend(&text, array->lines[k], -1);
        Tcl_DStringAppend(&text, "\n", 1);
    }
    status = Tcl_EvalEx(interp, Tcl_DStringValue(&text), Tcl_DStringLength(&text), TCL_EVAL_GLOBAL);
    Tcl_DStringFree(&text);
    if (status == TCL_ERROR) {
        Tcl_Obj *info = Tcl_ObjPrintf("\nCannot load code array \"%s\"", array->name);
        Tcl_IncrRefCount(info);
        Tcl_AddErrorInfo(interp, Tcl_GetString(info));
        Tcl_DecrRefCount(info);
        return 1;
    }
    return 0;
}

int KivBasicInit(Tcl_Interp *interp) {
    const char *replacement = getenv("LOAD_KIV_TCL");
    __AgelMode = 0;
    TheInterp = interp;
    if (replacement) {
        KivTraceOrErrorMessage("Sourcing  Kiv Tcl code: %s\n", replacement);
        /* The file is evaluated by name: its path is never part of a script. */
        if (Tcl_EvalFile(interp, replacement) != TCL_OK) {
            KivTraceOrErrorMessage("Error while sourcing Tcl code\n%s\n", Tcl_GetStringResult(interp));
            exit(1);
        }
        KivTraceOrErrorMessage("End of sourcing");
    } else if (Tcl_LoadCodeArray(interp, &SCRIPT) != 0) {
        KivTraceOrErrorMessage("Error while embedding Tcl code\n%s\n", Tcl_GetStringResult(interp));
        exit(1);
    }
    Tape_Init(interp);
    return 0;
}

int KivInitServerConnection(Tcl_Interp *interp, const char *file) {
    Tcl_Obj *command;
    int status;
    if (Tcl_LoadCodeArray(interp, &KIV_SERVER_SCRIPT) != 0) return -1;
    /* Building the command as a list keeps the file name one word, whatever blanks or brackets it
       holds. */
    command = Tcl_NewListObj(0, NULL);
    Tcl_IncrRefCount(command);
    Tcl_ListObjAppendElement(NULL, command, Tcl_NewStringObj("KivInitServerConnection", -1));
    Tcl_ListObjAppendElement(NULL, command, Tcl_NewStringObj(file, -1));
    Tcl_ListObjAppendElement(NULL, command, Tcl_ObjPrintf("%d", 40000));
    status = Tcl_EvalObjEx(interp, command, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(command);
    return status == TCL_OK ? 0 : -1;
}

int KivCloseServerConnection(Tcl_Interp *interp) {
    return Tcl_EvalEx(interp, "KivCloseServerConnection", -1, TCL_EVAL_GLOBAL) == TCL_OK ? 0 : -1;
}
