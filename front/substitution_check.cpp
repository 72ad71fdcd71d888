// The checks of copymodule statements. The submodule is bound later, so only this module's side
// of each renaming is checked: every actual must be declared here, a formal may be renamed once,
// tick and the predefined types cannot be renamed, and an actual used for several formals draws a
// minor warning. One statement collects its actuals in A and its renamed formals in F.
#include "front/check.h"
#include "front/env_tables.h"
#include "front/expression_check.h"
#include "front/messages.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/task_symbol.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "substitution_tc";

VirtualTypeSymbol *Copymodule::TypeCheck() {
    InternalError(unit, __LINE__, ": Copymodule::TypeCheck should not be used");
    return nullptr;
}

VirtualTypeSymbol *SimpleCopymodule::TypeCheck() {
    previous_index = environment->PreviousIndex();
    return nullptr;
}

VirtualTypeSymbol *SubstitutionCopymodule::TypeCheck() {
    if (renamings == nullptr) {
        InternalError(unit, __LINE__, " in SubstitutionCopymodule::TypeCheck");
        return nullptr;
    }
    auto *actuals = new Environment();
    auto *formals = new Environment();
    UserTypeSymbol *predefined[] = {TheBooleanSymbol, TheIntegerSymbol, TheStringSymbol, TheFloatSymbol,
                                    TheDoubleSymbol};
    for (UserTypeSymbol *type : predefined) formals->PushSymbol(type);
    SubstitutionListListIterator next_list(renamings);
    while (SubstitutionList *list = next_list()) {
        SubstitutionListIterator next(list);
        while (Substitution *renaming = next()) renaming->TypeCheck(actuals, formals);
    }
    delete actuals;
    delete formals;
    previous_index = environment->PreviousIndex();
    return nullptr;
}

// The two sides of a renaming by name, for a kind whose stacks are reached by Stack.
// Actual side: the actual must be declared here; an actual already used draws the warning.
// Formal side: a formal already renamed is an error; otherwise its placeholder enters F.
template <class S>
static S *CheckActual(SymbolStackOf<S> *here, SymbolStackOf<S> *used, Identifier *actual,
                      void (*warning)(TextPointer *, Identifier *)) {
    if (!here->SymbolExists(actual, UndeclaredMessage)) {
        type_check_ok = 0;
        return nullptr;
    }
    S *symbol = here->GetSymbol(actual);
    if (used->SymbolExists(actual, NoMessage))
        warning(actual->GetTextPointer(), actual);
    else
        used->PushSymbol(symbol);
    return symbol;
}

template <class S>
static int FormalIsFree(SymbolStackOf<S> *renamed, Identifier *formal, void (*error)(TextPointer *, Identifier *)) {
    if (!renamed->SymbolExists(formal, NoMessage)) return 1;
    error(formal->GetTextPointer(), formal);
    type_check_ok = 0;
    return 0;
}

VirtualTypeSymbol *SignalSubstitution::TypeCheck(Environment *actuals, Environment *formals) {
    if (SignalSymbol *signal = CheckActual(environment->signals, actuals->signals, actual, tc_Warning_SignalRenamesNotOnce))
        actual_symbol_index = signal->MyIndex();
    if (!FormalIsFree(formals->signals, formal, tc_error_SignalTwiceRenamed)) return &type_check_failure;
    if (TheTickSignalSymbol->IsSameSymbol(formal)) {
        tc_error_IllegalSignalRenaming(formal->GetTextPointer(), formal);
        return TypeCheckFailed();
    }
    formals->PushSymbol(new SignalSymbol(formal, &type_check_failure, static_cast<SourcePragma *>(nullptr)));
    return &type_check_success;
}

VirtualTypeSymbol *ProcedureSubstitution::TypeCheck(Environment *actuals, Environment *formals) {
    if (UserProcedureSymbol *procedure = CheckActual(environment->procedures, actuals->procedures, actual,
                                                     tc_Warning_ProcedureRenamesNotOnce))
        actual_symbol_index = procedure->MyIndex();
    if (!FormalIsFree(formals->procedures, formal, tc_error_ProcedureTwiceRenamed)) return &type_check_failure;
    formals->PushSymbol(new UserProcedureSymbol(formal, nullptr, nullptr, nullptr));
    return &type_check_success;
}

VirtualTypeSymbol *TaskSubstitution::TypeCheck(Environment *actuals, Environment *formals) {
    if (TaskSymbol *task = CheckActual(environment->tasks, actuals->tasks, actual, tc_Warning_TaskRenamesNotOnce))
        actual_symbol_index = task->MyIndex();
    if (!FormalIsFree(formals->tasks, formal, tc_error_TaskTwiceRenamed)) return &type_check_failure;
    formals->PushSymbol(new TaskSymbol(formal, nullptr, nullptr, nullptr));
    return &type_check_success;
}

// Operator names used as actuals share one placeholder per name for the whole module.
static UserFunctionSymbolStack *operator_placeholders = nullptr;

static UserFunctionSymbolStack *OperatorPlaceholders() {
    if (operator_placeholders == nullptr) operator_placeholders = new UserFunctionSymbolStack();
    return operator_placeholders;
}

void ForgetOperatorPlaceholders() {
    delete operator_placeholders;
    operator_placeholders = nullptr;
}

VirtualTypeSymbol *FunctionSubstitution::TypeCheck(Environment *actuals, Environment *formals) {
    if (is_operator) {
        UserFunctionSymbolStack *operators = OperatorPlaceholders();
        UserFunctionSymbol *placeholder;
        if (operators->SymbolExists(actual, NoMessage)) {
            placeholder = operators->GetSymbol(actual);
        } else {
            placeholder = new UserFunctionSymbol(actual, nullptr, nullptr, nullptr);
            operators->PushSymbol(placeholder);
        }
        if (actuals->functions->SymbolExists(actual, NoMessage))
            tc_Warning_FunctionRenamesNotOnce(actual->GetTextPointer(), actual);
        else
            actuals->PushSymbol(placeholder);
    } else if (UserFunctionSymbol *function = CheckActual(environment->functions, actuals->functions, actual,
                                                          tc_Warning_FunctionRenamesNotOnce)) {
        actual_symbol_index = function->MyIndex();
    }
    if (!FormalIsFree(formals->functions, formal, tc_error_FunctionTwiceRenamed)) return &type_check_failure;
    formals->PushSymbol(new UserFunctionSymbol(formal, nullptr, nullptr, nullptr));
    return &type_check_success;
}

static int IsPredefinedType(UserTypeSymbol *type) {
    return type == TheBooleanSymbol || type == TheIntegerSymbol || type == TheStringSymbol ||
           type == TheFloatSymbol || type == TheDoubleSymbol;
}

VirtualTypeSymbol *TypeSubstitution::TypeCheck(Environment *actuals, Environment *formals) {
    if (UserTypeSymbol *type = CheckActual(environment->types, actuals->types, actual, tc_Warning_TypeRenamesNotOnce))
        actual_symbol_index = type->MyIndex();
    if (formals->types->SymbolExists(formal, NoMessage)) {
        if (IsPredefinedType(formals->types->GetSymbol(formal)))
            tc_error_IllegalTypeRenaming(formal->GetTextPointer(), formal);
        else
            tc_error_TypeTwiceRenamed(formal->GetTextPointer(), formal);
        return TypeCheckFailed();
    }
    formals->PushSymbol(new UserTypeSymbol(formal, nullptr));
    return &type_check_success;
}

// An actual value used for several constants draws no warning.
VirtualTypeSymbol *ConstantSubstitution::TypeCheck(Environment *, Environment *formals) {
    VirtualTypeSymbol *type = value->TypeCheck(value_symbol);
    if (!IsGood(type)) {
        type_check_ok = 0;
    } else if (value_symbol == nullptr) {
        // A call whose argument failed: that argument has reported the error.
        type_check_ok = 0;
    } else if (!value_symbol->ExpressionIsConstant()) {
        tc_error_ExpressionIsNotConstant(value->GetTextPointer());
        type_check_ok = 0;
    }
    if (!FormalIsFree(formals->variables, formal, tc_error_ConstantTwiceRenamed)) return &type_check_failure;
    formals->PushSymbol(static_cast<VariableSymbol *>(
        new ConstantVariable(formal, &type_check_failure, nullptr, nullptr)));
    return &type_check_success;
}
