// Names of the generated C identifiers. P(x) is private to the file ("__" module "_" x); I(x) is
// what the host program calls ("module_x", or x alone with -nopack).
#pragma once

#include <string>

#include "tessil/index.h"

struct Settings;

class Signal;

std::string P(const std::string &x);
std::string I(const Settings &, const std::string &x);

std::string TypeName(const Index &type);
std::string ConstantName(const Index &constant);
std::string FunctionName(const Index &function);
std::string ProcedureName(const Index &procedure);
std::string VariableName(const Index &variable);
std::string StaticTaskVariableName(const Index &task, const Index &exec, int position);
std::string InputFunctionName(const Settings &, const Signal &signal);
std::string OutputFunctionName(const Settings &, const Signal &signal);
std::string SensorFunctionName(const Settings &, const Signal &signal);
// The module's own function that reads a sensor once in a reaction and gives its value.
std::string SensorReaderName(const Signal &signal);
std::string ExecStatusVariableName(const Settings &, const Index &exec);
std::string CallStartFunctionName(const Settings &, const Signal &returnSignal);
std::string ActionName(const Index &renamed);
std::string VoidName();  // "void", or nothing with -noansi
extern const char *const TrueName;
extern const char *const FalseName;
extern const char *const StringTypeCName;

// Refuses, with the program's error, a module name that would name C functions badly: a word of C
// or a name of its standard library, the name of one of the run's earlier modules (read from the
// same input or another), or a name that one of them begins with (followed by '_'), or that begins
// one of theirs: "x" and "x_I" would both have "x_I_reset". input: the input the module is read from.
void CheckModuleName(const char *name, const char *input);

// The name a message gives an input: the user's files it was made of when the driver made it, else
// its own.
std::string UserNameOf(const char *input);

// A C string literal of the text, each '"' and '\' escaped.
std::string CString(const char *text);

class Equation;
// A stored equation's C name: its element of the wire array "E", or of the register array (a
// wire that is a register's synonym is stored in the register).
std::string EquationCName(const Equation &);

// Automaton code: the arrays (functions in inline mode) of the states and of the sub-dags, and
// the code of state or sub-dag n.
std::string StateCodeName(const Settings &);
std::string StateCodeName(const Settings &, int n);
std::string DagCodeName(const Settings &);
std::string DagCodeName(const Settings &, int n);
