/* The input events of the command language: lists of input records and their check against the
 * current module (every name an input or return signal, values where the signal is valued and
 * acceptable to its type, the input relations holding). */
#ifndef ZEMBRIL_KIV_INPUT_LIST_H
#define ZEMBRIL_KIV_INPUT_LIST_H

#include "kiv/lists.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __ListCell __ValueCell;
typedef struct __List __ValueList;
typedef struct __ListCell __InputCell;
typedef struct __List __InputList;

/* One occurrence of a signal in an input event. */
struct __Input {
    char *name;
    __ValueList *reference_values; /* values of the exec's reference arguments, for a return */
    int reserved[2];               /* neither set nor read */
    int cleared;                   /* 0 at creation */
    char *value;                   /* NULL for a pure occurrence */
};

void KivValueCellInit(__ValueCell *cell, char *value);
void KivValueListInit(__ValueList *list, char *value);
__ValueList *KivValueListAppend(__ValueList *list, char *value);
int KivValueListLength(__ValueList *list);

void KivInputCellInit(__InputCell *cell, struct __Input *input);
void KivInputListInit(__InputList *list, struct __Input *input);
__InputList *KivInputListAppend(__InputList *list, struct __Input *input);
int KivInputListLength(__InputList *list);

void KivInputInit(struct __Input *input, char *name, char *value, __ValueList *reference_values);
int KivInputPure(struct __Input *input);

/* The messages of the last check, whole whatever their length; emptied by each check. */
extern char *checkErrorMessage;

/* 1 when the event may be performed: its inputs and returns are then marked present. 0 when it is
 * refused: checkErrorMessage says why and no mark is left. No list is an empty event. */
int KivCheckInputList(__InputList *list);

/* Checks the input relations over the inputs and returns marked present: each broken one is
 * given to add as a line (without its line break), under a heading line per kind ("Implication
 * error(s):", then "Exclusion   error(s):"). 1 when all hold. */
int KivCheckRelations(void (*add)(void *context, const char *line), void *context);

/* Entry points of the text simulator that do nothing here. */
int KivContainsOnlySensors(__InputList *list);
void KivCallInputFunctions(__InputList *list);
void KivShowInputList(__InputList *list);

#ifdef __cplusplus
}
#endif

#endif
