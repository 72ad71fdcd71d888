/* Lists the net table of an sc module through the layout header alone, then drives reactions
   through the record (one instant a line, the inputs present in it). */
#include <stdio.h>
#include <string.h>

#include "simulation_interface.h"

extern struct __ModuleEntry *current;

int main(void) {
    char line[200];
    int i, j, instant = 0;
    struct __ModuleEntry *m = __ModuleTable[0];
    printf("%d module(s) %s nets %d states %d halts %d\n", __NumberOfModules, m->name, m->number_of_nets,
           m->number_of_states, m->number_of_halts);
    /* Two entries beyond the count: the constant nets, so that a net number indexes the table. */
    for (i = 0; i < m->number_of_nets + 2; ++i) {
        struct __NetEntry *e = &m->net_table[i];
        printf("net %d known %d value %d points %d", i, e->known, e->value, e->number_of_source_points);
        for (j = 0; j < e->number_of_source_points; ++j) {
            struct __SourcePoint p = e->source_point_array[j];
            printf(" %d@%d:%d/%d", p.linkback, p.line, p.column, p.instance_index);
        }
        printf("\n");
    }
    current = m;
    m->reset();
    while (fgets(line, sizeof line, stdin)) {
        char *word;
        int halted;
        printf("%d:", ++instant);
        for (word = strtok(line, " \n"); word; word = strtok(0, " \n"))
            for (i = 0; i < m->number_of_inputs; ++i)
                if (!strcmp(m->input_table[i].name, word)) m->input_table[i].p_input_function();
        halted = m->run();
        printf(" emitted");
        for (i = 1; i <= m->emitted_list[0]; ++i) printf(" %d", m->emitted_list[i]);
        printf(" awaited %d returns %d\n", m->awaited_list[0], halted);
    }
    return 0;
}
