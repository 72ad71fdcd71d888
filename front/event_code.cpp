// What instructions test and read: the access code of expressions, the code of events, and of
// the delays in their four contexts (abortion, every, loop each, suspension).
#include <vector>

#include "front/action.h"
#include "front/boolexpr.h"
#include "front/code.h"
#include "front/statement_walk.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace code;

// The unit name internal errors have always reported for this code.
static const char unit[] = "suspend_code";

// ---------------------------------------------------------------------------------------------
// Access code of expressions

namespace {

// The older dialects: one Access statement per read, previous values included, chained in the
// order of a left-to-right walk. Each pending item is an expression and the reference where its
// code ends.
void CodeEachAccess(ExpressionObject *root, TableIndexRef *here, TableIndexRef *next) {
    // The walk keeps its own stack instead of recursing, so deeply nested expressions do not use
    // up the call stack. An item stores only where its code ends; where it starts is held in
    // entry, because items are finished strictly left to right and each one starts where the
    // previous one ended.
    struct Item {
        ExpressionObject *object;
        TableIndexRef *next;
    };
    std::vector<Item> pending{{root, next}};
    // Invariant: entry is the reference where the code of the item on top of pending must begin. A
    // leaf moves it on to its own next; a composite leaves it alone, as its first operand starts
    // at the same place.
    TableIndexRef *entry = here;
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        ExpressionObject *object = item.object;
        // A constant, or a missing expression such as an empty argument list, reads nothing. Its
        // start is still joined to its end, otherwise the chain would break here and the code
        // before it would lead nowhere.
        if (object == nullptr || dynamic_cast<ConstantAtomSymbol *>(object) != nullptr) {
            Alias(entry, item.next);
            entry = item.next;
        } else if (ExpressionSymbolList *list = dynamic_cast<ExpressionSymbolList *>(object)) {
            // Each element but the last ends at a fresh reference where the following one starts;
            // the last ends where the whole list does. For f(a, b, c) with end N the ends are r1,
            // r2, N.
            std::vector<Item> elements;
            for (; list != nullptr; list = list->next)
                elements.push_back({list->expression, list->next != nullptr ? Fresh() : item.next});
            // Pushed in reverse, so that the first element is popped first and the left-to-right
            // order holds.
            pending.insert(pending.end(), elements.rbegin(), elements.rend());
        } else if (CurrentExpressionSymbol *read = dynamic_cast<CurrentExpressionSymbol *>(object)) {
            AppendAt(entry, new AccessStatement(read->signal->MyIndex(), item.next, read->GetTextPointer()));
            entry = item.next;
        } else if (UnaryExpressionSymbol *unary = dynamic_cast<UnaryExpressionSymbol *>(object)) {
            pending.push_back({unary->operand, item.next});
        } else if (BinaryExpressionSymbol *binary = dynamic_cast<BinaryExpressionSymbol *>(object)) {
            // The left operand ends at middle, which becomes entry when the right operand is
            // popped. The right one is therefore pushed first: for a + b the chain is entry, read
            // of a, middle, read of b, item.next.
            TableIndexRef *middle = Fresh();
            pending.push_back({binary->right, item.next});
            pending.push_back({binary->left, middle});
        } else if (FunctionCallExpressionSymbol *call = dynamic_cast<FunctionCallExpressionSymbol *>(object)) {
            pending.push_back({call->arguments, item.next});
        } else {
            InternalError(unit, __LINE__, ": ExpressionSymbol should not be used");
            return;
        }
    }
}

}  // namespace

// Links here to next through the accesses the expression needs. In ic8 mode the reads are gathered
// first and put in a single Access statement; otherwise each read gets a statement of its own. A
// null expression, or one without reads, adds no statement and just makes here an alias of next.
void code::CodeExpression(ExpressionObject *expression, TableIndexRef *here, TableIndexRef *next) {
    if (!ic8_mode) {
        CodeEachAccess(expression, here, next);
        return;
    }
    SignalIndexInfoGather reads;
    if (expression != nullptr) expression->CodeAccesses(reads);
    if (SignalIndexInfoList *list = reads.List())
        AppendAt(here, new AccessStatement(list, next));
    else
        Alias(here, next);
}

// ---------------------------------------------------------------------------------------------
// Events

// ic7 and ic8: the event as one presence test, or a jump when it folds to a constant.
static void CodeTest(Event *event, const Branch &branch, const TestPositions &positions) {
    // Sweep may answer the same tree or another one. The converted tree is deleted only when it
    // was replaced; deleting it unconditionally would destroy the test still in use below.
    BooleanExpr *converted = event->ToBooleanExpr();
    BooleanExpr *test = converted->Sweep();
    if (test != converted) delete converted;
    // An event that folds to a constant needs no statement: here becomes an alias of the branch
    // taken, and the expression is deleted because nothing keeps it.
    if (test->Kind() == BooleanExpr::TrueKind) {
        delete test;
        Alias(branch.here, branch.then_ref);
    } else if (test->Kind() == BooleanExpr::FalseKind) {
        delete test;
        Alias(branch.here, branch.else_ref);
    } else if (front::HasPreOfConstant(test)) {
        InternalError(unit, __LINE__, " in Event::Code");
    } else {
        // The position of the enclosing statement is preferred; an event coded without one reports
        // its own position.
        TextPointer *own = positions.statement != nullptr ? positions.statement : event->GetTextPointer();
        // The expression becomes the condition of the new statement, so unlike the constant cases
        // this path does not delete it.
        AppendAt(branch.here, NewPresentStatement(test, branch.then_ref, branch.else_ref, own,
                                                  positions.then_part, positions.else_part));
    }
}

// In ic6 the signal is tested directly by its index. Tick is present in every instant, so it gets
// no test and goes straight to then_ref, leaving else_ref unused by this event.
void SignalEvent::Code(const Branch &branch, const TestPositions &positions) {
    if (!Ic6())
        CodeTest(this, branch, positions);
    else if (IsTick(signal))
        Alias(branch.here, branch.then_ref);
    else
        AppendAt(branch.here,
                 new SignalPresentStatement(signal_symbol->MyIndex(), branch.then_ref, branch.else_ref, position));
}

void ExceptionEvent::Code(const Branch &branch, const TestPositions &positions) {
    if (!Ic6())
        CodeTest(this, branch, positions);
    else
        AppendAt(branch.here,
                 new SignalPresentStatement(exception_symbol->MyIndex(), branch.then_ref, branch.else_ref, position));
}

// ic6 codes and/or/not as branches and ic7/ic8 as one test; either way the walk keeps an explicit
// stack, as events nest as deep as the source. Tasks run in the order of the recursive
// definition: the left operand's code, then the right operand's accesses on the branch decided
// without it, then the right operand's code.
namespace {

// One step of the walk: either the full code of an event, which leaves by then_ref or else_ref, or
// its accesses alone, which have a single exit and carry a null else_ref.
struct EventTask {
    Event *event;
    bool accesses;  // the accesses only, from branch.here to branch.then_ref
    Branch branch;
};

// Decides which events the walk may hand back to their own Code. An and, or, not or parenthesized
// event must be taken apart by the walk instead, since its Code starts a new walk on the same
// event and would never end.
bool IsLeafEvent(Event *event) {
    return dynamic_cast<UnaryEvent *>(event) == nullptr && dynamic_cast<BinaryEvent *>(event) == nullptr;
}

// Tasks are popped from the back, so each case pushes its parts in the reverse of the order in
// which they must run. Everything the left operand expands to is finished before the right
// operand's tasks are reached.
void RunEventTasks(std::vector<EventTask> &tasks, const TestPositions &positions) {
    while (!tasks.empty()) {
        EventTask task = tasks.back();
        tasks.pop_back();
        Event *event = task.event;
        BinaryEvent *binary = dynamic_cast<BinaryEvent *>(event);
        UnaryEvent *unary = dynamic_cast<UnaryEvent *>(event);
        TableIndexRef *here = task.branch.here, *then_ref = task.branch.then_ref, *else_ref = task.branch.else_ref;
        if (task.accesses) {
            if (binary != nullptr) {
                // The accesses of both operands are chained through middle, left before right.
                // Access tasks push only further access tasks, so positions and else_ref are not
                // used on this path.
                TableIndexRef *middle = Fresh();
                tasks.push_back({binary->right, true, {middle, then_ref, nullptr}});
                tasks.push_back({binary->left, true, {here, middle, nullptr}});
            } else if (unary != nullptr) {
                tasks.push_back({unary->event, true, {here, then_ref, nullptr}});
            } else {
                event->CodeAccesses(here, then_ref);
            }
        } else if (IsLeafEvent(event) || dynamic_cast<PreEvent *>(event) != nullptr) {
            event->Code(task.branch, positions);
        } else if (!Ic6()) {
            // In ic7 and ic8 the whole composite becomes one boolean test, so its operands are not
            // pushed as tasks.
            CodeTest(event, task.branch, positions);
        } else if (dynamic_cast<NotEvent *>(event) != nullptr) {
            // Negation costs no statement: the operand is coded with its two exits exchanged. For
            // "not a" with exits T and E, a present leads to E and a absent to T.
            tasks.push_back({unary->event, false, {here, else_ref, then_ref}});
        } else if (unary != nullptr) {
            tasks.push_back({unary->event, false, {here, then_ref, else_ref}});
        } else {
            // The branch that decides without testing the right operand still reads its accesses.
            TableIndexRef *right_test = Fresh(), *decided = Fresh();
            // With exits T and E, "a or b" sends a present to decided, which reads b's accesses
            // and goes on to T, and a absent to right_test, where b is tested. For "a and b" it is
            // a absent that goes to decided and on to E, and a present that goes to right_test. A
            // binary event that is not an or is coded as an and.
            bool is_or = dynamic_cast<OrEvent *>(event) != nullptr;
            tasks.push_back({binary->right, false, {right_test, then_ref, else_ref}});
            tasks.push_back({binary->right, true, {decided, is_or ? then_ref : else_ref, nullptr}});
            if (is_or)
                tasks.push_back({binary->left, false, {here, decided, right_test}});
            else
                tasks.push_back({binary->left, false, {here, right_test, decided}});
        }
    }
}

// Starts the walk with the whole event as its only task. Positions are passed unchanged to the
// tests made for its operands.
void CodeComposite(Event *event, const Branch &branch, const TestPositions &positions) {
    std::vector<EventTask> tasks{{event, false, branch}};
    RunEventTasks(tasks, positions);
}

void CodeCompositeAccesses(Event *event, TableIndexRef *here, TableIndexRef *next) {
    std::vector<EventTask> tasks{{event, true, {here, next, nullptr}}};
    // Null positions are enough, because a walk begun with an access task never reaches the code
    // that makes tests.
    RunEventTasks(tasks, {nullptr, nullptr, nullptr});
}

}  // namespace

void SubEvent::Code(const Branch &branch, const TestPositions &positions) {
    CodeComposite(this, branch, positions);
}

void NotEvent::Code(const Branch &branch, const TestPositions &positions) {
    CodeComposite(this, branch, positions);
}

// Only ic8 can test a previous value. The walk calls this directly for a pre, before its general
// cases, so in the other modes the internal error is reported instead of the operand being tested
// as if it were the current value.
void PreEvent::Code(const Branch &branch, const TestPositions &positions) {
    if (ic8_mode)
        CodeTest(this, branch, positions);
    else
        InternalError(unit, __LINE__, ": PreEvent::Code should not be used");
}

void OrEvent::Code(const Branch &branch, const TestPositions &positions) {
    CodeComposite(this, branch, positions);
}

void AndEvent::Code(const Branch &branch, const TestPositions &positions) {
    CodeComposite(this, branch, positions);
}

// Tick needs no access, so its start is simply joined to its end and the surrounding chain stays
// connected.
void SignalEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) {
    if (IsTick(signal))
        Alias(here, next);
    else
        AppendAt(here, new AccessStatement(signal_symbol->MyIndex(), next, position));
}

void ExceptionEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) {
    AppendAt(here, new AccessStatement(exception_symbol->MyIndex(), next, position));
}

void UnaryEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) { CodeCompositeAccesses(this, here, next); }

void BinaryEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) { CodeCompositeAccesses(this, here, next); }

// ---------------------------------------------------------------------------------------------
// Occurrences and delays

void Occurrence::Code(const OccurrenceTargets &targets, const TestPositions &positions) {
    delay->Code(targets, event, positions);
}

void Occurrence::EveryCode(const OccurrenceTargets &targets, const TestPositions &positions) {
    delay->EveryCode(targets, event, positions);
}

void Occurrence::LoopeachCode(const OccurrenceTargets &targets, const TestPositions &positions) {
    delay->LoopeachCode(targets, event, positions);
}

void Occurrence::SuspendCode(const OccurrenceTargets &targets, TableIndexRef *selector,
                             const TestPositions &positions) {
    delay->SuspendCode(targets, selector, event, positions);
}

// Nothing is looked at in the first instant.
void NextDelay::Code(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    // Entry goes directly to else_ref without a statement; the event is coded once, for the later
    // instants.
    Alias(targets.here, targets.else_ref);
    event->Code(targets.UnderGuard(), positions);
}

void NextDelay::EveryCode(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    Code(targets, event, positions);
}

void NextDelay::LoopeachCode(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    Code(targets, event, positions);
}

void NextDelay::SuspendCode(const OccurrenceTargets &targets, TableIndexRef *, Event *event,
                            const TestPositions &positions) {
    Code(targets, event, positions);
}

// The event is tested in the first instant too.
void ImmediateDelay::Code(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    // The event is coded twice, as separate statements with separate exits: once for the guard and
    // once for the entry. The entry test carries the position of the immediate keyword, so the two
    // can be told apart in the source.
    event->Code(targets.UnderGuard(), positions);
    event->Code(targets.AtEntry(), {immediate_position, positions.then_part, positions.else_part});
}

void ImmediateDelay::EveryCode(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    Code(targets, event, positions);
}

// The body starts at once, whatever the event does in the first instant.
void ImmediateDelay::LoopeachCode(const OccurrenceTargets &targets, Event *event,
                                  const TestPositions &positions) {
    // Unlike Code, the entry is not tested, which makes this the same code as a delay without
    // immediate.
    Alias(targets.here, targets.else_ref);
    event->Code(targets.UnderGuard(), positions);
}

// An immediate suspension holds the body back in its first instant: a Pause under its own
// Watchdog waits until an instant without the event.
void ImmediateDelay::SuspendCode(const OccurrenceTargets &targets, TableIndexRef *selector, Event *event,
                                 const TestPositions &positions) {
    TableIndexRef *body = targets.else_ref;
    TableIndexRef *held = Fresh();
    // The address is taken before the Pause is added, as this is the one it will receive. The
    // references guard and held stand in for addresses until both statements exist.
    unsigned pause = statement_table->NextFreeAddress();
    TableIndexRef *guard = Fresh();
    statement_table->AddStatement(
        new PauseStatement(guard, held, statement_table->NextHaltReturnIndex(), positions.statement));
    TableIndexRef *guard_test = Fresh();
    statement_table->AddStatement(new WatchdogStatement(guard_test, selector, positions.statement));
    // Read right after the Watchdog is added, before the event's code can add statements and move
    // the current address on.
    unsigned watchdog = statement_table->CurrentAddress();
    // The event is coded three times. At entry, its presence leads to the Pause and its absence to
    // the body. While held, its presence leads back to the Watchdog and its absence releases the
    // body. The last copy, coded at the end, is the ordinary suspension test once the body runs.
    event->Code({guard_test, guard, body}, positions);
    event->Code({targets.here, held, body}, {immediate_position, positions.then_part, positions.else_part});
    // Now that both addresses are known, the forward references used by the Pause and the event
    // tests can be resolved.
    guard->SetAddress(watchdog);
    held->SetAddress(pause);
    event->Code(targets.UnderGuard(), positions);
}

// The n-th occurrence: a counter set at the entry and decremented by each occurrence.
void ExpressionDelay::Code(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    TableIndexRef *occurred = Fresh();
    // The event alone does not decide the delay, so its test gets no then-part position; that goes
    // to the counter test, whose success really leads to then_ref. With a count of 3, the first
    // two occurrences leave 2 and 1 and go to fail, and the third reaches 0 and goes to then_ref.
    event->Code({targets.test, occurred, targets.fail}, {positions.statement, nullptr, positions.else_part});
    AppendAt(occurred, NewTestStatement(decrement_action->MyIndex(), targets.then_ref, targets.fail, position,
                                        positions.then_part, positions.else_part));
    TableIndexRef *counted = Fresh();
    // The signals read by the count expression must be accessed before the action that evaluates
    // it, so the accesses run from here to counted and the action follows.
    CodeExpression(AccessExpressionOf(init_action), targets.here, counted);
    AppendAt(counted, new ActionStatement(init_action->MyIndex(), targets.else_ref, position));
}

// The counter is set at the entry and again each time it reaches zero, before the body restarts.
void ExpressionDelay::EveryCode(const OccurrenceTargets &targets, Event *event, const TestPositions &positions) {
    ExpressionObject *count = AccessExpressionOf(init_action);
    TableIndexRef *counted = Fresh();
    CodeExpression(count, targets.here, counted);
    AppendAt(counted, new ActionStatement(init_action->MyIndex(), targets.else_ref, position));
    TableIndexRef *occurred = Fresh();
    event->Code({targets.test, occurred, targets.fail}, {positions.statement, nullptr, positions.else_part});
    // Reaching zero does not lead to then_ref at once: it passes through zero and recounted to set
    // the counter again. Without this the counter would stay used up after the first round.
    TableIndexRef *zero = Fresh();
    AppendAt(occurred, NewTestStatement(decrement_action->MyIndex(), zero, targets.fail, position,
                                        positions.then_part, positions.else_part));
    TableIndexRef *recounted = Fresh();
    // The accesses are coded a second time because the count expression is evaluated anew at each
    // restart, so its value may differ from the one used at entry.
    CodeExpression(count, zero, recounted);
    AppendAt(recounted, new ActionStatement(init_action->MyIndex(), targets.then_ref, position));
}

void ExpressionDelay::LoopeachCode(const OccurrenceTargets &targets, Event *event,
                                   const TestPositions &positions) {
    // There is no reload on the way to then_ref, unlike in EveryCode: the counter is set only on
    // the path that starts at targets.here.
    Code(targets, event, positions);
}

void ExpressionDelay::SuspendCode(const OccurrenceTargets &targets, TableIndexRef *, Event *event,
                                  const TestPositions &positions) {
    // The selector is not needed, since no Watchdog is added here; only an immediate suspension
    // has to hold back the first instant.
    Code(targets, event, positions);
}
