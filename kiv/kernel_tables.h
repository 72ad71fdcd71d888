/* The simulator kernel's own tables over the selected module: one record per instance and per
 * halt, one flag per signal, and the source points of signals and of nets, found by position
 * through two hash tables. The Tcl commands of the simulator read and refresh them. */
#ifndef ZEMBRIL_KIV_KERNEL_TABLES_H
#define ZEMBRIL_KIV_KERNEL_TABLES_H

#include "kiv/simulation_interface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Buckets of each of the two hash tables. */
#define KIV_HASH_SIZE 1009

/* A position of signals in the source (one per instance, line and column counted from 0). */
struct KivSignalPoint {
    int line, column, instance, flagged;
    int *signals; /* in registration order; the newest is the last */
    int signalCount, signalRoom;
    struct KivSignalPoint *next;
};

/* Value flags of a net source point. */
enum { KIV_NET_KNOWN = 1, KIV_NET_UNKNOWN = 2, KIV_NET_ONE = 4, KIV_NET_ZERO = 8 };

/* A position of nets in the source: the value flags of all its nets, its colour (1 green, -1 pink,
 * 0 none) and the colour last reported. */
struct KivNetPoint {
    int line, column, instance, flags, colour, shown;
    struct KivNetPoint *next;
};

struct KivInstance {
    int father;
    int active, hasBreak, broken, green, pink;
    int heritedBreak, heritedBroken, heritedGreen, heritedPink;
    int flagged, heritedFlagged;
    int signalCount, haltCount, sonCount, netPointCount;
    int *signals, *halts, *sons;
    struct KivNetPoint **netPoints;
    int emissionCount, testCount, accessCount, declarationCount;
    struct KivSignalPoint **emissionPoints, **testPoints, **accessPoints, **declarationPoints;
};

struct KivHalt {
    int instance, active, breakpoint;
};

/* NULL before the first module is selected. */
extern struct KivInstance *kivInstances;
extern struct KivHalt *kivHalts;
extern int *kivSignals;
/* The net table; NULL before the first module is selected. */
extern struct KivNetPoint **netsp_table;
extern struct KivSignalPoint **signalsp_table;
/* Per signal: its declaration point, then its emission, access and test points. */
extern struct KivSignalPoint ***signalSPadr_array;
extern int *signalSPcount_array;
/* Per net: the records of its source points, in the order of the net's source points. */
extern struct KivNetPoint ***netSPadr_array;

/* The bucket of a position (column counted from 0), in unsigned arithmetic. */
unsigned KivHashBucket(int instance, int line, int column);

/* Builds every table for the current module; the tables of the previous one are released. */
void KwKernelInit(void);
/* Releases every table; the commands then take no module as selected. */
void KwKernelDrop(void);
void setKivSignals(void);
void setKivHalts(void);
/* Recomputes the flags of the instance and of every instance below it. */
void updateInstanceFlags(int instance);

struct KivSignalPoint *register_signalsp(struct __SourcePoint *point, int signal);
struct KivSignalPoint *find_signalsp(int instance, int line, int column);
void reset_signalsp(void);
struct KivNetPoint *register_netsp(int instance, int line, int column);
struct KivNetPoint *find_netsp(int instance, int line, int column);
void KwGetNets(void);

void flagInstanceAndFathers(int instance);
void flagSourcePointForBrowsing(int signal, struct __SourcePoint *point);
/* Flags every source point of the signal and sets the Tcl variable currentFlaggedSignum. */
void setSignalBrowsing(int signal);

#ifdef __cplusplus
}
#endif

#endif
