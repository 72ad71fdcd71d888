/*
 * Turns the objects of the current module into the strings a dump prints. Most functions look an
 * index up in the module's tables and dress the name found with a prefix or brackets; predefined
 * types, constants and functions are read from the fixed arrays here instead. Lookups are not
 * checked, so an index must belong to the loaded module. The only state that changes is the
 * equation operator switch, which FunctionName alone consults.
 */
#include "dobra/names.h"

#include "common/action.h"
#include "common/equation.h"
#include "common/module.h"
#include "dobra/options.h"

namespace dobra {

const char *const TrueName = "_true";

namespace {

// The position is the predefined number, so 2 is "string"; there is no bounds check.
const char *const PredefinedTypeName[] = {"boolean", "integer", "string", "float", "double"};
const char *const PredefinedConstantName[] = {"_false", "_true"};

// The predefined functions of the object code by number, as the dump writes them: the source
// language's operators, and whether each stands between its two operands.
struct PredefinedFunction {
    const char *name;
    bool infix;
};
// The position is the function's number, so entries can't be moved or dropped. The three "dumb"
// entries hold 19 to 21, which puts the string "=" at 22 and the last entry, "dsz", at 51.
const PredefinedFunction PredefinedFunctions[52] = {
    // boolean: = <> cond or and not
    {"=", true}, {"<>", true}, {"cond", false}, {"or", true}, {"and", true}, {"not", false},
    // integer
    {"=", true}, {"<>", true}, {"cond", false}, {"<", true}, {"<=", true}, {">", true}, {">=", true},
    {"+", true}, {"-", true}, {"*", true}, {"mod", true}, {"/", true}, {"-", false},
    // unused numbers
    {"dumb", false}, {"dumb", false}, {"dumb", false},
    // string
    {"=", true}, {"<>", true}, {"cond", false},
    // float
    {"=", true}, {"<>", true}, {"cond", false}, {"<", true}, {"<=", true}, {">", true}, {">=", true},
    {"+", true}, {"-", true}, {"*", true}, {"/", true}, {"-", false},
    // double
    {"=", true}, {"<>", true}, {"cond", false}, {"<", true}, {"<=", true}, {">", true}, {">=", true},
    {"+", true}, {"-", true}, {"*", true}, {"/", true}, {"-", false},
    // the and / or of equations, and the counter decrement
    {"and", true}, {"or", true}, {"dsz", false},
};
// Positions in the table above. The plain boolean "or" and "and" are 3 and 4, separate entries
// that keep their words even while equation operators are on.
constexpr int NotFunction = 5, EquationAndFunction = 49, EquationOrFunction = 50;

bool equationOperators = false;

std::string Numbered(const char *letter, int n) { return letter + std::to_string(n); }

std::string TaskOfExecName(const Index &exec) {
    const Exec *e = ExecOfIndex(exec.Value());
    return TaskOfIndex(e->task.Value())->name;
}

}  // namespace

std::string VariableComputedName(const Variable &v) { return Numbered("V", v.index.Value()); }

std::string VariableName(const Options &options, const Variable &v) {
    // An empty source name counts as none and falls back to the computed one, such as V12.
    if (options.variableNames && v.name && *v.name) return v.name;
    return VariableComputedName(v);
}

std::string VariableName(const Options &options, const Index &variable) {
    return VariableName(options, *VariableOfIndex(variable.Value()));
}

// A null name becomes empty, so an unnamed signal would print as "[]" or "{}"; HasName tells the
// two cases apart beforehand.
std::string SignalName(const Signal &s) { return s.name ? s.name : ""; }
bool HasName(const Signal &s) { return s.name && *s.name; }
std::string SensorFunctionName(const Signal &s) { return "S_" + SignalName(s); }
std::string InputSignalName(const Signal &s) { return "[" + SignalName(s) + "]"; }
std::string OutputSignalName(const Signal &s) { return "{" + SignalName(s) + "}"; }

// The exec's number keeps two execs of one task distinct: task T in exec 3 is "T_3", and its start
// "<S:T_3>".
std::string ExecName(const Index &exec) { return TaskOfExecName(exec) + "_" + std::to_string(exec.Value()); }
std::string StartedTaskName(const Index &exec) { return "<S:" + ExecName(exec) + ">"; }
std::string KilledTaskName(const Index &exec) { return "<K:" + ExecName(exec) + ">"; }
std::string SuspendedTaskName(const Index &exec) { return "<-:" + ExecName(exec) + ">"; }
std::string ActivatedTaskName(const Index &exec) { return "<+:" + ExecName(exec) + ">"; }
std::string StartActionFunctionName(const Index &exec) { return "start " + ExecName(exec); }
std::string KillActionFunctionName(const Index &exec) { return "kill " + ExecName(exec); }
std::string SuspendActionFunctionName(const Index &exec) { return "suspend " + ExecName(exec); }
std::string ActivateActionFunctionName(const Index &exec) { return "activate " + ExecName(exec); }
std::string ReturnActionFunctionName(const Index &exec) { return "return " + ExecName(exec); }

// Takes the number from the action's original index, while the overload below prints the index it
// is given as it stands.
std::string ActionName(const Action &a) { return Numbered("A", a.GetOriginalIndex().Value()); }
std::string ActionName(const Index &action) { return Numbered("A", action.Value()); }

std::string TypeName(const Index &type) {
    if (type.IsPredefined()) return PredefinedTypeName[type.Value()];
    return TypeOfIndex(type.Value())->name;
}

std::string ConstantName(const Index &constant) {
    if (constant.IsPredefined()) return PredefinedConstantName[constant.Value()];
    return ConstantOfIndex(constant.Value())->name;
}

// Declared functions return first, so the operator switch can only touch predefined ones.
std::string FunctionName(const Index &function) {
    if (!function.IsPredefined()) return FunctionOfIndex(function.Value())->name;
    const int n = function.Value();
    if (equationOperators) {
        if (n == EquationAndFunction) return "*";
        if (n == EquationOrFunction) return "+";
        if (n == NotFunction) return "!";
    }
    return PredefinedFunctions[n].name;
}

std::string ProcedureName(const Index &procedure) {
    const Procedure *p = ProcedureOfIndex(procedure.Value());
    // The seven characters are "_assign", so "_assign_T" prints as "_T". A flagged name must be at
    // least that long.
    return p->assignFlag ? std::string(p->name + 7) : std::string(p->name);
}

// Decided by number, not by text: "-" is infix as 14, the integer subtraction, but not as 18, the
// one-operand minus.
bool IsInfixFunction(const Index &function) {
    return function.IsPredefined() && PredefinedFunctions[function.Value()].infix;
}

// Stays in force until the next call, so a caller that turns it on for equations must turn it off
// before naming functions elsewhere.
void UseEquationOperators(bool on) { equationOperators = on; }

std::string EquationName(const Equation &e) {
    if (e.IsRegisterEquation()) return Numbered("R[", static_cast<const RegisterEquation &>(e).RegisterNumber()) + "]";
    if (e.IsWireEquation()) {
        auto &wire = static_cast<const WireEquation &>(e);
        // Rank 0 is a real register, hence the test against zero: a wire of rank 0 is "R[0]", and
        // a negative rank falls through to its own "E[" number.
        if (wire.SynonymRegisterRank() >= 0) return Numbered("R[", wire.SynonymRegisterRank()) + "]";
        return Numbered("E[", wire.VariableNum()) + "]";
    }
    return Numbered("E[", e.EquationNum()) + "]";
}

}  // namespace dobra
