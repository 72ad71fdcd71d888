/*
 * Gives a new module its starting state: each table pointer leads to a shared empty table of its
 * kind, so a section never declared reads as count 0 instead of a null pointer. A module's own
 * tables are told from the shared ones by address alone, both when asked and when freed. The
 * signal methods turn the bits of an entry's flags into words.
 */
#include "tolk/tables.h"

namespace tolk {

// Never destroyed: the modules stay reachable until the program ends.
ModuleList &TheModuleList = *new ModuleList;
IncludeList &TheIncludeList = *new IncludeList;

namespace {

// The shared empty tables: an absent section reads as a table of count 0.
InstanceTable EmptyInstances(0);
TypeTable EmptyTypes(0);
FunctionTable EmptyFunctions(0);
ProcedureTable EmptyProcedures(0);
TaskTable EmptyTasks(0);
ExecTable EmptyExecs(0);
ConstantTable EmptyConstants(0);
VariableTable EmptyVariables(0);
SignalTable EmptySignals(0);
ImplicationTable EmptyImplications(0);
ExclusionTable EmptyExclusions(0);
ActionTable EmptyActions(0);
HaltTable EmptyHalts(0);
StatementTable EmptyStatements(0);
NetTable EmptyNets(0, 0, 0);

// The pointer goes back to the shared table, so a second call deletes nothing and the module still
// reads as empty. Deleting needs the type T: AnyTable has no virtual destructor.
template <class T> void DeleteOwn(T *&table, T &shared) {
    if (table != &shared)
        delete table;
    table = &shared;
}

}  // namespace

Module::Module(char *n)
    : name(n), instances(&EmptyInstances), types(&EmptyTypes), functions(&EmptyFunctions),
      procedures(&EmptyProcedures), tasks(&EmptyTasks), execs(&EmptyExecs), constants(&EmptyConstants),
      variables(&EmptyVariables), signals(&EmptySignals), implications(&EmptyImplications),
      exclusions(&EmptyExclusions), actions(&EmptyActions), halts(&EmptyHalts), statements(&EmptyStatements),
      nets(&EmptyNets) {}

// A new kind of table must be added to this array, to the constructor and to DeleteOwnTables, or
// its shared empty table passes for the module's own.
bool Module::Owns(const AnyTable *table) const {
    const AnyTable *shared[] = {&EmptyInstances, &EmptyTypes,        &EmptyFunctions,  &EmptyProcedures,
                                &EmptyTasks,     &EmptyExecs,        &EmptyConstants,  &EmptyVariables,
                                &EmptySignals,   &EmptyImplications, &EmptyExclusions, &EmptyActions,
                                &EmptyHalts,     &EmptyStatements,   &EmptyNets};
    for (const AnyTable *s : shared)
        if (s == table)
            return false;
    return true;
}

// Texts and expressions that the entries point to are not freed here.
void Module::DeleteOwnTables() {
    DeleteOwn(instances, EmptyInstances);
    DeleteOwn(types, EmptyTypes);
    DeleteOwn(functions, EmptyFunctions);
    DeleteOwn(procedures, EmptyProcedures);
    DeleteOwn(tasks, EmptyTasks);
    DeleteOwn(execs, EmptyExecs);
    DeleteOwn(constants, EmptyConstants);
    DeleteOwn(variables, EmptyVariables);
    DeleteOwn(signals, EmptySignals);
    DeleteOwn(implications, EmptyImplications);
    DeleteOwn(exclusions, EmptyExclusions);
    DeleteOwn(actions, EmptyActions);
    DeleteOwn(halts, EmptyHalts);
    DeleteOwn(statements, EmptyStatements);
    DeleteOwn(nets, EmptyNets);
}

const char *SignalEntry::TypeName() const {
    // Both bits together must be tested first: flags 3 would otherwise give just "output".
    if ((flags & InputFlag) && (flags & OutputFlag))
        return "inputoutput";
    if (flags & OutputFlag)
        return "output";
    if (flags & InputFlag)
        return "input";
    if (flags & SensorFlag)
        return "sensor";
    if (flags & LocalFlag)
        return "local";
    if (flags & ExceptionFlag)
        return "exception";
    if (flags & TrapFlag)
        return "trap";
    if (flags & ReturnFlag)
        return "return";
    InternalError("modul", 52, "SignalEntry::TypeName unknown");
    return "";
}

// Type and channel use separate bits of one word: flags 0x42 give "output" as type and "single" as
// channel.
const char *SignalEntry::ChannelName() const {
    if (flags & PureFlag)
        return "pure";
    if (flags & SingleFlag)
        return "single";
    if (flags & MultipleFlag)
        return "multiple";
    InternalError("modul", 64, "SignalEntry::Channel unknown");
    return "";
}

}  // namespace tolk
