/* The simulator's Tcl commands of reactions: running one, its outputs, resetting, checking an
 * event, and the errors of the last reaction. */
#include "kiv/commands_common.h"

/* ---- reactions ---- */

/* What a run-time error names: the variable read before it was written (code 1), or the single
 * signal emitted twice (code 2). */
static const char *ErrorSubject(int code) {
    return Safe(code == 1 ? __VariableCommentString(__ModuleErrorInfo()) : __SignalName(__ModuleErrorInfo()));
}

/* One item of run once read and checked: the input or the return it performs (the other one is
 * -1) and its value text (NULL: none), which lives in words until the run is over. */
struct RunItem {
    int input, ret;
    const char *value;
    const char **words;
};

/* Reads and checks one item of run, a list of the signal index and an optional value; performs
 * nothing. A failure leaves its message in the result and gives the run's status. */
static int ReadItem(Tcl_Interp *interp, const char *text, struct RunItem *item) {
    int count, s, status;
    item->input = item->ret = -1;
    item->value = NULL;
    item->words = NULL;
    if (Tcl_SplitList(interp, text, &count, &item->words) != TCL_OK) return TCL_ERROR;
    if (count < 1 || count > 2) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("run: bad item {%s}", text));
        return TCL_ERROR;
    }
    if (Tcl_GetInt(interp, item->words[0], &s) != TCL_OK) return TCL_ERROR;
    if (s < 0 || s >= __NumberOfSignals) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("run: index %d out of range", s));
        return TCL_ERROR;
    }
    if (count == 2) item->value = item->words[1];
    if ((item->input = __InputIndexOfSignalIndex(s)) >= 0) {
        const int i = item->input;
        if (!item->value && __IsSensorInput(i)) {
            /* The interface names a sensor left without a value as one with an empty value. */
            status = KivRefuseSensorValue(i, "");
            Tcl_AppendResult(interp, KivReactionMessage(status), (char *)NULL);
            return status;
        }
        if (!item->value && !__IsPureInput(i)) {
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("No value for input signal:  %s\n", Safe(__InputName(i))));
            return TCL_ERROR;
        }
        if ((status = KivCheckInput(i, item->value)) != KIV_REACTION_OK) {
            Tcl_AppendResult(interp, KivReactionMessage(status), (char *)NULL);
            return status;
        }
    } else if ((item->ret = __ReturnIndexOfSignalIndex(s)) >= 0) {
        if (!item->value && !__IsPureReturn(item->ret)) {
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("No value for return signal:  %s\n", Safe(__ReturnName(item->ret))));
            return TCL_ERROR;
        }
    }
    return TCL_OK;
}

/* Every item is read and checked before any is performed: a refused one leaves nothing pending
 * for the next reaction, as in the text simulator. */
COMMAND(KwRun) {
    struct RunItem *items;
    int k, count, status = TCL_OK;
    UNUSED;
    NEED_MODULE;
    count = argc - 1;
    items = (struct RunItem *)Tcl_Alloc((unsigned)(count > 0 ? count : 1) * sizeof *items);
    for (k = 0; k < count; ++k) items[k].words = NULL;
    for (k = 0; k < count && status == TCL_OK; ++k) status = ReadItem(interp, argv[k + 1], &items[k]);
    if (status == TCL_OK) {
        for (k = 0; k < count; ++k) {
            if (items[k].input >= 0)
                KivPerformCheckedInput(items[k].input, items[k].value);
            else if (items[k].ret >= 0)
                KivPerformReturnValue(items[k].ret, items[k].value);
        }
    }
    for (k = 0; k < count; ++k)
        if (items[k].words) Tcl_Free((char *)items[k].words);
    Tcl_Free((char *)items);
    if (status != TCL_OK) return status;
    status = KivReact();
    setKivSignals();
    if (status != KIV_REACTION_OK && status != KIV_MODULE_TERMINATED)
        Tcl_SetResult(interp, (char *)KivReactionMessage(status), TCL_VOLATILE);
    return status;
}

COMMAND(KwGetOutputs) {
    Tcl_DString text;
    int s;
    UNUSED;
    (void)argc;
    NEED_MODULE;
    setKivSignals();
    Tcl_DStringInit(&text);
    for (s = 0; s < __NumberOfSignals; ++s) {
        if (!kivSignals[s]) continue;
        if (__IsPureSignal(s)) {
            AppendFormat(&text, "%d ", s, 0);
        } else {
            AppendFormat(&text, "{%d ", s, 0);
            AppendBracedValue(&text, __VariableValueString(__SignalVariableIndex(s)));
            Tcl_DStringAppend(&text, "} ", 2);
        }
    }
    return Text(interp, &text, TCL_OK);
}

void _KivReset(void) {
    __ModuleReset();
    setKivHalts();
    setKivSignals();
}

COMMAND(KwReset) {
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    _KivReset();
    return TCL_OK;
}

static void AppendLine(void *text, const char *line) {
    Tcl_DStringAppend((Tcl_DString *)text, line, -1);
    Tcl_DStringAppend((Tcl_DString *)text, "\n", 1);
}

COMMAND(KwCheckEvent) {
    int k, s;
    Tcl_DString text;
    UNUSED;
    NEED_MODULE;
    for (k = 1; k < argc; ++k) {
        int i, r;
        if (GetIndex(interp, argv[0], argv[k], __NumberOfSignals, &s) != TCL_OK) return TCL_ERROR;
        if ((i = __InputIndexOfSignalIndex(s)) >= 0)
            __MarkInputAsPresent(i);
        else if ((r = __ReturnIndexOfSignalIndex(s)) >= 0)
            __MarkReturnAsPresent(r);
    }
    Tcl_DStringInit(&text);
    if (KivCheckRelations(AppendLine, &text)) return Text(interp, &text, TCL_OK);
    __ResetInput();
    __ResetReturn();
    return Text(interp, &text, TCL_ERROR);
}

COMMAND(KwCheckInputValue) {
    int s, i, r;
    UNUSED;
    EXPECT(3);
    NEED_MODULE;
    if (Tcl_GetInt(interp, argv[1], &s) != TCL_OK || s < 0 || s >= __NumberOfSignals ||
        ((i = __InputIndexOfSignalIndex(s)) < 0 && (r = __ReturnIndexOfSignalIndex(s)) < 0)) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("Bad signal index value:  %s\n", argv[1]));
        return TCL_ERROR;
    }
    if (i >= 0) {
        if (__CheckInputString(i, (char *)argv[2])) return TCL_OK;
        Tcl_SetObjResult(interp,
                         Tcl_ObjPrintf("Bad value:  %s  for input signal:  %s\n", argv[2], Safe(__InputName(i))));
        return TCL_ERROR;
    }
    if (__CheckReturnString(r, (char *)argv[2])) return TCL_OK;
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("Bad value:  %s  for return signal:  %s\n", argv[2], Safe(__ReturnName(r))));
    return TCL_ERROR;
}

COMMAND(KwErrorCode) {
    UNUSED;
    (void)argc;
    NEED_MODULE;
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d", __ModuleRunTimeErrorCode()));
    return TCL_OK;
}

COMMAND(KwErrorText) {
    UNUSED;
    (void)argc;
    NEED_MODULE;
    switch (__ModuleRunTimeErrorCode()) {
    case 1:
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("Uninitialized variable %s", ErrorSubject(1)));
        break;
    case 2:
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("Single signal emitted twice %s", ErrorSubject(2)));
        break;
    case 3: Tcl_SetResult(interp, "Causality error", TCL_STATIC); break;
    case 4: Tcl_SetResult(interp, "Static cycle error", TCL_STATIC); break;
    case 6: Tcl_SetResult(interp, "Action order cycle error", TCL_STATIC); break;
    default: Tcl_ResetResult(interp);
    }
    return TCL_OK;
}

COMMAND(KwLastErrorMessage) {
    UNUSED;
    (void)argc;
    (void)argv;
    Tcl_SetResult(interp, KivLastErrorMessage(), TCL_VOLATILE);
    return TCL_OK;
}

