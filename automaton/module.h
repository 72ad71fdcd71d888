// One module of an sc text in memory: its name, main flag, declaration tables and runs; an
// sc module adds the net table.
#pragma once

#include <cstddef>

#include "automaton/object.h"
#include "automaton/run.h"
#include "automaton/table.h"

namespace trov {

// Gathers the parts of one module as they are read and owns them until it is destroyed. Each table
// starts as null, is handed over through its setter and is then reached through its getter, which
// asserts that it was set; code that uses a getter must therefore run after the matching setter.
// Runs are appended to a list that exists from construction on. ScModule adds a net table under
// the same rules, and copying is barred because two modules would delete the same parts.
class ZembrilModule {
public:
    ZembrilModule(Ident *name, int main);
    ZembrilModule(const ZembrilModule &) = delete;
    ZembrilModule &operator=(const ZembrilModule &) = delete;
    virtual ~ZembrilModule();
    virtual bool IsSc() const { return false; }

    int IsMain() const { return _main; }
    Ident *Name() const { return _name; }
    void SetRun(Run *run) { _runs->Append(run); }
    RunList *Runs() const { return _runs; }

// The setter takes ownership and deletes the table it replaces, so pointers obtained earlier from
// the getter become invalid. Setting the same table again is harmless: the comparison keeps it
// from being deleted just before it is stored.
#define TROV_MODULE_TABLE(Name, field)                                  \
    void Set##Name(ZembrilTable *table) {                               \
        if (field != table) delete field;                               \
        field = table;                                                  \
    }                                                                   \
    ZembrilTable *Get##Name() const {                                   \
        TROV_ASSERT(field != NULL);                                     \
        return field;                                                   \
    }
    TROV_MODULE_TABLE(InstanceTable, _instanceTable)
    TROV_MODULE_TABLE(TypeTable, _typeTable)
    TROV_MODULE_TABLE(ConstantTable, _constantTable)
    TROV_MODULE_TABLE(FunctionTable, _functionTable)
    TROV_MODULE_TABLE(ProcedureTable, _procedureTable)
    TROV_MODULE_TABLE(TaskTable, _taskTable)
    TROV_MODULE_TABLE(ExecTable, _execTable)
    TROV_MODULE_TABLE(SignalTable, _signalTable)
    TROV_MODULE_TABLE(ImplicationTable, _implicationTable)
    TROV_MODULE_TABLE(ExclusionTable, _exclusionTable)
    TROV_MODULE_TABLE(VariableTable, _variableTable)
    TROV_MODULE_TABLE(ActionTable, _actionTable)
    TROV_MODULE_TABLE(PauseTable, _pauseTable)

protected:
    int _main;
    Ident *_name;
    ZembrilTable *_instanceTable = nullptr;
    ZembrilTable *_typeTable = nullptr;
    ZembrilTable *_constantTable = nullptr;
    ZembrilTable *_functionTable = nullptr;
    ZembrilTable *_procedureTable = nullptr;
    ZembrilTable *_taskTable = nullptr;
    ZembrilTable *_execTable = nullptr;
    ZembrilTable *_signalTable = nullptr;
    ZembrilTable *_implicationTable = nullptr;
    ZembrilTable *_exclusionTable = nullptr;
    ZembrilTable *_variableTable = nullptr;
    ZembrilTable *_actionTable = nullptr;
    ZembrilTable *_pauseTable = nullptr;
    RunList *_runs;
};

class ScModule : public ZembrilModule {
public:
    // The format name ("sc8") is not kept.
    ScModule(Ident *format, Ident *name, int main, int sorted);
    // Deletes the net table only; the base destructor, which runs afterwards, releases the rest.
    ~ScModule() override;
    bool IsSc() const override { return true; }
    TROV_MODULE_TABLE(NetTable, _netTable)
    int IsSorted() const { return _sorted; }

private:
    ZembrilTable *_netTable = nullptr;
    int _sorted;
};
#undef TROV_MODULE_TABLE

}  // namespace trov
