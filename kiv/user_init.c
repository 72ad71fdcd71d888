/* The user's initialisation hook, called first by the simulator's entry. This one does nothing; a
 * userInit of the user's own, linked before the library, replaces it (nothing else lives in this
 * object, so the linker never needs it then). */
#include "kiv/user_init.h"

void userInit(void) {}
