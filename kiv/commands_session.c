/* The simulator's other Tcl commands: its identity and exit, quoting, the user's C functions,
 * messages, the tape record and command-language events and outputs. */
#include "kiv/commands_common.h"

/* These commands turn Tcl words into C arguments, call the simulator and leave the answer as the
   interpreter's result. KivRunC alone searches the table below: a null table offers no functions,
   and a row with a null name ends it. */
struct KivRunCEntry *runcArray = NULL;

/* ---- other commands ---- */

COMMAND(KwInfo) {
    char buffer[KIV_INFO_SIZE];
    UNUSED;
    (void)argc;
    (void)argv;
    /* TCL_VOLATILE makes Tcl copy the text, which is needed because the buffer ends with this
       call. */
    Tcl_SetResult(interp, InfoToString(buffer), TCL_VOLATILE);
    return TCL_OK;
}

COMMAND(KwExit) {
    int status;
    UNUSED;
    EXPECT(2);
    if (Tcl_GetInt(interp, argv[1], &status) != TCL_OK) return TCL_ERROR;
    KivExit(status);
    return TCL_OK;
}

/* Wraps the word in double quotes and doubles each quote inside it: a"b becomes "a""b". */
COMMAND(KwQuoteString) {
    Tcl_DString text;
    const char *c;
    UNUSED;
    EXPECT(2);
    Tcl_DStringInit(&text);
    Tcl_DStringAppend(&text, "\"", 1);
    for (c = argv[1]; *c; ++c) {
        if (*c == '"') Tcl_DStringAppend(&text, "\"", 1);
        Tcl_DStringAppend(&text, c, 1);
    }
    Tcl_DStringAppend(&text, "\"", 1);
    return Text(interp, &text, TCL_OK);
}

COMMAND(KivRunC) {
    const struct KivRunCEntry *row;
    UNUSED;
    EXPECT(3);
    for (row = runcArray; row && row->name; ++row)
        if (strcmp(row->name, argv[1]) == 0) {
            Tcl_DString argument;
            int result;
            /* The function may write into its argument: it gets a copy of its own. */
            Tcl_DStringInit(&argument);
            Tcl_DStringAppend(&argument, argv[2], -1);
            /* The function's value becomes the result text only; a nonzero value is still TCL_OK. */
            result = row->function(Tcl_DStringValue(&argument));
            Tcl_DStringFree(&argument);
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d", result));
            return TCL_OK;
        }
    /* Reached for an unknown name and also when there is no table at all. */
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("runC %s %s not supported", argv[1], argv[2]));
    return TCL_ERROR;
}

COMMAND(KivTraceOrErrorMessageCmd) {
    UNUSED;
    EXPECT(2);
    KivShowMessage(argv[1]);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

COMMAND(KivTapeRecord) {
    UNUSED;
    EXPECT(1);
    Tcl_SetResult(interp, KivGetAndResetCurrentTapeRecord(), TCL_VOLATILE);
    return TCL_OK;
}

COMMAND(KivQuasmEvent) {
    UNUSED;
    EXPECT(2);
    NEED_MODULE;
    KivCheckAndRunQuasmInput(argv[1]);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

/* Without a signal table the answer is a static empty string; otherwise the signals are refreshed
   before their text is built. */
char *_QuasmOutputEvent(int kind) {
    static char nothing[1];
    if (!kivSignals) return nothing;
    setKivSignals();
    return (char *)KivEmittedSignals(kind, 1);
}

/* The word's position in the list is its kind, so "trap" gives 4. No word, an unknown one or extra
   words leave 0, the same as "all". */
COMMAND(KivQuasmOutput) {
    int kind = 0;
    UNUSED;
    if (argc == 2) {
        static const char *const kinds[] = {"all", "input", "output", "local", "trap"};
        int k;
        for (k = 1; k < 5; ++k)
            if (strcmp(argv[1], kinds[k]) == 0) kind = k;
    }
    Tcl_SetResult(interp, _QuasmOutputEvent(kind), TCL_VOLATILE);
    return TCL_OK;
}

