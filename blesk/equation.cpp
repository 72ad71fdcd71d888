#include "blesk/equation.h"

#include "blesk/action.h"
#include "blesk/messages.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "tessil/hooks.h"

namespace blesk {

Index Equation::GetHaltOfRegister() const {
    InternalError("equation", __LINE__, "halt of an equation that is no register");
    return Index();
}

int Equation::GetInitialValue() const {
    InternalError("equation", __LINE__, "initial value of an equation that is no register");
    return 0;
}

const char *Equation::GetPragmaName() const {
    if (!name) {
        const char *given = pragmas->GetName();
        // A program may name a signal as the circuit names its nets: the equation then takes a fresh net.
        name = given && !IsSignalNetName(*module, given) ? Form("%s", given) : NewVariableName(*module);
    }
    return name;
}

IncarnPragma *Equation::GetIncarnPragma(bool warn) {
    if (auto *incarn = dynamic_cast<IncarnPragma *>(pragmas->GetPragmaOfKind(Pragma::IncarnPragmaKind)))
        return incarn;
    if (warn) NotIncarnation_Warn(index.Value());
    auto *incarn = new IncarnPragma(0, 0);
    pragmas->Append(incarn);
    return incarn;
}

void WireEquation::SetCallingEquation() const { expression->SetCallingEquation(index); }

const char *ActionEquation::Name() const { return action->GetAction()->CallWireName(index); }

// If equation 7 reads action equation 5, whose condition reads register 2, the result is the wire
// expression that names 2, since 2 is no action equation.
const Expression *ActionEquation::LastCondition() const {
    const Expression *last = condition;
    while (last->Kind() == WireExpressionKind) {
        const Equation &read = module->EquationOfIndex(static_cast<const WireExpression *>(last)->Slot());
        if (!read.IsActionEquation()) break;
        last = static_cast<const ActionEquation &>(read).condition;
    }
    return last;
}

void ActionEquation::SetCallingEquation() const {
    action->SetCallingEquation(index);
    condition->SetCallingEquation(index);
}

void RegisterEquation::SetCallingEquation() const { input->SetCallingEquation(index); }

Equation &EquationTable::operator[](int i) const {
    Equation *equation = Get(i);
    if (!equation) InternalError("equation", __LINE__, "no equation of that number");
    return *equation;
}

EquationTable &EquationTable::operator+=(Equation *equation) {
    // The qualified call gives the number the equation was built with; the virtual one would send
    // an action equation to the slot its condition leads to. A null equation becomes -1 and fails
    // the range test.
    int i = equation ? equation->Equation::GetEquationIndex().Value() : -1;
    if (i < 0 || i >= GetSize()) InternalError("equation", __LINE__, "equation outside the table");
    else slots->Slot(i) = equation;
    return *this;
}

}  // namespace blesk
