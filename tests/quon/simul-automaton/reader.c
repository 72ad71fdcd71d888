/* Drives the automaton through its module record alone, with a runtime whose list copy appends
   the lists that the state code stores: after each reaction, the state, the emitted signals, the
   halts and the awaited signals, and a mark for each action checked before it runs. One instant
   a line: input names, and variable names, which set the variable for good. */
#include <stdio.h>
#include <string.h>

#include "simulation_interface.h"

extern char *CompilationType;
static struct __ModuleEntry *current;

static void clear(unsigned short *list) { list[0] = 0; }

void __AppendToList(unsigned short *list, unsigned short n) { list[++list[0]] = n; }
void __ListCopy(unsigned short *list, unsigned short **code) {
    int i, n = **code;
    for (i = 1; i <= n; ++i) __AppendToList(list, (*code)[i]);
    *code += n + 1;
}
void __ResetModuleEntryBeforeReaction(void) {
    clear(current->halt_list);
    clear(current->emitted_list);
}
void __ResetModuleEntry(void) { __ResetModuleEntryBeforeReaction(); clear(current->awaited_list); }
void __ResetModuleEntryAfterReaction(void) { clear(current->awaited_list); }
int __CheckVariables(int *entry) { printf(" check(%d)", entry[0]); return 0; }
int __VariablesDefined(void) { return 1; }
void __WriteVariable(int v) { printf(" write(V%d)", v); }
void __ResetVariable(int v) { printf(" reset(V%d)", v); }
void __CheckSingleEmission(int s) { (void)s; }
void __ResetInput(void) {}
void __ResetExecs(void) {}
void __ResetVariables(void) {}
void __ResetVariableStatus(void) {}
char *__PredefinedTypeToText(int code, char *value) { (void)code; return *(int *)value ? "true" : "false"; }
void M_O_X(void) { printf(" X"); }

static void list(const char *name, unsigned short *l) {
    int i;
    printf(" %s", name);
    for (i = 1; i <= l[0]; ++i) printf("%s%d", i > 1 ? "," : " ", l[i]);
}

static void show(const char *when, int alive) {
    printf(" %s state %d", when, current->state);
    list("emitted", current->emitted_list);
    list("halts", current->halt_list);
    list("awaited", current->awaited_list);
    if (alive >= 0) printf(" alive %d", alive);
    printf("\n");
}

int main(void) {
    char line[200];
    int i, instant = 0;
    current = __ModuleTable[0];
    printf("%s: %d module(s), %d states\n", CompilationType, __NumberOfModules, current->number_of_states);
    current->reset();
    show("reset", -1);
    while (fgets(line, sizeof line, stdin)) {
        char *word;
        printf("%d:", ++instant);
        for (word = strtok(line, " \n"); word; word = strtok(0, " \n")) {
            for (i = 0; i < current->number_of_inputs; ++i)
                if (!strcmp(current->input_table[i].name, word)) current->input_table[i].p_input_function();
            for (i = 0; i < current->number_of_variables; ++i)
                if (!strcmp(current->variable_table[i].short_name, word))
                    *(int *)current->variable_table[i].p_variable = 1;
        }
        show("after", current->run());
    }
    return 0;
}
