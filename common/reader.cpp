// Reader state, and the check of every index the declarations and actions hold once the tables
// are read (a bad number is a syntax error, never a read outside a table).
#include "common/reader.h"

#include <vector>

#include "tessil/hooks.h"

char *TheModuleName = nullptr;
int SequentialFlag = 0;
int InCascFlag = 0;
int NumberOfInstances = 0, NumberOfTypes = 0, NumberOfConstants = 0, NumberOfFunctions = 0,
    NumberOfProcedures = 0, NumberOfSignals = 0, NumberOfImplications = 0, NumberOfExclusions = 0,
    NumberOfVariables = 0, NumberOfTasks = 0, NumberOfExecs = 0, NumberOfHalts = 0, NumberOfActions = 0;
int NumberOfInputOrSensorSignals = 0, NumberOfOutputSignals = 0, NumberOfSensors = 0, NumberOfLocals = 0,
    NumberOfExceptions = 0, NumberOfReturnSignals = 0;
int CompoundActionFlag = 0;
int AcceptSubDagsFlag = 0;
int InitialStateNumber = 1, SinkStateNumber = -1;
int NumberOfSubDags = 0, NumberOfCalls = 0, NumberOfStates = 0, CurrentSubDagIndex = -1;
ListSet *PCurrentListSet = nullptr;
Pragma *PAwaitedPragma = nullptr;
unsigned EquationPragmaKinds = ~0u;

int ProcessActionIndex(int n) {
    Action *action = ActionOfNum(n);
    if (action->IsIgnored()) return 1;
    action->FillPragmaSet(*PCurrentListSet);
    return 0;
}

namespace {

template <class T> bool Filled(const Table<T> *table, const Index &index) {
    return index.IsInteger() && table && table->Get(index.Value());
}

bool IsType(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedType
                            : Filled(TheModulePointer->types, i);
}
bool IsConstant(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedConstant
                            : Filled(TheModulePointer->constants, i);
}
bool IsFunction(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedFunction
                            : Filled(TheModulePointer->functions, i);
}
bool IsProcedure(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedProcedure
                            : Filled(TheModulePointer->procedures, i);
}
bool IsVariable(const Index &i) { return Filled(TheModulePointer->variables, i); }
bool IsSignal(const Index &i) { return Filled(TheModulePointer->signals, i); }
bool IsAction(const Index &i) { return i.IsInteger() && i.Value() >= 0 && i.Value() < NumberOfActions; }
bool IsOptionalAction(const Index &i) { return i.IsUndefined() || IsAction(i); }

bool AllTypes(const IndexList &list) {
    IndexListIterator next(list);
    while (Index *i = next())
        if (!IsType(*i)) return false;
    return true;
}
bool AllVariables(const IndexList &list) {
    IndexListIterator next(list);
    while (Index *i = next())
        if (!IsVariable(*i)) return false;
    return true;
}

// Every index an expression holds, walked with a stack of our own (expressions nest as deep as
// the input says).
bool GoodExpression(const Expression *root) {
    std::vector<const Expression *> stack;
    if (root) stack.push_back(root);
    while (!stack.empty()) {
        const Expression *e = stack.back();
        stack.pop_back();
        if (e->IsConstantExpression()) {
            if (!IsConstant(static_cast<const ConstantExpression *>(e)->GetIndex())) return false;
        } else if (e->IsSensorExpression()) {
            const Index &s = static_cast<const SensorExpression *>(e)->GetIndex();
            if (!IsSignal(s) || !IsVariable(SignalOfIndex(s)->variable)) return false;
        } else if (e->IsVariableExpression()) {
            if (!IsVariable(static_cast<const VariableExpression *>(e)->GetIndex())) return false;
        } else if (e->IsFunctionCallExpression()) {
            auto call = static_cast<const FunctionCallExpression *>(e);
            if (!IsFunction(call->GetFunctionIndex())) return false;
            for (const Expression *argument : call->Arguments()) stack.push_back(argument);
        } else if (e->IsReferenceExpression()) {
            stack.push_back(&static_cast<const ReferenceExpression *>(e)->Referred());
        }
    }
    return true;
}

bool GoodExpressions(const ExpressionList *list) {
    if (!list) return true;
    for (const Expression *e : *list)
        if (!GoodExpression(e)) return false;
    return true;
}

bool GoodBody(const ActionBody *b) {
    if (auto call = dynamic_cast<const Call *>(b)) return AllVariables(call->References()) && GoodExpressions(call->values);
    if (auto combine = dynamic_cast<const Combine *>(b))
        return IsVariable(SignalOfIndex(combine->signal)->variable) && GoodExpression(combine->expression);
    if (auto test = dynamic_cast<const If *>(b)) return GoodExpression(test->expression);
    return true;
}

}  // namespace

bool CheckModuleReferences(const char *&what) {
    Module *m = TheModulePointer;
    // Only the entries read are walked: a declared count costs nothing here.
    what = "bad type declaration";
    // A user type's first index is its assignment procedure, which assignments of the type call.
    if (!AllEntries(m->types, [](Type *t) { return !t->auxiliary[0].IsDefined() || IsProcedure(t->auxiliary[0]); }))
        return false;
    what = "bad type number";
    if (!AllEntries(m->constants, [](Constant *c) { return IsType(c->type); }) ||
        !AllEntries(m->functions, [](Function *f) { return AllTypes(f->arguments) && IsType(f->result); }) ||
        !AllEntries(m->procedures, [](Procedure *p) { return AllTypes(p->references) && AllTypes(p->values); }) ||
        !AllEntries(m->tasks, [](Task *t) { return AllTypes(t->references) && AllTypes(t->values); }) ||
        !AllEntries(m->variables, [](Variable *v) { return IsType(v->type); }))
        return false;

    what = "bad signal declaration";
    if (!AllEntries(m->signals, [](Signal *s) {
            if (!s->pure && !IsVariable(s->variable)) return false;
            if (s->multiple && !IsFunction(s->combine)) return false;
            if (s->boolean.IsDefined() && !IsVariable(s->boolean)) return false;
            return IsOptionalAction(s->inputAction) && IsOptionalAction(s->outputAction);
        }))
        return false;

    what = "bad expression";
    if (!AllEntries(m->constants, [](Constant *c) { return GoodExpression(c->value); }) ||
        !AllEntries(m->variables, [](Variable *v) { return GoodExpression(v->initialValue); }) ||
        !AllEntries(m->execs, [](Exec *e) { return AllVariables(e->references) && GoodExpressions(e->values); }))
        return false;

    what = "bad action";
    return AllEntries(m->actions, [](Action *a) {
        for (const ActionBody *b = a->First(); b; b = b->next)
            if (!GoodBody(b)) return false;
        return true;
    });
}

void ReaderError(const char *text) { yyerror(text); }
