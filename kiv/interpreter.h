/* The simulator's Tcl interpreter and the messages and error codes the runtime sets in it. */
#ifndef ZEMBRIL_KIV_INTERPRETER_H
#define ZEMBRIL_KIV_INTERPRETER_H

#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The simulator's interpreter; NULL until the simulator starts one. */
extern Tcl_Interp *TheInterp;

/* Evaluates a script in TheInterp; the Tcl status. */
int KivEval(const char *script);

/* Sets the error code to the list {0 QUASM_ERROR text}, both as the interpreter's error code and
 * as the global errorCode variable (Tcl does not copy the one into the other after TCL_OK). */
void KivSetQuasmErrorCode(const char *text);
/* Calls the function given to setSyntaxErrorFunction (quasm_parser.h), when there is one. */
void KivSyntaxErrorFound(void);

/* Shows a formatted message: in the interface's Alert dialog once the interpreter exists, on the
 * error stream before. */
void KivTraceOrErrorMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* Shows the text as it is: in the Alert dialog, or on the error stream before the interpreter
 * exists. */
void KivShowMessage(const char *text);
/* Shows "Internal error : " and the text, as KivTraceOrErrorMessage does. */
void KivDisplayMessage(const char *text);
/* Shows "Internal error: " and the text and ends the process with status 1. */
void KivInternalError(const char *text);

#ifdef __cplusplus
}
#endif

#endif
