/* The counted lists of the command language: a first cell, a last cell and a count; a cell holds
 * an element (a pointer, never copied) and the next cell. Lists of texts (names and values) and
 * lists of input records share this one form. A failed allocation ends the process through
 * __MemoryError. */
#ifndef ZEMBRIL_KIV_LISTS_H
#define ZEMBRIL_KIV_LISTS_H

#ifdef __cplusplus
extern "C" {
#endif

struct __ListCell {
    void *element;
    struct __ListCell *next;
};
struct __List {
    struct __ListCell *first;
    struct __ListCell *last;
    int length;
};

/* A cell with no successor. */
void KivCellInit(struct __ListCell *cell, void *element);
/* A list of one element (the list itself is the caller's). */
void KivListInit(struct __List *list, void *element);
/* Links a new cell after the last and counts it; returns the list. */
struct __List *KivListAppend(struct __List *list, void *element);
/* The count; 0 for no list. */
int KivListLength(const struct __List *list);
/* Frees the cells (not the elements); the list is then empty. */
void KivListClear(struct __List *list);

#ifdef __cplusplus
}
#endif

#endif
