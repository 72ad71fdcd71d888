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

// The reads of current values, left to right; an explicit stack, since operator chains grow with
// the source.
void CollectAccesses(ExpressionObject *root, SignalIndexInfoList *reads) {
    std::vector<ExpressionObject *> pending{root};
    while (!pending.empty()) {
        ExpressionObject *object = pending.back();
        pending.pop_back();
        if (object == nullptr) continue;
        if (ExpressionSymbolList *list = dynamic_cast<ExpressionSymbolList *>(object)) {
            std::vector<ExpressionObject *> elements;
            for (; list != nullptr; list = list->next) elements.push_back(list->expression);
            pending.insert(pending.end(), elements.rbegin(), elements.rend());
        } else if (dynamic_cast<PreExpressionSymbol *>(object) != nullptr) {
            // a previous value is read from its own variable
        } else if (CurrentExpressionSymbol *read = dynamic_cast<CurrentExpressionSymbol *>(object)) {
            reads->append(new SignalIndexInfo(read->GetTextPointer(), read->signal->MyIndex()));
        } else if (UnaryExpressionSymbol *unary = dynamic_cast<UnaryExpressionSymbol *>(object)) {
            pending.push_back(unary->operand);
        } else if (BinaryExpressionSymbol *binary = dynamic_cast<BinaryExpressionSymbol *>(object)) {
            pending.push_back(binary->right);
            pending.push_back(binary->left);
        } else if (FunctionCallExpressionSymbol *call = dynamic_cast<FunctionCallExpressionSymbol *>(object)) {
            pending.push_back(call->arguments);
        }
    }
}

// The older dialects: one Access statement per read, previous values included, chained in the
// order of a left-to-right walk. Each pending item is an expression and the reference where its
// code ends.
void CodeEachAccess(ExpressionObject *root, TableIndexRef *here, TableIndexRef *next) {
    struct Item {
        ExpressionObject *object;
        TableIndexRef *next;
    };
    std::vector<Item> pending{{root, next}};
    TableIndexRef *entry = here;
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        ExpressionObject *object = item.object;
        if (object == nullptr || dynamic_cast<ConstantAtomSymbol *>(object) != nullptr) {
            Alias(entry, item.next);
            entry = item.next;
        } else if (ExpressionSymbolList *list = dynamic_cast<ExpressionSymbolList *>(object)) {
            std::vector<Item> elements;
            for (; list != nullptr; list = list->next)
                elements.push_back({list->expression, list->next != nullptr ? Fresh() : item.next});
            pending.insert(pending.end(), elements.rbegin(), elements.rend());
        } else if (CurrentExpressionSymbol *read = dynamic_cast<CurrentExpressionSymbol *>(object)) {
            AppendAt(entry, new AccessStatement(read->signal->MyIndex(), item.next, PragmaAt(read->GetTextPointer())));
            entry = item.next;
        } else if (UnaryExpressionSymbol *unary = dynamic_cast<UnaryExpressionSymbol *>(object)) {
            pending.push_back({unary->operand, item.next});
        } else if (BinaryExpressionSymbol *binary = dynamic_cast<BinaryExpressionSymbol *>(object)) {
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

void code::CodeExpression(ExpressionObject *expression, TableIndexRef *here, TableIndexRef *next) {
    if (!ic8_mode) {
        CodeEachAccess(expression, here, next);
        return;
    }
    SignalIndexInfoList *reads = new SignalIndexInfoList;
    CollectAccesses(expression, reads);
    if (reads->empty()) {
        delete reads;
        Alias(here, next);
    } else {
        AppendAt(here, new AccessStatement(reads, next));
    }
}

// ---------------------------------------------------------------------------------------------
// Events

// ic7 and ic8: the event as one presence test, or a jump when it folds to a constant.
static void CodeTest(Event *event, TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                     TextPointer *first, TextPointer *second, TextPointer *third) {
    BooleanExpr *converted = event->ToBooleanExpr();
    BooleanExpr *test = converted->Sweep();
    if (test != converted) delete converted;
    if (test->Kind() == BooleanExpr::TrueKind) {
        delete test;
        Alias(here, then_ref);
    } else if (test->Kind() == BooleanExpr::FalseKind) {
        delete test;
        Alias(here, else_ref);
    } else if (front::HasPreOfConstant(test)) {
        InternalError(unit, __LINE__, " in Event::Code");
    } else {
        AppendAt(here, new PresentStatement(test, then_ref, else_ref,
                                            PragmaAt(first != nullptr ? first : event->GetTextPointer()),
                                            PragmaAt(second), PragmaAt(third)));
    }
}

void SignalEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *first,
                       TextPointer *second, TextPointer *third) {
    if (!Ic6())
        CodeTest(this, here, then_ref, else_ref, first, second, third);
    else if (IsTick(signal))
        Alias(here, then_ref);
    else
        AppendAt(here, new PresentStatement(new front::BooleanVariable(signal_symbol->MyIndex()), then_ref,
                                            else_ref, PragmaAt(position), nullptr, nullptr));
}

void ExceptionEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                          TextPointer *first, TextPointer *second, TextPointer *third) {
    if (!Ic6())
        CodeTest(this, here, then_ref, else_ref, first, second, third);
    else
        AppendAt(here, new PresentStatement(new front::BooleanVariable(exception_symbol->MyIndex()), then_ref,
                                            else_ref, PragmaAt(position), nullptr, nullptr));
}

// ic6 codes and/or/not as branches and ic7/ic8 as one test; either way the walk keeps an explicit
// stack, as events nest as deep as the source. Tasks run in the order of the recursive
// definition: the left operand's code, then the right operand's accesses on the branch decided
// without it, then the right operand's code.
namespace {

struct EventTask {
    Event *event;
    bool accesses;  // the accesses only, from here to then_ref
    TableIndexRef *here, *then_ref, *else_ref;
};

bool IsLeafEvent(Event *event) {
    return dynamic_cast<UnaryEvent *>(event) == nullptr && dynamic_cast<BinaryEvent *>(event) == nullptr;
}

void RunEventTasks(std::vector<EventTask> &tasks, TextPointer *first, TextPointer *second, TextPointer *third) {
    while (!tasks.empty()) {
        EventTask task = tasks.back();
        tasks.pop_back();
        Event *event = task.event;
        BinaryEvent *binary = dynamic_cast<BinaryEvent *>(event);
        UnaryEvent *unary = dynamic_cast<UnaryEvent *>(event);
        if (task.accesses) {
            if (binary != nullptr) {
                TableIndexRef *middle = Fresh();
                tasks.push_back({binary->right, true, middle, task.then_ref, nullptr});
                tasks.push_back({binary->left, true, task.here, middle, nullptr});
            } else if (unary != nullptr) {
                tasks.push_back({unary->event, true, task.here, task.then_ref, nullptr});
            } else {
                event->CodeAccesses(task.here, task.then_ref);
            }
        } else if (IsLeafEvent(event) || dynamic_cast<PreEvent *>(event) != nullptr) {
            event->Code(task.here, task.then_ref, task.else_ref, first, second, third);
        } else if (!Ic6()) {
            CodeTest(event, task.here, task.then_ref, task.else_ref, first, second, third);
        } else if (dynamic_cast<NotEvent *>(event) != nullptr) {
            tasks.push_back({unary->event, false, task.here, task.else_ref, task.then_ref});
        } else if (unary != nullptr) {
            tasks.push_back({unary->event, false, task.here, task.then_ref, task.else_ref});
        } else {
            // The branch that decides without testing the right operand still reads its accesses.
            TableIndexRef *right_test = Fresh(), *decided = Fresh();
            bool is_or = dynamic_cast<OrEvent *>(event) != nullptr;
            tasks.push_back({binary->right, false, right_test, task.then_ref, task.else_ref});
            tasks.push_back({binary->right, true, decided, is_or ? task.then_ref : task.else_ref, nullptr});
            if (is_or)
                tasks.push_back({binary->left, false, task.here, decided, right_test});
            else
                tasks.push_back({binary->left, false, task.here, right_test, decided});
        }
    }
}

void CodeComposite(Event *event, TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                   TextPointer *first, TextPointer *second, TextPointer *third) {
    std::vector<EventTask> tasks{{event, false, here, then_ref, else_ref}};
    RunEventTasks(tasks, first, second, third);
}

void CodeCompositeAccesses(Event *event, TableIndexRef *here, TableIndexRef *next) {
    std::vector<EventTask> tasks{{event, true, here, next, nullptr}};
    RunEventTasks(tasks, nullptr, nullptr, nullptr);
}

}  // namespace

void SubEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *first,
                    TextPointer *second, TextPointer *third) {
    CodeComposite(this, here, then_ref, else_ref, first, second, third);
}

void NotEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *first,
                    TextPointer *second, TextPointer *third) {
    CodeComposite(this, here, then_ref, else_ref, first, second, third);
}

void PreEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *first,
                    TextPointer *second, TextPointer *third) {
    if (ic8_mode)
        CodeTest(this, here, then_ref, else_ref, first, second, third);
    else
        InternalError(unit, __LINE__, ": PreEvent::Code should not be used");
}

void OrEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *first,
                   TextPointer *second, TextPointer *third) {
    CodeComposite(this, here, then_ref, else_ref, first, second, third);
}

void AndEvent::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TextPointer *first,
                    TextPointer *second, TextPointer *third) {
    CodeComposite(this, here, then_ref, else_ref, first, second, third);
}

void SignalEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) {
    if (IsTick(signal))
        Alias(here, next);
    else
        AppendAt(here, new AccessStatement(signal_symbol->MyIndex(), next, PragmaAt(position)));
}

void ExceptionEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) {
    AppendAt(here, new AccessStatement(exception_symbol->MyIndex(), next, PragmaAt(position)));
}

void UnaryEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) { CodeCompositeAccesses(this, here, next); }

void BinaryEvent::CodeAccesses(TableIndexRef *here, TableIndexRef *next) { CodeCompositeAccesses(this, here, next); }

// ---------------------------------------------------------------------------------------------
// Occurrences and delays

void Occurrence::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TableIndexRef *fail,
                      TableIndexRef *test, TextPointer *first, TextPointer *second, TextPointer *third) {
    delay->Code(here, then_ref, else_ref, fail, test, event, first, second, third);
}

void Occurrence::EveryCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                           TableIndexRef *fail, TableIndexRef *test, TextPointer *first, TextPointer *second,
                           TextPointer *third) {
    delay->EveryCode(here, then_ref, else_ref, fail, test, event, first, second, third);
}

void Occurrence::LoopeachCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                              TableIndexRef *fail, TableIndexRef *test, TextPointer *first, TextPointer *second,
                              TextPointer *third) {
    delay->LoopeachCode(here, then_ref, else_ref, fail, test, event, first, second, third);
}

void Occurrence::SuspendCode(TableIndexRef *here, TableIndexRef *body, TableIndexRef *stay, TableIndexRef *fail,
                             TableIndexRef *test, TableIndexRef *selector, TextPointer *first,
                             TextPointer *second, TextPointer *third) {
    delay->SuspendCode(here, body, stay, fail, test, selector, event, first, second, third);
}

// Nothing is looked at in the first instant.
void NextDelay::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref, TableIndexRef *fail,
                     TableIndexRef *test, Event *event, TextPointer *first, TextPointer *second,
                     TextPointer *third) {
    Alias(here, else_ref);
    event->Code(test, then_ref, fail, first, second, third);
}

void NextDelay::EveryCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                          TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                          TextPointer *second, TextPointer *third) {
    Code(here, then_ref, else_ref, fail, test, event, first, second, third);
}

void NextDelay::LoopeachCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                             TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                             TextPointer *second, TextPointer *third) {
    Code(here, then_ref, else_ref, fail, test, event, first, second, third);
}

void NextDelay::SuspendCode(TableIndexRef *here, TableIndexRef *body, TableIndexRef *stay, TableIndexRef *fail,
                            TableIndexRef *test, TableIndexRef *, Event *event, TextPointer *first,
                            TextPointer *second, TextPointer *third) {
    Code(here, stay, body, fail, test, event, first, second, third);
}

// The event is tested in the first instant too.
void ImmediateDelay::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                          TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                          TextPointer *second, TextPointer *third) {
    event->Code(test, then_ref, fail, first, second, third);
    event->Code(here, then_ref, else_ref, immediate_position, second, third);
}

void ImmediateDelay::EveryCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                               TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                               TextPointer *second, TextPointer *third) {
    Code(here, then_ref, else_ref, fail, test, event, first, second, third);
}

// The body starts at once, whatever the event does in the first instant.
void ImmediateDelay::LoopeachCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                  TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                                  TextPointer *second, TextPointer *third) {
    Alias(here, else_ref);
    event->Code(test, then_ref, fail, first, second, third);
}

// An immediate suspension holds the body back in its first instant: a Pause under its own
// Watchdog waits until an instant without the event.
void ImmediateDelay::SuspendCode(TableIndexRef *here, TableIndexRef *body, TableIndexRef *stay,
                                 TableIndexRef *fail, TableIndexRef *test, TableIndexRef *selector, Event *event,
                                 TextPointer *first, TextPointer *second, TextPointer *third) {
    TableIndexRef *held = Fresh();
    unsigned pause = statement_table->NextFreeAddress();
    TableIndexRef *guard = Fresh();
    statement_table->AddStatement(
        new PauseStatement(guard, held, statement_table->NextHaltReturnIndex(), PragmaAt(first)));
    TableIndexRef *guard_test = Fresh();
    statement_table->AddStatement(new WatchdogStatement(guard_test, selector, PragmaAt(first)));
    unsigned watchdog = statement_table->CurrentAddress();
    event->Code(guard_test, guard, body, first, second, third);
    event->Code(here, held, body, immediate_position, second, third);
    guard->SetAddress(watchdog);
    held->SetAddress(pause);
    event->Code(test, stay, fail, first, second, third);
}

// The n-th occurrence: a counter set at the entry and decremented by each occurrence.
void ExpressionDelay::Code(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                           TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                           TextPointer *second, TextPointer *third) {
    SourcePragma *pragma = PragmaAt(position);
    TableIndexRef *occurred = Fresh();
    event->Code(test, occurred, fail, first, nullptr, third);
    AppendAt(occurred, new TestStatement(decrement_action->MyIndex(), then_ref, fail, pragma, PragmaAt(second),
                                         PragmaAt(third)));
    TableIndexRef *counted = Fresh();
    CodeExpression(AccessExpressionOf(init_action), here, counted);
    AppendAt(counted, new ActionStatement(init_action->MyIndex(), else_ref, pragma));
}

// The counter is set at the entry and again each time it reaches zero, before the body restarts.
void ExpressionDelay::EveryCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                                TextPointer *second, TextPointer *third) {
    SourcePragma *pragma = PragmaAt(position);
    ExpressionObject *count = AccessExpressionOf(init_action);
    TableIndexRef *counted = Fresh();
    CodeExpression(count, here, counted);
    AppendAt(counted, new ActionStatement(init_action->MyIndex(), else_ref, pragma));
    TableIndexRef *occurred = Fresh();
    event->Code(test, occurred, fail, first, nullptr, third);
    TableIndexRef *zero = Fresh();
    AppendAt(occurred, new TestStatement(decrement_action->MyIndex(), zero, fail, pragma, PragmaAt(second),
                                         PragmaAt(third)));
    TableIndexRef *recounted = Fresh();
    CodeExpression(count, zero, recounted);
    AppendAt(recounted, new ActionStatement(init_action->MyIndex(), then_ref, pragma));
}

void ExpressionDelay::LoopeachCode(TableIndexRef *here, TableIndexRef *then_ref, TableIndexRef *else_ref,
                                   TableIndexRef *fail, TableIndexRef *test, Event *event, TextPointer *first,
                                   TextPointer *second, TextPointer *third) {
    Code(here, then_ref, else_ref, fail, test, event, first, second, third);
}

void ExpressionDelay::SuspendCode(TableIndexRef *here, TableIndexRef *body, TableIndexRef *stay,
                                  TableIndexRef *fail, TableIndexRef *test, TableIndexRef *, Event *event,
                                  TextPointer *first, TextPointer *second, TextPointer *third) {
    Code(here, stay, body, fail, test, event, first, second, third);
}
