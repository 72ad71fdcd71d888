#include "blesk/reader.h"

#include <cstring>
#include <vector>

#include "blesk/messages.h"
#include "blesk/names.h"
#include "blesk/settings.h"
#include "support/lexer.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

void Refuse(const char *what) { ReaderError(what); }

// The slot of a row in a table of the given count: a plain number below the count, not used yet.
template <class T> T *&RowSlot(::Table<T> *table, IndexValue row) {
    if (!table || row.kind == Index::Undefined || row.value < 0 || row.value >= table->Count())
        Refuse("row number outside its table");
    T *&slot = table->Slot(row.value);
    if (slot) Refuse("row given twice");
    return slot;
}

template <class T> void Store(::Table<T> *table, IndexValue row, T *entry) { RowSlot(table, row) = entry; }

// Outside soft mode, only the declarations that become hardware may be given.
void PureOnly(int count) {
    if (count != 0 && !SoftFlag) NotAPureCode_Fatal();
}

template <class T> ::Table<T> *NewTable(int count) { return count != 0 ? new ::Table<T>(count) : nullptr; }

Signal *SignalOperand(IndexValue index) {
    Signal *signal = FindSignal(index.Get());
    if (!signal) Refuse("no signal of that number");
    return signal;
}

Variable *VariableOperand(IndexValue index) {
    Variable *variable = FindVariable(index.Get());
    if (!variable) Refuse("no variable of that number");
    return variable;
}

Action *ActionOperand(int n) {
    Action *action = FindAction(n);
    if (!action) Refuse("no action of that number");
    return action;
}

// Pragmas that nothing keeps: each row's list is handed over to what the row builds.
Module &TheModule() { return *TheModulePointer; }

}  // namespace

void ReaderError(const char *text) { yyerror(text); }

void CheckHeader(const char *word) {
    if (std::strcmp(word, "ssc5:") != 0 && std::strcmp(word, "ssc4_2:") != 0) BadVersion_Fatal();
    VersionCode = Form("%s", word);
}

void StartModule(char *name) {
    NumberOfInputOrSensorSignals = NumberOfOutputSignals = NumberOfSensors = 0;
    TheModuleName = name;
    TheModulePointer = new Module(name);
    if (Verbose) ProducingCodeForModule_Verb(name);
    if (SoftFlag) {
        Echoing = 1;
        EchoText(VersionCode);
        EchoText("\nmodule:");
        EchoText(name);
    }
}

void StartInstances(int count, IndexValue root) {
    NumberOfInstances = count;
    if (count == 0) return;
    if (root.value < 0 || root.value >= count) Refuse("root outside the instance table");
    TheModule().instances = new BleskInstanceTable(count, root.Get());
}

void AddInstance(IndexValue row, char *instanceName, char *moduleName, IndexValue father, char *directory,
                 char *file, PragmaList *pragmas) {
    if (father.value < 0 || father.value >= NumberOfInstances) Refuse("father outside the instance table");
    Instance *&slot = RowSlot<Instance>(TheModule().instances, row);
    slot = new Instance(row.Get(), instanceName, moduleName, father.Get(), directory, file, pragmas);
}

void EndInstances() {
    BleskInstanceTable *table = TheModule().instances;
    if (!table) return;
    int n = table->Count();
    for (int i = 0; i < n; ++i)
        if (!table->Get(i)) Refuse("an instance of the table is missing");
    int root = table->root.Value();
    if (table->Get(root)->father.Value() != root) Refuse("the root instance has another father");
    // 1: reaches the root; 2: on the chain being followed.
    std::vector<char> state(std::size_t(n), 0);
    state[std::size_t(root)] = 1;
    std::vector<int> chain;
    for (int i = 0; i < n; ++i) {
        int k = i;
        while (state[std::size_t(k)] == 0) {
            state[std::size_t(k)] = 2;
            chain.push_back(k);
            k = table->Get(k)->father.Value();
        }
        if (state[std::size_t(k)] == 2) Refuse("an instance's fathers do not reach the root");
        for (int c : chain) state[std::size_t(c)] = 1;
        chain.clear();
    }
}

void StartTypes(int count) {
    NumberOfTypes = count;
    PureOnly(count);
    TheModule().types = NewTable<::Type>(count);
}

void AddType(IndexValue row, char *name, IndexValue a, IndexValue b, IndexValue c, IndexValue d, PragmaList *pragmas) {
    Store(TheModule().types, row, new ::Type(row.Get(), name, a.Get(), b.Get(), c.Get(), d.Get(), pragmas));
}

void StartConstants(int count) {
    NumberOfConstants = count;
    TheModule().constants = NewTable<::Constant>(count);
}

void AddConstant(IndexValue row, char *name, IndexValue type, Expression *value, PragmaList *pragmas) {
    Store(TheModule().constants, row, new ::Constant(row.Get(), name, type.Get(), value, pragmas));
}

void StartFunctions(int count) {
    NumberOfFunctions = count;
    PureOnly(count);
    TheModule().functions = NewTable<::Function>(count);
}

void AddFunction(IndexValue row, char *name, IndexList *arguments, IndexValue result, PragmaList *pragmas) {
    Store(TheModule().functions, row, new ::Function(row.Get(), name, *arguments, result.Get(), pragmas));
    delete arguments;
}

void StartProcedures(int count) {
    NumberOfProcedures = count;
    PureOnly(count);
    TheModule().procedures = NewTable<::Procedure>(count);
}

void AddProcedure(IndexValue row, char *name, int assign, IndexList *references, IndexList *values,
                  PragmaList *pragmas) {
    Store(TheModule().procedures, row, new ::Procedure(row.Get(), name, *references, *values, assign, pragmas));
    delete references;
    delete values;
}

void StartSignals(int count) {
    NumberOfSignals = count;
    TheModule().signals = NewTable<Signal>(count);
}

Signal *NewSignal(SignalType kind, IndexValue, char *name, IndexValue first, IndexValue second,
                  SignalChannel *channel, IndexValue boolean, PragmaList *pragmas) {
    if ((kind == SensorSignalType || kind == ReturnSignalType) && !SoftFlag) NotAPureCode_Fatal();
    Index undefined;
    Signal *signal = nullptr;
    Module &m = TheModule();
    switch (kind) {
    case InputSignalType:
        signal = new InputSignal(undefined, name, first.Get(), *channel, boolean.Get(), pragmas);
        m.inputs.push_back(signal);
        NumberOfInputOrSensorSignals++;
        break;
    case OutputSignalType:
        signal = new OutputSignal(undefined, name, first.Get(), *channel, boolean.Get(), pragmas);
        m.outputs.push_back(signal);
        NumberOfOutputSignals++;
        break;
    case InputOutputSignalType:
        signal = new InputOutputSignal(undefined, name, first.Get(), second.Get(), *channel, boolean.Get(), pragmas);
        m.inputoutputs.push_back(signal);
        NumberOfInputOrSensorSignals++;
        NumberOfOutputSignals++;
        break;
    case LocalSignalType:
        signal = new LocalSignal(undefined, *channel, boolean.Get(), pragmas);
        NumberOfLocals++;
        break;
    case ExceptionSignalType:
        signal = new ExceptionSignal(undefined, *channel, boolean.Get(), pragmas);
        NumberOfExceptions++;
        break;
    case SensorSignalType:
        signal = new SensorSignal(undefined, name, *channel, boolean.Get(), pragmas);
        m.sensors.push_back(signal);
        NumberOfInputOrSensorSignals++;
        NumberOfSensors++;
        break;
    case ReturnSignalType:
        signal = new ReturnSignal(undefined, name, first.Get(), *channel, boolean.Get(), pragmas);
        m.returns.push_back(signal);
        NumberOfReturnSignals++;
        break;
    }
    delete channel;
    return signal;
}

void AddSignal(IndexValue row, Signal *signal) {
    Signal *&slot = RowSlot(TheModule().signals, row);
    signal->index = row.Get();
    slot = signal;
}

void EndSignals() {
    const ::Table<Signal> *table = TheModule().signals;
    if (table && table->Stored() != table->Count()) Refuse("a signal of the table is missing");
}

void StartImplications(int count) {
    NumberOfImplications = count;
    TheModule().implications = NewTable<::Implication>(count);
}

// A relation holds between inputs only.
void RelationOperand(IndexValue index) {
    if (!SignalOperand(index)->isInput) Refuse("a relation names a signal that is no input");
}

void AddImplication(IndexValue row, IndexValue first, IndexValue second, PragmaList *pragmas) {
    RelationOperand(first);
    RelationOperand(second);
    Store(TheModule().implications, row, new ::Implication(row.Get(), first.Get(), second.Get(), pragmas));
}

void StartExclusions(int count) {
    NumberOfExclusions = count;
    TheModule().exclusions = NewTable<::Exclusion>(count);
}

void AddExclusion(IndexValue row, IndexList *signals, PragmaList *pragmas) {
    IndexListIterator next(*signals);
    while (Index *signal = next()) RelationOperand(IndexValue{signal->Value(), signal->Type()});
    Store(TheModule().exclusions, row, new ::Exclusion(row.Get(), *signals, pragmas));
    delete signals;
}

void StartVariables(int count) {
    NumberOfVariables = count;
    TheModule().variables = NewTable<Variable>(count);
    TheModule().counters = new CounterHTable(211);
}

void AddVariable(IndexValue row, IndexValue type, Expression *value, PragmaList *pragmas) {
    Variable *&slot = RowSlot(TheModule().variables, row);
    auto *variable = new Variable(row.Get(), type.Get(), value, pragmas);
    slot = variable;
    // The signal a "sigval:" or "sigbool:" pragma names must be in the table.
    Signal *signal = nullptr;
    if (pragmas->GetIsSigVal() || pragmas->GetIsSigBool()) {
        Index named = pragmas->GetIsSigVal() ? pragmas->GetSigValIndex() : pragmas->GetSigBoolIndex();
        signal = SignalOperand(IndexValue{named.Value(), named.Type()});
    }
    variable->UpdateFields(signal);
}

void StartTasks(int count) {
    NumberOfTasks = count;
    PureOnly(count);
    TheModule().tasks = NewTable<Task>(count);
}

void AddTask(IndexValue row, char *name, IndexList *references, IndexList *values, PragmaList *pragmas) {
    Store(TheModule().tasks, row, new Task(row.Get(), name, *references, *values, pragmas));
    delete references;
    delete values;
}

void StartExecs(int count) {
    NumberOfExecs = count;
    PureOnly(count);
    TheModule().execs = NewTable<Exec>(count);
}

void AddExec(IndexValue row, IndexValue first, IndexValue second, IndexList *references, ExpressionList *values,
             PragmaList *pragmas) {
    IndexListIterator next(*references);
    while (Index *reference = next()) VariableOperand(IndexValue{reference->Value(), reference->Type()});
    Store(TheModule().execs, row, new Exec(row.Get(), first.Get(), second.Get(), *references, std::move(*values), pragmas));
    delete references;
    delete values;
}

void StartActions(int count) {
    NumberOfActions = count;
    TheModule().actions = new ::Table<Action>(count);
}

ActionBody *NewSignalBody(ActionKind kind, IndexValue signal) {
    Signal *operand = SignalOperand(signal);
    if (kind == PresentKind) return new Present(operand);
    return new Output(operand);
}

ActionBody *NewVariableBody(ActionKind kind, IndexValue variable) {
    Variable *operand = VariableOperand(variable);
    if (kind == ResetKind) return new Reset(operand);
    return new Dsz(operand);
}

ActionBody *NewExecBody(ActionKind kind, IndexValue exec) {
    if (!FindExec(exec.Get())) Refuse("no exec of that number");
    return new ExecAction(kind, exec.Get());
}

ActionBody *NewCall(IndexValue procedure, IndexList *references, ExpressionList *values) {
    IndexListIterator next(*references);
    while (Index *reference = next()) VariableOperand(IndexValue{reference->Value(), reference->Type()});
    auto *call = new Call(procedure.Get(), *references, std::move(*values));
    delete references;
    delete values;
    return call;
}

ActionBody *NewCombine(IndexValue signal, Expression *expression) { return new Combine(SignalOperand(signal), expression); }

void AddAction(IndexValue row, ActionBody *body, PragmaList *pragmas) {
    Action *&slot = RowSlot(TheModule().actions, row);
    slot = new Action(row.Get(), body, pragmas);
}

void StartHalts(int count) {
    NumberOfHalts = count;
    TheModule().halts = NewTable<::Halt>(count);
}

void AddHalt(IndexValue row, PragmaList *pragmas) { Store(TheModule().halts, row, new ::Halt(row.Get(), pragmas)); }

void StartEquations(int count) {
    NumberOfEquations = count;
    TheModule().equations = new EquationTable(count);
}

void SetRegisters(int count) {
    if (count > NumberOfEquations) Refuse("more registers than equations");
    TheModule().equations->SetNumberOfRegisters(count);
}

void SetReturn(IndexValue index, int value) {
    TheModule().returnIndex = index.Get();
    TheModule().returnValue = value;
}

void SetHalting(IndexValue index) { TheModule().halting = index.Get(); }

namespace {

// The slot of an equation row, checked like a declaration row's.
void CheckEquationRow(IndexValue row) {
    EquationTable *table = TheModule().equations;
    if (row.kind != Index::Integer || row.value < 0 || row.value >= table->GetSize())
        Refuse("equation number outside the table");
    if (table->Get(row.value)) Refuse("equation given twice");
}

void StoreEquation(Equation *equation) {
    if (equation->GetInstanceIndex().IsUndefined()) EmptyInstanceTable_Fatal();
    equation->SetCallingEquation();
    *TheModule().equations += equation;
}

// With -hierarchy, the instance an equation's pragma names must be in the table.
void CheckInstance(PragmaList *pragmas) {
    if (!HierarchyFlag) return;
    Index instance = pragmas->GetInstanceNumIndex();
    if (instance.IsDefined() && (instance.Value() < 0 || instance.Value() >= NumberOfInstances))
        Refuse("instance outside the instance table");
}

}  // namespace

void AddWireEquation(IndexValue row, Expression *wire, PragmaList *pragmas) {
    CheckEquationRow(row);
    CheckInstance(pragmas);
    auto *equation = new WireEquation(row.Get(), wire, pragmas);
    TheModule().wires.push_back(equation);
    StoreEquation(equation);
}

void AddActionEquation(IndexValue row, int action, Expression *condition, PragmaList *pragmas) {
    CheckEquationRow(row);
    CheckInstance(pragmas);
    ActionExpression *call = TheModule().NewActionExpression(ActionOperand(action));
    StoreEquation(new ActionEquation(row.Get(), call, condition, pragmas));
}

void AddRegisterEquation(IndexValue row, int initial, Expression *input, int halt, PragmaList *pragmas) {
    CheckEquationRow(row);
    CheckInstance(pragmas);
    if (halt != -1 && halt >= NumberOfHalts) Refuse("halt outside the halt table");
    auto *equation = new RegisterEquation(row.Get(), initial, input, halt == -1 ? Index() : Index(halt, 0), pragmas);
    TheModule().registers.push_back(equation);
    StoreEquation(equation);
}

void EndEquations() {
    EquationTable *table = TheModule().equations;
    for (int i = 0; i < table->GetSize(); ++i)
        if (!table->Get(i)) Refuse("an equation of the table is missing");
    // The return and halting wires name equations.
    for (const Index &wire : {TheModule().returnIndex, TheModule().halting})
        if (wire.IsInteger() && (wire.Value() < 0 || wire.Value() >= table->GetSize()))
            Refuse("wire outside the equation table");
}

void EndModule() {
    Process();
    delete TheModulePointer;
    TheModulePointer = nullptr;
}

Expression *NewConstantExpression(IndexValue constant) { return new ConstantExpression(constant.Get()); }

Expression *NewSensorExpression(IndexValue signal) {
    Signal *sensor = SignalOperand(signal);
    if (sensor->Kind() != SensorSignalType) Refuse("the signal is no sensor");
    return new SensorExpression(static_cast<SensorSignal *>(sensor));
}

Expression *NewVariableExpression(IndexValue variable) { return new VariableExpression(VariableOperand(variable)); }

Expression *NewWire(int equation) {
    EquationTable *table = TheModule().equations;
    if (equation < 0 || equation >= table->GetSize()) Refuse("wire outside the equation table");
    return new WireExpression(equation);
}

Expression *NewActionWire(int action) { return TheModule().NewActionExpression(ActionOperand(action)); }

}  // namespace blesk
