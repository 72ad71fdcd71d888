// Type symbols: the value types (boolean, integer, string, float, double and declared types) and
// the channel types of signals (pure, single-valued, combined), one family.
//
// Matching is a double dispatch: a->Match(b) is resolved on the kind of a, which calls b back with
// itself as the more specific argument. Two value types match when their names are the same
// identifier; a valued channel matches what its value type matches; the failure and success
// markers of the checker match nothing, not even themselves.
//
//   if (!expected->Match(found)) tc_error_...;   // found may be type_check_failure: no match
#pragma once

#include <ostream>

#include "front/identifier.h"
#include "front/signal_class.h"
#include "front/symbol_base.h"
#include "front/tree.h"

namespace front {
class Index;
class SourcePragma;
}  // namespace front

class PureChannelSymbol;
class ValuedChannelSymbol;
class UserTypeSymbol;
class TypeCheckFailure;
class TypeAssignmentProcedure;
class EqOpFunctionSymbol;
class NeqOpFunctionSymbol;
class CondOpFunctionSymbol;
class FunctionSymbol;
class UnnamedVariableSymbol;
class ActionSymbol;
class ExpressionSymbol;
class SignalSymbol;

class VirtualTypeSymbol : public Symbol {
public:
    virtual int TypeCheckGood() { return 1; }
    virtual int Match(VirtualTypeSymbol *other);
    virtual int Match(PureChannelSymbol *other);
    virtual int Match(ValuedChannelSymbol *other);
    virtual int Match(UserTypeSymbol *other);
    virtual int Match(TypeCheckFailure *other);
    virtual UserTypeSymbol *GetUserTypeSymbol();
    virtual const char *TypeName();
    int IsSameSymbol(Identifier *) override { return 0; }
    virtual int IsPureChannel() { return 0; }
    virtual int IsMultipleChannel() { return 0; }
    virtual UnnamedVariableSymbol *BoolVar();
    front::Index *MyIndex() override;
    // Records the use of the procedure (a declared type's enters its table on first use).
    virtual TypeAssignmentProcedure *AssignProcSymbol();
    virtual front::Index *UnOpFunctionIndex(UnaryOperator op);
    virtual front::Index *BinOpFunctionIndex(BinaryOperator op);

    // Channel operations; only the channel classes give them a meaning.
    virtual void ResetChannelVars(SignalClass, ExpressionSymbol *, TextPointer *, TextPointer *) {}
    virtual ActionSymbol *ResetOrInitVarAction() { return nullptr; }
    virtual ActionSymbol *BooleanResetAction() { return nullptr; }
    virtual UnnamedVariableSymbol *ChannelValueVar();
    virtual UnnamedVariableSymbol *ChannelPreValueVar();
    virtual ActionSymbol *ResetPreVarAction() { return nullptr; }
    virtual ActionSymbol *PreUpdateAction() { return nullptr; }
    virtual void NeedPreSupport(SignalSymbol *) {}
    virtual void MakePragma(front::Index *signal, TextPointer *position);

    void print(std::ostream &out) override;
};

std::ostream &operator<<(std::ostream &out, VirtualTypeSymbol *type);

class PureChannelSymbol : public VirtualTypeSymbol {
public:
    int Match(VirtualTypeSymbol *other) override;
    int Match(PureChannelSymbol *) override { return 1; }
    int Match(ValuedChannelSymbol *) override { return 0; }
    int Match(UserTypeSymbol *) override { return 0; }
    int Match(TypeCheckFailure *) override { return 0; }
    int IsPureChannel() override { return 1; }
    front::Index *MyIndex() override;
    void MakePragma(front::Index *, TextPointer *) override {}
    void print(std::ostream &out) override;
};

// A channel that carries a value: the variables and actions that hold it in the ic are made with
// the channel (value variable), at its declaration (reset or initial value) and on the first
// read of the previous value (previous-value variable, its reset and its update).
class ValuedChannelSymbol : public VirtualTypeSymbol {
public:
    explicit ValuedChannelSymbol(UserTypeSymbol *type);

    int Match(VirtualTypeSymbol *other) override;
    int Match(PureChannelSymbol *) override { return 0; }
    int Match(ValuedChannelSymbol *other) override;
    int Match(UserTypeSymbol *other) override;
    int Match(TypeCheckFailure *) override { return 0; }
    UserTypeSymbol *GetUserTypeSymbol() override { return value_type; }
    const char *TypeName() override;
    int IsMultipleChannel() override { return 0; }
    UnnamedVariableSymbol *BoolVar() override;
    front::Index *MyIndex() override;
    TypeAssignmentProcedure *AssignProcSymbol() override;

    void ResetChannelVars(SignalClass signal_class, ExpressionSymbol *init, TextPointer *declaration,
                          TextPointer *init_position) override;
    ActionSymbol *ResetOrInitVarAction() override { return reset_or_init_action; }
    UnnamedVariableSymbol *ChannelValueVar() override { return value_variable; }
    UnnamedVariableSymbol *ChannelPreValueVar() override { return pre_variable; }
    ActionSymbol *ResetPreVarAction() override { return pre_reset_action; }
    ActionSymbol *PreUpdateAction() override { return pre_update_action; }
    void NeedPreSupport(SignalSymbol *signal) override;
    void MakePragma(front::Index *signal, TextPointer *position) override;
    void print(std::ostream &out) override;

    ExpressionSymbol *InitialValue() const { return initial_value; }

protected:
    UserTypeSymbol *value_type;
    UnnamedVariableSymbol *value_variable;
    ActionSymbol *reset_or_init_action = nullptr;
    UnnamedVariableSymbol *pre_variable = nullptr;
    ActionSymbol *pre_update_action = nullptr;
    ActionSymbol *pre_reset_action = nullptr;
    ExpressionSymbol *initial_value = nullptr;
};

class SingleChannelSymbol : public ValuedChannelSymbol {
public:
    explicit SingleChannelSymbol(UserTypeSymbol *type) : ValuedChannelSymbol(type) {}
    void print(std::ostream &out) override;
};

// A signal several emitters may emit in one instant; their values are combined by a function.
// Its boolean variable is the signal's presence variable.
class CombineChannelSymbol : public ValuedChannelSymbol {
public:
    CombineChannelSymbol(UserTypeSymbol *type, FunctionSymbol *combine);

    int IsMultipleChannel() override { return 1; }
    UnnamedVariableSymbol *BoolVar() override { return bool_variable; }
    ActionSymbol *BooleanResetAction() override { return bool_reset_action; }
    void ResetChannelVars(SignalClass signal_class, ExpressionSymbol *init, TextPointer *declaration,
                          TextPointer *init_position) override;
    void MakePragma(front::Index *signal, TextPointer *position) override;
    void print(std::ostream &out) override;

    FunctionSymbol *CombineFunction() const { return combine_function; }

private:
    FunctionSymbol *combine_function;
    UnnamedVariableSymbol *bool_variable;
    ActionSymbol *bool_reset_action = nullptr;
};

class UserTypeSymbol : public VirtualTypeSymbol {
public:
    UserTypeSymbol(Identifier *name, front::Index *index) : name(name), index(index) {}

    int Match(VirtualTypeSymbol *other) override;
    int Match(PureChannelSymbol *) override { return 0; }
    int Match(ValuedChannelSymbol *) override { return 0; }
    int Match(UserTypeSymbol *other) override;
    int Match(TypeCheckFailure *) override { return 0; }
    UserTypeSymbol *GetUserTypeSymbol() override { return this; }
    const char *TypeName() override;
    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return name; }
    front::Index *MyIndex() override { return index; }
    TypeAssignmentProcedure *AssignProcSymbol() override;
    front::Index *UnOpFunctionIndex(UnaryOperator op) override;
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;

    Identifier *Name() const { return name; }

protected:
    Identifier *name;
    front::Index *index;
    TypeAssignmentProcedure *assign_procedure = nullptr;
};

// A type the module declares. Its operators "=", "<>", the conditional and its assignment are
// made with it and enter their tables only when first used.
class UserDefTypeSymbol : public UserTypeSymbol {
public:
    UserDefTypeSymbol(Identifier *name, front::SourcePragma *pragma);

    int TypeCheckGood() override { return 1; }
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    void print(std::ostream &out) override;

    EqOpFunctionSymbol *EqFun();
    NeqOpFunctionSymbol *NeFun();
    CondOpFunctionSymbol *CondFun();

private:
    EqOpFunctionSymbol *eq_function;
    NeqOpFunctionSymbol *ne_function;
    CondOpFunctionSymbol *cond_function;
    front::SourcePragma *pragma;
};

class PredefinedUserTypeSymbol : public UserTypeSymbol {
public:
    // Makes the name, the index "$number" and the assignment procedure number.
    PredefinedUserTypeSymbol(const char *name, unsigned number);
    front::Index *UnOpFunctionIndex(UnaryOperator op) override;
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
};

class BooleanTypeSymbol : public PredefinedUserTypeSymbol {
public:
    BooleanTypeSymbol() : PredefinedUserTypeSymbol("boolean", 0) {}
    front::Index *UnOpFunctionIndex(UnaryOperator op) override;
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
};

class IntegerTypeSymbol : public PredefinedUserTypeSymbol {
public:
    IntegerTypeSymbol() : PredefinedUserTypeSymbol("integer", 1) {}
    front::Index *UnOpFunctionIndex(UnaryOperator op) override;
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
};

class StringTypeSymbol : public PredefinedUserTypeSymbol {
public:
    StringTypeSymbol() : PredefinedUserTypeSymbol("string", 2) {}
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
};

class FloatTypeSymbol : public PredefinedUserTypeSymbol {
public:
    FloatTypeSymbol() : PredefinedUserTypeSymbol("float", 3) {}
    front::Index *UnOpFunctionIndex(UnaryOperator op) override;
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
};

class DoubleTypeSymbol : public PredefinedUserTypeSymbol {
public:
    DoubleTypeSymbol() : PredefinedUserTypeSymbol("double", 4) {}
    front::Index *UnOpFunctionIndex(UnaryOperator op) override;
    front::Index *BinOpFunctionIndex(BinaryOperator op) override;
};

// What a check returns when it could not type its construct. It matches nothing, itself
// included, so the callers that receive it give up without a second message.
class TypeCheckFailure : public UserTypeSymbol {
public:
    TypeCheckFailure() : UserTypeSymbol(nullptr, nullptr) {}
    int TypeCheckGood() override { return 0; }
    int Match(VirtualTypeSymbol *) override { return 0; }
    int Match(PureChannelSymbol *) override { return 0; }
    int Match(ValuedChannelSymbol *) override { return 0; }
    int Match(UserTypeSymbol *) override { return 0; }
    int Match(TypeCheckFailure *) override { return 0; }
};

// What a check returns when it succeeded without a type of its own.
class TypeCheckSuccess : public UserTypeSymbol {
public:
    TypeCheckSuccess() : UserTypeSymbol(nullptr, nullptr) {}
    int TypeCheckGood() override { return 1; }
    int Match(VirtualTypeSymbol *) override { return 0; }
    int Match(PureChannelSymbol *) override { return 0; }
    int Match(ValuedChannelSymbol *) override { return 0; }
    int Match(UserTypeSymbol *) override { return 0; }
    int Match(TypeCheckFailure *) override { return 0; }
};

extern TypeCheckFailure type_check_failure;
extern TypeCheckSuccess type_check_success;

// Argument and result types of functions, procedures and tasks.
class UserTypeSymbolList {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    UserTypeSymbolList(UserTypeSymbol *first, UserTypeSymbolList *rest) : type(first), next(rest) {}
    // Links tail behind the last cell of this list; returns this list.
    UserTypeSymbolList *append(UserTypeSymbolList *tail);

    UserTypeSymbol *type;
    UserTypeSymbolList *next;
};

// The type indexes joined by ",".
std::ostream &operator<<(std::ostream &out, UserTypeSymbolList *types);

// The line of a procedure or a task: name " (" reference types ") (" value types ") " src.
void PrintSignature(std::ostream &out, Identifier *name, UserTypeSymbolList *reference_types,
                    UserTypeSymbolList *value_types, front::SourcePragma *source_pragma);
