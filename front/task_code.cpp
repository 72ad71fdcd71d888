// Code of exec and of exec with several cases: the tasks' arguments are read, then one Pause that
// names the execs it waits for runs under a Watchdog testing the return signals.
#include "front/action.h"
#include "front/preempt_code.h"
#include "front/symbol_expression.h"
#include "front/statement_walk.h"
#include "front/task_symbol.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace code;
using front::TableIndexRef;
using front::TableIndexRefStack;

static void CodeArguments(ExecSymbol *exec, TableIndexRef *here, TableIndexRef *next) {
    // Only the value arguments are evaluated; the reference arguments are variables for the task
    // to write and get no code here.
    CodeExpression(exec->value_args, here, next);
}

void Exec::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                unsigned depth) {
    TableIndexRef *accessed = Fresh();
    CodeArguments(exec_symbol, here, accessed);
    // Taken just before the Pause is appended, so this is the Pause's own address, needed below if
    // accessed is left unbound.
    unsigned pause = statement_table->NextFreeAddress();
    TableIndexRef *wait = Fresh(), *guard = Fresh();
    AppendAt(wait, new ExecPauseStatement(guard, wait, exec_symbol->MyIndex(),
                                          statement_table->NextHaltReturnIndex(), position));
    TableIndexRef *test = Fresh();
    AppendAt(guard, new WatchdogStatement(test, sel, position));
    TableIndexRef *returned = Fresh();
    // In order: entry, target once the signal has returned, target otherwise, guard test and its
    // failure. Entry thus falls to the Pause at wait, and a failed guard test goes back to the
    // Watchdog at guard.
    occurrence->Code({accessed, returned, wait, test, guard}, {nullptr, nullptr, nullptr});
    // The return occurrence normally passes the entry on to the Pause; bind it there otherwise.
    if (IsUnset(accessed)) accessed->SetAddress(pause);
    TableIndexRef *body_entry = Fresh();
    AppendAt(returned, new ActionStatement(return_action->MyIndex(), body_entry, position));
    CodeLater(body, body_entry, next, {sel, traps, depth});
}

// Codes the return test, return action and body of one case; its arguments, the Pause and the
// Watchdog come from MultipleExec::Code. The body continues at then_ref when it ends.
void ExecCase::CodeCase(const OccurrenceTargets &targets, const Place &place) {
    TableIndexRef *returned = Fresh();
    occurrence->Code({targets.here, returned, targets.else_ref, targets.test, targets.fail},
                     {nullptr, nullptr, nullptr});
    TableIndexRef *body_entry = Fresh();
    AppendAt(returned, new ActionStatement(return_action->MyIndex(), body_entry, position));
    CodeLater(body, body_entry, targets.then_ref, place);
}

void MultipleExec::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                        unsigned depth) {
    if (cases == nullptr) {
        InternalError("code", __LINE__, " in MultipleExec::Code");
        return;
    }
    TableIndexRef *accessed = Fresh();
    TableIndexRef *current = here;
    for (ExecCaseList *cell = cases; cell != nullptr; cell = cell->next) {
        // Accesses run in sequence: with two cases, the first goes from here to a fresh reference,
        // the second from there to accessed.
        TableIndexRef *following = cell->next == nullptr ? accessed : Fresh();
        CodeArguments(cell->element->exec_symbol, current, following);
        current = following;
    }
    unsigned after_accesses = statement_table->NextFreeAddress();

    TableIndexRef *guard = Fresh(), *wait = Fresh(), *test = Fresh();
    statement_table->AddStatement(new WatchdogStatement(test, sel, position));
    // guard is bound to this address only in the last deferred step, after more statements have
    // been added, so it is kept now.
    unsigned watchdog = statement_table->CurrentAddress();

    // The cases chained like await cases: entry tests from accessed to the Pause, guard tests
    // from test back to the Watchdog.
    TableIndexRef *h = accessed, *t = test;
    front::IndexList *execs = new front::IndexList;
    for (ExecCaseList *cell = cases; cell != nullptr; cell = cell->next) {
        bool last = cell->next == nullptr;
        // With two cases, the first links accessed to f1 and test to f2, the second f1 to wait and
        // f2 to guard, where f1 and f2 are the fresh references.
        OccurrenceTargets link{h, next, last ? wait : Fresh(), t, last ? guard : Fresh()};
        ExecCase *exec = cell->element;
        front::Later([=] {
            exec->CodeCase(link, {sel, traps, depth});
            execs->cons(exec->exec_symbol->MyIndex());
        });
        h = link.else_ref;
        t = link.fail;
    }
    // Queued after the cases, because the Pause takes execs, which they fill as they are coded.
    front::Later([=] {
        if (IsUnset(accessed)) accessed->SetAddress(after_accesses);
        AppendAt(wait, new ExecPauseStatement(guard, wait, execs, statement_table->NextHaltReturnIndex(), position));
        guard->SetAddress(watchdog);
    });
}
