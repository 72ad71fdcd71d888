// Nets of an sc module: one boolean equation each, with its identity, access list and
// defining expression, and the expressions over net references.
#pragma once

#include <ostream>

#include "automaton/action.h"
#include "automaton/object.h"
#include "automaton/pragma.h"
#include "automaton/signal.h"

namespace trov {

// Models the equations of a circuit as two small class trees. A Net holds an identity, an access
// list and an optional expression, and its subclass says what the net stands for and which signal,
// action or pause goes with it. An expression is a reference to another net, a register, or an
// operator over a list of references; references name nets by index, not by pointer, which is why
// renumbering has to visit them. Callers ask the Is predicates for the class and then cast or use
// Aux and SignalIdx. Constructors generally take over the pointers they receive, and the
// destructors release them.
class NetRef;
using NetRefCell = ChainCell<NetRef>;

// Frees its cells, not the references.
class NetRefList : public Chain<NetRef> {
public:
    NetRefList() = default;
    explicit NetRefList(NetRef *ref) : Chain(ref) {}
    // Hides the base Append in order to return the list in its own type, so that calls can be
    // chained.
    NetRefList *Append(NetRef *ref) {
        Chain::Append(ref);
        return this;
    }
    void Print(std::ostream &out, int separator) const;
    // For owners of the references, such as OperatorNetExpr; the list must not be walked for its
    // elements afterwards.
    void DeleteElements();
};

class NetRefListIterator {
public:
    // A null list is accepted and gives an iteration that ends at once.
    explicit NetRefListIterator(const NetRefList *list) : cell_(list ? list->First() : nullptr) {}
    // Steps to the next cell before returning, so the caller may delete the reference it gets.
    // Null marks the end, so a null element would also stop a loop that tests the result.
    NetRef *operator()() {
        if (!cell_) return nullptr;
        NetRef *ref = cell_->element;
        cell_ = cell_->next;
        return ref;
    }

private:
    NetRefCell *cell_;
};

class NetExpr {
public:
    // Many and small, made once per module read and kept with it: they take their room from the
    // arena, in huge pages, instead of a heap block each.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
    // Empty because the room belongs to the arena. Deleting an expression is still needed: it runs
    // the destructor, which releases the index or argument list held by the node.
    static void operator delete(void *) {}
    virtual ~NetExpr() = default;
    virtual void Print(std::ostream &out) const = 0;
    // These predicates describe the form of the equation, not the role of the net that holds it;
    // for that, ask the predicates of Net. A subclass overrides the one that applies to it.
    virtual bool IsNetRef() const { return false; }
    virtual bool IsOrNet() const { return false; }
    virtual bool IsAndNet() const { return false; }
    virtual bool IsRegNet() const { return false; }
    // Changes the net indexes in place; map and mapTableSize are handed down unchanged to each
    // index.
    virtual void Renumber(int mapTableSize, const int *map) = 0;
};

// A reference to a net, negated when written with '!'.
class NetRef : public NetExpr {
public:
    // Keeps its own clone of the index.
    NetRef(const Index *net, int negated) : _negated(negated), _net(net->Clone()) {}
    // Clones the index so that the copy and the original each delete their own; sharing it would
    // delete it twice and let one Renumber change both.
    NetRef(const NetRef &other) : NetExpr(), _negated(other._negated), _net(other._net->Clone()) {}
    // A default assignment would overwrite the owned index and leave two references with the same
    // one.
    NetRef &operator=(const NetRef &) = delete;
    ~NetRef() override { delete _net; }
    void Print(std::ostream &out) const override;
    bool IsNetRef() const override { return true; }
    void Renumber(int mapTableSize, const int *map) override { _net->Renumber(mapTableSize, map); }
    int IsNot() const { return _negated; }
    // The index stays owned by the reference: clone it to keep it longer. It changes in place when
    // the reference is renumbered.
    Index *NetIdx() const { return _net; }

private:
    int _negated;
    Index *_net;
};

// A register: its initial value and its input.
class RegNetExpr : public NetRef {
public:
    // Copies the input reference, then deletes it; the initial value is init's value.
    RegNetExpr(Index *init, NetRef *input);
    void Print(std::ostream &out) const override;
    // IsNetRef is inherited and is true here as well, so code that sorts expressions by form has
    // to test IsRegNet first.
    bool IsRegNet() const override { return true; }
    int InitialValue() const { return _init; }

private:
    int _init;
};

class OperatorNetExpr : public NetExpr {
public:
    // Takes over the list and the references in it, which are deleted with the operator; a
    // reference must therefore not be put under two operators.
    explicit OperatorNetExpr(NetRefList *args) : _args(args) {}
    ~OperatorNetExpr() override;
    void Renumber(int mapTableSize, const int *map) override;
    // Gives access to the operator's own list, so changes made through it change the equation.
    NetRefList *Args() const { return _args; }

protected:
    // Shared by the two operators, which differ in text only by the keyword and their opening
    // parenthesis.
    void PrintAs(std::ostream &out, const char *keyword) const;
    NetRefList *_args;
};

class OrNetExpr : public OperatorNetExpr {
public:
    using OperatorNetExpr::OperatorNetExpr;
    void Print(std::ostream &out) const override { PrintAs(out, "or: ("); }
    bool IsOrNet() const override { return true; }
};

class AndNetExpr : public OperatorNetExpr {
public:
    using OperatorNetExpr::OperatorNetExpr;
    void Print(std::ostream &out) const override { PrintAs(out, "and: ("); }
    bool IsAndNet() const override { return true; }
};

// The identity of a net: its name, the instance it comes from and its incarnation.
class NetId {
public:
    // Takes over all three parts. Instance and incarnation may be null at construction, but their
    // accessors assert, and so printing needs them both.
    NetId(Ident *name, Index *instance, Incarnation *incarnation)
        : _name(name), _instance(instance), _incarn(incarnation) {}
    // The identity owns its parts, so a copy would delete them a second time.
    NetId(const NetId &) = delete;
    NetId &operator=(const NetId &) = delete;
    ~NetId();
    void Print(std::ostream &out) const;
    Ident *Name() const { return _name; }
    Index *InstanceIdx() const;
    Incarnation *Incarn() const;

private:
    Ident *_name;
    Index *_instance;
    Incarnation *_incarn;
};

// Base of all nets: it owns the identity, the access list and the expression, while subclasses own
// only what they add. It stays abstract through PrintKind, so each concrete class has to decide
// what is written between the identity and the access list.
class Net : public ZembrilObject {
public:
    // The expression may be null, for nets that nothing in the module defines. The identity and
    // the access list may not be if the net is to be printed: use an empty list for no accesses.
    Net(Index *index, NetId *netId, IndexList *accessList, NetExpr *expr, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), _netId(netId), _accessList(accessList), _expr(expr) {}
    ~Net() override;
    void Print(std::ostream &out) const override;
    // The net's auxiliary index (its action, pause or signal), null when it has none.
    virtual Index *Aux() const { return nullptr; }
    // Null unless the class overrides it. PreNet holds a signal too but hands it out through Aux,
    // so a search by signal has to ask it separately.
    virtual Index *SignalIdx() const { return nullptr; }
    virtual void PrintKind(std::ostream &out) const = 0;

    // Several predicates can be true for one net, since subclasses inherit the answers of their
    // base: a PauseNet is also a register, an AcquireNet also an action net. Test the narrower
    // predicate first when the two are treated differently.
    virtual bool IsStandard() const { return false; }
    virtual bool IsAction() const { return false; }
    virtual bool IsIft() const { return false; }
    virtual bool IsGo() const { return false; }
    virtual bool IsRes() const { return false; }
    virtual bool IsKill() const { return false; }
    virtual bool IsStay() const { return false; }
    virtual bool IsK0() const { return false; }
    virtual bool IsK1() const { return false; }
    virtual bool IsPresence() const { return false; }
    virtual bool IsUpdated() const { return false; }
    virtual bool IsInputPresence() const { return false; }
    virtual bool IsInputUpdated() const { return false; }
    virtual bool IsOutputPresence() const { return false; }
    virtual bool IsOutputUpdated() const { return false; }
    virtual bool IsRegister() const { return false; }
    virtual bool IsPause() const { return false; }
    virtual bool IsPre() const { return false; }
    virtual bool IsExtensible() const { return false; }
    virtual bool IsSelection() const { return false; }
    virtual bool IsSelectionRoot() const { return false; }
    virtual bool IsSelectionPar() const { return false; }
    virtual bool IsSelectionInc() const { return false; }
    virtual bool IsSubOutput() const { return false; }
    virtual bool IsDumb() const { return false; }
    virtual bool IsControl() const { return false; }
    virtual bool IsConstant() const { return false; }
    virtual bool IsAcquire() const { return false; }

    NetId *GetNetId() const { return _netId; }
    IndexList *AccessList() const { return _accessList; }
    NetExpr *Expr() const { return _expr; }
    // Not virtual: it covers what Net itself holds. A subclass that adds an index of another net
    // would need it renumbered separately.
    void Renumber(int mapTableSize, const int *map);

protected:
    NetId *_netId;
    IndexList *_accessList;
    NetExpr *_expr;
};

// A net with no special role. Its empty PrintKind means that the text shows only identity, access
// list and expression.
class StandardNet : public Net {
public:
    using Net::Net;
    void PrintKind(std::ostream &) const override {}
    bool IsStandard() const override { return true; }
};

class K0Net : public Net {
public:
    using Net::Net;
    void PrintKind(std::ostream &out) const override;
    bool IsK0() const override { return true; }
};

class K1Net : public Net {
public:
    using Net::Net;
    void PrintKind(std::ostream &out) const override;
    bool IsK1() const override { return true; }
};

class ExtensibleNet : public Net {
public:
    using Net::Net;
    void PrintKind(std::ostream &out) const override;
    bool IsExtensible() const override { return true; }
};

class ActionNet : public Net {
public:
    ActionNet(Index *index, NetId *netId, ActionId *actionId, IndexList *accessList, NetExpr *expr,
              PragmaList *pragmas)
        : Net(index, netId, accessList, expr, pragmas), _actionId(actionId) {}
    // Deletes the action for AcquireNet too, whose own destructor must therefore leave it alone.
    ~ActionNet() override { delete _actionId; }
    void PrintKind(std::ostream &out) const override;
    // Gives the index held in the action id, not the id itself; the action id must be present.
    Index *Aux() const override;
    bool IsAction() const override { return true; }
    ActionId *GetActionId() const { return _actionId; }

protected:
    ActionId *_actionId;
};

// An action net tied to a signal as well: Aux, inherited, gives the action and SignalIdx gives the
// signal.
class AcquireNet : public ActionNet {
public:
    AcquireNet(Index *index, NetId *netId, Index *signal, ActionId *actionId,
               IndexList *accessList, NetExpr *expr, PragmaList *pragmas)
        : ActionNet(index, netId, actionId, accessList, expr, pragmas), _signal(signal) {}
    ~AcquireNet() override { delete _signal; }
    void PrintKind(std::ostream &out) const override;
    Index *SignalIdx() const override { return _signal; }
    bool IsAcquire() const override { return true; }

private:
    Index *_signal;
};

// Carries an action id like ActionNet but does not derive from it, so IsAction is false here, and
// code that wants every net with an action must also ask IsIft.
class IftNet : public Net {
public:
    IftNet(Index *index, NetId *netId, ActionId *actionId, IndexList *accessList, NetExpr *expr,
           PragmaList *pragmas)
        : Net(index, netId, accessList, expr, pragmas), _actionId(actionId) {}
    ~IftNet() override { delete _actionId; }
    void PrintKind(std::ostream &out) const override;
    Index *Aux() const override;
    bool IsIft() const override { return true; }
    ActionId *GetActionId() const { return _actionId; }

private:
    ActionId *_actionId;
};

// Base for nets that have no equation in the module: the access list is empty and the expression
// null, so code that walks expressions must expect null. PrintKind is left to the classes made by
// the macro below.
class ControlNet : public Net {
public:
    ControlNet(Index *index, NetId *netId, PragmaList *pragmas)
        : Net(index, netId, new IndexList, nullptr, pragmas) {}
    bool IsControl() const override { return true; }
};

// Generates a class that overrides one predicate and PrintKind. The predicate must already be
// declared virtual in Net, or the override fails to compile.
#define TROV_CONTROL_NET(Class, Predicate)                                             \
    class Class : public ControlNet {                                                  \
    public:                                                                            \
        using ControlNet::ControlNet;                                                  \
        void PrintKind(std::ostream &out) const override;                              \
        bool Predicate() const override { return true; }                               \
    };
// The bodies of PrintKind are written by hand in the source file, one for each class generated
// here.
TROV_CONTROL_NET(GoNet, IsGo)
TROV_CONTROL_NET(ResNet, IsRes)
TROV_CONTROL_NET(KillNet, IsKill)
TROV_CONTROL_NET(StayNet, IsStay)
#undef TROV_CONTROL_NET

class PresenceNet : public Net {
public:
    // The single flag is optional and defaults to 0; it affects only the printed text and the
    // answer of IsSingle in this class.
    PresenceNet(Index *index, NetId *netId, Index *signal, IndexList *accessList, NetExpr *expr,
                PragmaList *pragmas, int single = 0)
        : Net(index, netId, accessList, expr, pragmas), _signalIdx(signal), _single(single) {}
    ~PresenceNet() override { delete _signalIdx; }
    void PrintKind(std::ostream &out) const override;
    // Asserts that a signal was given, so null is not a valid way to say that there is none.
    Index *SignalIdx() const override;
    bool IsPresence() const override { return true; }
    int IsSingle() const { return _single; }

private:
    Index *_signalIdx;
    int _single;
};

// Differs from PresenceNet in its predicate and text, and has no single flag; IsPresence is false
// for it.
class UpdatedNet : public Net {
public:
    UpdatedNet(Index *index, NetId *netId, Index *signal, IndexList *accessList, NetExpr *expr,
               PragmaList *pragmas)
        : Net(index, netId, accessList, expr, pragmas), _signalIdx(signal) {}
    ~UpdatedNet() override { delete _signalIdx; }
    void PrintKind(std::ostream &out) const override;
    Index *SignalIdx() const override;
    bool IsUpdated() const override { return true; }

private:
    Index *_signalIdx;
};

// An input has no expression: its value is not defined by an equation of the module. The access
// list is created empty here and belongs to the net.
class InputPresenceNet : public Net {
public:
    InputPresenceNet(Index *index, NetId *netId, Index *signal, ActionId *action,
                     PragmaList *pragmas)
        : Net(index, netId, new IndexList, nullptr, pragmas), _signal(signal), _action(action) {}
    // For an input without an action: _action stays null, and Aux must then not be called, since
    // it asserts instead of returning null.
    InputPresenceNet(Index *index, NetId *netId, Index *signal, PragmaList *pragmas)
        : Net(index, netId, new IndexList, nullptr, pragmas), _signal(signal) {}
    ~InputPresenceNet() override;
    void PrintKind(std::ostream &out) const override;
    Index *Aux() const override;
    Index *SignalIdx() const override;
    bool IsInputPresence() const override { return true; }
    // May be null; this is the way to find out whether an action was given.
    ActionId *GetActionId() const { return _action; }

private:
    Index *_signal;
    ActionId *_action = nullptr;
};

// Like InputPresenceNet it has no expression, but it has no action either, so Aux keeps the null
// answer of the base.
class InputUpdatedNet : public Net {
public:
    InputUpdatedNet(Index *index, NetId *netId, Index *signal, PragmaList *pragmas)
        : Net(index, netId, new IndexList, nullptr, pragmas), _signal(signal) {}
    ~InputUpdatedNet() override { delete _signal; }
    void PrintKind(std::ostream &out) const override;
    Index *SignalIdx() const override;
    bool IsInputUpdated() const override { return true; }

private:
    Index *_signal;
};

// Unlike an input, an output is given an access list and an expression by its creator, and it
// takes over both.
class OutputPresenceNet : public Net {
public:
    OutputPresenceNet(Index *index, NetId *netId, Index *signal, ActionId *action,
                      IndexList *accessList, NetExpr *expr, PragmaList *pragmas)
        : Net(index, netId, accessList, expr, pragmas), _signal(signal), _action(action) {}
    // Leaves the action null, which printing allows for but Aux does not.
    OutputPresenceNet(Index *index, NetId *netId, Index *signal, IndexList *accessList,
                      NetExpr *expr, PragmaList *pragmas)
        : Net(index, netId, accessList, expr, pragmas), _signal(signal) {}
    ~OutputPresenceNet() override;
    void PrintKind(std::ostream &out) const override;
    Index *Aux() const override;
    Index *SignalIdx() const override;
    bool IsOutputPresence() const override { return true; }
    ActionId *GetActionId() const { return _action; }

private:
    Index *_signal;
    ActionId *_action = nullptr;
};

// Does not override Aux, so its action is reached only through GetActionId; code that collects
// actions through Aux gets null here.
class OutputUpdatedNet : public Net {
public:
    OutputUpdatedNet(Index *index, NetId *netId, Index *signal, ActionId *action,
                     IndexList *accessList, NetExpr *expr, PragmaList *pragmas)
        : Net(index, netId, accessList, expr, pragmas), _signal(signal), _action(action) {}
    ~OutputUpdatedNet() override;
    void PrintKind(std::ostream &out) const override;
    Index *SignalIdx() const override;
    bool IsOutputUpdated() const override { return true; }
    ActionId *GetActionId() const { return _action; }

private:
    Index *_signal;
    // Has no default because the only constructor sets it; PrintKind relies on it being non-null.
    ActionId *_action;
};

// IsRegister speaks of the net, IsRegNet of its expression; the initial value is found in the
// latter. A plain register writes no kind, leaving its expression to show what it is.
class RegisterNet : public Net {
public:
    using Net::Net;
    void PrintKind(std::ostream &) const override {}
    bool IsRegister() const override { return true; }
};

class PauseNet : public RegisterNet {
public:
    PauseNet(Index *index, NetId *netId, Index *pause, IndexList *accessList, NetExpr *expr,
             PragmaList *pragmas)
        : RegisterNet(index, netId, accessList, expr, pragmas), _pause(pause) {}
    ~PauseNet() override { delete _pause; }
    void PrintKind(std::ostream &out) const override;
    // Gives the pause index, where ActionNet gives an action index: look at the class of the net
    // before using the result of Aux in a table.
    Index *Aux() const override;
    bool IsPause() const override { return true; }

private:
    Index *_pause;
};

// A register tied to a signal. The signal comes out through Aux, and SignalIdx keeps returning
// null.
class PreNet : public RegisterNet {
public:
    PreNet(Index *index, NetId *netId, Index *signal, IndexList *accessList, NetExpr *expr,
           PragmaList *pragmas)
        : RegisterNet(index, netId, accessList, expr, pragmas), _signalIdx(signal) {}
    ~PreNet() override { delete _signalIdx; }
    void PrintKind(std::ostream &out) const override;
    Index *Aux() const override;
    bool IsPre() const override { return true; }

private:
    Index *_signalIdx;
};

// Common base that lets callers treat the selection kinds alike. It defines no PrintKind and so
// cannot be created itself.
class SelectionNet : public Net {
public:
    using Net::Net;
    bool IsSelection() const override { return true; }
};

class SelectionParNet : public SelectionNet {
public:
    using SelectionNet::SelectionNet;
    void PrintKind(std::ostream &out) const override;
    bool IsSelectionPar() const override { return true; }
};

class SelectionIncNet : public SelectionNet {
public:
    using SelectionNet::SelectionNet;
    void PrintKind(std::ostream &out) const override;
    bool IsSelectionInc() const override { return true; }
};

// Answers true to IsSelection, IsSelectionInc and IsSelectionRoot; a test for IsSelectionInc alone
// therefore also catches the root.
class SelectionRootNet : public SelectionIncNet {
public:
    using SelectionIncNet::SelectionIncNet;
    void PrintKind(std::ostream &out) const override;
    bool IsSelectionRoot() const override { return true; }
};

// One output of an instantiated sub-module.
class SubOutputNet : public Net {
public:
    SubOutputNet(Index *index, NetId *netId)
        : Net(index, netId, new IndexList, nullptr, new PragmaList) {}
    void PrintKind(std::ostream &out) const override;
    bool IsSubOutput() const override { return true; }
};

// Placeholder for a position that the text left empty.
class DumbNet : public Net {
public:
    DumbNet();
    void PrintKind(std::ostream &out) const override;
    // Code that walks a net table should ask this before it relies on the index, which is
    // undefined for a placeholder.
    bool IsDumb() const override { return true; }
};

// Has no expression: the constant is kept in the net itself and read with Value, so a null Expr
// does not mean here that the value is unknown.
class ConstantNet : public Net {
public:
    ConstantNet(Index *index, NetId *netId, int value, PragmaList *pragmas)
        : Net(index, netId, new IndexList, nullptr, pragmas), _value(value) {}
    void PrintKind(std::ostream &out) const override;
    bool IsConstant() const override { return true; }
    int Value() const { return _value; }

private:
    int _value;
};

}  // namespace trov
