/* Brief listings of the module's interface. */
#include "kiv/brief_listings.h"

#include <stdio.h>
#include <string.h>

#include "kiv/simulation_library.h"

/* Prints the module's interface as plain text, by walking the index ranges of the simulation
   library's tables. KivBriefList looks a name up in the Listings table and calls the function
   beside it, and KivBriefListAll calls the functions in table order. A listing prints its heading
   and count first, then one line per item, which Position completes with the item's source point.
   The tables are only read, and the one buffer kept between calls is the string of names in
   KivBriefListingNames. */
const char *PureChannelTypeName = "pure";

/* Handing a null pointer to %s is undefined, so a missing name is printed as an empty one. */
static const char *Text(const char *text) { return text ? text : ""; }

/* Writes its own leading blank and no newline: the caller ends its text without a blank and closes
   the line itself. */
static void Position(FILE *out, struct __SourcePoint *p) {
    fprintf(out, " %d %d %d", __SourcePointLine(p), __SourcePointColumn(p), __SourcePointInstanceIndex(p));
}

static void ListInputs(FILE *out) {
    int i;
    /* Sensors share the index range of the inputs, so they are taken off the count here and
       skipped in the loop: 5 inputs of which 2 are sensors give a heading of 3 and three lines. */
    fprintf(out, "--- Inputs: %d\n", __NumberOfInputs - __NumberOfSensors);
    for (i = 0; i < __NumberOfInputs; ++i) {
        if (__IsSensorInput(i)) continue;
        /* The number shown is the signal's index, not i, so it is the same numbering that
           ListSignals prints. */
        fprintf(out, "%d %s", __SignalIndexOfInputIndex(i), Text(__InputName(i)));
        fprintf(out, " %s", __IsPureInput(i) ? PureChannelTypeName : Text(__InputTypeName(i)));
        Position(out, __PInputSourcePoint(i));
        fputc('\n', out);
    }
}

static void ListSensors(FILE *out) {
    int i;
    fprintf(out, "--- Sensors: %d\n", __NumberOfSensors);
    for (i = 0; i < __NumberOfInputs; ++i) {
        if (!__IsSensorInput(i)) continue;
        /* No test for a pure signal is made here, unlike in ListInputs: the type name is printed
           as the table gives it. */
        fprintf(out, "%d %s %s", __SignalIndexOfInputIndex(i), Text(__InputName(i)), Text(__InputTypeName(i)));
        Position(out, __PInputSourcePoint(i));
        fputc('\n', out);
    }
}

/* The signals of one kind; the heading counts what the module declares. */
static void ListSignals(FILE *out, const char *heading, int count, int (*is_of_kind)(int)) {
    /* The count comes from the caller while the lines come from is_of_kind, so the two must
       describe the same set of signals for the heading to agree with what follows. */
    int s;
    fprintf(out, "--- %s: %d\n", heading, count);
    if (count == 0) return;
    for (s = 0; s < __NumberOfSignals; ++s) {
        if (!is_of_kind(s)) continue;
        fprintf(out, "%d %s", s, Text(__SignalName(s)));
        /* A signal has no type name of its own here: a valued one takes that of its variable, and
           the variable index is looked up only when the signal is not pure. */
        fprintf(out, " %s",
                __IsPureSignal(s) ? PureChannelTypeName : Text(__VariableTypeName(__SignalVariableIndex(s))));
        Position(out, __PSignalSourcePoint(s));
        fputc('\n', out);
    }
}

static void ListOutputs(FILE *out) { ListSignals(out, "Outputs", __NumberOfOutputs, __IsOutputSignal); }
static void ListLocals(FILE *out) { ListSignals(out, "Locals", __NumberOfLocals, __IsLocalSignal); }
static void ListTraps(FILE *out) { ListSignals(out, "Traps", __NumberOfExceptions, __IsExceptionSignal); }

static void ListVariables(FILE *out, const char *heading, int (*is_of_kind)(int)) {
    int v, count = 0;
    /* The heading precedes the lines, so the variables are counted in a pass of their own. The
       comparison makes any nonzero answer count as one: answers 4, 0 and 1 give 2. */
    for (v = 0; v < __NumberOfVariables; ++v) count += is_of_kind(v) != 0;
    fprintf(out, "--- %s: %d\n", heading, count);
    if (count == 0) return;
    for (v = 0; v < __NumberOfVariables; ++v) {
        if (!is_of_kind(v)) continue;
        fprintf(out, "%d %s %s", v, Text(__VariableSourceName(v)), Text(__VariableTypeName(v)));
        Position(out, __PVariableSourcePoint(v));
        fputc('\n', out);
    }
}

static void ListSourceVariables(FILE *out) { ListVariables(out, "Source Variables", __IsSourceVariable); }
static void ListSignalVariables(FILE *out) { ListVariables(out, "Signal Variables", __IsSignalVariable); }
static void ListWrittenSourceVariables(FILE *out) { ListVariables(out, "Written Source Variables", __IsWrittenSourceVariable); }
static void ListReadSourceVariables(FILE *out) { ListVariables(out, "Read Source Variables", __IsReadSourceVariable); }
static void ListWrittenSignalVariables(FILE *out) { ListVariables(out, "Written Signal Variables", __IsWrittenSignalVariable); }
static void ListReadSignalVariables(FILE *out) { ListVariables(out, "Read Signal Variables", __IsReadSignalVariable); }

static void ListCounters(FILE *out) {
    int v, count = 0;
    for (v = 0; v < __NumberOfVariables; ++v) count += __IsCounterVariable(v) != 0;
    fprintf(out, "--- Counters: %d\n", count);
    for (v = 0; v < __NumberOfVariables; ++v) {
        if (!__IsCounterVariable(v)) continue;
        /* Counters are printed without name or type; v is an index among all the variables, the
           numbering ListVariables uses. */
        fprintf(out, "%d", v);
        Position(out, __PVariableSourcePoint(v));
        fputc('\n', out);
    }
}

static void ListHalts(FILE *out) {
    int h;
    fprintf(out, "--- Halts: %d\n", __NumberOfHalts);
    for (h = 0; h < __NumberOfHalts; ++h) {
        fprintf(out, "%d", h);
        Position(out, __PHaltSourcePoint(h));
        fputc('\n', out);
    }
}

static void ListExecs(FILE *out) {
    int e;
    fprintf(out, "--- Execs: %d\n", __NumberOfExecs);
    for (e = 0; e < __NumberOfExecs; ++e) {
        fprintf(out, "%d %s", e, Text(__TaskNameOfExecIndex(e)));
        Position(out, __PExecSourcePoint(e));
        fputc('\n', out);
    }
}

static void ListReturns(FILE *out) {
    int r;
    fprintf(out, "--- Returns: %d\n", __NumberOfReturns);
    for (r = 0; r < __NumberOfReturns; ++r) {
        /* As with inputs, the return's own index r is turned into the index of its signal. */
        fprintf(out, "%d %s", __SignalIndexOfReturnIndex(r), Text(__ReturnName(r)));
        Position(out, __PReturnSourcePoint(r));
        fputc('\n', out);
    }
}

static void ListInstances(FILE *out) {
    int i;
    fprintf(out, "--- Instances: %d\n", __NumberOfInstances);
    for (i = 0; i < __NumberOfInstances; ++i) {
        struct __SourcePoint *start = __PInstanceSourcePoint(i), *run = __PInstanceInstancePoint(i);
        /* Two source points are used: start gives the line and column printed here, and run gives
           the place where the instance is run. For a root with index 0 the line ends in "-1 -1 0",
           which keeps the number of fields the same as for the other instances. */
        fprintf(out, "%d %s %s %d %d", i, Text(__InstanceModuleName(i)), Text(__InstanceFileName(i)),
                __SourcePointLine(start), __SourcePointColumn(start));
        /* The root is the instance run in itself. */
        if (__SourcePointInstanceIndex(run) == i)
            fprintf(out, " -1 -1 %d", i);
        else
            Position(out, run);
        fputc('\n', out);
    }
}

/* The order of the rows is both the order of KivBriefListAll and that of the names in
   KivBriefListingNames, so a new listing needs just a row here. */
static const struct {
    const char *name;
    void (*list)(FILE *out);
} Listings[] = {
    {"inputs", ListInputs},
    {"sensors", ListSensors},
    {"outputs", ListOutputs},
    {"locals", ListLocals},
    {"traps", ListTraps},
    {"returns", ListReturns},
    {"variables", ListSourceVariables},
    {"signalvariables", ListSignalVariables},
    {"writtenvariables", ListWrittenSourceVariables},
    {"readvariables", ListReadSourceVariables},
    {"writtensignalvariables", ListWrittenSignalVariables},
    {"readsignalvariables", ListReadSignalVariables},
    {"counters", ListCounters},
    {"halts", ListHalts},
    {"execs", ListExecs},
    {"instances", ListInstances},
};
/* An enumerator is an int in C, so the loops compare it with k without mixing signed and unsigned
   values. */
enum { ListingCount = sizeof Listings / sizeof Listings[0] };

/* The match is exact, case included, and an unknown name writes nothing. The name must not be
   null, since strcmp reads it. */
int KivBriefList(FILE *out, const char *name) {
    int k;
    for (k = 0; k < ListingCount; ++k)
        if (strcmp(Listings[k].name, name) == 0) {
            Listings[k].list(out);
            return 1;
        }
    return 0;
}

void KivBriefListAll(FILE *out) {
    int k;
    for (k = 0; k < ListingCount; ++k) Listings[k].list(out);
}

/* The string lives in a static buffer that is filled again on each call: the caller must neither
   free nor change it. */
const char *KivBriefListingNames(void) {
    static char names[512];
    size_t used = 0;
    int k;
    /* snprintf returns the length it needed, even when it had to cut the text. Testing used
       against the size therefore stops the loop before the subtraction below could wrap round.
       After "inputs" used is 6, and after " sensors" it is 14. */
    for (k = 0; k < ListingCount && used < sizeof names; ++k)
        used += (size_t)snprintf(names + used, sizeof names - used, "%s%s", k ? " " : "", Listings[k].name);
    return names;
}
