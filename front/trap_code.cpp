// Code of trap blocks, their handlers and exits.
//
// In ic8 a trap block is a synchroniser scope (Trapscope, Endscope, body, handlers, Exit); in
// ic6/ic7 its traps are reset at the entry and the block opens no scope. An exit to a trap of the
// current scope jumps to the trap's reference; an exit that leaves scopes hands a level to the
// innermost synchroniser, which picks the target from its exit list.
#include <unordered_map>

#include "front/action.h"
#include "front/preempt_code.h"
#include "front/statement_walk.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/tree.h"
#include "tessil/hooks.h"
#include "front/type_symbol.h"

using namespace code;
using front::TableIndexRef;
using front::TableIndexRefStack;

namespace {
// Maps a trap's symbol to the depth at which it was declared. ExceptionDecl::Code fills it and
// CodeTrapExit reads it, so a declaration has to be coded before the exits to its trap.
std::unordered_map<ExceptionSymbol *, unsigned> trap_depths;
}

// Coding the same symbol again overwrites the depth recorded earlier.
void SetTrapDepth(ExceptionSymbol *trap, unsigned depth) { trap_depths[trap] = depth; }

// A symbol that was not recorded gives 0, and the lookup adds no entry for it.
unsigned TrapDepth(ExceptionSymbol *trap) {
    auto found = trap_depths.find(trap);
    return found == trap_depths.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------------------------
// Declarations

void ExceptionDecl::Code(TableIndexRef *here, TableIndexRef *next, unsigned depth) {
    // Recorded before the mode is looked at, because exits measure their distance from this depth
    // in ic8 as well as in ic6/ic7.
    SetTrapDepth(symbol, depth);
    if (ic8_mode) {
        Alias(here, next);
        return;
    }
    // The steps of a signal declaration, without the previous value (traps have none).
    CodeSignalResets({symbol, channel, reset_action, position, false}, here, next);
}

static void CodeDeclarations(ExceptionDeclList *declarations, TableIndexRef *here, TableIndexRef *next,
                             unsigned depth) {
    // Two declarations run from here to a fresh reference and from there to next. An empty list
    // would leave here without a target, a case Exception::Code turns away first.
    TableIndexRef *current = here;
    for (ExceptionDeclList *cell = declarations; cell != nullptr; cell = cell->next) {
        TableIndexRef *following = cell->next == nullptr ? next : Fresh();
        cell->element->Code(current, following, depth);
        current = following;
    }
}

void Exception::CodeSignalInitializations(TableIndexRef *here, TableIndexRef *next, unsigned depth) {
    CodeDeclarations(declarations, here, next, depth);
}

// ---------------------------------------------------------------------------------------------
// The trap block

void Exception::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                     unsigned depth) {
    if (declarations == nullptr) {
        InternalError("code", __LINE__, " in Exception::Code");
        return;
    }
    // Taken now and copied into the deferred step below, so the choice of trap_ref and the later
    // call of CodeHandlers agree.
    int no_handler = NoHandler();
    TableIndexRef *body_entry = Fresh(), *scope = Fresh(), *end = Fresh();
    TableIndexRef *body_next = Fresh(), *body_sel = Fresh();
    // In ic8 the body's normal end has to close the scope through the Exit statement placed at
    // end; without a scope it goes straight on to next.
    Alias(body_next, ic8_mode ? end : next);
    Alias(body_sel, ic8_mode ? scope : sel);
    // Without handlers an exit to the trap lands where the normal end of the body does; otherwise
    // it gets a reference of its own, the entry of the handlers.
    TableIndexRef *trap_ref = no_handler ? (ic8_mode ? end : next) : Fresh();
    // A scope starts an empty stack, so the stack's size tells how many traps can be reached
    // without leaving the scope. In ic6/ic7 the caller's stack is shared and must be popped again.
    TableIndexRefStack *body_traps = ic8_mode ? NewTrapStack() : traps;
    // One entry serves the whole block, however many traps it declares: they are all recorded at
    // depth + 1 and share one target.
    body_traps->Push(trap_ref);

    if (ic8_mode) {
        // A reference is bound to the next free address just before its statement is added; a
        // statement added in between would take that address.
        here->SetAddress(statement_table->NextFreeAddress());
        SignalIndexInfoGather declared;
        for (ExceptionDeclList *cell = declarations; cell != nullptr; cell = cell->next)
            declared.Add(SignalIndexInfo(cell->element));
        TableIndexRef *initializations = Fresh();
        statement_table->AddStatement(new TrapScopeStatement(declared.List(), scope, initializations, position));
        scope->SetAddress(statement_table->NextFreeAddress());
        // The closing statement receives the next, traps and sel of the surroundings, since it is
        // what passes control out of the scope.
        statement_table->AddStatement(new EndScopeStatement(int(depth + 1), next, traps, sel, position));
        // Exits coded while scope is on top name it as their synchroniser. The last deferred step
        // pops it.
        psel_father_idx_ref_stack->Push(scope);
        CodeSignalInitializations(initializations, body_entry, depth + 1);
    } else {
        // The first Reset statement is the entry.
        CodeDeclarations(declarations, here, body_entry, depth + 1);
    }

    // The body is coded at the depth recorded for the traps, so an exit standing directly in it
    // has distance 0 and finds trap_ref on top of the stack.
    CodeLater(body, body_entry, body_next, {body_sel, body_traps, depth + 1});
    front::Later([=] {
        // The pop waits until the body is coded, as its exits look up the stack, and precedes the
        // handlers, which stand outside the trap and are coded at depth, not depth + 1.
        body_traps->Pop();
        if (!no_handler) CodeHandlers(trap_ref, body_next, body_sel, body_traps, depth);
        if (!ic8_mode) return;
        // Deferred once more so that the handlers' own deferred code, still inside the scope,
        // comes before the closing Exit and the pop of scope.
        front::Later([=] {
            end->SetAddress(statement_table->NextFreeAddress());
            statement_table->AddStatement(new ExitStatement(psel_father_idx_ref_stack->Top(), 0, position));
            psel_father_idx_ref_stack->Pop();
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Handlers

void Exception::CodeHandlers(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                             TableIndexRefStack *traps, unsigned depth) {
    // With one trap and one handler, arriving here already tells which trap was exited, so the
    // event is not tested. An empty handler list would also take the first branch; the caller
    // excludes it.
    if (!OneHandler())
        CodeMultipleHandlers(here, next, sel, traps, depth);
    else if (OneTrap())
        CodeLater(handlers->element->body, here, next, {sel, traps, depth});
    else
        handlers->element->Code(here, next, sel, traps, depth);
}

void ExceptionHandler::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                            TableIndexRefStack *traps, unsigned depth) {
    // When the event does not hold, control goes to next without running the body.
    TableIndexRef *run = Fresh();
    if (event != nullptr)
        event->Code({here, run, next}, {position, do_position, nullptr});
    else
        Alias(here, run);
    CodeLater(body, run, next, {sel, traps, depth});
}

// Several handlers run in parallel, each closing with its own Exit.
void Exception::CodeMultipleHandlers(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                                     TableIndexRefStack *traps, unsigned depth) {
    TableIndexRef *join = Fresh();
    // Counted beforehand because the Fork statement takes the number of branches when it is
    // created, before the branches are coded.
    unsigned count = 0;
    for (ExceptionHandlerList *cell = handlers; cell != nullptr; cell = cell->next) ++count;
    ForkStatement *fork = new ForkStatement(join, count, position);
    AppendAt(here, fork);
    BindNext(join);
    statement_table->AddStatement(new ParallelStatement(int(depth), next, traps, sel, position));
    // Stays on top while the handlers are coded, so their exits and their closing Exit statements
    // refer to this Parallel statement.
    psel_father_idx_ref_stack->Push(join);
    unsigned number = 0;
    for (ExceptionHandlerList *cell = handlers; cell != nullptr; cell = cell->next, ++number) {
        ExceptionHandler *handler = cell->element;
        TableIndexRef *start = Fresh(), *done = Fresh();
        // The step copies handler, start, done and number, and so still has this handler's values
        // after the loop has moved on.
        front::Later([=] {
            TableIndexRef *selector = join;
            if (ic8_mode) {
                // In ic8 the selector of a branch is a Branchsel statement carrying its number,
                // counted from 0; otherwise the branches share join.
                selector = Fresh();
                AppendAt(selector, new BranchselStatement(join, number));
            }
            // The empty trap stack forces an exit to an outer trap to leave through the Parallel
            // statement instead of jumping out of one branch.
            handler->Code(start, done, selector, NewTrapStack(), depth);
        });
        front::Later([=] {
            // Branches are appended in the order of the handlers, which keeps them in step with
            // the Branchsel numbers.
            fork->AppendToBranchList(start);
            AppendAt(done, new ExitStatement(psel_father_idx_ref_stack->Top(), 0, position));
        });
    }
    front::Later([] { psel_father_idx_ref_stack->Pop(); });
}

// ---------------------------------------------------------------------------------------------
// Exits

void Exit::Code(TableIndexRef *, TableIndexRef *, TableIndexRef *, TableIndexRefStack *, unsigned) {
    InternalError("code", __LINE__, ": Exit::Code should not be used");
}

// The emission of the trap, then a jump to its reference or an Exit to the synchroniser.
static void CodeTrapExit(ExceptionSymbol *trap, TableIndexRef *here, TableIndexRefStack *traps, unsigned depth,
                         TextPointer *position) {
    // Number of traps between the exit and its target: 0 for the innermost. The exit stands inside
    // the trap's block, so depth is not below the trap's depth and the unsigned difference does
    // not wrap.
    unsigned distance = depth - TrapDepth(trap);
    unsigned count = traps->Size();
    if (distance < count) {
        AppendAt(here, new EmitStatement(trap->MyIndex(), traps->GetFromTop(distance), position));
        return;
    }
    TableIndexRef *leave = Fresh();
    AppendAt(here, new EmitStatement(trap->MyIndex(), leave, position));
    // Level 0 is the normal end, and the first trap beyond the stack gets 2. With depth 5, trap
    // depth 3 and one trap on the stack, distance is 2 and the level is 2 - 1 + 2 = 3.
    unsigned level = distance - count + 2;
    AppendAt(leave, new ExitStatement(psel_father_idx_ref_stack->Top(), level, position));
    // The table is told of the level used, so that it can keep the largest.
    statement_table->SetMaxExitLevel(level);
}

void PureExit::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *, TableIndexRefStack *traps,
                    unsigned depth) {
    CodeTrapExit(exception_symbol, here, traps, depth, position);
}

void ValuedExit::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *, TableIndexRefStack *traps,
                      unsigned depth) {
    // The order is fixed: the accesses of the value, then the action, then the emission, so the
    // action has run by the time control leaves for the trap.
    TableIndexRef *accessed = Fresh();
    CodeExpression(value_symbol, here, accessed);
    TableIndexRef *emit = Fresh();
    AppendAt(accessed, new ActionStatement(action->MyIndex(), emit, position));
    CodeTrapExit(exception_symbol, emit, traps, depth, position);
}
