/* Brief listings of the module's interface. */
#include "kiv/brief_listings.h"

#include <stdio.h>
#include <string.h>

#include "kiv/simulation_library.h"
#include "kiv/text_simulator.h"

static const char *Text(const char *text) { return text ? text : ""; }

static void Position(struct __SourcePoint *p) {
    fprintf(__pfout, " %d %d %d", __SourcePointLine(p), __SourcePointColumn(p), __SourcePointInstanceIndex(p));
}

void __BriefListInputSignals(void) {
    int i;
    fprintf(__pfout, "--- Inputs: %d\n", __NumberOfInputs - __NumberOfSensors);
    for (i = 0; i < __NumberOfInputs; ++i) {
        if (__IsSensorInput(i)) continue;
        fprintf(__pfout, "%d %s", __SignalIndexOfInputIndex(i), Text(__InputName(i)));
        fprintf(__pfout, " %s", __IsPureInput(i) ? PureChannelTypeName : Text(__InputTypeName(i)));
        Position(__PInputSourcePoint(i));
        fputc('\n', __pfout);
    }
}

void __BriefListSensorSignals(void) {
    int i;
    fprintf(__pfout, "--- Sensors: %d\n", __NumberOfSensors);
    for (i = 0; i < __NumberOfInputs; ++i) {
        if (!__IsSensorInput(i)) continue;
        fprintf(__pfout, "%d %s %s", __SignalIndexOfInputIndex(i), Text(__InputName(i)), Text(__InputTypeName(i)));
        Position(__PInputSourcePoint(i));
        fputc('\n', __pfout);
    }
}

/* The signals of one kind; the heading counts what the module declares. */
static void ListSignals(const char *heading, int count, int (*is_of_kind)(int)) {
    int s;
    fprintf(__pfout, "--- %s: %d\n", heading, count);
    if (count == 0) return;
    for (s = 0; s < __NumberOfSignals; ++s) {
        if (!is_of_kind(s)) continue;
        fprintf(__pfout, "%d %s", s, Text(__SignalName(s)));
        fprintf(__pfout, " %s",
                __IsPureSignal(s) ? PureChannelTypeName : Text(__VariableTypeName(__SignalVariableIndex(s))));
        Position(__PSignalSourcePoint(s));
        __NewLine();
    }
}

void __BriefListOutputSignals(void) { ListSignals("Outputs", __NumberOfOutputs, __IsOutputSignal); }
void __BriefListLocalSignals(void) { ListSignals("Locals", __NumberOfLocals, __IsLocalSignal); }
void __BriefListExceptionSignals(void) { ListSignals("Traps", __NumberOfExceptions, __IsExceptionSignal); }

static void ListVariables(const char *heading, int (*is_of_kind)(int)) {
    int v, count = 0;
    for (v = 0; v < __NumberOfVariables; ++v) count += is_of_kind(v) != 0;
    fprintf(__pfout, "--- %s: %d\n", heading, count);
    if (count == 0) return;
    for (v = 0; v < __NumberOfVariables; ++v) {
        if (!is_of_kind(v)) continue;
        fprintf(__pfout, "%d %s %s", v, Text(__VariableSourceName(v)), Text(__VariableTypeName(v)));
        Position(__PVariableSourcePoint(v));
        __NewLine();
    }
}

void __BriefListSourceVariables(void) { ListVariables("Source Variables", __IsSourceVariable); }
void __BriefListSignalVariables(void) { ListVariables("Signal Variables", __IsSignalVariable); }
void __ListWrittenSourceVariables(void) { ListVariables("Written Source Variables", __IsWrittenSourceVariable); }
void __ListReadSourceVariables(void) { ListVariables("Read Source Variables", __IsReadSourceVariable); }
void __ListWrittenSignalVariables(void) { ListVariables("Written Signal Variables", __IsWrittenSignalVariable); }
void __ListReadSignalVariables(void) { ListVariables("Read Signal Variables", __IsReadSignalVariable); }

void __BriefListCounters(void) {
    int v, count = 0;
    for (v = 0; v < __NumberOfVariables; ++v) count += __IsCounterVariable(v) != 0;
    fprintf(__pfout, "--- Counters: %d\n", count);
    for (v = 0; v < __NumberOfVariables; ++v) {
        if (!__IsCounterVariable(v)) continue;
        fprintf(__pfout, "%d", v);
        Position(__PVariableSourcePoint(v));
        fputc('\n', __pfout);
    }
}

void __BriefListHalts(void) {
    int h;
    fprintf(__pfout, "--- Halts: %d\n", __NumberOfHalts);
    for (h = 0; h < __NumberOfHalts; ++h) {
        fprintf(__pfout, "%d", h);
        Position(__PHaltSourcePoint(h));
        fputc('\n', __pfout);
    }
}

void __BriefListExecs(void) {
    int e;
    fprintf(__pfout, "--- Execs: %d\n", __NumberOfExecs);
    for (e = 0; e < __NumberOfExecs; ++e) {
        fprintf(__pfout, "%d %s", e, Text(__TaskNameOfExecIndex(e)));
        Position(__PExecSourcePoint(e));
        fputc('\n', __pfout);
    }
}

void __BriefListReturnSignals(void) {
    int r;
    fprintf(__pfout, "--- Returns: %d\n", __NumberOfReturns);
    for (r = 0; r < __NumberOfReturns; ++r) {
        fprintf(__pfout, "%d %s", __SignalIndexOfReturnIndex(r), Text(__ReturnName(r)));
        Position(__PReturnSourcePoint(r));
        fputc('\n', __pfout);
    }
}

void __BriefListInstances(void) {
    int i;
    fprintf(__pfout, "--- Instances: %d\n", __NumberOfInstances);
    for (i = 0; i < __NumberOfInstances; ++i) {
        struct __SourcePoint *start = __PInstanceSourcePoint(i), *run = __PInstanceInstancePoint(i);
        fprintf(__pfout, "%d %s %s %d %d", i, Text(__InstanceModuleName(i)), Text(__InstanceFileName(i)),
                __SourcePointLine(start), __SourcePointColumn(start));
        /* The root is the instance run in itself. */
        if (__SourcePointInstanceIndex(run) == i)
            fprintf(__pfout, " -1 -1 %d", i);
        else
            Position(run);
        __NewLine();
    }
}

static const struct {
    const char *name;
    void (*list)(void);
} Listings[] = {
    {"inputs", __BriefListInputSignals},
    {"sensors", __BriefListSensorSignals},
    {"outputs", __BriefListOutputSignals},
    {"locals", __BriefListLocalSignals},
    {"traps", __BriefListExceptionSignals},
    {"returns", __BriefListReturnSignals},
    {"variables", __BriefListSourceVariables},
    {"signalvariables", __BriefListSignalVariables},
    {"writtenvariables", __ListWrittenSourceVariables},
    {"readvariables", __ListReadSourceVariables},
    {"writtensignalvariables", __ListWrittenSignalVariables},
    {"readsignalvariables", __ListReadSignalVariables},
    {"counters", __BriefListCounters},
    {"halts", __BriefListHalts},
    {"execs", __BriefListExecs},
    {"instances", __BriefListInstances},
};
enum { ListingCount = sizeof Listings / sizeof Listings[0] };

int KivBriefList(const char *name) {
    int k;
    for (k = 0; k < ListingCount; ++k)
        if (strcmp(Listings[k].name, name) == 0) {
            Listings[k].list();
            return 1;
        }
    return 0;
}

void KivBriefListAll(void) {
    int k;
    for (k = 0; k < ListingCount; ++k) Listings[k].list();
}

const char *KivBriefListingNames(void) {
    static char names[512];
    size_t used = 0;
    int k;
    for (k = 0; k < ListingCount && used < sizeof names; ++k)
        used += (size_t)snprintf(names + used, sizeof names - used, "%s%s", k ? " " : "", Listings[k].name);
    return names;
}
