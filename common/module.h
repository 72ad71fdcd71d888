// The declaration model of one object-code module: the module with its thirteen declaration
// tables, the entries they hold, and the accessors by which the writers read the module that
// TheModulePointer designates. The reader builds it (grammar.y); the module owns its tables and
// the tables own their entries.
#pragma once

#include <map>
#include <vector>

#include "common/expression.h"
#include "tessil/index.h"
#include "tessil/pragma_list.h"

class Action;
class EquationTable;
class NetTable;

class IndexEntry {
public:
    IndexEntry(const Index &index, PragmaList *pragmas);
    virtual ~IndexEntry();
    IndexEntry(const IndexEntry &) = delete;
    IndexEntry &operator=(const IndexEntry &) = delete;

    Index index;
    LcPragma lc;  // undefined when the list has none
    // Owned. Null for instances and halts: their locators are all anyone reads of their lists,
    // which are freed with their pragmas as soon as those are taken.
    PragmaList *pragmas;
};

class NameIndexEntry : public IndexEntry {
public:
    NameIndexEntry(const Index &index, char *name, PragmaList *pragmas)
        : IndexEntry(index, pragmas), name(name) {}
    char *name;  // the reader's copy
};

class Instance : public IndexEntry {
public:
    Instance(const Index &index, char *instanceName, char *moduleName, const Index &father, char *directory,
             char *file, PragmaList *pragmas);
    char *instanceName;
    char *moduleName;
    Index father;
    char *directory;
    char *file;
    LcPragma endLc;
    LcPragma instanceLc;
};

class Type : public NameIndexEntry {
public:
    Type(const Index &index, char *name, const Index &a, const Index &b, const Index &c, const Index &d,
         PragmaList *pragmas)
        : NameIndexEntry(index, name, pragmas), auxiliary{a, b, c, d} {}
    Index auxiliary[4];  // the first is the type's assignment procedure
};

class Constant : public NameIndexEntry {
public:
    Constant(const Index &index, char *name, const Index &type, Expression *value, PragmaList *pragmas)
        : NameIndexEntry(index, name, pragmas), type(type), value(value) {}
    int IsInitialized() const { return value != nullptr; }
    Index type;
    Expression *value;
};

class Function : public NameIndexEntry {
public:
    Function(const Index &index, char *name, IndexList &arguments, const Index &result, PragmaList *pragmas)
        : NameIndexEntry(index, name, pragmas), arguments(arguments, 0), result(result) {}
    IndexList arguments;
    Index result;
};

class Procedure : public NameIndexEntry {
public:
    Procedure(const Index &index, char *name, IndexList &references, IndexList &values, int assignFlag,
              PragmaList *pragmas)
        : NameIndexEntry(index, name, pragmas), references(references, 0), values(values, 0),
          assignFlag(assignFlag) {}
    IndexList references;
    IndexList values;
    int assignFlag;  // declared under an "_assign_" name
};

class Task : public NameIndexEntry {
public:
    Task(const Index &index, char *name, IndexList &references, IndexList &values, PragmaList *pragmas)
        : NameIndexEntry(index, name, pragmas), references(references, 0), values(values, 0) {}
    void AddExec(const Index &returnSignal);
    // A rendezvous task: its name begins with "RdvSend" or "RdvRecv".
    int IsRdvTask() const;
    IndexList references;
    IndexList values;
    IndexList returnSignals;
    int numberOfExecs = 0;
};

class Exec : public IndexEntry {
public:
    Exec(const Index &index, const Index &task, const Index &returnSignal, IndexList &references,
         ExpressionList &values, PragmaList *pragmas)
        : IndexEntry(index, pragmas), task(task), returnSignal(returnSignal), references(references, 0),
          values(&values) {}
    Index task;
    Index returnSignal;
    IndexList references;
    ExpressionList *values;
    int ordinal = 0;  // among its task's execs
};

enum SignalType { InputSignalType, OutputSignalType, InputOutputSignalType, LocalSignalType,
                  ExceptionSignalType, SensorSignalType, ReturnSignalType };

struct SignalChannel {
    SignalChannel() : pure(1), single(0), multiple(0) {}
    explicit SignalChannel(const Index &v) : pure(0), single(1), multiple(0), variable(v) {}
    SignalChannel(const Index &v, const Index &f) : pure(0), single(0), multiple(1), variable(v), combine(f) {}
    int pure, single, multiple;
    Index variable;
    Index combine;
};

class GenericSignal : public NameIndexEntry {
public:
    GenericSignal(const Index &index, char *name, SignalType kind, const Index &boolean,
                  const SignalChannel &channel, PragmaList *pragmas);
    // Flags of 0 or 1 (a large module has many signals).
    unsigned input : 1, output : 1, local : 1, exception : 1, sensor : 1, ret : 1;
    unsigned rendezvous : 1;
    unsigned pure : 1, single : 1, multiple : 1;
    Index boolean;
    Index variable;
    Index combine;
    Index type;  // the variable's type, set at the end of the variables table
    Index previous;
    int firstSignal;
};

class Signal : public GenericSignal {
public:
    Signal(const Index &index, char *name, SignalType kind, const Index &inputAction,
           const Index &outputAction, const Index &boolean, const SignalChannel &channel,
           PragmaList *pragmas)
        : GenericSignal(index, name, kind, boolean, channel, pragmas), inputAction(inputAction),
          outputAction(outputAction) {}
    void AddExec(const Index &e) { exec = e; }
    void AddRdvExec(const Index &e) {
        exec = e;
        rendezvous = 1;
    }
    Index inputAction;
    Index outputAction;
    Index exec;
    PragmaList sies, sias, sips;
};

class Implication : public IndexEntry {
public:
    Implication(const Index &index, const Index &first, const Index &second, PragmaList *pragmas)
        : IndexEntry(index, pragmas), first(first), second(second) {}
    Index first, second;
};

class Exclusion : public IndexEntry {
public:
    Exclusion(const Index &index, IndexList &signals, PragmaList *pragmas)
        : IndexEntry(index, pragmas), signals(signals, 0) {}
    IndexList signals;
};

class Variable : public NameIndexEntry {
public:
    Variable(const Index &index, const Index &type, Expression *initialValue, PragmaList *pragmas);
    int IsInitialized() const { return initialValue != nullptr; }
    Index type;
    Expression *initialValue;
    Index sigVal, preVal, sigBool;
    int counter;
};

class Halt : public IndexEntry {
public:
    Halt(const Index &index, PragmaList *pragmas);
};

// Count slots, each empty until the reader stores the entry of that number. Get gives null
// outside the table. Only the slots up to the highest number stored take memory, so a declared
// count never costs more than the entries that follow it; a slot far beyond those (the reader's
// own actions after a huge declared count) is kept aside until the entries reach it.
template <class T> class Table {
public:
    explicit Table(int count) : count(count > 0 ? count : 0) {}
    ~Table() {
        for (T *entry : slots) delete entry;
        for (auto &entry : far) delete entry.second;
    }
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;
    int Count() const { return count; }
    T *Get(int n) const {
        if (n >= 0 && size_t(n) < slots.size()) return slots[size_t(n)];
        if (far.empty()) return nullptr;
        auto entry = far.find(n);
        return entry == far.end() ? nullptr : entry->second;
    }
    // Entries stored so far; the table is whole when this is Count().
    int Stored() const {
        int n = int(far.size());
        for (T *entry : slots) n += entry != nullptr;
        return n;
    }
    // Whether ok holds for every entry stored, in slot order; cheap whatever the declared count.
    template <class F> bool All(F ok) const {
        for (T *entry : slots)
            if (entry && !ok(entry)) return false;
        for (auto &entry : far)
            if (!ok(entry.second)) return false;
        return true;
    }
    // n must be below Count().
    T *&Slot(int n) {
        size_t slot = size_t(n);
        if (slot < slots.size()) return slots[slot];
        auto entry = far.find(n);
        if (entry != far.end()) return entry->second;
        if (slot - slots.size() > FarGap) return far[n];
        slots.resize(slot + 1, nullptr);
        // Slots kept aside that the entries have now reached join the others.
        while (!far.empty() && size_t(far.begin()->first) <= slot) {
            slots[size_t(far.begin()->first)] = far.begin()->second;
            far.erase(far.begin());
        }
        return slots[slot];
    }

private:
    static constexpr size_t FarGap = 4096;
    int count;
    std::vector<T *> slots;
    std::map<int, T *> far;
};

class InstanceTable : public Table<Instance> {
public:
    InstanceTable(int count, const Index &root) : Table(count), root(root) {}
    Index root;
};
typedef Table<Type> TypeTable;
typedef Table<Constant> ConstantTable;
typedef Table<Function> FunctionTable;
typedef Table<Procedure> ProcedureTable;
typedef Table<Task> TaskTable;
typedef Table<Exec> ExecTable;
typedef Table<Signal> SignalTable;
typedef Table<Implication> ImplicationTable;
typedef Table<Exclusion> ExclusionTable;
typedef Table<Variable> VariableTable;
typedef Table<Action> ActionTable;
typedef Table<Halt> HaltTable;

class Module {
public:
    explicit Module(char *name) : name(name) {}
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    char *name;
    InstanceTable *instances = nullptr;
    TypeTable *types = nullptr;
    ConstantTable *constants = nullptr;
    FunctionTable *functions = nullptr;
    ProcedureTable *procedures = nullptr;
    TaskTable *tasks = nullptr;
    ExecTable *execs = nullptr;
    SignalTable *signals = nullptr;
    ImplicationTable *implications = nullptr;
    ExclusionTable *exclusions = nullptr;
    VariableTable *variables = nullptr;
    ActionTable *actions = nullptr;
    HaltTable *halts = nullptr;
    EquationTable *equations = nullptr;
    NetTable *nets = nullptr;

    // What the reader learnt of the module besides its tables.
    bool sequential = false;       // the header said "sequential:"
    bool cascade = false;          // read under a cascade's header
    bool compoundActions = false;  // an action has more than one body
    // The signals by kind (an inputoutput one counts as input and as output).
    int inputOrSensorSignals = 0, outputSignals = 0, sensors = 0, locals = 0, exceptions = 0, returnSignals = 0;
    // Automaton code: the counts of the sub-dags and states sections, the start state and the sink
    // (-1: none). An lc module's engine has sink 0 and start 1.
    int subDags = 0, states = 0, initialState = 1, sinkState = -1;
};

extern Module *TheModulePointer;

// Entries of the current module; an empty slot, a missing table or a number outside it is an
// internal error (the reader checks the numbers it reads, so this is a broken invariant).
Instance *InstanceOfIndex(int n);
Type *TypeOfIndex(int n);
Constant *ConstantOfIndex(int n);
Function *FunctionOfIndex(int n);
Procedure *ProcedureOfIndex(int n);
Task *TaskOfIndex(int n);
Exec *ExecOfIndex(int n);
Signal *SignalOfIndex(int n);
Implication *ImplicationOfIndex(int n);
Exclusion *ExclusionOfIndex(int n);
Variable *VariableOfIndex(int n);
Halt *HaltOfIndex(int n);
Action *ActionOfNum(int n);
inline Action *ActionOfIndex(const Index &i) { return ActionOfNum(int(i)); }
// The first signal of that name in slot order; InternalError when there is none.
Signal *SignalOfName(const char *name);
// Copy kept for the run.
char *StrDup(const char *text);

// Whether ok holds for every entry of a table, true when there is no table.
template <class T, class F> bool AllEntries(const Table<T> *table, F ok) { return !table || table->All(ok); }
// Whether a table holds every entry it announced, true when there is no table.
template <class T> bool Whole(const Table<T> *table) { return !table || table->Stored() == table->Count(); }
// Number of entries of a table of the current module, 0 when it has none.
template <class T> int TableCount(const Table<T> *table) { return table ? table->Count() : 0; }
