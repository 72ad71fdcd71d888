/*
 * Detects variables used from concurrent parallel branches. A read conflicts with writes, a write
 * with reads and writes, so two reads never clash. A conflict is an error, or just a warning when
 * shared_var is set.
 */
#include "front/shared_var.h"

#include "front/check.h"
#include "front/env_tables.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/symbol_variable.h"

static void CheckShared(VariableSymbol *variable, Identifier *name, OccurrenceIdentification conflict,
                        OccurrenceIdentification use) {
    ParallelBranchId &here = environment->parallel_branch;
    if (variable->HasConcurentOccurrence(here, conflict)) {
        if (shared_var) {
            tc_Warning_SharedVariable(name->GetTextPointer(), name);
        } else {
            tc_error_SharedVariable(name->GetTextPointer(), name);
            type_check_ok = 0;
        }
    }
    // Recorded after the test and even after a conflict, so later uses are compared with this one.
    variable->AddOccurrence(here, use);
}

void CheckSharedRead(VariableSymbol *variable, Identifier *name) {
    CheckShared(variable, name, WriteOccurrence, ReadOccurrence);
}

void CheckSharedWrite(VariableSymbol *variable, Identifier *name) {
    CheckShared(variable, name, ReadOrWriteOccurrence, WriteOccurrence);
}
