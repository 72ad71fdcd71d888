/* The simulator's Tcl commands over source points: those of the nets, their colours, and the
 * points where signals are emitted, tested or accessed. */
#include "kiv/commands_common.h"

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

/* First step of a colour refresh: it derives the points' flags from the current net values and
   leaves the colours alone. KwColorSourcePoints then turns flags into colours, and
   KwGetNewSourcePoints reports the changes. */
COMMAND(KwUpdateSourcePoints) {
    struct KivNetPoint *p;
    int k, n;
    UNUSED;
    EXPECT(1);
    if (!netsp_table) KivInternalError("No net table?\n");
    setKivHalts();
    setKivSignals();
    /* The flags must be cleared first, since the loop below only adds bits and old values would
       otherwise remain. */
    FOR_EACH_NET_POINT(p, k) p->flags = 0;
    for (n = 0; n < __NumberOfNets; ++n)
        for (k = 0; k < __NumberOfSourcePointsOfNet(n); ++k)
            netSPadr_array[n][k]->flags |= (__IsKnownNet(n) ? KIV_NET_KNOWN : KIV_NET_UNKNOWN) |
                                           (__ValueOfNet(n) ? KIV_NET_ONE : KIV_NET_ZERO);
    return TCL_OK;
}

/* Gives 1 for green, -1 for pink and 0 for no colour. When a point is both, the mode decides:
   "pinkandgreen" lets green win, while a mode not named here falls to the last line, where pink
   wins. */
static int Colour(const char *mode, int flags) {
    const int green = (flags & KIV_NET_KNOWN) && (flags & KIV_NET_ONE), pink = (flags & KIV_NET_UNKNOWN) != 0;
    if (strcmp(mode, "greenonly") == 0) return green ? 1 : 0;
    if (strcmp(mode, "pinkonly") == 0) return pink ? -1 : 0;
    if (strcmp(mode, "pinkandgreen") == 0) return green ? 1 : pink ? -1 : 0;
    if (strcmp(mode, "none") == 0) return 0;
    return pink ? -1 : green ? 1 : 0;
}

COMMAND(KwColorSourcePoints) {
    struct KivNetPoint *p;
    int k;
    UNUSED;
    EXPECT(2);
    NEED_MODULE;
    /* Only the wanted colour changes here; the shown one stays, so that the difference can be
       reported later. */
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
        if (p->colour == p->shown) continue;
        AppendFormat(&text, "{%d %d ", p->line, p->column);
        Tcl_DStringAppend(&text, p->colour == 0 ? "0} " : p->colour == 1 ? "1} " : "unknown} ", -1);
        p->shown = p->colour;
        /* With its flags gone this point would be coloured 0 in every mode, so
           KwUpdateSourcePoints has to run before the next colouring. */
        p->flags = 0;
    }
    return Text(interp, &text, TCL_OK);
}

/* A position word "line.column". */
static int ParsePosition(const char *word, int *line, int *column) {
    int used = 0;
    /* The %n stores how many characters were read and is not counted in sscanf's return value,
       hence 2. "12.4" gives 12 and 4; "12.4x" is refused because the x follows the part read. */
    return sscanf(word, "%d.%d%n", line, column, &used) == 2 && word[used] == '\0';
}

/* With no argument it clears the browsing marks, with one it marks that signal, and with an
   instance and a position it marks each signal of the point found there. */
COMMAND(KwSignalBrowseFlag) {
    int s, i, line, column, k;
    UNUSED;
    if (argc == 1) {
        Tcl_SetVar(interp, "currentFlaggedSignum", "{}", TCL_GLOBAL_ONLY);
        reset_signalsp();
        return TCL_OK;
    }
    NEED_MODULE;
    if (argc == 2) {
        if (Tcl_GetInt(interp, argv[1], &s) != TCL_OK || s < 0 || s >= __NumberOfSignals) {
            /* The message from Tcl_GetInt is dropped: the command fails with an empty result. */
            Tcl_ResetResult(interp);
            return TCL_ERROR;
        }
        setSignalBrowsing(s);
        return TCL_OK;
    }
    if (argc == 3 && Tcl_GetInt(interp, argv[1], &i) == TCL_OK && ParsePosition(argv[2], &line, &column)) {
        struct KivSignalPoint *p = find_signalsp(i, line, column);
        if (p) {
            for (k = p->signalCount - 1; k >= 0; --k) setSignalBrowsing(p->signals[k]);
            return TCL_OK;
        }
    }
    /* A wrong argument count, a bad number or position and a place without a signal point all end
       here, again with no message. */
    Tcl_ResetResult(interp);
    return TCL_ERROR;
}

enum PointKind { EMISSION_POINTS, TEST_POINTS, ACCESS_POINTS };

/* Common body of the three commands below; the kind must select the count and the array alike, as
   the count bounds the loop. */
static int SignalPoints(Tcl_Interp *interp, int argc, const char *argv[], enum PointKind kind) {
    int s, k, count;
    struct __SourcePoint *points;
    Tcl_Obj *list;
    if (OneIndex(interp, argc, argv, __NumberOfSignals, &s) != TCL_OK) return TCL_ERROR;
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

