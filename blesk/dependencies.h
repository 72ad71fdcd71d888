// The order of the action calls in soft mode: which earlier calls each call must follow. Two calls
// are ordered when they call one action or two actions in conflict on a variable (one writes what
// the other reads or writes); a call also follows the calls its condition, and the arguments to its
// left in an and or an or, depend on. Each call keeps only its direct dependencies: those that
// follow through another one are dropped.
#pragma once

#include <vector>

#include "blesk/module.h"

namespace blesk {

// Fills the dependency set of every call of the list (their call numbers are 0 to nCalls-1, in
// list order), with the variable sets of the module's actions and the call sets of its equations on
// the way. The module has an action table.
void ComputeDependencies(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls,
                         const Module &module);

}  // namespace blesk
