/* Drives a module through its record: one instant a line, the inputs present in it; prints the
   outputs, the reaction function's value and the module record's run-time error code. */
#include <stdio.h>
#include <string.h>

#include "simulation_interface.h"

extern struct __ModuleEntry *current;

int main(void) {
    char line[200];
    int i, instant = 0;
    struct __ModuleEntry *m = __ModuleTable[0];
    current = m;
    m->reset();
    while (fgets(line, sizeof line, stdin)) {
        char *word;
        int value;
        printf("%d:", ++instant);
        for (word = strtok(line, " \n"); word; word = strtok(0, " \n"))
            for (i = 0; i < m->number_of_inputs; ++i)
                if (!strcmp(m->input_table[i].name, word)) m->input_table[i].p_input_function();
        m->run_time_error_code = 0;
        value = m->run();
        printf(" emitted");
        for (i = 1; i <= m->emitted_list[0]; ++i) printf(" %s", m->signal_table[m->emitted_list[i]].name);
        printf(" returns %d error %d\n", value, m->run_time_error_code);
    }
    return 0;
}
