/* sucra : C CODE OF SORTED EQUATIONS station - SIMULATION MODE */

/* AUXILIARY DECLARATIONS */

#ifndef STRLEN
#define STRLEN 81
#endif
/* Evaluates just the chosen branch, which station_I_N relies on because one of its branches
   contains an assignment. */
#define _COND(A,B,C) ((A)?(B):(C))
#include <string.h>
#ifdef TRACE_ACTION
#include <stdio.h>
#endif
#ifndef NULL
#define NULL ((char*)0)
#endif

#ifndef __EXEC_STATUS_H_LOADED
#define __EXEC_STATUS_H_LOADED

/* Links a reaction with the code that runs the external tasks: the reaction sets the flags, pStart
   holds the wrapper that launches the task with its arguments, and pRet holds the function that
   signals its return. */
typedef struct {
unsigned int start:1;
unsigned int kill:1;
unsigned int active:1;
unsigned int suspended:1;
unsigned int prev_active:1;
unsigned int prev_suspended:1;
unsigned int exec_index;
unsigned int task_exec_index;
void (*pStart)();
void (*pRet)();
} __ExecStatus;

#endif
/* The previous flags must be saved before the current ones are cleared. Since this runs at the
   head of a reaction, start and kill stay readable from the end of one station() call until the
   next. */
#define __ResetExecStatus(status) {\
   status.prev_active = status.active; \
   status.prev_suspended = status.suspended; \
   status.start = status.kill = status.active = status.suspended = 0; }
#define __DSZ(V) (--(V)<=0)
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define QUASM_H_LOADED
typedef struct {char text[STRLEN];} symbolic;
extern void _boolean(boolean*, boolean);
extern boolean _eq_boolean(boolean, boolean);
extern boolean _ne_boolean(boolean, boolean);
extern boolean _cond_boolean(boolean ,boolean ,boolean);
extern char* _boolean_to_text(boolean);
extern int _check_boolean(char*);
extern void _text_to_boolean(boolean*, char*);
extern void _integer(integer*, integer);
extern boolean _eq_integer(integer, integer);
extern boolean _ne_integer(integer, integer);
extern integer _cond_integer(boolean ,integer ,integer);
extern char* _integer_to_text(integer);
extern int _check_integer(char*);
extern void _text_to_integer(integer*, char*);
extern void _string(string, string);
extern boolean _eq_string(string, string);
extern boolean _ne_string(string, string);
extern string _cond_string(boolean ,string ,string);
extern char* _string_to_text(string);
extern int _check_string(char*);
extern void _text_to_string(string, char*);
extern void _float(float*, float);
extern boolean _eq_float(float, float);
extern boolean _ne_float(float, float);
extern float _cond_float(boolean ,float ,float);
extern char* _float_to_text(float);
extern int _check_float(char*);
extern void _text_to_float(float*, char*);
extern void _double(double*, double);
extern boolean _eq_double(double, double);
extern boolean _ne_double(double, double);
extern double _cond_double(boolean ,double ,double);
extern char* _double_to_text(double);
extern int _check_double(char*);
extern void _text_to_double(double*, char*);
extern void _symbolic(symbolic*, symbolic);
extern boolean _eq_symbolic(symbolic, symbolic);
extern boolean _ne_symbolic(symbolic, symbolic);
extern symbolic _cond_symbolic(boolean ,symbolic ,symbolic);
extern char* _symbolic_to_text(symbolic);
extern int _check_symbolic(char*);
extern void _text_to_symbolic(symbolic*, char*);
extern char* __PredefinedTypeToText(int, char*);
#define _true 1
#define _false 0
/* __VariablesDefined() comes first, so when it gives zero the test is not evaluated at all; for
   __station_A25 this means that the counter is not decremented either. */
#define __station_GENERIC_TEST(TEST) return __VariablesDefined() && (TEST);
typedef void (*__station_APF)();
struct __SourcePoint {
int linkback;
int line;
int column;
int instance_index;
};
/* father_index is the row of the enclosing instance. The root row names itself (0), so a walk
   upwards has to stop there. */
struct __InstanceEntry {
char *module_name;
int father_index;
char *dir_name;
char *file_name;
struct __SourcePoint source_point;
struct __SourcePoint end_point;
struct __SourcePoint instance_point;
};
/* type_codes_array lists the reference arguments first and the value arguments after them; fill
   has 1 + 2, hence three codes. */
struct __TaskEntry {
char *name;
int   nb_args_ref;
int   nb_args_val;
int  *type_codes_array;
struct __SourcePoint source_point;
};
/* A signal's row number is its identity elsewhere: the emitted and awaited lists, the relations
   and the signal_index fields all use it. */
struct __SignalEntry {
char *name;
int code;
int variable_index;
int present;
struct __SourcePoint source_point;
int number_of_emit_source_points;
struct __SourcePoint* emit_source_point_array;
int number_of_present_source_points;
struct __SourcePoint* present_source_point_array;
int number_of_access_source_points;
struct __SourcePoint* access_source_point_array;
};
/* signal_index is needed because inputs are numbered apart from signals: START is input 0 but
   signal 2. For valued inputs p_input_function takes the value as text. */
struct __InputEntry {
char *name;
int hash;
char *type_name;
int is_a_sensor;
int type_code;
int multiple;
int signal_index;
int (*p_check_input)(char*);
void (*p_input_function)();
int present;
struct __SourcePoint source_point;
};
/* exec_index names the row of the exec table whose task this signal ends. */
struct __ReturnEntry {
char *name;
int hash;
char *type_name;
int type_code;
int signal_index;
int exec_index;
int (*p_check_input)(char*);
void (*p_input_function)();
int present;
struct __SourcePoint source_point;
};
struct __ImplicationEntry {
int master;
int slave;
struct __SourcePoint source_point;
};
struct __ExclusionEntry {
int *exclusion_list;
struct __SourcePoint source_point;
};
struct __VariableEntry {
char *full_name;
char *short_name;
char *type_name;
int type_code;
int comment_kind;
int is_initialized;
char *p_variable;
char *source_name;
int written;
unsigned char written_in_transition;
unsigned char read_in_transition;
struct __SourcePoint source_point;
};
/* Describes one place where a task is started. The p_values_array entries follow the task's
   argument order. */
struct __ExecEntry {
int task_index;
int *var_indexes_array;
char **p_values_array;
struct __SourcePoint source_point;
};
struct __HaltEntry {
struct __SourcePoint source_point;
};
struct __NetEntry {
int known;
int value;
int number_of_source_points;
struct __SourcePoint* source_point_array;
};
struct __ModuleEntry {
char *version_id;
char *name;
int number_of_instances;
int number_of_tasks;
int number_of_signals;
int number_of_inputs;
int number_of_returns;
int number_of_sensors;
int number_of_outputs;
int number_of_locals;
int number_of_exceptions;
int number_of_implications;
int number_of_exclusions;
int number_of_variables;
int number_of_execs;
int number_of_halts;
int number_of_nets;
int number_of_states;
int state;
unsigned short *halt_list;
unsigned short *awaited_list;
unsigned short *emitted_list;
unsigned short *started_list;
unsigned short *killed_list;
unsigned short *suspended_list;
unsigned short *active_list;
int run_time_error_code;
int error_info;
void (*init)();
int (*run)();
int (*reset)();
char *(*show_variable)(int);
void (*set_variable)(int, char*, char*);
int (*check_value)(int, char*);
int (*execute_action)();
struct __InstanceEntry* instance_table;
struct __TaskEntry* task_table;
struct __SignalEntry* signal_table;
struct __InputEntry* input_table;
struct __ReturnEntry* return_table;
struct __ImplicationEntry* implication_table;
struct __ExclusionEntry* exclusion_table;
struct __VariableEntry* variable_table;
struct __ExecEntry* exec_table;
struct __HaltEntry* halt_table;
struct __NetEntry* net_table;
};

#include "station.h"

/* EXTERN DECLARATIONS */

#ifndef _level_to_text
extern char* _level_to_text(level);
#endif
#ifndef _check_level
extern int _check_level(char*);
#endif
#ifndef _text_to_level
extern void _text_to_level(level*, char*);
#endif
extern int __CheckVariables(int*);
extern int __VariablesDefined();
extern void __ResetInput();
extern void __ResetExecs();
extern void __ResetVariables();
extern void __ResetVariableStatus();
extern void __AppendToList(unsigned short*, unsigned short);
extern void __ListCopy(unsigned short*, unsigned short**);
extern void __WriteVariable(int);
extern void __ResetVariable(int);
extern void __CheckSingleEmission(int);
extern void __ClearSingleEmission(int);
extern void __ResetModuleEntry();
extern void __ResetModuleEntryBeforeReaction();
extern void __ResetModuleEntryAfterReaction();
extern void __NotifyStart(int);
extern void __NotifyKill(int);
extern void __NotifySuspend(int);
extern void __NotifyResume(int);
extern void __NotifyReturn(int);
extern void __Strdup(char**, char*);
extern int __CheckValue(int, char*);
extern void __SetVariable(int ,char* ,char*);
#ifndef _NO_EXTERN_DEFINITIONS
#ifndef _NO_FUNCTION_DEFINITIONS
#ifndef _to_level_DEFINED
#ifndef to_level
extern level to_level(integer);
#endif
#endif
#endif
#ifndef _NO_PROCEDURE_DEFINITIONS
#ifndef __level_DEFINED
#ifndef _level
extern void _level(level* ,level);
#endif
#endif
#endif
#endif
#ifdef __OUTPUT
#ifndef station_O_DONE
extern void station_O_DONE(integer);
#endif
#ifndef station_O_NOTE
extern void station_O_NOTE(string);
#endif
#ifndef station_O_OPENED
extern void station_O_OPENED();
#endif
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __station_V0;
static boolean __station_V1;
static boolean __station_V2;
static boolean __station_V3;
static boolean __station_V4;
static integer __station_V5;
static boolean __station_V6;
static integer __station_V7;
static boolean __station_V8;
static integer __station_V9;
static char __station_V10[STRLEN];
static integer __station_V11;
static level __station_V12;
static char __station_V13[STRLEN];
static integer __station_V14;
static integer __station_V15;

/* The copy of __station_V11 that the fill task writes to. It is filled at start and copied back on
   return, so __station_V11 keeps its old value while the task runs, and also if the task is
   killed. */
static integer __station_fill_0_0;
/* Each list has one cell for the count plus one per possible entry: 6 halts give 7 cells, 10
   signals give 11 and 2 tasks give 3. */
static unsigned short __station_HaltList[7];
static unsigned short __station_AwaitedList[11];
static unsigned short __station_EmittedList[11];
static unsigned short __station_StartedList[3];
static unsigned short __station_KilledList[3];
static unsigned short __station_SuspendedList[3];
static unsigned short __station_ActiveList[3];
/* Six entries, signals 0 to 5, which are the two task returns and the four plain inputs. DEPTH
   (signal 6) is a sensor and is left out. */
static unsigned short __station_AllAwaitedList[11]={6,0,1,2,3,4,5};


/* INPUT FUNCTIONS */

void station_I_FILLED () {
/* Presence marks like this one last until station() clears them at its end, so raise an input or a
   return before the reaction that is to see it. */
__station_V0 = _true;
}
void station_IS_FILLED () {
__station_V0 = _true;
}
void station_I_BEEPED () {
__station_V1 = _true;
}
void station_IS_BEEPED () {
__station_V1 = _true;
}
void station_I_START () {
__station_V2 = _true;
}
void station_IS_START () {
__station_V2 = _true;
}
void station_I_STOP () {
__station_V3 = _true;
}
void station_IS_STOP () {
__station_V3 = _true;
}
void station_I_OPEN () {
__station_V4 = _true;
}
void station_IS_OPEN () {
__station_V4 = _true;
}
void station_I_N (integer __V) {
__WriteVariable(5);
/* N may arrive several times in an instant and its values are added up. The first arrival sets
   __station_V6 and stores the value, later ones add to it: 3 and then 4 give 7. The stale sum of
   an earlier instant is overwritten because __station_V6 was cleared after that reaction. */
__station_V5 = _COND(__station_V6,(__station_V5+(__V)),(__station_V6=_true,__V));
}
void station_IS_N (string __V) {
static integer __SV;
__WriteVariable(5);
/* The text is converted into a separate variable first, so that the running sum in __station_V5 is
   still intact when the new value is added. */
_text_to_integer(&__SV,__V);
__station_V5 = _COND(__station_V6,(__station_V5+(__SV)),(__station_V6=_true,__SV));
}
void station_I_DEPTH (integer __V) {
__WriteVariable(7);
/* A sensor has no presence mark to set here; the value stays in force until the next call replaces
   it. */
__station_V7 = __V;
}
static void station_IS_DEPTH (string __V) {
__WriteVariable(7);
_text_to_integer(&__station_V7,__V);
;
}

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int station_number_of_execs () {
return (2);
}
int station_number_of_execs_of_fill () {
return (1);
}
int station_number_of_execs_of_beep () {
return (1);
}

/* EXEC STATUS */

void station_call_start_FILLED();
/* Six cleared flags, then exec_index 0, the row in the exec table, then the launch wrapper and the
   return function. */
__ExecStatus station_exec_status_FILLED = {0,0,0,0,0,0,0,0,station_call_start_FILLED,station_IS_FILLED};
void station_call_start_BEEPED();
__ExecStatus station_exec_status_BEEPED = {0,0,0,0,0,0,1,0,station_call_start_BEEPED,station_IS_BEEPED};
/* Ends with a null pointer, so callers can walk it without knowing the count. */
__ExecStatus *station_exec_status_array[] = {&station_exec_status_FILLED,
&station_exec_status_BEEPED,
(__ExecStatus*)NULL};
__ExecStatus *station_exec_status_array_of_fill[] = {&station_exec_status_FILLED,
(__ExecStatus*)NULL};
__ExecStatus *station_exec_status_array_of_beep[] = {&station_exec_status_BEEPED,
(__ExecStatus*)NULL};

/* FUNCTIONS CALLING USER START FUNCTION */

void station_call_start_FILLED(pStart) void (*pStart)(); {
 (*pStart)(&__station_fill_0_0,__station_V7,__station_V12,&station_exec_status_FILLED);
}

/* beep takes no arguments, so its start function receives just the status, while fill's gets the
   result address, two values and then the status. */
void station_call_start_BEEPED(pStart) void (*pStart)(); {
 (*pStart)(&station_exec_status_BEEPED);
}


/* AUTOMATON (STATE ACTION-TREES) */

/* ACTIONS */

/* PREDEFINED ACTIONS */

/* PRESENT SIGNAL TESTS */

int __station_A1 () {
__station_GENERIC_TEST(__station_V0);
}
static int __station_Check1 [] = {1,0,0};
int __station_A2 () {
__station_GENERIC_TEST(__station_V1);
}
static int __station_Check2 [] = {1,0,0};
int __station_A3 () {
__station_GENERIC_TEST(__station_V2);
}
static int __station_Check3 [] = {1,0,0};
int __station_A4 () {
__station_GENERIC_TEST(__station_V3);
}
static int __station_Check4 [] = {1,0,0};
int __station_A5 () {
__station_GENERIC_TEST(__station_V4);
}
static int __station_Check5 [] = {1,0,0};
int __station_A6 () {
/* Tests the presence mark of N, not its value, so an N that carries 0 still counts as present. */
__station_GENERIC_TEST(__station_V6);
}
static int __station_Check6 [] = {1,0,0};

/* OUTPUT ACTIONS */

void __station_A7 () {
#ifdef __OUTPUT
station_O_DONE(__station_V9);
#endif
/* Recorded outside the __OUTPUT condition, so the simulator sees the emission even if no output
   function is linked. The number 7 is DONE's row in the signal table. */
__AppendToList(__station_EmittedList,7);
}
static int __station_Check7 [] = {1,0,0};
void __station_A8 () {
#ifdef __OUTPUT
station_O_NOTE(__station_V10);
#endif
__AppendToList(__station_EmittedList,8);
}
static int __station_Check8 [] = {1,0,0};
void __station_A9 () {
#ifdef __OUTPUT
station_O_OPENED();
#endif
__AppendToList(__station_EmittedList,9);
}
static int __station_Check9 [] = {1,0,0};

/* ASSIGNMENTS */

void __station_A10 () {
__station_V0 = _false;
}
/* Tells __CheckVariables() what the action touches. After the first word come the number of
   variables read and their numbers, then the same for those written: this action reads none and
   writes one, variable 0. */
static int __station_Check10 [] = {1,0,1,0};
void __station_A11 () {
__station_V1 = _false;
}
static int __station_Check11 [] = {1,0,1,1};
void __station_A12 () {
__station_V2 = _false;
}
static int __station_Check12 [] = {1,0,1,2};
void __station_A13 () {
__station_V3 = _false;
}
static int __station_Check13 [] = {1,0,1,3};
void __station_A14 () {
__station_V4 = _false;
}
static int __station_Check14 [] = {1,0,1,4};
void __station_A15 () {
__station_V6 = _false;
}
static int __station_Check15 [] = {1,0,1,6};
void __station_A16 () {
__station_V8 = _false;
}
static int __station_Check16 [] = {1,0,1,8};
void __station_A17 () {
__station_V11 = 0;
}
static int __station_Check17 [] = {1,0,1,11};
void __station_A18 () {
/* level is a type supplied by the user, so it is assigned through its own procedure instead of
   with =. */
_level(&__station_V12,to_level(1));
}
static int __station_Check18 [] = {1,0,1,12};
void __station_A19 () {
strcpy(__station_V13,"a\"b");
}
static int __station_Check19 [] = {1,0,1,13};
void __station_A20 () {
/* The number of START instants to wait for; __station_A25 counts it down. */
__station_V14 = 2;
}
static int __station_Check20 [] = {1,0,1,14};
void __station_A21 () {
if (__VariablesDefined()) {
/* DONE's value is copied here before __station_A7 sends it out, so in a reaction this action must
   run between the task's return (__station_A34) and the output. */
__station_V9 = __station_V11;
__CheckSingleEmission(7);
}
}
/* Reads one variable (11) and writes one (9), matching the assignment in __station_A21. */
static int __station_Check21 [] = {1,1,11,1,9};
void __station_A22 () {
if (__VariablesDefined()) {
/* Both buffers are STRLEN characters long, so a terminated text in the source fits the target. */
strcpy(__station_V10,__station_V13);
__CheckSingleEmission(8);
}
}
static int __station_Check22 [] = {1,1,13,1,10};
void __station_A23 () {
__station_V15 = 0;
}
static int __station_Check23 [] = {1,0,1,15};
void __station_A24 () {
if (__VariablesDefined()) {
__station_V15 = __station_V5;
}
}
/* Reads variable 5, the value of N, and writes variable 15. */
static int __station_Check24 [] = {1,1,5,1,15};

/* PROCEDURE CALLS */

/* CONDITIONS */

/* DECREMENTS */

int __station_A25 () {
/* This test has a side effect, so it must be evaluated once per counted START: from 2, the first
   call leaves 1 and fails, the second leaves 0 and succeeds. */
__station_GENERIC_TEST(__DSZ(__station_V14));
}
static int __station_Check25 [] = {1,1,14,1,14};

/* START ACTIONS */

static int __station_exec_var_indexes_0 [] = {
11
};
/* Entry 0 points straight at the variable the task writes to. Entries 1 and 2 start as null and
   receive the value arguments as text at each start. */
static char * __station_exec_values_0 [3] = {
(char*)&__station_fill_0_0
};
void __station_A26 () {
if (__VariablesDefined()) {
/* Tasks are listed by their exec number, 0 for fill and 1 for beep; a starting task is entered as
   active too. */
__AppendToList(__station_StartedList,0);
__AppendToList(__station_ActiveList,0);
/* The reference argument is loaded with the current __station_V11, so the task starts from that
   value. */
__station_fill_0_0 = __station_V11;
station_exec_status_FILLED.start = 1;
station_exec_status_FILLED.active = 1;
/* The texts show the argument values at the moment of the start; later changes to DEPTH do not
   reach them. */
__Strdup(__station_exec_values_0+1, _integer_to_text(__station_V7));
__Strdup(__station_exec_values_0+2, _level_to_text(__station_V12));
__NotifyStart(0);
}
}
/* Reads the two value arguments, variables 7 and 12, and declares no write; the result reaches
   variable 11 through __station_A34. */
static int __station_Check26 [] = {1,2,7,12,0};
static int __station_exec_var_indexes_1 [] = {
-1
};
static char * __station_exec_values_1 [1] = {
NULL
};
void __station_A27 () {
__AppendToList(__station_StartedList,1);
__AppendToList(__station_ActiveList,1);
station_exec_status_BEEPED.start = 1;
station_exec_status_BEEPED.active = 1;
__NotifyStart(1);
}
static int __station_Check27 [] = {1,0,0};

/* KILL ACTIONS */

void __station_A28 () {
/* A kill sets no active flag, so after this reaction the status reads as killed and no longer
   active. */
__AppendToList(__station_KilledList,0);
station_exec_status_FILLED.kill = 1;
__NotifyKill(0);
}
static int __station_Check28 [] = {1,0,0};
void __station_A29 () {
__AppendToList(__station_KilledList,1);
station_exec_status_BEEPED.kill = 1;
__NotifyKill(1);
}
static int __station_Check29 [] = {1,0,0};

/* SUSPEND ACTIONS */

void __station_A30 () {
/* A suspended task still counts as active, so it goes into both lists and has both flags set. */
__AppendToList(__station_SuspendedList,0);
__AppendToList(__station_ActiveList,0);
station_exec_status_FILLED.suspended = 1;
station_exec_status_FILLED.active = 1;
__NotifySuspend(0);
}
static int __station_Check30 [] = {1,0,0};
void __station_A31 () {
__AppendToList(__station_SuspendedList,1);
__AppendToList(__station_ActiveList,1);
station_exec_status_BEEPED.suspended = 1;
station_exec_status_BEEPED.active = 1;
__NotifySuspend(1);
}
static int __station_Check31 [] = {1,0,0};

/* ACTIVATE ACTIONS */

void __station_A32 () {
/* station() clears the active flag at the head of each reaction, so a task that simply goes on
   running has to be marked again each time. */
__AppendToList(__station_ActiveList,0);
station_exec_status_FILLED.active = 1;
__NotifyResume(0);
}
static int __station_Check32 [] = {1,0,0};
void __station_A33 () {
__AppendToList(__station_ActiveList,1);
station_exec_status_BEEPED.active = 1;
__NotifyResume(1);
}
static int __station_Check33 [] = {1,0,0};

/* WRITE ARGS ACTIONS */

void __station_A34 () {
/* Takes over the result the task left behind. It must run before __station_A21, which passes
   __station_V11 on to DONE. */
__station_V11 = __station_fill_0_0;
__NotifyReturn(0);
}
static int __station_Check34 [] = {1,0,1,11};
void __station_A35 () {
__NotifyReturn(1);
}
static int __station_Check35 [] = {1,0,0};

/* RESET ACTIONS */

void __station_A36 () {
;
/* Tells the runtime to reset variable 5, the value of N; the value itself is not touched here. */
__ResetVariable(5);
}
static int __station_Check36 [] = {1,0,0};
void __station_A37 () {
;
__ResetVariable(9);
}
static int __station_Check37 [] = {1,0,0};
void __station_A38 () {
;
__ResetVariable(10);
}
static int __station_Check38 [] = {1,0,0};

/* ACTION SEQUENCES */


static int *__station_CheckArray[] = {
0,
__station_Check1,
__station_Check2,
__station_Check3,
__station_Check4,
__station_Check5,
__station_Check6,
__station_Check7,
__station_Check8,
__station_Check9,
__station_Check10,
__station_Check11,
__station_Check12,
__station_Check13,
__station_Check14,
__station_Check15,
__station_Check16,
__station_Check17,
__station_Check18,
__station_Check19,
__station_Check20,
__station_Check21,
__station_Check22,
__station_Check23,
__station_Check24,
__station_Check25,
__station_Check26,
__station_Check27,
__station_Check28,
__station_Check29,
__station_Check30,
__station_Check31,
__station_Check32,
__station_Check33,
__station_Check34,
__station_Check35,
__station_Check36,
__station_Check37,
__station_Check38
};

/* INIT FUNCTION */

#ifndef NO_INIT
void station_initialize () {
}
#endif

/* SHOW VARIABLE FUNCTION */

char* __station_show_variable (int __V) {
/* Repeated here because the table is defined later on. __V is used as the row number without a
   check. */
extern struct __VariableEntry __station_VariableTable[];
struct __VariableEntry* p_var = &__station_VariableTable[__V];
if (p_var->type_code < 0) {return __PredefinedTypeToText(p_var->type_code, p_var->p_variable);
} else {
switch (p_var->type_code) {
/* Code 0 is this module's only user type, level; any other code from 0 up yields a null pointer. */
case 0: return _level_to_text(*(level*)p_var->p_variable);
default: return 0;
}
}
}

/* SET VARIABLE FUNCTION */

static void __station_set_variable(int __Type, char* __pVar, char* __Text) {
/* Type 0 goes to the user's own conversion and the rest to the runtime, the same split that
   __station_check_value() makes. */
switch (__Type) {
case 0: _text_to_level((level*)__pVar, __Text); break;
default: __SetVariable(__Type, __pVar, __Text); break;
}
}

/* CHECK VALUE FUNCTION */

static int __station_check_value (int __Type, char* __Text) {
switch (__Type) {
case 0: return _check_level(__Text);
default: return __CheckValue(__Type, __Text);
}
return 0;
}

/* SIMULATION TABLES */
struct __InstanceEntry __station_InstanceTable [] = {
{"station",0,"","station.zmbl",{1,8,1,0},{1,36,1,0},{0,0,0,0}},
{"valve",0,"lib\\parts","va\"lve.zmbl",{1,2,1,1},{1,6,1,1},{1,20,4,0}},
};

/* integer for the result, then integer and level for the values: -3, -3 and 0 are the codes that
   the variable table gives these types. */
static int __station___task_type_codes_fill[] = {
-3,-3,0,
};
static int __station___task_type_codes_beep[] = {
-1
};
struct __TaskEntry __station_TaskTable [] = {
{"fill",1,2,__station___task_type_codes_fill,{1,11,6,0}},
{"beep",0,0,__station___task_type_codes_beep,{1,12,6,0}},
};

/* The row order is fixed by the numbers used elsewhere, such as 7, 8 and 9 in the output actions,
   so a row cannot be moved or inserted on its own. Valued signals also name their variable, for
   example 5 for N. */
struct __SignalEntry __station_SignalTable [] = {
{"FILLED",160,0,0,{1,13,8,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"BEEPED",160,0,0,{1,13,16,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"START",33,0,0,{1,14,7,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"STOP",33,0,0,{1,14,14,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"OPEN",33,0,0,{1,14,20,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"N",65,5,0,{1,14,26,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"DEPTH",4,7,0,{1,15,8,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"DONE",2,9,0,{1,17,8,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"NOTE",2,10,0,{1,17,24,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"OPENED",34,0,0,{1,17,39,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL}};

/* The last row is DEPTH, the one sensor; it is counted among the five inputs. N alone has its
   multiple flag set, in line with the summing in station_IS_N. */
struct __InputEntry __station_InputTable [] = {
{"START",95,0,0,-1,0,2,0,station_IS_START,0,{1,14,7,0}},
{"STOP",23,0,0,-1,0,3,0,station_IS_STOP,0,{1,14,14,0}},
{"OPEN",3,0,0,-1,0,4,0,station_IS_OPEN,0,{1,14,20,0}},
{"N",78,"integer",0,-3,1,5,_check_integer,station_IS_N,0,{1,14,26,0}},
{"DEPTH",70,"integer",1,-3,0,6,_check_integer,station_IS_DEPTH,0,{1,15,8,0}}};

/* Each row pairs a return signal with the exec of the same number, FILLED with 0 and BEEPED with
   1. */
struct __ReturnEntry __station_ReturnTable [] = {
{"FILLED",28,0,-1,0,0,0,station_IS_FILLED,0,{1,13,8,0}},
{"BEEPED",17,0,-1,1,1,0,station_IS_BEEPED,0,{1,13,16,0}}};

/* Signal 5 (N) as master and signal 2 (START) as slave. station() does not enforce the relation;
   the table only makes it known to a driver. */
struct __ImplicationEntry __station_ImplicationTable [] = {
{5,2,{1,16,33,0}}
};

/* Led by its length: three signals, 2, 3 and 4, which are START, STOP and OPEN. */
static int __station_ExclusionEntry0[] = {3,2,3,4};

struct __ExclusionEntry __station_ExclusionTable [] = {
{__station_ExclusionEntry0,{1,16,10,0}}
};

/* Rows stand in variable-number order, because the display function indexes by that number. The
   two string entries pass the array itself, which is already the address of its characters. */
struct __VariableEntry __station_VariableTable [] = {
{"__station_V0","V0","boolean",-2,6,0,(char*)&__station_V0,"FILLED",0,0,0,{1,13,8,0}}
,{"__station_V1","V1","boolean",-2,6,0,(char*)&__station_V1,"BEEPED",0,0,0,{1,13,16,0}}
,{"__station_V2","V2","boolean",-2,2,0,(char*)&__station_V2,"START",0,0,0,{1,14,7,0}}
,{"__station_V3","V3","boolean",-2,2,0,(char*)&__station_V3,"STOP",0,0,0,{1,14,14,0}}
,{"__station_V4","V4","boolean",-2,2,0,(char*)&__station_V4,"OPEN",0,0,0,{1,14,20,0}}
,{"__station_V5","V5","integer",-3,1,0,(char*)&__station_V5,"N",0,0,0,{1,14,26,0}}
,{"__station_V6","V6","boolean",-2,2,0,(char*)&__station_V6,"N",0,0,0,{1,14,26,0}}
,{"__station_V7","V7","integer",-3,4,0,(char*)&__station_V7,"DEPTH",0,0,0,{1,15,8,0}}
,{"__station_V8","V8","boolean",-2,5,0,(char*)&__station_V8,"DEPTH",0,0,0,{1,15,8,0}}
,{"__station_V9","V9","integer",-3,1,0,(char*)&__station_V9,"DONE",0,0,0,{1,17,8,0}}
,{"__station_V10","V10","string",-4,1,0,__station_V10,"NOTE",0,0,0,{1,17,24,0}}
,{"__station_V11","V11","integer",-3,0,0,(char*)&__station_V11,"amount",0,0,0,{1,19,5,0}}
,{"__station_V12","V12","level",0,0,0,(char*)&__station_V12,"mark",0,0,0,{1,19,28,0}}
,{"__station_V13","V13","string",-4,0,0,__station_V13,"text",0,0,0,{1,19,57,0}}
,{"__station_V14","V14","integer",-3,3,0,(char*)&__station_V14,"0",0,0,0,{1,23,13,0}}
,{"__station_V15","V15","integer",-3,0,0,(char*)&__station_V15,"last",0,0,0,{1,32,8,0}}
};

/* Row 0 is fill and row 1 is beep, the numbers used by the start, kill and return actions. */
struct __ExecEntry __station_ExecTable [] = {
{0,__station_exec_var_indexes_0,__station_exec_values_0,{1,25,10,0}}
,{1,__station_exec_var_indexes_1,__station_exec_values_1,{1,28,7,0}}
};

/* Row 0 is the module's end, reported when station() finds nothing left to run. Rows 1 to 5 belong
   to the registers __station_R[1] to __station_R[5]. */
struct __HaltEntry __station_HaltTable [] = {
{{1,36,1,0}}
,{{1,23,7,0}}
,{{1,25,10,0}}
,{{1,28,7,0}}
,{{1,33,7,0}}
,{{1,5,1,1}}
};


static void __station__reset_input () {
__station_V0 = _false;
__station_V1 = _false;
__station_V2 = _false;
__station_V3 = _false;
__station_V4 = _false;
/* Clearing the presence of N makes the next N start a new sum. Values such as __station_V5 and
   __station_V7 are kept. */
__station_V6 = _false;
__station_V8 = _false;
}

static void __station__reset_exec () {
__ResetExecStatus(station_exec_status_FILLED);
__ResetExecStatus(station_exec_status_BEEPED);
}


/* MODULE DATA FOR SIMULATION */

int station();
int station_reset();

/* Positional, so it has to follow the struct's field order, and the counts must agree with the
   tables: 2 instances, 2 tasks, 10 signals, 5 inputs, 2 returns, 1 sensor, 3 outputs and so on. */
static struct __ModuleEntry __station_ModuleData = {
"Simulation interface release 5","station",
2,2,10,5,2,1,3,0,0,1,1,16,2,6,0,0,0,
__station_HaltList,
__station_AwaitedList,
__station_EmittedList,
__station_StartedList,
__station_KilledList,
__station_SuspendedList,
__station_ActiveList,
0,0,
station_initialize,station,station_reset,
__station_show_variable,__station_set_variable,__station_check_value,0,
__station_InstanceTable,
__station_TaskTable,
__station_SignalTable,__station_InputTable,__station_ReturnTable,
__station_ImplicationTable,__station_ExclusionTable,
__station_VariableTable,
__station_ExecTable,
__station_HaltTable,
0};

/* REDEFINABLE BIT TYPE */

#ifndef __SSC_BIT_TYPE_DEFINED
typedef char __SSC_BIT_TYPE;
#endif

/* REGISTER VARIABLES */

static __SSC_BIT_TYPE __station_R[6] = {_true,
 _false,
 _false,
 _false,
 _false,
 _false};

/* AUTOMATON ENGINE */

int station () {
/* AUXILIARY VARIABLES */

static __SSC_BIT_TYPE E[17];

/* One reaction: the equations below compute the next registers from the current ones and the input
   marks, and run the actions on the way. E[] cells are reused for different terms, so the order of
   the statements matters. */
__station__reset_exec();
/* The runtime calls work on the list the record points to, so the record is switched to the
   scratch list first and the constant __station_AllAwaitedList is kept out of their reach. */
__station_ModuleData.awaited_list = __station_AwaitedList;
__ResetModuleEntryBeforeReaction();
E[0] = __station_R[2]&&!(__station_R[0]);
/* Fill is waiting and STOP is absent. STOP is tested before FILLED, so if both come in one instant
   the fill counts as stopped and DONE is not emitted. */
E[1] = E[0]&&!((__CheckVariables(__station_CheckArray[4]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 4\n"),
#endif
__station_A4()));
E[1] = __station_R[2]&&E[1];
E[2] = E[1]&&(__CheckVariables(__station_CheckArray[1]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 1\n"),
#endif
__station_A1());
if (E[2]) {
__AppendToList(__station_EmittedList,7);
}
if (E[2]) {
/* The result moves in three steps that must keep this order: from the task's copy to
   __station_V11, from there to __station_V9, and then out with DONE. */
__CheckVariables(__station_CheckArray[34]);__station_A34();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A34\n");
#endif
}
if (E[2]) {
__CheckVariables(__station_CheckArray[21]);__station_A21();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A21\n");
#endif
}
if (E[2]) {
__CheckVariables(__station_CheckArray[7]);__station_A7();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A7\n");
#endif
}
E[3] = __station_R[3]&&!(__station_R[0]);
/* Beep is waiting and BEEPED has arrived; this both emits NOTE and, through E[9], restarts the
   wait for START. */
E[4] = E[3]&&(__CheckVariables(__station_CheckArray[2]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 2\n"),
#endif
__station_A2());
if (E[4]) {
__AppendToList(__station_EmittedList,8);
}
if (E[4]) {
__CheckVariables(__station_CheckArray[35]);__station_A35();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A35\n");
#endif
}
if (E[4]) {
__CheckVariables(__station_CheckArray[22]);__station_A22();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A22\n");
#endif
}
if (E[4]) {
__CheckVariables(__station_CheckArray[8]);__station_A8();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A8\n");
#endif
}
/* The valve branch runs on its own beside the others: while __station_R[5] is set, an OPEN brings
   an OPENED in the same instant. */
E[5] = __station_R[5]&&!(__station_R[0]);
E[6] = E[5]&&(__CheckVariables(__station_CheckArray[5]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 5\n"),
#endif
__station_A5());
if (E[6]) {
__AppendToList(__station_EmittedList,9);
}
if (E[6]) {
__CheckVariables(__station_CheckArray[9]);__station_A9();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A9\n");
#endif
}
/* In the first reaction the value of N is reset only if no N has come with it, so that a value
   just received survives. */
E[7] = __station_R[0]&&!((__CheckVariables(__station_CheckArray[6]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 6\n"),
#endif
__station_A6()));
if (E[7]) {
__CheckVariables(__station_CheckArray[36]);__station_A36();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A36\n");
#endif
}
if (__station_R[0]) {
__CheckVariables(__station_CheckArray[37]);__station_A37();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A37\n");
#endif
}
if (__station_R[0]) {
__CheckVariables(__station_CheckArray[38]);__station_A38();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A38\n");
#endif
}
E[8] = !(_true);
/* The boot register is set for the first reaction only, which is where the local variables get
   their initial values; station_reset() does not write them. */
if (__station_R[0]) {
__CheckVariables(__station_CheckArray[17]);__station_A17();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A17\n");
#endif
}
if (__station_R[0]) {
__CheckVariables(__station_CheckArray[18]);__station_A18();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A18\n");
#endif
}
if (__station_R[0]) {
__CheckVariables(__station_CheckArray[19]);__station_A19();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A19\n");
#endif
}
/* The complement of E[6]: the same test is made again and negated. The && keeps the check and the
   test from running when the branch is not active. */
E[5] = E[5]&&!((__CheckVariables(__station_CheckArray[5]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 5\n"),
#endif
__station_A5()));
/* Set at boot, after an OPEN and while waiting for one, so this branch never ends by itself. */
E[5] = __station_R[0]||E[6]||(__station_R[5]&&E[5]);
/* The main loop starts at boot and again after each BEEPED; both cases reload the counter with 2. */
E[9] = __station_R[0]||E[4];
if (E[9]) {
__CheckVariables(__station_CheckArray[20]);__station_A20();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A20\n");
#endif
}
/* Waiting for START. The decrement in __station_A25 is reached only when E[11] is true, so
   instants without START leave the counter alone. */
E[10] = __station_R[1]&&!(__station_R[0]);
E[11] = E[10]&&(__CheckVariables(__station_CheckArray[3]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 3\n"),
#endif
__station_A3());
E[12] = E[11]&&(__CheckVariables(__station_CheckArray[25]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 25\n"),
#endif
__station_A25());
E[10] = E[10]&&!((__CheckVariables(__station_CheckArray[3]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 3\n"),
#endif
__station_A3()));
/* Halt 1 continues after a loop start, after a START that was not the last one, or with no START.
   With the counter at 2, the first START stays here and the second makes E[12] true and leaves. */
E[10] = E[9]||(__station_R[1]&&((E[11]&&!(E[12]))||E[10]));
/* Still filling: neither STOP nor FILLED has come. */
E[1] = E[1]&&!((__CheckVariables(__station_CheckArray[1]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 1\n"),
#endif
__station_A1()));
/* The next value of __station_R[2]: the fill begins now, or it is still running. */
E[12] = E[12]||(__station_R[2]&&E[1]);
/* STOP has interrupted the fill; the control flow then goes straight on to beep. */
E[0] = E[0]&&(__CheckVariables(__station_CheckArray[4]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 4\n"),
#endif
__station_A4());
E[3] = E[3]&&!((__CheckVariables(__station_CheckArray[2]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 2\n"),
#endif
__station_A2()));
/* The next value of __station_R[3] has three sources: the fill was stopped, beep is still running,
   or the fill has returned. */
E[0] = E[0]||(__station_R[3]&&E[3])||E[2];
if (__station_R[0]) {
__CheckVariables(__station_CheckArray[23]);__station_A23();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A23\n");
#endif
}
/* The third branch copies each N into __station_V15. The first reaction is excluded, so an N
   arriving at boot is not copied. */
E[11] = __station_R[4]&&!(__station_R[0]);
E[13] = E[11]&&(__CheckVariables(__station_CheckArray[6]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 6\n"),
#endif
__station_A6());
if (E[13]) {
__CheckVariables(__station_CheckArray[24]);__station_A24();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A24\n");
#endif
}
E[11] = E[11]&&!((__CheckVariables(__station_CheckArray[6]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 6\n"),
#endif
__station_A6()));
/* Like the valve branch, this one waits again after each N and so keeps running. */
E[11] = __station_R[0]||E[13]||(__station_R[4]&&E[11]);
/* The three halts of the main loop count as one branch in the result below. */
E[14] = __station_R[1]||__station_R[2]||__station_R[3];
E[15] = __station_R[5]||E[14]||__station_R[4];
/* The first factor asks for at least one halt in the next instant. Each of the others covers one
   parallel branch and holds if that branch goes on, or if it was idle while another was running.
   At boot the old E[15] is 0, so all three branches must reach a halt; E[5], E[10] and E[11] are 1
   and the result is 1. */
E[15] = (E[5]||E[10]||E[12]||E[0]||E[11])&&((E[15]&&!(__station_R[5]))||E[5])&&((E[15]&&!(E[14]))||E[10]||E[12]||E[0])&&((E[15]&&!(__station_R[4]))||E[11]);
E[1] = E[1]&&__station_R[2];
/* Starts the task only on entry. E[12] is also true while fill goes on running, and E[1] filters
   that case out. */
if (E[12]&&!(E[1])) {
__CheckVariables(__station_CheckArray[26]);__station_A26();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A26\n");
#endif
}
/* The fill no longer goes on, but FILLED is absent, so the task is still at work and has to be
   killed. If STOP and FILLED come together, the task has already returned and no kill is sent. */
E[14] = __station_R[2]&&!(E[1])&&!((__CheckVariables(__station_CheckArray[1]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 1\n"),
#endif
__station_A1()));
if (E[14]) {
__CheckVariables(__station_CheckArray[28]);__station_A28();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A28\n");
#endif
}
/* The condition is constant false: nothing in this module suspends a task. */
if (!(_true)) {
__CheckVariables(__station_CheckArray[30]);__station_A30();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A30\n");
#endif
}
/* The task was running before and goes on, so it gets its active mark again. */
if (E[1]) {
__CheckVariables(__station_CheckArray[32]);__station_A32();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A32\n");
#endif
}
E[3] = E[3]&&__station_R[3];
/* The same entry test as for fill: E[3] is true if beep was already running, and then no second
   start is sent. */
if (E[0]&&!(E[3])) {
__CheckVariables(__station_CheckArray[27]);__station_A27();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A27\n");
#endif
}
E[16] = __station_R[3]&&!(E[3])&&!((__CheckVariables(__station_CheckArray[2]),
#ifdef TRACE_ACTION
fprintf(stderr, "test 2\n"),
#endif
__station_A2()));
if (E[16]) {
__CheckVariables(__station_CheckArray[29]);__station_A29();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A29\n");
#endif
}
if (!(_true)) {
__CheckVariables(__station_CheckArray[31]);__station_A31();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A31\n");
#endif
}
if (E[3]) {
__CheckVariables(__station_CheckArray[33]);__station_A33();
#ifdef TRACE_ACTION
fprintf(stderr, "__station_A33\n");
#endif
}
/* Registers are written only now, because the equations above still need their old values.
   Clearing the first one ends the boot phase. */
__station_R[0] = !(_true);
__station_R[1] = E[10];
/* The halt list receives the number of each register that stays set, which is also its row in the
   halt table. */
if (__station_R[1]) { __AppendToList(__station_HaltList,1); }
__station_R[2] = E[12];
if (__station_R[2]) { __AppendToList(__station_HaltList,2); }
__station_R[3] = E[0];
if (__station_R[3]) { __AppendToList(__station_HaltList,3); }
__station_R[4] = E[11];
if (__station_R[4]) { __AppendToList(__station_HaltList,4); }
__station_R[5] = E[5];
if (__station_R[5]) { __AppendToList(__station_HaltList,5); }
/* Nothing is left to run, so halt 0, the module's end, is reported. */
if (!E[15]) { __AppendToList(__station_HaltList,0); }
__ResetModuleEntryAfterReaction();
/* Restores the constant list only after the last runtime call, so drivers find signals 0 to 5 as
   awaited between reactions. */
__station_ModuleData.awaited_list = __station_AllAwaitedList;
/* Has to follow the equations, which test the same marks several times during one reaction. */
__station__reset_input();
return E[15];
}

/* AUTOMATON RESET */

int station_reset () {
/* The same switch as in station(): the runtime resets the scratch list, and the record then goes
   back to the constant one. */
__station_ModuleData.awaited_list = __station_AwaitedList;
__ResetModuleEntry();
__station_ModuleData.awaited_list = __station_AllAwaitedList;
__station_ModuleData.state = 1;
/* With only the boot register set, the next station() call runs the initialisations and starts all
   three branches. Any task still running gets no kill from here. */
__station_R[0] = _true;
__station_R[1] = _false;
__station_R[2] = _false;
__station_R[3] = _false;
__station_R[4] = _false;
__station_R[5] = _false;
__station__reset_input();
return 0;
}
char* CompilationType = "Compiled Sorted Equations";

int __NumberOfModules = 1;
struct __ModuleEntry* __ModuleTable[] = {
&__station_ModuleData
};
