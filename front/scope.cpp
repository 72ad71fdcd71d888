// The statements that open a scope: local variables, local signals, traps with their handlers,
// and the exits that leave traps. Each declares its names into an environment of its own, pushes
// it whole onto the current environment for its body, and drops it again with a mark once the
// body's checks, scheduled as walk steps, have run.
#include "front/action.h"
#include "front/check.h"
#include "front/env_tables.h"
#include "front/event_walk.h"
#include "front/expression_check.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/statement_walk.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tc";

// ---------------------------------------------------------------------------------------------
// Local variables

VirtualTypeSymbol *LocalVariableDecl::TypeCheck() {
    if (declarations == nullptr) {
        InternalError(unit, __LINE__, " in LocalVariableDecl::TypeCheck");
        return nullptr;
    }
    auto *local = new Environment();
    // The two counts bracket the variables added by these declarations: with 10 in the table and
    // two declared here, first is 10 and end is 12. The end is read before the body's step runs,
    // so variables of scopes nested in the body lie outside the range and are left to the steps of
    // those scopes.
    unsigned first = symbol_tables->variables->Count();
    for (VariableDeclList *cell = declarations; cell != nullptr; cell = cell->next) cell->element->TypeCheck(local);
    unsigned end = symbol_tables->variables->Count();
    // The mark must go in before the symbols, since the later PopMark drops what was pushed after
    // it. Pushing after the loop also means that no initial value is checked with its sibling
    // variables on the environment.
    environment->PushMark();
    environment->PushSymbol(local);
    delete local;  // its symbols are on the environment now
    CheckLater(body);
    // The body is only scheduled here, so the scope has to stay open when this method returns; the
    // step after it closes the scope.
    Later([first, end] {
        environment->PopMark();
        // Out of their scope the variables meet no more uses: their records of uses go now, so
        // that a module of many scopes holds those of one scope at a time, not of all.
        ForgetVariableOccurrences(first, end);
    });
    return nullptr;
}

// A variable of an undeclared type is declared with the failure marker as type, which its
// initial value may replace.
VirtualTypeSymbol *VariableDecl::TypeCheck(Environment *local) {
    if (variables == nullptr) {
        InternalError(unit, __LINE__, " in VariableDecl::TypeCheck");
        return nullptr;
    }
    // Stays the failure marker if the lookup below fails. The declarations are still checked with
    // it, so that errors in the initial values are reported in the same run.
    VirtualTypeSymbol *declared = &type_check_failure;
    if (environment->types->SymbolExists(type, UndeclaredMessage))
        declared = environment->types->GetSymbol(type);
    else
        type_check_ok = 0;
    for (VariableInitialList *cell = variables; cell != nullptr; cell = cell->next)
        cell->element->TypeCheck(local, declared);
    return declared;
}

// The warnings of a local variable that hides a visible constant or variable.
static void CheckVariableHiding(Identifier *name) {
    // Runs while the new variable is still in the separate local environment, so the lookup meets
    // the outer symbol of that name and not the variable just declared.
    if (!environment->variables->SymbolExists(name, NoMessage)) return;
    if (environment->variables->GetSymbol(name)->IsSetAble())
        tc_Warning_SymbolDenotesVariable(name->GetTextPointer(), name);
    else
        tc_warning_SymbolDenotesConstant(name->GetTextPointer(), name);
}

// Enters the variable twice: in local, through which its name becomes visible for the body, and in
// the symbol tables, which keep it after the scope has been popped.
static SetableVariable *DeclareVariable(Environment *local, Identifier *name, VirtualTypeSymbol *type,
                                        SourcePragma *pragma) {
    auto *variable = new SetableVariable(name, type, pragma);
    local->PushSymbol(static_cast<VariableSymbol *>(variable));
    symbol_tables->AddSymbol(variable);
    return variable;
}

// Declares the variable whenever a usable type is known, from the declaration or from the value,
// so that a faulty initial value does not make later uses look undeclared. With neither type good,
// nothing is declared. A name already in local is refused before its value is looked at.
VirtualTypeSymbol *ValuedVariableInitial::TypeCheck(Environment *local, VirtualTypeSymbol *type) {
    if (local->variables->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    ExpressionSymbol *value_symbol = nullptr;
    VirtualTypeSymbol *value_type = value->TypeCheck(value_symbol);
    SourcePragma *pragma = NewSourcePragma(GetTextPointer());
    VirtualTypeSymbol *result = type;
    if (IsGood(value_type)) {
        VirtualTypeSymbol *variable_type = type;
        // With an undeclared type and an integer initial value, the variable becomes an integer.
        // The type found this way serves this variable alone: the caller passes its own marker
        // again for the next one.
        if (!IsGood(type)) {
            variable_type = value_type;
        } else if (!type->Match(value_type)) {
            tc_error_TypeMismatchInLocalVarInit(name->GetTextPointer(), name);
            type_check_ok = 0;
        }
        // Also reached after a type mismatch: the variable then keeps its declared type, and
        // type_check_ok already records the error.
        SetableVariable *variable = DeclareVariable(local, name, variable_type, pragma);
        // A call whose argument failed leaves no value to initialise with.
        if (value_symbol != nullptr) {
            init_action = new CallAction(variable_type->AssignProcSymbol(), variable, value_symbol, pragma);
            symbol_tables->AddSymbol(static_cast<ActionSymbol *>(init_action));
        }
        result = variable_type;
    } else if (IsGood(type)) {
        // The value failed but the declared type is good: the variable exists without an
        // init_action.
        DeclareVariable(local, name, type, pragma);
    }
    CheckVariableHiding(name);
    return result;
}

VirtualTypeSymbol *PureVariableInitial::TypeCheck(Environment *local, VirtualTypeSymbol *type) {
    if (local->variables->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    // There is no value to take a type from, so under an undeclared type the variable is left
    // undeclared. Otherwise it gets a reset action where a valued one gets an assignment.
    if (IsGood(type)) {
        SourcePragma *pragma = NewSourcePragma(GetTextPointer());
        SetableVariable *variable = DeclareVariable(local, name, type, pragma);
        reset_action = new ResetAction(variable, pragma);
        symbol_tables->AddSymbol(static_cast<ActionSymbol *>(reset_action));
    }
    CheckVariableHiding(name);
    return type;
}

// ---------------------------------------------------------------------------------------------
// Local signals

VirtualTypeSymbol *LocalSignalDecl::TypeCheck() {
    if (declarations == nullptr) {
        InternalError(unit, __LINE__, " in LocalSignalDecl::TypeCheck");
        return nullptr;
    }
    // Signals are gathered apart and pushed together, as local variables are, but leave no
    // occurrence records to forget at the end.
    auto *local = new Environment();
    for (SignalDeclList *cell = declarations; cell != nullptr; cell = cell->next)
        cell->element->TypeCheck(local, LocalSignalClass);
    environment->PushMark();
    environment->PushSymbol(local);
    delete local;  // its symbols are on the environment now
    CheckLater(body);
    Later([] { environment->PopMark(); });
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Traps and handlers

VirtualTypeSymbol *Exception::TypeCheck() {
    if (declarations == nullptr) {
        InternalError(unit, __LINE__, " in Exception::TypeCheck");
        return nullptr;
    }
    environment->PushMark();
    auto *traps = new Environment();
    // Tells the handlers whether the statement declares exactly one trap; the second declaration
    // clears it. Trap expressions with operators are refused while it is 1.
    int single = 1;
    for (ExceptionDeclList *cell = declarations; cell != nullptr; cell = cell->next) {
        if (cell != declarations) single = 0;
        cell->element->TypeCheck(traps);
    }
    environment->PushSymbol(traps);
    CheckLater(body);
    // Unlike the environments of local variables and signals, traps outlives its push: handler
    // events look their traps up in it after the body's scope is gone. It is therefore freed here
    // when there are no handlers, or else in the last step below.
    Later([this, traps, single] {
        // Popped before the handlers are checked, so an exit inside a handler cannot reach the
        // traps of this statement and finds an outer trap of that name, if there is one.
        environment->PopMark();
        if (handlers == nullptr) {
            delete traps;
            return;
        }
        auto *handled = new Environment();
        // Handlers are treated as parallel to one another: each enters a branch of its own under
        // this root, which is what the shared variable checks compare.
        environment->parallel_branch.EnterNewParallelRoot();
        for (ExceptionHandlerList *cell = handlers; cell != nullptr; cell = cell->next) {
            ExceptionHandler *handler = cell->element;
            // One step per handler, because the handler schedules its body in turn. Called
            // directly in this loop, all handlers would have entered their branches before the
            // first body was checked, and its variable uses would be recorded under the wrong
            // branch.
            Later([handler, traps, handled, single] {
                environment->parallel_branch.EnterNewParallelBranch();
                handler->TypeCheck(traps, handled, single);
            });
        }
        // Must stay the last step: the handler steps hold plain pointers to both environments, and
        // the parallel root has to remain open until their bodies are done.
        Later([traps, handled] {
            environment->parallel_branch.ExitParallelRoot();
            delete handled;
            delete traps;
        });
    });
    return nullptr;
}

// Declares one trap into traps, which the caller pushes once all declarations are through. A
// repeated name or a bad channel type leaves no symbol behind.
VirtualTypeSymbol *ExceptionDecl::TypeCheck(Environment *traps) {
    if (traps->exceptions->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    VirtualTypeSymbol *type = channel->TypeCheck(ExceptionSignalClass);
    if (!IsGood(type)) return &type_check_failure;
    Index *previous = environment->PreviousIndex();
    symbol = new ExceptionSymbol(name, type, nullptr);
    traps->PushSymbol(symbol);
    symbol_tables->AddSymbol(static_cast<UnnamedUntypedSignalSymbol *>(symbol));
    symbol->MakePragma(previous, GetTextPointer());
    ResetChannelVars(type, ExceptionSignalClass);
    // The statement's own traps are not on the environment yet, so a hit here is a trap of an
    // enclosing scope that the new one hides.
    if (environment->exceptions->SymbolExists(name, NoMessage)) tc_warning_ExceptionRedeclaration(name->GetTextPointer(), name);
    return type;
}

void ExceptionDecl::ResetChannelVars(VirtualTypeSymbol *type, SignalClass signal_class) {
    channel->ResetChannelVars(type, signal_class, GetTextPointer());
    // The value variable is reset here only for a channel with an initial value, and not at all in
    // ic8_mode.
    if (!ic8_mode && channel->InitialValue() != nullptr) {
        UnnamedVariableSymbol *value = type->ChannelValueVar();
        reset_action = new ResetAction(value, value->GetSourcePragma());
        symbol_tables->AddSymbol(reset_action);
    }
}

// The mark encloses the symbols that the event pushes for the traps it names, so they last for
// this handler's body and are gone before the next handler. The PopMark is scheduled even when the
// body is skipped, which keeps marks and pops paired.
VirtualTypeSymbol *ExceptionHandler::TypeCheck(Environment *traps, Environment *handled, int single) {
    environment->PushMark();
    event->TypeCheck(traps, handled, single);
    // After an error anywhere in the module, handler statements are not checked.
    if (type_check_ok) CheckLater(body);
    Later([] { environment->PopMark(); });
    return nullptr;
}

VirtualTypeSymbol *ExceptionEvent::TypeCheck() {
    InternalError(unit, __LINE__, ": ExceptionEvent::TypeCheck()");
    return &type_check_failure;
}

// Resolves one trap name of a handler. The lookup goes to traps and not to the environment, so a
// handler cannot name a trap of an enclosing statement. handled collects the traps met so far
// across all handlers of the statement.
VirtualTypeSymbol *ExceptionEvent::TypeCheck(Environment *traps, Environment *handled, int) {
    if (traps == nullptr || handled == nullptr) {
        InternalError(unit, __LINE__, ": ExceptionEvent::TypeCheck NULL parameters");
        return &type_check_failure;
    }
    if (!traps->exceptions->SymbolExists(trap, UndeclaredMessage)) return TypeCheckFailed();
    exception_symbol = traps->exceptions->GetSymbol(trap);
    // A trap named a second time draws a warning, not an error, and the handler is still set up in
    // full.
    if (handled->exceptions->SymbolExists(trap, NoMessage))
        tc_Warning_MultipleHandlers(trap->GetTextPointer(), trap);
    else
        handled->PushSymbol(exception_symbol);
    // Pushed for each trap named, so after an expression over two traps the handler's body has
    // both on its environment.
    environment->PushSymbol(new CurrentExceptionSymbol(exception_symbol));
    return exception_symbol->GetType();
}

// Checks a trap expression operands left to right, so handled traps and messages come in source
// order. Where one trap is expected, the outermost operator is refused and nothing under it is
// checked.
static VirtualTypeSymbol *CheckTrapExpression(Event *root, Environment *traps, Environment *handled, int single) {
    return FoldEvent<VirtualTypeSymbol *>(
        root,
        [&](Event *event, VirtualTypeSymbol *&type) {
            // Returning true settles the type of this event and keeps the fold from its operands;
            // false sends the fold down to them. A plain trap name is settled by its own
            // TypeCheck.
            if (!HasOperands(event)) {
                type = event->TypeCheck(traps, handled, single);
                return true;
            }
            if (!single) return false;
            tc_error_BooleanExpressionOfSingleTrap(event->GetTextPointer());
            type = TypeCheckFailed();
            return true;
        },
        [](UnaryEvent *, VirtualTypeSymbol *operand) { return operand; },
        [](BinaryEvent *, VirtualTypeSymbol *left, VirtualTypeSymbol *right) {
            // For two good operands the left type stands for the whole expression; one bad operand
            // makes the whole fail, and this passes up through the outer operators.
            return IsGood(left) && IsGood(right) ? left : &type_check_failure;
        });
}

VirtualTypeSymbol *UnaryEvent::TypeCheck(Environment *traps, Environment *handled, int single) {
    return CheckTrapExpression(this, traps, handled, single);
}

VirtualTypeSymbol *BinaryEvent::TypeCheck(Environment *traps, Environment *handled, int single) {
    return CheckTrapExpression(this, traps, handled, single);
}

// ---------------------------------------------------------------------------------------------
// Exits

VirtualTypeSymbol *Exit::TypeCheck() {
    InternalError(unit, __LINE__, ": Exit::TypeCheck should not be used");
    return nullptr;
}

VirtualTypeSymbol *PureExit::TypeCheck() {
    // Exits search the environment, so they reach the traps of all enclosing bodies, where a
    // handler's event is limited to its own statement.
    if (!environment->exceptions->SymbolExists(trap, UndeclaredMessage)) return TypeCheckFailed();
    exception_symbol = environment->exceptions->GetSymbol(trap);
    if (!exception_symbol->GetType()->IsPureChannel()) {
        tc_error_MissingExpressionInExit(trap->GetTextPointer(), trap);
        return TypeCheckFailed();
    }
    return exception_symbol->GetType();
}

// Checks the channel before the value: an exit from a pure trap is refused without its expression
// being looked at. An action is built only once the value has a type that matches the channel and
// a symbol to pass on.
VirtualTypeSymbol *ValuedExit::TypeCheck() {
    if (!environment->exceptions->SymbolExists(trap, UndeclaredMessage)) return TypeCheckFailed();
    exception_symbol = environment->exceptions->GetSymbol(trap);
    VirtualTypeSymbol *channel = exception_symbol->GetType();
    if (channel->IsPureChannel()) {
        tc_error_PureExceptionWithExpression(trap->GetTextPointer(), trap);
        return TypeCheckFailed();
    }
    VirtualTypeSymbol *type = value->TypeCheck(value_symbol);
    if (!IsGood(type)) return &type_check_failure;
    if (!channel->Match(type)) {
        tc_error_TypeMismatchInExcpRaise(trap->GetTextPointer(), trap);
        return TypeCheckFailed();
    }
    if (value_symbol == nullptr) return &type_check_failure;  // a call whose argument failed
    SourcePragma *pragma = NewSourcePragma(GetTextPointer());
    // On a multiple channel the value has to be combined with those of other exits, so the action
    // takes the trap symbol itself. Otherwise it is a plain assignment to the channel's value
    // variable, through the assignment procedure of that variable's type.
    if (channel->IsMultipleChannel()) {
        action = new CombineAction(exception_symbol, value_symbol, pragma);
    } else {
        UnnamedVariableSymbol *variable = channel->ChannelValueVar();
        action = new CallAction(variable->GetType()->AssignProcSymbol(), variable, value_symbol, pragma);
    }
    symbol_tables->AddSymbol(action);
    return type;
}
