/* Module records written by hand in the form of generated simulation code. */
#include "kiv/tests/fake_module.h"

#include <string.h>

#include "kiv/type_functions.h"

/* Two small modules, M and T, give the library's tests records whose contents are known. An input
   function of M sets a presence flag, and B's also stores a value; the next reaction turns the
   flags into list entries, clears them and counts itself. T's reaction only makes the library's
   calls before and after a reaction, so T serves for its tables: task, exec, relations and nested
   instances. FakeModulesRestore has to run first, since both records and their writable tables are
   zero until it copies the start rows into them. */
#define LIST_SIZE 16

/* ---- M ---- */

int FakeMReactions;
int FakeMValueOfB;
static int i_present, b_present;

static unsigned short m_halts[LIST_SIZE], m_awaited[LIST_SIZE], m_emitted[LIST_SIZE], m_started[LIST_SIZE],
    m_killed[LIST_SIZE], m_suspended[LIST_SIZE], m_active[LIST_SIZE];

void M_I_I(void) { i_present = 1; }

void M_I_B(int value) {
    /* Reports the write of variable 0, B's value, to the library; M_reading_B depends on this
       report to find B defined and emit O. */
    __WriteVariable(0);
    FakeMValueOfB = value;
    b_present = 1;
}

/* Text form of M_I_B and the one B's row of the input table holds: it converts the text straight
   into B's storage. */
void M_IS_B(char *text) {
    __WriteVariable(0);
    _text_to_integer(&FakeMValueOfB, text);
    b_present = 1;
}

/* I's row needs a function of the text form as well; a pure input has no value to convert, so only
   the presence flag is set. */
static void M_IS_I(void) { M_I_I(); }

static int emit_check[] = {1, 0, 0};
static int read_b_check[] = {1, 1, 0, 0};

static void Finish(void) {
    if (i_present) __AppendToList(m_emitted, 0);
    if (b_present) __AppendToList(m_emitted, 1);
    __AppendToList(m_halts, 0);
    i_present = b_present = 0;
    ++FakeMReactions;
    __ResetModuleEntryAfterReaction();
}

int M(void) {
    __ResetModuleEntryBeforeReaction();
    if (i_present) {
        __CheckVariables(emit_check);
        __AppendToList(m_emitted, 2);
    }
    Finish();
    return 1;
}

int M_reading_B(void) {
    __ResetModuleEntryBeforeReaction();
    __AppendToList(m_halts, 0);
    /* The action that reads B runs only when B was written, as generated code asks. */
    __CheckVariables(read_b_check);
    if (__VariablesDefined()) __AppendToList(m_emitted, 2);
    Finish();
    return 1;
}

/* Keeps B's value and the reaction count; RestoreM is what clears those. */
int M_reset(void) {
    i_present = b_present = 0;
    FakeM.state = 0;
    __ResetModuleEntry();
    return 1;
}

static void M_initialize(void) {}

static struct __VariableEntry m_variables_start[] = {
    {"__M_V0", "V0", "integer", -3, 1, 0, (char *)&FakeMValueOfB, "B", 0, 0, 0, {1, 3, 10, 0}},
};
static struct __VariableEntry m_variables[1];

/* v has to be an index of m_variables; the row's type code, -3 for B's integer, chooses the
   conversion to text. */
static char *M_show_variable(int v) {
    return __PredefinedTypeToText(m_variables[v].type_code, m_variables[v].p_variable);
}

static void M_set_variable(int type, char *p, char *text) { __SetVariable(type, p, text); }
static int M_check_value(int type, char *text) { return __CheckValue(type, text); }

static struct __InstanceEntry m_instances[] = {
    {"M", 0, "/src", "m.zmbl", {1, 1, 1, 0}, {1, 9, 1, 0}, {0, 0, 0, 0}},
};

static struct __SourcePoint o_emissions[] = {{1, 6, 4, 0}, {1, 7, 4, 0}};
static struct __SourcePoint i_tests[] = {{1, 5, 9, 0}};

static const struct __SignalEntry m_signals_start[] = {
    {"I", 1 | 32, 0, 0, {1, 2, 7, 0}, 0, NULL, 1, i_tests, 0, NULL},
    {"B", 1, 0, 0, {1, 3, 10, 0}, 0, NULL, 0, NULL, 0, NULL},
    {"O", 2 | 32, 0, 0, {1, 4, 8, 0}, 2, o_emissions, 0, NULL, 0, NULL},
};
static struct __SignalEntry m_signals[3];

static const struct __InputEntry m_inputs_start[] = {
    {"I", 73, NULL, 0, -1, 0, 0, NULL, (void (*)())M_IS_I, 0, {1, 2, 7, 0}},
    {"B", 66, "integer", 0, -3, 0, 1, _check_integer, (void (*)())M_IS_B, 0, {1, 3, 10, 0}},
};
static struct __InputEntry m_inputs[2];

static struct __HaltEntry m_halt_table[] = {{{1, 5, 4, 0}}};

struct __ModuleEntry FakeM;
struct __ModuleEntry FakeMAgain;

static void RestoreM(void) {
    static const struct __ModuleEntry start = {
        SIMULATION_INTERFACE_VERSION, "M", 1, 0, 3, 2, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0,
        m_halts, m_awaited, m_emitted, m_started, m_killed, m_suspended, m_active, 0, 0,
        M_initialize, M, M_reset, M_show_variable, M_set_variable, M_check_value, 0,
        m_instances, NULL, m_signals, m_inputs, NULL, NULL, NULL, m_variables, NULL, m_halt_table, NULL};
    FakeM = start;
    /* The second record bears the same name M and points to the same lists, tables and functions,
       so a change made in a table shows through both. It starts out different only in its version
       text. */
    FakeMAgain = start;
    FakeMAgain.version_id = "Simulation interface release 4";
    /* Tests write into these tables, for instance to replace B's check function, so each restore
       copies the start rows over them. */
    memcpy(m_variables, m_variables_start, sizeof m_variables);
    memcpy(m_signals, m_signals_start, sizeof m_signals);
    memcpy(m_inputs, m_inputs_start, sizeof m_inputs);
    memset(m_halts, 0, sizeof m_halts);
    memset(m_awaited, 0, sizeof m_awaited);
    memset(m_emitted, 0, sizeof m_emitted);
    memset(m_started, 0, sizeof m_started);
    memset(m_killed, 0, sizeof m_killed);
    memset(m_suspended, 0, sizeof m_suspended);
    memset(m_active, 0, sizeof m_active);
    FakeMValueOfB = 0;
    FakeMReactions = 0;
    i_present = b_present = 0;
}

/* ---- T ---- */

int FakeTArgument;
static int t_done_value;
static double t_level;
static unsigned short t_lists[7][LIST_SIZE];

static int T(void) {
    __ResetModuleEntryBeforeReaction();
    __ResetModuleEntryAfterReaction();
    return 1;
}

static int T_reset(void) {
    __ResetModuleEntry();
    return 1;
}

static void T_IS_DONE(char *text) { _text_to_integer(&t_done_value, text); }

static struct __VariableEntry t_variables_start[] = {
    {"__T_V0", "V0", "integer", -3, 0, 0, (char *)&FakeTArgument, "r", 0, 0, 0, {1, 4, 5, 2}},
    {"__T_V1", "V1", "integer", -3, 7, 0, (char *)&t_done_value, "DONE", 0, 0, 0, {1, 3, 8, 0}},
    {"__T_V2", "V2", "double", -6, 4, 1, (char *)&t_level, "LEVEL", 1, 0, 0, {1, 2, 30, 0}},
};
static struct __VariableEntry t_variables[3];

static char *T_show_variable(int v) {
    return __PredefinedTypeToText(t_variables[v].type_code, t_variables[v].p_variable);
}

static void T_set_variable(int type, char *p, char *text) { __SetVariable(type, p, text); }
static int T_check_value(int type, char *text) { return __CheckValue(type, text); }

/* The third point of a sub-instance's row lies in its father's source and ends with the father's
   index: 0 for Sub, 1 for Leaf. */
static const struct __InstanceEntry t_instances_start[] = {
    {"T", 0, "/src", "t.zmbl", {1, 1, 1, 0}, {1, 20, 1, 0}, {0, 0, 0, 0}},
    {"Sub", 0, "/src", "sub.zmbl", {1, 1, 1, 1}, {1, 10, 1, 1}, {1, 12, 4, 0}},
    {"Leaf", 1, "/lib", "leaf.zmbl", {1, 1, 1, 2}, {1, 5, 1, 2}, {1, 6, 4, 1}},
};
static struct __InstanceEntry t_instances[3];

static const struct __SignalEntry t_signals_start[] = {
    {"GO", 1 | 32, 0, 0, {1, 2, 7, 0}, 0, NULL, 0, NULL, 0, NULL},
    {"STOP", 1 | 32, 0, 0, {1, 2, 11, 0}, 0, NULL, 0, NULL, 0, NULL},
    {"HOLD", 1 | 32, 0, 0, {1, 2, 17, 0}, 0, NULL, 0, NULL, 0, NULL},
    {"DONE", 128, 1, 0, {1, 3, 8, 0}, 0, NULL, 0, NULL, 0, NULL},
    {"LEVEL", 4, 2, 0, {1, 2, 30, 1}, 0, NULL, 0, NULL, 0, NULL},
};
static struct __SignalEntry t_signals[5];

/* The seventh number is the input's signal index: LEVEL, the fourth input, has 4 because signal 3
   is the return DONE. */
static const struct __InputEntry t_inputs_start[] = {
    {"GO", 49, NULL, 0, -1, 0, 0, NULL, NULL, 0, {1, 2, 7, 0}},
    {"STOP", 23, NULL, 0, -1, 1, 1, NULL, NULL, 0, {1, 2, 11, 0}},
    {"HOLD", 93, NULL, 0, -1, 0, 2, NULL, NULL, 0, {1, 2, 17, 0}},
    {"LEVEL", 73, "double", 1, -6, 0, 4, _check_double, NULL, 0, {1, 2, 30, 0}},
};
static struct __InputEntry t_inputs[4];

static const struct __ReturnEntry t_returns_start[] = {
    {"DONE", 92, "integer", -3, 3, 0, _check_integer, (void (*)())T_IS_DONE, 0, {1, 3, 8, 0}},
};
static struct __ReturnEntry t_returns[1];

static int t_type_codes[] = {-3, -4};
static struct __TaskEntry t_tasks[] = {{"compute", 1, 1, t_type_codes, {1, 3, 6, 0}}};
static int t_var_indexes[] = {0};
static char *t_values[2];
static struct __ExecEntry t_execs[] = {{0, t_var_indexes, t_values, {1, 8, 4, 2}}};

static struct __ImplicationEntry t_implications[] = {{0, 2, {1, 5, 1, 0}}};
/* The length comes first, then that many input indices: 3 inputs, namely 0, 1 and 2. */
static int t_exclusion_list[] = {3, 0, 1, 2};
static struct __ExclusionEntry t_exclusions[] = {{t_exclusion_list, {1, 6, 1, 0}}};
static struct __HaltEntry t_halt_table[] = {{{1, 9, 4, 0}}, {{1, 11, 4, 2}}};
static struct __SourcePoint net_points[] = {{1, 9, 4, 0}, {1, 10, 4, 0}, {1, 11, 4, 0}};
/* Both nets take their points from one array: the first has 1 point, the second the 2 points after
   it. */
static struct __NetEntry t_nets[] = {{1, 0, 1, net_points}, {0, 1, 2, net_points + 1}};

struct __ModuleEntry FakeT;

static void RestoreT(void) {
    /* The counts have to agree with the tables: the row opens with 3 instances, 1 task, 5 signals,
       4 inputs and 1 return, the lengths of those arrays. A new row in a table needs its count
       raised here, and its writable copy enlarged. */
    const struct __ModuleEntry start = {
        SIMULATION_INTERFACE_VERSION, "T", 3, 1, 5, 4, 1, 1, 0, 0, 0, 1, 1, 3, 1, 2, 2, 0, 0,
        t_lists[0], t_lists[1], t_lists[2], t_lists[3], t_lists[4], t_lists[5], t_lists[6], 0, 0,
        NULL, T, T_reset, T_show_variable, T_set_variable, T_check_value, 0,
        t_instances, t_tasks, t_signals, t_inputs, t_returns, t_implications, t_exclusions, t_variables,
        t_execs, t_halt_table, t_nets};
    FakeT = start;
    memcpy(t_instances, t_instances_start, sizeof t_instances);
    memcpy(t_variables, t_variables_start, sizeof t_variables);
    memcpy(t_signals, t_signals_start, sizeof t_signals);
    memcpy(t_inputs, t_inputs_start, sizeof t_inputs);
    memcpy(t_returns, t_returns_start, sizeof t_returns);
    memset(t_lists, 0, sizeof t_lists);
    FakeTArgument = 0;
    t_done_value = 0;
    t_level = 0.5;
    /* Slot 0 points to the storage of the reference argument; slot 1, for the value argument, is
       empty again after each restore. */
    t_values[0] = (char *)&FakeTArgument;
    t_values[1] = NULL;
}

/* ---- the module table ---- */

int FakeModuleCount = 3;
/* FakeModuleCount has to equal the number of pointers here. */
struct __ModuleEntry *FakeModuleTable[] = {&FakeM, &FakeT, &FakeMAgain};

void FakeModulesRestore(void) {
    RestoreM();
    RestoreT();
}
