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
    if ((function == BooleanAndFunctionIndex || function == BooleanOrFunctionIndex) && !arguments->Empty())
        return arguments->Nth(0)->ReadVariableList();
    return arguments->ReadVariableList();
}

IndexList *ExpressionList::ReadVariableList() const {
    IndexList *list = new IndexList;
    for (Expression *e : items) {
        IndexList *one = e->ReadVariableList();
        list->Concat(*one);
        delete one;
    }
    return list;
}
