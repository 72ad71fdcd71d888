// The module blesk translates: its declaration tables (the shared declaration classes of the
// object-code model for types, constants, functions, procedures, implications, exclusions and
// halts; blesk's own for the rest), its signal lists, its equations and its counters.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "blesk/action.h"
#include "blesk/counter.h"
#include "blesk/equation.h"
#include "blesk/expression.h"
#include "blesk/instance.h"
#include "blesk/signal.h"
#include "common/module.h"

namespace blesk {

class Task : public NameIndexEntry {
public:
    Task(const Index &index, char *name, const IndexList &references, const IndexList &values, PragmaList *pragmas)
        : NameIndexEntry(index, name, pragmas), references(references, 1), values(values, 1) {}
    IndexList references;
    IndexList values;
};

class Exec : public IndexEntry {
public:
    Exec(const Index &index, const Index &first, const Index &second, const IndexList &references,
         ExpressionList values, PragmaList *pragmas)
        : IndexEntry(index, pragmas), first(first), second(second), references(references, 1),
          values(std::move(values)) {}
    Index first, second;  // as written
    IndexList references;
    ExpressionList values;
};

class BleskInstanceTable : public ::Table<Instance> {
public:
    BleskInstanceTable(int count, const Index &root) : Table(count), root(root) {}
    Index root;
};

struct Names;

using SignalList = std::vector<Signal *>;
using EquationList = std::vector<Equation *>;

class Module {
public:
    explicit Module(char *name) : name(name) {}
    // Frees the tables, the entries in them and the equations.
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // The instance of a new action expression of that action: every use of one presence test
    // shares the call number of the first, every other use gets a number of its own.
    ActionExpression *NewActionExpression(Action *action);

    // Entries by number; null when the number is outside the table, the table is missing or the
    // slot is empty.
    Signal *FindSignal(const Index &index) const;
    Variable *FindVariable(const Index &index) const;
    Action *FindAction(int n) const;
    ::Constant *FindConstant(const Index &index) const;
    Exec *FindExec(const Index &index) const;
    // The same where the number has been checked: a missing entry is an internal error.
    Equation &EquationOfIndex(const Index &index) const;
    Equation &EquationOfIndex(int n) const;
    // The root of the instance table; a missing one is an internal error.
    Instance &RootInstance() const;

    char *name;
    BleskInstanceTable *instances = nullptr;
    ::TypeTable *types = nullptr;
    ::ConstantTable *constants = nullptr;
    ::FunctionTable *functions = nullptr;
    ::ProcedureTable *procedures = nullptr;
    ::Table<Task> *tasks = nullptr;
    ::Table<Exec> *execs = nullptr;
    ::Table<Signal> *signals = nullptr;
    ::ImplicationTable *implications = nullptr;
    ::ExclusionTable *exclusions = nullptr;
    ::Table<Variable> *variables = nullptr;
    ::Table<Action> *actions = nullptr;
    ::HaltTable *halts = nullptr;
    EquationTable *equations = nullptr;
    SignalList inputs, outputs, inputoutputs, sensors, returns;
    EquationList registers, wires;
    CounterHTable *counters = nullptr;
    Index returnIndex;
    int returnValue = 0;
    Index halting;
    std::vector<ActionExpression *> actionExpressions;
    // The byte sum of the input file, which the netlists, the Makefile and the control table carry.
    unsigned signature = 0;
    // The names of the nets and models the writer has made (names.cpp), gathered when first asked for.
    mutable std::shared_ptr<Names> names;

private:
    // The call numbers given so far.
    int actionCalls = 0;
    // The first expression of each presence test, by action number.
    std::unordered_map<int, ActionExpression *> presentTests;
};

// The instance of a constant wire.
extern const Index LocalInstance;


}  // namespace blesk
