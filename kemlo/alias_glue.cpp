#include "kemlo/alias_glue.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

namespace kemlo {

namespace {

// A name pattern: the text before and after the type name ("_eq_" + T, "_" + T + "_to_text").
struct NameFormat {
    const char *before;
    const char *after;
    std::string Of(const std::string &type) const { return before + type + after; }
};

const char *const ParameterNames[] = {"x", "y", "z"};

// The seven functions of a type, in the order of the glue.
const NameFormat FunctionFormats[] = {{"_", ""},          {"_eq_", ""},      {"_ne_", ""},       {"_cond_", ""},
                                      {"_", "_to_text"}, {"_check_", ""}, {"_text_to_", ""}};

// One forwarding function in the old parameter style, on one line:
//   R F(N)(x,y) T1 x; T2 y; {return F(O)(x,y);}
// where R is "void" for the procedures (then no "return " is written).
void PrintForwarder(std::ostream &out, const std::string &result, const NameFormat &name, const std::string &newType,
                    const std::string &oldType, std::initializer_list<std::string> parameterTypes) {
    std::string parameters;
    for (std::size_t i = 0; i < parameterTypes.size(); ++i) parameters += (i ? "," : "") + std::string(ParameterNames[i]);
    const bool returns = result != "void";
    out << result << ' ' << name.Of(newType) << '(' << parameters << ") ";
    std::size_t i = 0;
    for (const std::string &type : parameterTypes) {
        out << type << ' ' << ParameterNames[i] << ';';
        out << (++i == parameterTypes.size() ? " {" : " ");
    }
    if (returns) out << "return ";
    out << name.Of(oldType) << '(' << parameters << ')' << ";}\n";
}

std::string PointerTypeName(const std::string &type) { return type + "*"; }

}  // namespace

bool IsCIdentifier(const std::string &name) {
    // The words of C, to C23, but the two that are types of the language as well.
    static const char *const words[] = {
        "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128", "_Decimal32", "_Decimal64",
        "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local", "alignas", "alignof", "auto", "bool",
        "break", "case", "char", "const", "constexpr", "continue", "default", "do", "else", "enum", "extern", "false",
        "for", "goto", "if", "inline", "int", "long", "nullptr", "register", "restrict", "return", "short", "signed",
        "sizeof", "static", "static_assert", "struct", "switch", "thread_local", "true", "typedef", "typeof",
        "typeof_unqual", "union", "unsigned", "void", "volatile", "while"};
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    for (const char *word : words)
        if (name == word) return false;
    return true;
}

bool IsPredefinedType(const std::string &name) {
    for (const char *type : {"integer", "boolean", "string", "symbolic", "float", "double"})
        if (name == type) return true;
    return false;
}

std::string GlueClash(const std::string &newType, const std::string &oldType) {
    for (const std::string *type : {&newType, &oldType})
        for (const char *parameter : ParameterNames)
            if (*type == parameter) return *type;
    // The names the glue defines (new's) and calls (old's), and each type's own.
    std::vector<std::string> names[2];
    for (const NameFormat &format : FunctionFormats) {
        names[0].push_back(format.Of(newType));
        names[1].push_back(format.Of(oldType));
    }
    for (int side = 0; side < 2; ++side) {
        std::vector<std::string> sorted = names[side];
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return side ? oldType : newType;
    }
    for (const std::string &name : names[0])
        if (name == oldType || std::find(names[1].begin(), names[1].end(), name) != names[1].end()) return newType;
    for (const std::string &name : names[1])
        if (name == newType) return newType;
    return std::string();
}

void WriteAliasGlue(std::ostream &out, const std::string &newType, const std::string &oldType) {
    const std::string &n = newType, &o = oldType;
    out << "typedef " << o << ' ' << n << ";\n";
    const NameFormat *format = FunctionFormats;
    PrintForwarder(out, "void", *format++, n, o, {PointerTypeName(n), n});
    PrintForwarder(out, "boolean", *format++, n, o, {n, n});
    PrintForwarder(out, "boolean", *format++, n, o, {n, n});
    PrintForwarder(out, n, *format++, n, o, {"boolean", n, n});
    PrintForwarder(out, "char*", *format++, n, o, {n});
    PrintForwarder(out, "int", *format++, n, o, {"char*"});
    PrintForwarder(out, "void", *format, n, o, {PointerTypeName(n), "char*"});
}

}  // namespace kemlo
