// The numbered tables of a module's ic. Appending a symbol gives it its number (its position,
// from 0) as a TableIndex; every later reference to the symbol prints that number, so the order
// in which the checker creates symbols is the order of the ic.
//
//   symbol_tables->AddSymbol(type);   // the static type of the symbol picks its table
//   std::cout << symbol_tables;       // the declaration tables in ic order
#pragma once

#include <ostream>

#include "front/index.h"
#include "front/symbol_base.h"

class Identifier;

class UserDefTypeSymbol;
class AllVariableSymbol;
class UnnamedUntypedSignalSymbol;
class ImplicationRelationSymbol;
class IncompatibilityRelationSymbol;
class FunctionSymbol;
class ProcedureSymbol;
class TaskSymbol;
class ExecSymbol;
class ActionSymbol;

// A growable, named, numbered array; the table classes add the entries and how one prints.
class Table {
public:
    explicit Table(Identifier *name) : name(name) {}
    virtual ~Table() = default;
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    virtual void PrintIth(std::ostream &out, unsigned i);
    // The ic block: nothing when empty, else "name: count", one numbered line per entry, "end:".
    void print(std::ostream &out);

    Identifier *Name() const { return name; }
    unsigned Count() const { return count; }
    unsigned Capacity() const { return capacity; }
    unsigned FirstNumber() const { return first_number; }

protected:
    // More positions, the entries kept in order: 100 at first, then as many as there are, so
    // that filling a large table copies each entry a bounded number of times.
    template <class T>
    void Grow(T **&items) {
        unsigned more = capacity > increment ? capacity : increment;
        T **grown = new T *[capacity + more];
        for (unsigned i = 0; i < capacity; ++i) grown[i] = items[i];
        delete[] items;
        items = grown;
        capacity += more;
    }

    Identifier *name;
    unsigned increment = 100;
    unsigned count = 0;
    unsigned capacity = 0;
    unsigned first_number = 0;
};

std::ostream &operator<<(std::ostream &out, Table *table);

// A table of symbols. Append numbers the symbol and keeps it; entry i prints the symbol's line.
class SymbolTable : public Table {
public:
    explicit SymbolTable(Identifier *name) : Table(name) {}
    ~SymbolTable() override { delete[] items; }

    void Append(Symbol *symbol);
    void Resize() { Grow(items); }
    Symbol *Entry(unsigned i) const { return items[i]; }
    void PrintIth(std::ostream &out, unsigned i) override;

private:
    Symbol **items = nullptr;
};

// The typed face of a symbol table; S derives from Symbol.
template <class S>
class SymbolTableOf : public SymbolTable {
public:
    explicit SymbolTableOf(Identifier *name) : SymbolTable(name) {}
    void AddSymbol(S *symbol) { Append(symbol); }
    S *Ith(unsigned i) const { return static_cast<S *>(Entry(i)); }
};

class UserDefTypeSymbolTable : public SymbolTableOf<UserDefTypeSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

// Both "variables" and "constants".
class AllVariableSymbolTable : public SymbolTableOf<AllVariableSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class UnnamedUntypedSignalSymbolTable : public SymbolTableOf<UnnamedUntypedSignalSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class ImplicationRelationSymbolTable : public SymbolTableOf<ImplicationRelationSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class IncompatibilityRelationSymbolTable : public SymbolTableOf<IncompatibilityRelationSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class FunctionSymbolTable : public SymbolTableOf<FunctionSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class ProcedureSymbolTable : public SymbolTableOf<ProcedureSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class TaskSymbolTable : public SymbolTableOf<TaskSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class ExecSymbolTable : public SymbolTableOf<ExecSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

class ActionSymbolTable : public SymbolTableOf<ActionSymbol> {
public:
    using SymbolTableOf::SymbolTableOf;
};

// The eleven declaration tables of one module.
class SymbolTables {
public:
    SymbolTables();
    // The tables and their arrays; the symbols stay.
    ~SymbolTables();
    SymbolTables(const SymbolTables &) = delete;
    SymbolTables &operator=(const SymbolTables &) = delete;

    // Appends to the table of the symbol's kind; a variable goes to "variables" when it can be
    // assigned (IsSetAble), else to "constants".
    template <class S>
    void AddSymbol(S *symbol) {
        Enter(symbol, symbol);
    }

    UserDefTypeSymbolTable *types;
    AllVariableSymbolTable *variables;
    AllVariableSymbolTable *constants;
    UnnamedUntypedSignalSymbolTable *signals;
    ImplicationRelationSymbolTable *implications;
    IncompatibilityRelationSymbolTable *exclusions;
    FunctionSymbolTable *functions;
    ProcedureSymbolTable *procedures;
    TaskSymbolTable *tasks;
    ExecSymbolTable *execs;
    ActionSymbolTable *actions;

private:
    // The first argument only selects the overload, by the symbol's static type; the conversions
    // happen where AddSymbol is called, with the symbol classes complete.
    void Enter(UserDefTypeSymbol *, Symbol *symbol) { types->Append(symbol); }
    void Enter(UnnamedUntypedSignalSymbol *, Symbol *symbol) { signals->Append(symbol); }
    void Enter(ImplicationRelationSymbol *, Symbol *symbol) { implications->Append(symbol); }
    void Enter(IncompatibilityRelationSymbol *, Symbol *symbol) { exclusions->Append(symbol); }
    void Enter(FunctionSymbol *, Symbol *symbol) { functions->Append(symbol); }
    void Enter(ProcedureSymbol *, Symbol *symbol) { procedures->Append(symbol); }
    void Enter(TaskSymbol *, Symbol *symbol) { tasks->Append(symbol); }
    void Enter(ExecSymbol *, Symbol *symbol) { execs->Append(symbol); }
    void Enter(ActionSymbol *, Symbol *symbol) { actions->Append(symbol); }
    template <class S>
    void Enter(AllVariableSymbol *, S *symbol) {
        (symbol->IsSetAble() ? variables : constants)->Append(symbol);
    }
};

// The tables in ic order: types, constants, functions, procedures, signals, implications,
// exclusions, variables, tasks, execs, actions.
std::ostream &operator<<(std::ostream &out, SymbolTables *tables);

// The tables of the module being checked and coded; a new one per module.
extern SymbolTables *symbol_tables;
