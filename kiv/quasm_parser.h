/* The parser of the command language and what carries out its records. */
#ifndef ZEMBRIL_KIV_QUASM_PARSER_H
#define ZEMBRIL_KIV_QUASM_PARSER_H

#include "kiv/input_list.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Parses and carries out one record from the current source (setInputTape, setInputString): 0
 * when the source ended before a statement or after a module command, QUASM_INPUT after an input
 * event or a reset, QUASM_COMMAND after an accepted command of the text simulator, QUASM_ERROR
 * after a syntax error or a refused event, 2 after "parser stack overflow". A record with a
 * syntax error is read to its ";" (or the end of the source) and runs nothing; the text read for
 * it is dropped from the record buffer. The record "." ends the process with status 0, through
 * the Tcl procedure KivExit when the interpreter has one (the interface's exit, which removes what
 * the run made). */
int quasmparse(void);

/* A function called at each syntax error, once the error code is set and before the rest of the
 * record is read; none by default. */
void setSyntaxErrorFunction(void (*function)(void));

/* After a call that returned QUASM_COMMAND: the command read (SHOW, LIST, TRACE, UNTRACE, LOAD
 * or HELP; "?" is HELP) and its words (the names; for LOAD the file, "-" for standard input, which
 * the bare "-" command names too). 0 and no words after any other record. Valid until the next
 * call. */
int KivLastCommand(void);
int KivLastCommandWordCount(void);
const char *KivLastCommandWord(int k);

/* Sets the error code to {0 QUASM_ERROR {Current tape input: <message>\n}}. */
void quasmerror(const char *message);

/* Carries out one input event (no list: an empty one): QUASM_INPUT, or QUASM_ERROR when the
 * check refuses it (its messages become the last error and the error code). */
int KivInputCommand(__InputList *inputs);

/* What carries out the records when the simulator's own C functions are the interpreter's
 * procedures for them, called as the procedures would be: show_record for TapePlayerDisplayRecord,
 * clear_inputs for resetpanelinputs, input for I_<name> and S_<name> (the input's index, its value
 * or NULL), return_event for R_<name> (the return's index, its value or NULL, the reference
 * values), react for <module>_run. With none set (the default), or once set back to NULL, the
 * records go through the interpreter's procedures. */
struct KivRecordActions {
    void (*show_record)(void);
    void (*clear_inputs)(void);
    void (*input)(int input, const char *value);
    void (*return_event)(int r, const char *value, int count, const char *const *reference_values);
    void (*react)(void);
};
void KivSetRecordActions(const struct KivRecordActions *actions);
/* With record actions set: carries out the checked event through them (no list: an empty one)
 * and returns 1; 0, doing nothing, without. */
int KivPerformEventDirectly(__InputList *inputs);
/* With record actions set: shows the record through them and returns 1; 0 without. */
int KivShowRecordDirectly(void);

/* Has the interface show the record just read. */
void KivShowInput(void);
/* Resets the simulated module through the interface. */
void KivResetRecord(void);
/* "*** Syntax error recovered on <text>" on the error stream. */
void KivErrorRecovery(const char *text);

#ifdef __cplusplus
}
#endif

#endif
