/* The counted lists of the command language. */
#include "kiv/lists.h"

#include <stdlib.h>

#include "kiv/simulation_library.h"

/* Each element gets its own heap cell, linked in arrival order through the list's last pointer, so
   an append never walks the chain. Starting a list overwrites its fields without freeing cells,
   while appending reads them, so they must already be set. */
void KivCellInit(struct __ListCell *cell, void *element) {
    cell->element = element;
    cell->next = NULL;
}

static struct __ListCell *NewCell(void *element) {
    struct __ListCell *cell = malloc(sizeof *cell);
    if (!cell) __MemoryError();
    KivCellInit(cell, element);
    return cell;
}

void KivListInit(struct __List *list, void *element) {
    list->first = list->last = NewCell(element);
    list->length = 1;
}

struct __List *KivListAppend(struct __List *list, void *element) {
    struct __ListCell *cell = NewCell(element);
    if (list->length == 0 || !list->last)
        list->first = cell;
    else
        list->last->next = cell;
    list->last = cell;
    ++list->length;
    return list;
}

int KivListLength(const struct __List *list) { return list ? list->length : 0; }

void KivListClear(struct __List *list) {
    struct __ListCell *cell = list->first;
    while (cell) {
        /* The successor is read before the cell is freed, as the cell can't be touched afterwards. */
        struct __ListCell *next = cell->next;
        free(cell);
        cell = next;
    }
    list->first = list->last = NULL;
    list->length = 0;
}
