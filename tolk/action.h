// Actions: the atomic data operations of an ic module, kept in its action table.
#pragma once

#include <ostream>

#include "tessil/index.h"
#include "tolk/containers.h"
#include "tolk/plain_out.h"
#include "tolk/expression.h"

namespace tolk {

// Root of the action hierarchy. Code holding an Action pointer asks giveType for the tag and then
// uses static_cast, so each concrete class must answer with the kind that matches its real type.
class Action {
public:
    enum Kind {
        BaseKind = 0, CallKind, PresentKind, InputKind, OutKind, ResetKind, CombKind, TestKind, DszKind,
        GotoKind, StartKind, KillKind, SuspendKind, ActivateKind, ReturnKind
    };
    // Virtual so that deletion through an Action pointer reaches the derived class. The subclasses
    // declare no destructors, so the lists and expressions they point to are not freed with them.
    virtual ~Action() {}
    virtual void print(std::ostream &) {}
    virtual int giveType() { return BaseKind; }
};

class CallAction : public Action {
public:
    // Keeps the two list pointers as given. print dereferences both, so both must be non-null by
    // the time the action is printed.
    CallAction(Index p, IntList *refs, ExpressionList *values) : procedure(p), references(refs), values(values) {}
    void print(std::ostream &out) override;
    int giveType() override { return CallKind; }
    Index procedure;
    IntList *references;
    ExpressionList *values;
};

// The actions over one signal.
class SignalAction : public Action {
public:
    explicit SignalAction(Index s) : signal(s) {}
    Index signal;
};

class PresentAction : public SignalAction {
public:
    using SignalAction::SignalAction;
    void print(std::ostream &out) override { PlainOut(out) << "present: " << signal; }
    int giveType() override { return PresentKind; }
};

class InputAction : public SignalAction {
public:
    using SignalAction::SignalAction;
    void print(std::ostream &out) override { PlainOut(out) << "input: " << signal; }
    int giveType() override { return InputKind; }
};

class OutAction : public SignalAction {
public:
    using SignalAction::SignalAction;
    void print(std::ostream &out) override { PlainOut(out) << "output: " << signal; }
    int giveType() override { return OutKind; }
};

// Also a SignalAction, but the binder's IsSignalAction leaves CombKind out, so the dropping of
// captured signals' actions does not reach it.
class CombAction : public SignalAction {
public:
    CombAction(Index s, Expression *v) : SignalAction(s), value(v) {}
    void print(std::ostream &out) override { PlainOut(out) << "combine: " << signal << " " << *value; }
    int giveType() override { return CombKind; }
    Expression *value;
};

class TestAction : public Action {
public:
    explicit TestAction(Expression *c) : condition(c) {}
    void print(std::ostream &out) override { PlainOut(out) << "if: " << *condition; }
    int giveType() override { return TestKind; }
    Expression *condition;
};

// Carries no operand, so any two gotos are interchangeable; that is what lets the binder keep a
// single one.
class GotoAction : public Action {
public:
    void print(std::ostream &out) override { PlainOut(out) << "goto:"; }
    int giveType() override { return GotoKind; }
};

// The actions over one number: a variable or an exec.
class NumberAction : public Action {
public:
    // The word is held by pointer, not copied, so it must outlive the action; the subclasses below
    // pass string literals. With "start: " and number 3, print gives "start: 3".
    NumberAction(int n, const char *w, int k) : number(n), word(w), kind(k) {}
    void print(std::ostream &out) override { PlainOut(out) << word << number; }
    // The kind is stored data here, so a subclass only needs a constructor that passes its word
    // and tag.
    int giveType() override { return kind; }
    int number;

private:
    const char *word;
    int kind;
};

class ResetAction : public NumberAction {
public:
    explicit ResetAction(int variable) : NumberAction(variable, "reset: ", ResetKind) {}
};

class DszAction : public NumberAction {
public:
    explicit DszAction(int variable) : NumberAction(variable, "dsz: ", DszKind) {}
};

class StartAction : public NumberAction {
public:
    explicit StartAction(int exec) : NumberAction(exec, "start: ", StartKind) {}
};

class KillAction : public NumberAction {
public:
    explicit KillAction(int exec) : NumberAction(exec, "kill: ", KillKind) {}
};

class SuspendAction : public NumberAction {
public:
    explicit SuspendAction(int exec) : NumberAction(exec, "suspend: ", SuspendKind) {}
};

class ActivateAction : public NumberAction {
public:
    explicit ActivateAction(int exec) : NumberAction(exec, "activate: ", ActivateKind) {}
};

class ReturnAction : public NumberAction {
public:
    explicit ReturnAction(int exec) : NumberAction(exec, "return: ", ReturnKind) {}
};

}  // namespace tolk
