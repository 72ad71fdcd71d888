// Bringing a circuit into the verifier: reading the netlist, building its machine and making it the
// current one, and telling the interface which signals it has.
#pragma once

#include "ovix/ovix_fsm.h"

namespace ovix {

// The current machine; none before the first load.
extern OvixFsm *TheOvixFsmPtr;

// Reads file (".blif"; ".bddf" only in interactive use), builds its machine with the input care set
// of relationFile (may be none) and makes it current. 0 on success; 1 after reporting a failure, the
// current machine unchanged.
int InitialiseOvixFsm(int processor, const char *file, const char *relationFile);

}  // namespace ovix
