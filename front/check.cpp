// The check of a module as a whole.
#include "front/check.h"

#include "front/env_tables.h"
#include "front/expression_check.h"
#include "front/pragma.h"
#include "front/statement_walk.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/symbol_variable.h"
#include "front/tables.h"
#include "front/tree.h"

using namespace front;

int type_check_ok = 1;

VirtualTypeSymbol *TypeCheckFailed() {
    type_check_ok = 0;
    return &type_check_failure;
}

// Appends at the tail to keep the order of the names; a name given twice gets two cells.
UserTypeSymbolList *GetUserTypeSymbolList(IdentifierList *names) {
    if (names == nullptr) return nullptr;
    UserTypeSymbolList *first = nullptr, *last = nullptr;
    IdentifierListIterator next(names);
    while (Identifier *name = next()) {
        auto *cell = new UserTypeSymbolList(environment->types->GetSymbol(name), nullptr);
        if (last != nullptr)
            last->next = cell;
        else
            first = cell;
        last = cell;
    }
    return first;
}

// There is no early return after a failure, so one call reports all the undeclared names. An
// absent list counts as declared.
int TypesAreDeclared(IdentifierList *names) {
    if (names == nullptr) return 1;
    int declared = 1;
    IdentifierListIterator next(names);
    while (Identifier *name = next())
        if (!environment->types->SymbolExists(name, UndeclaredMessage)) declared = 0;
    return declared;
}

SourcePragma *NewSourcePragma(TextPointer *position) {
    return position != nullptr ? new SourcePragma(position) : nullptr;
}

// Before the first module is checked there are no tables, hence nothing to forget.
void ForgetVariableOccurrences() {
    if (symbol_tables == nullptr) return;
    ForgetVariableOccurrences(0, symbol_tables->variables->Count());
}

// The range excludes end and is cut at the table's count: with 5 variables, first 3 and end 9
// visit 3 and 4. Entries that are not SetableVariable are skipped.
void ForgetVariableOccurrences(unsigned first, unsigned end) {
    AllVariableSymbolTable *variables = symbol_tables->variables;
    for (unsigned i = first; i < end && i < variables->Count(); ++i)
        if (auto *variable = dynamic_cast<SetableVariable *>(variables->Ith(i))) variable->ForgetOccurrences();
}

// The tables and the environment must exist before the predeclared symbols are entered, and those
// before any declaration is checked. The flag is set to 1 after that setup, so it reflects the
// module's own checks.
int Module::TypeCheck() {
    ForgetIntegerSymbols();  // an earlier module's were given back with its room
    symbol_tables = new SymbolTables();
    environment = new Environment();
    SetPredeclaredSymbols();
    type_check_ok = 1;

    if (declarations != nullptr) {
        DeclarationListIterator next(declarations);
        while (Declaration *declaration = next()) declaration->TypeCheck();
    }
    if (body != nullptr) front::Later([this] { body->TypeCheck(); });
    if (!environment->signals->CheckReturnSymbols()) type_check_ok = 0;
    return type_check_ok;
}
