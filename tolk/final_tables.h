// The tables of the bound module: one final record per object of the flat module, numbered in the
// order the binder creates them. They live from the start of a root's binding until it is written.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "tessil/index.h"
#include "tessil/pragma_list.h"
#include "tolk/instantiation_graph.h"
#include "tolk/tables.h"

namespace tolk {

// Final records keyed by number (their position) and by interned name.
template <class T> class TokenTable {
public:
    int count() const { return int(items.size()); }
    // Numbers are given in creation order: the new object's number is the count before it.
    void add(char *name, T *object) {
        items.emplace_back(object);
        if (name != nullptr)
            by_name[name] = object;  // the latest of a name is found first
    }
    void reserve(size_t n) { items.reserve(n); }
    T *get(int number) const { return number >= 0 && number < count() ? items[number].get() : nullptr; }
    T *get(const char *name) const {
        auto found = by_name.find(name);
        return found == by_name.end() ? nullptr : found->second;
    }
    void clear() {
        items.clear();
        by_name.clear();
    }

private:
    std::vector<std::unique_ptr<T>> items;
    std::unordered_map<const char *, T *> by_name;
};

struct FinalType {
    char *name;
    int number;
    ExpansionEntry *owner;
    PragmaList pragmas;
    // Assignment procedure, equality, inequality and conditional functions, and who filled them.
    Index operations[4];
    ExpansionEntry *operation_owners[4] = {nullptr, nullptr, nullptr, nullptr};
};

struct FinalConstant {
    char *name;
    int number;
    PragmaList pragmas;
    ExpansionEntry *owner;
    ConstantEntry *declaration;
    Index type;
};

struct FinalFunction {
    char *name;
    int number;
    ExpansionEntry *owner;
    IndexDArray arguments;
    Index result;
    FunctionEntry *declaration;
};

// Procedures and tasks.
struct FinalProcedure {
    char *name;
    int number;
    ExpansionEntry *owner;
    IndexDArray references;
    IndexDArray values;
    ProcedureEntry *declaration;
};

// One per signal of every instance: the numbers and marks side by side, so no padding comes between
// the pointers.
struct FinalSignal {
    int number;
    int local = -1;  // the declaration's number in its owner's signal table
    int previous = -1;
    unsigned char is_return = 0;  // 1 a return signal, 2 one an exec already uses
    unsigned char has_previous = 0;
    unsigned char previous_from_declaration = 0;  // the three numbers below are the declaration's own
    char *name;
    ExpansionEntry *owner;
    SignalEntry *declaration;
    Index previous_variable;
    Index previous_reset_action;
    Index previous_update_action;
};

struct FinalVariable {
    int number;
    ExpansionEntry *instance;
    VariableEntry *declaration;
};

struct FinalExec {
    int number;
    ExpansionEntry *instance;
    ExecEntry *declaration;
};

// One per action of every instance, numbered by its place in the table. The pragmas are those of the
// action's line, which live as long as its module.
struct FinalAction {
    int combine_signal = -1;
    // An assignment of a previous value that calls the owner's procedure for this variable; -1 for
    // any other action.
    int redirected_variable = -1;
    ExpansionEntry *instance;
    Action *action;
    const PragmaList *pragmas = &NoPragmas;

    bool Redirected() const { return redirected_variable >= 0; }
    static const PragmaList NoPragmas;
};

struct FinalHalt {
    ExpansionEntry *instance;
    HaltTable *halts;
};

struct FinalTables {
    TokenTable<FinalType> types;
    TokenTable<FinalConstant> constants;
    TokenTable<FinalFunction> functions;
    TokenTable<FinalProcedure> procedures;
    TokenTable<FinalSignal> signals;
    TokenTable<FinalProcedure> tasks;
    std::vector<FinalVariable> variables;
    std::vector<FinalExec> execs;
    std::vector<FinalAction> actions;
    std::vector<FinalHalt> halts;
    int next_halt = 1;
    int next_statement = 1;
    int goto_action_bound = 0;
    ExpansionEntry *root = nullptr;
};

extern FinalTables Final;

}  // namespace tolk
