// The environment: which declared symbol a name denotes at the current point of a module.
// One stack per kind of name; a lookup searches from the newest symbol down, so a declaration
// hides the earlier ones of the same name and kind. Marks drop a block's symbols after it.
//
//   environment->PushMark();
//   environment->PushSymbol(block);                 // the block's symbols hide outer ones
//   ... check the body ...
//   environment->PopMark();                         // exactly the block's symbols are gone
//
//   if (environment->signals->SymbolExists(name, UndeclaredMessage))   // reports when absent
//       signal = environment->signals->GetSymbol(name);                 // the newest of that name
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

#include "front/identifier.h"
#include "front/index.h"
#include "front/symbol_base.h"
#include "front/symbol_variable.h"

class TextPointer;

class UserTypeSymbol;
class VariableSymbol;
class SignalSymbol;
class UserFunctionSymbol;
class UserProcedureSymbol;
class TaskSymbol;
class ExceptionSymbol;
class CurrentExceptionSymbol;

class BooleanTypeSymbol;
class IntegerTypeSymbol;
class StringTypeSymbol;
class FloatTypeSymbol;
class DoubleTypeSymbol;
class PureChannelSymbol;
class PredefinedInputSignalSymbol;

class Environment;

// What a search reports: nothing, a redeclaration when found, an undeclared name when not found.
using MessageType = int;
enum : MessageType { NoMessage = 0, RedeclarationMessage = 1, UndeclaredMessage = 2 };

// Nonzero numbers by 64-bit key, in one block of slots (open addressing, at most half full):
// a scope's names come and go as it opens and closes, without a heap block per name.
class KeyedNumbers {
public:
    KeyedNumbers() = default;
    ~KeyedNumbers() { delete[] slots; }
    KeyedNumbers(const KeyedNumbers &) = delete;
    KeyedNumbers &operator=(const KeyedNumbers &) = delete;

    // The number of key, 0 when absent.
    unsigned Find(std::uint64_t key) const;
    // Gives key the number (nonzero) and answers the one it had, 0 when absent.
    unsigned Exchange(std::uint64_t key, unsigned number);
    void Erase(std::uint64_t key);
    std::size_t Count() const { return count; }

private:
    struct Slot {
        std::uint64_t key;
        unsigned number;  // 0: empty
    };
    std::size_t Home(std::uint64_t key) const;
    std::size_t Place(std::uint64_t key) const;  // its slot, or the empty one where it goes
    void Grow();

    Slot *slots = nullptr;
    std::size_t mask = 0;  // slot count - 1; no slots while 0
    std::size_t count = 0;
};

// The storage, search and marks shared by the eight stacks. A stack keeps the symbols it is
// given (not owned) in pushing order: positions 0 (oldest) to top-1 (newest). A search gives the
// newest position whose symbol answers IsSameSymbol; the positions are also kept by name
// (Symbol::GetName), so that a module with many declarations is not checked in quadratic time.
class SymbolStack {
public:
    using Report = void (*)(TextPointer *where, Identifier *name);

    SymbolStack(Report already_declared, Report undeclared, const char *unit, const char *missing);
    ~SymbolStack();
    SymbolStack(const SymbolStack &) = delete;
    SymbolStack &operator=(const SymbolStack &) = delete;

    // 1 when a symbol of that name is on the stack; remembers where for GetSymbol.
    int SymbolExists(Identifier *name, MessageType mode);
    // The newest symbol of that name; none is an internal error.
    Symbol *GetEntry(Identifier *name);
    void PushEntry(Symbol *symbol);
    // The other stack's symbols, oldest first, so that its newest becomes this stack's newest.
    void PushEntries(SymbolStack *other);
    void Resize();
    void PushMark();
    void PopMark();

    unsigned Top() const { return top; }
    unsigned Capacity() const { return capacity; }
    Symbol *At(unsigned position) const { return items[position]; }

protected:
    // The newest position holding that name, or -1.
    long Search(Identifier *name) const;
    void ReportName(Report report, Identifier *name);

    unsigned increment = 100;
    std::vector<unsigned> marks;  // the top at each mark, oldest first
    unsigned top = 0;
    unsigned capacity = 0;
    unsigned found = 0;
    Symbol **items = nullptr;

private:
    static uint64_t Key(Identifier *name);
    long NewestUnnamed(Identifier *name) const;

    Report already_declared;
    Report undeclared;
    const char *unit;
    const char *missing;
    // The positions of one name form a chain, newest first, without a list per name: the map
    // holds the newest position plus one (0: none), older[p] the next older one plus one.
    KeyedNumbers newest_by_name;
    std::vector<unsigned> older;
    std::vector<unsigned> unnamed;  // symbols without a name: always asked
};

// The typed face of a stack; S derives from Symbol. Instantiated where the symbol class is known.
template <class S>
class SymbolStackOf : public SymbolStack {
public:
    using SymbolStack::SymbolStack;
    S *GetSymbol(Identifier *name) { return static_cast<S *>(GetEntry(name)); }
    void PushSymbol(S *symbol) { PushEntry(symbol); }
    void PushSymbol(SymbolStackOf *other) { PushEntries(other); }
};

class UserTypeSymbolStack : public SymbolStackOf<UserTypeSymbol> {
public:
    UserTypeSymbolStack();
};

class VariableSymbolStack : public SymbolStackOf<VariableSymbol> {
public:
    VariableSymbolStack();
};

class SignalSymbolStack : public SymbolStackOf<SignalSymbol> {
public:
    SignalSymbolStack();

    // Finds a return signal for an exec call and records the call's position in its uses.
    int ReturnSymbolExistsAndIsNotUsed(Identifier *name, MessageType mode, TextPointer *use);
    // 0, after reporting it, when a return signal is named by more than one exec call.
    int CheckReturnSymbols();
    // The index of the newest signal of the previous-signal chain; a new first index when none.
    front::Index *PreviousIndex();
    // The same, falling back on the outer environment.
    front::Index *PreviousIndex(Environment *outer);

private:
    front::Index *NewestInPreviousTree();
};

class UserFunctionSymbolStack : public SymbolStackOf<UserFunctionSymbol> {
public:
    UserFunctionSymbolStack();
};

class UserProcedureSymbolStack : public SymbolStackOf<UserProcedureSymbol> {
public:
    UserProcedureSymbolStack();
};

class TaskSymbolStack : public SymbolStackOf<TaskSymbol> {
public:
    TaskSymbolStack();
};

class ExceptionSymbolStack : public SymbolStackOf<ExceptionSymbol> {
public:
    ExceptionSymbolStack();
};

class CurrentExceptionSymbolStack : public SymbolStackOf<CurrentExceptionSymbol> {
public:
    CurrentExceptionSymbolStack();
};

class Environment {
public:
    Environment();
    ~Environment();
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

    // Pushes on the stack of the symbol's kind, chosen by its static type.
    template <class S>
    void PushSymbol(S *symbol) {
        StackOf(symbol)->PushEntry(symbol);
    }
    // Every symbol of the other environment, kind by kind, keeping their order.
    void PushSymbol(Environment *other);
    void PushMark();
    void PopMark();
    front::Index *PreviousIndex();
    front::Index *PreviousIndex(Environment *outer);

    ParallelBranchId parallel_branch;

private:
    // The stacks themselves, in the environment: a scope's environment is one block, not nine.
    struct Stacks {
        UserTypeSymbolStack types;
        VariableSymbolStack variables;
        SignalSymbolStack signals;
        UserFunctionSymbolStack functions;
        UserProcedureSymbolStack procedures;
        TaskSymbolStack tasks;
        ExceptionSymbolStack exceptions;
        CurrentExceptionSymbolStack current_exceptions;
    } stacks;

public:
    UserTypeSymbolStack *types;
    VariableSymbolStack *variables;
    SignalSymbolStack *signals;
    UserFunctionSymbolStack *functions;
    UserProcedureSymbolStack *procedures;
    TaskSymbolStack *tasks;
    ExceptionSymbolStack *exceptions;
    CurrentExceptionSymbolStack *current_exceptions;

private:
    // Overloads by kind; the conversion of the symbol happens where PushSymbol is called.
    SymbolStack *StackOf(UserTypeSymbol *) { return types; }
    SymbolStack *StackOf(VariableSymbol *) { return variables; }
    SymbolStack *StackOf(SignalSymbol *) { return signals; }
    SymbolStack *StackOf(UserFunctionSymbol *) { return functions; }
    SymbolStack *StackOf(UserProcedureSymbol *) { return procedures; }
    SymbolStack *StackOf(TaskSymbol *) { return tasks; }
    SymbolStack *StackOf(ExceptionSymbol *) { return exceptions; }
    SymbolStack *StackOf(CurrentExceptionSymbol *) { return current_exceptions; }
};

// The environment of the module being checked.
extern Environment *environment;

// The predeclared symbols of the current module, made anew for each module.
extern BooleanTypeSymbol *TheBooleanSymbol;
extern IntegerTypeSymbol *TheIntegerSymbol;
extern StringTypeSymbol *TheStringSymbol;
extern FloatTypeSymbol *TheFloatSymbol;
extern DoubleTypeSymbol *TheDoubleSymbol;
extern PredefinedInputSignalSymbol *TheTickSignalSymbol;

// Pushes the five predefined types (boolean, integer, string, float, double, in that order) on
// the types stack and tick on the signals stack of environment. They enter no table.
void PushPredeclaredSymbols(Symbol *const types[5], Symbol *tick);

// The classes SetPredeclaredSymbols builds.
struct PredeclaredSymbolClasses {
    using Boolean = BooleanTypeSymbol;
    using Integer = IntegerTypeSymbol;
    using String = StringTypeSymbol;
    using Float = FloatTypeSymbol;
    using Double = DoubleTypeSymbol;
    using PureChannel = PureChannelSymbol;
    using Tick = PredefinedInputSignalSymbol;
};

// Makes the predeclared symbols of a new module and pushes them on environment: the five
// predefined types ($0 to $4) and the signal tick ($1, pure, allowed in relations). Called right
// after a new Environment is stored in environment. A template only so that the symbol classes
// are needed where it is called, not here.
template <class Classes = PredeclaredSymbolClasses>
void SetPredeclaredSymbols() {
    auto *boolean = new typename Classes::Boolean();
    auto *integer = new typename Classes::Integer();
    auto *string = new typename Classes::String();
    auto *floating = new typename Classes::Float();
    auto *doubling = new typename Classes::Double();
    auto *tick = new typename Classes::Tick(new Identifier("tick"), new typename Classes::PureChannel(),
                                            new front::PredefinedSymbolIndex(1), 1);
    TheBooleanSymbol = boolean;
    TheIntegerSymbol = integer;
    TheStringSymbol = string;
    TheFloatSymbol = floating;
    TheDoubleSymbol = doubling;
    TheTickSignalSymbol = tick;
    Symbol *const types[5] = {boolean, integer, string, floating, doubling};
    PushPredeclaredSymbols(types, tick);
}
