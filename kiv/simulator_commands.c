/* The Tcl commands of the simulator over the selected module. Results are built in growing
 * strings: words that come from the interface (or from a server client) may be of any length. */
#include "kiv/simulator_commands.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/error_message.h"
#include "kiv/input_list.h"
#include "kiv/interpreter.h"
#include "kiv/kernel_tables.h"
#include "kiv/module_tree.h"
#include "kiv/quasm_parser.h"
#include "kiv/reaction.h"
#include "kiv/simulation_library.h"
#include "kiv/simulator_api.h"
#include "kiv/tape_client.h"
#include "kiv/version.h"
#include "kiv/watch_parser.h"

/* Tcl commands through which a script inspects and drives the selected simulated module. Selecting
   a module builds the kernel tables (instances, halts, signals, net points); nearly all later
   commands check for those tables, turn index words into bounded integers, and answer with Tcl
   lists built in dynamic strings or list objects. A reaction checks its items, performs them, runs
   the module and then refreshes the signal marks that the listing commands read. Source colouring
   is a sequence: update the flags, colour the points, then fetch the changes. A table at the end
   maps the script names to the procedures, and one function registers it. */
struct KivRunCEntry *runcArray = NULL;

/* Gives a procedure the string-argument signature of Tcl_CreateCommand. The parameter names are
   fixed here, and EXPECT and NEED_MODULE rely on argc, argv and interp being spelled this way in
   whatever function uses them. */
#define COMMAND(name) static int name(ClientData data, Tcl_Interp *interp, int argc, const char *argv[])
#define UNUSED (void)data

/* ---- helpers ---- */

static int WrongCount(Tcl_Interp *interp, const char *name, int argc, int expected) {
    /* Both numbers include the command word, as argc does: a one-argument command called bare
       reports "got 1 expecting 2". */
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: wrong # arg: got %d expecting %d", name, argc, expected));
    return TCL_ERROR;
}

/* Returns from the enclosing function, so it has to stand before anything is allocated there and
   before argv is indexed. The count includes the command name: EXPECT(1) means no arguments. */
#define EXPECT(count)                                                                                              \
    do {                                                                                                           \
        if (argc != (count)) return WrongCount(interp, argv[0], argc, (count));                                    \
    } while (0)

/* Commands that read the module need one selected and its tables built. */
#define NEED_MODULE                                                                                                \
    do {                                                                                                           \
        if (!kivInstances) return NoModule(interp, argv[0]);                                                       \
    } while (0)

/* NEED_MODULE takes a null kivInstances as the sign that no tables are built. That covers both the
   time before the first selection and a module whose version was refused. */
static int NoModule(Tcl_Interp *interp, const char *name) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: no module selected", name));
    return TCL_ERROR;
}

/* An index word below limit; a failure leaves its message in the result. */
static int GetIndex(Tcl_Interp *interp, const char *name, const char *word, int limit, int *value) {
    /* On a word that is not an integer Tcl_GetInt has already put its own message in the result,
       so nothing is added here. */
    if (Tcl_GetInt(interp, word, value) != TCL_OK) return TCL_ERROR;
    /* Valid indexes run from 0 to limit - 1. With a limit of 0 even index 0 is refused, so callers
       need no separate test for an empty table. */
    if (*value < 0 || *value >= limit) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: index %d out of range", name, *value));
        return TCL_ERROR;
    }
    return TCL_OK;
}

/* The one argument of a command that reads the module: an index below limit. */
static int OneIndex(Tcl_Interp *interp, int argc, const char *argv[], int limit, int *value) {
    /* The argument count is tested first because argv[1] is read below. After TCL_OK the caller
       may index the tables with *value without another check. */
    EXPECT(2);
    NEED_MODULE;
    return GetIndex(interp, argv[0], argv[1], limit, value);
}

/* Source points count columns from 1, while the "line.column" positions given to scripts count
   from 0, as Tk text widgets do: column 7 comes out as 6. */
static int ColumnOf(const struct __SourcePoint *p) { return p->column - 1; }

/* Takes exactly two integers whatever the format uses; callers with one conversion pass 0 as the
   second, which printf ignores. The 64 bytes suffice for two integers and a few literal
   characters, so texts of unknown length must go through Tcl_DStringAppend instead. */
static void AppendFormat(Tcl_DString *text, const char *format, int a, int b) {
    char piece[64];
    snprintf(piece, sizeof piece, format, a, b);
    Tcl_DStringAppend(text, piece, -1);
}

/* "{index "name" instance line.column} " of an interface item. */
static void AppendItem(Tcl_DString *text, int index, const char *module, const char *name,
                       const struct __SourcePoint *p) {
    AppendFormat(text, "{%d \"", index, 0);
    if (module) {
        Tcl_DStringAppend(text, module, -1);
        Tcl_DStringAppend(text, ".", 1);
    }
    Tcl_DStringAppend(text, name ? name : "", -1);
    AppendFormat(text, "\" %d ", p->instance_index, 0);
    AppendFormat(text, "%d.%d} ", p->line, ColumnOf(p));
}

/* A value as one braced word when braces keep it whole, else in Tcl's own quoting. */
static void AppendBracedValue(Tcl_DString *text, const char *value) {
    if (!value) value = "";
    /* A brace or backslash inside the value could end the braced word early or change its meaning,
       so such a value goes through Tcl's element quoting. A value such as a b becomes {a b}, and a
       null or empty one becomes {}, which still counts as one word. */
    if (strpbrk(value, "{}\\")) {
        Tcl_DStringAppendElement(text, value);
        return;
    }
    Tcl_DStringAppend(text, "{", 1);
    Tcl_DStringAppend(text, value, -1);
    Tcl_DStringAppend(text, "}", 1);
}

static void AppendInt(Tcl_Obj *list, int value) { Tcl_ListObjAppendElement(NULL, list, Tcl_NewIntObj(value)); }

static void AppendPosition(Tcl_Obj *list, int line, int column) {
    Tcl_ListObjAppendElement(NULL, list, Tcl_ObjPrintf("%d.%d", line, column));
}

/* Tcl_DStringResult hands the string over to the interpreter and leaves the dynamic string empty,
   so callers must not free it afterwards. Returning the status as well lets a command end in one
   statement, with its text as result or as error message. */
static int Text(Tcl_Interp *interp, Tcl_DString *text, int status) {
    Tcl_DStringResult(interp, text);
    return status;
}

static const char *Safe(const char *text) { return text ? text : ""; }

/* ---- module selection ---- */

COMMAND(KwCurrentModule) {
    UNUSED;
    /* Without an argument the command is a query and answers with the selected module's name, or
       an empty text when none is selected yet. */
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
        /* The version can be judged only after __UseModule, since it concerns the current module.
           The refusal text may lie in a static buffer of the library, hence the TCL_VOLATILE copy
           below. */
        const char *refused = __CheckVersion();
        if (refused) {
            /* The module is selected but its tables are not built: the commands refuse it. */
            KwKernelDrop();
            Tcl_SetResult(interp, (char *)refused, TCL_VOLATILE);
            return TCL_ERROR;
        }
    }
    /* Reached only when the module was found and its version accepted. The tables are what
       NEED_MODULE looks for, so the other commands start to work from here. */
    KwKernelInit();
    return TCL_OK;
}

/* Selects by position in the module table instead of by name, then builds the kernel tables in the
   same way. The || keeps __UseModuleIndex from seeing k when the word was not an integer. */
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
    /* Needs no selected module, since it is what a script can call to learn the names to select
       from. With no module table attached the count is 0 and the result is empty. */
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

/* The purity is reduced to 0 or 1 first, because the library's predicates promise only zero or
   nonzero. The sets are tested independently, so a signal that is both of two kinds would appear
   in both lists. */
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
    /* Locals and traps are written with their module name in front, as M.x, since the same name
       may be declared in several modules; outputs are listed bare. */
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
        /* Items carry the signal index, not the input index, because run, checkevent and
           checkinputvalue take signal indexes and translate them back themselves. */
        const int s = __SignalIndexOfInputIndex(i);
        const int sensor = __IsSensorInput(i) != 0, pure = __IsPureInput(i) != 0;
        /* A sensor is listed only among the sensors, whatever its type: both other sets exclude
           it, so the three lists never share an input. */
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
        /* The comparison needs pure to be exactly 0 or 1, as the two commands below pass it. As
           with inputs, the item carries the signal index rather than the return index. */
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
            /* The displayed name is the comment text without its first 16 characters: a comment of
               20 characters shows the last 4, and one of 16 or fewer shows an empty name. The text
               may be in a library buffer that the next such call overwrites, so AppendItem copies
               it before the loop goes on. */
            AppendItem(&text, v, NULL, strlen(comment) > 16 ? comment + 16 : "", __PVariableSourcePoint(v));
        }
    return Text(interp, &text, TCL_OK);
}

/* Unlike the variable list, the whole comment text serves as the name of a counter, and
   __VariableToPrint is not consulted. */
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
    /* Halts have no name of their own; the fixed word keeps the items in the same four-part shape
       as signals and variables, so a script can parse them alike. */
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
        /* An exec reports its result through a return signal, so the signal index is found in two
           steps, exec to return and return to signal. Task T as exec 0 with return R of signal 5
           gives {T 0 R 5}; without a return the name is left empty and the last number is -1. */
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
    /* The library's value text stays valid only until its buffer is written again, so the
       interpreter is given a copy. */
    Tcl_SetResult(interp, (char *)Safe(__VariableValueString(v)), TCL_VOLATILE);
    return TCL_OK;
}

COMMAND(KwGetSignalValue) {
    int s;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfSignals, &s) != TCL_OK) return TCL_ERROR;
    /* A pure signal carries no value, so its variable index must not be used to read one; the
       marker *pure* tells a script this apart from an empty value. */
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
    /* Arguments are reported only while the exec is active or suspended. Otherwise the command
       fails with the word "Inactive", which a script can test for. */
    if (!__IsActiveExec(e) && !__IsSuspendedExec(e)) {
        Tcl_SetResult(interp, "Inactive", TCL_STATIC);
        return TCL_ERROR;
    }
    Tcl_DStringInit(&text);
    /* The word "ref" selects the reference arguments, answered as name and value pairs; any other
       word selects the value arguments, answered as bare values. */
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
        /* The array of argument texts holds the reference arguments first. With 2 reference and 3
           value arguments, the values read are elements 2, 3 and 4. */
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
    /* One procedure serves checktaskrefargs and settaskrefargs and tells them apart by the command
       word it was called with. Registering or renaming it under a name that does not begin with
       "check" makes it store the values. */
    const int check = strncmp(argv[0], "check", 5) == 0;
    Tcl_DString refused;
    UNUSED;
    EXPECT(3);
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[1], __NumberOfExecs, &e) != TCL_OK) return TCL_ERROR;
    if (Tcl_SplitList(interp, argv[2], &count, &values) != TCL_OK) return TCL_ERROR;
    r = __ReturnIndexOfExecIndex(e);
    /* The list must supply exactly one text for each reference argument. An exec without a return
       is refused too, because the library addresses its arguments through the return index, not
       the exec index. */
    if (count != __TaskNbArgRefOfExecIndex(e) || r < 0) {
        Tcl_Free((char *)values);
        Tcl_AddErrorInfo(interp, "Wrong # of referenced arguments\n");
        return TCL_ERROR;
    }
    /* Checking gathers the positions of the refused values: with the first and third wrong the
       command fails with "0 2 ". Setting does not check and adds nothing here, so it ends in
       TCL_OK with an empty result; a script should run the check first. */
    Tcl_DStringInit(&refused);
    for (k = 0; k < count; ++k) {
        if (check) {
            if (!__CheckTaskReferenceArg(r, k, (char *)values[k])) AppendFormat(&refused, "%d ", k, 0);
        } else {
            __SetTaskReferenceArg(r, k, (char *)values[k]);
        }
    }
    /* Tcl_SplitList allocates the array and its strings as one block, so a single Tcl_Free
       releases them, and no element may be used after it. */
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

/* ---- reactions ---- */

/* What a run-time error names: the variable read before it was written (code 1), or the single
 * signal emitted twice (code 2). */
static const char *ErrorSubject(int code) {
    /* The library's error information is an index whose meaning depends on the code: a variable
       index for code 1, a signal index otherwise. The caller must therefore pass the code that is
       current. */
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
    /* The pointer is cleared before the split because KwRun frees whatever words are not null, and
       a failed Tcl_SplitList leaves it unset. */
    item->words = NULL;
    if (Tcl_SplitList(interp, text, &count, &item->words) != TCL_OK) return TCL_ERROR;
    /* An item is a signal index alone, as in 4, or an index and a value, as in {4 12}. An empty
       item or one with three words is refused. */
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
    /* The signal is tried as an input and then as a return. One that is neither keeps -1 in both
       fields, passes without error and is skipped when the items are performed. */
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
        /* For a pure input given without a value the text passed on is null. The status of the
           check is returned unchanged, so KwRun can return more than plain TCL_ERROR. */
        if ((status = KivCheckInput(i, item->value)) != KIV_REACTION_OK) {
            Tcl_AppendResult(interp, KivReactionMessage(status), (char *)NULL);
            return status;
        }
    } else if ((item->ret = __ReturnIndexOfSignalIndex(s)) >= 0) {
        /* The index word stands for a return signal here, and a valued return needs its text just
           as a valued input does. */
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
    /* At least one record is requested so that a run without arguments, a reaction with no inputs,
       still has a block to free. */
    items = (struct RunItem *)Tcl_Alloc((unsigned)(count > 0 ? count : 1) * sizeof *items);
    /* The reading loop stops at the first refused item. Clearing the pointers beforehand lets the
       release loop below run over the whole array, including items that were never read. */
    for (k = 0; k < count; ++k) items[k].words = NULL;
    for (k = 0; k < count && status == TCL_OK; ++k) status = ReadItem(interp, argv[k + 1], &items[k]);
    if (status == TCL_OK) {
        /* Performing starts only once the whole command line has been accepted. The value texts
           point into the split words, which is why these are released after this loop and not
           earlier. */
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
    /* The reaction's status is also the completion code of the Tcl command, so a script can tell
       the outcomes apart with catch. */
    status = KivReact();
    /* The signal marks are brought up to date whatever the outcome, since the instance commands
       read kivSignals directly. A terminated module is not treated as an error: its status is
       returned without a message. */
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
    /* Goes through every signal marked in the last reaction, not just the outputs. Pure signal 3
       and signal 5 with value 12 give 3 {5 {12}}. */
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
    /* The module is reset before the two refreshes because these recompute the kernel's halt and
       signal marks from the module's state; in the other order they would keep describing the
       state before the reset. */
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

/* Receiver for KivCheckRelations, which hands over one message line at a time; the untyped first
   argument is the dynamic string given along with it. */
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
        /* Each signal is marked in the library as an input or, failing that, as a return, because
           the relations are tested on these presence marks. A signal that is neither is passed
           over. */
        if ((i = __InputIndexOfSignalIndex(s)) >= 0)
            __MarkInputAsPresent(i);
        else if ((r = __ReturnIndexOfSignalIndex(s)) >= 0)
            __MarkReturnAsPresent(r);
    }
    Tcl_DStringInit(&text);
    /* When the relations hold, the marks stay set. When one is violated, the input and return
       marks are cleared and the collected lines become the error text, so the refused combination
       does not linger into the next reaction. */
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
    /* The tests run from left to right: the word must be an integer, in range, and an input or a
       return signal. The return index is computed only when the input index is negative, which is
       just the case where it is used further down. */
    if (Tcl_GetInt(interp, argv[1], &s) != TCL_OK || s < 0 || s >= __NumberOfSignals ||
        ((i = __InputIndexOfSignalIndex(s)) < 0 && (r = __ReturnIndexOfSignalIndex(s)) < 0)) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("Bad signal index value:  %s\n", argv[1]));
        return TCL_ERROR;
    }
    /* Only checks the text against the signal's type; nothing is marked or performed. Success has
       no result text, so a script looks at the completion code. */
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
    /* A code without a case, such as 0 or 5, gives an empty result. The command itself succeeds in
       either case, so a script must look at the text, not at the completion code. */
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

/* ---- instance tree ---- */

COMMAND(KwGetInstances) {
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d %d", __NumberOfInstances, __RootInstanceIndex()));
    return TCL_OK;
}

COMMAND(KwSourceInfo) {
    int i;
    Tcl_DString text;
    const char *dir;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    dir = Safe(__InstanceDirectoryName(i));
    Tcl_DStringInit(&text);
    /* An empty directory name is reported as ".", so the first word is always a usable path. The
       answer reads, for example, {.} {main.src} M 3 40: directory, file, module, first line and
       last line. */
    AppendBracedValue(&text, *dir ? dir : ".");
    Tcl_DStringAppend(&text, " ", 1);
    AppendBracedValue(&text, __InstanceFileName(i));
    Tcl_DStringAppend(&text, " ", 1);
    Tcl_DStringAppend(&text, Safe(__InstanceModuleName(i)), -1);
    AppendFormat(&text, " %d %d", __PInstanceSourcePoint(i)->line, __PInstanceEndPoint(i)->line);
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetSons) {
    int i, k;
    Tcl_DString text;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    Tcl_DStringInit(&text);
    for (k = 0; k < kivInstances[i].sonCount; ++k) {
        const int son = kivInstances[i].sons[k];
        const struct __SourcePoint *p = __PInstanceInstancePoint(son);
        AppendFormat(&text, "{%d.%d ", p->line, ColumnOf(p));
        AppendFormat(&text, "%d} ", son, 0);
    }
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetFather) {
    int i;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d", kivInstances[i].father));
    return TCL_OK;
}

COMMAND(KwGetActiveHalts) {
    unsigned short *halts;
    int k;
    Tcl_DString text;
    UNUSED;
    EXPECT(1);
    NEED_MODULE;
    halts = __ModuleHaltList();
    Tcl_DStringInit(&text);
    /* Halt lists are counted: element 0 is the length and the entries start at 1, so a list of 2,
       4, 9 gives "4 9 ". */
    for (k = 1; halts && k <= halts[0]; ++k) AppendFormat(&text, "%d ", halts[k], 0);
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwGetMothers) {
    int h, i, steps = 0;
    const int root = __RootInstanceIndex();
    Tcl_DString text;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfHalts, &h) != TCL_OK) return TCL_ERROR;
    Tcl_DStringInit(&text);
    /* Climbs from the halt's own instance towards the root, which is left out: a halt in instance
       5, whose father 2 is a son of the root, gives "5 2 ", and a halt of the root gives nothing.
       The range tests and the step count stop the climb even if the father links do not lead to
       the root. */
    for (i = kivHalts[h].instance; i != root && i >= 0 && i < __NumberOfInstances && steps < __NumberOfInstances;
         i = kivInstances[i].father, ++steps)
        AppendFormat(&text, "%d ", i, 0);
    return Text(interp, &text, TCL_OK);
}

/* The pauses of one instance by position, for the tokens of watched statements. */
struct HaltAt {
    int line, column, halt;
};

static int CompareHaltAt(const void *a, const void *b) {
    const struct HaltAt *x = a, *y = b;
    /* Orders by line and then by column. Comparing instead of subtracting avoids integer overflow;
       FindHalt searches with this same function, so the order of the sort and of the search cannot
       drift apart. */
    if (x->line != y->line) return x->line < y->line ? -1 : 1;
    return x->column < y->column ? -1 : x->column > y->column;
}

/* The pause of the instance at a token's position (column from 0), or -1. */
static int FindHalt(const struct HaltAt *halts, int count, const struct ZmblNode *node) {
    struct HaltAt key;
    const struct HaltAt *found;
    key.line = node->line;
    /* Token columns count from 0 and halt columns from 1, so the key is shifted by one to match.
       The array must already be sorted with CompareHaltAt. If several halts share a position,
       bsearch may return whichever it meets. */
    key.column = node->column + 1;
    key.halt = -1;
    found = count ? bsearch(&key, halts, (size_t)count, sizeof key, CompareHaltAt) : NULL;
    return found ? found->halt : -1;
}

/* The son of the instance whose instance point is at a token's position, or -1. */
static int FindSon(int i, const struct ZmblNode *node) {
    int k;
    for (k = 0; k < kivInstances[i].sonCount; ++k) {
        const struct __SourcePoint *p = __PInstanceInstancePoint(kivInstances[i].sons[k]);
        /* The same shift from 0-based token columns to 1-based source points as in FindHalt. Sons
           are searched one by one, so no sorted copy is needed. */
        if (p->line == node->line && p->column == node->column + 1) return kivInstances[i].sons[k];
    }
    return -1;
}

COMMAND(KwGetWatchings) {
    int i, first_line, k, count;
    struct HaltAt *halts;
    const struct ZmblWatching *w;
    char *source;
    Tcl_DString text, errors;
    UNUSED;
    EXPECT(4);
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[1], __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    /* The third argument is the line number of the first line of the text passed in. It lets the
       parser report positions in the whole file, which is what the halts and instance points are
       compared with. */
    if (Tcl_GetInt(interp, argv[3], &first_line) != TCL_OK) return TCL_ERROR;
    /* The parser reads a text of its own: the argument belongs to Tcl. */
    source = Tcl_Alloc((unsigned)strlen(argv[2]) + 1);
    strcpy(source, argv[2]);
    k = ParseZembrilString(source, first_line);
    /* The copy is released before WatchingList is walked, so what the parser leaves in that list
       must not point into the text it was given. */
    Tcl_Free(source);
    if (k != 0) {
        Tcl_SetResult(interp, KivLastErrorMessage(), TCL_VOLATILE);
        return TCL_ERROR;
    }
    count = kivInstances[i].haltCount;
    halts = (struct HaltAt *)Tcl_Alloc((unsigned)(sizeof *halts * (size_t)(count ? count : 1)));
    for (k = 0; k < count; ++k) {
        const struct __SourcePoint *p = __PHaltSourcePoint(kivInstances[i].halts[k]);
        halts[k].line = p->line;
        halts[k].column = p->column;
        halts[k].halt = kivInstances[i].halts[k];
    }
    /* FindHalt searches this array by bisection, so the sort must come before the first lookup. */
    qsort(halts, (size_t)count, sizeof *halts, CompareHaltAt);
    Tcl_DStringInit(&text);
    Tcl_DStringInit(&errors);
    for (w = WatchingList; w; w = w->next) {
        const struct ZmblNode *node;
        AppendFormat(&text, "{ %d.%d { ", w->line, w->column);
        /* Walks the tokens from first to last inclusive. The end is recognised by comparing with
           last before following next, because the chain need not stop at the last token of this
           statement. */
        for (node = w->first; node; node = node == w->last ? NULL : node->next) {
            /* The tokens are visited twice so that each entry has the form { line.column { halts }
               { sons } }. This pass resolves pauses to halt indexes and leaves run and copymodule
               tokens to the second one, which resolves them to sons. */
            if (strcmp(node->text, "run") == 0 || strcmp(node->text, "copymodule") == 0) continue;
            k = FindHalt(halts, count, node);
            if (k >= 0) {
                AppendFormat(&text, "%d ", k, 0);
            } else {
                Tcl_DStringAppend(&errors, node->text, -1);
                AppendFormat(&errors, " %d.%d\n", node->line, node->column);
            }
        }
        Tcl_DStringAppend(&text, "} { ", -1);
        for (node = w->first; node; node = node == w->last ? NULL : node->next) {
            if (strcmp(node->text, "run") != 0 && strcmp(node->text, "copymodule") != 0) continue;
            k = FindSon(i, node);
            if (k >= 0) AppendFormat(&text, "%d ", k, 0);
            else Tcl_DStringAppend(&errors, "bad run token\n", -1);
        }
        Tcl_DStringAppend(&text, "} } ", -1);
    }
    Tcl_Free((char *)halts);
    /* A single unresolved token makes the whole command fail: the partial list is dropped and the
       collected lines are returned. The last error is set first, because Tcl_DStringResult empties
       the string. */
    if (Tcl_DStringLength(&errors) > 0) {
        KivSetErrorMessage(Tcl_DStringValue(&errors));
        Tcl_DStringFree(&text);
        Tcl_DStringResult(interp, &errors);
        return TCL_ERROR;
    }
    Tcl_DStringFree(&errors);
    return Text(interp, &text, TCL_OK);
}

COMMAND(KwTree) { return InitializeModuleTree(data, interp, argc, argv); }

/* ---- instance flags ---- */

enum InstanceFlag {
    ACTIVE, INACTIVE, BROKEN, HAS_BREAK, HERITED_BREAK, HERITED_BROKEN, PLAIN, GREEN, PINK, HERITED_GREEN,
    HERITED_PINK, FLAGGED, HERITED_FLAGGED
};

/* Most flags are kept ready in the instance record by the kernel. PLAIN is worked out here: it
   holds as soon as one net point of the instance has colour 0, so an instance without net points
   is not plain. */
static int HasFlag(int i, enum InstanceFlag flag) {
    const struct KivInstance *in = &kivInstances[i];
    int k;
    switch (flag) {
    case ACTIVE: return in->active;
    case INACTIVE: return !in->active;
    case BROKEN: return in->broken;
    case HAS_BREAK: return in->hasBreak;
    case HERITED_BREAK: return in->heritedBreak;
    case HERITED_BROKEN: return in->heritedBroken;
    case PLAIN:
        for (k = 0; k < in->netPointCount; ++k)
            if (in->netPoints[k]->colour == 0) return 1;
        return 0;
    case GREEN: return in->green;
    case PINK: return in->pink;
    case HERITED_GREEN: return in->heritedGreen;
    case HERITED_PINK: return in->heritedPink;
    case FLAGGED: return in->flagged;
    case HERITED_FLAGGED: return in->heritedFlagged;
    }
    return 0;
}

static int FlagList(Tcl_Interp *interp, int argc, const char *argv[], enum InstanceFlag flag) {
    Tcl_Obj *list;
    int i;
    EXPECT(1);
    NEED_MODULE;
    /* The list object is created only after the checks, which may return early. Tcl_SetObjResult
       then takes it over, so it is not released here. */
    list = Tcl_NewListObj(0, NULL);
    for (i = 0; i < __NumberOfInstances; ++i)
        if (HasFlag(i, flag)) AppendInt(list, i);
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

/* Defines a whole command around FlagList; a new flag needs a value in InstanceFlag, a case in
   HasFlag, a line below and a row in KivNewCommands. */
#define FLAG_COMMAND(name, flag)                                                                                   \
    COMMAND(name) {                                                                                                \
        UNUSED;                                                                                                    \
        return FlagList(interp, argc, argv, flag);                                                                 \
    }
FLAG_COMMAND(KwActiveInstances, ACTIVE)
FLAG_COMMAND(KwInactiveInstances, INACTIVE)
FLAG_COMMAND(KwHaveBreakInstances, HAS_BREAK)
FLAG_COMMAND(KwHaveHeritedBreakInstances, HERITED_BREAK)
FLAG_COMMAND(KwAreHeritedBrokenInstances, HERITED_BROKEN)
FLAG_COMMAND(KwPlainInstances, PLAIN)
FLAG_COMMAND(KwGreenInstances, GREEN)
FLAG_COMMAND(KwPinkInstances, PINK)
FLAG_COMMAND(KwHeritedGreenInstances, HERITED_GREEN)
FLAG_COMMAND(KwHeritedPinkInstances, HERITED_PINK)
FLAG_COMMAND(KwFlaggedInstances, FLAGGED)
FLAG_COMMAND(KwHeritedFlaggedInstances, HERITED_FLAGGED)

COMMAND(KwBrokenInstances) {
    Tcl_Obj *list;
    int i, k;
    UNUSED;
    /* Without an argument it lists the broken instances of the whole module, like the other flag
       commands; with an instance index it lists only the broken direct sons of that instance. */
    if (argc == 1) return FlagList(interp, argc, argv, BROKEN);
    if (argc != 2) return TCL_ERROR;
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[1], __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    list = Tcl_NewListObj(0, NULL);
    for (k = 0; k < kivInstances[i].sonCount; ++k)
        if (kivInstances[kivInstances[i].sons[k]].broken) AppendInt(list, kivInstances[i].sons[k]);
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

/* ---- instance contents ---- */

enum Content {
    SIGNALS, ACTIVE_SIGNALS, HALTS, ACTIVE_HALTS, RUNS, ACTIVE_RUNS, BREAK_RUNS, FLAGGED_RUNS, DECLARATIONS,
    EMISSIONS, TESTS, ACCESSES
};

static void PointsOf(const struct KivInstance *in, enum Content content, struct KivSignalPoint ***points,
                     int *count) {
    /* Each kind of signal point is kept as an array with its own count, and the pair must be taken
       together. ACCESSES is reached through the default case, so a new kind of content needs a
       case of its own here. */
    switch (content) {
    case DECLARATIONS: *points = in->declarationPoints, *count = in->declarationCount; break;
    case EMISSIONS: *points = in->emissionPoints, *count = in->emissionCount; break;
    case TESTS: *points = in->testPoints, *count = in->testCount; break;
    default: *points = in->accessPoints, *count = in->accessCount; break;
    }
}

/* flaggedOnly matters just for the four kinds of signal points. For signals, halts and runs the
   filter is part of the content value itself, as in ACTIVE_HALTS. Every loop runs from the last
   entry to the first, so results come in the reverse of the stored order. */
static int Contents(Tcl_Interp *interp, int argc, const char *argv[], enum Content content, int flaggedOnly) {
    const struct KivInstance *in;
    Tcl_Obj *list;
    int i, k;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    in = &kivInstances[i];
    list = Tcl_NewListObj(0, NULL);
    switch (content) {
    case SIGNALS:
    case ACTIVE_SIGNALS:
        for (k = in->signalCount - 1; k >= 0; --k)
            if (content == SIGNALS || kivSignals[in->signals[k]]) AppendInt(list, in->signals[k]);
        break;
    case HALTS:
    case ACTIVE_HALTS:
        for (k = in->haltCount - 1; k >= 0; --k)
            if (content == HALTS || kivHalts[in->halts[k]].active) AppendInt(list, in->halts[k]);
        break;
    case RUNS:
    case ACTIVE_RUNS:
    case BREAK_RUNS:
    case FLAGGED_RUNS:
        for (k = in->sonCount - 1; k >= 0; --k) {
            const int son = in->sons[k];
            const struct KivInstance *s = &kivInstances[son];
            /* Plain, active and broken runs are given as instance indexes. Flagged runs are given
               as line.column positions instead, the same form as the signal points below, so that
               a script can mark them in the source text. */
            if (content == RUNS)
                AppendInt(list, son);
            else if (content == ACTIVE_RUNS ? s->active : content == BREAK_RUNS ? s->broken : 0)
                AppendInt(list, son);
            else if (content == FLAGGED_RUNS && s->flagged)
                AppendPosition(list, __PInstanceInstancePoint(son)->line, ColumnOf(__PInstanceInstancePoint(son)));
        }
        break;
    default: {
        struct KivSignalPoint **points;
        int count;
        PointsOf(in, content, &points, &count);
        /* The stored column is written as it is, without the step through ColumnOf that source
           points of the library need. */
        for (k = count - 1; k >= 0; --k)
            if (!flaggedOnly || points[k]->flagged) AppendPosition(list, points[k]->line, points[k]->column);
    }
    }
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

#define CONTENT_COMMAND(name, content, flagged)                                                                    \
    COMMAND(name) {                                                                                                \
        UNUSED;                                                                                                    \
        return Contents(interp, argc, argv, content, flagged);                                                     \
    }
CONTENT_COMMAND(KwInstanceSignals, SIGNALS, 0)
CONTENT_COMMAND(KwInstanceActiveSignals, ACTIVE_SIGNALS, 0)
CONTENT_COMMAND(KwInstanceHalts, HALTS, 0)
CONTENT_COMMAND(KwInstanceActiveHalts, ACTIVE_HALTS, 0)
CONTENT_COMMAND(KwInstanceRuns, RUNS, 0)
CONTENT_COMMAND(KwInstanceActiveRuns, ACTIVE_RUNS, 0)
CONTENT_COMMAND(KwInstanceBreakRuns, BREAK_RUNS, 0)
CONTENT_COMMAND(KwInstanceFlaggedRuns, FLAGGED_RUNS, 0)
CONTENT_COMMAND(KwInstanceDeclarations, DECLARATIONS, 0)
CONTENT_COMMAND(KwInstanceFlaggedDeclarations, DECLARATIONS, 1)
CONTENT_COMMAND(KwInstanceEmissions, EMISSIONS, 0)
CONTENT_COMMAND(KwInstanceFlaggedEmissions, EMISSIONS, 1)
CONTENT_COMMAND(KwInstanceTests, TESTS, 0)
CONTENT_COMMAND(KwInstanceFlaggedTests, TESTS, 1)
CONTENT_COMMAND(KwInstanceAccesses, ACCESSES, 0)
CONTENT_COMMAND(KwInstanceFlaggedAccesses, ACCESSES, 1)

/* ---- breakpoints ---- */

COMMAND(KwSetBreak) {
    int h, value;
    UNUSED;
    EXPECT(3);
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[1], __NumberOfHalts, &h) != TCL_OK) return TCL_ERROR;
    if (Tcl_GetInt(interp, argv[2], &value) != TCL_OK) return TCL_ERROR;
    /* Any nonzero value sets the breakpoint and 0 removes it. setKivHalts comes after the store so
       that it works with the new value. */
    kivHalts[h].breakpoint = value;
    setKivHalts();
    return TCL_OK;
}

/* The instance and every instance below it, in preorder; the caller frees the array. */
static int *Subtree(int instance, int *count) {
    /* The result array is also the queue: next trails behind the count and each visited instance
       appends its sons, so instances come out level by level. With sons 1 and 2 of instance 0 and
       son 3 of instance 1, the order is 0, 1, 2, 3. */
    int *order = (int *)Tcl_Alloc((unsigned)(sizeof(int) * (size_t)(__NumberOfInstances + 1)));
    int next = 0, k;
    *count = 1;
    order[0] = instance;
    while (next < *count) {
        const struct KivInstance *in = &kivInstances[order[next++]];
        /* The bound on the count keeps the writes inside the array even if the son links were to
           repeat an instance. */
        for (k = 0; k < in->sonCount && *count < __NumberOfInstances; ++k) order[(*count)++] = in->sons[k];
    }
    return order;
}

COMMAND(KwResetBP) {
    int i, count, j, k, *instances;
    /* This initialiser runs before EXPECT has checked the count, so the index falls back to 0 when
       the command is called without arguments. */
    const int recursive = strcmp(argv[1 < argc ? 1 : 0], "-recursive") == 0;
    UNUSED;
    EXPECT(3);
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[2], __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    if (!recursive && strcmp(argv[1], "-local") != 0) {
        Tcl_SetObjResult(interp,
                         Tcl_ObjPrintf("resetBP : bad option %s - should be -local or -recursive\n", argv[1]));
        return TCL_ERROR;
    }
    if (recursive) {
        instances = Subtree(i, &count);
    } else {
        /* A local reset is treated as a subtree of one instance, so that both options share the
           loop below and the same Tcl_Free. */
        instances = (int *)Tcl_Alloc(sizeof(int));
        instances[0] = i;
        count = 1;
    }
    for (j = 0; j < count; ++j) {
        const struct KivInstance *in = &kivInstances[instances[j]];
        for (k = 0; k < in->haltCount; ++k) {
            char name[32];
            kivHalts[in->halts[k]].breakpoint = 0;
            snprintf(name, sizeof name, "halt,%d", in->halts[k]);
            /* The interface keeps its own record of breakpoints in the global Tcl array status.
               Clearing the element, status(halt,12) for halt 12, keeps it in step with the kernel
               table, and fires any trace a script has set on it. */
            Tcl_SetVar2(interp, "status", name, "0", TCL_GLOBAL_ONLY);
        }
    }
    Tcl_Free((char *)instances);
    return TCL_OK;
}

/* Lists the halts of one instance that carry a breakpoint; with activeToo they must also be active
   now, which is what brokenhalts reports. */
static int HaltsWith(Tcl_Interp *interp, int argc, const char *argv[], int activeToo) {
    Tcl_Obj *list;
    int i, k;
    if (argc != 2) return TCL_ERROR;
    NEED_MODULE;
    if (GetIndex(interp, argv[0], argv[1], __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    list = Tcl_NewListObj(0, NULL);
    for (k = 0; k < kivInstances[i].haltCount; ++k) {
        const struct KivHalt *h = &kivHalts[kivInstances[i].halts[k]];
        if (h->breakpoint && (!activeToo || h->active)) AppendInt(list, kivInstances[i].halts[k]);
    }
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

COMMAND(KwBrokenHalts) { UNUSED; return HaltsWith(interp, argc, argv, 1); }
COMMAND(KwBreakPoints) { UNUSED; return HaltsWith(interp, argc, argv, 0); }

static int OwnBreakpoint(int i) {
    int k;
    for (k = 0; k < kivInstances[i].haltCount; ++k)
        if (kivHalts[kivInstances[i].halts[k]].breakpoint) return 1;
    return 0;
}

COMMAND(KwHasBreakPoints) {
    int i, count, j, below = 0, *instances;
    Tcl_Obj *list;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    instances = Subtree(i, &count);
    /* Subtree puts the instance itself first, so the second number answers for the instance and
       everything under it: it is 1 whenever the first one is. A breakpoint only in a son gives "0
       1". The search stops at the first one found. */
    for (j = 0; j < count && !below; ++j) below = OwnBreakpoint(instances[j]);
    Tcl_Free((char *)instances);
    list = Tcl_NewListObj(0, NULL);
    AppendInt(list, OwnBreakpoint(i));
    AppendInt(list, below);
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

/* ---- source points ---- */

COMMAND(KwGetSourcePoints) {
    int i, k;
    Tcl_DString text;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    Tcl_DStringInit(&text);
    for (k = 0; k < kivInstances[i].netPointCount; ++k)
        AppendFormat(&text, "{ %d %d } ", kivInstances[i].netPoints[k]->line, kivInstances[i].netPoints[k]->column);
    return Text(interp, &text, TCL_OK);
}

/* Every net point record once, through the hash table. */
#define FOR_EACH_NET_POINT(p, k)                                                                                   \
    for (k = 0; k < KIV_HASH_SIZE; ++k)                                                                            \
        for (p = netsp_table[k]; p; p = p->next)

COMMAND(KwUpdateSourcePoints) {
    struct KivNetPoint *p;
    int k, n;
    UNUSED;
    EXPECT(1);
    if (!netsp_table) KivInternalError("No net table?\n");
    setKivHalts();
    setKivSignals();
    /* The flags are cleared for every point before any net is looked at, because the next loop
       only adds bits. */
    FOR_EACH_NET_POINT(p, k) p->flags = 0;
    /* A source point may belong to several nets, so its flags gather the bits of all of them and
       can hold both KNOWN and UNKNOWN, or both ONE and ZERO. Colour decides what such a mixture
       shows. */
    for (n = 0; n < __NumberOfNets; ++n)
        for (k = 0; k < __NumberOfSourcePointsOfNet(n); ++k)
            netSPadr_array[n][k]->flags |= (__IsKnownNet(n) ? KIV_NET_KNOWN : KIV_NET_UNKNOWN) |
                                           (__ValueOfNet(n) ? KIV_NET_ONE : KIV_NET_ZERO);
    return TCL_OK;
}

static int Colour(const char *mode, int flags) {
    /* Results are 1 for green, -1 for pink and 0 for neither. Green needs both the KNOWN and ONE
       bits; pink needs just UNKNOWN, so a point shared by several nets can be both. */
    const int green = (flags & KIV_NET_KNOWN) && (flags & KIV_NET_ONE), pink = (flags & KIV_NET_UNKNOWN) != 0;
    if (strcmp(mode, "greenonly") == 0) return green ? 1 : 0;
    if (strcmp(mode, "pinkonly") == 0) return pink ? -1 : 0;
    if (strcmp(mode, "pinkandgreen") == 0) return green ? 1 : pink ? -1 : 0;
    if (strcmp(mode, "none") == 0) return 0;
    /* Any other mode word gives pink precedence, whereas pinkandgreen prefers green: a point with
       KNOWN, ONE and UNKNOWN gets -1 here and 1 there. */
    return pink ? -1 : green ? 1 : 0;
}

COMMAND(KwColorSourcePoints) {
    struct KivNetPoint *p;
    int k;
    UNUSED;
    EXPECT(2);
    NEED_MODULE;
    /* Uses the flags left by the last updatesp, which therefore has to run first after a reaction.
       Only the colour changes here; what the display already shows is kept apart in shown. */
    FOR_EACH_NET_POINT(p, k) p->colour = Colour(argv[1], p->flags);
    /* The green and pink marks of the instances follow the new colours. */
    updateInstanceFlags(__RootInstanceIndex());
    return TCL_OK;
}

COMMAND(KwGetNewSourcePoints) {
    int i, k;
    Tcl_DString text;
    UNUSED;
    if (OneIndex(interp, argc, argv, __NumberOfInstances, &i) != TCL_OK) return TCL_ERROR;
    Tcl_DStringInit(&text);
    for (k = 0; k < kivInstances[i].netPointCount; ++k) {
        struct KivNetPoint *p = kivInstances[i].netPoints[k];
        /* Only points whose colour differs from what was last reported are sent, which keeps the
           redraw small. A point going from 0 to 1 gives {12 5 1} once, and nothing on the next
           call unless it is coloured anew. */
        if (p->colour == p->shown) continue;
        AppendFormat(&text, "{%d %d ", p->line, p->column);
        Tcl_DStringAppend(&text, p->colour == 0 ? "0} " : p->colour == 1 ? "1} " : "unknown} ", -1);
        /* Records the colour as displayed. The flags are emptied as well, so updatesp has to run
           again before the next colorsp, or this point would fall back to colour 0. */
        p->shown = p->colour;
        p->flags = 0;
    }
    return Text(interp, &text, TCL_OK);
}

/* A position word "line.column". */
static int ParsePosition(const char *word, int *line, int *column) {
    int used = 0;
    /* The %n stores how many characters were read and is not counted in sscanf's return value.
       Requiring the word to end there accepts 12.4 and refuses 12.4x. */
    return sscanf(word, "%d.%d%n", line, column, &used) == 2 && word[used] == '\0';
}

COMMAND(KwSignalBrowseFlag) {
    int s, i, line, column, k;
    UNUSED;
    /* The number of arguments selects the form: none clears the browsing marks, one is a signal
       index, and two are an instance and a line.column position. */
    if (argc == 1) {
        Tcl_SetVar(interp, "currentFlaggedSignum", "{}", TCL_GLOBAL_ONLY);
        reset_signalsp();
        return TCL_OK;
    }
    NEED_MODULE;
    if (argc == 2) {
        if (Tcl_GetInt(interp, argv[1], &s) != TCL_OK || s < 0 || s >= __NumberOfSignals) {
            /* Failures are silent: the message Tcl_GetInt may have left is cleared and only the
               completion code tells the script. */
            Tcl_ResetResult(interp);
            return TCL_ERROR;
        }
        setSignalBrowsing(s);
        return TCL_OK;
    }
    if (argc == 3 && Tcl_GetInt(interp, argv[1], &i) == TCL_OK && ParsePosition(argv[2], &line, &column)) {
        struct KivSignalPoint *p = find_signalsp(i, line, column);
        if (p) {
            /* Several signals can share one source point, so browsing is switched on for each of
               them. */
            for (k = p->signalCount - 1; k >= 0; --k) setSignalBrowsing(p->signals[k]);
            return TCL_OK;
        }
    }
    Tcl_ResetResult(interp);
    return TCL_ERROR;
}

enum PointKind { EMISSION_POINTS, TEST_POINTS, ACCESS_POINTS };

static int SignalPoints(Tcl_Interp *interp, int argc, const char *argv[], enum PointKind kind) {
    int s, k, count;
    struct __SourcePoint *points;
    Tcl_Obj *list;
    if (OneIndex(interp, argc, argv, __NumberOfSignals, &s) != TCL_OK) return TCL_ERROR;
    /* The count and the array are chosen by the same test on kind and must stay in step. A null
       array gives an empty list. */
    count = kind == EMISSION_POINTS ? __NumberOfSignalEmissionSourcePoints(s)
            : kind == TEST_POINTS   ? __NumberOfSignalTestSourcePoints(s)
                                    : __NumberOfSignalAccessSourcePoints(s);
    points = kind == EMISSION_POINTS ? __SourcePointArrayOfSignalEmission(s)
             : kind == TEST_POINTS   ? __SourcePointArrayOfSignalTest(s)
                                     : __SourcePointArrayOfSignalAccess(s);
    list = Tcl_NewListObj(0, NULL);
    for (k = 0; points && k < count; ++k)
        Tcl_ListObjAppendElement(NULL, list, Tcl_ObjPrintf("{ %d %d.%d }", points[k].instance_index, points[k].line,
                                                           ColumnOf(&points[k])));
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

COMMAND(KivSignalEmissionSourcePoints) { UNUSED; return SignalPoints(interp, argc, argv, EMISSION_POINTS); }
COMMAND(KivSignalTestSourcePoints) { UNUSED; return SignalPoints(interp, argc, argv, TEST_POINTS); }
COMMAND(KivSignalAccessSourcePoints) { UNUSED; return SignalPoints(interp, argc, argv, ACCESS_POINTS); }

/* ---- other commands ---- */

COMMAND(KwInfo) {
    char buffer[KIV_INFO_SIZE];
    UNUSED;
    (void)argc;
    (void)argv;
    /* The text is built in a buffer on this function's stack, so the interpreter must take a copy;
       TCL_STATIC would leave it pointing at dead memory. */
    Tcl_SetResult(interp, InfoToString(buffer), TCL_VOLATILE);
    return TCL_OK;
}

COMMAND(KwExit) {
    int status;
    UNUSED;
    EXPECT(2);
    if (Tcl_GetInt(interp, argv[1], &status) != TCL_OK) return TCL_ERROR;
    /* KivExit removes the input handler and ends the process, so control does not come back; the
       word is checked beforehand so that a bad status leaves the simulator running. */
    KivExit(status);
    return TCL_OK;
}

COMMAND(KwQuoteString) {
    Tcl_DString text;
    const char *c;
    UNUSED;
    EXPECT(2);
    Tcl_DStringInit(&text);
    Tcl_DStringAppend(&text, "\"", 1);
    for (c = argv[1]; *c; ++c) {
        /* A quote inside the text is doubled, the form in which the command language writes
           strings: say "hi" becomes "say ""hi""". Copying byte by byte keeps UTF-8 text whole,
           since a quote byte never occurs inside a longer character. */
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
    /* The table ends at a row with a null name, and a null runcArray counts as an empty table, so
       an unknown function and a missing table give the same error. The function's integer is
       returned as the result text and does not affect the completion code. */
    for (row = runcArray; row && row->name; ++row)
        if (strcmp(row->name, argv[1]) == 0) {
            Tcl_DString argument;
            int result;
            /* The function may write into its argument: it gets a copy of its own. */
            Tcl_DStringInit(&argument);
            Tcl_DStringAppend(&argument, argv[2], -1);
            result = row->function(Tcl_DStringValue(&argument));
            Tcl_DStringFree(&argument);
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d", result));
            return TCL_OK;
        }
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
    /* The outcome of the parse is not passed on: the command returns TCL_OK with an empty result
       either way. */
    KivCheckAndRunQuasmInput(argv[1]);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

char *_QuasmOutputEvent(int kind) {
    static char nothing[1];
    /* Before any module is selected there are no signal marks to refresh, so the answer is an
       empty text. It is a static writable byte because the return type is a plain char pointer;
       the caller must not free it. */
    if (!kivSignals) return nothing;
    setKivSignals();
    return (char *)KivEmittedSignals(kind, 1);
}

COMMAND(KivQuasmOutput) {
    int kind = 0;
    UNUSED;
    if (argc == 2) {
        static const char *const kinds[] = {"all", "input", "output", "local", "trap"};
        int k;
        /* The position of a word in the array is the kind number that _QuasmOutputEvent takes:
           "output" gives 2. A missing or unknown word leaves kind at 0, which asks for all
           signals. */
        for (k = 1; k < 5; ++k)
            if (strcmp(argv[1], kinds[k]) == 0) kind = k;
    }
    Tcl_SetResult(interp, _QuasmOutputEvent(kind), TCL_VOLATILE);
    return TCL_OK;
}

/* ---- the table ---- */

#define ROW(name, procedure) {name, procedure, NULL, NULL}

/* The names are the interface that scripts call. The row with a null name ends the table and must
   stay last, and the two task argument commands share a procedure that looks at its own command
   word, so those names carry meaning. */
const struct KivCommand KivNewCommands[] = {
    ROW("currentmodule", KwCurrentModule),
    ROW("pureinputs", KwGetPureInputList),
    ROW("valuedinputs", KwGetValuedInputList),
    ROW("sensors", KwGetSensorList),
    ROW("pureoutputs", KwGetPureOutputList),
    ROW("valuedoutputs", KwGetValuedOutputList),
    ROW("purelocals", KwGetPureLocalList),
    ROW("valuedlocals", KwGetValuedLocalList),
    ROW("purereturns", KwGetPureReturnList),
    ROW("valuedreturns", KwGetValuedReturnList),
    ROW("execs", KwGetExecList),
    ROW("taskargs", KwGetTaskArgs),
    ROW("checktaskrefargs", KwCheckOrSetTaskRefArgs),
    ROW("settaskrefargs", KwCheckOrSetTaskRefArgs),
    ROW("execstatus", KwGetExecStatus),
    ROW("isactiveexec", KwIsActiveExec),
    ROW("halts", KwGetHaltList),
    ROW("variables", KwGetVariableList),
    ROW("counters", KwGetCounterList),
    ROW("puretraps", KwGetPureTrapList),
    ROW("valuedtraps", KwGetValuedTrapList),
    ROW("modules", KwGetModuleList),
    ROW("run", KwRun),
    ROW("getoutputs", KwGetOutputs),
    ROW("resetautomaton", KwReset),
    ROW("checkevent", KwCheckEvent),
    ROW("checkinputvalue", KwCheckInputValue),
    ROW("instances", KwGetInstances),
    ROW("sourceinfo", KwSourceInfo),
    ROW("sons", KwGetSons),
    ROW("father", KwGetFather),
    ROW("activehalts", KwGetActiveHalts),
    ROW("motherinstances", KwGetMothers),
    ROW("watchings", KwGetWatchings),
    ROW("variablevalue", KwGetVariableValue),
    ROW("signalvalue", KwGetSignalValue),
    ROW("sourcepoints", KwGetSourcePoints),
    ROW("updatesp", KwUpdateSourcePoints),
    ROW("colorsp", KwColorSourcePoints),
    ROW("getnewsp", KwGetNewSourcePoints),
    ROW("module_index", KwModuleIndex),
    ROW("error_code", KwErrorCode),
    ROW("last_error_message", KwLastErrorMessage),
    ROW("error_text", KwErrorText),
    ROW("tree", KwTree),
    ROW("kivinfo", KwInfo),
    ROW("kiv_exit", KwExit),
    ROW("quotestring", KwQuoteString),
    ROW("instance_signals", KwInstanceSignals),
    ROW("instance_activesignals", KwInstanceActiveSignals),
    ROW("setbreak", KwSetBreak),
    ROW("resetBP", KwResetBP),
    ROW("instance_halts", KwInstanceHalts),
    ROW("instance_activehalts", KwInstanceActiveHalts),
    ROW("instance_runs", KwInstanceRuns),
    ROW("instance_activeruns", KwInstanceActiveRuns),
    ROW("instance_breakruns", KwInstanceBreakRuns),
    ROW("activeinstances", KwActiveInstances),
    ROW("inactiveinstances", KwInactiveInstances),
    ROW("brokeninstances", KwBrokenInstances),
    ROW("haveheritedbreakinstances", KwHaveHeritedBreakInstances),
    ROW("areheritedbrokeninstances", KwAreHeritedBrokenInstances),
    ROW("havebreakinstances", KwHaveBreakInstances),
    ROW("brokenhalts", KwBrokenHalts),
    ROW("breakpoints", KwBreakPoints),
    ROW("hasBreakPoints", KwHasBreakPoints),
    ROW("plaininstances", KwPlainInstances),
    ROW("greeninstances", KwGreenInstances),
    ROW("pinkinstances", KwPinkInstances),
    ROW("heritedgreeninstances", KwHeritedGreenInstances),
    ROW("heritedpinkinstances", KwHeritedPinkInstances),
    ROW("flaggedinstances", KwFlaggedInstances),
    ROW("heritedflaggedinstances", KwHeritedFlaggedInstances),
    ROW("signalbrowseflag", KwSignalBrowseFlag),
    ROW("instance_flagged_runs", KwInstanceFlaggedRuns),
    ROW("instance_declarations", KwInstanceDeclarations),
    ROW("instance_flagged_declarations", KwInstanceFlaggedDeclarations),
    ROW("instance_emissions", KwInstanceEmissions),
    ROW("instance_flagged_emissions", KwInstanceFlaggedEmissions),
    ROW("instance_tests", KwInstanceTests),
    ROW("instance_flagged_tests", KwInstanceFlaggedTests),
    ROW("instance_accesses", KwInstanceAccesses),
    ROW("instance_flagged_accesses", KwInstanceFlaggedAccesses),
    ROW("signalemission", KivSignalEmissionSourcePoints),
    ROW("signaltest", KivSignalTestSourcePoints),
    ROW("signalaccess", KivSignalAccessSourcePoints),
    ROW("runC", KivRunC),
    ROW("trace_or_error_message", KivTraceOrErrorMessageCmd),
    ROW("tape_record", KivTapeRecord),
    ROW("kivquasmevent", KivQuasmEvent),
    ROW("kivquasmoutput", KivQuasmOutput),
    {NULL, NULL, NULL, NULL},
};

/* Registers the commands row by row up to the null name. Tcl replaces a command that already
   exists under the same name, so calling this again on one interpreter simply installs them anew. */
void KivGuiInit(Tcl_Interp *interp) {
    const struct KivCommand *row;
    for (row = KivNewCommands; row->name; ++row)
        Tcl_CreateCommand(interp, row->name, row->procedure, row->clientData, row->deleteProcedure);
}
