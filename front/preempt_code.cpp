// Code of abortion (abort, await, watching), weak abortion, every, loop each, do upto and
// suspension.
//
// A preempted body runs under a guard statement (Watchdog, or Weakdog under -weakdog): its pauses
// resume through the guard, whose test looks at the cases first. Without -weakdog a weak abortion
// becomes a parallel of the body and of an abortion of a halt by the cases, each case leaving
// through an implicit trap so that the body's last instant is completed.
#include <vector>

#include "front/preempt_code.h"
#include "front/statement.h"
#include "front/statement_walk.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using code::AppendAt;
using code::CodeLater;
using code::OccurrenceTargets;
using code::Place;
using front::Later;
using front::TableIndexRef;
using front::TableIndexRefStack;

bool IsUnset(TableIndexRef *ref) { return !ref->IsAlias() && !ref->IsBound(); }

// ---------------------------------------------------------------------------------------------
// Abortion

void StrongAbort::GuardStatement(TableIndexRef *test, TableIndexRef *sel, TextPointer *position) {
    statement_table->AddStatement(new WatchdogStatement(test, sel, position));
}

void WeakAbort::GuardStatement(TableIndexRef *test, TableIndexRef *sel, TextPointer *position) {
    statement_table->AddStatement(new WeakdogStatement(test, sel, position));
}

void StrongAbort::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                       unsigned depth) {
    TableIndexRef *body_entry = new TableIndexRef, *guard = new TableIndexRef;
    CodeLater(body, body_entry, next, {guard, traps, depth});
    Later([=] {
        TableIndexRef *test = new TableIndexRef;
        GuardStatement(test, sel, position);
        unsigned watchdog = statement_table->CurrentAddress();
        cases->Code({here, next, body_entry, test, guard}, {sel, traps, depth});
        Later([=] { guard->SetAddress(watchdog); });
    });
}

void AwaitCaseList::Code(const OccurrenceTargets &chain, const Place &place) {
    if (empty()) {
        InternalError("code", __LINE__, " in AwaitCaseList::Code");
        return;
    }
    int remaining = size();
    TableIndexRef *h = chain.here, *t = chain.test;
    AwaitCaseListIterator cases(this);
    while (AwaitCase *awaited = cases()) {
        bool last = --remaining == 0;
        OccurrenceTargets link{h, chain.then_ref, last ? chain.else_ref : new TableIndexRef, t,
                               last ? chain.fail : new TableIndexRef};
        Later([=] { awaited->Code(link, place); });
        h = link.else_ref;
        t = link.fail;
    }
}

void AwaitCase::Code(const OccurrenceTargets &targets, const Place &place) {
    TableIndexRef *occurred = new TableIndexRef;
    occurrence->Code({targets.here, occurred, targets.else_ref, targets.test, targets.fail},
                     {position, do_position, else_position});
    CodeLater(handler, occurred, targets.then_ref, place);
}

// ---------------------------------------------------------------------------------------------
// Weak abortion

void WeakAbort::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                     unsigned depth) {
    if (weakdog_mode) {
        StrongAbort::Code(here, next, sel, traps, depth);
        return;
    }
    // The watching abortion and its cases stay alive like every other node.
    AwaitCaseList *watched = new AwaitCaseList;
    DeclareHandlers(next, traps, depth, *watched);
    CodeParallel(here, next, {sel, traps, depth}, *watched);
    Later([=] {
        traps->Pop();
        CodeHandlers(next, {sel, traps, depth - 1});
    });
}

// One implicit trap per case, then one for the body's end; the pushes are undone in reverse order
// by the end of WeakAbort::Code and by CodeHandlers.
void WeakAbort::DeclareHandlers(TableIndexRef *next, TableIndexRefStack *traps, unsigned &depth,
                                AwaitCaseList &watched) {
    handler_refs.clear();
    AwaitCaseListIterator iterate(cases);
    while (AwaitCase *weak_case = iterate()) {
        ++depth;
        TableIndexRef *handler_ref = next;
        if (weak_case->occurrence != nullptr && weak_case->handler->OccuredInText())
            handler_ref = new TableIndexRef;
        handler_refs.push_back(handler_ref);
        traps->Push(handler_ref);
        watched.append(new AwaitCase(weak_case->occurrence,
                                     new AnonymousExit(depth, weak_case->do_position),
                                     weak_case->GetTextPointer(), weak_case->do_position,
                                     weak_case->else_position));
    }
    ++depth;
    InstructionList *sequence = new InstructionList(body);
    (new InstructionList(new AnonymousExit(depth, position)))->append(sequence);
    body = new Sequence(sequence, body->GetTextPointer());
    traps->Push(next);
}

void WeakAbort::CodeParallel(TableIndexRef *here, TableIndexRef *next, const Place &place, AwaitCaseList &watched) {
    StrongAbort *watcher = new StrongAbort(new Halt(weak_position), &watched, position,
                                           watched.last()->else_position);
    ParallelBranchList *branches = new ParallelBranchList(body);
    (new ParallelBranchList(watcher))->append(branches);
    CodeLater(new Parallel(branches, position), here, next, place);
}

// Last case first, so each pop matches the push made for that case; a handler is coded with the
// stack as it stands after its own pop.
void WeakAbort::CodeHandlers(TableIndexRef *next, Place place) {
    std::vector<AwaitCase *> taken;
    while (AwaitCase *weak_case = cases->get()) taken.push_back(weak_case);
    for (size_t i = taken.size(); i-- > 0;) {
        AwaitCase *weak_case = taken[i];
        --place.depth;
        Instruction *handler = weak_case->occurrence != nullptr && weak_case->handler->OccuredInText()
                                   ? weak_case->handler
                                   : nullptr;
        TableIndexRef *handler_ref = handler_refs[i];
        Place handler_place = place;
        Later([=] {
            handler_place.traps->Pop();
            if (handler != nullptr)
                handler->Code(handler_ref, next, handler_place.sel, handler_place.traps, handler_place.depth);
        });
    }
    // The steps hold their references: the node, whose destructor never runs, keeps no heap room.
    std::vector<TableIndexRef *>().swap(handler_refs);
}

// An exit of an implicit trap of a weak abortion; it always leaves its parallel branch.
void AnonymousExit::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *, TableIndexRefStack *,
                         unsigned depth) {
    unsigned level = depth - number + 2;
    here->SetAddress(statement_table->NextFreeAddress());
    statement_table->AddStatement(new ExitStatement(psel_father_idx_ref_stack->Top(), level, position));
    statement_table->SetMaxExitLevel(level);
}

// ---------------------------------------------------------------------------------------------
// every, loop each, do upto

// The Watchdog a body's pauses resume through; returns its address.
static unsigned AppendWatchdog(TableIndexRef *test, TableIndexRef *sel, TextPointer *position) {
    statement_table->AddStatement(new WatchdogStatement(test, sel, position));
    return statement_table->CurrentAddress();
}

// The Pause a body waits in once it has terminated, resumed through guard; returns its address.
static unsigned AppendPause(TableIndexRef *guard, TableIndexRef *wait, TextPointer *position) {
    statement_table->AddStatement(
        new PauseStatement(guard, wait, statement_table->NextHaltReturnIndex(), position));
    return statement_table->CurrentAddress();
}

void Every::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *sel, TableIndexRefStack *traps,
                 unsigned depth) {
    TableIndexRef *test = new TableIndexRef;
    unsigned watchdog = AppendWatchdog(test, sel, position);
    TableIndexRef *body_entry = new TableIndexRef, *wait = new TableIndexRef, *guard = new TableIndexRef;
    occurrence->EveryCode({here, body_entry, wait, test, guard}, {position, second_position, nullptr});
    CodeLater(body, body_entry, wait, {guard, traps, depth});
    Later([=] {
        wait->SetAddress(AppendPause(guard, wait, position));
        guard->SetAddress(watchdog);
    });
}

void LoopEach::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *sel, TableIndexRefStack *traps,
                    unsigned depth) {
    TableIndexRef *test = new TableIndexRef;
    unsigned watchdog = AppendWatchdog(test, sel, position);
    TableIndexRef *body_entry = new TableIndexRef, *wait = new TableIndexRef, *guard = new TableIndexRef;
    CodeLater(body, body_entry, wait, {guard, traps, depth});
    Later([=] {
        unsigned pause = AppendPause(guard, wait, position);
        occurrence->LoopeachCode({here, here, body_entry, test, guard}, {position, second_position, nullptr});
        wait->SetAddress(pause);
        guard->SetAddress(watchdog);
    });
}

void Upto::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                unsigned depth) {
    TableIndexRef *body_entry = new TableIndexRef, *wait = new TableIndexRef, *guard = new TableIndexRef;
    CodeLater(body, body_entry, wait, {guard, traps, depth});
    Later([=] {
        unsigned pause = AppendPause(guard, wait, position);
        TableIndexRef *test = new TableIndexRef;
        unsigned watchdog = AppendWatchdog(test, sel, position);
        occurrence->Code({here, next, body_entry, test, guard}, {position, nullptr, second_position});
        wait->SetAddress(pause);
        guard->SetAddress(watchdog);
    });
}

// ---------------------------------------------------------------------------------------------
// Suspension

// The body's pauses resume through the Stay statement, which refers to the Watchdog; the
// Watchdog's test leads to the Stay statement when the occurrence happens and back otherwise.
void Suspend::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                   unsigned depth) {
    TableIndexRef *stay = new TableIndexRef, *body_entry = new TableIndexRef;
    CodeLater(body, body_entry, next, {stay, traps, depth});
    Later([=] {
        TableIndexRef *test = new TableIndexRef;
        statement_table->AddStatement(new WatchdogStatement(test, sel, second_position));
        unsigned watchdog = statement_table->CurrentAddress();
        TableIndexRef *fail = new TableIndexRef;
        // Held while the occurrence happens: the body's entry is the branch taken when it does not.
        occurrence->SuspendCode({here, stay, body_entry, test, fail}, sel, {second_position, position, nullptr});
        fail->SetAddress(watchdog);
        AppendAt(stay, new StayStatement(fail, position));
    });
}
