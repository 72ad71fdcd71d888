/* Reads the module records through the layout header alone: the tables as a simulator lists
   them, then reactions driven through the record (inputs given as texts, one instant a line). */
#include <stdio.h>
#include <string.h>

#include "simulation_interface.h"

/* Prints the tables of each module record, then drives the first module from standard input, one
   line of text per instant. Both stages go through the record: its counts bound the table walks,
   and its function pointers reach the reactions. The module pointer must be set and reset before
   the first instant, because name lookups and the runtime's list clearing both work through it.
   Within an instant, inputs are delivered first, then the reaction runs, and only then are the
   resulting lists and variables printed. */
extern struct __ModuleEntry *current;

static void point(struct __SourcePoint p) {
    if (p.linkback) printf(" @%d:%d/%d", p.line, p.column, p.instance_index);
}

/* Element 0 holds the count and entries start at 1, so the loop includes index l[0]. {2, 5, 7}
   under the name "halts" prints " halts 5,7"; an empty list prints nothing, not even its name. */
static void list(const char *name, unsigned short *l) {
    int i;
    if (!l[0]) return;
    printf(" %s", name);
    for (i = 1; i <= l[0]; ++i) printf("%s%d", i > 1 ? "," : " ", l[i]);
}

static void show(struct __ModuleEntry *m) {
    int i, j;
    printf("%s [%s] instances %d tasks %d signals %d inputs %d returns %d sensors %d outputs %d locals %d "
           "exceptions %d implications %d exclusions %d variables %d execs %d halts %d nets %d states %d\n",
           m->name, m->version_id, m->number_of_instances, m->number_of_tasks, m->number_of_signals,
           m->number_of_inputs, m->number_of_returns, m->number_of_sensors, m->number_of_outputs,
           m->number_of_locals, m->number_of_exceptions, m->number_of_implications, m->number_of_exclusions,
           m->number_of_variables, m->number_of_execs, m->number_of_halts, m->number_of_nets,
           m->number_of_states);
    for (i = 0; i < m->number_of_instances; ++i) {
        struct __InstanceEntry *e = &m->instance_table[i];
        printf("instance %s father %d dir [%s] file [%s]", e->module_name, e->father_index, e->dir_name,
               e->file_name);
        point(e->source_point);
        point(e->end_point);
        point(e->instance_point);
        printf("\n");
    }
    for (i = 0; i < m->number_of_tasks; ++i) {
        struct __TaskEntry *e = &m->task_table[i];
        printf("task %s (%d)(%d) codes", e->name, e->nb_args_ref, e->nb_args_val);
        /* One code is printed even for a task without arguments, so the array needs a readable
           first element in that case too. */
        for (j = 0; j < (e->nb_args_ref + e->nb_args_val ? e->nb_args_ref + e->nb_args_val : 1); ++j)
            printf(" %d", e->type_codes_array[j]);
        point(e->source_point);
        printf("\n");
    }
    for (i = 0; i < m->number_of_signals; ++i) {
        struct __SignalEntry *e = &m->signal_table[i];
        printf("signal %s code %d variable %d", e->name, e->code, e->variable_index);
        point(e->source_point);
        printf("\n");
    }
    for (i = 0; i < m->number_of_inputs; ++i) {
        struct __InputEntry *e = &m->input_table[i];
        /* A null type name or checker prints as a dash. A checker that is present is really
           called, with the text "1", so yes or no tells whether it accepts that text. */
        printf("input %s hash %d type %s sensor %d code %d multiple %d signal %d check %s", e->name, e->hash,
               e->type_name ? e->type_name : "-", e->is_a_sensor, e->type_code, e->multiple, e->signal_index,
               e->p_check_input ? (e->p_check_input("1") ? "yes" : "no") : "-");
        point(e->source_point);
        printf("\n");
    }
    for (i = 0; i < m->number_of_returns; ++i) {
        struct __ReturnEntry *e = &m->return_table[i];
        printf("return %s hash %d code %d signal %d exec %d\n", e->name, e->hash, e->type_code, e->signal_index,
               e->exec_index);
    }
    for (i = 0; i < m->number_of_implications; ++i)
        printf("implication %d => %d\n", m->implication_table[i].master, m->implication_table[i].slave);
    for (i = 0; i < m->number_of_exclusions; ++i) {
        /* Same count-first layout as the signal lists, but with int elements: {2, 0, 3} prints
           "exclusion 0 3". */
        int *x = m->exclusion_table[i].exclusion_list;
        printf("exclusion");
        for (j = 1; j <= x[0]; ++j) printf(" %d", x[j]);
        printf("\n");
    }
    for (i = 0; i < m->number_of_variables; ++i) {
        struct __VariableEntry *e = &m->variable_table[i];
        printf("variable %s %s %s code %d kind %d init %d of [%s]\n", e->full_name, e->short_name, e->type_name,
               e->type_code, e->comment_kind, e->is_initialized, e->source_name);
    }
    for (i = 0; i < m->number_of_execs; ++i)
        printf("exec task %d first variable %d\n", m->exec_table[i].task_index, m->exec_table[i].var_indexes_array[0]);
    printf("halts %d\n", m->number_of_halts);
}

/* The input entry of a name, or null. */
static struct __InputEntry *input(struct __ModuleEntry *m, const char *name) {
    /* Names are compared exactly, and the first match wins. */
    int i;
    for (i = 0; i < m->number_of_inputs; ++i)
        if (!strcmp(m->input_table[i].name, name)) return &m->input_table[i];
    return 0;
}

int main(void) {
    char line[200];
    int i, instant = 0;
    printf("%d module(s)\n", __NumberOfModules);
    for (i = 0; i < __NumberOfModules; ++i) show(__ModuleTable[i]);
    current = __ModuleTable[0];
    current->reset();
    while (fgets(line, sizeof line, stdin)) {
        char *word;
        /* The number is printed before the inputs are delivered, so task events printed by the
           runtime during the instant land after it on the same line. */
        printf("%d:", ++instant);
        /* A blank line yields no words, yet the reaction still runs: that is how an instant
           without inputs is written. */
        for (word = strtok(line, " \n"); word; word = strtok(0, " \n")) {
            char *value = strchr(word, '=');
            struct __InputEntry *e;
            /* Cuts "A=3" into the name "A" and the text "3" at the first equals sign, so the
               lookup sees the bare name. "A=" leaves an empty but non-null value. */
            if (value) *value++ = 0;
            e = input(current, word);
            if (!e) {
                int r;
                /* A word that names no input is tried as a task return, and a value given with it
                   is ignored. A word matching neither has no effect. */
                for (r = 0; r < current->number_of_returns; ++r)
                    if (!strcmp(current->return_table[r].name, word)) current->return_table[r].p_input_function();
                continue;
            }
            /* The equals sign alone picks the call form; the entry's type is not consulted, so the
               line must be written in the form that input's function expects. */
            if (value) e->p_input_function(value);
            else e->p_input_function();
        }
        current->run();
        list("emitted", current->emitted_list);
        list("halts", current->halt_list);
        list("started", current->started_list);
        list("killed", current->killed_list);
        list("active", current->active_list);
        /* Each value gets its own printf because the runtime's text conversions share one buffer. */
        for (i = 0; i < current->number_of_variables; ++i)
            if (current->variable_table[i].comment_kind == 0)
                printf(" %s=%s", current->variable_table[i].source_name, current->show_variable(i));
        printf("\n");
    }
    return 0;
}
