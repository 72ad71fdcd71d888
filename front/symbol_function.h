// Functions, procedures and traps.
//
// Declared functions and procedures enter their tables at their declaration. The operators that
// every declared type brings ("_eq_", "_ne_", "_cond_", "_assign_") hold the shared "-" index and
// enter their table the first time the module uses them (This()), so an ic lists exactly the
// type operators it needs. The operators of the predefined types only carry a "$n" index.
#pragma once

#include <ostream>

#include "front/symbol_signal.h"

namespace front {
class Index;
class TableIndex;
class NamePragma;
}  // namespace front

class UserTypeSymbol;
class UserTypeSymbolList;

class FunctionSymbol : public SourcePragmaSymbol {
public:
    explicit FunctionSymbol(front::SourcePragma *pragma) : SourcePragmaSymbol(pragma) {}
    // The function of a predefined operator.
    FunctionSymbol(front::Index *index, front::SourcePragma *pragma)
        : SourcePragmaSymbol(pragma), index(index) {}

    int IsSameSymbol(Identifier *id) override;
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

protected:
    front::Index *index = nullptr;
};

class UserFunctionSymbol : public FunctionSymbol {
public:
    UserFunctionSymbol(Identifier *name, UserTypeSymbolList *argument_types, UserTypeSymbol *result_type,
                       front::SourcePragma *pragma)
        : FunctionSymbol(pragma), name(name), argument_types(argument_types), result_type(result_type) {}

    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return name; }
    void print(std::ostream &out) override;

    Identifier *name;
    UserTypeSymbolList *argument_types;  // null for none
    UserTypeSymbol *result_type;
};

// An operator of one declared type.
class TypeOpFunctionSymbol : public FunctionSymbol {
public:
    TypeOpFunctionSymbol(UserTypeSymbol *type, front::SourcePragma *pragma);
    // Enters the function into "functions" on its first use.
    void IAmUsed();
    void print(std::ostream &out) override;

protected:
    // prefix typename " (" argument types "): " result " " src
    void PrintLine(std::ostream &out, const char *prefix, int conditional, int boolean_result);

    UserTypeSymbol *type;
    int not_entered = 1;
};

class EqOpFunctionSymbol : public TypeOpFunctionSymbol {
public:
    using TypeOpFunctionSymbol::TypeOpFunctionSymbol;
    EqOpFunctionSymbol *This() {
        IAmUsed();
        return this;
    }
    void print(std::ostream &out) override;
};

class NeqOpFunctionSymbol : public TypeOpFunctionSymbol {
public:
    using TypeOpFunctionSymbol::TypeOpFunctionSymbol;
    NeqOpFunctionSymbol *This() {
        IAmUsed();
        return this;
    }
    void print(std::ostream &out) override;
};

class CondOpFunctionSymbol : public TypeOpFunctionSymbol {
public:
    using TypeOpFunctionSymbol::TypeOpFunctionSymbol;
    CondOpFunctionSymbol *This() {
        IAmUsed();
        return this;
    }
    void print(std::ostream &out) override;
};

class ProcedureSymbol : public Symbol {
public:
    explicit ProcedureSymbol(front::Index *index) : index(index) {}

    int IsSameSymbol(Identifier *id) override;
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

protected:
    front::Index *index;
};

class UserProcedureSymbol : public ProcedureSymbol {
public:
    UserProcedureSymbol(Identifier *name, UserTypeSymbolList *reference_types, UserTypeSymbolList *value_types,
                        front::SourcePragma *pragma)
        : ProcedureSymbol(nullptr), name(name), reference_types(reference_types), value_types(value_types),
          source_pragma(pragma) {}

    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return name; }
    void print(std::ostream &out) override;

    Identifier *name;
    UserTypeSymbolList *reference_types;  // null for none
    UserTypeSymbolList *value_types;      // null for none
    front::SourcePragma *source_pragma;
};

// The assignment of one type.
class TypeAssignmentProcedure : public ProcedureSymbol {
public:
    TypeAssignmentProcedure(UserTypeSymbol *type, front::Index *index) : ProcedureSymbol(index), type(type) {}
    void print(std::ostream &out) override;
    virtual void IAmUsed() {}
    TypeAssignmentProcedure *This() {
        IAmUsed();
        return this;
    }

protected:
    UserTypeSymbol *type;
};

class UserTypeAssignmentProcedure : public TypeAssignmentProcedure {
public:
    UserTypeAssignmentProcedure(UserTypeSymbol *type, front::SourcePragma *pragma);
    // Enters the procedure into "procedures" on its first use.
    void IAmUsed() override;
    void print(std::ostream &out) override;

private:
    front::SourcePragma *source_pragma;
    int not_entered = 1;
};

// The assignment of predefined type n is predefined procedure n; it never enters a table.
class PredeclaredTypeAssignmentProc : public TypeAssignmentProcedure {
public:
    PredeclaredTypeAssignmentProc(UserTypeSymbol *type, unsigned number);
};

// A trap. It lives on the exception stack and enters "signals" like a signal.
class ExceptionSymbol : public SignalSymbol {
public:
    ExceptionSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : SignalSymbol(name, type, pragma) {}
    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    int IsException() override { return 1; }

private:
    front::NamePragma *name_pragma = nullptr;
};

// The trap whose value a handler may read with "??".
class CurrentExceptionSymbol : public Symbol {
public:
    explicit CurrentExceptionSymbol(ExceptionSymbol *trap) : trap(trap) {}
    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return trap->GetName(); }
    ExceptionSymbol *trap;
};
