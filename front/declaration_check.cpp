// The checks of the module-level declarations of types, constants, functions, procedures, tasks
// and relations. A declaration that passes pushes its symbols at once, so each declaration sees
// exactly the names declared before it.
#include "front/check.h"
#include "front/env_tables.h"
#include "front/messages.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/task_symbol.h"
#include "front/tree.h"

using namespace front;

// The result of each element is dropped, so a refused declaration doesn't stop the ones after it
// and a single run reports the errors of the whole list. The success returned therefore says
// nothing about the elements.
static VirtualTypeSymbol *CheckSimpleDeclarations(SimpleDeclarationList *list) {
    SimpleDeclarationListIterator next(list);
    while (SimpleDeclaration *declaration = next()) declaration->TypeCheck();
    return &type_check_success;
}

VirtualTypeSymbol *TypeDecls::TypeCheck() { return CheckSimpleDeclarations(list); }
VirtualTypeSymbol *ConstantDecls::TypeCheck() { return CheckSimpleDeclarations(list); }
VirtualTypeSymbol *FunctionDecls::TypeCheck() { return CheckSimpleDeclarations(list); }
VirtualTypeSymbol *ProcedureDecls::TypeCheck() { return CheckSimpleDeclarations(list); }

VirtualTypeSymbol *TypeDecl::TypeCheck() {
    // SymbolExists reports the clash itself when the mode is RedeclarationMessage, so nothing more
    // is said here before failing.
    if (environment->types->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    auto *type = new UserDefTypeSymbol(name, NewSourcePragma(GetTextPointer()));
    // The same symbol goes to two places: the environment, where later names are looked up and
    // which shrinks when a scope closes, and symbol_tables, which PopMark doesn't touch.
    environment->PushSymbol(type);
    symbol_tables->AddSymbol(type);
    return type;
}

// A constant of an undeclared type declares none of the constants of its declaration.
VirtualTypeSymbol *ConstantDecl::TypeCheck() {
    if (!environment->types->SymbolExists(type, UndeclaredMessage)) return TypeCheckFailed();
    UserTypeSymbol *constant_type = environment->types->GetSymbol(type);
    // Each constant is tried on its own: with three names of which the second is already declared,
    // the first and third are still declared, and the type is returned as if all had passed.
    ConstantListIterator next(constants);
    while (Constant *constant = next()) constant->TypeCheck(environment, constant_type);
    return constant_type;
}

// The value's type is not tested for failure first: an undeclared initial name gives its own
// error and then the mismatch. The constant is declared whatever its value gave.
VirtualTypeSymbol *Constant::TypeCheck(Environment *scope, VirtualTypeSymbol *type) {
    // Constants live on the variables stack, so a constant clashes with a variable of the same
    // name as well as with another constant.
    if (scope->variables->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    // Stays null when the declaration gives no value, and the symbol is then built with a null
    // value.
    ExpressionSymbol *value_symbol = nullptr;
    if (value != nullptr) {
        VirtualTypeSymbol *value_type = value->TypeCheck(value_symbol);
        // Gives Match a type object to compare with even when the value yielded none.
        if (value_type == nullptr) value_type = &type_check_failure;
        if (!type->Match(value_type)) {
            // This search only picks the message: a declared type that matches integer, float or
            // double gets the type mismatch error, another type the error that it can't be
            // initialised.
            UserTypeSymbol *numeric[] = {TheIntegerSymbol, TheFloatSymbol, TheDoubleSymbol};
            int is_numeric = 0;
            for (UserTypeSymbol *candidate : numeric)
                if (!is_numeric && type->Match(candidate)) is_numeric = 1;
            if (is_numeric)
                tc_error_TypeMismatchInConstantInitialization(name->GetTextPointer(), type->TypeName());
            else
                tc_error_CantInitializeConstant(name->GetTextPointer(), type->TypeName());
            // The flag has to be cleared here because the function goes on to declare the constant
            // and returns its type, so the caller can't see the error in the result.
            type_check_ok = 0;
        }
    }
    // Pushed only after the value has been checked, so an initial value that mentions the
    // constant's own name can't find this symbol.
    auto *constant = new ConstantVariable(name, type, value_symbol, NewSourcePragma(name->GetTextPointer()));
    scope->PushSymbol(constant);
    symbol_tables->AddSymbol(constant);
    return type;
}

VirtualTypeSymbol *FunctionDecl::TypeCheck() {
    if (environment->functions->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    // The outcome is collected in declared instead of returning at the first failure, so the
    // result type is still tested, and reported if missing, after a bad argument type. Nothing is
    // built until all the types are known, as GetUserTypeSymbolList and GetSymbol look them up
    // again.
    int declared = TypesAreDeclared(argument_types);
    if (!environment->types->SymbolExists(result_type, UndeclaredMessage)) declared = 0;
    if (!declared) return TypeCheckFailed();
    auto *function = new UserFunctionSymbol(name, GetUserTypeSymbolList(argument_types),
                                            environment->types->GetSymbol(result_type),
                                            NewSourcePragma(GetTextPointer()));
    environment->PushSymbol(function);
    symbol_tables->AddSymbol(function);
    return &type_check_success;
}

VirtualTypeSymbol *ProcedureDecl::TypeCheck() {
    if (environment->procedures->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    int declared = TypesAreDeclared(reference_types);
    // A separate test, not joined to the one above with &&, which would skip the value types once
    // a reference type had failed.
    if (!TypesAreDeclared(value_types)) declared = 0;
    if (!declared) return TypeCheckFailed();
    auto *procedure = new UserProcedureSymbol(name, GetUserTypeSymbolList(reference_types),
                                              GetUserTypeSymbolList(value_types), NewSourcePragma(GetTextPointer()));
    environment->PushSymbol(procedure);
    symbol_tables->AddSymbol(procedure);
    return &type_check_success;
}

VirtualTypeSymbol *TaskDecls::TypeCheck() {
    for (TaskDeclList *cell = list; cell != nullptr; cell = cell->next) cell->element->TypeCheck();
    return &type_check_success;
}

VirtualTypeSymbol *TaskDecl::TypeCheck() {
    // Tasks have a stack of their own, so a procedure of the same name is no redeclaration here.
    if (environment->tasks->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    int declared = TypesAreDeclared(reference_types);
    if (!TypesAreDeclared(value_types)) declared = 0;
    if (!declared) return TypeCheckFailed();
    auto *task = new TaskSymbol(name, GetUserTypeSymbolList(reference_types), GetUserTypeSymbolList(value_types),
                                NewSourcePragma(GetTextPointer()));
    environment->PushSymbol(task);
    symbol_tables->AddSymbol(task);
    return &type_check_success;
}

// ---------------------------------------------------------------------------------------------
// Relations

VirtualTypeSymbol *RelationDecls::TypeCheck() {
    for (RelationDeclList *cell = list; cell != nullptr; cell = cell->next) cell->element->TypeCheck();
    return &type_check_success;
}

// The signal a relation names, or none after reporting why it may not be there.
static SignalSymbol *RelationSignal(Identifier *name) {
    // The existence test must come first: GetSymbol treats a name that isn't on the stack as an
    // internal error. Each refusal clears type_check_ok here, so the callers only have to deal
    // with the null.
    if (!environment->signals->SymbolExists(name, UndeclaredMessage)) {
        type_check_ok = 0;
        return nullptr;
    }
    SignalSymbol *signal = environment->signals->GetSymbol(name);
    if (!signal->MayBeInRelation()) {
        tc_error_BadSignalInRelation(name->GetTextPointer(), name);
        type_check_ok = 0;
        return nullptr;
    }
    // Compared by name with the predefined signal, and reached only by a signal that
    // MayBeInRelation has accepted, so one name gives at most one of these messages.
    if (signal->IsSameSymbol(TheTickSignalSymbol->GetName())) {
        tc_error_NotYetImplemented(name->GetTextPointer(), "tick in relation");
        type_check_ok = 0;
        return nullptr;
    }
    return signal;
}

VirtualTypeSymbol *ImplicationRelation::TypeCheck() {
    // Both sides are looked up before either result is tested, so an error on the left doesn't
    // hide one on the right.
    SignalSymbol *implying = RelationSignal(left);
    SignalSymbol *implied = RelationSignal(right);
    if (implying == nullptr || implied == nullptr) return &type_check_failure;
    // A relation declares no name, so it goes into symbol_tables alone and nothing is pushed on
    // the environment.
    symbol_tables->AddSymbol(new ImplicationRelationSymbol(implying, implied, NewSourcePragma(GetTextPointer())));
    return &type_check_success;
}

// The exclusion of the accepted signals is recorded even when others were refused.
VirtualTypeSymbol *IncompatibilityRelation::TypeCheck() {
    // last is the tail of the list, which keeps the signals in source order without walking it for
    // each append. With A, B, C where B is undeclared, B is skipped and A's cell is linked to C's.
    SignalSymbolList *accepted = nullptr, *last = nullptr;
    IdentifierListIterator next(signals);
    while (Identifier *name = next()) {
        SignalSymbol *signal = RelationSignal(name);
        if (signal == nullptr) continue;
        auto *cell = new SignalSymbolList(signal, nullptr);
        if (last != nullptr)
            last->next = cell;
        else
            accepted = cell;
        last = cell;
    }
    // Null only when no signal was accepted. A single accepted signal still makes a relation.
    if (accepted == nullptr) return &type_check_failure;
    symbol_tables->AddSymbol(new IncompatibilityRelationSymbol(accepted, NewSourcePragma(GetTextPointer())));
    return &type_check_success;
}
