/* The Tcl binding of the tape player. */
#include "kiv/deck_binding.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/DECKMOD.h"
#include "kiv/interpreter.h"
#include "kiv/type_functions.h"

static Tcl_Interp *deck_interp = NULL;
/* The command being built for an output with a tape, and the selected tape's name. */
static Tcl_DString command;
static char selected[STRLEN];

typedef int (*Reaction)(void);
typedef void (*Input)(void);

static int RunReaction(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)argc, (void)argv;
    ((Reaction)data)();
    /* The output procedures ran in this interpreter: their results are not the command's. */
    Tcl_ResetResult(interp);
    return TCL_OK;
}

static int SetInput(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)argc, (void)argv;
    ((Input)data)();
    Tcl_ResetResult(interp);
    return TCL_OK;
}

/* Each command calls the C function of its name; a reaction's result is not the command's. */
static const struct {
    const char *name;
    Reaction reaction;
    Input input;
} TapeNewCommands[] = {
    {"DECKMOD_reset", DECKMOD_reset, NULL},
    {"DECKMOD", DECKMOD, NULL},
    {"DECKMOD_I_LOAD", NULL, DECKMOD_I_LOAD},
    {"DECKMOD_I_EJECT", NULL, DECKMOD_I_EJECT},
    {"DECKMOD_I_RESET", NULL, DECKMOD_I_RESET},
    {"DECKMOD_I_STEP", NULL, DECKMOD_I_STEP},
    {"DECKMOD_I_PLAY", NULL, DECKMOD_I_PLAY},
    {"DECKMOD_I_SILENT_PLAY", NULL, DECKMOD_I_SILENT_PLAY},
    {"DECKMOD_I_STOP", NULL, DECKMOD_I_STOP},
    {"DECKMOD_I_END_TIMER", NULL, DECKMOD_I_END_TIMER},
    {NULL, NULL, NULL},
};

int Tape_Init(Tcl_Interp *interp) {
    int k;
    deck_interp = interp;
    for (k = 0; TapeNewCommands[k].name; ++k) {
        if (TapeNewCommands[k].reaction)
            Tcl_CreateCommand(interp, TapeNewCommands[k].name, RunReaction, (ClientData)TapeNewCommands[k].reaction,
                              NULL);
        else
            Tcl_CreateCommand(interp, TapeNewCommands[k].name, SetInput, (ClientData)TapeNewCommands[k].input, NULL);
    }
    Tcl_DStringInit(&command);
    DECKMOD();
    return TCL_OK;
}

void Tape_Eval(const char *script) {
    if (Tcl_Eval(deck_interp, script) == TCL_OK) return;
    KivTraceOrErrorMessage("internal error: %s\n%s\n", script, Tcl_GetStringResult(deck_interp));
    exit(1);
}

/* The procedure of that name with the tape's name as one word. */
static void EvalWithTape(const char *procedure, TAPE tape) {
    Tcl_DStringSetLength(&command, 0);
    Tcl_DStringAppend(&command, procedure, -1);
    Tcl_DStringAppendElement(&command, _TAPE_to_text(tape));
    Tape_Eval(Tcl_DStringValue(&command));
}

void DECKMOD_O_EMPTY_CONFIG(void) { Tape_Eval("DECKMOD_O_EMPTY_CONFIG"); }
void DECKMOD_O_LOAD_CONFIG(TAPE tape) { EvalWithTape("DECKMOD_O_LOAD_CONFIG", tape); }
void DECKMOD_O_EJECT_TAPE(void) { Tape_Eval("DECKMOD_O_EJECT_TAPE"); }
void DECKMOD_O_PLAY_RECORD(void) { Tape_Eval("DECKMOD_O_PLAY_RECORD"); }
void DECKMOD_O_PLAY_CONFIG(void) { Tape_Eval("DECKMOD_O_PLAY_CONFIG"); }
void DECKMOD_O_SILENT_PLAY_CONFIG(void) { Tape_Eval("DECKMOD_O_SILENT_PLAY_CONFIG"); }
void DECKMOD_O_STOP_CONFIG(void) { Tape_Eval("DECKMOD_O_STOP_CONFIG"); }
void DECKMOD_O_END_OF_TAPE(void) { Tape_Eval("DECKMOD_O_END_OF_TAPE"); }
void DECKMOD_O_START_TIMER(void) { Tape_Eval("DECKMOD_O_START_TIMER"); }
void DECKMOD_O_CALL_BACK(void) { Tape_Eval("DECKMOD_O_CALL_BACK"); }
void DECKMOD_O_RESET_SIMULATOR(void) { Tape_Eval("DECKMOD_O_RESET_SIMULATOR"); }
void DECKMOD_O_UNSELECT_TAPE(TAPE tape) { EvalWithTape("DECKMOD_O_UNSELECT_TAPE", tape); }
void DECKMOD_O_SELECT_TAPE(TAPE tape) { EvalWithTape("DECKMOD_O_SELECT_TAPE", tape); }

void DECKMOD_O_ERROR(int error) {
    char script[64];
    snprintf(script, sizeof script, "DECKMOD_O_ERROR %d", error);
    Tape_Eval(script);
}

/* The name of the tape selected in the interface. A name longer than a string value holds is
 * no tape: cut, it could name another file. */
char *DECKMOD_S_SELECTED_TAPE(void) {
    const char *name;
    Tape_Eval("DECKMOD_S_SELECTED_TAPE");
    name = Tcl_GetStringResult(deck_interp);
    if (strlen(name) >= sizeof selected)
        selected[0] = '\0';
    else
        strcpy(selected, name);
    return selected;
}
