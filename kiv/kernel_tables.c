/* The simulator kernel's tables over the selected module. */
#include "kiv/kernel_tables.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/interpreter.h"
#include "kiv/simulation_library.h"

/* Builds and maintains the tables that link a module's instances, halts, signals and nets to their
   source positions. KwKernelInit drops the old tables, registers the net points, counts what
   belongs to each instance, allocates arrays of exactly those sizes, fills them and checks the
   result. Point records are owned by the two hash tables; the per-instance, per-signal and per-net
   arrays only borrow pointers to them. Later calls change flags alone: setKivSignals and
   setKivHalts copy the module's state, updateInstanceFlags carries it up the instance tree, and
   the browsing functions flag the places where a signal occurs. */
struct KivInstance *kivInstances;
/* Indexed by halt number. The active field is rewritten by setKivHalts, which leaves breakpoint
   untouched. */
struct KivHalt *kivHalts;
/* Indexed by signal number: 1 for a signal in the module's emitted list, 0 otherwise. */
int *kivSignals;
/* Buckets of net points chained through next, with one record per instance, line and column. */
struct KivNetPoint **netsp_table;
struct KivSignalPoint **signalsp_table;
/* Row s lists the points of signal s: the declaration in slot 0, then emissions, accesses and
   tests. Its length is signalSPcount_array[s]. */
struct KivSignalPoint ***signalSPadr_array;
int *signalSPcount_array;
/* Row n holds one pointer per source point of net n; nets that meet at a position point to the
   same record. */
struct KivNetPoint ***netSPadr_array;

/* Sizes of the tables built last, for releasing them. */
static int builtInstances, builtSignals, builtNets;

/* An allocation of the kernel; a failure ends the process with the operation's name. */
static void *Allocate(size_t count, size_t size, const char *operation) {
    /* A count of zero still asks for one element, so NULL can only mean failure. Callers depend on
       the zeroed memory: counts, flags, colours and next links are not set separately. */
    void *memory = calloc(count ? count : 1, size);
    if (!memory) {
        perror(operation);
        exit(1);
    }
    return memory;
}

unsigned KivHashBucket(int instance, int line, int column) {
    return (((unsigned)line * 256u + (unsigned)column) * 256u + (unsigned)instance) % KIV_HASH_SIZE;
}

/* Guards each index taken from the generated module before it is used on kivInstances; the father
   of an instance may lie outside the range. */
static int ValidInstance(int i) { return i >= 0 && i < __NumberOfInstances; }

/* Ends the process through KivInternalError, so the callers need no path for a failed check.
   Longer text is cut to the buffer. */
static void MismatchError(const char *format, int a, int b, int c) {
    char text[256];
    snprintf(text, sizeof text, format, a, b, c);
    KivInternalError(text);
}

/* ---- releasing ---- */

void KwKernelDrop(void) {
    /* The sizes recorded at building time are used here, because the module's own counts may
       already belong to another selection. The instance arrays go before the table that holds
       their pointers. A second call in a row finds only NULL and zero and does nothing. */
    int k;
    if (kivInstances) {
        for (k = 0; k < builtInstances; ++k) {
            struct KivInstance *i = &kivInstances[k];
            /* Only the array is released; the points it refers to are freed once, through the hash
               chains below. */
            free(i->signals);
            free(i->halts);
            free(i->sons);
            free(i->netPoints);
            free(i->emissionPoints);
            free(i->testPoints);
            free(i->accessPoints);
            free(i->declarationPoints);
        }
    }
    free(kivInstances);
    free(kivHalts);
    free(kivSignals);
    kivInstances = NULL;
    kivHalts = NULL;
    kivSignals = NULL;
    if (signalsp_table) {
        for (k = 0; k < KIV_HASH_SIZE; ++k) {
            struct KivSignalPoint *p = signalsp_table[k];
            while (p) {
                /* The link is read before the record that holds it is freed. */
                struct KivSignalPoint *next = p->next;
                free(p->signals);
                free(p);
                p = next;
            }
        }
    }
    if (netsp_table) {
        for (k = 0; k < KIV_HASH_SIZE; ++k) {
            struct KivNetPoint *p = netsp_table[k];
            while (p) {
                struct KivNetPoint *next = p->next;
                free(p);
                p = next;
            }
        }
    }
    /* Rows not yet allocated are NULL from the zeroed allocation, and free accepts that. */
    if (signalSPadr_array)
        for (k = 0; k < builtSignals; ++k) free(signalSPadr_array[k]);
    if (netSPadr_array)
        for (k = 0; k < builtNets; ++k) free(netSPadr_array[k]);
    free(signalsp_table);
    free(netsp_table);
    free(signalSPadr_array);
    free(signalSPcount_array);
    free(netSPadr_array);
    signalsp_table = NULL;
    netsp_table = NULL;
    signalSPadr_array = NULL;
    signalSPcount_array = NULL;
    netSPadr_array = NULL;
    builtInstances = builtSignals = builtNets = 0;
}

/* ---- the two hash tables ---- */

struct KivSignalPoint *find_signalsp(int instance, int line, int column) {
    /* The column is the stored one, one less than in the source point: a point at column 5 is
       found under column 4. */
    struct KivSignalPoint *p;
    if (!signalsp_table) return NULL;
    for (p = signalsp_table[KivHashBucket(instance, line, column)]; p; p = p->next)
        if (p->instance == instance && p->line == line && p->column == column) return p;
    return NULL;
}

/* Adds the signal to the record of its position, creating the record at the end of its bucket when
   there is none. The table must be allocated already. A signal occurring twice at one position is
   entered twice, as nothing is filtered here. */
struct KivSignalPoint *register_signalsp(struct __SourcePoint *point, int signal) {
    const int instance = point->instance_index, line = point->line, column = point->column - 1;
    struct KivSignalPoint *p = find_signalsp(instance, line, column);
    if (!p) {
        struct KivSignalPoint **link = &signalsp_table[KivHashBucket(instance, line, column)];
        while (*link) link = &(*link)->next;
        p = Allocate(1, sizeof *p, "register_signalsp");
        p->instance = instance;
        p->line = line;
        p->column = column;
        *link = p;
    }
    /* Room doubles from 2, so the third signal at a position enlarges the array from 2 to 4. Only
       the signals array moves; the record stays put, which keeps the borrowed pointers to it
       valid. */
    if (p->signalCount == p->signalRoom) {
        int room = p->signalRoom ? 2 * p->signalRoom : 2;
        int *signals = realloc(p->signals, (size_t)room * sizeof *signals);
        if (!signals) {
            perror("register_signalsp");
            exit(1);
        }
        p->signals = signals;
        p->signalRoom = room;
    }
    p->signals[p->signalCount++] = signal;
    return p;
}

/* Clears the browsing marks on points and instances, while colours, halts and breakpoints stay as
   they are. */
void reset_signalsp(void) {
    int k;
    struct KivSignalPoint *p;
    if (signalsp_table)
        for (k = 0; k < KIV_HASH_SIZE; ++k)
            for (p = signalsp_table[k]; p; p = p->next) p->flagged = 0;
    if (kivInstances)
        for (k = 0; k < __NumberOfInstances; ++k) kivInstances[k].flagged = kivInstances[k].heritedFlagged = 0;
}

struct KivNetPoint *find_netsp(int instance, int line, int column) {
    struct KivNetPoint *p;
    if (!netsp_table) return NULL;
    for (p = netsp_table[KivHashBucket(instance, line, column)]; p; p = p->next)
        if (p->instance == instance && p->line == line && p->column == column) return p;
    return NULL;
}

struct KivNetPoint *register_netsp(int instance, int line, int column) {
    struct KivNetPoint *p = find_netsp(instance, line, column);
    struct KivNetPoint **link;
    /* A known position gives back its existing record, so a colour set on it is seen by each net
       that passes there. */
    if (p) return p;
    link = &netsp_table[KivHashBucket(instance, line, column)];
    while (*link) link = &(*link)->next;
    p = Allocate(1, sizeof *p, "register_netsp");
    p->instance = instance;
    p->line = line;
    p->column = column;
    *link = p;
    return p;
}

/* Allocates without releasing anything, so earlier tables have to be dropped first. Instance
   numbers are stored unchecked here and verified in the counting pass of KwKernelInit. */
void KwGetNets(void) {
    int n, k;
    netsp_table = Allocate(KIV_HASH_SIZE, sizeof *netsp_table, "create_netsp_table");
    netSPadr_array = Allocate((size_t)__NumberOfNets, sizeof *netSPadr_array, "create_netsp_table");
    builtNets = __NumberOfNets;
    for (n = 0; n < __NumberOfNets; ++n) {
        const int count = __NumberOfSourcePointsOfNet(n);
        struct __SourcePoint *points = __SourcePointArrayOfNet(n);
        netSPadr_array[n] = Allocate((size_t)count, sizeof *netSPadr_array[n], "register_netsp");
        for (k = 0; k < count; ++k)
            netSPadr_array[n][k] = register_netsp(points[k].instance_index, points[k].line, points[k].column - 1);
    }
}

/* ---- building ---- */

/* The instance of a source point, checked: a point outside the instance table is an internal
 * error of the generated code. */
static int InstanceOf(struct __SourcePoint *point) {
    if (!ValidInstance(point->instance_index))
        MismatchError("source point of instance %d at %d.%d: no such instance\n", point->instance_index,
                      point->line, point->column - 1);
    return point->instance_index;
}

/* The signal's source points of one kind. */
struct PointArray {
    int count;
    struct __SourcePoint *points;
};

static struct PointArray Emissions(int s) {
    struct PointArray a = {__NumberOfSignalEmissionSourcePoints(s), __SourcePointArrayOfSignalEmission(s)};
    return a;
}
static struct PointArray Tests(int s) {
    struct PointArray a = {__NumberOfSignalTestSourcePoints(s), __SourcePointArrayOfSignalTest(s)};
    return a;
}
static struct PointArray Accesses(int s) {
    struct PointArray a = {__NumberOfSignalAccessSourcePoints(s), __SourcePointArrayOfSignalAccess(s)};
    return a;
}

/* Verifies that each entry filed under an instance names that same instance; the first mismatch
   ends the process. */
static void CheckConsistency(void) {
    int i, k;
    for (i = 0; i < __NumberOfInstances; ++i) {
        const struct KivInstance *in = &kivInstances[i];
        for (k = 0; k < in->signalCount; ++k)
            if (__PSignalSourcePoint(in->signals[k])->instance_index != i)
                MismatchError("instance %d signal %d mismatch\n", i, k, 0);
        for (k = 0; k < in->haltCount; ++k)
            if (kivHalts[in->halts[k]].instance != i) MismatchError("instance %d halt %d mismatch\n", i, k, 0);
        for (k = 0; k < in->sonCount; ++k)
            if (kivInstances[in->sons[k]].father != i) MismatchError("instance %d run %d mismatch\n", i, k, 0);
        for (k = 0; k < in->netPointCount; ++k)
            if (in->netPoints[k]->instance != i) MismatchError("instance %d netsp %d mismatch\n", i, k, 0);
        for (k = 0; k < in->declarationCount; ++k)
            if (in->declarationPoints[k]->instance != i)
                MismatchError("instance %d declaration %d mismatch\n", i, k, 0);
        for (k = 0; k < in->emissionCount; ++k)
            if (in->emissionPoints[k]->instance != i)
                MismatchError("instance %d emission %d mismatch %d\n", i, k, in->emissionPoints[k]->instance);
        for (k = 0; k < in->testCount; ++k)
            if (in->testPoints[k]->instance != i) MismatchError("instance %d test %d mismatch\n", i, k, 0);
        for (k = 0; k < in->accessCount; ++k)
            if (in->accessPoints[k]->instance != i) MismatchError("instance %d access %d mismatch\n", i, k, 0);
    }
}

/* Appends the records of the signal's points of one kind to the instances' lists and to the
 * signal's own list. */
enum PointKind { EMISSION, ACCESS, TEST };

/* Both passes go through the same points, so every append stays inside the counted arrays. A
   position shared by two signals is appended once for each of them, just as it was counted. */
static void FillPoints(int s, struct PointArray a, enum PointKind kind, int *filled) {
    int k;
    for (k = 0; k < a.count; ++k) {
        struct KivSignalPoint *p = register_signalsp(&a.points[k], s);
        struct KivInstance *in = &kivInstances[p->instance];
        if (kind == EMISSION)
            in->emissionPoints[in->emissionCount++] = p;
        else if (kind == ACCESS)
            in->accessPoints[in->accessCount++] = p;
        else
            in->testPoints[in->testCount++] = p;
        signalSPadr_array[s][(*filled)++] = p;
    }
}

/* The sizes are not known beforehand, so the module is walked twice, first to count and then to
   fill. Both walks must visit the same items under the same conditions; a change to one needs the
   same change in the other, or the arrays overflow. */
void KwKernelInit(void) {
    const int root = __RootInstanceIndex();
    int i, h, s, k;
    KwKernelDrop();
    /* The net points must be registered before the counting pass, which reads them from the hash
       table. */
    KwGetNets();
    signalsp_table = Allocate(KIV_HASH_SIZE, sizeof *signalsp_table, "create_signalsp_table");
    signalSPadr_array = Allocate((size_t)__NumberOfSignals, sizeof *signalSPadr_array, "create_signalsp_table");
    signalSPcount_array = Allocate((size_t)__NumberOfSignals, sizeof *signalSPcount_array, "create_signalsp_table");
    builtSignals = __NumberOfSignals;

    kivInstances = Allocate((size_t)__NumberOfInstances, sizeof *kivInstances, "callocInstances");
    builtInstances = __NumberOfInstances;
    kivSignals = Allocate((size_t)__NumberOfSignals, sizeof *kivSignals, "callocSignals");
    kivHalts = Allocate((size_t)__NumberOfHalts, sizeof *kivHalts, "callocHalts");
    for (i = 0; i < __NumberOfInstances; ++i) kivInstances[i].father = __InstanceFatherInstanceIndex(i);
    /* The check happens on storing, so the later passes can use the halt's instance as an index
       directly. */
    for (h = 0; h < __NumberOfHalts; ++h) kivHalts[h].instance = InstanceOf(__PHaltSourcePoint(h));

    /* Counting pass. */
    for (h = 0; h < __NumberOfHalts; ++h) ++kivInstances[kivHalts[h].instance].haltCount;
    /* The root is left out whatever father it carries, so it does not become anyone's son. */
    for (i = 0; i < __NumberOfInstances; ++i)
        if (i != root && ValidInstance(kivInstances[i].father)) ++kivInstances[kivInstances[i].father].sonCount;
    for (s = 0; s < __NumberOfSignals; ++s) {
        struct PointArray e = Emissions(s), t = Tests(s), a = Accesses(s);
        /* Once the declaration has passed this check, the filling pass indexes with the same
           instance unchecked. */
        const int d = InstanceOf(__PSignalSourcePoint(s));
        ++kivInstances[d].signalCount;
        ++kivInstances[d].declarationCount;
        for (k = 0; k < e.count; ++k) ++kivInstances[InstanceOf(&e.points[k])].emissionCount;
        for (k = 0; k < t.count; ++k) ++kivInstances[InstanceOf(&t.points[k])].testCount;
        for (k = 0; k < a.count; ++k) ++kivInstances[InstanceOf(&a.points[k])].accessCount;
        /* The leading 1 is for the declaration: 2 emissions, 1 access and 1 test make 5 slots,
           with emissions in 1 and 2, the access in 3 and the test in 4. */
        signalSPcount_array[s] = 1 + e.count + a.count + t.count;
        signalSPadr_array[s] =
            Allocate((size_t)signalSPcount_array[s], sizeof *signalSPadr_array[s], "register_signalsp");
    }
    for (k = 0; k < KIV_HASH_SIZE; ++k) {
        struct KivNetPoint *p;
        for (p = netsp_table[k]; p; p = p->next) {
            /* Must precede the increment, which would otherwise write outside the instance table. */
            if (!ValidInstance(p->instance)) MismatchError("instance %d netsp %d mismatch\n", p->instance, 0, 0);
            /* Records are counted, not uses by nets, so a position shared by three nets adds one. */
            ++kivInstances[p->instance].netPointCount;
        }
    }

    /* Arrays of the counted sizes. */
    for (i = 0; i < __NumberOfInstances; ++i) {
        struct KivInstance *in = &kivInstances[i];
        in->signals = Allocate((size_t)in->signalCount, sizeof *in->signals, "callocInstances");
        in->halts = Allocate((size_t)in->haltCount, sizeof *in->halts, "callocInstances");
        in->sons = Allocate((size_t)in->sonCount, sizeof *in->sons, "callocInstances");
        in->netPoints = Allocate((size_t)in->netPointCount, sizeof *in->netPoints, "callocInstances");
        in->emissionPoints = Allocate((size_t)in->emissionCount, sizeof *in->emissionPoints, "callocInstances");
        in->testPoints = Allocate((size_t)in->testCount, sizeof *in->testPoints, "callocInstances");
        in->accessPoints = Allocate((size_t)in->accessCount, sizeof *in->accessPoints, "callocInstances");
        in->declarationPoints =
            Allocate((size_t)in->declarationCount, sizeof *in->declarationPoints, "callocInstances");
        /* The counts now turn into fill positions; each append raises one, and they end at the
           counted values again. */
        in->signalCount = in->haltCount = in->sonCount = in->netPointCount = 0;
        in->emissionCount = in->testCount = in->accessCount = in->declarationCount = 0;
    }

    /* Filling pass. */
    for (h = 0; h < __NumberOfHalts; ++h) {
        struct KivInstance *in = &kivInstances[kivHalts[h].instance];
        in->halts[in->haltCount++] = h;
    }
    for (i = 0; i < __NumberOfInstances; ++i)
        if (i != root && ValidInstance(kivInstances[i].father)) {
            struct KivInstance *f = &kivInstances[kivInstances[i].father];
            f->sons[f->sonCount++] = i;
        }
    for (s = 0; s < __NumberOfSignals; ++s) {
        struct KivInstance *d = &kivInstances[__PSignalSourcePoint(s)->instance_index];
        struct KivSignalPoint *p = register_signalsp(__PSignalSourcePoint(s), s);
        /* Slot 0 is taken by the declaration, so the other points start at 1. FillPoints advances
           this position across the three calls, whose order fixes the layout of the row. */
        int filled = 1;
        d->signals[d->signalCount++] = s;
        d->declarationPoints[d->declarationCount++] = p;
        signalSPadr_array[s][0] = p;
        FillPoints(s, Emissions(s), EMISSION, &filled);
        FillPoints(s, Accesses(s), ACCESS, &filled);
        FillPoints(s, Tests(s), TEST, &filled);
    }
    for (k = 0; k < KIV_HASH_SIZE; ++k) {
        struct KivNetPoint *p;
        for (p = netsp_table[k]; p; p = p->next) {
            struct KivInstance *in = &kivInstances[p->instance];
            in->netPoints[in->netPointCount++] = p;
        }
    }

    CheckConsistency();
    /* The flags come last because setKivHalts walks the tree through the sons, halts and net
       points filled above. */
    setKivSignals();
    setKivHalts();
}

/* ---- flags ---- */

void setKivSignals(void) {
    /* Element 0 holds the number of entries that follow: 2, 4, 7 sets signals 4 and 7. Numbers
       outside the signal table are skipped, and a NULL list leaves all signals at 0. */
    unsigned short *emitted = __ModuleEmittedList();
    int k;
    if (!kivSignals) return;
    memset(kivSignals, 0, (size_t)__NumberOfSignals * sizeof *kivSignals);
    for (k = 1; emitted && k <= emitted[0]; ++k)
        if (emitted[k] < __NumberOfSignals) kivSignals[emitted[k]] = 1;
}

void setKivHalts(void) {
    unsigned short *halts = __ModuleHaltList();
    int k;
    if (!kivHalts) return;
    /* The old state is cleared first, since the list names only the halts that are active now. */
    for (k = 0; k < __NumberOfHalts; ++k) kivHalts[k].active = 0;
    for (k = 1; halts && k <= halts[0]; ++k)
        if (halts[k] < __NumberOfHalts) kivHalts[halts[k]].active = 1;
    /* Instance flags are derived from the halts, so they are recomputed from the root whenever the
       halts change. */
    if (ValidInstance(__RootInstanceIndex())) updateInstanceFlags(__RootInstanceIndex());
}

/* The instance's own flags from its halts and net points. */
static void OwnFlags(struct KivInstance *in) {
    int k;
    /* Herited flags are cleared here too, so the caller must merge the sons after this call, not
       before. */
    in->active = in->hasBreak = in->broken = in->green = in->pink = 0;
    in->heritedBreak = in->heritedBroken = in->heritedGreen = in->heritedPink = 0;
    for (k = 0; k < in->haltCount; ++k) {
        const struct KivHalt *h = &kivHalts[in->halts[k]];
        in->active |= h->active;
        in->hasBreak |= h->breakpoint != 0;
        /* An instance counts as broken only when one and the same halt is both active and carries
           a breakpoint. */
        in->broken |= h->active && h->breakpoint;
    }
    for (k = 0; k < in->netPointCount; ++k) {
        /* Green and pink are independent: points of colour 1 and -1 in one instance set both, and
           colour 0 sets neither. */
        in->green |= in->netPoints[k]->colour == 1;
        in->pink |= in->netPoints[k]->colour == -1;
    }
}

/* Depth first with a stack of our own: the instances in preorder, then their flags from the
 * last to the first, so that every son is done before its father takes its flags. */
void updateInstanceFlags(int instance) {
    int *order, count = 1, next = 0, k, j;
    /* Only the given instance and those below it are recomputed. Its fathers keep their old flags,
       so a change that must show higher up needs a call from the root. */
    if (!kivInstances || !ValidInstance(instance)) return;
    order = Allocate((size_t)__NumberOfInstances, sizeof *order, "callocInstances");
    order[0] = instance;
    /* The array serves as its own work list: next reads while sons are added at the end, so a
       father stands before its sons. If 0 has sons 1 and 2, and 1 has son 3, the order is 0, 1, 2,
       3 and the flags are taken as 3, 2, 1, 0. */
    while (next < count) {
        const struct KivInstance *in = &kivInstances[order[next++]];
        /* The bound on count keeps the writes inside the array even if the sons do not form a
           proper tree. */
        for (k = 0; k < in->sonCount && count < __NumberOfInstances; ++k) order[count++] = in->sons[k];
    }
    for (j = count - 1; j >= 0; --j) {
        struct KivInstance *in = &kivInstances[order[j]];
        OwnFlags(in);
        for (k = 0; k < in->sonCount; ++k) {
            const struct KivInstance *s = &kivInstances[in->sons[k]];
            /* A son's own flag and its herited one are merged, so the mark of a deep instance
               reaches every level up to the starting one while staying apart from the father's own
               flag. */
            in->heritedBreak |= s->hasBreak || s->heritedBreak;
            in->heritedBroken |= s->broken || s->heritedBroken;
            in->heritedGreen |= s->green || s->heritedGreen;
            in->heritedPink |= s->pink || s->heritedPink;
            /* Activity has no herited counterpart: active means that the instance or one below it
               has an active halt. */
            in->active |= s->active;
        }
    }
    free(order);
}

/* ---- browsing ---- */

void flagInstanceAndFathers(int instance) {
    const int root = __RootInstanceIndex();
    int i = instance, steps = 0;
    if (!kivInstances || !ValidInstance(instance)) return;
    kivInstances[instance].flagged = 1;
    /* The step limit ends the climb even if the father links form a loop. The starting instance
       gets flagged and those above it heritedFlagged, so the two can be told apart. */
    while (i != root && steps++ < __NumberOfInstances) {
        i = kivInstances[i].father;
        if (!ValidInstance(i)) break;
        kivInstances[i].heritedFlagged = 1;
    }
}

void flagSourcePointForBrowsing(int signal, struct __SourcePoint *point) {
    /* The column is lowered by one exactly as in register_signalsp; without that the lookup would
       miss. */
    struct KivSignalPoint *p = find_signalsp(point->instance_index, point->line, point->column - 1);
    (void)signal;
    /* KwKernelInit registers every declaration, emission, access and test, so a miss means the
       tables do not match the module, and the process ends. */
    if (!p) {
        char text[128];
        snprintf(text, sizeof text, "XsSignalBrowse: source point mismatch %d %d %d \n", point->instance_index,
                 point->line, point->column - 1);
        KivInternalError(text);
    }
    p->flagged = 1;
    flagInstanceAndFathers(p->instance);
}

/* Marks are only added: those of a signal browsed earlier remain until reset_signalsp clears them.
   The tables must be built and the signal number valid. */
void setSignalBrowsing(int signal) {
    struct PointArray kinds[3];
    int k, j;
    char number[32];
    kinds[0] = Emissions(signal);
    kinds[1] = Tests(signal);
    kinds[2] = Accesses(signal);
    flagSourcePointForBrowsing(signal, __PSignalSourcePoint(signal));
    for (j = 0; j < 3; ++j)
        for (k = 0; k < kinds[j].count; ++k) flagSourcePointForBrowsing(signal, &kinds[j].points[k]);
    snprintf(number, sizeof number, "%d", signal);
    /* Publishes the signal number as a global variable for the interface's scripts; without an
       interpreter the flags alone are set. */
    if (TheInterp) Tcl_SetVar(TheInterp, "currentFlaggedSignum", number, TCL_GLOBAL_ONLY);
}
