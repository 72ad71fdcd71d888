// The action model: the entries of a module's action table. An action is one body or a sequence
// of bodies; each body is one operation (test a signal, emit, call, start a task ...). After the
// table is read the actions are sorted into fourteen groups and renumbered group by group, from
// 1; those numbers are the ones the generated code uses.
#pragma once

#include "common/expression.h"
#include "tessil/index.h"
#include "tessil/pragma_list.h"

// What the actions met on one path of automaton code affect.
class ListSet {
public:
    explicit ListSet(ListSet *parent) : parent(parent) {}
    IndexList emitted, started, killed, suspended, activated;
    ListSet *parent;
};

class ActionBody {
public:
    explicit ActionBody(PragmaList *pragmas);
    virtual ~ActionBody();
    ActionBody(const ActionBody &) = delete;
    ActionBody &operator=(const ActionBody &) = delete;

    // The group list of the body's kind.
    virtual IndexList &GetIndexList() const = 0;
    virtual IndexList *ReadVariables() const { return new IndexList; }
    virtual IndexList *WrittenVariables() const { return new IndexList; }
    virtual int IsIgnored() const { return 0; }
    virtual void FillPragmaSet(ListSet &) const {}
    virtual int IsChangeDag() const { return 0; }
    virtual int IsChangeToOpenDag() const { return 0; }
    virtual int IsPresent() const { return 0; }
    virtual int IsOutput() const { return 0; }
    virtual int IsCall() const { return 0; }
    virtual int IsCombine() const { return 0; }
    virtual int IsReset() const { return 0; }
    virtual int IsIf() const { return 0; }
    virtual int IsDsz() const { return 0; }
    virtual int IsStart() const { return 0; }
    virtual int IsKill() const { return 0; }
    virtual int IsSuspend() const { return 0; }
    virtual int IsActivate() const { return 0; }
    virtual int IsReturn() const { return 0; }
    virtual int IsActionRef() const { return 0; }
    IndexList *ReadVariableList() const { return ReadVariables(); }
    IndexList *WrittenVariableList() const { return WrittenVariables(); }

    ActionBody *next = nullptr;
    LcPragma lc;  // of the pragmas given, which are freed at once: nothing else reads them
    Index actionIndex;    // the renaming index of the action holding the body
    int position = -1;    // in an action of several bodies, from 0; -1 in an action of one
};

// The switches between closed and open sub-dags of automaton code.
class ChangeDag : public ActionBody {
public:
    ChangeDag() : ActionBody(new PragmaList) {}
    IndexList &GetIndexList() const override;
    int IsChangeDag() const override { return 1; }
};
class ChangeToOpenDag : public ChangeDag {
public:
    int IsChangeToOpenDag() const override { return 1; }
};
class ChangeToClosedDag : public ChangeDag {};

// Bodies over one index (signal, variable, exec or action).
class IndexBody : public ActionBody {
public:
    IndexBody(const Index &index, PragmaList *pragmas) : ActionBody(pragmas), index(index) {}
    Index index;
};

class Present : public IndexBody {
public:
    using IndexBody::IndexBody;
    IndexList &GetIndexList() const override;
    int IsPresent() const override { return 1; }
};

class Output : public IndexBody {
public:
    using IndexBody::IndexBody;
    IndexList &GetIndexList() const override;
    void FillPragmaSet(ListSet &set) const override { set.emitted.Insert(index); }
    int IsOutput() const override { return 1; }
};

class Call : public ActionBody {
public:
    // The references are copied; the list stays the caller's.
    Call(const Index &procedure, const IndexList &references, ExpressionList &values, PragmaList *pragmas);
    IndexList &GetIndexList() const override;
    IndexList *ReadVariables() const override { return values->ReadVariableList(); }
    // References() makes fresh cells: they are handed over, not copied again.
    IndexList *WrittenVariables() const override { return new IndexList(References()); }
    int IsCall() const override { return 1; }
    // A predefined procedure or one declared under an "_assign_" name.
    int IsAssignment() const;
    // The reference arguments in order, as a new list.
    IndexList References() const;
    Index procedure;
    ExpressionList *values;  // the module store's

private:
    // Their count (as a numbered index), then the references, in the arena with the module's
    // expressions: most calls have one, which as a list of its own would cost two heap blocks.
    const Index *references;
};

class Combine : public ActionBody {
public:
    Combine(const Index &signal, Expression &expression, PragmaList *pragmas)
        : ActionBody(pragmas), signal(signal), expression(&expression) {}
    IndexList &GetIndexList() const override;
    IndexList *ReadVariables() const override { return expression->ReadVariableList(); }
    IndexList *WrittenVariables() const override;
    int IsCombine() const override { return 1; }
    Index signal;
    Expression *expression;
};

class Reset : public IndexBody {
public:
    using IndexBody::IndexBody;
    IndexList &GetIndexList() const override;
    int IsIgnored() const override;
    int IsReset() const override { return 1; }
};

class If : public ActionBody {
public:
    If(Expression &expression, PragmaList *pragmas) : ActionBody(pragmas), expression(&expression) {}
    IndexList &GetIndexList() const override;
    IndexList *ReadVariables() const override { return expression->ReadVariableList(); }
    int IsIf() const override { return 1; }
    Expression *expression;
};

class Dsz : public IndexBody {
public:
    using IndexBody::IndexBody;
    IndexList &GetIndexList() const override;
    IndexList *ReadVariables() const override { return new IndexList(index); }
    IndexList *WrittenVariables() const override { return new IndexList(index); }
    int IsDsz() const override { return 1; }
};

// Bodies over an exec.
class TaskAction : public IndexBody {
public:
    using IndexBody::IndexBody;
    // The list of the set that the body's exec goes to; null for a return.
    virtual IndexList *GetPramaIndexList(ListSet &set) const = 0;
    void FillPragmaSet(ListSet &set) const override {
        if (IndexList *list = GetPramaIndexList(set)) list->Insert(index);
    }
};

class Start : public TaskAction {
public:
    using TaskAction::TaskAction;
    IndexList &GetIndexList() const override;
    IndexList *ReadVariables() const override;
    IndexList *GetPramaIndexList(ListSet &set) const override { return &set.started; }
    int IsStart() const override { return 1; }
};

class Kill : public TaskAction {
public:
    using TaskAction::TaskAction;
    IndexList &GetIndexList() const override;
    IndexList *GetPramaIndexList(ListSet &set) const override { return &set.killed; }
    int IsKill() const override { return 1; }
};

class Suspend : public TaskAction {
public:
    using TaskAction::TaskAction;
    IndexList &GetIndexList() const override;
    IndexList *GetPramaIndexList(ListSet &set) const override { return &set.suspended; }
    int IsSuspend() const override { return 1; }
};

class Activate : public TaskAction {
public:
    using TaskAction::TaskAction;
    IndexList &GetIndexList() const override;
    IndexList *GetPramaIndexList(ListSet &set) const override { return &set.activated; }
    int IsActivate() const override { return 1; }
};

class Return : public TaskAction {
public:
    using TaskAction::TaskAction;
    IndexList &GetIndexList() const override;
    IndexList *WrittenVariables() const override;
    IndexList *GetPramaIndexList(ListSet &) const override { return nullptr; }
    int IsReturn() const override { return 1; }
};

class ActionRef : public IndexBody {
public:
    using IndexBody::IndexBody;
    IndexList &GetIndexList() const override;
    int IsActionRef() const override { return 1; }
};

class Action {
public:
    explicit Action(ActionBody *body) : numberOfBodies(1), first(body), last(body) {}
    ~Action() { delete first; }
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

    void Append(ActionBody *body);
    void SetOriginalIndex(const Index &index) { originalIndex = index; }
    const Index &GetIndex() const { return renamingIndex; }
    const Index &GetOriginalIndex() const { return originalIndex; }
    IndexList &GetIndexList() const;
    int IsIgnored() const { return numberOfBodies == 1 && first->IsIgnored(); }
    void FillPragmaSet(ListSet &set) const;
    void SetRenamingIndex(int r);
    ActionBody *First() const { return first; }
    int NumberOfBodies() const { return numberOfBodies; }

private:
    Index originalIndex;
    Index renamingIndex;
    int numberOfBodies;
    ActionBody *first;
    ActionBody *last;
};

// The fourteen groups, in renumbering order.
extern IndexList PredefinedIndexList, PresentIndexList, OutputIndexList, AssignmentIndexList, CallIndexList,
    IfIndexList, DszIndexList, StartIndexList, KillIndexList, SuspendIndexList, ActivateIndexList,
    ReturnIndexList, ResetIndexList, SequenceIndexList;
extern int NumberOfUsefullActions;
extern Index FalseActionIndex, ChangeToOpenDagActionIndex, ChangeToClosedDagActionIndex;
// Extra slots of automaton code: the constant-false test, and the two sub-dag switches.
extern int FalseActionFlag, ChangeDagActionFlag;
// Resets of variables without initial value do nothing (automaton code outside simulation).
extern int IgnoreUninitializedResetFlag;

void ActionInitializations();
void CreateChangeDagAction();
void FalseAction();
void ActionRenamingIndex();
