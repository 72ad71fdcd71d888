/* The simulator's Tcl commands that read the module's interface: the module selected, the lists of
 * its signals, variables, halts and execs, their values and the execs' arguments. */
#include "kiv/commands_common.h"

/* ---- module selection ---- */

COMMAND(KwCurrentModule) {
    UNUSED;
    if (argc == 1) {
        Tcl_SetResult(interp, (char *)Safe(__ModuleName), TCL_VOLATILE);
        return TCL_OK;
    }
    if (argc != 2) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("currentmodule: bad arg count%s", argv[1]));
        return TCL_ERROR;
    }
    if (!__UseModule(argv[1])) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("currentmodule: bad module name%s", argv[1]));
        return TCL_ERROR;
    }
    {
        const char *refused = __CheckVersion();
        if (refused) {
            /* The module is selected but its tables are not built: the commands refuse it. */
            KwKernelDrop();
            Tcl_SetResult(interp, (char *)refused, TCL_VOLATILE);
            return TCL_ERROR;
        }
    }
    KwKernelInit();
    return TCL_OK;
}

COMMAND(KwModuleIndex) {
    int k;
    UNUSED;
    if (argc != 2) {
        Tcl_SetResult(interp, "module_index: bad arg count", TCL_STATIC);
        return TCL_ERROR;
    }
    if (Tcl_GetInt(interp, argv[1], &k) != TCL_OK || !__UseModuleIndex(k)) {
        Tcl_AppendResult(interp, "module_index: bad index value", argv[1], (char *)NULL);
        return TCL_ERROR;
    }
    KwKernelInit();
    return TCL_OK;
}

COMMAND(KwGetModuleList) {
    Tcl_DString text;
    int k, count = pNumberOfModules ? *pNumberOfModules : 0;
    UNUSED;
    EXPECT(1);
    Tcl_DStringInit(&text);
    for (k = 0; k < count; ++k) {
        if (k) Tcl_DStringAppend(&text, " ", 1);
        Tcl_DStringAppend(&text, Safe(__ModuleNameOfIndex(k)), -1);
    }
    return Text(interp, &text, TCL_OK);
}

/* ---- interface lists ---- */

enum SignalSet { PURE_OUTPUTS, VALUED_OUTPUTS, PURE_LOCALS, VALUED_LOCALS, PURE_TRAPS, VALUED_TRAPS };

static int InSet(int s, enum SignalSet set) {
    const int pure = __IsPureSignal(s) != 0;
    switch (set) {
    case PURE_OUTPUTS: return __IsOutputSignal(s) && pure;
    case VALUED_OUTPUTS: return __IsOutputSignal(s) && !pure;
    case PURE_LOCALS: return __IsLocalSignal(s) && pure;
    case VALUED_LOCALS: return __IsLocalSignal(s) && !pure;
    case PURE_TRAPS: return __IsExceptionSignal(s) && pure;
    case VALUED_TRAPS: return __IsExceptionSignal(s) && !pure;
    }
    return 0;
}

static int SignalList(Tcl_Interp *interp, int argc, const char *argv[], enum SignalSet set) {
    Tcl_DString text;
    int s;
    const int qualified = set != PURE_OUTPUTS && set != VALUED_OUTPUTS;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (s = 0; s < __NumberOfSignals; ++s)
        if (InSet(s, set))
            AppendItem(&text, s, qualified ? Safe(__SignalModuleName(s)) : NULL, __SignalName(s),
                       __PSignalSourcePoint(s));
    return Text(interp, &text, TCL_OK);
}

enum InputSet { PURE_INPUTS, VALUED_INPUTS, SENSORS };

static int InputList(Tcl_Interp *interp, int argc, const char *argv[], enum InputSet set) {
    Tcl_DString text;
    int i;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (i = 0; i < __NumberOfInputs; ++i) {
        const int s = __SignalIndexOfInputIndex(i);
        const int sensor = __IsSensorInput(i) != 0, pure = __IsPureInput(i) != 0;
        const int wanted = set == SENSORS ? sensor : set == PURE_INPUTS ? pure && !sensor : !pure && !sensor;
        if (wanted) AppendItem(&text, s, NULL, __InputName(i), __PSignalSourcePoint(s));
    }
    return Text(interp, &text, TCL_OK);
}

static int ReturnList(Tcl_Interp *interp, int argc, const char *argv[], int pure) {
    Tcl_DString text;
    int r;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (r = 0; r < __NumberOfReturns; ++r) {
        const int s = __SignalIndexOfReturnIndex(r);
        if ((__IsPureReturn(r) != 0) == pure) AppendItem(&text, s, NULL, __ReturnName(r), __PSignalSourcePoint(s));
    }
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetPureInputList) { UNUSED; return InputList(interp, argc, argv, PURE_INPUTS); }
COMMAND(KwGetValuedInputList) { UNUSED; return InputList(interp, argc, argv, VALUED_INPUTS); }
COMMAND(KwGetSensorList) { UNUSED; return InputList(interp, argc, argv, SENSORS); }
COMMAND(KwGetPureOutputList) { UNUSED; return SignalList(interp, argc, argv, PURE_OUTPUTS); }
COMMAND(KwGetValuedOutputList) { UNUSED; return SignalList(interp, argc, argv, VALUED_OUTPUTS); }
COMMAND(KwGetPureLocalList) { UNUSED; return SignalList(interp, argc, argv, PURE_LOCALS); }
COMMAND(KwGetValuedLocalList) { UNUSED; return SignalList(interp, argc, argv, VALUED_LOCALS); }
COMMAND(KwGetPureTrapList) { UNUSED; return SignalList(interp, argc, argv, PURE_TRAPS); }
COMMAND(KwGetValuedTrapList) { UNUSED; return SignalList(interp, argc, argv, VALUED_TRAPS); }
COMMAND(KwGetPureReturnList) { UNUSED; return ReturnList(interp, argc, argv, 1); }
COMMAND(KwGetValuedReturnList) { UNUSED; return ReturnList(interp, argc, argv, 0); }

COMMAND(KwGetVariableList) {
    Tcl_DString text;
    int v;
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (v = 0; v < __NumberOfVariables; ++v)
        if (__VariableToPrint(v) && __IsSourceVariable(v)) {
            const char *comment = Safe(__VariableCommentString(v));
            AppendItem(&text, v, NULL, strlen(comment) > 16 ? comment + 16 : "", __PVariableSourcePoint(v));
        }
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetCounterList) {
    Tcl_DString text;
    int v;
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (v = 0; v < __NumberOfVariables; ++v)
        if (__IsCounterVariable(v)) AppendItem(&text, v, NULL, __VariableCommentString(v), __PVariableSourcePoint(v));
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetHaltList) {
    Tcl_DString text;
    int h;
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (h = 0; h < __NumberOfHalts; ++h) AppendItem(&text, h, NULL, "halt", __PHaltSourcePoint(h));
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetExecList) {
    Tcl_DString text;
    int e;
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    Tcl_DStringInit(&text);
    for (e = 0; e < __NumberOfExecs; ++e) {
        const int r = __ReturnIndexOfExecIndex(e);
        const int s = r >= 0 ? __SignalIndexOfReturnIndex(r) : -1;
        Tcl_DStringAppend(&text, "{", 1);
        Tcl_DStringAppend(&text, Safe(__TaskNameOfExecIndex(e)), -1);
        AppendFormat(&text, " %d ", e, 0);
        Tcl_DStringAppend(&text, r >= 0 ? Safe(__ReturnName(r)) : "", -1);
        AppendFormat(&text, " %d} ", s, 0);
    }
    return Text(interp, &text, TCL_OK);
}

/* ---- values and execs ---- */

COMMAND(KwGetVariableValue) {
    int v;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfVariables, &v) != TCL_OK) return TCL_ERROR;
    Tcl_SetResult(interp, (char *)Safe(__VariableValueString(v)), TCL_VOLATILE);
    return TCL_OK;
}

COMMAND(KwGetSignalValue) {
    int s;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfSignals, &s) != TCL_OK) return TCL_ERROR;
    if (__IsPureSignal(s))
        Tcl_SetResult(interp, "*pure*", TCL_STATIC);
    else
        Tcl_SetResult(interp, (char *)Safe(__VariableValueString(__SignalVariableIndex(s))), TCL_VOLATILE);
    return TCL_OK;
}

COMMAND(KwGetTaskArgs) {
    Tcl_DString text;
    int e, k;
    UNUSED;
    EXPECT(3);
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[2], __NumberOfExecs, &e) != TCL_OK) return TCL_ERROR;
    if (!__IsActiveExec(e) && !__IsSuspendedExec(e)) {
        Tcl_SetResult(interp, "Inactive", TCL_STATIC);
        return TCL_ERROR;
    }
    Tcl_DStringInit(&text);
    if (strcmp(argv[1], "ref") == 0) {
        const int *variables = __VarIndexesOfExecIndex(e);
        for (k = 0; variables && k < __TaskNbArgRefOfExecIndex(e); ++k) {
            Tcl_DStringAppend(&text, " {", -1);
            Tcl_DStringAppend(&text, Safe(__VariableSourceName(variables[k])), -1);
            Tcl_DStringAppend(&text, " ", 1);
            AppendBracedValue(&text, __VariableValueString(variables[k]));
            Tcl_DStringAppend(&text, " } ", -1);
        }
    } else {
        char **values = __ArgValuesOfExecIndex(e);
        const int first = __TaskNbArgRefOfExecIndex(e);
        for (k = 0; values && k < __TaskNbArgValOfExecIndex(e); ++k) {
            AppendBracedValue(&text, values[first + k]);
            Tcl_DStringAppend(&text, " ", 1);
        }
    }
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwCheckOrSetTaskRefArgs) {
    int e, r, k, count;
    const char **values;
    const int check = strncmp(argv[0], "check", 5) == 0;
    Tcl_DString refused;
    UNUSED;
    EXPECT(3);
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[1], __NumberOfExecs, &e) != TCL_OK) return TCL_ERROR;
    if (Tcl_SplitList(interp, argv[2], &count, &values) != TCL_OK) return TCL_ERROR;
    r = __ReturnIndexOfExecIndex(e);
    if (count != __TaskNbArgRefOfExecIndex(e) || r < 0) {
        Tcl_Free((char *)values);
        Tcl_AddErrorInfo(interp, "Wrong # of referenced arguments\n");
        return TCL_ERROR;
    }
    Tcl_DStringInit(&refused);
    for (k = 0; k < count; ++k) {
        if (check) {
            if (!__CheckTaskReferenceArg(r, k, (char *)values[k])) AppendFormat(&refused, "%d ", k, 0);
        } else {
            __SetTaskReferenceArg(r, k, (char *)values[k]);
        }
    }
    Tcl_Free((char *)values);
    return Text(interp, &refused, Tcl_DStringLength(&refused) ? TCL_ERROR : TCL_OK);
}

COMMAND(KwGetExecStatus) {
    int e;
    Tcl_DString text;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfExecs, &e) != TCL_OK) return TCL_ERROR;
    Tcl_DStringInit(&text);
    Tcl_DStringAppend(&text, "{", 1);
    if (__IsStartedExec(e)) Tcl_DStringAppend(&text, "S", 1);
    if (__IsKilledExec(e)) Tcl_DStringAppend(&text, "K", 1);
    Tcl_DStringAppend(&text, "}", 1);
    Tcl_DStringAppend(&text, __IsActiveExec(e) ? (__IsSuspendedExec(e) ? " W" : " A") : " I", -1);
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwIsActiveExec) {
    int e;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfExecs, &e) != TCL_OK) return TCL_ERROR;
    Tcl_SetResult(interp, __IsActiveExec(e) ? "1" : "0", TCL_STATIC);
    return TCL_OK;
}

