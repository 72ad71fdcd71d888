/* The input events of the command language and their checks. */
#include "kiv/input_list.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "kiv/simulation_library.h"
#include "kiv/text.h"

/* Checks an input event against the current module and gathers the complaints in one growing text.
   KivCheckInputList looks each name up among the inputs first and then among the returns, marks
   the signal present and tests its value; the relation check works on those marks, so it comes
   after the whole list. Complaints pass through Add into a static buffer that checkErrorMessage
   exposes, so a new check overwrites the text of the one before. Until the first complaint
   checkErrorMessage points to this empty string. */
static char no_message[1];
char *checkErrorMessage = no_message;

void KivValueCellInit(__ValueCell *cell, char *value) { KivCellInit(cell, value); }
void KivValueListInit(__ValueList *list, char *value) { KivListInit(list, value); }
__ValueList *KivValueListAppend(__ValueList *list, char *value) { return KivListAppend(list, value); }
int KivValueListLength(__ValueList *list) { return KivListLength(list); }

void KivInputCellInit(__InputCell *cell, struct __Input *input) { KivCellInit(cell, input); }
void KivInputListInit(__InputList *list, struct __Input *input) { KivListInit(list, input); }
__InputList *KivInputListAppend(__InputList *list, struct __Input *input) { return KivListAppend(list, input); }
int KivInputListLength(__InputList *list) { return KivListLength(list); }

/* The pointers are stored as they are, so name, value and reference_values must stay valid as long
   as the record is used. */
void KivInputInit(struct __Input *input, char *name, char *value, __ValueList *reference_values) {
    input->name = name;
    input->reference_values = reference_values;
    input->reserved[0] = input->reserved[1] = 0;
    input->cleared = 0;
    input->value = value;
}

int KivInputPure(struct __Input *input) { return input->value == NULL; }

int KivContainsOnlySensors(__InputList *list) {
    (void)list;
    return 0;
}

void KivCallInputFunctions(__InputList *list) { (void)list; }
void KivShowInputList(__InputList *list) { (void)list; }

/* The messages grow with the names and values they quote. */
static char *message = NULL;
static size_t message_size = 0, used = 0;

/* The length so far is also the offset handed to the formatter, so calls append: after a first
   text of 10 characters the next one starts at offset 10. A zero or negative length changes
   neither the offset nor the public pointer. */
__attribute__((format(printf, 1, 2))) static void Add(const char *format, ...) {
    va_list arguments;
    int length;
    va_start(arguments, format);
    length = KivFormatGrowing(&message, &message_size, used, format, arguments);
    va_end(arguments);
    if (length <= 0) return;
    used += (size_t)length;
    /* The formatter gets the address of message and may replace the buffer as it grows, so the
       public pointer is refreshed after each addition. */
    checkErrorMessage = message;
}

static const char *const CommandWords[] = {"reset", "return", "trace", "untrace", "help", "show",
                                           "list",  "load",   "all",   "module",  "version"};

static int IsCommandWord(const char *name) {
    size_t k;
    for (k = 0; k < sizeof CommandWords / sizeof CommandWords[0]; ++k)
        if (strcmp(name, CommandWords[k]) == 0) return 1;
    return 0;
}

/* The value tests of one occurrence of an input (returns: 0) or a return (1). */
static int CheckValue(const struct __Input *input, int pure, int (*check)(int, char *), int index, int is_return) {
    const char *name = input->name, *value = input->value;
    /* A value counts as given when its pointer is not NULL, so an empty string for a pure signal
       is refused too. */
    if (pure && value) {
        Add(is_return ? "%s: bad value for pure return %s\n" : "%s: bad value for pure input %s\n", value, name);
        return 0;
    }
    if (!pure && !value) {
        Add(is_return ? "missing value for valued return %s\n" : "missing value for valued input %s\n", name);
        return 0;
    }
    /* The two tests above leave no valued signal without a value, so the type check is not handed
       NULL. */
    if (!pure && !check(index, input->value)) {
        Add(is_return ? "%s: bad return value for return %s\n" : "%s: bad input value for input %s\n", value, name);
        return 0;
    }
    return 1;
}

int KivCheckRelations(void (*add)(void *context, const char *line), void *context) {
    int k, implications = 0, exclusions = 0;
    for (k = 0; k < __NumberOfImplications; ++k) {
        if (__CheckImplication(k)) continue;
        /* The count is tested before it is raised, so the heading comes once: with implications 0
           and 2 broken, add receives the heading and then two texts. */
        if (implications++ == 0) add(context, "Implication error(s):");
        add(context, __ImplicationText(k) ? __ImplicationText(k) : "");
    }
    for (k = 0; k < __NumberOfExclusions; ++k) {
        if (__CheckExclusion(k)) continue;
        if (exclusions++ == 0) add(context, "Exclusion   error(s):");
        add(context, __ExclusionText(k) ? __ExclusionText(k) : "");
    }
    return implications == 0 && exclusions == 0;
}

static void AddLine(void *context, const char *line) {
    (void)context;
    Add("%s\n", line);
}

int KivCheckInputList(__InputList *list) {
    int accepted = 1;
    const __InputCell *cell;
    used = 0;
    if (message) message[0] = '\0';
    /* NULL is accepted here, before the relations are looked at, whereas a list without cells goes
       on to the relation check. */
    if (!list) return 1;
    for (cell = list->first; cell; cell = cell->next) {
        const struct __Input *input = cell->element;
        const char *name = input->name ? input->name : "";
        const int i = __IndexOfInputEntryOfName(name);
        if (i >= 0) {
            __MarkInputAsPresent(i);
            /* The result is combined instead of returned at once, so the loop goes on and one
               check reports the bad records together. */
            accepted &= CheckValue(input, __IsPureInput(i), __CheckInputString, i, 0);
            continue;
        }
        const int r = __IndexOfReturnEntryOfName(name);
        if (r >= 0) {
            __MarkReturnAsPresent(r);
            accepted &= CheckValue(input, __IsPureReturn(r), __CheckReturnString, r, 1);
            continue;
        }
        Add("%s: bad input name\n", name);
        if (!__OldFlag && IsCommandWord(name))
            Add("Input has same name as a quasm command.\nIf it is a command it must be prefixed by \"!\".");
        accepted = 0;
    }
    accepted &= KivCheckRelations(AddLine, NULL);
    /* Signals are marked before their values are tested, so a refusal has to clear inputs and
       returns alike, or those of the refused event would stay present. */
    if (!accepted) {
        __ResetInput();
        __ResetReturn();
    }
    return accepted;
}
