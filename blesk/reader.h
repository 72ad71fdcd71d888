// blesk's ssc reader: the lexer over the shared line-lexer pieces, and the steps the grammar runs
// to build the model. Every number read is checked against the table it indexes: a bad one is a
// syntax error at the line where it stands.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "blesk/module.h"
#include "support/lexer.h"

namespace blesk {

// Token numbers of the ssc grammar that the lexer gives without a keyword.
enum SscToken {
    IdentifierToken = 257, IntegerToken = 258, StringToken = 259, FloatToken = 260, DoubleToken = 261,
    AssignIdentifierToken = 270, PragmaToken = 314
};

// An index as read: "-" (undefined), "n" or "$n".
struct IndexValue {
    int value;
    int kind;  // Index::IndexType
    Index Get() const { return Index::Make(value, Index::IndexType(kind)); }
};

// Fills the keyword table; once, before the first token.
void InitializeLexicalAnalyzer();
// A syntax error at the current line, which ends the run.
void ReaderError(const char *text);

struct Settings;

// Reads one module from the input, the file named name that the caller opened and closes; the run
// ends inside on any error. In soft mode the declarations are echoed as read into `echo` (the
// control table). The caller owns the module.
Module *ReadModule(FILE *input, const char *name, const Settings &settings, std::ostream *echo);

// The state of one read: the grammar's actions call these steps on the reader it is given.
class Reader {
public:
    Reader(FILE *input, const char *name, const Settings &settings, std::ostream *echo);
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // The lexer over the input (see ssclex).
    LineLexer &Lexer() { return lexer; }

    // The module read so far; null before "module:".
    Module *GetModule() const { return module; }

    // Steps of the grammar. Each reports a syntax error (which ends the run) on a bad number.
    void CheckHeader(const char *word);
    void StartModule(char *name);
    void StartInstances(int count, IndexValue root);
    void AddInstance(IndexValue row, char *instanceName, char *moduleName, IndexValue father, char *directory,
                     char *file, PragmaList *pragmas);
    // Every row given, and every instance's chain of fathers reaches the root, whose father is itself.
    void EndInstances();
    // Every signal the count declared has been given: a count that does not match the rows is refused.
    void EndSignals();
    // The end of a types, functions, procedures, tasks or execs table.
    void EndTable();
    void StartTypes(int count);
    void AddType(IndexValue row, char *name, IndexValue a, IndexValue b, IndexValue c, IndexValue d,
                 PragmaList *pragmas);
    void StartConstants(int count);
    void AddConstant(IndexValue row, char *name, IndexValue type, Expression *value, PragmaList *pragmas);
    void StartFunctions(int count);
    void AddFunction(IndexValue row, char *name, IndexList *arguments, IndexValue result, PragmaList *pragmas);
    void StartProcedures(int count);
    void AddProcedure(IndexValue row, char *name, int assign, IndexList *references, IndexList *values,
                      PragmaList *pragmas);
    void StartSignals(int count);
    void AddSignal(IndexValue row, Signal *signal);
    Signal *NewSignal(SignalType kind, IndexValue row, char *name, IndexValue first, IndexValue second,
                      SignalChannel *channel, IndexValue boolean, PragmaList *pragmas);
    void StartImplications(int count);
    void AddImplication(IndexValue row, IndexValue first, IndexValue second, PragmaList *pragmas);
    void StartExclusions(int count);
    void AddExclusion(IndexValue row, IndexList *signals, PragmaList *pragmas);
    void StartVariables(int count);
    void AddVariable(IndexValue row, IndexValue type, Expression *value, PragmaList *pragmas);
    void EndVariables();
    // A pragma as read, at its line: a variable's naming a signal (its value, its previous value,
    // its presence) is refused there unless it names one of the table, a valued one for a value.
    void CheckVariablePragma(const Pragma &pragma, const char *text);
    void StartTasks(int count);
    void AddTask(IndexValue row, char *name, IndexList *references, IndexList *values, PragmaList *pragmas);
    void StartExecs(int count);
    void AddExec(IndexValue row, IndexValue first, IndexValue second, IndexList *references, ExpressionList *values,
                 PragmaList *pragmas);
    void StartActions(int count);
    void EndActions();
    ActionBody *NewSignalBody(ActionKind kind, IndexValue signal);
    ActionBody *NewVariableBody(ActionKind kind, IndexValue variable);
    ActionBody *NewExecBody(ActionKind kind, IndexValue exec);
    ActionBody *NewCall(IndexValue procedure, IndexList *references, ExpressionList *values);
    ActionBody *NewCombine(IndexValue signal, Expression *expression);
    void AddAction(IndexValue row, ActionBody *body, PragmaList *pragmas);
    void StartHalts(int count);
    void AddHalt(IndexValue row, PragmaList *pragmas);
    // A table's end: a row the count declared and the rows did not give is refused there.
    template <class T> void Whole(const ::Table<T> *table) {
        if (!::Whole(table)) ReaderError("a row of the table is missing");
    }
    // A pragma as read, at its line: the instance it names is one of the table's.
    void CheckPragmaInstance(const Pragma &pragma);
    void SetSequential() { sequential = true; }
    void StartEquations(int count);
    void SetRegisters(int count);
    void SetReturn(IndexValue index, int value);
    void SetHalting(IndexValue index);
    // The row an equation row gives, before its wires are read.
    void StartEquation(IndexValue row);
    void AddWireEquation(IndexValue row, Expression *wire, PragmaList *pragmas);
    void AddActionEquation(IndexValue row, int action, Expression *condition, PragmaList *pragmas);
    void AddRegisterEquation(IndexValue row, int initial, Expression *input, int halt, PragmaList *pragmas);
    void EndEquations();

    Expression *NewConstantExpression(IndexValue constant);
    Expression *NewSensorExpression(IndexValue signal);
    Expression *NewVariableExpression(IndexValue variable);
    Expression *NewWire(int equation);
    Expression *NewActionWire(int action);
    Expression *NewPredefinedWire(int number);

    // The "inst:" pragma just read is the first of its list: a misfit of its number names its line.
    void NoteInstancePragma();

private:
    // Outside soft mode the declarations that cannot become hardware are refused at the first row
    // of their table, which the error names (kind and name, or number when the row has no name);
    // a table that gives no row is refused at its end (EndTable).
    void PureOnly(int count, const char *kind);
    void PureOnlyRow(const char *name, IndexValue row, PragmaList *pragmas);
    void RelationOperand(IndexValue index);
    void CheckEquationRow(IndexValue row);
    void CheckEquationSlot(IndexValue row, bool isRegister);
    void StoreEquation(Equation *equation);
    void CheckInstance(PragmaList *pragmas);
    Index InstanceOf(PragmaList *pragmas) const;

    const Settings &settings;
    std::ostream *echo;
    LineLexer lexer;
    Module *module = nullptr;
    std::string version;  // the header as read, echoed in soft mode
    // The kind of the rows of the table being read when they are refused (outside soft mode).
    const char *impureKind = nullptr;
    // The counts the sections declare, which later rows are checked against.
    int instanceCount = 0;
    int haltCount = 0;
    int equationCount = 0;
    // The first slot of the registers, which take the last slots of the equation table.
    int firstRegister = 0;
    // The equation row being read (-1 outside a row), and the wires its expression has read.
    int equationBeingRead = -1;
    int wiresInRow = 0;
    // The equations that equations read, checked once the table is whole: only sequential code
    // may read an action equation, which holds no value elsewhere.
    std::vector<int> wiresRead;
    bool sequential = false;
    // Set while the variables are read, whose pragmas are checked against the signal table.
    bool readingVariables = false;
    VariablePragmaCheck variablePragmas;
    std::vector<int> signalActions;  // the action each signal row names, in order
    // The line and the text of the "inst:" pragma noted last.
    int instancePragmaLine = 0;
    std::string instancePragmaText;
};

}  // namespace blesk
