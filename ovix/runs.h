// The two batch runs and the counts they print.
#pragma once

#include "ovix/options.h"
#include "ovix/ovix_fsm.h"

namespace ovix {

// 1 when the machine cannot be built, else 0.
int RunBrefaProcessor(const Settings &settings);
int RunPrewlProcessor(const Settings &settings);

void PrintReachableStateNumber(OvixFsm *fsm);
void PrintStateStatus(OvixFsm *fsm, Vzz_Bdd set, const char *name);

}  // namespace ovix
