/*
 * Gathers the variables that evaluating an expression reads, and manages the arena slots of
 * expression lists. A call asks its argument list, which asks its elements in turn; the recursion
 * ends at variables, sensors and the kinds that keep the base class's empty list. Each level gets
 * a new list from the one below.
 */
#include "common/expression.h"

#include "common/module.h"

const ConstantExpression FalseInitialValue(FalseConstantIndex);
const ConstantExpression TrueInitialValue(TrueConstantIndex);

IndexList *VariableExpression::ReadVariableList() const {
    // A signal's presence flag is no data the expression reads.
    if (VariableOfIndex(index)->sigBool.IsDefined()) return new IndexList;
    return new IndexList(index);
}

IndexList *SensorExpression::ReadVariableList() const {
    return new IndexList(SignalOfIndex(index)->variable);
}

IndexList *FunctionCallExpression::ReadVariableList() const {
    // The boolean and / or evaluate their first operand for sure; only that one counts.
    if ((function == BooleanAndFunctionIndex || function == BooleanOrFunctionIndex) && !arguments.Empty())
        return arguments.Nth(0)->ReadVariableList();
    return arguments.ReadVariableList();
}

ExpressionList::ExpressionList(Expression *const *first, int count) {
    // Items stay null and the capacity zero, so a later Append goes through Grow.
    if (count <= 0) return;
    items = static_cast<Expression **>(tessil::ArenaAllocatePacked(std::size_t(count) * sizeof(Expression *)));
    for (int i = 0; i < count; ++i) items[i] = first[i];
    length = capacity = count;
}

void ExpressionList::Grow() {
    // Capacities run 2, 4, 8; doubling alone would never leave zero.
    int grown = capacity ? 2 * capacity : 2;
    auto larger = static_cast<Expression **>(tessil::ArenaAllocatePacked(std::size_t(grown) * sizeof(Expression *)));
    for (int i = 0; i < length; ++i) larger[i] = items[i];
    items = larger;
    capacity = grown;
}

IndexList *ExpressionList::ReadVariableList() const {
    IndexList *list = new IndexList;
    for (Expression *e : *this) {
        IndexList *one = e->ReadVariableList();
        list->Concat(*one);
        delete one;
    }
    return list;
}
