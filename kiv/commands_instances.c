/* The simulator's Tcl commands over the tree of instances: the tree, its halts and watchings,
 * the instances' flags and contents, and breakpoints. */
#include "kiv/commands_common.h"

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
    if (x->line != y->line) return x->line < y->line ? -1 : 1;
    return x->column < y->column ? -1 : x->column > y->column;
}

/* The pause of the instance at a token's position (column from 0), or -1. */
static int FindHalt(const struct HaltAt *halts, int count, const struct ZmblNode *node) {
    struct HaltAt key;
    const struct HaltAt *found;
    key.line = node->line;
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
    if (Tcl_GetInt(interp, argv[3], &first_line) != TCL_OK) return TCL_ERROR;
    /* The parser reads a text of its own: the argument belongs to Tcl. */
    source = Tcl_Alloc((unsigned)strlen(argv[2]) + 1);
    strcpy(source, argv[2]);
    k = ParseZembrilString(source, first_line);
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
    qsort(halts, (size_t)count, sizeof *halts, CompareHaltAt);
    Tcl_DStringInit(&text);
    Tcl_DStringInit(&errors);
    for (w = WatchingList; w; w = w->next) {
        const struct ZmblNode *node;
        AppendFormat(&text, "{ %d.%d { ", w->line, w->column);
        for (node = w->first; node; node = node == w->last ? NULL : node->next) {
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
    list = Tcl_NewListObj(0, NULL);
    for (i = 0; i < __NumberOfInstances; ++i)
        if (HasFlag(i, flag)) AppendInt(list, i);
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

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
    switch (content) {
    case DECLARATIONS: *points = in->declarationPoints, *count = in->declarationCount; break;
    case EMISSIONS: *points = in->emissionPoints, *count = in->emissionCount; break;
    case TESTS: *points = in->testPoints, *count = in->testCount; break;
    default: *points = in->accessPoints, *count = in->accessCount; break;
    }
}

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
    kivHalts[h].breakpoint = value;
    setKivHalts();
    return TCL_OK;
}

/* The instance and every instance below it, in preorder; the caller frees the array. */
static int *Subtree(int instance, int *count) {
    int *order = (int *)Tcl_Alloc((unsigned)(sizeof(int) * (size_t)(__NumberOfInstances + 1)));
    int next = 0, k;
    *count = 1;
    order[0] = instance;
    while (next < *count) {
        const struct KivInstance *in = &kivInstances[order[next++]];
        for (k = 0; k < in->sonCount && *count < __NumberOfInstances; ++k) order[(*count)++] = in->sons[k];
    }
    return order;
}

COMMAND(KwResetBP) {
    int i, count, j, k, *instances;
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
            Tcl_SetVar2(interp, "status", name, "0", TCL_GLOBAL_ONLY);
        }
    }
    Tcl_Free((char *)instances);
    return TCL_OK;
}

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
    for (j = 0; j < count && !below; ++j) below = OwnBreakpoint(instances[j]);
    Tcl_Free((char *)instances);
    list = Tcl_NewListObj(0, NULL);
    AppendInt(list, OwnBreakpoint(i));
    AppendInt(list, below);
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

