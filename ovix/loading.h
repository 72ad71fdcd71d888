// Bringing a circuit into the verifier: reading the netlist, building its machine and making it the
// current one, and telling the interface which signals it has.
#pragma once

#include <cstdio>

#include "ovix/ovix_fsm.h"

namespace ovix {

// The current machine; none before the first load.
extern OvixFsm *TheOvixFsmPtr;

// True for the failure of a command the user aborted.
bool IsUserAbort(const Vzz_Failure &failure);

// Reads a blif netlist; none when the reader refuses it (it has said why on standard error),
// including the errors the kit's reader ends through its failure path.
Vzz_NetworkStruct *ReadNetlist(std::FILE *in);

// Reads file (".blif", or ".bddf": a saved machine, with its reachable states when it holds them), builds its machine with the input care set
// of relationFile (may be none) and makes it current. 0 on success; 1 after reporting a failure, the
// current machine unchanged.
int InitialiseOvixFsm(int processor, const char *file, const char *relationFile);

}  // namespace ovix
