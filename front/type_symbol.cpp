/*
 * Gives type symbols their behaviour: matching two types, finding the function index for an
 * operator, and printing. The base class answers each operation with an internal error, so a kind
 * supports just what it overrides. Valued channels pass matching on to their value type, and user
 * types finally compare names. Declared types build their own assignment, equality, inequality and
 * conditional functions, while predefined types look up fixed function numbers in tables indexed
 * by operator code. Those lookups share one cache of index objects.
 */
#include "front/type_symbol.h"

#include "front/ic_put.h"
#include "front/index.h"
#include "front/pragma.h"
#include "front/symbol_function.h"
#include "front/tables.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tables";

TypeCheckFailure type_check_failure;
TypeCheckSuccess type_check_success;

// ---------------------------------------------------------------------------------------------
// The base: every operation a kind must replace is an internal error.

int VirtualTypeSymbol::Match(VirtualTypeSymbol *) {
    // The five Match overloads report the same text, so the line number is what tells them apart.
    // The 0 after it reads as "no match" should InternalError return.
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::Match should not be used");
    return 0;
}
int VirtualTypeSymbol::Match(PureChannelSymbol *) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::Match should not be used");
    return 0;
}
int VirtualTypeSymbol::Match(ValuedChannelSymbol *) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::Match should not be used");
    return 0;
}
int VirtualTypeSymbol::Match(UserTypeSymbol *) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::Match should not be used");
    return 0;
}
int VirtualTypeSymbol::Match(TypeCheckFailure *) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::Match should not be used");
    return 0;
}

UserTypeSymbol *VirtualTypeSymbol::GetUserTypeSymbol() {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::GetUserTypeSymbol should not be used");
    return nullptr;
}

const char *VirtualTypeSymbol::TypeName() {
    // The fallback result is an empty string and not null, so a caller can still print it.
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::TypeName should not be used");
    return "";
}

UnnamedVariableSymbol *VirtualTypeSymbol::BoolVar() {
    InternalError(unit, __LINE__, ":VirtualTypeSymbol::BoolVar should not be use");
    return nullptr;
}

Index *VirtualTypeSymbol::MyIndex() {
    InternalError(unit, __LINE__, " in VirtualTypeSymbol::MyIndex");
    return nullptr;
}

TypeAssignmentProcedure *VirtualTypeSymbol::AssignProcSymbol() {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::GetAssignProcSymbol should not be used");
    return nullptr;
}

Index *VirtualTypeSymbol::UnOpFunctionIndex(UnaryOperator) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::UnOpFunctionIndex should not be used");
    return nullptr;
}

Index *VirtualTypeSymbol::BinOpFunctionIndex(BinaryOperator) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::BinOpFunctionIndex should not be used");
    return nullptr;
}

UnnamedVariableSymbol *VirtualTypeSymbol::ChannelValueVar() {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::ChannelValueVar should not be used");
    return nullptr;
}

UnnamedVariableSymbol *VirtualTypeSymbol::ChannelPreValueVar() {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::ChannelPreValueVar should not be used");
    return nullptr;
}

void VirtualTypeSymbol::MakePragma(Index *, TextPointer *) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::MakePragma should not be used");
}

void VirtualTypeSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": VirtualTypeSymbol::print should not be used");
}

// Lets a type pointer be streamed directly; the pointer is dereferenced, so it must not be null.
std::ostream &operator<<(std::ostream &out, VirtualTypeSymbol *type) {
    type->print(out);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Matching: the first call dispatches on the receiver, the second on the argument.

int PureChannelSymbol::Match(VirtualTypeSymbol *other) { return other->Match(this); }

Index *PureChannelSymbol::MyIndex() { return punused_index; }

// Hands the question to the value type, which calls back on the argument. For two valued channels
// the path is: this channel, its value type, the other channel's Match(UserTypeSymbol *), then
// that channel's value type, where the names are compared.
int ValuedChannelSymbol::Match(VirtualTypeSymbol *other) { return value_type->Match(other); }

int ValuedChannelSymbol::Match(ValuedChannelSymbol *other) {
    return value_type->Match(other->GetUserTypeSymbol());
}

int ValuedChannelSymbol::Match(UserTypeSymbol *other) { return value_type->Match(other); }

int UserTypeSymbol::Match(VirtualTypeSymbol *other) { return other->Match(this); }

// Types match by name and not by object identity, so two separate symbols with equal names are the
// same type. A type without a name matches nothing, not even itself.
int UserTypeSymbol::Match(UserTypeSymbol *other) {
    return name != nullptr && other->name != nullptr && *name == *other->name;
}

const char *UserTypeSymbol::TypeName() { return name ? name->str() : ""; }

int UserTypeSymbol::IsSameSymbol(Identifier *id) { return name != nullptr && id != nullptr && *name == *id; }

// Needs assign_procedure to be set; the constructors of declared and predefined types both do
// this.
TypeAssignmentProcedure *UserTypeSymbol::AssignProcSymbol() { return assign_procedure->This(); }

Index *UserTypeSymbol::UnOpFunctionIndex(UnaryOperator) {
    InternalError(unit, __LINE__, ": UserTypeSymbol::UnOpFunctionIndex should not be used");
    return nullptr;
}

Index *UserTypeSymbol::BinOpFunctionIndex(BinaryOperator) {
    InternalError(unit, __LINE__, ": UserTypeSymbol::BinOpFunctionIndex should not be used");
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Declared types

UserDefTypeSymbol::UserDefTypeSymbol(Identifier *name, SourcePragma *pragma)
    : UserTypeSymbol(name, nullptr), pragma(pragma) {
    eq_function = new EqOpFunctionSymbol(this, pragma);
    ne_function = new NeqOpFunctionSymbol(this, pragma);
    cond_function = new CondOpFunctionSymbol(this, pragma);
    assign_procedure = new UserTypeAssignmentProcedure(this, pragma);
}

EqOpFunctionSymbol *UserDefTypeSymbol::EqFun() { return eq_function->This(); }
NeqOpFunctionSymbol *UserDefTypeSymbol::NeFun() { return ne_function->This(); }
CondOpFunctionSymbol *UserDefTypeSymbol::CondFun() { return cond_function->This(); }

// A declared type supports just equality and inequality as binary operators. Its conditional
// function is not reached by operator code but through CondFun.
Index *UserDefTypeSymbol::BinOpFunctionIndex(BinaryOperator op) {
    switch (op) {
    case EqualOperator:
        return EqFun()->MyIndex();
    case NotEqualOperator:
        return NeFun()->MyIndex();
    default:
        InternalError(unit, __LINE__, " in UserDefTypeSymbol::BinOpFunctionIndex");
        return nullptr;
    }
}

void UserDefTypeSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

void UserDefTypeSymbol::print(std::ostream &out) {
    out << name;
    // The printed order is assignment, equality, inequality, conditional, which differs from the
    // order of construction. Reordering this list changes the output format.
    for (Index *operation : {assign_procedure->MyIndex(), eq_function->MyIndex(), ne_function->MyIndex(),
                             cond_function->MyIndex()}) {
        PutChar(out, ' ');
        out << operation;
    }
    PutChar(out, ' ');
    out << pragma;
}

// ---------------------------------------------------------------------------------------------
// Predefined types and the predefined functions of their operators

PredefinedUserTypeSymbol::PredefinedUserTypeSymbol(const char *type_name, unsigned number)
    : UserTypeSymbol(new Identifier(type_name), new PredefinedSymbolIndex(number)) {
    // The same number identifies both the type and its assignment procedure, so a type built with
    // number 2 has type index 2 and a procedure made from 2.
    assign_procedure = new PredeclaredTypeAssignmentProc(this, number);
}

Index *PredefinedUserTypeSymbol::UnOpFunctionIndex(UnaryOperator) {
    InternalError(unit, __LINE__, " : PredefinedUserTypeSymbol::UnOpFunctionIndex should not be used");
    return nullptr;
}

Index *PredefinedUserTypeSymbol::BinOpFunctionIndex(BinaryOperator) {
    InternalError(unit, __LINE__, " : PredefinedUserTypeSymbol::BinOpFunctionIndex should not be used");
    return nullptr;
}

namespace {
// Function numbers by operator code; -1 where the operator does not apply to the type.
const int no = -1;
// The position in each table is the numeric value of BinaryOperator, so renumbering that
// enumeration means reordering all five tables. For example, code 5 gives function 0 for booleans,
// 6 for integers, 22 for strings, 25 for floats and 37 for doubles. A function number appears in
// one table only, which lets the cache below be keyed by number alone.
const int boolean_binary[13] = {no, no, no, no, no, 0, 1, no, no, no, no, 4, 3};
const int integer_binary[13] = {15, 17, 13, 14, 16, 6, 7, 9, 11, 10, 12, no, no};
const int string_binary[13] = {no, no, no, no, no, 22, 23, no, no, no, no, no, no};
const int float_binary[13] = {34, 35, 32, 33, no, 25, 26, 28, 30, 29, 31, no, no};
// Each defined entry is the float entry at the same position plus 12, such as 34 and 46 at code 0.
const int double_binary[13] = {46, 47, 44, 45, no, 37, 38, 40, 42, 41, 43, no, no};

Index *Predefined(const int *table, int size, int op, int line, const char *where) {
    // The range is tested before the table is read, and an entry of -1 is rejected like a code out
    // of range. The caller supplies line and text, so the report points to the type's method and
    // not to this helper. String code 2 fails here, while integer code 4 goes on with function 16.
    if (op < 0 || op >= size || table[op] == no) {
        InternalError(unit, line, where);
        return nullptr;
    }
    // One index per predefined function, shared by all its uses; made outside the arena, as it
    // outlives the module.
    static PredefinedSymbolIndex *made[64] = {};
    // The conversion cannot wrap, because the -1 entries were turned away above.
    unsigned value = unsigned(table[op]);
    // The cache has 64 slots and the largest number in the tables is 48. A number of 64 or more
    // would get a new index on each call, so enlarge the array if the tables grow past it.
    if (value >= 64) return new PredefinedSymbolIndex(value);
    // The global ::new bypasses any operator new of the class, which keeps the object out of the
    // arena. The first request for 16 fills made[16], and later requests return that same pointer,
    // so callers must not delete it.
    if (made[value] == nullptr) made[value] = ::new PredefinedSymbolIndex(value);
    return made[value];
}
}  // namespace

Index *BooleanTypeSymbol::UnOpFunctionIndex(UnaryOperator op) {
    // Unary tables have two entries. Booleans accept code 1 alone, giving function 5; the numeric
    // types accept code 0 alone.
    const int table[2] = {no, 5};
    return Predefined(table, 2, op, __LINE__, " in BooleanTypeSymbol::UnOpFunctionIndex");
}

Index *BooleanTypeSymbol::BinOpFunctionIndex(BinaryOperator op) {
    return Predefined(boolean_binary, 13, op, __LINE__, " in BooleanTypeSymbol::BinOpFunctionIndex");
}

Index *IntegerTypeSymbol::UnOpFunctionIndex(UnaryOperator op) {
    const int table[2] = {18, no};
    return Predefined(table, 2, op, __LINE__, " in IntegerTypeSymbol::UnOpFunctionIndex");
}

Index *IntegerTypeSymbol::BinOpFunctionIndex(BinaryOperator op) {
    return Predefined(integer_binary, 13, op, __LINE__, " in IntegerTypeSymbol::BinOpFunctionIndex");
}

Index *StringTypeSymbol::BinOpFunctionIndex(BinaryOperator op) {
    return Predefined(string_binary, 13, op, __LINE__, " in StringTypeSymbol::BinOpFunctionIndex");
}

Index *FloatTypeSymbol::UnOpFunctionIndex(UnaryOperator op) {
    const int table[2] = {36, no};
    return Predefined(table, 2, op, __LINE__, " in FloatTypeSymbol::UnOpFunctionIndex");
}

Index *FloatTypeSymbol::BinOpFunctionIndex(BinaryOperator op) {
    return Predefined(float_binary, 13, op, __LINE__, " in FloatTypeSymbol::BinOpFunctionIndex");
}

Index *DoubleTypeSymbol::UnOpFunctionIndex(UnaryOperator op) {
    const int table[2] = {48, no};
    return Predefined(table, 2, op, __LINE__, " in DoubleTypeSymbol::UnOpFunctionIndex");
}

Index *DoubleTypeSymbol::BinOpFunctionIndex(BinaryOperator op) {
    return Predefined(double_binary, 13, op, __LINE__, " in DoubleTypeSymbol::BinOpFunctionIndex");
}

// ---------------------------------------------------------------------------------------------

UserTypeSymbolList *UserTypeSymbolList::append(UserTypeSymbolList *tail) {
    // Walks to the last cell and links the tail there without copying, so both lists share cells
    // afterwards. A null tail changes nothing. Appending a list to itself would make a cycle, and
    // the loops here would then never end.
    UserTypeSymbolList *last = this;
    while (last->next != nullptr) last = last->next;
    last->next = tail;
    return this;
}

std::ostream &operator<<(std::ostream &out, UserTypeSymbolList *types) {
    for (UserTypeSymbolList *cell = types; cell != nullptr; cell = cell->next) {
        // The comma goes before every cell but the first, so three types print two commas and a
        // null list prints nothing.
        if (cell != types) PutChar(out, ',');
        out << cell->type->MyIndex();
    }
    return out;
}

void PrintSignature(std::ostream &out, Identifier *name, UserTypeSymbolList *reference_types,
                    UserTypeSymbolList *value_types, front::SourcePragma *source_pragma) {
    out << name;
    PutText(out, " (");
    out << reference_types;
    PutText(out, ") (");
    out << value_types;
    PutText(out, ") ");
    out << source_pragma;
}
