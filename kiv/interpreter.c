/* The simulator's Tcl interpreter and the messages the runtime shows through it. */
#include "kiv/interpreter.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/quasm_parser.h"
#include "kiv/simulation_library.h"

/* Runs scripts in one shared Tcl interpreter and routes the runtime's messages through it.
   TheInterp decides the path: while it is NULL, scripts fail with TCL_ERROR, error codes are
   dropped and messages go to the error stream; once it is set, messages become calls of the Alert
   command. */
Tcl_Interp *TheInterp = NULL;

int KivEval(const char *script) {
    if (!TheInterp) return TCL_ERROR;
    return Tcl_Eval(TheInterp, script);
}

void KivSetQuasmErrorCode(const char *text) {
    Tcl_Obj *code;
    if (!TheInterp) return;
    code = Tcl_NewListObj(0, NULL);
    Tcl_ListObjAppendElement(NULL, code, Tcl_NewStringObj("0", -1));
    Tcl_ListObjAppendElement(NULL, code, Tcl_NewStringObj("QUASM_ERROR", -1));
    Tcl_ListObjAppendElement(NULL, code, Tcl_NewStringObj(text, -1));
    /* Both the interpreter and the variable take the list below, so a reference held here keeps it
       alive between the two calls; after the release they alone hold it. */
    Tcl_IncrRefCount(code);
    Tcl_SetObjErrorCode(TheInterp, code);
    Tcl_SetVar2Ex(TheInterp, "errorCode", NULL, code, TCL_GLOBAL_ONLY);
    Tcl_DecrRefCount(code);
}

static void (*syntax_error_function)(void) = NULL;

/* There is one slot: a second call replaces the first function, and NULL switches the notification
   off. */
void setSyntaxErrorFunction(void (*function)(void)) { syntax_error_function = function; }

void KivSyntaxErrorFound(void) {
    if (syntax_error_function) syntax_error_function();
}

/* Shows the text in the Alert dialog: the text goes in as one word, whatever it holds. */
static void Alert(const char *prefix, const char *text) {
    Tcl_Obj *command = Tcl_NewListObj(0, NULL);
    Tcl_Obj *message = Tcl_ObjPrintf("%s%s  ", prefix, text);
    const char *tail[] = {"-type", "error", "-choice", "{ OK { } }"};
    size_t k;
    /* A new object has no reference, and the caller must hold one while it is evaluated; the
       matching release comes after the error text is out. */
    Tcl_IncrRefCount(command);
    Tcl_ListObjAppendElement(NULL, command, Tcl_NewStringObj("Alert", -1));
    Tcl_ListObjAppendElement(NULL, command, message);
    for (k = 0; k < sizeof tail / sizeof tail[0]; ++k)
        Tcl_ListObjAppendElement(NULL, command, Tcl_NewStringObj(tail[k], -1));
    /* Without a working Alert (the interface is not loaded) the text goes to the error stream. */
    if (Tcl_EvalObjEx(TheInterp, command, TCL_EVAL_GLOBAL) == TCL_ERROR) fprintf(stderr, "%s%s\n", prefix, text);
    Tcl_DecrRefCount(command);
}

void KivTraceOrErrorMessage(const char *format, ...) {
    va_list arguments;
    int length;
    char *buffer;
    va_start(arguments, format);
    /* This pass only measures, and it uses up the argument list, hence the second va_start before
       writing. A 5-character message gets 6 bytes, the last for the closing NUL. */
    length = vsnprintf(NULL, 0, format, arguments);
    va_end(arguments);
    if (length < 0) return;
    buffer = ckalloc((unsigned)length + 1);
    va_start(arguments, format);
    vsnprintf(buffer, (size_t)length + 1, format, arguments);
    va_end(arguments);
    if (TheInterp)
        Alert(" ", buffer);
    else
        fprintf(stderr, "Internal error : %s\n", buffer);
    ckfree(buffer);
}

void KivShowMessage(const char *text) {
    if (TheInterp)
        Alert(" ", text);
    else
        fputs(text, stderr);
}

void KivDisplayMessage(const char *text) {
    if (TheInterp)
        Alert(" Internal error : ", text);
    else
        fprintf(stderr, "%s\n", text);
}

/* It does not return, and the kernel tables rely on that after a failed check. */
void KivInternalError(const char *text) {
    Tcl_Obj *message = Tcl_ObjPrintf("Internal error: %s", text);
    Tcl_IncrRefCount(message);
    KivDisplayMessage(Tcl_GetString(message));
    Tcl_DecrRefCount(message);
    exit(1);
}
