// The sorted equations of blesk's model (wires, action calls under a condition, registers) and the
// table that holds them by number.
#pragma once

#include <memory>
#include <vector>

#include "common/module.h"

#include "blesk/expression.h"
#include "tessil/index.h"
#include "tessil/pragma.h"
#include "tessil/pragma_list.h"

namespace blesk {

class IntSet;
class Module;

class Equation {
public:
    // An equation of the module, in the given instance.
    Equation(const Module &module, const Index &index, const Index &instance, PragmaList *pragmas)
        : module(&module), index(index), pragmas(pragmas), instance(instance) {}
    virtual ~Equation() = default;
    Equation(const Equation &) = delete;
    Equation &operator=(const Equation &) = delete;

    virtual Index GetEquationIndex() const { return index; }
    virtual Index GetInstanceIndex() const { return instance; }
    virtual int IsActionEquation() const { return 0; }
    // Gives the equation's number to the expressions it uses.
    virtual void SetCallingEquation() const = 0;
    // Registers only; an internal error on the other kinds.
    virtual Index GetHaltOfRegister() const;
    virtual int GetInitialValue() const;
    // The net the equation defines.
    virtual const char *Name() const { return GetPragmaName(); }
    virtual const char *NameOfWireExpression() const { return Name(); }

    // The identifier of the "name:" pragma, or a fresh net drawn on the first request and kept.
    const char *GetPragmaName() const;
    // The "incarn:" pragma; when there is none, a warning (when warn is set: -W) and a new one of
    // values 0.
    IncarnPragma *GetIncarnPragma(bool warn);
    PragmaList *Pragmas() const { return pragmas; }
    // The calls the equation's value depends on (of an action equation, its own call); null until
    // the dependency analysis makes it.
    IntSet *actionCalls = nullptr;

protected:
    const Module *module;
    mutable const char *name = nullptr;
    Index index;
    PragmaList *pragmas;
    Index instance;
};

class WireEquation : public Equation {
public:
    WireEquation(const Module &module, const Index &index, const Index &instance, Expression *expression,
                 PragmaList *pragmas)
        : Equation(module, index, instance, pragmas), expression(expression) {}
    Expression *GetExpression() const { return expression; }
    void SetCallingEquation() const override;

private:
    Expression *expression;
};

class ActionEquation : public Equation {
public:
    ActionEquation(const Module &module, const Index &index, const Index &instance, ActionExpression *action,
                   Expression *condition, PragmaList *pragmas)
        : Equation(module, index, instance, pragmas), action(action), condition(condition) {}
    // That of the condition.
    Index GetEquationIndex() const override { return LastCondition()->GetEquationIndex(); }
    int IsActionEquation() const override { return 1; }
    // The action's call wire.
    const char *Name() const override;
    const char *NameOfWireExpression() const override { return LastCondition()->NameOfWireExpression(); }
    void SetCallingEquation() const override;
    ActionExpression *GetActionExpression() const { return action; }
    Expression *GetCondition() const { return condition; }

private:
    // The condition, or when it reads another action equation, that one's, and so on: followed
    // in a loop, since such a chain may be as long as the table. Each condition reads an earlier
    // equation or a register (the reader sees to it), so the chain ends.
    const Expression *LastCondition() const;

    ActionExpression *action;
    Expression *condition;
};

class RegisterEquation : public Equation {
public:
    RegisterEquation(const Module &module, const Index &index, const Index &instance, int initialValue,
                     Expression *input, const Index &halt, PragmaList *pragmas)
        : Equation(module, index, instance, pragmas), initialValue(initialValue), input(input), halt(halt) {}
    Index GetHaltOfRegister() const override { return halt; }
    int GetInitialValue() const override { return initialValue; }
    Expression *GetInput() const { return input; }
    void SetCallingEquation() const override;

private:
    int initialValue;
    Expression *input;
    Index halt;
};

class EquationTable {
public:
    explicit EquationTable(int size) { Create(size); }
    EquationTable(const EquationTable &) = delete;
    EquationTable &operator=(const EquationTable &) = delete;

    // Only the slots up to the highest number stored take memory, whatever the size.
    void Create(int n) { slots = std::make_unique<::Table<Equation>>(n); }
    void SetNumberOfRegisters(int r) { registers = r; }
    // The equation in slot i; outside the table or an empty slot is an internal error.
    Equation &operator[](int i) const;
    // The equation of slot i, null when it is outside the table or empty.
    Equation *Get(int i) const { return i >= 0 && i < GetSize() ? slots->Get(i) : nullptr; }
    // Stores the equation in the slot of its number (which must be in the table).
    EquationTable &operator+=(Equation *equation);
    int GetSize() const { return slots->Count(); }
    int GetNumberOfRegisters() const { return registers; }
    int GetNumberOfRealWires() const { return GetSize() - registers; }

private:
    std::unique_ptr<::Table<Equation>> slots;
    int registers = 0;
};

}  // namespace blesk
