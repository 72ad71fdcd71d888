// The names a dump gives the objects of the module: variables, signals, execs and their task
// actions, actions, declarations and equations.
#pragma once

#include <string>

#include "tessil/index.h"

class Action;
class Equation;
class Exec;
class Signal;
class Variable;

namespace dobra {

struct Options;

std::string VariableComputedName(const Variable &);
// The source name with -var_names when the variable has one, else the computed name.
std::string VariableName(const Options &, const Variable &);
std::string VariableName(const Options &, const Index &variable);

// A signal's name, empty when it has none.
std::string SignalName(const Signal &);
bool HasName(const Signal &);
std::string SensorFunctionName(const Signal &);
std::string InputSignalName(const Signal &);
std::string OutputSignalName(const Signal &);

std::string ExecName(const Index &exec);
std::string StartedTaskName(const Index &exec);
std::string KilledTaskName(const Index &exec);
std::string SuspendedTaskName(const Index &exec);
std::string ActivatedTaskName(const Index &exec);
std::string StartActionFunctionName(const Index &exec);
std::string KillActionFunctionName(const Index &exec);
std::string SuspendActionFunctionName(const Index &exec);
std::string ActivateActionFunctionName(const Index &exec);
std::string ReturnActionFunctionName(const Index &exec);

// "A" and the action's number in the module's table.
std::string ActionName(const Action &);
std::string ActionName(const Index &action);

std::string TypeName(const Index &type);
std::string ConstantName(const Index &constant);
std::string FunctionName(const Index &function);
// An assignment procedure ("_assign_T") is named without its first seven characters.
std::string ProcedureName(const Index &procedure);
extern const char *const TrueName;

// Whether a function is written between its two operands.
bool IsInfixFunction(const Index &function);
// While on, the boolean "and", "or" and "not" of equations are written "*", "+" and "!".
void UseEquationOperators(bool on);

// An equation's name: its element of the wire array "E", or of the register array "R" (a wire
// stored in a register takes the register's name).
std::string EquationName(const Equation &);

}  // namespace dobra
