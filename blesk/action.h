// Actions of blesk's model and their bodies, one class per kind. Outside soft mode the tests and
// the calls are checked as they are built: only counter patterns can become hardware.
#pragma once

#include <ostream>

#include "blesk/expression.h"
#include "blesk/int_set.h"
#include "tessil/index.h"
#include "tessil/pragma.h"
#include "tessil/pragma_list.h"

namespace blesk {

class Action;
class Equation;
class Module;
class Counter;
class Signal;
class Variable;

enum ActionKind {
    NoActionKind = 0, GotoKind, PresentKind, OutputKind, CallKind, CombineKind, ResetKind, IfKind, DszKind,
    StartKind, KillKind, ReturnKind, SuspendKind, ActivateKind
};

class ActionBody {
public:
    explicit ActionBody(ActionKind kind = NoActionKind) : kind(kind) {}
    virtual ~ActionBody() = default;
    ActionBody(const ActionBody &) = delete;
    ActionBody &operator=(const ActionBody &) = delete;

    ActionKind Kind() const { return kind; }
    Action *GetAction() const { return action; }
    void SetAction(Action *owner) { action = owner; }
    Index GetActionIndex() const;

    // ReturnWireName for if and dsz tests, CallWireName for the others.
    virtual void Print(std::ostream &os, const Index &equation) const;
    // The net that calls the action from that equation.
    virtual const char *CallWireName(const Index &equation) const;
    // The net that answers a test; an internal error for the other kinds.
    virtual const char *ReturnWireName(const Index &equation) const;
    // Outside soft mode, the check that the body fits the hardware patterns; the run ends on a
    // body that does not.
    virtual void CheckValidPureAction() {}

protected:
    // The equation of the module with that number.
    const Equation &CallingEquation(const Index &equation) const;

    ActionKind kind;
    Action *action = nullptr;
};

class Goto : public ActionBody {
public:
    Goto() : ActionBody(GotoKind) {}
};

class Present : public ActionBody {
public:
    explicit Present(Signal *signal) : ActionBody(PresentKind), signal(signal) {}
    Signal *GetSignal() const { return signal; }
    const char *CallWireName(const Index &equation) const override;

private:
    Signal *signal;
};

class Output : public ActionBody {
public:
    explicit Output(Signal *signal) : ActionBody(OutputKind), signal(signal) {}
    Signal *GetSignal() const { return signal; }
    const char *CallWireName(const Index &equation) const override;

private:
    Signal *signal;
};

class Call : public ActionBody {
public:
    // The reference variables must all be in the module's table.
    Call(const Index &procedure, const IndexList &references, ExpressionList values)
        : ActionBody(CallKind), procedure(procedure), references(references, 1), values(std::move(values)) {}
    const Index &ProcedureIndex() const { return procedure; }
    const IndexList &References() const { return references; }
    const ExpressionList &Values() const { return values; }
    int IsStatusVariable() const { return statusVariable; }
    Counter *GetCounter() const { return counter; }
    void CheckValidPureAction() override;

private:
    int statusVariable = 0;
    Index procedure;
    IndexList references;
    ExpressionList values;
    Counter *counter = nullptr;
};

class Combine : public ActionBody {
public:
    Combine(Signal *signal, Expression *expression) : ActionBody(CombineKind), signal(signal), expression(expression) {}
    Signal *GetSignal() const { return signal; }
    Expression *GetExpression() const { return expression; }

private:
    Signal *signal;
    Expression *expression;
};

class Reset : public ActionBody {
public:
    explicit Reset(Variable *variable) : ActionBody(ResetKind), variable(variable) {}
    Variable *GetVariable() const { return variable; }

private:
    Variable *variable;
};

class If : public ActionBody {
public:
    explicit If(Expression *expression) : ActionBody(IfKind), expression(expression) {}
    Expression *GetExpression() const { return expression; }
    Counter *GetCounter() const { return counter; }
    void Print(std::ostream &os, const Index &equation) const override;
    const char *CallWireName(const Index &equation) const override;
    const char *ReturnWireName(const Index &equation) const override;
    void CheckValidPureAction() override;

private:
    Expression *expression;
    Counter *counter = nullptr;
};

class Dsz : public ActionBody {
public:
    // The variable counted down, and its counter (none when the variable is no counter).
    explicit Dsz(Variable *variable);
    Variable *GetVariable() const { return variable; }
    Counter *GetCounter() const { return counter; }
    void Print(std::ostream &os, const Index &equation) const override;
    const char *CallWireName(const Index &equation) const override;
    const char *ReturnWireName(const Index &equation) const override;

private:
    Variable *variable;
    Counter *counter;
};

// Start, kill, return, suspend and activate name an exec.
class ExecAction : public ActionBody {
public:
    ExecAction(ActionKind kind, const Index &exec) : ActionBody(kind), exec(exec) {}
    const Index &ExecIndex() const { return exec; }

private:
    Index exec;
};

class Action {
public:
    // An action of the module: takes the body, records itself in it, then checks it when pure is
    // set (outside soft mode).
    Action(const Module &module, const Index &index, ActionBody *body, PragmaList *pragmas, bool pure);
    ~Action() { delete body; }
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

    const Index &GetIndex() const { return index; }
    const Module &GetModule() const { return *module; }
    ActionBody *Body() const { return body; }
    ActionKind Kind() const { return body->Kind(); }
    PragmaList *Pragmas() const { return pragmas; }
    void Print(std::ostream &os, const Index &equation) const { body->Print(os, equation); }
    const char *CallWireName(const Index &equation) const { return body->CallWireName(equation); }
    const char *ReturnWireName(const Index &equation) const { return body->ReturnWireName(equation); }

    // The sets of the dependency analysis; each is made by the analysis, never freed.
    IntSet *readVariables = nullptr;
    IntSet *writtenVariables = nullptr;

private:
    const Module *module;
    Index index;
    ActionBody *body;
    LcPragma lc;
    PragmaList *pragmas;

public:
    // The action's first source locator (undefined when the ssc carries none).
    const LcPragma &Place() const { return lc; }
};

// The source place of an object of the module with that locator, given to the error that follows
// at once, as the front end gives its own: nothing when the ssc carries no locator for it.
void PlaceOf(const Module &module, const LcPragma &lc);
// The first locator of the list, undefined when it holds none.
LcPragma LocatorOf(const PragmaList &pragmas);
// Outside soft mode an action that is no hardware ends the run: error 14, naming the action.
void RefuseImpureAction(const Action &action);

}  // namespace blesk
