// The statements of a module's control table and the table that numbers them.
//
//   TableIndexRef *next = new TableIndexRef;
//   statement_table->AddStatement(new EmitStatement(signal, next, position));
//   ...                                   // next is bound once its target is appended
//   out << statement_table;               // "statements: n", startpoint, goloops, exitlevels, lines
//
// A statement holds its jumps as statement references, printed through whatever they finally
// hold, so statements can be appended before their targets exist, and the positions of its
// source pragmas, written as the pragmas ("%lc: line column 0%"). The statements of a module
// being read are given back once it is written (front/phase_room.h).
#pragma once

#include <ostream>
#include <unordered_set>
#include <vector>

#include "front/index.h"
#include "front/phase_room.h"
#include "front/pragma.h"
#include "front/tables.h"
#include "tolk/slist.h"
#include "tessil/arena.h"

class BooleanExpr;
class ExpressionSymbol;
class Identifier;
class TextPointer;
class SignalDecl;
class ExceptionDecl;

using front::SourcePragma;
using front::TableIndexRef;

// One signal or trap of an Access, Sigscope or Trapscope statement.
class SignalIndexInfo {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    explicit SignalIndexInfo(SignalDecl *declaration);
    explicit SignalIndexInfo(ExceptionDecl *declaration);
    SignalIndexInfo(TextPointer *position, front::Index *index);
    front::Index *index;
    TextPointer *position;  // of its pragma, may be null
};

// Each index at most once, in the order of first appearance. The entries are kept by value in
// one array from the arena: a module has a list for each signal scope and each expression that
// reads signals.
class SignalIndexInfoList {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    SignalIndexInfoList() = default;
    SignalIndexInfoList(const SignalIndexInfoList &) = delete;
    SignalIndexInfoList &operator=(const SignalIndexInfoList &) = delete;
    // Keeps a copy of the info; does nothing when an entry with the same index number is already
    // there.
    void append(SignalIndexInfo *info);
    int size() const { return count; }
    int empty() const { return count == 0; }
    SignalIndexInfo *Entry(int i) const { return &entries[i]; }

private:
    friend class SignalIndexInfoGather;
    // A new array with room for so many entries, those so far copied there.
    void Reserve(int room);
    SignalIndexInfo *entries = nullptr;
    int count = 0;
    int capacity = 0;
};

// Gathers the entries of a list, each index at most once in the order of first appearance, by
// hashing the numbers seen rather than searching the list: an expression or a declaration may
// name many thousands of signals. The list is made at the first call of List, with the room
// its entries need.
class SignalIndexInfoGather {
public:
    void Add(TextPointer *position, front::Index *index);
    void Add(const SignalIndexInfo &info);
    // Null when nothing was added. An entry added once the list is made is an internal error.
    SignalIndexInfoList *List();

private:
    bool IsNew(front::Index *index);
    std::unordered_set<unsigned> seen;
    std::vector<SignalIndexInfo> entries;
    SignalIndexInfoList *list = nullptr;
};

class SignalIndexInfoListIterator {
public:
    explicit SignalIndexInfoListIterator(SignalIndexInfoList *list) : list(list) {}
    // The next entry, null after the last.
    SignalIndexInfo *operator()() { return next < list->size() ? list->Entry(next++) : nullptr; }

private:
    SignalIndexInfoList *list;
    int next = 0;
};

// index, a blank, the pragma.
std::ostream &operator<<(std::ostream &out, SignalIndexInfo *info);
// The infos joined by ",", a newline and three blanks.
std::ostream &operator<<(std::ostream &out, SignalIndexInfoList *list);

class Statement {
public:
    // Read until the module is written: in the phase room (front/phase_room.h).
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    static void operator delete(void *) {}
    explicit Statement(TextPointer *position) : position(position) {}
    virtual ~Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Whether the statement owns something outside the arena, that only its destruction frees.
    virtual bool OwnsParts() const { return false; }

    virtual void print(std::ostream &out);
    // The first statement reference that holds no number yet, null when all are bound.
    virtual TableIndexRef *UnboundReference() { return nullptr; }
    // The position its source pragma names, null for none.
    TextPointer *Position() const { return position; }

protected:
    TextPointer *position;
};

std::ostream &operator<<(std::ostream &out, Statement *statement);

class ActionStatement : public Statement {
public:
    ActionStatement(front::Index *action, TableIndexRef *next, TextPointer *position)
        : Statement(position), action(action), next(next) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    front::Index *action;
    TableIndexRef *next;
};

// A two-way jump; only its subclasses print. Most tests have no pragmas of their branches: those
// that have some are made by NewTestStatement or NewPresentStatement with room for them.
class SwitchStatement : public Statement {
public:
    SwitchStatement(TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *position)
        : Statement(position), then_ref(then_ref), else_ref(else_ref) {}
    // "(" then [" " pragma] "," else [" " pragma] ") " pragma.
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    // The positions of the branches' pragmas, null for none.
    virtual TextPointer *ThenPosition() const { return nullptr; }
    virtual TextPointer *ElsePosition() const { return nullptr; }
    TableIndexRef *then_ref;
    TableIndexRef *else_ref;
};

class TestStatement : public SwitchStatement {
public:
    TestStatement(front::Index *action, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *position)
        : SwitchStatement(then_ref, else_ref, position), action(action) {}
    void print(std::ostream &out) override;
    front::Index *action;
};

class PresentStatement : public SwitchStatement {
public:
    PresentStatement(BooleanExpr *test, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *position)
        : SwitchStatement(then_ref, else_ref, position), test(test) {}
    ~PresentStatement() override;
    bool OwnsParts() const override { return true; }
    void print(std::ostream &out) override;
    BooleanExpr *test;  // owned
};

// The presence test of one signal, which most tests are: it keeps the signal's index rather than
// an expression of its own, so it owns nothing. Printed as a PresentStatement of that signal.
class SignalPresentStatement : public SwitchStatement {
public:
    SignalPresentStatement(front::Index *signal, TableIndexRef *then_ref, TableIndexRef *else_ref,
                           TextPointer *position)
        : SwitchStatement(then_ref, else_ref, position), signal(signal) {}
    void print(std::ostream &out) override;
    front::Index *signal;
};

// A test or presence test that keeps the positions of its branches' pragmas.
template <class Switch, class Test>
class WithBranchPositions : public Switch {
public:
    WithBranchPositions(Test test, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *position,
                        TextPointer *then_position, TextPointer *else_position)
        : Switch(test, then_ref, else_ref, position), then_position(then_position), else_position(else_position) {}
    TextPointer *ThenPosition() const override { return then_position; }
    TextPointer *ElsePosition() const override { return else_position; }

private:
    TextPointer *then_position;
    TextPointer *else_position;
};

// The statement with room for the branches' positions only when one of them is there.
TestStatement *NewTestStatement(front::Index *action, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                TextPointer *position, TextPointer *then_position, TextPointer *else_position);
// A test of one signal is made a SignalPresentStatement, its expression destroyed.
SwitchStatement *NewPresentStatement(BooleanExpr *test, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                     TextPointer *position, TextPointer *then_position,
                                     TextPointer *else_position);

// Announces the signal values an action reads: one signal in ic6/ic7, a list in ic8.
class AccessStatement : public Statement {
public:
    AccessStatement(front::Index *signal, TableIndexRef *next, TextPointer *position)
        : Statement(position), signal(signal), next(next) {}
    AccessStatement(SignalIndexInfoList *signals, TableIndexRef *next)
        : Statement(nullptr), signals(signals), next(next) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    front::Index *signal = nullptr;
    SignalIndexInfoList *signals = nullptr;
    TableIndexRef *next;
};

// Emit, Updated and Reset: a keyword, a signal and a continuation. The keyword comes from the
// class rather than a field: a module has millions of these.
class SignalStatement : public Statement {
public:
    SignalStatement(front::Index *signal, TableIndexRef *next, TextPointer *position)
        : Statement(position), signal(signal), next(next) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    front::Index *signal;
    TableIndexRef *next;

protected:
    virtual const char *Keyword() const = 0;
};

class EmitStatement : public SignalStatement {
public:
    EmitStatement(front::Index *signal, TableIndexRef *next, TextPointer *position)
        : SignalStatement(signal, next, position) {}

protected:
    const char *Keyword() const override { return "Emit:"; }
};

class UpdatedStatement : public SignalStatement {
public:
    UpdatedStatement(front::Index *signal, TableIndexRef *next, TextPointer *position)
        : SignalStatement(signal, next, position) {}

protected:
    const char *Keyword() const override { return "Updated:"; }
};

class ResetStatement : public SignalStatement {
public:
    ResetStatement(front::Index *signal, TableIndexRef *next, TextPointer *position)
        : SignalStatement(signal, next, position) {}

protected:
    const char *Keyword() const override { return "Reset:"; }
};

class GoloopStatement : public Statement {
public:
    GoloopStatement(TableIndexRef *target, unsigned number, TextPointer *position)
        : Statement(position), target(target), number(number) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    TableIndexRef *target;
    unsigned number;
};

class ReturnStatement : public Statement {
public:
    ReturnStatement(unsigned pause_number, TextPointer *position)
        : Statement(position), pause_number(pause_number) {}
    void print(std::ostream &out) override;
    unsigned pause_number;
};

// A pause in ic8, a halt in ic6/ic7.
class PauseStatement : public Statement {
public:
    PauseStatement(TableIndexRef *sel, TableIndexRef *next, unsigned pause_number, TextPointer *position)
        : Statement(position), sel(sel), next(next), pause_number(pause_number) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    // The exec indexes the pause waits for, null for an ordinary pause.
    virtual front::IndexList *Execs() const { return nullptr; }
    TableIndexRef *sel;
    TableIndexRef *next;
    unsigned pause_number;
};

// The pause of an exec statement, which carries the exec indexes it waits for; ordinary pauses
// have no room for them.
class ExecPauseStatement : public PauseStatement {
public:
    ExecPauseStatement(TableIndexRef *sel, TableIndexRef *next, front::Index *exec, unsigned pause_number,
                       TextPointer *position)
        : PauseStatement(sel, next, pause_number, position), execs(new front::IndexList(exec)) {}
    ExecPauseStatement(TableIndexRef *sel, TableIndexRef *next, front::IndexList *execs, unsigned pause_number,
                       TextPointer *position)
        : PauseStatement(sel, next, pause_number, position), execs(execs) {}
    front::IndexList *Execs() const override { return execs; }

private:
    front::IndexList *execs;
};

class StayStatement : public Statement {
public:
    StayStatement(TableIndexRef *sel, TextPointer *position) : Statement(position), sel(sel) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    TableIndexRef *sel;
};

class WatchdogStatement : public Statement {
public:
    WatchdogStatement(TableIndexRef *test, TableIndexRef *sel, TextPointer *position)
        : Statement(position), test(test), sel(sel) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    TableIndexRef *test;
    TableIndexRef *sel;

protected:
    virtual const char *Keyword() const { return "Watchdog:"; }
};

class WeakdogStatement : public WatchdogStatement {
public:
    WeakdogStatement(TableIndexRef *test, TableIndexRef *sel, TextPointer *position)
        : WatchdogStatement(test, sel, position) {}

protected:
    const char *Keyword() const override { return "Weakdog:"; }
};

class ForkStatement : public Statement {
public:
    // With room for the starts of so many branches, given in order by AppendToBranchList.
    ForkStatement(TableIndexRef *join, unsigned branches, TextPointer *position);
    // One start more than announced is an internal error.
    void AppendToBranchList(TableIndexRef *start);
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    TableIndexRef *join;

private:
    unsigned room;
    unsigned branch_count = 0;
    TableIndexRef **branches;
};

// The synchroniser of a parallel; its level is 0 at depth 0, else the depth plus 1. Its exits are
// next, where the parallel goes on once it terminates, then the references of the traps around it,
// innermost first; they are kept in an array of their own (a module has a synchroniser for each
// parallel, trap and signal scope).
class ParallelStatement : public Statement {
public:
    ParallelStatement(int depth, TableIndexRef *next, front::TableIndexRefStack *traps, TableIndexRef *sel,
                      TextPointer *position);
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    int level;
    unsigned exit_count;
    TableIndexRef **exits;
    TableIndexRef *sel;

protected:
    virtual const char *Keyword() const { return "Parallel:"; }
};

class EndScopeStatement : public ParallelStatement {
public:
    EndScopeStatement(int depth, TableIndexRef *next, front::TableIndexRefStack *traps, TableIndexRef *sel,
                      TextPointer *position)
        : ParallelStatement(depth, next, traps, sel, position) {}

protected:
    const char *Keyword() const override { return "Endscope:"; }
};

class BranchselStatement : public Statement {
public:
    BranchselStatement(TableIndexRef *parallel, unsigned branch)
        : Statement(nullptr), parallel(parallel), branch(branch) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    TableIndexRef *parallel;
    unsigned branch;
};

class ExitStatement : public Statement {
public:
    ExitStatement(TableIndexRef *target, unsigned level, TextPointer *position)
        : Statement(position), target(target), level(level) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    TableIndexRef *target;
    unsigned level;
};

// A local signal scope; its pragma is kept but not written.
class SigScopeStatement : public Statement {
public:
    SigScopeStatement(SignalIndexInfoList *signals, TableIndexRef *end, TableIndexRef *body,
                      TextPointer *position)
        : Statement(position), signals(signals), end(end), body(body) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    SignalIndexInfoList *signals;
    TableIndexRef *end;
    TableIndexRef *body;

protected:
    virtual const char *Keyword() const { return "Sigscope:"; }
};

class TrapScopeStatement : public SigScopeStatement {
public:
    TrapScopeStatement(SignalIndexInfoList *traps, TableIndexRef *end, TableIndexRef *body,
                       TextPointer *position)
        : SigScopeStatement(traps, end, body, position) {}

protected:
    const char *Keyword() const override { return "Trapscope:"; }
};

// ---------------------------------------------------------------------------------------------
// The renamings of a run

class IndexSubstitution {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    explicit IndexSubstitution(Identifier *formal) : formal(formal) {}
    virtual ~IndexSubstitution() = default;
    // "formal = " and the replacement.
    virtual void print(std::ostream &out);
    Identifier *formal;
};

class IndexToNameSubstitution : public IndexSubstitution {
public:
    IndexToNameSubstitution(front::Index *actual, Identifier *formal) : IndexSubstitution(formal), actual(actual) {}
    void print(std::ostream &out) override;
    front::Index *actual;
};

class ConstantToNameSubstitution : public IndexSubstitution {
public:
    ConstantToNameSubstitution(ExpressionSymbol *actual, Identifier *formal)
        : IndexSubstitution(formal), actual(actual) {}
    void print(std::ostream &out) override;
    ExpressionSymbol *actual;
};

// A function replaced by a predefined operator, written between double quotes.
class PredefinedFunctionSubstitution : public IndexSubstitution {
public:
    PredefinedFunctionSubstitution(Identifier *op, Identifier *formal)
        : IndexSubstitution(formal), op(op) {}
    void print(std::ostream &out) override;
    Identifier *op;
};

std::ostream &operator<<(std::ostream &out, IndexSubstitution *substitution);

class IndexSubstitutionList : public slist {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    void append(IndexSubstitution *substitution) { slist::append(substitution); }
    // Nothing for an empty list, else the kind's word, "s: ", the substitutions joined by ", ", " ; ".
    void print(std::ostream &out, char kind);
};

// The six lists of a run, by kind: constants, types, functions, procedures, tasks, signals.
class IndexSubstitutionArray {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    static const int kinds = 6;
    IndexSubstitutionArray();
    IndexSubstitutionList *operator[](int kind) { return lists[kind]; }
    void print(std::ostream &out);

private:
    IndexSubstitutionList *lists[kinds];
};

class CopymoduleStatement : public Statement {
public:
    CopymoduleStatement(Identifier *new_name, Identifier *module, IndexSubstitutionArray *substitutions,
                        front::Index *previous, TableIndexRef *next, TableIndexRef *sel, TextPointer *position)
        : Statement(position), new_name(new_name), module(module), substitutions(substitutions),
          previous(previous), next(next), sel(sel) {}
    void print(std::ostream &out) override;
    TableIndexRef *UnboundReference() override;
    Identifier *new_name;  // may be null
    Identifier *module;
    IndexSubstitutionArray *substitutions;  // may be null
    front::Index *previous;
    TableIndexRef *next;
    TableIndexRef *sel;
};

// ---------------------------------------------------------------------------------------------
// The table "statements"

class StatementTable : public Table {
public:
    // The pause table defaults to the module's phalt_return_source_pragma_table.
    StatementTable(Identifier *name, TableIndexRef *startpoint, front::SourcePragmaTable *pauses = nullptr);
    // The table owns its statements: it destroys those that own parts, the arena keeps the room
    // of all.
    ~StatementTable() override;

    // The statement's number is the count before the call.
    void AddStatement(Statement *statement);
    // Also appends the statement's pragma to the pause table.
    void AddStatement(PauseStatement *statement);
    void AddStatement(ReturnStatement *statement);

    unsigned NextHaltReturnIndex();
    unsigned NextFreeAddress() const { return count; }
    unsigned CurrentAddress() const { return count - 1; }
    void SetMaxExitLevel(unsigned level) {
        if (level > max_exit_level) max_exit_level = level;
    }
    // The number of the next Goloop statement (from 1); each call counts one more.
    unsigned TakeGoloopNumber() { return goloop_counter++; }
    unsigned GoloopCount() const { return goloop_counter - 1; }
    unsigned MaxExitLevel() const { return max_exit_level; }
    TableIndexRef *StartPoint() const { return startpoint; }
    Statement *Ith(unsigned i) const { return chunks[i >> ChunkBits][i & (ChunkSize - 1)]; }

    // The number of the first statement holding an unbound reference (the start point counts
    // as statement count); false when every reference is bound.
    bool FindUnboundReference(unsigned &statement) const;

    void PrintIth(std::ostream &out, unsigned i) override;

private:
    // The statements in chunks of a fixed size from the arena: a table of millions of statements
    // is never copied to grow, and leaves no outgrown arrays behind.
    static const unsigned ChunkBits = 10;
    static const unsigned ChunkSize = 1u << ChunkBits;
    front::SourcePragmaTable *PauseTable() const;
    std::vector<Statement **> chunks;
    std::vector<Statement *> owners;  // the statements that own parts
    TableIndexRef *startpoint;
    front::SourcePragmaTable *pauses;
    unsigned goloop_counter = 1;
    unsigned max_exit_level = 0;
};

// The "statements" block, ending with "end:" and no empty line.
std::ostream &operator<<(std::ostream &out, StatementTable *table);

// The control tables of the module being coded, made anew by each Module::Code.
extern StatementTable *statement_table;
extern front::SourcePragmaTable *phalt_return_source_pragma_table;
