#include "front/symbol_function.h"

#include "front/env_tables.h"
#include "front/ic_put.h"
#include "front/index.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/tables.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tables";

int FunctionSymbol::IsSameSymbol(Identifier *) {
    InternalError(unit, __LINE__, ": FunctionSymbol::IsSameSymbol should not be used");
    return 0;
}

void FunctionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": FunctionSymbol::print should not be used");
}

void FunctionSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

// A missing name on either side counts as no match, and both null tests come before the
// dereferences.
int UserFunctionSymbol::IsSameSymbol(Identifier *id) { return name != nullptr && id != nullptr && *name == *id; }

// name " (" argument types "): " result " " src
void UserFunctionSymbol::print(std::ostream &out) {
    out << name;
    PutText(out, " (");
    out << argument_types;
    PutText(out, "): ");
    // The result type appears as its index, not its name, so the type must have its index by the
    // time the line is printed.
    out << result_type->MyIndex();
    PutChar(out, ' ');
    out << source_pragma;
}

TypeOpFunctionSymbol::TypeOpFunctionSymbol(UserTypeSymbol *type, SourcePragma *pragma)
    : FunctionSymbol(punused_index, pragma), type(type) {}

void TypeOpFunctionSymbol::IAmUsed() {
    if (!not_entered) return;
    // Cleared before the symbol is added, so later uses return at the test above and the operator
    // is entered once.
    not_entered = 0;
    symbol_tables->AddSymbol(static_cast<FunctionSymbol *>(this));
}

void TypeOpFunctionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": TypeOpFunctionSymbol::print should not be used");
}

// For a type named T with index t, and boolean index b, "_eq_" with flags 0,1 gives "_eq_T (t,t):
// b src", while "_cond_" with flags 1,0 gives "_cond_T (b,t,t): t src".
void TypeOpFunctionSymbol::PrintLine(std::ostream &out, const char *prefix, int conditional, int boolean_result) {
    Index *t = type->MyIndex();
    Index *b = TheBooleanSymbol->MyIndex();
    PutText(out, prefix);
    out << type->Name();
    PutText(out, " (");
    if (conditional) {
        out << b;
        PutChar(out, ',');
    }
    out << t;
    PutChar(out, ',');
    out << t;
    PutText(out, "): ");
    out << (boolean_result ? b : t);
    PutChar(out, ' ');
    out << source_pragma;
}

void EqOpFunctionSymbol::print(std::ostream &out) { PrintLine(out, "_eq_", 0, 1); }
void NeqOpFunctionSymbol::print(std::ostream &out) { PrintLine(out, "_ne_", 0, 1); }
void CondOpFunctionSymbol::print(std::ostream &out) { PrintLine(out, "_cond_", 1, 0); }

// ---------------------------------------------------------------------------------------------

int ProcedureSymbol::IsSameSymbol(Identifier *) {
    InternalError(unit, __LINE__, ": ProcedureSymbol::IsSameSymbol should not be used");
    return 0;
}

void ProcedureSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": ProcedureSymbol::print should not be used");
}

void ProcedureSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

int UserProcedureSymbol::IsSameSymbol(Identifier *id) { return name != nullptr && id != nullptr && *name == *id; }

void UserProcedureSymbol::print(std::ostream &out) {
    PrintSignature(out, name, reference_types, value_types, source_pragma);
}

void TypeAssignmentProcedure::print(std::ostream &) {
    InternalError(unit, __LINE__, ": TypeAssignmentProcedure::print should not be used");
}

UserTypeAssignmentProcedure::UserTypeAssignmentProcedure(UserTypeSymbol *type, SourcePragma *pragma)
    : TypeAssignmentProcedure(type, punused_index), source_pragma(pragma) {}

void UserTypeAssignmentProcedure::IAmUsed() {
    if (!not_entered) return;
    not_entered = 0;
    symbol_tables->AddSymbol(static_cast<ProcedureSymbol *>(this));
}

// "_assign_" typename " (" t ") (" t ") " src
void UserTypeAssignmentProcedure::print(std::ostream &out) {
    Index *t = type->MyIndex();
    PutText(out, "_assign_");
    out << type->Name();
    PutText(out, " (");
    out << t;
    PutText(out, ") (");
    out << t;
    PutText(out, ") ");
    out << source_pragma;
}

// IAmUsed stays the empty inherited one, so This() leaves the tables alone and the index built
// from number is final.
PredeclaredTypeAssignmentProc::PredeclaredTypeAssignmentProc(UserTypeSymbol *type, unsigned number)
    : TypeAssignmentProcedure(type, new PredefinedSymbolIndex(number)) {}

// ---------------------------------------------------------------------------------------------

void ExceptionSymbol::MakePragma(Index *, TextPointer *where) {
    // Made only for the older dialects, the same condition under which print reads it. The
    // previous index is ignored because a trap's line has no such field.
    if (!ic8_mode) name_pragma = new NamePragma(name);
    source_pragma = new SourcePragma(where);
    type->MakePragma(index, where);
}

// ic8: "trap: " name " " chan "  " src; older: "exception: " chan " " namepragma " " src
void ExceptionSymbol::print(std::ostream &out) {
    if (ic8_mode) {
        PutText(out, "trap: ");
        out << name;
        PutChar(out, ' ');
        out << type;
        PutText(out, "  ");
    } else {
        PutText(out, "exception: ");
        out << type;
        PutChar(out, ' ');
        out << name_pragma;
        PutChar(out, ' ');
    }
    out << source_pragma;
}

// Answers to the trap's own name, so a search by identifier matches this symbol exactly when it
// would match the trap.
int CurrentExceptionSymbol::IsSameSymbol(Identifier *id) { return trap->IsSameSymbol(id); }
