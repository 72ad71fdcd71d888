/* What the files of the simulator's Tcl commands share: the form of a command, the checks of its
 * arguments, the helpers that build results, and the commands themselves for the table.
 * Results are built in growing strings: words that come from the interface (or from a server
 * client) may be of any length. */
#ifndef ZEMBRIL_KIV_COMMANDS_COMMON_H
#define ZEMBRIL_KIV_COMMANDS_COMMON_H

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

/* Gives the simulator's Tcl commands one signature and a common way to check arguments and build
   results. EXPECT and NEED_MODULE return from the function that uses them, with the message
   already in the interpreter's result, so that function must return a Tcl status and have interp,
   argc and argv under these names. Results grow in a Tcl_DString, which Text hands over to the
   interpreter, or in a Tcl list object. */
#define COMMAND(name) int name(ClientData data, Tcl_Interp *interp, int argc, const char *argv[])
#define UNUSED (void)data

/* ---- helpers ---- */

static inline int WrongCount(Tcl_Interp *interp, const char *name, int argc, int expected) {
    /* Both numbers include the command word: a command that takes one argument expects 2, and when
       called bare it reports "got 1 expecting 2". */
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: wrong # arg: got %d expecting %d", name, argc, expected));
    return TCL_ERROR;
}

/* The do-while makes the macro a single statement, so it can stand in an unbraced if with an else. */
#define EXPECT(count)                                                                                              \
    do {                                                                                                           \
        if (argc != (count)) return WrongCount(interp, argv[0], argc, (count));                                    \
    } while (0)

/* Commands that read the module need one selected and its tables built. */
#define NEED_MODULE                                                                                                \
    do {                                                                                                           \
        if (!kivInstances) return NoModule(interp, argv[0]);                                                       \
    } while (0)

/* Defined after the macro that names it, which works because the name is looked up only where
   NEED_MODULE is used. */
static inline int NoModule(Tcl_Interp *interp, const char *name) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: no module selected", name));
    return TCL_ERROR;
}

/* An index word below limit; a failure leaves its message in the result. */
static inline int GetIndex(Tcl_Interp *interp, const char *name, const char *word, int limit, int *value) {
    /* Tcl_GetInt leaves its own message when the word is no integer. */
    if (Tcl_GetInt(interp, word, value) != TCL_OK) return TCL_ERROR;
    /* A limit of 3 accepts 0 to 2, and a limit of 0 refuses every index. The refused number is
       already in *value by then, so the caller must look at the status before using it. */
    if (*value < 0 || *value >= limit) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: index %d out of range", name, *value));
        return TCL_ERROR;
    }
    return TCL_OK;
}

/* The one argument of a command that reads the module: an index below limit. */
static inline int OneIndex(Tcl_Interp *interp, int argc, const char *argv[], int limit, int *value) {
    /* The count is checked first because argv[1] exists only when argc is 2. The caller's limit is
       computed before either check runs, so its expression must be valid even when no module is
       selected. */
    EXPECT(2);
    NEED_MODULE;
    return GetIndex(interp, argv[0], argv[1], limit, value);
}

static inline int ColumnOf(const struct __SourcePoint *p) { return p->column - 1; }

/* The format may take at most two ints; one that takes a single int ignores b. Text of unknown
   length must not come through here, as piece would cut it: names are appended directly instead. */
static inline void AppendFormat(Tcl_DString *text, const char *format, int a, int b) {
    char piece[64];
    snprintf(piece, sizeof piece, format, a, b);
    Tcl_DStringAppend(text, piece, -1);
}

/* "{index "name" instance line.column} " of an interface item. */
static inline void AppendItem(Tcl_DString *text, int index, const char *module, const char *name,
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
static inline void AppendBracedValue(Tcl_DString *text, const char *value) {
    if (!value) value = "";
    /* A brace or backslash in the value could end the word early or unbalance it, so Tcl quotes
       such a value itself. The text a b becomes {a b}, and a null or empty value becomes {}, which
       still counts as a word. */
    if (strpbrk(value, "{}\\")) {
        Tcl_DStringAppendElement(text, value);
        return;
    }
    /* No separating blank is written on this path, so the caller must supply it. */
    Tcl_DStringAppend(text, "{", 1);
    Tcl_DStringAppend(text, value, -1);
    Tcl_DStringAppend(text, "}", 1);
}

/* The list must not be shared, since Tcl panics when an element is appended to a shared object. */
static inline void AppendInt(Tcl_Obj *list, int value) { Tcl_ListObjAppendElement(NULL, list, Tcl_NewIntObj(value)); }

/* The column is printed as given, unlike in AppendItem: a caller holding a source point has to
   pass it through ColumnOf first. */
static inline void AppendPosition(Tcl_Obj *list, int line, int column) {
    Tcl_ListObjAppendElement(NULL, list, Tcl_ObjPrintf("%d.%d", line, column));
}

/* Tcl_DStringResult moves the string into the result and leaves text empty and initialised, so the
   caller has nothing to free. Passing the status through lets a command finish with a single
   return. */
static inline int Text(Tcl_Interp *interp, Tcl_DString *text, int status) {
    Tcl_DStringResult(interp, text);
    return status;
}

static inline const char *Safe(const char *text) { return text ? text : ""; }


/* ---- the commands ---- */

COMMAND(KivQuasmEvent);
/* Each of these lines expands to a prototype with external linkage, so a definition with other
   parameters is refused by the compiler in a file that includes this header. */
COMMAND(KivQuasmOutput);
COMMAND(KivRunC);
COMMAND(KivSignalAccessSourcePoints);
COMMAND(KivSignalEmissionSourcePoints);
COMMAND(KivSignalTestSourcePoints);
COMMAND(KivTapeRecord);
COMMAND(KivTraceOrErrorMessageCmd);
COMMAND(KwActiveInstances);
COMMAND(KwAreHeritedBrokenInstances);
COMMAND(KwBreakPoints);
COMMAND(KwBrokenHalts);
COMMAND(KwBrokenInstances);
COMMAND(KwCheckEvent);
COMMAND(KwCheckInputValue);
COMMAND(KwCheckOrSetTaskRefArgs);
COMMAND(KwColorSourcePoints);
COMMAND(KwCurrentModule);
COMMAND(KwErrorCode);
COMMAND(KwErrorText);
COMMAND(KwExit);
COMMAND(KwFlaggedInstances);
COMMAND(KwGetActiveHalts);
COMMAND(KwGetCounterList);
COMMAND(KwGetExecList);
COMMAND(KwGetExecStatus);
COMMAND(KwGetFather);
COMMAND(KwGetHaltList);
COMMAND(KwGetInstances);
COMMAND(KwGetModuleList);
COMMAND(KwGetMothers);
COMMAND(KwGetNewSourcePoints);
COMMAND(KwGetOutputs);
COMMAND(KwGetPureInputList);
COMMAND(KwGetPureLocalList);
COMMAND(KwGetPureOutputList);
COMMAND(KwGetPureReturnList);
COMMAND(KwGetPureTrapList);
COMMAND(KwGetSensorList);
COMMAND(KwGetSignalValue);
COMMAND(KwGetSons);
COMMAND(KwGetSourcePoints);
COMMAND(KwGetTaskArgs);
COMMAND(KwGetValuedInputList);
COMMAND(KwGetValuedLocalList);
COMMAND(KwGetValuedOutputList);
COMMAND(KwGetValuedReturnList);
COMMAND(KwGetValuedTrapList);
COMMAND(KwGetVariableList);
COMMAND(KwGetVariableValue);
COMMAND(KwGetWatchings);
COMMAND(KwGreenInstances);
COMMAND(KwHasBreakPoints);
COMMAND(KwHaveBreakInstances);
COMMAND(KwHaveHeritedBreakInstances);
COMMAND(KwHeritedFlaggedInstances);
COMMAND(KwHeritedGreenInstances);
COMMAND(KwHeritedPinkInstances);
COMMAND(KwInactiveInstances);
COMMAND(KwInfo);
COMMAND(KwInstanceAccesses);
COMMAND(KwInstanceActiveHalts);
COMMAND(KwInstanceActiveRuns);
COMMAND(KwInstanceActiveSignals);
COMMAND(KwInstanceBreakRuns);
COMMAND(KwInstanceDeclarations);
COMMAND(KwInstanceEmissions);
COMMAND(KwInstanceFlaggedAccesses);
COMMAND(KwInstanceFlaggedDeclarations);
COMMAND(KwInstanceFlaggedEmissions);
COMMAND(KwInstanceFlaggedRuns);
COMMAND(KwInstanceFlaggedTests);
COMMAND(KwInstanceHalts);
COMMAND(KwInstanceRuns);
COMMAND(KwInstanceSignals);
COMMAND(KwInstanceTests);
COMMAND(KwIsActiveExec);
COMMAND(KwLastErrorMessage);
COMMAND(KwModuleIndex);
COMMAND(KwPinkInstances);
COMMAND(KwPlainInstances);
COMMAND(KwQuoteString);
COMMAND(KwReset);
COMMAND(KwResetBP);
COMMAND(KwRun);
COMMAND(KwSetBreak);
COMMAND(KwSignalBrowseFlag);
COMMAND(KwSourceInfo);
COMMAND(KwTree);
COMMAND(KwUpdateSourcePoints);

#endif
