// The checks of statements, signal events, delays and occurrences. A statement check resolves
// its names, types its expressions, tracks the parallel branch it lies in (for the shared-variable
// rules) and creates the actions that code generation attaches to it. A rejected statement creates
// no action; the statements it encloses are checked all the same. A statement schedules the checks
// of the statements it encloses as walk steps (front/statement_walk.h), so nesting costs no stack.
#include "front/action.h"
#include "front/check.h"
#include "front/env_tables.h"
#include "front/event_walk.h"
#include "front/expression_check.h"
#include "front/messages.h"
#include "front/pragma.h"
#include "front/shared_var.h"
#include "front/statement_walk.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace front;

// Resolves the names in statements and events, types their operands and stores the resulting
// symbols and actions in the tree nodes. Simple statements finish within their own TypeCheck and
// return a type. Compound ones return null, because the statements they enclose are checked in
// later walk steps. A failure is passed up as a bad type, while type_check_ok holds the global
// verdict. The walk must run scheduled steps in order, nested ones before the next sibling, since
// both the parallel branch tracking and the order of messages rest on it.
static const char unit[] = "tc";

// Callers test IsGood first, so a type that has already failed does not earn a second message
// here.
static int MatchesInteger(VirtualTypeSymbol *type) {
    return type->Match(static_cast<UserTypeSymbol *>(TheIntegerSymbol));
}

// A counter for a counted delay or repeat, with its initialisation from the count.
static UnnamedVariableSymbol *NewCounter(TextPointer *where) {
    // The counter gets its starting value from the CallAction that the caller builds, not from
    // this constructor.
    auto *counter = new UnnamedVariableSymbol(TheIntegerSymbol, new CountPragma(), NewSourcePragma(where));
    symbol_tables->AddSymbol(counter);
    return counter;
}

template <class A>
static A *AddAction(A *action) {
    // The cast hands AddSymbol the common action base, while the return keeps the concrete type,
    // so callers can register an action and store it in a single expression.
    symbol_tables->AddSymbol(static_cast<ActionSymbol *>(action));
    return action;
}

// ---------------------------------------------------------------------------------------------
// Events, delays, occurrences

VirtualTypeSymbol *SignalEvent::TypeCheck() {
    // This test must come before GetSymbol, which is reached just for a name known to exist.
    if (!environment->signals->SymbolExists(signal, UndeclaredMessage)) return TypeCheckFailed();
    signal_symbol = environment->signals->GetSymbol(signal);
    if (!signal_symbol->MayBeInAwait()) {
        tc_error_SensorUsedInOccurrence(signal->GetTextPointer(), signal);
        return TypeCheckFailed();
    }
    // A warning does not reject the event: the signal's type is still returned.
    if (signal_symbol->WarningOnAwait()) tc_Warning_OutputSignalInOccurrence(signal->GetTextPointer(), signal);
    return signal_symbol->GetType();
}

// This overload is not meant to be reached; the failed type gives the caller a defined result if
// InternalError returns.
VirtualTypeSymbol *SignalEvent::TypeCheck(Environment *, Environment *, int) {
    InternalError(unit, __LINE__, ": SignalEvent::TypeCheck(args)");
    return &type_check_failure;
}

// Checks a signal expression operands left to right, a previous value after its operand, so
// messages come in source order.
static VirtualTypeSymbol *CheckEvent(Event *root) {
    // The first function handles leaves, the other two combine results on the way up. For an "and"
    // of a and pre(b), the order is a, b, the pre, then the "and".
    return FoldEvent<VirtualTypeSymbol *>(
        root,
        [](Event *event, VirtualTypeSymbol *&type) {
            // Returning false makes the fold visit the operands. Without this test the root's own
            // TypeCheck would be called, which leads back to CheckEvent on the same root without
            // end.
            if (HasOperands(event)) return false;
            type = event->TypeCheck();
            return true;
        },
        [](UnaryEvent *event, VirtualTypeSymbol *operand) -> VirtualTypeSymbol * {
            PreEvent *pre = dynamic_cast<PreEvent *>(event);
            // Other unary events, and a pre over a non-constant operand, take the operand's type
            // unchanged, a failed one included.
            if (pre == nullptr || !pre->HasConstantOperand()) return operand;
            tc_error_NotYetImplemented(event->GetTextPointer(), "pre(tick)");
            type_check_ok = 0;
            return &type_check_failure;
        },
        [](BinaryEvent *, VirtualTypeSymbol *left, VirtualTypeSymbol *right) {
            // Both sides have been checked by now, so a bad left operand does not hide the
            // messages of the right one. When both are good, the left type stands for the pair.
            return IsGood(left) && IsGood(right) ? left : &type_check_failure;
        });
}

VirtualTypeSymbol *UnaryEvent::TypeCheck() { return CheckEvent(this); }

VirtualTypeSymbol *BinaryEvent::TypeCheck() { return CheckEvent(this); }

// Turns the count into a counter with two actions. For a count of 3, init_action assigns 3 to the
// counter and decrement_action works on that same counter.
VirtualTypeSymbol *ExpressionDelay::TypeCheck() {
    ExpressionSymbol *count_symbol = nullptr;
    VirtualTypeSymbol *type = count->TypeCheck(count_symbol);
    if (!IsGood(type)) return &type_check_failure;
    if (!MatchesInteger(type)) {
        tc_error_TypeMismatchInOccurrenceExpression(count->GetTextPointer());
        return TypeCheckFailed();
    }
    if (count_symbol == nullptr) return &type_check_failure;  // a call whose argument failed
    SourcePragma *pragma = NewSourcePragma(GetTextPointer());
    auto *counter = new UnnamedVariableSymbol(TheIntegerSymbol, new CountPragma(), pragma);
    symbol_tables->AddSymbol(counter);
    init_action = AddAction(new CallAction(TheIntegerSymbol->AssignProcSymbol(), counter, count_symbol, pragma));
    decrement_action = AddAction(new DszAction(counter, pragma));
    return type;
}

VirtualTypeSymbol *Occurrence::TypeCheck() {
    // The delay's result is dropped on purpose of order: the event is checked even after a bad
    // count, and its type alone is returned.
    delay->TypeCheck();
    return event->TypeCheck();
}

// ---------------------------------------------------------------------------------------------
// Compound statements

void CheckLater(Instruction *statement) {
    // The pointer is captured, not the node, so the statement must stay alive until the walk has
    // run this step. The returned type is discarded.
    Later([statement] { statement->TypeCheck(); });
}

VirtualTypeSymbol *SubInstruction::TypeCheck() {
    CheckLater(instruction);
    return nullptr;
}

VirtualTypeSymbol *Sequence::TypeCheck() {
    // A sequence must hold at least one instruction; an empty list is treated as an internal
    // error, not as a user's mistake.
    if (instructions == nullptr) {
        InternalError(unit, __LINE__, " in Sequence::TypeCheck");
        return nullptr;
    }
    for (InstructionList *cell = instructions; cell != nullptr; cell = cell->next) CheckLater(cell->element);
    return nullptr;
}

VirtualTypeSymbol *Loop::TypeCheck() {
    CheckLater(body);
    return nullptr;
}

// With branches p and q the order is: enter root, enter branch, p, enter branch, q, exit root. The
// root is entered at once, the rest as steps.
VirtualTypeSymbol *Parallel::TypeCheck() {
    if (branches == nullptr) {
        InternalError(unit, __LINE__, " in Parallel::TypeCheck");
        return nullptr;
    }
    environment->parallel_branch.EnterNewParallelRoot();
    for (ParallelBranchList *cell = branches; cell != nullptr; cell = cell->next) {
        Instruction *branch = cell->element;
        // Entering the branch belongs in the same step as its check. Done directly in the loop,
        // all branches would be entered before the first was checked, and writes would be charged
        // to the wrong one.
        Later([branch] {
            environment->parallel_branch.EnterNewParallelBranch();
            branch->TypeCheck();
        });
    }
    // Leaving the root must be a step queued after the branches; a direct call would leave it
    // before any branch had been checked.
    Later([] { environment->parallel_branch.ExitParallelRoot(); });
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Assignment and procedure call

VirtualTypeSymbol *Assignment::TypeCheck() {
    if (!environment->variables->SymbolExists(variable, UndeclaredMessage)) return TypeCheckFailed();
    VariableSymbol *target = environment->variables->GetSymbol(variable);
    if (!target->IsSetAble()) {
        tc_error_ConstantAssigned(variable->GetTextPointer(), variable);
        return TypeCheckFailed();
    }
    // The expression gives two results: its type as return value and its symbol through this
    // reference. The type can be good while the symbol stays null, so both are tested.
    ExpressionSymbol *value = nullptr;
    VirtualTypeSymbol *type = expression->TypeCheck(value);
    if (!IsGood(type)) return &type_check_failure;
    if (!target->GetType()->Match(type)) {
        tc_error_TypeMismatchInAssign(variable->GetTextPointer(), variable);
        return TypeCheckFailed();
    }
    // Done before the null test below, so the shared-variable rules see the write even when no
    // action can be built.
    CheckSharedWrite(target, variable);
    if (value == nullptr) return &type_check_failure;  // a call whose argument failed
    // An assignment is compiled as a call of the assign procedure belonging to the target's type.
    action = AddAction(new CallAction(target->GetType()->AssignProcSymbol(), target, value,
                                      NewSourcePragma(variable->GetTextPointer())));
    return type;
}

// Failures are collected in a flag instead of returning at once, so one call can report problems
// in both its reference and its value arguments.
VirtualTypeSymbol *ProcedureCall::TypeCheck() {
    if (!environment->procedures->SymbolExists(procedure, UndeclaredMessage)) return TypeCheckFailed();
    UserProcedureSymbol *called = environment->procedures->GetSymbol(procedure);
    int failed = 0;

    AllVariableSymbolList *references_symbols = nullptr, *last_reference = nullptr;
    UserTypeSymbolList *declared = called->reference_types;
    IdentifierListIterator next_name(references);
    Identifier *name = references != nullptr ? next_name() : nullptr;
    // Declared types and given names advance together; number counts from 1 and serves the
    // messages.
    for (unsigned number = 1; declared != nullptr && name != nullptr;
         declared = declared->next, name = next_name(), ++number) {
        if (!environment->variables->SymbolExists(name, UndeclaredMessage)) {
            failed = 1;
            // The loop's increment still runs, so the lists stay aligned: if the first name is
            // undeclared, the second is still compared with the second declared type.
            continue;
        }
        VariableSymbol *variable = environment->variables->GetSymbol(name);
        if (!variable->IsSetAble()) {
            tc_error_ConstantAsReferenceArgumentInProc(name->GetTextPointer(), procedure, name);
            failed = 1;
        } else if (!variable->GetType()->Match(declared->type)) {
            tc_error_TypeMismatchInProcVariable(name->GetTextPointer(), procedure, number);
            failed = 1;
        } else {
            CheckSharedWrite(variable, name);
            auto *cell = new AllVariableSymbolList(variable, nullptr);
            // Appending at the tail keeps the arguments in call order.
            if (last_reference != nullptr) last_reference->next = cell;
            else references_symbols = cell;
            last_reference = cell;
        }
    }
    // The loop stops when either list runs out, and what remains tells the case. Two declared and
    // one given leaves declared set, so one is missing; one declared and two given leaves name
    // set, so there are too many; equal lengths leave both null.
    if (declared != nullptr) {
        tc_error_MissingVariablesInProc(procedure->GetTextPointer(), procedure);
        failed = 1;
    } else if (name != nullptr) {
        tc_error_TooManyVariablesInProc(procedure->GetTextPointer(), procedure);
        failed = 1;
    }

    ExpressionSymbolList *values_symbols = nullptr, *last_value = nullptr;
    declared = called->value_types;
    ExpressionList *value = values;
    for (unsigned number = 1; declared != nullptr && value != nullptr;
         declared = declared->next, value = value->next, ++number) {
        ExpressionSymbol *value_symbol = nullptr;
        VirtualTypeSymbol *type = value->element->TypeCheck(value_symbol);
        // No message is added here, because the failure arose inside the expression's own check.
        if (!IsGood(type) || value_symbol == nullptr) {
            failed = 1;
        } else if (!type->Match(declared->type)) {
            tc_error_TypeMismatchInProcExpression(value->element->GetTextPointer(), procedure, number);
            failed = 1;
        } else {
            auto *cell = new ExpressionSymbolList(value_symbol, nullptr);
            if (last_value != nullptr) last_value->next = cell;
            else values_symbols = cell;
            last_value = cell;
        }
    }
    if (declared != nullptr) {
        tc_error_MissingExpressionsInProc(procedure->GetTextPointer(), procedure);
        failed = 1;
    } else if (value != nullptr) {
        tc_error_TooManyExpressionsInProc(procedure->GetTextPointer(), procedure);
        failed = 1;
    }

    // Rejected arguments were left out of the symbol lists, so the lists match the declaration
    // only when failed is still 0.
    if (failed) return TypeCheckFailed();
    action = AddAction(new CallAction(called, references_symbols, values_symbols,
                                      NewSourcePragma(procedure->GetTextPointer())));
    // A procedure call has no value, so success is reported by a marker type.
    return &type_check_success;
}

// ---------------------------------------------------------------------------------------------
// Emissions

VirtualTypeSymbol *Emit::TypeCheck() {
    InternalError(unit, __LINE__, ": Emit::TypeCheck should not be used");
    return nullptr;
}

// The refusals of a signal that may not be emitted; 0 for a signal of no known kind.
static int RefuseEmission(SignalSymbol *symbol, Identifier *signal) {
    if (symbol->IsSensor()) {
        tc_error_SensorEmitted(signal->GetTextPointer(), signal);
    } else if (symbol->IsReturn()) {
        tc_error_ReturnEmitted(signal->GetTextPointer(), signal);
    } else {
        return 0;
    }
    // The flag is cleared here because the callers return the failure type directly.
    type_check_ok = 0;
    return 1;
}

VirtualTypeSymbol *PureEmit::TypeCheck() {
    if (!environment->signals->SymbolExists(signal, UndeclaredMessage)) return TypeCheckFailed();
    signal_symbol = environment->signals->GetSymbol(signal);
    if (!signal_symbol->MayBeInEmission()) {
        // A 0 means the signal refuses emission yet is neither sensor nor return, which points to
        // an inconsistency in the symbols rather than in the user's program.
        if (!RefuseEmission(signal_symbol, signal)) InternalError(unit, __LINE__, "Unknown signal type in PureEmit::TypeCheck");
        return &type_check_failure;
    }
    // A signal that carries a value must be emitted with one. A pure emission has no value to
    // store, so no action is created.
    if (!signal_symbol->GetType()->IsPureChannel()) {
        tc_error_MissingExpressionInEmit(signal->GetTextPointer(), signal);
        return TypeCheckFailed();
    }
    if (signal_symbol->WarningOnEmission()) tc_Warning_InputSignalEmitted(signal->GetTextPointer(), signal);
    if (TheTickSignalSymbol->IsSameSymbol(signal)) tc_Warning_TickPresent(signal->GetTextPointer());
    return signal_symbol->GetType();
}

VirtualTypeSymbol *ValuedEmit::TypeCheck() {
    if (!environment->signals->SymbolExists(signal, UndeclaredMessage)) return TypeCheckFailed();
    signal_symbol = environment->signals->GetSymbol(signal);
    if (!signal_symbol->MayBeInEmission()) {
        if (!RefuseEmission(signal_symbol, signal)) InternalError(unit, __LINE__, "Unknown signal type in ValuedEmit::TypeCheck");
        return &type_check_failure;
    }
    VirtualTypeSymbol *channel = signal_symbol->GetType();
    // Tested before the value is typed, so a pure signal yields this one message and none from the
    // expression.
    if (channel->IsPureChannel()) {
        tc_error_PureSignalWithExpression(signal->GetTextPointer(), signal);
        return TypeCheckFailed();
    }
    VirtualTypeSymbol *type = value->TypeCheck(value_symbol);
    if (!IsGood(type)) return &type_check_failure;
    if (!channel->Match(type)) {
        tc_error_TypeMismatchInSignalEmit(signal->GetTextPointer(), signal);
        return TypeCheckFailed();
    }
    if (signal_symbol->WarningOnEmission()) tc_Warning_InputSignalEmitted(signal->GetTextPointer(), signal);
    if (value_symbol == nullptr) return &type_check_failure;  // a call whose argument failed
    SourcePragma *pragma = NewSourcePragma(GetTextPointer());
    // A multiple channel needs a combine action built on the signal itself; any other channel gets
    // a plain assignment to its value variable.
    if (channel->IsMultipleChannel()) {
        action = AddAction(new CombineAction(signal_symbol, value_symbol, pragma));
    } else {
        UnnamedVariableSymbol *variable = channel->ChannelValueVar();
        action = AddAction(new CallAction(variable->GetType()->AssignProcSymbol(), variable, value_symbol, pragma));
    }
    return type;
}

// ---------------------------------------------------------------------------------------------
// Tests

VirtualTypeSymbol *Switch::TypeCheck() {
    InternalError(unit, __LINE__, ": Switch::TypeCheck should not be used");
    return nullptr;
}

static void CheckCondition(Conditional *conditional) {
    ExpressionSymbol *condition = nullptr;
    VirtualTypeSymbol *type = conditional->test->TypeCheck(condition);
    // A bad condition ends just this function: the caller goes on to schedule the then and else
    // parts, and test_action is not set here.
    if (!IsGood(type)) return;
    if (!type->Match(static_cast<UserTypeSymbol *>(TheBooleanSymbol))) {
        tc_error_TypeMismatchInExpression(conditional->test->GetTextPointer(), "boolean");
        type_check_ok = 0;
    } else if (condition != nullptr) {
        conditional->test_action = new IfAction(condition, NewSourcePragma(conditional->GetTextPointer()));
        symbol_tables->AddSymbol(conditional->test_action);
    }
}

// An elsif or a present case list is a chain of tests through their else parts: each test, its
// then part, then the next test of the chain.
static void CheckSwitchChain(Switch *test) {
    // For "if A then p elsif B then q else r" the order is A, p, B, q, r. The static_cast relies
    // on a Switch being either a Conditional or a Present.
    if (auto *conditional = dynamic_cast<Conditional *>(test))
        CheckCondition(conditional);
    else
        static_cast<Present *>(test)->test->TypeCheck();
    if (test->then_instruction != nullptr) CheckLater(test->then_instruction);
    Instruction *otherwise = test->else_instruction;
    // A dynamic_cast of a null pointer gives null, so a missing else part passes through both
    // casts and schedules nothing.
    Switch *chained = dynamic_cast<Conditional *>(otherwise);
    if (chained == nullptr) chained = dynamic_cast<Present *>(otherwise);
    if (chained != nullptr)
        Later([chained] { CheckSwitchChain(chained); });
    else if (otherwise != nullptr)
        CheckLater(otherwise);
}

VirtualTypeSymbol *Conditional::TypeCheck() {
    CheckSwitchChain(this);
    return nullptr;
}

VirtualTypeSymbol *Present::TypeCheck() {
    CheckSwitchChain(this);
    return nullptr;
}

VirtualTypeSymbol *Repeat::TypeCheck() {
    ExpressionSymbol *count_symbol = nullptr;
    VirtualTypeSymbol *type = count->TypeCheck(count_symbol);
    if (IsGood(type)) {
        if (!MatchesInteger(type)) {
            tc_error_TypeMismatchInRepeatCountExpression(count->GetTextPointer());
            // There is no return here, since the body must be checked whatever became of the
            // count.
            type_check_ok = 0;
        } else if (count_symbol != nullptr) {
            UnnamedVariableSymbol *counter = NewCounter(count->GetTextPointer());
            SourcePragma *pragma = NewSourcePragma(GetTextPointer());
            init_action = AddAction(new CallAction(TheIntegerSymbol->AssignProcSymbol(), counter, count_symbol, pragma));
            // Unless the repeat is marked positive, the count may be 0 or less, so the counter is
            // tested for being above zero. The test reads the counter that init_action has set.
            if (!positive) test_action = AddAction(new IfGtZeroAction(counter, pragma));
            decrement_action = AddAction(new DszAction(counter, pragma));
        }
    }
    CheckLater(body);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Preemptions

VirtualTypeSymbol *AwaitCase::TypeCheck() {
    // The occurrence is checked at once and the handler afterwards, which matches their order in
    // the source.
    occurrence->TypeCheck();
    CheckLater(handler);
    return nullptr;
}

VirtualTypeSymbol *StrongAbort::TypeCheck() {
    if (cases == nullptr) {
        InternalError(unit, __LINE__, " in StrongAbort::TypeCheck");
        return nullptr;
    }
    // The body goes first, then each case as its own step, which checks its occurrence and queues
    // its handler before the next case is reached.
    CheckLater(body);
    AwaitCaseListIterator next(cases);
    while (AwaitCase *awaited = next()) CheckLater(awaited);
    return nullptr;
}

VirtualTypeSymbol *Every::TypeCheck() {
    // Here the occurrence stands before the body, so it can be checked directly.
    occurrence->TypeCheck();
    CheckLater(body);
    return nullptr;
}

VirtualTypeSymbol *LoopEach::TypeCheck() {
    CheckLater(body);
    // The occurrence follows the body, so it has to be a step as well; a direct call would put its
    // messages ahead of the body's.
    Later([this] { occurrence->TypeCheck(); });
    return nullptr;
}

VirtualTypeSymbol *Upto::TypeCheck() {
    CheckLater(body);
    // The step captures this, so the node must outlive the walk.
    Later([this] { occurrence->TypeCheck(); });
    return nullptr;
}

VirtualTypeSymbol *Suspend::TypeCheck() {
    CheckLater(body);
    // Queued behind the body, as in the other statements that check their occurrence last.
    Later([this] { occurrence->TypeCheck(); });
    return nullptr;
}
