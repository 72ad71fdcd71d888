#include "quon/names.h"

#include <charconv>
#include <cstring>

#include "common/equation.h"
#include "common/module.h"
#include "common/reader.h"
#include "quon/options.h"

const char *const TrueName = "_true";
const char *const FalseName = "_false";
const char *const StringTypeCName = "string";

namespace {

const char *const PredefinedTypeName[] = {"boolean", "integer", "string", "float", "double"};
const char *const PredefinedConstantName[] = {"_false", "_true"};
const char *const PredefinedProcedureName[] = {" = ", " = ", "strcpy", " = ", " = "};

}  // namespace

// Shared with the expression printer (same positions as the predefined functions of the input).
extern const char *const PredefinedFunctionName[52] = {
    "==", "!=", "_COND", "||", "&&", "!", "==", "!=", "_COND", "<", "<=", ">", ">=", "+", "-", "*", "%", "/", "-",
    "|", "&", "!", "!strcmp", "strcmp", "_COND", "==", "!=", "_COND", "<", "<=", ">", ">=", "+", "-", "*", "/",
    "-", "==", "!=", "_COND", "<", "<=", ">", ">=", "+", "-", "*", "/", "-", "&&", "||", "__DSZ"};

namespace {

// "__" module "_", made again only when the module changes: a module prints millions of names.
const std::string &PrivatePrefix() {
    static std::string module, prefix;
    const char *p = TheModuleName, *q = module.c_str();
    while (*p && *p == *q) ++p, ++q;
    if (*p != *q) {
        module = TheModuleName;
        prefix = "__" + module + "_";
    }
    return prefix;
}

// The private name of a letter and a number ("__" module "_" letter number), or of the element
// number of an array ("__" module "_" letter "[" number "]"), made in one piece.
std::string Numbered(char letter, int number, bool element) {
    const std::string &prefix = PrivatePrefix();
    char name[64];
    if (prefix.size() > sizeof name - 24) {
        std::string text = prefix + letter;
        if (element) text += '[';
        text += std::to_string(number);
        if (element) text += ']';
        return text;
    }
    std::memcpy(name, prefix.data(), prefix.size());
    char *end = name + prefix.size();
    *end++ = letter;
    if (element) *end++ = '[';
    end = std::to_chars(end, name + sizeof name, number).ptr;
    if (element) *end++ = ']';
    return std::string(name, end);
}

}  // namespace

std::string P(const std::string &x) { return PrivatePrefix() + x; }

std::string I(const std::string &x) { return NoPackFlag ? x : std::string(TheModuleName) + "_" + x; }

std::string TypeName(const Index &type) {
    if (type.IsPredefined()) return PredefinedTypeName[type.Value()];
    return TypeOfIndex(type)->name;
}

std::string ConstantName(const Index &constant) {
    if (constant.IsPredefined()) return PredefinedConstantName[constant.Value()];
    return ConstantOfIndex(constant)->name;
}

std::string FunctionName(const Index &function) {
    if (function.IsPredefined()) return PredefinedFunctionName[function.Value()];
    return FunctionOfIndex(function)->name;
}

std::string ProcedureName(const Index &procedure) {
    if (procedure.IsPredefined()) return PredefinedProcedureName[procedure.Value()];
    Procedure *p = ProcedureOfIndex(procedure);
    // "_assign_T" is written "_T", the name of T's assignment procedure.
    return p->assignFlag ? std::string(p->name + 7) : std::string(p->name);
}

std::string VariableName(const Index &variable) { return Numbered('V', variable.Value(), false); }

std::string StaticTaskVariableName(const Index &task, const Index &exec, int position) {
    return P(std::string(TaskOfIndex(task)->name) + "_" + std::to_string(exec.Value()) + "_" +
             std::to_string(position));
}

std::string InputFunctionName(const Signal &signal) { return I(std::string("I_") + signal.name); }
std::string OutputFunctionName(const Signal &signal) { return I(std::string("O_") + signal.name); }
std::string SensorFunctionName(const Signal &signal) { return I(std::string("S_") + signal.name); }

std::string ExecStatusVariableName(const Index &exec) {
    return I(std::string("exec_status_") + SignalOfIndex(ExecOfIndex(exec)->returnSignal)->name);
}

std::string CallStartFunctionName(const Signal &returnSignal) {
    return I(std::string("call_start_") + returnSignal.name);
}

std::string ActionName(const Index &renamed) { return Numbered('A', renamed.Value(), false); }

std::string VoidName() { return AnsiCFlag ? "void" : ""; }

std::string CString(const char *text) {
    std::string out = "\"";
    for (const char *p = text; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

std::string EquationCName(const Equation &e) {
    if (e.IsRegisterEquation()) return Numbered('R', static_cast<const RegisterEquation &>(e).RegisterNumber(), true);
    auto &wire = static_cast<const WireEquation &>(e);
    if (wire.SynonymRegisterRank() >= 0) return Numbered('R', wire.SynonymRegisterRank(), true);
    char name[24] = "E[";
    char *end = std::to_chars(name + 2, name + sizeof name - 1, wire.VariableNum()).ptr;
    *end++ = ']';
    return std::string(name, end);
}

std::string StateCodeName() { return P(InlineFlag ? "scf" : "sct"); }
std::string StateCodeName(int n) { return StateCodeName() + std::to_string(n); }
std::string DagCodeName() { return P(InlineFlag ? "dcf" : "dct"); }
std::string DagCodeName(int n) { return DagCodeName() + std::to_string(n); }
