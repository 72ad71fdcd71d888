/* The simulator's last-error text. */
#include "kiv/error_message.h"

#include <stdlib.h>
#include <string.h>

#include "kiv/simulation_library.h"

static char empty[1];
static char *last_error = empty;

void KivSetErrorMessage(const char *text) {
    /* The text may be the kept one itself. */
    const size_t length = text ? strlen(text) : 0;
    char *copy = malloc(length + 1);
    if (!copy) __MemoryError();
    if (length) memcpy(copy, text, length);
    copy[length] = '\0';
    if (last_error != empty) free(last_error);
    last_error = copy;
}

char *KivLastErrorMessage(void) { return last_error; }
