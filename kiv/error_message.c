/* The simulator's last-error text. */
#include "kiv/error_message.h"

#include <stdio.h>

static char last_error[KIV_ERROR_MESSAGE_SIZE];

void KivSetErrorMessage(const char *text) { snprintf(last_error, sizeof last_error, "%s", text ? text : ""); }

char *KivLastErrorMessage(void) { return last_error; }
