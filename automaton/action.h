// Data actions of an sc module, and the action identifiers through which nets trigger them.
#pragma once

#include <ostream>

#include "automaton/expression.h"
#include "automaton/object.h"
#include "automaton/pragma.h"

namespace trov {

// The kind of an action is told by its predicates: each concrete class overrides exactly one to
// return true and keeps the false given here for the rest. A new kind needs a predicate of its own
// in this class.
class Action : public ZembrilObject {
public:
    Action(Index *index, PragmaList *pragmas) : ZembrilObject(index, pragmas) {}
    virtual bool IsGoto() const { return false; }
    virtual bool IsIft() const { return false; }
    virtual bool IsCall() const { return false; }
    virtual bool IsOutput() const { return false; }
    virtual bool IsReset() const { return false; }
    virtual bool IsCombine() const { return false; }
    virtual bool IsStart() const { return false; }
    virtual bool IsKill() const { return false; }
    virtual bool IsReturn() const { return false; }
    virtual bool IsSuspend() const { return false; }
    virtual bool IsActivate() const { return false; }
    virtual bool IsDsz() const { return false; }
    virtual bool IsInput() const { return false; }
};

class GotoAction : public Action {
public:
    // Takes over target, which the destructor deletes, so it must come from new and have no other
    // owner.
    GotoAction(Index *index, Index *target, PragmaList *pragmas)
        : Action(index, pragmas), target(target) {}
    ~GotoAction() override { delete target; }
    void Print(std::ostream &out) const override;
    bool IsGoto() const override { return true; }
    // Still owned by the action: valid only while the action lives, and not to be deleted by the
    // caller.
    Index *Target() const { return target; }

private:
    Index *target;
};

class IftAction : public Action {
public:
    IftAction(Index *index, Expr *condition, PragmaList *pragmas)
        : Action(index, pragmas), condition(condition) {}
    ~IftAction() override { delete condition; }
    void Print(std::ostream &out) const override;
    bool IsIft() const override { return true; }
    Expr *Condition() const { return condition; }

private:
    Expr *condition;
};

class CallAction : public Action {
public:
    // Takes over the procedure index, both lists and the elements in them. The destructor frees
    // all of these, so no element may also belong to something else that deletes it.
    CallAction(Index *index, Index *procedure, IndexList *refArgs, ExprList *valArgs,
               PragmaList *pragmas)
        : Action(index, pragmas), _procedure(procedure), refArgs(refArgs), _valArgs(valArgs) {}
    ~CallAction() override;
    void Print(std::ostream &out) const override;
    bool IsCall() const override { return true; }
    Index *Procedure() const { return _procedure; }
    IndexList *RefArgs() const { return refArgs; }
    ExprList *ValArgs() const { return _valArgs; }

private:
    Index *_procedure;
    IndexList *refArgs;
    ExprList *_valArgs;
};

class CombineAction : public Action {
public:
    // Takes over both operands. Print dereferences them, so neither may be null by then.
    CombineAction(Index *index, Index *signal, Expr *value, PragmaList *pragmas)
        : Action(index, pragmas), signal(signal), value(value) {}
    ~CombineAction() override {
        delete signal;
        delete value;
    }
    void Print(std::ostream &out) const override;
    bool IsCombine() const override { return true; }
    Index *SignalIdx() const { return signal; }
    Expr *Value() const { return value; }

private:
    Index *signal;
    Expr *value;
};

// The kinds that hold one index: a signal, a variable or an exec.
class SingleIndexAction : public Action {
public:
    SingleIndexAction(Index *index, Index *argument, PragmaList *pragmas)
        : Action(index, pragmas), argument(argument) {}
    ~SingleIndexAction() override { delete argument; }
    Index *Argument() const { return argument; }

protected:
    // Writes the keyword as given and then the index with nothing between them, so the keyword
    // must bring its own colon and space, as "output: " does.
    void PrintAs(std::ostream &out, const char *keyword) const;
    Index *argument;
};

// Generates one class per use: Class is its name and Predicate the Action method it makes true.
// Print is only declared here, so each class also needs a definition in action.cpp that hands its
// keyword to PrintAs. The override on Predicate turns a name that Action does not declare into a
// compile error.
#define TROV_SINGLE_INDEX_ACTION(Class, Predicate)                                   \
    class Class : public SingleIndexAction {                                        \
    public:                                                                         \
        Class(Index *index, Index *argument, PragmaList *pragmas)                   \
            : SingleIndexAction(index, argument, pragmas) {}                        \
        void Print(std::ostream &out) const override;                               \
        bool Predicate() const override { return true; }                            \
    };

TROV_SINGLE_INDEX_ACTION(OutputAction, IsOutput)
TROV_SINGLE_INDEX_ACTION(ResetAction, IsReset)
TROV_SINGLE_INDEX_ACTION(StartAction, IsStart)
TROV_SINGLE_INDEX_ACTION(KillAction, IsKill)
TROV_SINGLE_INDEX_ACTION(ReturnAction, IsReturn)
TROV_SINGLE_INDEX_ACTION(SuspendAction, IsSuspend)
TROV_SINGLE_INDEX_ACTION(ActivateAction, IsActivate)
TROV_SINGLE_INDEX_ACTION(DszAction, IsDsz)
TROV_SINGLE_INDEX_ACTION(InputAction, IsInput)
#undef TROV_SINGLE_INDEX_ACTION

// A net's reference to an action: the action's index and a number written after it in sc8.
class ActionId {
public:
    // Takes over the index. Copying is deleted because two copies would each delete the same
    // index.
    ActionId(Index *action, int number) : _action(action), number(number) {}
    ActionId(const ActionId &) = delete;
    ActionId &operator=(const ActionId &) = delete;
    ~ActionId() { delete _action; }
    // Asserts that there is an index; the pointer returned stays owned by this identifier.
    Index *GetAction() const;
    int Number() const { return number; }
    void Print(std::ostream &out) const;

private:
    Index *_action;
    int number;
};

}  // namespace trov
