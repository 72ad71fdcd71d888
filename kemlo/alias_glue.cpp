#include "kemlo/alias_glue.h"

#include <initializer_list>

namespace kemlo {

namespace {

// A name pattern: the text before and after the type name ("_eq_" + T, "_" + T + "_to_text").
struct NameFormat {
    const char *before;
    const char *after;
    std::string Of(const std::string &type) const { return before + type + after; }
};

const char *const ParameterNames[] = {"x", "y", "z"};

// One forwarding function in the old parameter style, on one line:
//   R F(N)(x,y) T1 x; T2 y; {return F(O)(x,y);}
// where R may be empty (then neither its blank nor "return " is written).
void PrintForwarder(std::ostream &out, const std::string &result, const NameFormat &name, const std::string &newType,
                    const std::string &oldType, std::initializer_list<std::string> parameterTypes) {
    std::string parameters;
    for (std::size_t i = 0; i < parameterTypes.size(); ++i) parameters += (i ? "," : "") + std::string(ParameterNames[i]);
    out << result;
    if (!result.empty()) out << ' ';
    out << name.Of(newType) << '(' << parameters << ") ";
    std::size_t i = 0;
    for (const std::string &type : parameterTypes) {
        out << type << ' ' << ParameterNames[i] << ';';
        out << (++i == parameterTypes.size() ? " {" : " ");
    }
    if (!result.empty()) out << "return ";
    out << name.Of(oldType) << '(' << parameters << ')' << ";}\n";
}

std::string PointerTypeName(const std::string &type) { return type + "*"; }

}  // namespace

bool IsPredefinedType(const std::string &name) {
    for (const char *type : {"integer", "boolean", "string", "symbolic", "float", "double"})
        if (name == type) return true;
    return false;
}

void WriteAliasGlue(std::ostream &out, const std::string &newType, const std::string &oldType) {
    const std::string &n = newType, &o = oldType;
    out << "typedef " << o << ' ' << n << ";\n";
    PrintForwarder(out, "", {"_", ""}, n, o, {PointerTypeName(n), n});
    PrintForwarder(out, "boolean", {"_eq_", ""}, n, o, {n, n});
    PrintForwarder(out, "boolean", {"_ne_", ""}, n, o, {n, n});
    PrintForwarder(out, n, {"_cond_", ""}, n, o, {"boolean", n, n});
    PrintForwarder(out, "char*", {"_", "_to_text"}, n, o, {n});
    PrintForwarder(out, "boolean", {"_check_", ""}, n, o, {"char*"});
    PrintForwarder(out, "", {"_text_to_", ""}, n, o, {PointerTypeName(n), "char*"});
}

}  // namespace kemlo
