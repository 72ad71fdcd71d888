/* Playing the next record of a tape: the parser reads it from the tape and carries it out. */
#include "kiv/tape_play.h"

#include <stdio.h>

#include "kiv/interpreter.h"
#include "kiv/quasm_lexer.h"
#include "kiv/quasm_parser.h"

/* The lines of the tape being played read so far, kept apart from the parser's other sources (a
 * server's client, the interface's own records), and the line of the last syntax error. */
static FILE *counted_tape = NULL;
static int tape_lines = 0, syntax_error_line = 0;

static void NoteSyntaxErrorLine(void) { syntax_error_line = QuasmLineNumber() + 1; }

/* The error code {0 QUASM_ERROR text} of a refused record gets the record's line as a fourth
 * element. */
static void AddLineToErrorCode(int line) {
    Tcl_Obj *code;
    if (!TheInterp) return;
    code = Tcl_GetVar2Ex(TheInterp, "errorCode", NULL, TCL_GLOBAL_ONLY);
    if (!code) return;
    code = Tcl_DuplicateObj(code);
    Tcl_IncrRefCount(code);
    if (Tcl_ListObjAppendElement(NULL, code, Tcl_NewIntObj(line)) == TCL_OK) {
        Tcl_SetObjErrorCode(TheInterp, code);
        Tcl_SetVar2Ex(TheInterp, "errorCode", NULL, code, TCL_GLOBAL_ONLY);
    }
    Tcl_DecrRefCount(code);
}

void ClientGetAndPlayNextRecord(int *status, TAPE *tape) {
    char message[128];
    int result, other_lines;
    KivEval("resetpanelinputs\n");
    setInputTape(tape);
    /* A tape read from its start (a new one, or the same one loaded again) counts from line 1. */
    if (!tape->file || tape->file != counted_tape || ftell(tape->file) == 0) {
        counted_tape = tape->file;
        tape_lines = 0;
    }
    other_lines = QuasmLineNumber();
    QuasmSetLineNumber(tape_lines);
    syntax_error_line = 0;
    setSyntaxErrorFunction(NoteSyntaxErrorLine);
    result = quasmparse();
    setSyntaxErrorFunction(NULL);
    /* A syntax error is placed where it was found; an event the checks refuse, at its ";". */
    if (result == QUASM_ERROR) AddLineToErrorCode(syntax_error_line ? syntax_error_line : QuasmLineNumber() + 1);
    tape_lines = QuasmLineNumber();
    QuasmSetLineNumber(other_lines);
    switch (result) {
    case 0: *status = tape->file && feof(tape->file) ? END_OF_TAPE : TAPE_ERROR; break;
    case QUASM_INPUT:
    case QUASM_COMMAND:
    case QUASM_ERROR: *status = result; break;
    default:
        snprintf(message, sizeof message, "ClientGetAndPlayNextRecord: unexpected record type %d\n", result);
        KivInternalError(message);
    }
}
