/*
 * Makes the C identifiers of the generated file from the current module and the indexes and
 * signals of its tables, and refuses module names whose functions would collide. Private names
 * begin with "__", the module name and "_"; names shared with the host program begin with the
 * module name, or stand alone under noPack. Both kinds read TheModulePointer, which must point at
 * the module being written before they are asked for. Two things outlive a call: the cached
 * private prefix, and the map of module names that CheckModuleName fills and compares later
 * modules with.
 */
#include "quon/names.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>

#include "common/equation.h"
#include "common/module.h"
#include "common/reader.h"
#include "quon/messages.h"
#include "quon/options.h"
#include "support/run_context.h"

const char *const TrueName = "_true";
const char *const FalseName = "_false";
const char *const StringTypeCName = "string";

namespace {

// Indexed by the value of a predefined type index, so the order is fixed by the input format's
// numbering; a new entry cannot be slipped in between.
const char *const PredefinedTypeName[] = {"boolean", "integer", "string", "float", "double"};
// False comes first: value 0 gives "_false" and 1 gives "_true", the same spellings as FalseName
// and TrueName.
const char *const PredefinedConstantName[] = {"_false", "_true"};
// The assignments, in the order of the types above. Position 2 is string, a C array that "="
// cannot copy, hence strcpy; the others carry their own spaces because they are written between
// two operands.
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
    // Kept between calls, and shared by every private name, so this is not for use from several
    // threads at once.
    static std::string module, prefix;
    // Walks both names while they agree. With "ab" now and "abc" cached it stops at the end of
    // "ab", where the end mark differs from 'c', so the prefix is made again; equal names both
    // stop at their end marks and keep it.
    const char *p = TheModulePointer->name, *q = module.c_str();
    while (*p && *p == *q) ++p, ++q;
    if (*p != *q) {
        module = TheModulePointer->name;
        prefix = "__" + module + "_";
    }
    // The reference is to the cache itself: its text changes when a name is next asked for under
    // another module, so callers build their own string from it.
    return prefix;
}

// The private name of a letter and a number ("__" module "_" letter number), or of the element
// number of an array ("__" module "_" letter "[" number "]"), made in one piece.
std::string Numbered(char letter, int number, bool element) {
    // For module m, ('V', 3, false) gives "__m_V3" and ('R', 3, true) gives "__m_R[3]".
    const std::string &prefix = PrivatePrefix();
    char name[64];
    // The 24 bytes held back cover the letter, two brackets and an int of at most 11 characters,
    // 14 in all. A prefix of up to 40 characters is built in the buffer; a longer one takes the
    // slower string path with the same result.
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
    // to_chars writes no end mark, so the string is later made from the two pointers.
    end = std::to_chars(end, name + sizeof name, number).ptr;
    if (element) *end++ = ']';
    return std::string(name, end);
}

}  // namespace

// For module m, P("nets") is "__m_nets".
std::string P(const std::string &x) { return PrivatePrefix() + x; }

// For module m, "I_S" becomes "m_I_S", or stays "I_S" under noPack. Names used by the host program
// depend on this form.
std::string I(const Settings &settings, const std::string &x) {
    return settings.noPack ? x : std::string(TheModulePointer->name) + "_" + x;
}

// A predefined index selects from the fixed table; another one is looked up in the current
// module's tables. The three functions that follow split the same way.
std::string TypeName(const Index &type) {
    if (type.IsPredefined()) return PredefinedTypeName[type.Value()];
    return TypeOfIndex(type)->name;
}

std::string ConstantName(const Index &constant) {
    if (constant.IsPredefined()) return PredefinedConstantName[constant.Value()];
    return ConstantOfIndex(constant)->name;
}

// A predefined function may come out as an operator or as a function name, and the caller must
// print it accordingly. Strings use strcmp, which gives 0 for equal texts, so 22 is "!strcmp" for
// equality and 23 is "strcmp" for inequality.
std::string FunctionName(const Index &function) {
    if (function.IsPredefined()) return PredefinedFunctionName[function.Value()];
    return FunctionOfIndex(function)->name;
}

// The seven characters skipped are "_assign"; assignFlag is relied on to mark only names that
// begin so.
std::string ProcedureName(const Index &procedure) {
    if (procedure.IsPredefined()) return PredefinedProcedureName[procedure.Value()];
    Procedure *p = ProcedureOfIndex(procedure);
    // "_assign_T" is written "_T", the name of T's assignment procedure.
    return p->assignFlag ? std::string(p->name + 7) : std::string(p->name);
}

std::string VariableName(const Index &variable) { return Numbered('V', variable.Value(), false); }

// The exec number and the position keep apart the variables of one task started from several
// places: task T, exec 2, position 0 in module m gives "__m_T_2_0".
std::string StaticTaskVariableName(const Index &task, const Index &exec, int position) {
    return P(std::string(TaskOfIndex(task)->name) + "_" + std::to_string(exec.Value()) + "_" +
             std::to_string(position));
}

std::string InputFunctionName(const Settings &settings, const Signal &signal) {
    return I(settings, std::string("I_") + signal.name);
}
std::string OutputFunctionName(const Settings &settings, const Signal &signal) {
    return I(settings, std::string("O_") + signal.name);
}
std::string SensorFunctionName(const Settings &settings, const Signal &signal) {
    return I(settings, std::string("S_") + signal.name);
}

// Private, unlike SensorFunctionName: the generated file defines this reader itself, while the
// "S_" function is part of the host's interface.
std::string SensorReaderName(const Signal &signal) { return P(std::string("read_") + signal.name); }

// An exec is named after its return signal: signal R in module m gives "m_exec_status_R".
// CallStartFunctionName uses the same signal name, which ties the two together.
std::string ExecStatusVariableName(const Settings &settings, const Index &exec) {
    return I(settings, std::string("exec_status_") + SignalOfIndex(ExecOfIndex(exec)->returnSignal)->name);
}

std::string CallStartFunctionName(const Settings &settings, const Signal &returnSignal) {
    return I(settings, std::string("call_start_") + returnSignal.name);
}

// Takes the action's number after renaming, not the one it had in the input.
std::string ActionName(const Index &renamed) { return Numbered('A', renamed.Value(), false); }

// The old parameter style keeps "void": a function without a return type has the implicit int
// that compilers warn about, and C89 knows void.
std::string VoidName() { return "void"; }

namespace {

// The words of C (to C23) and the names its standard library and the generated code's headers
// declare at file scope, in the order of strcmp.
const char *const namesOfC[] = {
    "EOF", "FILE", "NULL", "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128",
    "_Decimal32", "_Decimal64", "_Generic", "_Imaginary", "_Noreturn", "_Pragma", "_Static_assert",
    "_Thread_local", "abort", "abs", "acos", "alignas", "alignof", "asctime", "asin", "assert", "atan",
    "atan2", "atexit", "atof", "atoi", "atol", "auto", "bool", "break", "bsearch", "calloc", "case",
    "ceil", "char", "clearerr", "clock", "const", "constexpr", "continue", "cos", "cosh", "ctime",
    "default", "difftime", "div", "do", "double", "else", "enum", "errno", "exit", "exp", "extern",
    "fabs", "false", "fclose", "feof", "ferror", "fflush", "fgetc", "fgetpos", "fgets", "float", "floor",
    "fmod", "fopen", "for", "fprintf", "fputc", "fputs", "fread", "free", "freopen", "frexp", "fscanf",
    "fseek", "fsetpos", "ftell", "fwrite", "getc", "getchar", "getenv", "gets", "gmtime", "goto", "if",
    "inline", "int", "isalnum", "isalpha", "iscntrl", "isdigit", "isgraph", "islower", "isprint",
    "ispunct", "isspace", "isupper", "isxdigit", "labs", "ldexp", "ldiv", "localeconv", "localtime",
    "log", "log10", "long", "longjmp", "main", "malloc", "memchr", "memcmp", "memcpy", "memmove",
    "memset", "mktime", "modf", "nullptr", "offsetof", "perror", "pow", "printf", "putc", "putchar",
    "puts", "qsort", "raise", "rand", "realloc", "register", "remove", "rename", "restrict", "return",
    "rewind", "scanf", "setbuf", "setjmp", "setlocale", "setvbuf", "short", "signal", "signed", "sin",
    "sinh", "size_t", "sizeof", "snprintf", "sprintf", "sqrt", "srand", "sscanf", "static",
    "static_assert", "stderr", "stdin", "stdout", "strcat", "strchr", "strcmp", "strcoll", "strcpy",
    "strcspn", "strerror", "strftime", "strlen", "strncat", "strncmp", "strncpy", "strpbrk", "strrchr",
    "strspn", "strstr", "strtod", "strtok", "strtol", "strtoul", "struct", "strxfrm", "switch", "system",
    "tan", "tanh", "thread_local", "time", "tmpfile", "tmpnam", "tolower", "toupper", "true", "typedef",
    "typeof", "typeof_unqual", "ungetc", "union", "unsigned", "va_arg", "va_end", "va_start", "vfprintf",
    "void", "volatile", "vprintf", "vsprintf", "while",
};

// The binary search needs namesOfC in strcmp order, capitals before '_' before small letters. A
// word added out of order could make other words go unfound.
bool IsNameOfC(const char *name) {
    return std::binary_search(std::begin(namesOfC), std::end(namesOfC), name,
                              [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
}

// The names of the run's modules so far, each with the input it was read from, ordered: a name's
// clashes are found in a few look-ups, however many modules the run writes.
std::map<std::string, std::string> modulesOfRun;

}  // namespace

std::string UserNameOf(const char *input) {
    std::string sources = runcontext::SourcesOf(input);
    return sources.empty() ? input : sources;
}

// Called for each module as it is read. The fatal reports end the run, so a name reaches the map
// only when every test has passed.
void CheckModuleName(const char *name, const char *input) {
    if (IsNameOfC(name)) ModuleNameOfC_Fatal(name);
    std::string own(name);
    auto same = modulesOfRun.find(own);
    // Tested before the prefixes, so that a repeated module is reported with both its inputs and
    // not as a clash of names.
    if (same != modulesOfRun.end())
        ModuleTwice_Fatal(name, UserNameOf(same->second.c_str()).c_str(), UserNameOf(input).c_str());
    // An earlier name followed by '_' begins this one.
    for (std::size_t p = own.find('_'); p != std::string::npos; p = own.find('_', p + 1))
        if (modulesOfRun.count(own.substr(0, p))) ModuleNamesClash_Fatal(name, own.substr(0, p).c_str());
    // This name followed by '_' begins an earlier one.
    auto later = modulesOfRun.lower_bound(own + "_");
    // The map is sorted, so names that begin with own + "_" stand together from the lower bound
    // on, and looking at the first is enough. With "x_I" already read, "x" looks up "x_" and finds
    // "x_I"; in the opposite order the loop above finds "x".
    if (later != modulesOfRun.end() && later->first.compare(0, own.size() + 1, own + "_") == 0)
        ModuleNamesClash_Fatal(name, later->first.c_str());
    // Keeps the input as it was given; UserNameOf turns it into the user's file names only when a
    // message needs them.
    modulesOfRun.emplace(own, input);
}

std::string CString(const char *text) {
    std::string out = "\"";
    for (const char *p = text; *p; ++p) {
        // The backslash goes in before the character: a"b becomes "a\"b" with its outer quotes.
        // Other characters are copied unchanged.
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

// The cast to a wire equation relies on the register test having returned first. In module m,
// register 2 gives "__m_R[2]", and so does a wire whose synonym rank is 2; a negative rank means
// no synonym, and wire 7 is then "E[7]", without a module prefix.
std::string EquationCName(const Equation &e) {
    if (e.IsRegisterEquation()) return Numbered('R', static_cast<const RegisterEquation &>(e).RegisterNumber(), true);
    auto &wire = static_cast<const WireEquation &>(e);
    if (wire.SynonymRegisterRank() >= 0) return Numbered('R', wire.SynonymRegisterRank(), true);
    char name[24] = "E[";
    // The limit given to to_chars stops one byte before the end of the buffer, which leaves room
    // for the ']' added next.
    char *end = std::to_chars(name + 2, name + sizeof name - 1, wire.VariableNum()).ptr;
    *end++ = ']';
    return std::string(name, end);
}

// Inline code uses functions ("scf") and the other mode arrays ("sct"). The numbered form only
// appends n: state 3 of module m is "__m_scf3" or "__m_sct3". The dag names follow the same scheme
// with "dcf" and "dct".
std::string StateCodeName(const Settings &settings) { return P(settings.inlineCode ? "scf" : "sct"); }
std::string StateCodeName(const Settings &settings, int n) { return StateCodeName(settings) + std::to_string(n); }
std::string DagCodeName(const Settings &settings) { return P(settings.inlineCode ? "dcf" : "dct"); }
std::string DagCodeName(const Settings &settings, int n) { return DagCodeName(settings) + std::to_string(n); }
