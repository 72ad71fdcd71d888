/*
 * Implements the module's ownership of its tables, the numbering of action calls and the lookups
 * by index. The Find methods answer null for an entry that is not there, while EquationOfIndex and
 * RootInstance are for callers that count on one and report an internal error when the table is
 * missing.
 */
#include "blesk/module.h"

#include "tessil/hooks.h"

namespace blesk {

const Index LocalInstance = Index::Make(-3, Index::Integer);

namespace {

// A numbered index of a table of the module; null for predefined or undefined ones.
template <class T> T *Find(const ::Table<T> *table, const Index &index) {
    if (!table || !index.IsInteger()) return nullptr;
    return table->Get(index.Value());
}

}  // namespace

// Tables that were never set are still null, and deleting null does nothing, so a partly filled
// module can be destroyed too.
Module::~Module() {
    delete instances;
    delete types;
    delete constants;
    delete functions;
    delete procedures;
    delete tasks;
    delete execs;
    delete signals;
    delete implications;
    delete exclusions;
    delete variables;
    delete actions;
    delete halts;
    delete equations;
    delete counters;
}

// Two uses of one presence test give two objects with one call number. If the first use gets 5,
// the second is a copy with 5, is not added to actionExpressions, and the next new call gets 6.
ActionExpression *Module::NewActionExpression(Action *action) {
    bool present = action->Kind() == PresentKind;
    if (present) {
        auto earlier = presentTests.find(action->GetIndex().Value());
        if (earlier != presentTests.end()) return new ActionExpression(*earlier->second);
    }
    auto *expression = new ActionExpression(actionCalls++, action);
    actionExpressions.push_back(expression);
    if (present) presentTests.emplace(action->GetIndex().Value(), expression);
    return expression;
}

Signal *Module::FindSignal(const Index &index) const { return Find(signals, index); }
Variable *Module::FindVariable(const Index &index) const { return Find(variables, index); }
::Constant *Module::FindConstant(const Index &index) const { return Find(constants, index); }
Exec *Module::FindExec(const Index &index) const { return Find(execs, index); }
Action *Module::FindAction(int n) const { return actions ? actions->Get(n) : nullptr; }

Equation &Module::EquationOfIndex(int n) const {
    if (!equations) InternalError("module", 64, "no equation table");
    return (*equations)[n];
}

Equation &Module::EquationOfIndex(const Index &index) const { return EquationOfIndex(int(index)); }

Instance &Module::RootInstance() const {
    // A missing table and an empty root slot both end as null here, so one check covers them.
    Instance *root = instances ? instances->Get(instances->root.Value()) : nullptr;
    if (!root) InternalError("instance", 100, "no root instance");
    return *root;
}

}  // namespace blesk
