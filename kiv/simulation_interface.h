/* The simulation interface of Zembril: the records through which a simulator finds and reads the
 * modules of C code generated with -simul (quon, sucto, sucra), and the functions of the simulator
 * runtime that such code calls.
 *
 * Generated code declares the record types itself, before its first module, with the text between
 * the two marker lines below (the ANSI form; -noansi drops the parameter types of the check and
 * variable-access fields). A test of quon keeps the two texts equal: change them together.
 *
 * Type codes: -1 pure signal, -2 boolean, -3 integer, -4 string, -5 float, -6 double; a user type
 * is its own number from 0.
 */
#ifndef ZEMBRIL_SIMULATION_INTERFACE_H
#define ZEMBRIL_SIMULATION_INTERFACE_H

#ifdef __cplusplus
extern "C" {
#endif

/* record layout begin */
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
/* record layout end */

/* The text that opens every module record. */
#define SIMULATION_INTERFACE_VERSION "Simulation interface release 5"

/* Every module record of the program, in the order the generator printed them. */
extern int __NumberOfModules;
extern struct __ModuleEntry* __ModuleTable[];

/* Runtime functions that generated simulation code calls. The lists hold their length in
 * element 0 and the numbers after it. */
/* Checks the variables an action reads, marks those it writes: 0 when one it reads was never
 * written (the reaction's error 1), and then __VariablesDefined() is 0 until the next check: the
 * action does nothing and its test is false. */
extern int __CheckVariables(int*);
extern int __VariablesDefined(void);
extern void __AppendToList(unsigned short*, unsigned short);
extern void __ListCopy(unsigned short*, unsigned short**);
extern void __WriteVariable(int);
extern void __ResetVariable(int);
/* An action wrote the value of single signal s: a second emission in one reaction is the
 * run-time error 2, unless the scope of s was entered anew in between (__ClearSingleEmission, at
 * the entry of the scope of a local signal or a trap): the emission before it was another
 * incarnation's. */
extern void __CheckSingleEmission(int);
extern void __ClearSingleEmission(int);
extern void __ResetModuleEntry(void);
extern void __ResetModuleEntryBeforeReaction(void);
extern void __ResetModuleEntryAfterReaction(void);
extern void __Strdup(char**, char*);
extern int __CheckValue(int, char*);
extern void __SetVariable(int, char*, char*);
extern char* __PredefinedTypeToText(int, char*);
/* Task events by exec number; supplied by the environment that links the code. */
extern void __NotifyStart(int);
extern void __NotifyKill(int);
extern void __NotifySuspend(int);
extern void __NotifyResume(int);
extern void __NotifyReturn(int);

#ifdef __cplusplus
}
#endif

#endif
