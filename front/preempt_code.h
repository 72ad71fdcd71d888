// Shared pieces of the code of parallels, preemptions, traps and tasks.
//
// A synchroniser scope pushes the reference of its Parallel or Endscope statement on
// psel_father_idx_ref_stack; every Exit statement of the scope targets the top. A trap records the
// depth its body is coded with, so that an exit can tell how many scopes it leaves.
#pragma once

#include "front/code.h"

class ExceptionSymbol;

// The trap depth of a trap's body, recorded when the trap is coded.
void SetTrapDepth(ExceptionSymbol *trap, unsigned depth);
// 0 for a trap never coded (only reached by an exit outside its trap, which checking rejects).
unsigned TrapDepth(ExceptionSymbol *trap);

// A reference neither bound nor aliased yet.
bool IsUnset(front::TableIndexRef *ref);
