/* quon : C CODE OF AUTOMATON M - SIMULATION MODE */

/* AUXILIARY DECLARATIONS */

#ifndef STRLEN
#define STRLEN 81
#endif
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
#define __ResetExecStatus(status) {\
   status.prev_active = status.active; \
   status.prev_suspended = status.suspended; \
   status.start = status.kill = status.active = status.suspended = 0; }
#define __DSZ(V) (--(V)<=0)
/* Declared early because __M_A1 runs the engine recursively ahead of its definition. */
static int __M_engine();
/* Expands to two statements, the check and then the action, so it needs a braced body around it,
   as in the loop of __M_engine(). */
#define __BASIC_ACT(i) __CheckVariables(__M_PCheckArray[i]);(*__M_PActionArray[i])()
#ifdef TRACE_ACTION
#define __ACT(i) fprintf(stderr, "__M_A%d\n", i);__BASIC_ACT(i)
#else
#define __ACT(i) __BASIC_ACT(i)
#endif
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
/* On entry __M_cp is on the word after the action number, which holds a jump distance. A true test
   steps over that word; a false one adds the distance to the pointer. In __M_sct0 the distance 6
   sits at index 7, so true goes on at index 8 and false at index 13. */
#define __M_GENERIC_TEST(TEST) {if (__VariablesDefined() && (TEST)) __M_cp++; else __M_cp += *__M_cp;}
typedef unsigned short __M_indextype;
typedef void (*__M_APF)();
static __M_APF *__M_PActionArray;
static int **__M_PCheckArray;
struct __SourcePoint {
int linkback;
int line;
int column;
int instance_index;
};
struct __InstanceEntry {
char *module_name;
int father_index;
char *dir_name;
char *file_name;
struct __SourcePoint source_point;
struct __SourcePoint end_point;
struct __SourcePoint instance_point;
};
struct __TaskEntry {
char *name;
int   nb_args_ref;
int   nb_args_val;
int  *type_codes_array;
struct __SourcePoint source_point;
};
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
/* p_variable is the address of the static behind the row, held as char* so that one table can
   cover different types; type_code tells how to read it. */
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
/* A driver's way into the module. reader.c reaches it through __ModuleTable and bounds its walks
   over the tables by the counts, so a count and its table have to change together. */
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

               
/* EXTERN DECLARATIONS */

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
#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifdef __OUTPUT
#ifndef M_O_X
extern void M_O_X();
#endif
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __M_V0;
static boolean __M_V1;
static boolean __M_V2;

/* As the runtime in reader.c uses these lists, cell 0 holds the number of entries and the entries
   follow, so three cells have room for two. */
static unsigned short __M_HaltList[3];
static unsigned short __M_AwaitedList[3];
static unsigned short __M_EmittedList[3];
static unsigned short __M_StartedList[1];
static unsigned short __M_KilledList[1];
static unsigned short __M_SuspendedList[1];
static unsigned short __M_ActiveList[1];

static void __M_UpdateListsWithVariablesBeforeReaction () {
/* Reports signal 1 (X) as emitted without running its output action. No code here clears __M_V1,
   so once set through the variable table it acts in each later reaction. */
if (__M_V1) { __AppendToList(__M_EmittedList,1); }
};

static void __M_UpdateListsWithVariablesAfterReaction () {
/* Appends to the halt list, so it has to run after M() has copied in the new state's own halts. */
if (__M_V2) { __AppendToList(__M_HaltList,1); }
};


/* INPUT FUNCTIONS */

void M_I_A () {
__M_V0 = _true;
}
void M_IS_A () {
__M_V0 = _true;
}

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int M_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __M_indextype __M_sct0 [] = {
3,5,1,0,1,0,4,6,5,0,1,1,1,0,0,0
};
/* State 1, read from its third word: one halt (1), no awaited signals, then 0 ends the actions, 1
   is the next state and 0 the number of emissions. The state therefore leads back to itself. */
static __M_indextype __M_sct1 [] = {
3,4,1,1,0,0,1,0
};
static __M_indextype* __M_dct [] = {
(__M_indextype*)0 /* no-sub-dags */
};
/* Indexed by state number, the value that __M_engine() returns. */
static __M_indextype* __M_sct [] = {
__M_sct0,
 __M_sct1
};

/* Points at the first word of the state, not two words in where its lists begin, so M_reset() must
   run before the first M(). */
static __M_indextype* __M_cp = __M_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __M_A1 () {
extern __M_indextype* __M_dct[];
/* Keeps the position after the sub-tree's index, because the nested run moves __M_cp; restoring it
   lets the calling action list continue. */
__M_indextype* old_cp = __M_cp + 1;
__M_cp = __M_dct[*__M_cp];
__M_engine();
__M_cp = old_cp;
}
static int __M_Check1 [] = {1,0,0};
static void __M_A2 () {
extern __M_indextype* __M_dct[];
/* A jump without a return, unlike __M_A1: the running engine loop simply continues in the chosen
   tree and ends where that tree ends. */
__M_cp = __M_dct[*__M_cp];
}
static int __M_Check2 [] = {1,0,0};
static void __M_A3 () {
/* A constant false, so the stored jump distance is always added and this acts as an unconditional
   skip. */
__M_GENERIC_TEST(_false);
}
static int __M_Check3 [] = {1,0,0};

/* PRESENT SIGNAL TESTS */

static void __M_A4 () {
__M_GENERIC_TEST(__M_V0);
}
static int __M_Check4 [] = {1,0,0};

/* OUTPUT ACTIONS */

static void __M_A5 () {
#ifdef __OUTPUT
M_O_X();
#endif
/* The emission is recorded in builds without __OUTPUT as well, where no output function is called. */
__AppendToList(__M_EmittedList,1);
}
static int __M_Check5 [] = {1,0,0};

/* ASSIGNMENTS */

/* PROCEDURE CALLS */

/* CONDITIONS */

/* DECREMENTS */

/* START ACTIONS */

/* KILL ACTIONS */

/* SUSPEND ACTIONS */

/* ACTIVATE ACTIONS */

/* WRITE ARGS ACTIONS */

/* RESET ACTIONS */

/* ACTION SEQUENCES */

/* THE ACTION ARRAY */

static __M_APF __M_ActionArray[] = {
0,
(__M_APF)__M_A1,
(__M_APF)__M_A2,
(__M_APF)__M_A3,
(__M_APF)__M_A4,
(__M_APF)__M_A5
};
static __M_APF *__M_PActionArray  = __M_ActionArray;

static int *__M_CheckArray[] = {
0,
__M_Check1,
__M_Check2,
__M_Check3,
__M_Check4,
__M_Check5
};
/* Uses the same action numbers as __M_ActionArray, empty entry 0 included, so a new action needs
   an entry at the same index in both arrays. */
static int **__M_PCheckArray =  __M_CheckArray;

/* INIT FUNCTION */

#ifndef NO_INIT
void M_initialize () {
}
#endif

/* SHOW VARIABLE FUNCTION */

char* __M_show_variable (int __V) {
/* Repeated here because the table itself is defined further down. The index is not checked, so __V
   must be a valid row number. */
extern struct __VariableEntry __M_VariableTable[];
struct __VariableEntry* p_var = &__M_VariableTable[__V];
/* Negative codes are predefined types, which the runtime converts. This module has no types of its
   own, so other codes give a null pointer. */
if (p_var->type_code < 0) {return __PredefinedTypeToText(p_var->type_code, p_var->p_variable);
} else {
switch (p_var->type_code) {
default: return 0;
}
}
}

/* SET VARIABLE FUNCTION */

static void __M_set_variable(int __Type, char* __pVar, char* __Text) {
(void)__Type; (void)__pVar; (void)__Text;
}

/* CHECK VALUE FUNCTION */

static int __M_check_value (int __Type, char* __Text) {
(void)__Type; (void)__Text;
return 0;
}

/* SIMULATION TABLES */
struct __SignalEntry __M_SignalTable [] = {
{"A",33,0,0,{0,0,0,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL},
{"X",34,0,0,{0,0,0,0},0,(void*) NULL,0,(void*) NULL,0,(void*) NULL}};

/* A driver raises the input through the function stored in its row; the 0 after the multiple flag
   is A's row in __M_SignalTable. */
struct __InputEntry __M_InputTable [] = {
{"A",65,0,0,-1,0,0,0,M_IS_A,0,{0,0,0,0}}};

/* Rows stand in the order of the variable numbers, because __M_show_variable() uses the number as
   the index. */
struct __VariableEntry __M_VariableTable [] = {
{"__M_V0","V0","boolean",-2,0,0,(char*)&__M_V0,"",0,0,0,{0,0,0,0}}
,{"__M_V1","V1","boolean",-2,9,0,(char*)&__M_V1,"",0,0,0,{0,0,0,0}}
,{"__M_V2","V2","boolean",-2,0,0,(char*)&__M_V2,"",0,0,0,{0,0,0,0}}
};

struct __HaltEntry __M_HaltTable [] = {
{{0,0,0,0}}
,{{0,0,0,0}}
};


static void __M__reset_input () {
__M_V0 = _false;
}


/* MODULE DATA FOR SIMULATION */

int M();
int M_reset();

/* The initialisers are positional, so they must follow the struct's field order. The nonzero
   counts are 2 signals, 1 input, 1 output, 3 variables, 2 halts and 2 states, matching the tables
   above. */
static struct __ModuleEntry __M_ModuleData = {
"Simulation interface release 5","M",
0,0,2,1,0,0,1,0,0,0,0,3,0,2,0,2,0,
__M_HaltList,
__M_AwaitedList,
__M_EmittedList,
__M_StartedList,
__M_KilledList,
__M_SuspendedList,
__M_ActiveList,
0,0,
M_initialize,M,M_reset,
__M_show_variable,__M_set_variable,__M_check_value,0,
0,
0,
__M_SignalTable,__M_InputTable,0,
0,0,
__M_VariableTable,
0,
__M_HaltTable,
0};

/* AUTOMATON ENGINE */

static int __M_engine () {
register __M_indextype x;
/* Actions read their operands through __M_cp and move it past them, so the loop only fetches
   action numbers until it meets 0. In state 0 with A present it reads 4 (true), 5 (emits X) and 0,
   then returns the next word, 1, as the new state. Without A it jumps to the other 0 and returns
   0. */
while ((x = *(__M_cp++))) {
__ACT(x);
}
return *__M_cp;
}

int M () {
int x;

__ResetModuleEntryBeforeReaction();
__M_UpdateListsWithVariablesBeforeReaction();
x = __M_engine();
/* The engine leaves the pointer on the next-state word; stepping over it reaches the length of
   this path's emission list. */
__M_cp++;
__ListCopy(__M_EmittedList,&__M_cp);
/* The first two words of a state are skipped, as in M_reset(), to land on its halt list. */
__M_cp = __M_sct[x]+2;
__ResetModuleEntryAfterReaction();
__M_ModuleData.state = x;
/* The two copies must follow the stored order, halts and then awaited signals. Each also moves
   __M_cp past its list, so the pointer ends on the first action of the new state, where the next
   M() starts. */
__ListCopy(__M_HaltList,&__M_cp);
__ListCopy(__M_AwaitedList,&__M_cp);
__M_UpdateListsWithVariablesAfterReaction();
/* Comes after the engine run, which tests the input mark, so that A counts for one reaction only. */
__M__reset_input();
/* State 1 has no way out, so the result is 0 once it is reached and 1 while the automaton stays in
   state 0. */
return x!=1;
}

/* AUTOMATON RESET */

int M_reset () {
/* Brings the pointer to the same place as the end of M() does: from index 2, the lists 1,0 and 1,0
   are read and __M_cp stops at index 6, the test of A. */
__M_cp = __M_sct0+2;
__ResetModuleEntry();
__ListCopy(__M_HaltList,&__M_cp);
__ListCopy(__M_AwaitedList,&__M_cp);
__M_ModuleData.state = 0;
__M__reset_input();
return 0;
}
char* CompilationType = "Compiled Automaton";

int __NumberOfModules = 1;
struct __ModuleEntry* __ModuleTable[] = {
&__M_ModuleData
};
