// The order of the action calls in soft mode: which earlier calls each call must follow. Two calls
// are ordered when they call one action or two actions in conflict on a variable (one writes what
// the other reads or writes); a call also follows the calls its condition, and the arguments to its
// left in an and or an or, depend on. Each call keeps only its direct dependencies: those that
// follow through another one are dropped.
#pragma once

#include <functional>
#include <vector>

#include "blesk/module.h"

namespace blesk {

// Fills the dependency set of every call of the list (their call numbers are 0 to nCalls-1, in
// list order), with the variable sets of the module's actions and the call sets of its equations on
// the way. The module has an action table.
void ComputeDependencies(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls,
                         const Module &module);

// Receives each call of the list, in list order, with its final dependencies in increasing order
// (valid during the call only).
using DependencySink = std::function<void(ActionExpression &, const std::vector<int> &)>;

// The same, handing each call's final set to sink instead of keeping it: the call's set is left
// to what its condition holds.
void ComputeDependencies(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls,
                         const Module &module, const DependencySink &sink);

}  // namespace blesk
