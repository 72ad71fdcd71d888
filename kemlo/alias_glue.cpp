#include "kemlo/alias_glue.h"

#include <cctype>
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

void WriteAliasGlue(std::ostream &out, const std::string &newType, const std::string &oldType) {
    const std::string &n = newType, &o = oldType;
    out << "typedef " << o << ' ' << n << ";\n";
    PrintForwarder(out, "void", {"_", ""}, n, o, {PointerTypeName(n), n});
    PrintForwarder(out, "boolean", {"_eq_", ""}, n, o, {n, n});
    PrintForwarder(out, "boolean", {"_ne_", ""}, n, o, {n, n});
    PrintForwarder(out, n, {"_cond_", ""}, n, o, {"boolean", n, n});
    PrintForwarder(out, "char*", {"_", "_to_text"}, n, o, {n});
    PrintForwarder(out, "int", {"_check_", ""}, n, o, {"char*"});
    PrintForwarder(out, "void", {"_text_to_", ""}, n, o, {PointerTypeName(n), "char*"});
}

}  // namespace kemlo
