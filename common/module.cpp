#include "common/module.h"

#include <cstring>

#include "common/action.h"
#include "common/equation.h"
#include "common/net.h"
#include "common/store.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

// Must be set before any lookup below: they dereference it without a check.
Module *TheModulePointer = nullptr;

namespace {

// Copies the three numbers into a new locator, so the result outlives the list. The list itself
// must not be null.
LcPragma LocatorOf(const PragmaList *pragmas, int kind) {
    if (Pragma *p = pragmas->GetPragmaOfKind(kind)) {
        const LcPragma &lc = static_cast<const LcPragma &>(*p);
        return LcPragma(lc.LineNum(), lc.ColumnNum(), lc.InstanceNum());
    }
    return LcPragma();
}

// Get gives null for an empty slot and for a number out of range, so one test covers these and a
// missing table.
template <class T> T *Entry(Table<T> *table, int n, int line) {
    T *entry = table ? table->Get(n) : nullptr;
    if (!entry) InternalError("module", line, "no table entry of that number");
    return entry;
}

}  // namespace

IndexEntry::IndexEntry(const Index &index, PragmaList *pragmas)
    : index(index), lc(LocatorOf(pragmas, Pragma::LcPragmaKind)), pragmas(pragmas) {}

IndexEntry::~IndexEntry() { delete pragmas; }

Instance::Instance(const Index &index, char *instanceName, char *moduleName, const Index &father, char *directory,
                   char *file, PragmaList *pragmas)
    : IndexEntry(index, pragmas), instanceName(instanceName), moduleName(moduleName), father(father),
      directory(directory), file(file), endLc(LocatorOf(pragmas, Pragma::LcEndPragmaKind)),
      instanceLc(LocatorOf(pragmas, Pragma::InstancePragmaKind)) {
    // The base class and the initializers above have already copied the three locators, so the
    // list can go. The null pointer then makes the delete in ~IndexEntry do nothing.
    module_store::Forget(this->pragmas);
    this->pragmas = nullptr;
}

Halt::Halt(const Index &index, PragmaList *pragmas) : IndexEntry(index, pragmas) {
    module_store::Forget(this->pragmas);
    this->pragmas = nullptr;
}

void Task::AddExec(const Index &returnSignal) {
    ++numberOfExecs;
    returnSignals.Append(returnSignal);
}

int Task::IsRdvTask() const { return !std::strncmp(name, "RdvSend", 7) || !std::strncmp(name, "RdvRecv", 7); }

// An inputoutput signal sets both input and output. The != 0 tests matter because the flags are
// one bit wide: a 2 stored directly would become 0. The rendezvous flag starts at 0 and is raised
// by Signal::AddRdvExec.
GenericSignal::GenericSignal(const Index &index, char *name, SignalType kind, const Index &boolean,
                             const SignalChannel &channel, PragmaList *pragmas)
    : NameIndexEntry(index, name, pragmas), input(kind == InputSignalType || kind == InputOutputSignalType),
      output(kind == OutputSignalType || kind == InputOutputSignalType), local(kind == LocalSignalType),
      exception(kind == ExceptionSignalType), sensor(kind == SensorSignalType), ret(kind == ReturnSignalType),
      rendezvous(0), pure(channel.pure != 0), single(channel.single != 0), multiple(channel.multiple != 0),
      boolean(boolean),
      variable(channel.variable), combine(channel.combine), previous(pragmas->GetPreviousIndex()),
      firstSignal(pragmas->GetIsFirstSignal()) {}

Variable::Variable(const Index &index, const Index &type, Expression *initialValue, PragmaList *pragmas)
    : NameIndexEntry(index, pragmas->GetName(), pragmas), type(type), initialValue(initialValue),
      sigVal(pragmas->GetSigValIndex()), preVal(pragmas->GetPreValIndex()), sigBool(pragmas->GetSigBoolIndex()),
      counter(pragmas->GetIsCounter()) {}

// Defined here, where the action, equation and net headers are included: module.h only
// forward-declares those types, and deleting an incomplete type would skip its destructor.
Module::~Module() {
    delete instances;
    delete types;
    delete constants;
    delete functions;
    delete procedures;
    delete tasks;
    delete execs;
    delete signals;
    delete implications;
    delete exclusions;
    delete variables;
    delete actions;
    delete halts;
    delete equations;
    delete nets;
}

// The last argument tells the tables apart in the error report: a bad signal number gives 8, a bad
// action number 13.
Instance *InstanceOfIndex(int n) { return Entry(TheModulePointer->instances, n, 1); }
Type *TypeOfIndex(int n) { return Entry(TheModulePointer->types, n, 2); }
Constant *ConstantOfIndex(int n) { return Entry(TheModulePointer->constants, n, 3); }
Function *FunctionOfIndex(int n) { return Entry(TheModulePointer->functions, n, 4); }
Procedure *ProcedureOfIndex(int n) { return Entry(TheModulePointer->procedures, n, 5); }
Task *TaskOfIndex(int n) { return Entry(TheModulePointer->tasks, n, 6); }
Exec *ExecOfIndex(int n) { return Entry(TheModulePointer->execs, n, 7); }
Signal *SignalOfIndex(int n) { return Entry(TheModulePointer->signals, n, 8); }
Implication *ImplicationOfIndex(int n) { return Entry(TheModulePointer->implications, n, 9); }
Exclusion *ExclusionOfIndex(int n) { return Entry(TheModulePointer->exclusions, n, 10); }
Variable *VariableOfIndex(int n) { return Entry(TheModulePointer->variables, n, 11); }
Halt *HaltOfIndex(int n) { return Entry(TheModulePointer->halts, n, 12); }
Action *ActionOfNum(int n) { return Entry(TheModulePointer->actions, n, 13); }

Signal *SignalOfName(const char *name) {
    SignalTable *signals = TheModulePointer->signals;
    // Runs over the declared count, so empty slots are skipped; a missing table counts 0 and is
    // never dereferenced.
    for (int i = 0; i < TableCount(signals); ++i)
        if (Signal *s = signals->Get(i); s && s->name && !std::strcmp(s->name, name)) return s;
    InternalError("parser", 156, SForm("Unknown signal:%s", name));
    return nullptr;
}

char *StrDup(const char *text) { return DForm("%s", text); }

// A large module declares signals by the hundred thousand: one size class of the small-object heap.
static_assert(sizeof(Signal) <= 176, "a signal outgrew its size class");
