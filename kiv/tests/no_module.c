/* A program whose module table is empty. */
#include "kiv/simulation_interface.h"

int __NumberOfModules = 0;
struct __ModuleEntry *__ModuleTable[1];
