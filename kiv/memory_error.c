/* The end of the process after a failed allocation in the simulator. */
#include <stdio.h>
#include <stdlib.h>

#include "kiv/simulation_library.h"

void __MemoryError(void) {
    perror("Memory");
    exit(1);
}
