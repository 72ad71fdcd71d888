/* The simulation-interface library over the module-entry records of generated simulation code. */
#include "kiv/simulation_library.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/text.h"
#include "kiv/version.h"

/* Keeps one current module out of a table of generated records and answers questions about it.
   Select stores the record in current, which most accessors dereference without a test, so a
   module must be selected before they are used. Inputs and returns are performed first;
   __ModuleRun then calls the generated code, which calls back here to clear the lists, check
   variables and single emissions, and finally drop the input marks and sort the lists. Texts built
   here live in two static buffers and last until the next call that writes the same buffer. */
struct __ModuleEntry **extModuleTable = NULL;
/* The count is read through this pointer at each lookup. While either pointer is NULL, ModuleCount
   reports 0 and no module can be selected. */
int *pNumberOfModules = NULL;

char *__ModuleName = NULL;
/* Copies that Select takes from the record; a later change of a count in the record does not show
   here until the module is selected again. */
int __NumberOfInstances, __NumberOfTasks, __NumberOfSignals, __NumberOfInputs, __NumberOfReturns,
    __NumberOfSensors, __NumberOfOutputs, __NumberOfLocals, __NumberOfExceptions, __NumberOfImplications,
    __NumberOfExclusions, __NumberOfVariables, __NumberOfExecs, __NumberOfHalts, __NumberOfNets,
    __NumberOfStates;
unsigned short *__haltList, *__awaitedList, *__emittedList;

/* When set, reading a variable never written is no error; the read is still marked. */
int __NoVarCheckFlag = 0;
/* Changes how values are shown: an unwritten variable reads as "" and not "-*-", and values of
   string and user types are quoted. */
int __AgelMode = 0;
int __OldFlag = 0;

static struct __ModuleEntry *current = NULL;
static char text_buffer[KIV_TEXT_BUFFER_SIZE];
/* Separate from text_buffer because __VariableCommentString formats an instance path into
   text_buffer; with one buffer the source and target of that snprintf would overlap. */
static char path_buffer[KIV_TEXT_BUFFER_SIZE];

/* The reaction under way read a variable never written; and whether the variables that the last
 * check read were all written, which the checked action asks before it does anything. */
static int reaction_read_unwritten = 0;
/* Starts at 1 so that an action with no check before it counts as having its variables defined. */
static int last_check_passed = 1;

/* Signal index -1: a pure signal always present, with no place in the source. */
static struct __SignalEntry tick = {"tick", 32, 0, 1, {0, 0, 0, 0}, 0, NULL, 0, NULL, 0, NULL};

/* Bits of a signal's code, which can be combined: 33 is a pure input. The tick record carries 32,
   so it counts as pure and has no other kind. */
enum {
    InputCode = 1, OutputCode = 2, SensorCode = 4, LocalCode = 8, ExceptionCode = 16, PureCode = 32,
    ReturnCode = 128
};
enum { PureType = -1, StringType = -4 };

/* ---- module selection and reaction ---- */

static int ModuleCount(void) { return extModuleTable && pNumberOfModules ? *pNumberOfModules : 0; }

/* Selecting also resets: choosing the module that is already current starts it afresh. */
static void Select(struct __ModuleEntry *m) {
    current = m;
    __ModuleName = m->name;
    __NumberOfInstances = m->number_of_instances;
    __NumberOfTasks = m->number_of_tasks;
    __NumberOfSignals = m->number_of_signals;
    __NumberOfInputs = m->number_of_inputs;
    __NumberOfReturns = m->number_of_returns;
    __NumberOfSensors = m->number_of_sensors;
    __NumberOfOutputs = m->number_of_outputs;
    __NumberOfLocals = m->number_of_locals;
    __NumberOfExceptions = m->number_of_exceptions;
    __NumberOfImplications = m->number_of_implications;
    __NumberOfExclusions = m->number_of_exclusions;
    __NumberOfVariables = m->number_of_variables;
    __NumberOfExecs = m->number_of_execs;
    __NumberOfHalts = m->number_of_halts;
    __NumberOfNets = m->number_of_nets;
    __NumberOfStates = m->number_of_states;
    __haltList = m->halt_list;
    __awaitedList = m->awaited_list;
    __emittedList = m->emitted_list;
    /* Runs last because generated reset code may call back into the library, whose functions work
       on current. */
    if (m->reset) m->reset();
}

/* The first module with the name wins. When none matches, the result is 0 and the previous module
   stays current. */
int __UseModule(const char *name) {
    int k;
    if (!name) return 0;
    for (k = 0; k < ModuleCount(); ++k) {
        struct __ModuleEntry *m = extModuleTable[k];
        /* Null entries and entries without a name are passed over, as strcmp must not receive
           NULL. */
        if (m && m->name && strcmp(m->name, name) == 0) {
            Select(m);
            return 1;
        }
    }
    return 0;
}

int __UseModuleIndex(int k) {
    if (k < 0 || k >= ModuleCount() || !extModuleTable[k]) return 0;
    Select(extModuleTable[k]);
    return 1;
}

void __UseFirstModule(void) { __UseModuleIndex(0); }

/* Looks the name up without selecting the module. The text belongs to the module record. */
char *__ModuleNameOfIndex(int k) {
    if (k < 0 || k >= ModuleCount() || !extModuleTable[k]) return NULL;
    return extModuleTable[k]->name;
}

/* NULL means that the version is accepted; otherwise the result is the error text in text_buffer.
   The version is taken from the first module alone, and an empty table gives an error with an
   empty version. */
char *__CheckVersion(void) {
    const char *version = ModuleCount() > 0 && extModuleTable[0] ? extModuleTable[0]->version_id : NULL;
    if (version && CanSimulateVersion(version)) return NULL;
    snprintf(text_buffer, sizeof text_buffer, "*** Error: bad version of generated code: %s (expected: %s).\n",
             version ? version : "", GetAcceptedVersionList());
    return text_buffer;
}

/* The result is that of the generated run function, except -1 when there is nothing to run or when
   the reaction read an unwritten variable. A signal emitted twice does not alter the result; it
   shows in the run-time error code. */
int __ModuleRun(void) {
    int result;
    if (!current || !current->run) return -1;
    reaction_read_unwritten = 0;
    last_check_passed = 1;
    result = current->run();
    /* A failed last check would otherwise leave __VariablesDefined at 0 outside the reaction. */
    last_check_passed = 1;
    return reaction_read_unwritten ? -1 : result;
}

void __ModuleReset(void) {
    if (!current) return;
    if (current->reset) current->reset();
    current->error_info = 0;
}

/* These accessors need a selected module. The lists they return are the module's own arrays with
   the length in element 0, and they keep the last reaction's content until the next one clears
   them. */
int __ModuleRunTimeErrorCode(void) { return current->run_time_error_code; }
int __ModuleErrorInfo(void) { return current->error_info; }
int __ModuleState(void) { return current->state; }
unsigned short *__ModuleHaltList(void) { return current->halt_list; }
unsigned short *__ModuleAwaitedList(void) { return current->awaited_list; }
unsigned short *__ModuleEmittedList(void) { return current->emitted_list; }
unsigned short *__ModuleStartedList(void) { return current->started_list; }
unsigned short *__ModuleKilledList(void) { return current->killed_list; }
unsigned short *__ModuleSuspendedList(void) { return current->suspended_list; }
unsigned short *__ModuleActiveList(void) { return current->active_list; }

static int InList(const unsigned short *list, int n) {
    int k;
    if (!list || n < 0) return 0;
    /* Element 0 is the length, so the numbers run from 1 to list[0] inclusive. The scan does not
       rely on sorting and works during a reaction too. */
    for (k = 1; k <= list[0]; ++k)
        if (list[k] == n) return 1;
    return 0;
}

int __IsEmittedSignal(int s) { return InList(current->emitted_list, s); }
int __IsStartedExec(int e) { return InList(current->started_list, e); }
int __IsKilledExec(int e) { return InList(current->killed_list, e); }
int __IsSuspendedExec(int e) { return InList(current->suspended_list, e); }
int __IsActiveExec(int e) { return InList(current->active_list, e); }

/* ---- calls of generated code around a reaction ---- */

static void ClearList(unsigned short *list) {
    if (list) list[0] = 0;
}

static int CompareNumbers(const void *a, const void *b) {
    /* Both numbers are widened to int before the subtraction, so a smaller first operand gives a
       negative result and no wrap-around. */
    return (int)*(const unsigned short *)a - (int)*(const unsigned short *)b;
}

static void SortList(unsigned short *list) {
    /* Sorts behind the length element: {3, 7, 2, 7} becomes {3, 2, 7, 7}. Equal numbers end up
       side by side, which the listing of emitted signals relies on to drop repeats. */
    if (list && list[0] > 1) qsort(list + 1, list[0], sizeof list[0], CompareNumbers);
}

/* The emissions of single signals in the reaction under way, one flag per signal, for the
 * incarnation of its scope that the reaction entered last. */
static unsigned char *single_emitted = NULL;
/* The number of flags allocated. It grows to the largest module that needed it and is kept when
   another module is selected. */
static size_t single_emitted_size = 0;

static void ClearSingleEmissions(void) {
    /* Clears the whole block and not just the current module's part, so flags left by a larger
       module vanish as well. */
    if (single_emitted) memset(single_emitted, 0, single_emitted_size);
}

/* The first emission of s sets its flag; a second one while the flag stands is error 2. Indexes
   outside the module's signals are ignored. */
void __CheckSingleEmission(int s) {
    if (!current || s < 0 || s >= current->number_of_signals) return;
    if ((size_t)current->number_of_signals > single_emitted_size) {
        unsigned char *grown = realloc(single_emitted, (size_t)current->number_of_signals);
        /* The following lines write through the new pointer, so __MemoryError must not return. */
        if (!grown) __MemoryError();
        /* Zeroes the added part alone, since flags already set in this reaction must survive.
           Growing from 4 to 10 signals clears entries 4 to 9. */
        memset(grown + single_emitted_size, 0, (size_t)current->number_of_signals - single_emitted_size);
        single_emitted = grown;
        single_emitted_size = (size_t)current->number_of_signals;
    }
    if (!single_emitted[s]) {
        single_emitted[s] = 1;
        return;
    }
    /* The reaction goes on to its end; the first error of the reaction is the one it reports. */
    if (current->run_time_error_code == 0) {
        current->run_time_error_code = 2;
        /* For error 2 this is a signal index, while __CheckVariables stores a variable index for
           error 1; a reader must look at the code before the info. */
        current->error_info = s;
    }
}

void __ClearSingleEmission(int s) {
    /* A signal beyond the allocated flags has not been recorded as emitted, so there is nothing to
       clear and no need to grow. */
    if (s >= 0 && (size_t)s < single_emitted_size) single_emitted[s] = 0;
}

/* Removes what the previous reaction reported. Input and return marks are left alone, because they
   were set before the run for this very reaction. */
void __ResetModuleEntryBeforeReaction(void) {
    if (!current) return;
    /* Each reaction reports its own error only. */
    current->run_time_error_code = 0;
    current->error_info = 0;
    ClearSingleEmissions();
    ClearList(current->halt_list);
    ClearList(current->awaited_list);
    ClearList(current->emitted_list);
    ClearList(current->started_list);
    ClearList(current->killed_list);
    ClearList(current->suspended_list);
    ClearList(current->active_list);
    /* Resets the read and written marks of the transition; whether a variable holds a value is
       kept from one reaction to the next. */
    __ResetVariableStatus();
}

/* The inputs are consumed by now: clearing their marks here keeps them from counting as present in
   the next reaction. The lists and variable marks stay readable until then. */
void __ResetModuleEntryAfterReaction(void) {
    if (!current) return;
    __ResetInput();
    __ResetReturn();
    SortList(current->halt_list);
    SortList(current->awaited_list);
    SortList(current->emitted_list);
    SortList(current->started_list);
    SortList(current->suspended_list);
    SortList(current->killed_list);
    SortList(current->active_list);
}

/* Brings the record to its state before a first reaction: no errors, empty lists, no inputs
   present, and variables counted as written just where they are initialized. */
void __ResetModuleEntry(void) {
    if (!current) return;
    __ResetModuleEntryBeforeReaction();
    __ResetModuleEntryAfterReaction();
    current->run_time_error_code = 0;
    current->error_info = 0;
    __ResetVariables();
    __ResetExecs();
}

/* The index is not checked; callers must pass 0 to number_of_variables - 1 with a module selected. */
static struct __VariableEntry *Variable(int v) { return &current->variable_table[v]; }

/* The marks one check changed, to be put back when a later step of it fails. */
struct CheckMark {
    int v;
    /* The marks as they stood before the check touched the variable. */
    unsigned char written, written_in_transition;
};
static struct CheckMark *check_marks = NULL;
/* Capacity in entries. The block is reused by later checks, and only the first marked entries mean
   anything during one. */
static size_t check_marks_size = 0;

/* Steps of reads and writes. A read of a variable never written fails the check: it is the
 * reaction's error unless the reaction has one already, the marks of the steps before it are put
 * back, and the action does not run (its test is false); the reaction goes on to its end. */
int __CheckVariables(int *steps) {
    int step, count, k;
    size_t marked = 0;
    int *p;
    /* With no module or no steps there is nothing to fail, so the action may run. */
    if (!current || !steps) return last_check_passed = 1;
    p = steps + 1;
    for (step = 0; step < steps[0]; ++step) {
        count = *p++;
        for (k = 0; k < count; ++k) {
            const int v = *p++;
            struct __VariableEntry *variable = Variable(v);
            /* Marked before the test, and not put back on failure, so the display also shows the
               read that caused the error. */
            variable->read_in_transition = 1;
            if (!variable->written && !__NoVarCheckFlag) {
                /* Keeps the first error of the reaction; a later failure still stops its own
                   action. */
                if (current->run_time_error_code == 0) {
                    current->run_time_error_code = 1;
                    current->error_info = v;
                }
                /* Set even when another error is already recorded, so __ModuleRun returns -1 in
                   that case too. */
                reaction_read_unwritten = 1;
                /* Goes from the newest mark to the oldest because a variable may be written in two
                   steps. If it was unwritten, the saved values are 0 and then 1; undoing them
                   backwards ends with 0, the state before the check. */
                while (marked > 0) {
                    const struct CheckMark *mark = &check_marks[--marked];
                    Variable(mark->v)->written = mark->written;
                    Variable(mark->v)->written_in_transition = mark->written_in_transition;
                }
                return last_check_passed = 0;
            }
        }
        /* Reads of a step are tested before its writes are marked. A step therefore cannot satisfy
           its own reads, but a later step can read what an earlier one wrote. */
        count = *p++;
        for (k = 0; k < count; ++k) {
            const int v = *p++;
            if (marked == check_marks_size) {
                /* The old block stays ours until the larger one is had. */
                const size_t room = check_marks_size ? 2 * check_marks_size : 16;
                struct CheckMark *grown = realloc(check_marks, room * sizeof *grown);
                if (!grown) __MemoryError();
                check_marks = grown;
                check_marks_size = room;
            }
            /* The old marks have to be saved before __WriteVariable overwrites them. */
            check_marks[marked].v = v;
            /* The record holds an int here; comparing with 0 reduces it to 0 or 1, which fits the
               unsigned char. */
            check_marks[marked].written = (unsigned char)(Variable(v)->written != 0);
            check_marks[marked].written_in_transition = Variable(v)->written_in_transition;
            ++marked;
            __WriteVariable(v);
        }
    }
    return last_check_passed = 1;
}

/* Tells about the latest check alone, so an action must ask before another check takes place. */
int __VariablesDefined(void) { return last_check_passed; }

void __WriteVariable(int v) {
    if (!current) return;
    /* This mark lasts until the variable is reset, while the next one covers a single reaction. */
    Variable(v)->written = 1;
    Variable(v)->written_in_transition = 1;
}

void __ResetVariable(int v) {
    if (!current) return;
    /* An initialized variable counts as written straight away; another must be written before it
       may be read. The value itself is not touched. */
    Variable(v)->written = Variable(v)->is_initialized;
}

void __ResetVariables(void) {
    int v;
    if (!current) return;
    for (v = 0; v < current->number_of_variables; ++v) __ResetVariable(v);
}

void __ResetVariableStatus(void) {
    int v;
    if (!current) return;
    for (v = 0; v < current->number_of_variables; ++v) {
        Variable(v)->written_in_transition = 0;
        Variable(v)->read_in_transition = 0;
    }
}

void __ResetExecs(void) {}

/* ---- instances and source points ---- */

static struct __InstanceEntry *Instance(int i) {
    /* Returns NULL for an index outside the table, which lets source points without an instance,
       such as the one of tick at -1 or beyond, be handled by their callers. */
    if (i < 0 || i >= current->number_of_instances || !current->instance_table) return NULL;
    return &current->instance_table[i];
}

int __RootInstanceIndex(void) {
    int i;
    for (i = 0; i < current->number_of_instances; ++i) {
        const struct __InstanceEntry *e = &current->instance_table[i];
        /* The root is recognised by its source point and its instance point naming the same
           instance. The first such entry is taken, and -1 means none. */
        if (e->source_point.instance_index == e->instance_point.instance_index) return i;
    }
    return -1;
}

/* This accessor and the ones below index the table directly, so i must be a valid instance number. */
struct __SourcePoint *__PInstanceSourcePoint(int i) { return &current->instance_table[i].source_point; }
struct __SourcePoint *__PInstanceEndPoint(int i) { return &current->instance_table[i].end_point; }
struct __SourcePoint *__PInstanceInstancePoint(int i) { return &current->instance_table[i].instance_point; }
char *__InstanceFileName(int i) { return current->instance_table[i].file_name; }
char *__InstanceDirectoryName(int i) { return current->instance_table[i].dir_name; }
char *__InstanceModuleName(int i) { return current->instance_table[i].module_name; }
int __InstanceFatherInstanceIndex(int i) { return current->instance_table[i].father_index; }

/* The module names from the top instance down to i, each followed by "."; the walk upward ends at
 * instance 0, at a father outside the table, or after as many steps as there are instances. */
char *__InstancePath(int i) {
    /* Holds the walk for modules of up to 64 instances without an allocation; a larger module gets
       a heap block with one place per instance. */
    int chain[64], depth = 0, k;
    size_t used = 0;
    const int limit = current->number_of_instances;
    int *walk = chain;
    path_buffer[0] = '\0';
    if (!Instance(i)) return path_buffer;
    if (limit > (int)(sizeof chain / sizeof chain[0])) {
        walk = malloc((size_t)limit * sizeof *walk);
        if (!walk) __MemoryError();
    }
    /* Collects indexes from i upward. The depth limit keeps the walk inside its array and also
       ends it if the father links form a loop. */
    for (k = i; Instance(k) && depth < limit; k = current->instance_table[k].father_index) {
        walk[depth++] = k;
        /* Instance 0 is recorded and then ends the walk, so its own father index is not followed. */
        if (k == 0) break;
    }
    /* Reads the walk backwards to put the top first: for 3 with father 1 and father 0 above that,
       the walk is 3, 1, 0 and the path names 0, 1, 3. */
    while (depth > 0) {
        const char *name = current->instance_table[walk[--depth]].module_name;
        if (!KivAppend(path_buffer, sizeof path_buffer, &used, "%s.", name ? name : "")) break;
    }
    /* Reached after an early break as well, so the heap block is released on both ways out of the
       loop. */
    if (walk != chain) free(walk);
    return path_buffer;
}

int __SourcePointLine(struct __SourcePoint *p) { return p->line; }
int __SourcePointColumn(struct __SourcePoint *p) { return p->column; }
int __SourcePointInstanceIndex(struct __SourcePoint *p) { return p->instance_index; }

/* The point knows its instance, and the instance knows the file. An instance index outside the
   table gives NULL here and in the two functions below. */
char *__SourcePointFileName(struct __SourcePoint *p) {
    const struct __InstanceEntry *e = Instance(p->instance_index);
    return e ? e->file_name : NULL;
}

char *__SourcePointDirectoryName(struct __SourcePoint *p) {
    const struct __InstanceEntry *e = Instance(p->instance_index);
    return e ? e->dir_name : NULL;
}

char *__SourcePointModuleName(struct __SourcePoint *p) {
    const struct __InstanceEntry *e = Instance(p->instance_index);
    return e ? e->module_name : NULL;
}

int __SourcePointFatherInstanceIndex(struct __SourcePoint *p) {
    const struct __InstanceEntry *e = Instance(p->instance_index);
    return e ? e->father_index : -1;
}

/* ---- signals ---- */

static struct __SignalEntry *Signal(int s) { return s == -1 ? &tick : &current->signal_table[s]; }

/* Like the accessors below, it goes through Signal, so -1 is accepted and stands for tick; another
   index must lie inside the table. */
char *__SignalName(int s) { return Signal(s)->name; }
int __SignalVariableIndex(int s) { return Signal(s)->variable_index; }

char *__SignalModuleName(int s) {
    const struct __InstanceEntry *e = Instance(Signal(s)->source_point.instance_index);
    return e ? e->module_name : NULL;
}

/* The result is the bit itself, 32 for a pure signal, and not 1. Test it against zero, as
   KivSignalIsOfKind does. */
int __IsPureSignal(int s) { return Signal(s)->code & PureCode; }
int __IsReturnSignal(int s) { return Signal(s)->code & ReturnCode; }
int __IsInputSignal(int s) { return Signal(s)->code & InputCode; }
int __IsOutputSignal(int s) { return Signal(s)->code & OutputCode; }
int __IsLocalSignal(int s) { return Signal(s)->code & LocalCode; }
int __IsExceptionSignal(int s) { return Signal(s)->code & ExceptionCode; }
int __IsSensorSignal(int s) { return Signal(s)->code & SensorCode; }
struct __SourcePoint *__PSignalSourcePoint(int s) { return &Signal(s)->source_point; }
int __NumberOfSignalEmissionSourcePoints(int s) { return Signal(s)->number_of_emit_source_points; }
struct __SourcePoint *__SourcePointArrayOfSignalEmission(int s) { return Signal(s)->emit_source_point_array; }
int __NumberOfSignalTestSourcePoints(int s) { return Signal(s)->number_of_present_source_points; }
struct __SourcePoint *__SourcePointArrayOfSignalTest(int s) { return Signal(s)->present_source_point_array; }
int __NumberOfSignalAccessSourcePoints(int s) { return Signal(s)->number_of_access_source_points; }
struct __SourcePoint *__SourcePointArrayOfSignalAccess(int s) { return Signal(s)->access_source_point_array; }

static void MarkSignal(int s, int present) {
    /* Inputs and returns carry their signal index as plain data, so it is checked here before the
       table is touched. */
    if (s >= -1 && s < current->number_of_signals && current->signal_table) Signal(s)->present = present;
}

/* ---- inputs ---- */

/* The hash generated code stores with each input and return name. */
static int NameHash(const char *name) {
    int sum = 0;
    /* Going through signed char gives bytes above 127 the same negative value on platforms where
       plain char is unsigned. The sum must match the stored hashes, or lookups by name fail. */
    for (; *name; ++name) sum += (signed char)*name;
    /* For "AB" the sum is 65 + 66 = 131, and the hash is 30. */
    return sum % 101;
}

static struct __InputEntry *Input(int i) { return &current->input_table[i]; }

/* Comparing hashes first avoids most string comparisons. The names must still be compared, since
   "AB" and "BA" have the same hash. */
int __IndexOfInputEntryOfName(const char *name) {
    int i, hash;
    if (!name) return -1;
    hash = NameHash(name);
    for (i = 0; i < current->number_of_inputs; ++i)
        if (Input(i)->hash == hash && Input(i)->name && strcmp(Input(i)->name, name) == 0) return i;
    return -1;
}

/* Gives the first input attached to the signal, or -1 for a signal that is no input. */
int __InputIndexOfSignalIndex(int s) {
    int i;
    for (i = 0; i < current->number_of_inputs; ++i)
        if (Input(i)->signal_index == s) return i;
    return -1;
}

int __SignalIndexOfInputIndex(int i) { return Input(i)->signal_index; }
char *__InputName(int i) { return Input(i)->name; }
char *__InputTypeName(int i) { return Input(i)->type_name; }
int __IsPureInput(int i) { return Input(i)->type_code == PureType; }
int __IsMultipleInput(int i) { return Input(i)->multiple; }
int __IsSensorInput(int i) { return Input(i)->is_a_sensor; }
int __IsPresentInput(int i) { return Input(i)->present; }

int __InputTypeMatch(int i, int type_code) {
    /* A float text is also accepted where the input is a double (-5 for -6); the reverse is not. */
    return type_code == Input(i)->type_code || (type_code == -5 && Input(i)->type_code == -6);
}

int __CheckInputString(int i, char *text) {
    /* An input without a check function refuses the text: the result is 0, the same as for a bad
       value. */
    return Input(i)->p_check_input ? Input(i)->p_check_input(text) : 0;
}

void __MarkInputAsPresent(int i) {
    /* The presence is kept twice: the input's own mark answers __IsPresentInput, and the signal's
       mark is what the relation checks read. */
    Input(i)->present = 1;
    MarkSignal(Input(i)->signal_index, 1);
}

void __PerformPureInput(int i) {
    /* The field is declared without parameter types; the cast gives the call the type of a
       function that takes no argument. An input without a function is silently skipped. */
    if (Input(i)->p_input_function) ((void (*)(void))Input(i)->p_input_function)();
}

void __PerformValuedInput(int i, char *text) {
    /* The same field is used for valued inputs, here cast to a function that takes the text.
       Choosing the wrong one of the two calls would not match the function's definition. */
    if (Input(i)->p_input_function) ((void (*)(char *))Input(i)->p_input_function)(text);
}

/* Withdraws both marks that __MarkInputAsPresent sets, so the relation checks see no input left
   over. */
void __ResetInput(void) {
    int i;
    if (!current) return;
    for (i = 0; i < current->number_of_inputs; ++i) {
        Input(i)->present = 0;
        MarkSignal(Input(i)->signal_index, 0);
    }
}

struct __SourcePoint *__PInputSourcePoint(int i) { return &Input(i)->source_point; }

/* ---- returns ---- */

static struct __ReturnEntry *Return(int r) { return &current->return_table[r]; }

int __ReturnIndexOfSignalIndex(int s) {
    int r;
    for (r = 0; r < current->number_of_returns; ++r)
        if (Return(r)->signal_index == s) return r;
    return -1;
}

int __SignalIndexOfReturnIndex(int r) { return Return(r)->signal_index; }

/* Same search as for inputs, with the same hash, but the result indexes the return table. The two
   kinds of index must not be mixed. */
int __IndexOfReturnEntryOfName(const char *name) {
    int r, hash;
    if (!name) return -1;
    hash = NameHash(name);
    for (r = 0; r < current->number_of_returns; ++r)
        if (Return(r)->hash == hash && Return(r)->name && strcmp(Return(r)->name, name) == 0) return r;
    return -1;
}

char *__ReturnName(int r) { return Return(r)->name; }
char *__ReturnTypeName(int r) { return Return(r)->type_name; }
int __IsPureReturn(int r) { return Return(r)->type_code == PureType; }
int __IsPresentReturn(int r) { return Return(r)->present; }

/* Marks the return and its signal together, as for inputs. */
void __MarkReturnAsPresent(int r) {
    Return(r)->present = 1;
    MarkSignal(Return(r)->signal_index, 1);
}

int __CheckReturnString(int r, char *text) {
    /* Without a check function the text is refused. */
    return Return(r)->p_check_input ? Return(r)->p_check_input(text) : 0;
}

void __PerformPureReturn(int r) {
    /* As with inputs, the cast has to fit the kind of return: no argument here, the text in the
       valued form below. */
    if (Return(r)->p_input_function) ((void (*)(void))Return(r)->p_input_function)();
}

void __PerformValuedReturn(int r, char *text) {
    if (Return(r)->p_input_function) ((void (*)(char *))Return(r)->p_input_function)(text);
}

void __ResetReturn(void) {
    int r;
    if (!current) return;
    for (r = 0; r < current->number_of_returns; ++r) {
        Return(r)->present = 0;
        MarkSignal(Return(r)->signal_index, 0);
    }
}

struct __SourcePoint *__PReturnSourcePoint(int r) { return &Return(r)->source_point; }

/* ---- input relations ---- */

static int IsPresent(int s) {
    /* Index -1 passes because it stands for tick; indexes beyond the table count as absent. */
    if (s < -1 || s >= current->number_of_signals) return 0;
    return Signal(s)->present != 0;
}

static const char *NameOrEmpty(int s) {
    if (s < -1 || s >= current->number_of_signals) return "";
    return Signal(s)->name ? Signal(s)->name : "";
}

char *__ImplicationText(int k) {
    const struct __ImplicationEntry *e = &current->implication_table[k];
    /* Relation texts share text_buffer with other texts, so copy one before asking for the next. */
    snprintf(text_buffer, sizeof text_buffer, "%s => %s", NameOrEmpty(e->master), NameOrEmpty(e->slave));
    return text_buffer;
}

int __CheckImplication(int k) {
    const struct __ImplicationEntry *e = &current->implication_table[k];
    /* Broken in one case alone: the master is present and the slave is not. The marks are cleared
       after a reaction, so test relations once the inputs are marked and before the run. */
    return !IsPresent(e->master) || IsPresent(e->slave);
}

struct __SourcePoint *__PImplicationSourcePoint(int k) { return &current->implication_table[k].source_point; }

char *__ExclusionText(int k) {
    const int *list = current->exclusion_table[k].exclusion_list;
    size_t used = 0;
    int j;
    text_buffer[0] = '\0';
    /* The list holds its length in element 0. The separator goes in front of each name but the
       first, giving "A # B # C"; a failed append ends the text there. */
    for (j = 1; list && j <= list[0]; ++j)
        if (!KivAppend(text_buffer, sizeof text_buffer, &used, "%s%s", j > 1 ? " # " : "", NameOrEmpty(list[j])))
            break;
    return text_buffer;
}

int __CheckExclusion(int k) {
    const int *list = current->exclusion_table[k].exclusion_list;
    int j, present = 0;
    /* IsPresent yields 0 or 1, so the sum is the number of signals present. None or one satisfies
       the exclusion, two break it; a null list holds. */
    for (j = 1; list && j <= list[0]; ++j) present += IsPresent(list[j]);
    return present < 2;
}

struct __SourcePoint *__PExclusionSourcePoint(int k) { return &current->exclusion_table[k].source_point; }

/* ---- variables ---- */

char *__VariableFullName(int v) { return Variable(v)->full_name; }
char *__VariableShortName(int v) { return Variable(v)->short_name; }
char *__VariableTypeName(int v) { return Variable(v)->type_name; }
char *__VariableSourceName(int v) { return Variable(v)->source_name; }
/* True for the predefined string type (-4) alone; a user type shown as text is not included. */
int __IsStringVariable(int v) { return Variable(v)->type_code == StringType; }

/* The result may be the module's own text, a constant or text_buffer, so it must not be freed, and
   it should be copied if needed after a further call. */
char *__VariableValueString(int v) {
    struct __VariableEntry *variable = Variable(v);
    char *value;
    /* Tested before the module is asked, so the value of a variable never written is not shown as
       if it were real. */
    if (!variable->written) return __AgelMode ? "" : "-*-";
    if (!current->show_variable) return NULL;
    value = current->show_variable(v);
    /* Quotes strings and user types, whose codes start at 0; the other predefined types are passed
       through as the module shows them. */
    if (__AgelMode && value && (variable->type_code == StringType || variable->type_code >= 0))
        return KivQuote(text_buffer, sizeof text_buffer, value);
    return value;
}

static const char *const CommentTexts[] = {
    "source variable ", "value of signal ", "boolean of signal ", "**counter", "value of sensor ",
    "boolean of sensor ", "boolean of return signal ", "value of return signal ", "wire ", "register ",
    "previous value of signal "};

/* Puts together the fixed text for the variable's kind and its source name, and returns NULL for
   an unknown kind. KivReactionMessage uses it to describe an uninitialized variable. */
char *__VariableCommentString(int v) {
    const struct __VariableEntry *variable = Variable(v);
    const int kind = variable->comment_kind;
    const char *path = "";
    const char *name = variable->source_name ? variable->source_name : "";
    /* The bounds match the 11 entries of CommentTexts; changing that table means changing this
       test. */
    if (kind < 0 || kind > 10) return NULL;
    /* This kind has no source name to show, so its fixed text stands alone. */
    if (kind == 3) {
        snprintf(text_buffer, sizeof text_buffer, "%s", CommentTexts[kind]);
        return text_buffer;
    }
    /* A source variable with linkback set gets its instance path in front. With the path "M.N."
       and the name X the text is "source variable M.N.X". */
    if (kind == 0 && variable->source_point.linkback) path = __InstancePath(variable->source_point.instance_index);
    snprintf(text_buffer, sizeof text_buffer, "%s%s%s", CommentTexts[kind], path, name);
    return text_buffer;
}

int __IsSourceVariable(int v) { return Variable(v)->comment_kind == 0; }

int __IsSignalVariable(int v) {
    const int kind = Variable(v)->comment_kind;
    /* The kinds whose text describes a value: of a signal, a sensor, a return signal, or the
       previous value of a signal. The numbers follow the order of CommentTexts. */
    return kind == 1 || kind == 4 || kind == 7 || kind == 10;
}

int __IsCounterVariable(int v) { return Variable(v)->comment_kind == 3; }

/* Hides the presence booleans (2, 5, 6), wires (8) and registers (9); source variables, signal
   values and counters are printed. */
int __VariableToPrint(int v) {
    const int kind = Variable(v)->comment_kind;
    return !(kind == 2 || kind == 5 || kind == 6 || kind == 8 || kind == 9);
}

/* Covers the last reaction alone; __VariableWrittenp tells whether the variable has been written
   since it was reset. */
int __IsWrittenVariable(int v) { return Variable(v)->written_in_transition; }
int __IsReadVariable(int v) { return Variable(v)->read_in_transition; }
int __IsWrittenSourceVariable(int v) { return __IsWrittenVariable(v) && __IsSourceVariable(v); }
int __IsWrittenSignalVariable(int v) { return __IsWrittenVariable(v) && __IsSignalVariable(v); }
int __IsReadSourceVariable(int v) { return __IsReadVariable(v) && __IsSourceVariable(v); }
int __IsReadSignalVariable(int v) { return __IsReadVariable(v) && __IsSignalVariable(v); }
int __VariableWrittenp(int v) { return Variable(v)->written; }
struct __SourcePoint *__PVariableSourcePoint(int v) { return &Variable(v)->source_point; }

/* ---- execs and tasks ---- */

static struct __ExecEntry *Exec(int e) { return &current->exec_table[e]; }
/* Goes from the exec to its task, so several execs can share one task's name and argument types.
   The index e must be valid. */
static struct __TaskEntry *TaskOfExec(int e) { return &current->task_table[Exec(e)->task_index]; }

int __ExecIndexOfReturnIndex(int r) { return Return(r)->exec_index; }

/* The reverse of __ExecIndexOfReturnIndex, found by a search; -1 when no return belongs to the
   exec. */
int __ReturnIndexOfExecIndex(int e) {
    int r;
    for (r = 0; r < current->number_of_returns; ++r)
        if (Return(r)->exec_index == e) return r;
    return -1;
}

char *__TaskNameOfExecIndex(int e) { return TaskOfExec(e)->name; }
int __TaskNbArgRefOfExecIndex(int e) { return TaskOfExec(e)->nb_args_ref; }
int __TaskNbArgValOfExecIndex(int e) { return TaskOfExec(e)->nb_args_val; }
int *__VarIndexesArrayOfExecIndex(int e) { return Exec(e)->var_indexes_array; }
int *__VarIndexesOfExecIndex(int e) { return Exec(e)->var_indexes_array; }
/* The array holds the reference arguments first and the value arguments after them;
   __FreeExpressionsOfExec relies on this order. */
char **__ArgValuesOfExecIndex(int e) { return Exec(e)->p_values_array; }
struct __SourcePoint *__PExecSourcePoint(int e) { return &Exec(e)->source_point; }
struct __SourcePoint *__PTaskSourcePoint(int e) { return &TaskOfExec(e)->source_point; }

/* The exec of return r, or -1 when r belongs to none or names an exec outside the table. */
static int ExecOfReturn(int r) {
    const int e = Return(r)->exec_index;
    return e >= 0 && e < current->number_of_execs ? e : -1;
}

int __CheckTaskReferenceArgSize(int r, int n) {
    const int e = ExecOfReturn(r);
    /* A return without an exec has no reference arguments, so 0 is the one count it accepts. */
    if (e < 0) return n == 0;
    return n == TaskOfExec(e)->nb_args_ref;
}

/* Reference argument k of the exec of return r, or -1 when there is none. */
static int ReferenceArgument(int r, int k) {
    const int e = ExecOfReturn(r);
    /* Guards both the type codes and the value pointers, which are indexed by k in the functions
       below. */
    if (e < 0 || k < 0 || k >= TaskOfExec(e)->nb_args_ref) return -1;
    return e;
}

int __CheckTaskReferenceArg(int r, int k, char *text) {
    const int e = ReferenceArgument(r, k);
    /* A missing exec, an argument number out of range or a module without a check function all
       count as a refusal. */
    if (e < 0 || !current->check_value) return 0;
    return current->check_value(TaskOfExec(e)->type_codes_array[k], text);
}

/* Does not judge the text and reports nothing, so the caller has to check it first, as
   KivPerformReturn does for the whole list. */
void __SetTaskReferenceArg(int r, int k, char *text) {
    const int e = ReferenceArgument(r, k);
    if (e < 0 || !current->set_variable) return;
    /* The type code tells the module how to read the text, and the pointer from the exec's table
       tells it where to store the value. */
    current->set_variable(TaskOfExec(e)->type_codes_array[k], Exec(e)->p_values_array[k], text);
}

/* Handles a single argument. With several, a later refusal leaves the earlier ones already stored;
   check the whole list first when that matters. */
int __CheckAndSetTaskReferenceArg(int r, int k, char *text) {
    const int accepted = __CheckTaskReferenceArg(r, k, text);
    if (accepted) __SetTaskReferenceArg(r, k, text);
    return accepted;
}

/* The parameter is a return index, from which the exec is found. */
void __FreeExpressionsOfExec(int r) {
    const int e = ExecOfReturn(r);
    int k, first, last;
    if (e < 0 || !Exec(e)->p_values_array) return;
    /* Skips the reference arguments, which point at variables and must not be freed. With 2
       references and 3 values, entries 2, 3 and 4 are freed. */
    first = TaskOfExec(e)->nb_args_ref;
    last = first + TaskOfExec(e)->nb_args_val;
    for (k = first; k < last; ++k) {
        free(Exec(e)->p_values_array[k]);
        /* Because free accepts NULL, a second call before new values are stored does no harm. */
        Exec(e)->p_values_array[k] = NULL;
    }
}

/* ---- halts and nets ---- */

struct __SourcePoint *__PHaltSourcePoint(int h) { return &current->halt_table[h].source_point; }
/* Net numbers index the table directly and are not checked. */
int __IsKnownNet(int n) { return current->net_table[n].known; }
int __ValueOfNet(int n) { return current->net_table[n].value; }
int __NumberOfSourcePointsOfNet(int n) { return current->net_table[n].number_of_source_points; }
struct __SourcePoint *__SourcePointArrayOfNet(int n) { return current->net_table[n].source_point_array; }

/* ---- lists of texts ---- */

void __StringCellInit(__StringCell *cell, char *text) { KivCellInit(cell, text); }
void __StringListInit(__StringList *list, char *text) { KivListInit(list, text); }
/* The list functions pass straight on to the shared text helpers; use the returned pointer as the
   list. */
__StringList *__StringListAppend(__StringList *list, char *text) { return KivListAppend(list, text); }
int __StringListLength(__StringList *list) { return KivListLength(list); }
