/* The records carried out by the simulator's own C functions instead of its interpreter's
 * procedures. */
#include "kiv/quasm_parser.h"

#include <stdlib.h>

#include "kiv/simulation_library.h"

/* Routes show and event records to a registered table of callbacks. With no table set, both entry
   points return 0 and do nothing, so the caller can handle the record another way; otherwise they
   return 1. An event clears the inputs, passes on its entries in list order and then runs one
   reaction. Reference values travel through one shared buffer that is refilled for each return, so
   they hold until the next return is handled. */
static const struct KivRecordActions *record_actions = NULL;

/* The reference values of one return, in a buffer that grows with the longest list. */
static const char **values = NULL;
static size_t values_size = 0;

void KivSetRecordActions(const struct KivRecordActions *actions) { record_actions = actions; }

int KivShowRecordDirectly(void) {
    if (!record_actions) return 0;
    record_actions->show_record();
    return 1;
}

static int ReferenceValues(const __ValueList *list) {
    const __ValueCell *cell;
    size_t count = 0;
    for (cell = list ? list->first : NULL; cell; cell = cell->next) {
        /* Capacity doubles from 8 to 16, 32 and so on. The cells' text pointers are stored, not
           copies, so the record must outlive their use. */
        if (count == values_size) {
            const size_t room = values_size ? 2 * values_size : 8;
            const char **grown = realloc(values, room * sizeof *grown);
            if (!grown) __MemoryError();
            values = grown;
            values_size = room;
        }
        values[count++] = cell->element;
    }
    return (int)count;
}

int KivPerformEventDirectly(__InputList *inputs) {
    const __InputCell *cell;
    if (!record_actions) return 0;
    record_actions->clear_inputs();
    for (cell = inputs ? inputs->first : NULL; cell; cell = cell->next) {
        const struct __Input *input = cell->element;
        const int i = __IndexOfInputEntryOfName(input->name);
        /* An input name takes precedence over a return of the same name; a name that is neither is
           skipped, and the reaction still runs. */
        const int r = i >= 0 ? -1 : __IndexOfReturnEntryOfName(input->name);
        if (i >= 0) {
            record_actions->input(i, input->value);
        } else if (r >= 0) {
            const int count = ReferenceValues(input->reference_values);
            record_actions->return_event(r, input->value, count, count > 0 ? values : NULL);
        }
    }
    record_actions->react();
    return 1;
}
