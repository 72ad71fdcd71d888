// The checks of exec and multiple exec statements: the task, the return signal (a plain
// occurrence of a return signal, named by one exec only), the arguments, and the exec symbol with
// the five task actions that code generation uses.
#include "front/action.h"
#include "front/check.h"
#include "front/env_tables.h"
#include "front/expression_check.h"
#include "front/messages.h"
#include "front/shared_var.h"
#include "front/statement_walk.h"
#include "front/symbol_expression.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/task_symbol.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "task_tc";

// Reference arguments: variables of the parameter types, written by the task. 0 when one failed.
static int CheckReferences(Exec *exec, TaskSymbol *task, AllVariableSymbolList *&symbols) {
    int ok = 1;
    AllVariableSymbolList *last = nullptr;
    UserTypeSymbolList *declared = task->reference_types;
    IdentifierListIterator next_name(exec->references);
    // The iterator is advanced only when there is a list. Without one, name stays null, so the
    // loop is skipped and the test after it decides whether arguments were expected.
    Identifier *name = exec->references != nullptr ? next_name() : nullptr;
    for (unsigned number = 1; declared != nullptr && name != nullptr;
         declared = declared->next, name = next_name(), ++number) {
        // The continue below still runs the loop's step, so number and declared stay level with
        // name and later arguments get their own errors.
        if (!environment->variables->SymbolExists(name, UndeclaredMessage)) {
            ok = 0;
            continue;
        }
        VariableSymbol *variable = environment->variables->GetSymbol(name);
        declared->type->AssignProcSymbol();
        // A constant is refused before its type is looked at, so one argument gives at most one of
        // these two errors.
        if (!variable->IsSetAble()) {
            tc_error_ConstantAsReferenceArgumentInExec(name->GetTextPointer(), exec->task, name);
            ok = 0;
        } else if (!variable->GetType()->Match(declared->type)) {
            tc_error_TypeMismatchInExecVariable(name->GetTextPointer(), exec->task, number);
            ok = 0;
        } else {
            CheckSharedWrite(variable, name);
            auto *cell = new AllVariableSymbolList(variable, nullptr);
            // Appending at the tail keeps the arguments in parameter order; symbols stays null
            // when none is accepted.
            if (last != nullptr) last->next = cell;
            else symbols = cell;
            last = cell;
        }
    }
    // At most one of the two lists has anything left here. With two parameters and three names,
    // declared is null and name is the third, so there is one error however many are in excess.
    if (declared != nullptr) {
        tc_error_MissingVariablesInExec(exec->task->GetTextPointer(), exec->task);
        ok = 0;
    } else if (name != nullptr) {
        tc_error_TooManyVariablesInExec(exec->task->GetTextPointer(), exec->task);
        ok = 0;
    }
    return ok;
}

// Value arguments: expressions of the parameter types. 0 when one failed.
static int CheckValues(Exec *exec, TaskSymbol *task, ExpressionSymbolList *&symbols) {
    int ok = 1;
    ExpressionSymbolList *last = nullptr;
    UserTypeSymbolList *declared = task->value_types;
    ExpressionList *value = exec->values;
    for (unsigned number = 1; declared != nullptr && value != nullptr;
         declared = declared->next, value = value->next, ++number) {
        ExpressionSymbol *value_symbol = nullptr;
        VirtualTypeSymbol *type = value->element->TypeCheck(value_symbol);
        // A good type without a symbol is a call whose own argument failed; it has already been
        // reported, so only ok is cleared.
        if (!IsGood(type) || value_symbol == nullptr) {
            ok = 0;
        } else if (!type->Match(declared->type)) {
            tc_error_TypeMismatchInExecExpression(value->element->GetTextPointer(), exec->task, number);
            ok = 0;
        } else {
            auto *cell = new ExpressionSymbolList(value_symbol, nullptr);
            if (last != nullptr) last->next = cell;
            else symbols = cell;
            last = cell;
        }
    }
    if (declared != nullptr) {
        tc_error_MissingExpressionsInExec(exec->task->GetTextPointer(), exec->task);
        ok = 0;
    } else if (value != nullptr) {
        tc_error_TooManyExpressionsInExec(exec->task->GetTextPointer(), exec->task);
        ok = 0;
    }
    return ok;
}

VirtualTypeSymbol *Exec::TypeCheck() {
    if (!environment->tasks->SymbolExists(task, UndeclaredMessage)) return TypeCheckFailed();
    TaskSymbol *task_symbol = environment->tasks->GetSymbol(task);
    // This test must come first: it is what allows the cast of the event to SignalEvent below.
    if (!occurrence->IsSimpleSignalOccurrence()) {
        tc_error_WrongOccurrenceInAwaitExec(GetTextPointer());
        return TypeCheckFailed();
    }
    Identifier *returned = static_cast<SignalEvent *>(occurrence->event)->signal;
    if (!environment->signals->ReturnSymbolExistsAndIsNotUsed(returned, UndeclaredMessage, GetTextPointer()))
        return TypeCheckFailed();
    // ReturnSymbolExistsAndIsNotUsed has accepted the name, so the symbol can be cast to a return
    // signal.
    auto *return_signal = static_cast<ReturnSignalSymbol *>(environment->signals->GetSymbol(returned));
    occurrence->TypeCheck();

    AllVariableSymbolList *references_symbols = nullptr;
    ExpressionSymbolList *values_symbols = nullptr;
    int ok = CheckReferences(this, task_symbol, references_symbols);
    // Both argument lists are checked even if the first fails, so that one run reports the errors
    // of both.
    if (!CheckValues(this, task_symbol, values_symbols)) ok = 0;
    CheckLater(body);
    // The exec's symbols are made once its body is checked, as their numbers show.
    Later([=] {
        // Argument failures count only here: the body has been checked all the same, and no symbol
        // is made from the incomplete argument lists.
        if (!ok) {
            TypeCheckFailed();
            return;
        }
        SourcePragma *pragma = NewSourcePragma(GetTextPointer());
        exec_symbol = new ExecSymbol(task_symbol, return_signal, references_symbols, values_symbols, this, pragma);
        // The exec goes into its table before its actions, whose printed lines name it by its
        // index.
        symbol_tables->AddSymbol(exec_symbol);
        ActionSymbol *actions[] = {new TaskStartAction(exec_symbol, pragma), new TaskKillAction(exec_symbol, pragma),
                                   new TaskReturnAction(exec_symbol, pragma), new TaskSuspendAction(exec_symbol, pragma),
                                   new TaskActivateAction(exec_symbol, pragma)};
        for (ActionSymbol *action : actions) symbol_tables->AddSymbol(action);
        // Index 2 is the TaskReturnAction in the array above, the action that code generation
        // places before the body; reordering the array means changing this index.
        return_action = actions[2];
    });
    // Success here covers the task and the return signal only; a failed argument shows up in the
    // deferred step.
    return &type_check_success;
}

VirtualTypeSymbol *MultipleExec::TypeCheck() {
    if (cases == nullptr) {
        InternalError(unit, __LINE__, " in MultipleExec::TypeCheck");
        return nullptr;
    }
    for (ExecCaseList *cell = cases; cell != nullptr; cell = cell->next) CheckLater(cell->element);
    return nullptr;
}
