// The expressions of blesk's model: the data expressions of declarations and actions, and the
// equation expressions of wires (an equation's slot, a constant wire, an action's call). Built by
// the reader, never changed but for the calling equation the equations record in them.
//
// They derive from the object-code model's Expression so that the shared declaration classes
// (a constant's value) hold them; they take their room from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>
#include <ostream>
#include <vector>

#include "common/expression.h"
#include "tessil/index.h"

namespace blesk {

class Action;
class Module;
class IntSet;
class SensorSignal;
class Variable;

enum ExpressionKind {
    IntegerExpressionKind = 0, FloatExpressionKind, DoubleExpressionKind, StringExpressionKind,
    ConstantExpressionKind, SensorExpressionKind, VariableExpressionKind, FunctionCallExpressionKind,
    ReferenceExpressionKind, WireExpressionKind, PredefinedWireExpressionKind, ActionExpressionKind,
    TemporaryExpressionKind
};

class Expression : public ::Expression {
public:
    static void *operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void *p) { ::operator delete(p); }

    explicit Expression(ExpressionKind kind) : kind(kind) {}
    ExpressionKind Kind() const { return kind; }

    int IsIntegerExpression() const override { return kind == IntegerExpressionKind; }
    int IsStringExpression() const override { return kind == StringExpressionKind; }
    int IsFloatExpression() const override { return kind == FloatExpressionKind; }
    int IsDoubleExpression() const override { return kind == DoubleExpressionKind; }
    int IsConstantExpression() const override { return kind == ConstantExpressionKind; }
    int IsSensorExpression() const override { return kind == SensorExpressionKind; }
    int IsVariableExpression() const override { return kind == VariableExpressionKind; }
    int IsFunctionCallExpression() const override { return kind == FunctionCallExpressionKind; }
    int IsReferenceExpression() const override { return kind == ReferenceExpressionKind; }

    // Equation expressions only; the others report an internal error.
    virtual int IsNegative() const;
    virtual void Print(std::ostream &os) const;
    virtual void SetCallingEquation(const Index &equation);
    virtual Index GetInstanceIndex() const;
    virtual Index GetEquationIndex() const;
    virtual const char *NameOfWireExpression() const;

private:
    ExpressionKind kind;
};

using ExpressionList = std::vector<Expression *>;

class IntegerExpression : public Expression {
public:
    explicit IntegerExpression(int value) : Expression(IntegerExpressionKind), value(value) {}
    int Value() const { return value; }
    void Print(std::ostream &os) const override { os << value; }

private:
    int value;
};

// The literal texts: a real number as written ("f" and a leading "-" included), a string without
// its quotes.
class TextExpression : public Expression {
public:
    TextExpression(ExpressionKind kind, const char *text) : Expression(kind), text(text) {}
    const char *Text() const { return text; }

private:
    const char *text;
};

class FloatExpression : public TextExpression {
public:
    explicit FloatExpression(const char *text) : TextExpression(FloatExpressionKind, text) {}
};

class DoubleExpression : public TextExpression {
public:
    explicit DoubleExpression(const char *text) : TextExpression(DoubleExpressionKind, text) {}
};

class StringExpression : public TextExpression {
public:
    explicit StringExpression(const char *text) : TextExpression(StringExpressionKind, text) {}
};

class ConstantExpression : public Expression {
public:
    explicit ConstantExpression(const Index &constant) : Expression(ConstantExpressionKind), constant(constant) {}
    const Index &ConstantIndex() const { return constant; }

private:
    Index constant;
};

class SensorExpression : public Expression {
public:
    explicit SensorExpression(SensorSignal *sensor) : Expression(SensorExpressionKind), sensor(sensor) {}
    SensorSignal *Sensor() const { return sensor; }

private:
    SensorSignal *sensor;
};

class VariableExpression : public Expression {
public:
    explicit VariableExpression(Variable *variable) : Expression(VariableExpressionKind), variable(variable) {}
    Variable *GetVariable() const { return variable; }
    int VarKind() const;

private:
    Variable *variable;
};

class FunctionCallExpression : public Expression {
public:
    FunctionCallExpression(const Index &function, ExpressionList arguments)
        : Expression(FunctionCallExpressionKind), function(function), arguments(std::move(arguments)) {}
    const Index &FunctionIndex() const { return function; }
    const ExpressionList &Arguments() const { return arguments; }

protected:
    Index function;
    ExpressionList arguments;
};

// The and and or of equation wires: each argument learns the calling equation.
class BooleanFunctionCallExpression : public FunctionCallExpression {
public:
    using FunctionCallExpression::FunctionCallExpression;
    void SetCallingEquation(const Index &equation) override;
};

class AndExpression : public BooleanFunctionCallExpression {
public:
    explicit AndExpression(ExpressionList arguments)
        : BooleanFunctionCallExpression(BooleanAndFunctionIndex, std::move(arguments)) {}
};

class OrExpression : public BooleanFunctionCallExpression {
public:
    explicit OrExpression(ExpressionList arguments)
        : BooleanFunctionCallExpression(BooleanOrFunctionIndex, std::move(arguments)) {}
};

class ReferenceExpression : public Expression {
public:
    ReferenceExpression(Expression *record, const char *field)
        : Expression(ReferenceExpressionKind), record(record), field(field) {}
    Expression *Record() const { return record; }
    const char *Field() const { return field; }

private:
    Expression *record;
    const char *field;
};

// The operands of equations: a negation mark and the equation that uses them.
class EquationExpression : public Expression {
public:
    explicit EquationExpression(ExpressionKind kind) : Expression(kind) {}
    int IsNegative() const override { return negated; }
    // A second negation mark leaves the expression negated.
    void Negate() { negated = 1; }
    void SetCallingEquation(const Index &equation) override { calling = equation; }
    Index GetInstanceIndex() const override { return Index(); }
    const Index &CallingEquationIndex() const { return calling; }
    // Of a wire, the calls its value depends on; of an action call, the calls it must follow.
    // Made by the dependency analysis; null before.
    IntSet *ActionCallsSet() const { return actionCalls; }
    void SetActionCallsSet(IntSet *set) { actionCalls = set; }

protected:
    int negated = 0;
    Index calling;
    IntSet *actionCalls = nullptr;
};

// The equation in slot n of the module's equation table, looked up when asked (a wire may name an
// equation read later).
class WireExpression : public EquationExpression {
public:
    WireExpression(const Module &module, int slot)
        : EquationExpression(WireExpressionKind), module(&module), slot(slot) {}
    int Slot() const { return slot; }
    Index GetInstanceIndex() const override;
    Index GetEquationIndex() const override;
    const char *NameOfWireExpression() const override;
    void Print(std::ostream &os) const override { os << NameOfWireExpression(); }

private:
    const Module *module;
    int slot;
};

// A constant wire: "$1" is 1, every other predefined wire 0.
class PredefinedWireExpression : public EquationExpression {
public:
    PredefinedWireExpression(const Module &module, int number)
        : EquationExpression(PredefinedWireExpressionKind), module(&module), value(number == 1 ? 1 : 0) {}
    int Value() const { return value; }
    // True when the wire stands for constant 0.
    int IsNegative() const override { return negated == value; }
    Index GetInstanceIndex() const override;
    const char *NameOfWireExpression() const override;
    void Print(std::ostream &os) const override { os << NameOfWireExpression(); }

private:
    const Module *module;
    int value;
};

class ActionExpression : public EquationExpression {
public:
    ActionExpression(int call, Action *action) : EquationExpression(ActionExpressionKind), call(call), action(action) {}
    // A copy sharing the call number, the action and the calling equation, not negated.
    ActionExpression(const ActionExpression &other);
    int NumCall() const { return call; }
    Action *GetAction() const { return action; }
    void Print(std::ostream &os) const override;
    // The pragmas of the calling equation, each after a blank.
    void PrintEquationPragma(std::ostream &os) const;

private:
    int call;
    Action *action;
};

// A text the writers print as it stands.
class TemporaryExpression : public Expression {
public:
    explicit TemporaryExpression(const char *text) : Expression(TemporaryExpressionKind), text(text) {}
    int IsNegative() const override { return 0; }
    void Print(std::ostream &os) const override { os << text; }

private:
    const char *text;
};

std::ostream &operator<<(std::ostream &os, const Expression *expression);

}  // namespace blesk
