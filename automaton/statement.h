// Statement objects of ic and lc modules. sc modules carry nets instead; these are kept for the
// tables and printers of the object model.
#pragma once

#include <ostream>

#include "automaton/object.h"
#include "automaton/pragma.h"

namespace trov {

// Base of the statement kinds, where every question about the kind answers false. Each concrete
// kind below answers true to two of them: its own, and either IsReconstruction or IsSequential,
// which it inherits from its branch. A caller can thus test the kind first and then cast. A new
// kind needs its question added here and overridden in its class.
class Statement : public ZembrilObject {
public:
    Statement(Index *index, PragmaList *pragmas) : ZembrilObject(index, pragmas) {}
    virtual bool IsReconstruction() const { return false; }
    virtual bool IsSequential() const { return false; }
    virtual bool IsWatchdog() const { return false; }
    virtual bool IsParallel() const { return false; }
    virtual bool IsPause() const { return false; }
    virtual bool IsEmit() const { return false; }
    virtual bool IsFork() const { return false; }
    virtual bool IsReset() const { return false; }
    virtual bool IsPresent() const { return false; }
    virtual bool IsReturn() const { return false; }
    virtual bool IsExit() const { return false; }
    virtual bool IsGoto() const { return false; }
    virtual bool IsAccess() const { return false; }
    virtual bool IsUpdate() const { return false; }
    virtual bool IsAction() const { return false; }
    virtual bool IsGoloop() const { return false; }
    virtual bool IsTest() const { return false; }
};

// Branch of the kinds that hold a father index instead of continuations. The statement owns that
// index and deletes it, so the caller must not pass one that another object also deletes. The
// printers of Watchdog, Parallel and PauseStatement dereference it, so it must not be null; where
// there is no father, an UndefinedIndex stands in, as in Return.
class ReconstructionStatement : public Statement {
public:
    ReconstructionStatement(Index *index, Index *father, PragmaList *pragmas)
        : Statement(index, pragmas), _father(father) {}
    ~ReconstructionStatement() override { delete _father; }
    bool IsReconstruction() const override { return true; }
    Index *Father() const { return _father; }

protected:
    Index *_father;
};

// Branch of the kinds that hold a list of continuations. The statement owns both the list and the
// indexes in it. The destructor accepts a null list, but First and the printers do not, so a kind
// without continuations passes an empty list.
class SequentialStatement : public Statement {
public:
    SequentialStatement(Index *index, IndexList *continuations, PragmaList *pragmas)
        : Statement(index, pragmas), _continuations(continuations) {}
    ~SequentialStatement() override;
    bool IsSequential() const override { return true; }
    IndexList *Continuations() const { return _continuations; }

protected:
    // Borrowed from the list, so it is valid only as long as the statement lives. It is meant for
    // kinds built with at least one continuation.
    Index *First() const { return _continuations->GetNth(0); }
    IndexList *_continuations;
};

// Owns two separate indexes: the argument is deleted here and the father by the base class
// afterwards, so the two pointers must not be the same object.
class Watchdog : public ReconstructionStatement {
public:
    Watchdog(Index *index, Index *argument, Index *father, PragmaList *pragmas)
        : ReconstructionStatement(index, father, pragmas), argument(argument) {}
    ~Watchdog() override { delete argument; }
    void Print(std::ostream &out) const override;
    bool IsWatchdog() const override { return true; }

private:
    Index *argument;
};

// The number is stored and printed as given and is not checked against the length of the branches.
// The branches are owned like continuations, but since this kind is not sequential it frees them
// in its own destructor.
class Parallel : public ReconstructionStatement {
public:
    Parallel(Index *index, int number, IndexList *branches, Index *father, PragmaList *pragmas)
        : ReconstructionStatement(index, father, pragmas), number(number), branches(branches) {}
    ~Parallel() override;
    void Print(std::ostream &out) const override;
    bool IsParallel() const override { return true; }

private:
    int number;
    IndexList *branches;
};

class PauseStatement : public ReconstructionStatement {
public:
    PauseStatement(Index *index, Index *father, int number, PragmaList *pragmas)
        : ReconstructionStatement(index, father, pragmas), number(number) {}
    void Print(std::ostream &out) const override;
    bool IsPause() const override { return true; }

private:
    int number;
};

class Return : public ReconstructionStatement {
public:
    // Gives the base a fresh UndefinedIndex, so that Father() returns an object here too and the
    // base destructor has its own index to delete. Print leaves the father out.
    Return(Index *index, int number, PragmaList *pragmas)
        : ReconstructionStatement(index, new UndefinedIndex, pragmas), number(number) {}
    void Print(std::ostream &out) const override;
    bool IsReturn() const override { return true; }

private:
    int number;
};

// Sequential kinds with one argument index and one continuation.
class ArgumentStatement : public SequentialStatement {
public:
    // Wraps the single continuation in a new list, so that printing and deletion in the base work
    // the same for one continuation as for several.
    ArgumentStatement(Index *index, Index *argument, Index *continuation, PragmaList *pragmas)
        : SequentialStatement(index, new IndexList(continuation), pragmas), argument(argument) {}
    // Takes over a list that is already built. Present and TestStmt use it for their two
    // continuations, and the kinds that inherit the constructors offer it to their callers as
    // well.
    ArgumentStatement(Index *index, Index *argument, IndexList *continuations,
                      PragmaList *pragmas)
        : SequentialStatement(index, continuations, pragmas), argument(argument) {}
    ~ArgumentStatement() override { delete argument; }
    Index *Argument() const { return argument; }
    // Gives only the head of the list. For a kind with two continuations this is the first one;
    // the second is reached through Continuations().
    Index *Continuation() const { return First(); }

protected:
    // keyword, " [", argument, "] (", continuations separated by ",", ")"
    void PrintAs(std::ostream &out, const char *keyword) const;
    Index *argument;
};

class Emit : public ArgumentStatement {
public:
    Emit(Index *index, Index *argument, Index *continuation, PragmaList *pragmas)
        : ArgumentStatement(index, argument, continuation, pragmas) {}
    void Print(std::ostream &out) const override;
    bool IsEmit() const override { return true; }
};

// The branches are passed to the base as the continuations, which frees them; only the extra index
// is deleted here.
class Fork : public SequentialStatement {
public:
    Fork(Index *index, Index *parallelIdx, IndexList *branches, PragmaList *pragmas)
        : SequentialStatement(index, branches, pragmas), _parallelIdx(parallelIdx) {}
    ~Fork() override { delete _parallelIdx; }
    void Print(std::ostream &out) const override;
    bool IsFork() const override { return true; }

private:
    Index *_parallelIdx;
};

class Present : public ArgumentStatement {
public:
    // The order of the list carries the meaning: first is at position 0, where Continuation()
    // finds it, and second at position 1. Swapping them would change what readers of the statement
    // and the printed text see.
    Present(Index *index, Index *argument, Index *first, Index *second, PragmaList *pragmas)
        : ArgumentStatement(index, argument, (new IndexList(first))->Append(second), pragmas) {}
    void Print(std::ostream &out) const override;
    bool IsPresent() const override { return true; }
};

class TestStmt : public ArgumentStatement {
public:
    TestStmt(Index *index, Index *argument, Index *first, Index *second, PragmaList *pragmas)
        : ArgumentStatement(index, argument, (new IndexList(first))->Append(second), pragmas) {}
    void Print(std::ostream &out) const override;
    bool IsTest() const override { return true; }
};

// Has an argument but does not derive from ArgumentStatement, because it has no continuation and
// prints a number instead. The base gets an empty list, not a null one, so Continuations() still
// returns a list that can be walked; First() has nothing to return here.
class Exit : public SequentialStatement {
public:
    Exit(Index *index, Index *argument, int number, PragmaList *pragmas)
        : SequentialStatement(index, new IndexList, pragmas), argument(argument), number(number) {}
    ~Exit() override { delete argument; }
    void Print(std::ostream &out) const override;
    bool IsExit() const override { return true; }

private:
    Index *argument;
    int number;
};

class GotoStmt : public SequentialStatement {
public:
    GotoStmt(Index *index, Index *continuation, PragmaList *pragmas)
        : SequentialStatement(index, new IndexList(continuation), pragmas) {}
    void Print(std::ostream &out) const override;
    bool IsGoto() const override { return true; }
};

// Stored exactly like GotoStmt; only the question it answers and the printed keyword tell the two
// apart.
class GoloopStmt : public SequentialStatement {
public:
    GoloopStmt(Index *index, Index *continuation, PragmaList *pragmas)
        : SequentialStatement(index, new IndexList(continuation), pragmas) {}
    void Print(std::ostream &out) const override;
    bool IsGoloop() const override { return true; }
};

// Inherits both constructors of ArgumentStatement, so it can hold one continuation or a whole
// list. getCstContinuation gives the same index as Continuation().
class AccessStmt : public ArgumentStatement {
public:
    using ArgumentStatement::ArgumentStatement;
    void Print(std::ostream &out) const override;
    bool IsAccess() const override { return true; }
    Index *getCstContinuation() const { return First(); }
};

class UpdateStmt : public ArgumentStatement {
public:
    using ArgumentStatement::ArgumentStatement;
    void Print(std::ostream &out) const override;
    bool IsUpdate() const override { return true; }
};

class ActionStmt : public ArgumentStatement {
public:
    using ArgumentStatement::ArgumentStatement;
    void Print(std::ostream &out) const override;
    bool IsAction() const override { return true; }
};

class Reset : public ArgumentStatement {
public:
    using ArgumentStatement::ArgumentStatement;
    void Print(std::ostream &out) const override;
    bool IsReset() const override { return true; }
};

}  // namespace trov
