/*
 * Builds the model of one module while a grammar recognises the sections of an ssc text, ending
 * the run at a number that does not fit. A Start step makes a section's table from the declared
 * count, Add steps fill its slots by row, and End steps check what needs the whole table. Operands
 * are looked up in the module as read so far, so signals must come before the relations, variables
 * and actions naming them. References that can point forward, such as an instance's father or a
 * signal's action, are judged at an End step.
 */
#include "blesk/reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "blesk/action.h"
#include "blesk/messages.h"
#include "blesk/names.h"
#include "blesk/settings.h"
#include "common/pragma_instance.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// Does not come back, since ReaderError ends the run. The callers count on that: they go on to use
// the pointer or number just tested with no else branch.
void Refuse(const char *what) { ReaderError(what); }

// The slot of a row in a table of the given count: a plain number below the count, not used yet.
template <class T> T *&RowSlot(::Table<T> *table, IndexValue row) {
    // The table is null when its section declared a count of 0 (see NewTable), so a row given
    // there is refused like one out of range. With a count of 5, rows 0 to 4 pass and 5 does not.
    if (!table || row.kind == Index::Undefined || row.value < 0 || row.value >= table->Count())
        Refuse("row number outside its table");
    // A reference into the table, not a copy, so that what the caller assigns to the result lands
    // in the table.
    T *&slot = table->Slot(row.value);
    if (slot) Refuse("row given twice");
    return slot;
}

// The entry is built by the caller before the row is checked; a refused row ends the run, so the
// entry needs no release.
template <class T> void Store(::Table<T> *table, IndexValue row, T *entry) { RowSlot(table, row) = entry; }

// A count of 0 gives a null pointer instead of an empty table. Code that walks such a table must
// test it first, as EndSignals and StartVariables do.
template <class T> ::Table<T> *NewTable(int count) { return count != 0 ? new ::Table<T>(count) : nullptr; }

// The signal must be in its table already: this looks at the module as it stands now, so a section
// that names signals has to be read after them.
Signal *SignalOperand(const Module &module, IndexValue index) {
    Signal *signal = module.FindSignal(index.Get());
    if (!signal) Refuse("no signal of that number");
    return signal;
}

Variable *VariableOperand(const Module &module, IndexValue index) {
    Variable *variable = module.FindVariable(index.Get());
    if (!variable) Refuse("no variable of that number");
    return variable;
}

// Takes a bare number, unlike the two lookups above, because the equation steps receive an action
// as an int.
Action *ActionOperand(const Module &module, int n) {
    Action *action = module.FindAction(n);
    if (!action) Refuse("no action of that number");
    return action;
}

}  // namespace

namespace {

LexerTokens SscTokens() { return {IntegerToken, FloatToken, DoubleToken, StringToken, PragmaToken}; }

LexerRules SscRules() {
    LexerRules rules;
    rules.chainFormat = true;
    return rules;
}

}  // namespace

// The settings are kept by reference and must outlive the reader. Echoing is not turned on here
// but in StartModule, once the header and the module's name are known.
Reader::Reader(FILE *input, const char *name, const Settings &settings, std::ostream *echo)
    : settings(settings), echo(echo), lexer(SscTokens(), SscRules()) {
    lexer.Start(input, name);
}

// Records the kind without refusing yet, so that the error can name the first row. Nothing resets
// it: once it is set, the next row of the table or the table's end stops the run. A count of 0
// leaves it null, and the empty section passes.
void Reader::PureOnly(int count, const char *kind) {
    if (count != 0 && !settings.soft) impureKind = kind;
}

// Called before a row is built. For kind "task" and name "T" the object reads: task "T". An exec
// has no name, so AddExec passes null and row 3 reads: exec 3.
void Reader::PureOnlyRow(const char *name, IndexValue row, PragmaList *pragmas) {
    if (!impureKind) return;
    PlaceOf(*module, LocatorOf(*pragmas));
    std::string object = std::string(impureKind) + " " + (name ? "\"" + std::string(name) + "\"" : std::to_string(row.value));
    NotAPureCode_Fatal(object.c_str());
}

// Reached with a kind set when the count was not 0 but no row followed. The plural is made by
// adding an s, so "exec" gives "execs table"; a new kind needs a word that allows it.
void Reader::EndTable() {
    if (impureKind) NotAPureCode_Fatal((std::string(impureKind) + "s table").c_str());
}

void ReaderError(const char *text) { yyerror(text); }

// Two header words are accepted. The one read is kept because StartModule echoes it later in soft
// mode.
void Reader::CheckHeader(const char *word) {
    if (std::strcmp(word, "ssc5:") != 0 && std::strcmp(word, "ssc4_2:") != 0) BadVersion_Fatal();
    version = word;
}

// In soft mode the header, the keyword and the name have been read before echoing starts, so they
// are written here by hand; from then on the lexer echoes what it reads.
void Reader::StartModule(char *name) {
    module = new Module(name);
    if (settings.verbose) ProducingCodeForModule_Verb(name);
    if (settings.soft) {
        lexer.echoStream = echo;
        lexer.echoing = true;
        lexer.EchoText(version.c_str());
        lexer.EchoText("\nmodule:");
        lexer.EchoText(name);
    }
}

// The count is kept even when it is 0, since CheckInstance and AddInstance compare with it. In
// that case no table is made, and InstanceOf then has no root to fall back on.
void Reader::StartInstances(int count, IndexValue root) {
    instanceCount = count;
    if (count == 0) return;
    if (root.value < 0 || root.value >= count) Refuse("root outside the instance table");
    module->instances = new BleskInstanceTable(count, root.Get());
}

// The father is checked for range alone, as its row may come later in the table; EndInstances
// follows the chains once the rows are in.
void Reader::AddInstance(IndexValue row, char *instanceName, char *moduleName, IndexValue father, char *directory,
                         char *file, PragmaList *pragmas) {
    if (father.value < 0 || father.value >= instanceCount) Refuse("father outside the instance table");
    Instance *&slot = RowSlot<Instance>(module->instances, row);
    slot = new Instance(row.Get(), instanceName, moduleName, father.Get(), directory, file, pragmas);
}

// Follows each instance's fathers until it meets one whose fate is known. An instance is put on a
// chain once, so the work grows with the count and not with the depth of the tree.
void Reader::EndInstances() {
    BleskInstanceTable *table = module->instances;
    if (!table) return;
    int n = table->Count();
    for (int i = 0; i < n; ++i)
        if (!table->Get(i)) Refuse("an instance of the table is missing");
    int root = table->root.Value();
    // Checked before the walk, which starts with the root marked as reached and so would not
    // notice a root with some other father.
    if (table->Get(root)->father.Value() != root) Refuse("the root instance has another father");
    // 1: reaches the root; 2: on the chain being followed.
    std::vector<char> state(std::size_t(n), 0);
    // Stops the chains at the root; as its own father it would otherwise look like a cycle.
    state[std::size_t(root)] = 1;
    std::vector<int> chain;
    for (int i = 0; i < n; ++i) {
        int k = i;
        // With root 0, father of 1 = 2 and father of 2 = 0, the walk from 1 marks 1 and 2, stops
        // at 0, and both become 1. Were 2's father 1, the walk would come back to 1 while it is
        // still marked 2.
        while (state[std::size_t(k)] == 0) {
            state[std::size_t(k)] = 2;
            chain.push_back(k);
            k = table->Get(k)->father.Value();
        }
        if (state[std::size_t(k)] == 2) Refuse("an instance's fathers do not reach the root");
        // The chain ended at an instance known to reach the root, so its members do too. Clearing
        // it afterwards keeps them out of the next walk.
        for (int c : chain) state[std::size_t(c)] = 1;
        chain.clear();
    }
}

void Reader::StartTypes(int count) {
    PureOnly(count, "type");
    module->types = NewTable<::Type>(count);
}

void Reader::AddType(IndexValue row, char *name, IndexValue a, IndexValue b, IndexValue c, IndexValue d,
                     PragmaList *pragmas) {
    PureOnlyRow(name, row, pragmas);
    Store(module->types, row, new ::Type(row.Get(), name, a.Get(), b.Get(), c.Get(), d.Get(), pragmas));
}

// Taken in both modes: there is no PureOnly here, unlike for types, functions, procedures, tasks
// and execs.
void Reader::StartConstants(int count) {
    module->constants = NewTable<::Constant>(count);
}

void Reader::AddConstant(IndexValue row, char *name, IndexValue type, Expression *value, PragmaList *pragmas) {
    Store(module->constants, row, new ::Constant(row.Get(), name, type.Get(), value, pragmas));
}

void Reader::StartFunctions(int count) {
    PureOnly(count, "function");
    module->functions = NewTable<::Function>(count);
}

// Takes over the argument list and frees it once the row is stored; the caller must not touch it
// afterwards. The other steps that receive lists by pointer do the same.
void Reader::AddFunction(IndexValue row, char *name, IndexList *arguments, IndexValue result, PragmaList *pragmas) {
    PureOnlyRow(name, row, pragmas);
    Store(module->functions, row, new ::Function(row.Get(), name, *arguments, result.Get(), pragmas));
    delete arguments;
}

void Reader::StartProcedures(int count) {
    PureOnly(count, "procedure");
    module->procedures = NewTable<::Procedure>(count);
}

void Reader::AddProcedure(IndexValue row, char *name, int assign, IndexList *references, IndexList *values,
                          PragmaList *pragmas) {
    PureOnlyRow(name, row, pragmas);
    Store(module->procedures, row, new ::Procedure(row.Get(), name, *references, *values, assign, pragmas));
    delete references;
    delete values;
}

void Reader::StartSignals(int count) {
    module->signals = NewTable<Signal>(count);
}

// Makes the signal but does not enter it in the signal table: its index stays undefined until
// AddSignal gives it the row, so the two calls go together. The row parameter is not used here.
Signal *Reader::NewSignal(SignalType kind, IndexValue, char *name, IndexValue first, IndexValue second,
                          SignalChannel *channel, IndexValue boolean, PragmaList *pragmas) {
    // Sensors and returns are refused signal by signal, since the table they share also holds
    // kinds that are accepted outside soft mode.
    if ((kind == SensorSignalType || kind == ReturnSignalType) && !settings.soft) {
        PlaceOf(*module, LocatorOf(*pragmas));
        std::string object = std::string(kind == SensorSignalType ? "sensor" : "return") + " \"" + name + "\"";
        NotAPureCode_Fatal(object.c_str());
    }
    Index undefined;
    Signal *signal = nullptr;
    Module &m = (*module);
    // The action numbers are noted, not looked up, and EndActions compares them with the action
    // table. An inputoutput signal names two, so its second one is added just below.
    if (kind == InputSignalType || kind == OutputSignalType || kind == InputOutputSignalType ||
        kind == ReturnSignalType)
        signalActions.push_back(first.Get());
    if (kind == InputOutputSignalType) signalActions.push_back(second.Get());
    // Signals with a name also join the module's list of their kind, in reading order. Local and
    // exception signals are given neither a name nor a list.
    switch (kind) {
    case InputSignalType:
        signal = new InputSignal(undefined, name, first.Get(), *channel, boolean.Get(), pragmas);
        m.inputs.push_back(signal);
        break;
    case OutputSignalType:
        signal = new OutputSignal(undefined, name, first.Get(), *channel, boolean.Get(), pragmas);
        m.outputs.push_back(signal);
        break;
    case InputOutputSignalType:
        signal = new InputOutputSignal(m, undefined, name, first.Get(), second.Get(), *channel, boolean.Get(), pragmas);
        m.inputoutputs.push_back(signal);
        break;
    case LocalSignalType:
        signal = new LocalSignal(undefined, *channel, boolean.Get(), pragmas);
        break;
    case ExceptionSignalType:
        signal = new ExceptionSignal(undefined, *channel, boolean.Get(), pragmas);
        break;
    case SensorSignalType:
        signal = new SensorSignal(undefined, name, *channel, boolean.Get(), pragmas);
        m.sensors.push_back(signal);
        break;
    case ReturnSignalType:
        signal = new ReturnSignal(undefined, name, first.Get(), *channel, boolean.Get(), pragmas);
        m.returns.push_back(signal);
        break;
    }
    // The channel was passed to the constructors by dereferencing it, so it must not be null, and
    // it belongs to this step, which frees it.
    delete channel;
    return signal;
}

// The row is checked before the signal is changed, and the index then agrees with the slot, which
// completes what NewSignal left undefined.
void Reader::AddSignal(IndexValue row, Signal *signal) {
    Signal *&slot = RowSlot(module->signals, row);
    signal->index = row.Get();
    slot = signal;
}

// RowSlot refuses duplicates and rows out of range, so a number stored that equals the count means
// each slot is filled. A null table, from a count of 0, passes.
void Reader::EndSignals() {
    const ::Table<Signal> *table = module->signals;
    if (table && table->Stored() != table->Count()) Refuse("a signal of the table is missing");
}

void Reader::StartImplications(int count) {
    module->implications = NewTable<::Implication>(count);
}

// A relation holds between what comes from outside: inputs, and the return signals of tasks.
void Reader::RelationOperand(IndexValue index) {
    const auto *signal = SignalOperand(*module, index);
    if (!signal->isInput && !signal->isReturn) Refuse("a relation names a signal that is no input");
}

void Reader::AddImplication(IndexValue row, IndexValue first, IndexValue second, PragmaList *pragmas) {
    RelationOperand(first);
    RelationOperand(second);
    Store(module->implications, row, new ::Implication(row.Get(), first.Get(), second.Get(), pragmas));
}

void Reader::StartExclusions(int count) {
    module->exclusions = NewTable<::Exclusion>(count);
}

// Each signal listed is checked before the row is stored. The list is freed here.
void Reader::AddExclusion(IndexValue row, IndexList *signals, PragmaList *pragmas) {
    IndexListIterator next(*signals);
    while (Index *signal = next()) RelationOperand(IndexValue{signal->Value(), signal->Type()});
    Store(module->exclusions, row, new ::Exclusion(row.Get(), *signals, pragmas));
    delete signals;
}

void Reader::StartVariables(int count) {
    module->variables = NewTable<Variable>(count);
    module->counters = new CounterHTable(211);
    readingVariables = true;
    variablePragmas.ClearSignals();
    for (int i = 0; module->signals && i < module->signals->Count(); ++i)
        if (Signal *signal = module->signals->Get(i)) variablePragmas.Signal(i, signal->channel.pure);
    variablePragmas.NextVariable();
}

void Reader::EndVariables() { readingVariables = false; }

void Reader::CheckVariablePragma(const Pragma &pragma, const char *text) {
    if (!readingVariables) return;
    // Read as the pragma was: the line and the last token are the pragma's.
    if (const char *misfit = variablePragmas.Misfit(pragma, text)) Refuse(misfit);
}

void Reader::AddVariable(IndexValue row, IndexValue type, Expression *value, PragmaList *pragmas) {
    Variable *&slot = RowSlot(module->variables, row);
    auto *variable = new Variable(row.Get(), type.Get(), value, pragmas);
    slot = variable;
    variablePragmas.NextVariable();
    // The signal of a "sigval:" or "sigbool:" pragma, which CheckVariablePragma found in the table.
    Signal *signal = nullptr;
    if (pragmas->GetIsSigVal() || pragmas->GetIsSigBool()) {
        Index named = pragmas->GetIsSigVal() ? pragmas->GetSigValIndex() : pragmas->GetSigBoolIndex();
        signal = SignalOperand(*module, IndexValue{named.Value(), named.Type()});
    }
    // Comes after the variable is in its slot and its signal has been found.
    variable->UpdateFields(*module, signal);
}

void Reader::StartTasks(int count) {
    PureOnly(count, "task");
    module->tasks = NewTable<Task>(count);
}

void Reader::AddTask(IndexValue row, char *name, IndexList *references, IndexList *values, PragmaList *pragmas) {
    PureOnlyRow(name, row, pragmas);
    Store(module->tasks, row, new Task(row.Get(), name, *references, *values, pragmas));
    delete references;
    delete values;
}

void Reader::StartExecs(int count) {
    PureOnly(count, "exec");
    module->execs = NewTable<Exec>(count);
}

// The variables passed by reference are looked up first, so the variable table must have been
// read. The values are moved out of their list, and the list object left behind is freed.
void Reader::AddExec(IndexValue row, IndexValue first, IndexValue second, IndexList *references, ExpressionList *values,
                     PragmaList *pragmas) {
    PureOnlyRow(nullptr, row, pragmas);
    IndexListIterator next(*references);
    while (Index *reference = next()) VariableOperand(*module, IndexValue{reference->Value(), reference->Type()});
    Store(module->execs, row, new Exec(row.Get(), first.Get(), second.Get(), *references, std::move(*values), pragmas));
    delete references;
    delete values;
}

void Reader::StartActions(int count) {
    // Made directly and not through NewTable, so a count of 0 still gives a table and EndActions
    // can check the signals against it.
    module->actions = new ::Table<Action>(count);
}

// The actions the signal rows name are rows of the table: refused, as the object-code reader does,
// once the table has ended.
void Reader::EndActions() {
    if (!module->actions) return;
    int count = TableCount(module->actions);
    // With 4 actions a signal may name 0 to 3. Both numbers of an inputoutput signal are in this
    // list.
    for (int action : signalActions)
        if (action < 0 || action >= count) ReaderError("a signal names an action the table does not have");
}

// Any kind other than PresentKind becomes an Output, so the caller must pass one of those two.
// NewVariableBody treats ResetKind and Dsz in the same way.
ActionBody *Reader::NewSignalBody(ActionKind kind, IndexValue signal) {
    Signal *operand = SignalOperand(*module, signal);
    if (kind == PresentKind) return new Present(operand);
    return new Output(operand);
}

ActionBody *Reader::NewVariableBody(ActionKind kind, IndexValue variable) {
    Variable *operand = VariableOperand(*module, variable);
    if (kind == ResetKind) return new Reset(operand);
    return new Dsz(operand);
}

// The lookup serves as a check alone; the body keeps the exec's number, not the pointer.
ActionBody *Reader::NewExecBody(ActionKind kind, IndexValue exec) {
    if (!module->FindExec(exec.Get())) Refuse("no exec of that number");
    return new ExecAction(kind, exec.Get());
}

// Variables passed by reference are checked as in AddExec, and both lists are freed here.
ActionBody *Reader::NewCall(IndexValue procedure, IndexList *references, ExpressionList *values) {
    IndexListIterator next(*references);
    while (Index *reference = next()) VariableOperand(*module, IndexValue{reference->Value(), reference->Type()});
    auto *call = new Call(procedure.Get(), *references, std::move(*values));
    delete references;
    delete values;
    return call;
}

ActionBody *Reader::NewCombine(IndexValue signal, Expression *expression) {
    return new Combine(SignalOperand(*module, signal), expression);
}

void Reader::AddAction(IndexValue row, ActionBody *body, PragmaList *pragmas) {
    Action *&slot = RowSlot(module->actions, row);
    slot = new Action(*module, row.Get(), body, pragmas, !settings.soft);
}

// The count is kept for AddRegisterEquation, which checks halt numbers without going to the table,
// null when the count is 0.
void Reader::StartHalts(int count) {
    haltCount = count;
    module->halts = NewTable<::Halt>(count);
}

void Reader::AddHalt(IndexValue row, PragmaList *pragmas) { Store(module->halts, row, new ::Halt(row.Get(), pragmas)); }

// The table is made even for a count of 0, so the later steps use it without a null test.
void Reader::StartEquations(int count) {
    equationCount = count;
    module->equations = new EquationTable(count);
}

// Must run after StartEquations and before the first equation row. With 10 equations and 3
// registers the first register slot is 7, so rows 0 to 6 are wires and actions and rows 7 to 9 are
// registers. Until then that slot is 0, and a wire row would be refused.
void Reader::SetRegisters(int count) {
    if (count > equationCount) Refuse("more registers than equations");
    module->equations->SetNumberOfRegisters(count);
    firstRegister = equationCount - count;
}

// The wire is stored unchecked here, as is the one of SetHalting; EndEquations compares both with
// the table's size, so they have to be set before it.
void Reader::SetReturn(IndexValue index, int value) {
    module->returnIndex = index.Get();
    module->returnValue = value;
}

void Reader::SetHalting(IndexValue index) { module->halting = index.Get(); }

// The slot of an equation row, checked like a declaration row's.
void Reader::CheckEquationRow(IndexValue row) {
    // Stricter than RowSlot: the number must be a plain integer, so "-" and "$n" are both refused.
    EquationTable *table = module->equations;
    if (row.kind != Index::Integer || row.value < 0 || row.value >= table->GetSize())
        Refuse("equation number outside the table");
    if (table->Get(row.value)) Refuse("equation given twice");
}

// Must come before the row's expression is read, because NewWire compares each wire with this
// number and counts it. Forgetting the reset of the count would charge a register with the wires
// of earlier rows.
void Reader::StartEquation(IndexValue row) {
    CheckEquationRow(row);
    equationBeingRead = row.value;
    wiresInRow = 0;
}

// Registers take the last slots of the table and nothing else does.
void Reader::CheckEquationSlot(IndexValue row, bool isRegister) {
    // With 7 as the first register slot, a register at row 6 and a wire at row 7 are both refused.
    if ((row.value >= firstRegister) != isRegister) Refuse("bad equation number");
}

void Reader::CheckPragmaInstance(const Pragma &pragma) {
    if (!PragmaInstanceFits(pragma, instanceCount)) Refuse("bad instance number");
}

void Reader::StoreEquation(Equation *equation) {
    // Without an instance table InstanceOf has no root to give, so the first equation stored ends
    // the run here.
    if (equation->GetInstanceIndex().IsUndefined()) EmptyInstanceTable_Fatal();
    equation->SetCallingEquation();
    *module->equations += equation;
}

// The instance an equation's pragma names must be in the table (with -hierarchy, which places the
// equation in it, there must be a table).
void Reader::CheckInstance(PragmaList *pragmas) {
    // The range check is skipped when there is neither a table nor -hierarchy. With -hierarchy and
    // no table the count is 0, so any instance number given is refused.
    if (!settings.hierarchy && instanceCount == 0) return;
    Index instance = pragmas->GetInstanceNumIndex();
    // Refused at the pragma's line: the row's end is known only once the next token is read.
    if (instance.IsDefined() && (instance.Value() < 0 || instance.Value() >= instanceCount))
        SyntaxError_Syntax(LineLexerFile(), instancePragmaLine, instancePragmaText.c_str());
}

// Copied now because the lexer has moved on by the time CheckInstance needs them for its error.
void Reader::NoteInstancePragma() {
    instancePragmaLine = lexer.Line();
    instancePragmaText = lexer.Text();
}

// The instance of the "inst:" pragma with -hierarchy, else the root instance.
Index Reader::InstanceOf(PragmaList *pragmas) const {
    Index instance = pragmas->GetInstanceNumIndex();
    if (!settings.hierarchy || instance.IsUndefined()) instance = module->instances ? module->instances->root : Index();
    return instance;
}

// The slot and the instance are checked before the equation is built. The wire is listed in the
// module as well as stored in the equation table.
void Reader::AddWireEquation(IndexValue row, Expression *wire, PragmaList *pragmas) {
    CheckEquationSlot(row, false);
    CheckInstance(pragmas);
    auto *equation = new WireEquation(*module, row.Get(), InstanceOf(pragmas), wire, pragmas);
    module->wires.push_back(equation);
    StoreEquation(equation);
}

// Action equations share the lower slots with wires and, unlike wires and registers, join no
// separate list of the module here.
void Reader::AddActionEquation(IndexValue row, int action, Expression *condition, PragmaList *pragmas) {
    CheckEquationSlot(row, false);
    CheckInstance(pragmas);
    ActionExpression *call = module->NewActionExpression(ActionOperand(*module, action));
    StoreEquation(new ActionEquation(*module, row.Get(), InstanceOf(pragmas), call, condition, pragmas));
}

void Reader::AddRegisterEquation(IndexValue row, int initial, Expression *input, int halt, PragmaList *pragmas) {
    CheckEquationSlot(row, true);
    // A register's input may read one equation at most. The count comes from NewWire, so
    // predefined wires and action wires do not add to it.
    if (wiresInRow > 1) Refuse("bad register input");
    CheckInstance(pragmas);
    // A halt of -1 means that the register has none and becomes an undefined index. With 3 halts,
    // numbers 0 to 2 are accepted and 3 is refused.
    if (halt != -1 && halt >= haltCount) Refuse("halt outside the halt table");
    auto *equation = new RegisterEquation(*module, row.Get(), InstanceOf(pragmas), initial, input,
                                          halt == -1 ? Index() : Index(halt, 0), pragmas);
    module->registers.push_back(equation);
    StoreEquation(equation);
}

void Reader::EndEquations() {
    equationBeingRead = -1;
    EquationTable *table = module->equations;
    // Must come first: the check of the wires below dereferences the equations it looks up, which
    // is sound once no slot is empty.
    for (int i = 0; i < table->GetSize(); ++i)
        if (!table->Get(i)) Refuse("an equation of the table is missing");
    // Left to the end because a wire may name an equation not read yet, such as a register, and
    // its kind is unknown until then. Sequential code skips the check.
    if (!sequential)
        for (int wire : wiresRead)
            if (table->Get(wire)->IsActionEquation()) Refuse("bad equation reference");
    wiresRead.clear();
    // The return and halting wires name equations.
    for (const Index &wire : {module->returnIndex, module->halting})
        if (wire.IsInteger() && (wire.Value() < 0 || wire.Value() >= table->GetSize()))
            Refuse("wire outside the equation table");
}

Expression *Reader::NewConstantExpression(IndexValue constant) { return new ConstantExpression(constant.Get()); }

Expression *Reader::NewSensorExpression(IndexValue signal) {
    Signal *sensor = SignalOperand(*module, signal);
    // Makes the cast below valid: the signal table mixes the kinds, and a lookup by number can
    // return any of them.
    if (sensor->Kind() != SensorSignalType) Refuse("the signal is no sensor");
    return new SensorExpression(static_cast<SensorSignal *>(sensor));
}

Expression *Reader::NewVariableExpression(IndexValue variable) {
    return new VariableExpression(VariableOperand(*module, variable));
}

// With 10 equations, 3 of them registers, row 4 may read 0 to 3 and 7 to 9, while 4 to 6 are
// refused. A register row may read any equation, itself included, since the order test stops below
// the first register.
Expression *Reader::NewWire(int equation) {
    EquationTable *table = module->equations;
    if (equation < 0 || equation >= table->GetSize()) Refuse("wire outside the equation table");
    // Itself or a later wire would be a cycle: a sorted row reads earlier rows and registers only.
    if (equation >= equationBeingRead && equation < firstRegister) Refuse("unsorted equation");
    // Counted for the limit on register inputs, and noted for the check in EndEquations.
    ++wiresInRow;
    wiresRead.push_back(equation);
    return new WireExpression(*module, equation);
}

Expression *Reader::NewActionWire(int action) { return module->NewActionExpression(ActionOperand(*module, action)); }

Expression *Reader::NewPredefinedWire(int number) { return new PredefinedWireExpression(*module, number); }

}  // namespace blesk
