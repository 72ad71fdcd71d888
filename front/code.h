// Code generation: the state that the Code operations of the syntax tree share while one module
// is compiled into its statement table, and the helpers they all use.
//
//   module->Code();              // fills statement_table and phalt_return_source_pragma_table
//   module->WriteCode(std::cout);
//
// Every Code operation takes an entry reference that it binds (or aliases to where control goes
// when it appends nothing at its entry) exactly once, and a continuation it never binds.
#pragma once

#include "front/index.h"
#include "front/statement.h"

class ActionSymbol;
class ChannelType;
class ExpressionObject;
class Identifier;
class Instruction;
class SignalSymbol;

// The innermost enclosing synchroniser (Parallel or Endscope) on top.
extern front::TableIndexRefStack *psel_father_idx_ref_stack;

extern int ic8_mode;
extern int v3_mode;
extern int weakdog_mode;

namespace code {

// ic6: -noic8 with -v3.
inline bool Ic6() { return !ic8_mode && v3_mode; }

inline TableIndexRef *Fresh() { return new TableIndexRef; }

// An empty trap stack for a scope whose exits start afresh (the module, a parallel branch, a trap
// block or signal scope in ic8). It goes with the module's statements, which print it.
front::TableIndexRefStack *NewTrapStack();

// Where an instruction's code is generated: the selector its pauses resume through (a guard, a
// Stay statement or a synchroniser's branch), the references its exits jump to for the traps of
// the current scope (innermost on top), and the number of traps around it.
struct Place {
    TableIndexRef *sel;
    front::TableIndexRefStack *traps;
    unsigned depth;
};

// A two-way test: entered at here, it goes on to then_ref or else_ref.
struct Branch {
    TableIndexRef *here;
    TableIndexRef *then_ref;
    TableIndexRef *else_ref;
};

// The positions whose pragmas a test statement carries: its own (null: the event's), and those
// of what runs when it holds and when it fails (null: none).
struct TestPositions {
    TextPointer *statement;
    TextPointer *then_part;
    TextPointer *else_part;
};

// Where the code of an occurrence connects. It is tested once at the entry (here) and at each
// later instant under the guard (test); when it happens control goes to then_ref, when it does
// not to else_ref from the entry and to fail under the guard. For a case of an await, an abort
// or an exec, then_ref is where the case goes once its handler is done.
struct OccurrenceTargets {
    TableIndexRef *here;
    TableIndexRef *then_ref;
    TableIndexRef *else_ref;
    TableIndexRef *test;
    TableIndexRef *fail;

    Branch AtEntry() const { return {here, then_ref, else_ref}; }
    Branch UnderGuard() const { return {test, then_ref, fail}; }
};

// Schedules the code of an instruction, and of all it encloses, as a walk step
// (front/statement_walk.h); a missing instruction codes as nothing at once.
void CodeLater(Instruction *instruction, TableIndexRef *here, TableIndexRef *next, const Place &place);

// Binds ref to the number of the statement appended next.
void BindNext(TableIndexRef *ref);
// ref prints whatever target finally holds.
inline void Alias(TableIndexRef *ref, TableIndexRef *target) { ref->SetReferenceIndex(target); }
// Binds here to the next number and appends the statement there.
void AppendAt(TableIndexRef *here, Statement *statement);
void AppendAt(TableIndexRef *here, PauseStatement *statement);

// The access code of an expression or argument list: in ic8 one Access statement listing the
// signals whose current value it reads (none when it reads none); in ic6/ic7 one Access statement
// per read. A null expression, like one that reads nothing, aliases here to next.
void CodeExpression(ExpressionObject *expression, TableIndexRef *here, TableIndexRef *next);

// The expression whose signal reads an action announces before it runs: the value arguments of a
// call, the value of a combination, the condition of a data test; null for the others.
ExpressionObject *AccessExpressionOf(ActionSymbol *action);

// The access code of the action's expression, then an Action statement continuing at next.
void CodeAction(ActionSymbol *action, TableIndexRef *here, TableIndexRef *next, TextPointer *position);

// A declared signal or trap, as its resets see it.
struct ResetSignal {
    SignalSymbol *symbol;
    ChannelType *channel;
    ActionSymbol *reset_action;  // the declaration's own, or null
    TextPointer *position;
    bool with_previous;          // whether its previous value is reset too
};

// The resets of a declared signal or trap, from here to next: in ic6/ic7 its Reset statement and
// the declaration's own reset action; then the actions resetting its channel, the initial value
// accessed before it is assigned; with_previous, the reset of the previous value last.
void CodeSignalResets(const ResetSignal &signal, TableIndexRef *here, TableIndexRef *next);

// True when an identifier is the predefined signal "tick".
bool IsTick(Identifier *name);

}  // namespace code
