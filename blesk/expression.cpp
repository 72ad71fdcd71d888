/*
 * Answers what equations ask of their operands. A wire passes the question to the equation in its
 * slot, a constant wire answers for itself, and kinds that are no operands end in an internal
 * error.
 */
#include "blesk/expression.h"

#include "blesk/action.h"
#include "blesk/equation.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/signal.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// The caller passes its own line, so the report points at the member that was called.
// InternalError ends the run; the returns after it only complete the functions.
void NotAnEquationExpression(int line) { InternalError("expression", line, "not an equation expression"); }

}  // namespace

int Expression::IsNegative() const {
    NotAnEquationExpression(__LINE__);
    return 0;
}

void Expression::Print(std::ostream &) const { NotAnEquationExpression(__LINE__); }

void Expression::SetCallingEquation(const Index &) { NotAnEquationExpression(__LINE__); }

Index Expression::GetInstanceIndex() const {
    NotAnEquationExpression(__LINE__);
    return Index();
}

Index Expression::GetEquationIndex() const {
    NotAnEquationExpression(__LINE__);
    return Index();
}

const char *Expression::NameOfWireExpression() const {
    NotAnEquationExpression(__LINE__);
    return "";
}

int VariableExpression::VarKind() const { return variable->kind; }

// The and or or keeps no calling equation itself; its arguments do.
void BooleanFunctionCallExpression::SetCallingEquation(const Index &equation) {
    for (Expression *argument : arguments) argument->SetCallingEquation(equation);
}

Index WireExpression::GetInstanceIndex() const { return module->EquationOfIndex(slot).GetInstanceIndex(); }
Index WireExpression::GetEquationIndex() const { return module->EquationOfIndex(slot).GetEquationIndex(); }
const char *WireExpression::NameOfWireExpression() const {
    return module->EquationOfIndex(slot).NameOfWireExpression();
}

Index PredefinedWireExpression::GetInstanceIndex() const { return LocalInstance; }

const char *PredefinedWireExpression::NameOfWireExpression() const {
    // Asking for the name also marks that constant as used in the module. A plain wire of value 0
    // and a negated one of value 1 both take the false name.
    if (IsNegative()) {
        FalseWireUsed(*module) = true;
        return FalseName(*module);
    }
    TrueWireUsed(*module) = true;
    return TrueName(*module);
}

ActionExpression::ActionExpression(const ActionExpression &other)
    : EquationExpression(ActionExpressionKind), call(other.call), action(other.action) {
    // The set of calls is shared with the original, not duplicated.
    calling = other.calling;
    actionCalls = other.actionCalls;
}

// The action is printed for its calling equation, so SetCallingEquation comes first.
void ActionExpression::Print(std::ostream &os) const { action->Print(os, calling); }

void ActionExpression::PrintEquationPragma(std::ostream &os) const {
    if (calling.IsUndefined()) return;
    if (PragmaList *pragmas = action->GetModule().EquationOfIndex(calling).Pragmas())
        pragmas->Print(os, " ", nullptr, nullptr);
}

std::ostream &operator<<(std::ostream &os, const Expression *expression) {
    expression->Print(os);
    return os;
}

}  // namespace blesk
