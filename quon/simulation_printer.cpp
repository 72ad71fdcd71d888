/*
 * Prints the C text of the simulation interface: the record types, the externs of the runtime, and
 * for each module its lists, access functions, tables and one __ModuleEntry record that points to
 * them all. The module being printed is taken from TheModulePointer, while the variables at
 * namespace level remember from module to module what is already written. The record types go
 * first, and the lists, functions and tables of a module must stand before PrintModuleData, whose
 * record names them. PrintModuleDataTable comes after the last module, because it lists the
 * records collected until then. A table without rows is not printed, and the record holds 0 in its
 * place; both decisions rest on TableLength.
 */
#include "quon/simulation_printer.h"

#include <string>
#include <vector>

#include "common/frame.h"
#include "common/module.h"
#include "common/net.h"
#include "common/reader.h"
#include "quon/names.h"
#include "quon/options.h"

namespace {

// The record types. kiv/simulation_interface.h holds the same text (the ANSI form); a test
// compares them.
const char *const SourcePointFields[] = {"int linkback;", "int line;", "int column;", "int instance_index;",
                                         nullptr};
// The initialisers are written by position, so the order here must be the order in which
// PrintInstanceTable writes a row. The same holds for each field list below and its table printer;
// a field moved on one side only puts values into the wrong members.
const char *const InstanceEntryFields[] = {
    "char *module_name;", "int father_index;", "char *dir_name;", "char *file_name;",
    "struct __SourcePoint source_point;", "struct __SourcePoint end_point;",
    "struct __SourcePoint instance_point;", nullptr};
const char *const TaskEntryFields[] = {"char *name;", "int   nb_args_ref;", "int   nb_args_val;",
                                       "int  *type_codes_array;", "struct __SourcePoint source_point;", nullptr};
// Each of the three groups of source points is a count followed by a pointer. The count is what
// tells the reader of the record whether the pointer leads to an array, since it is NULL for a
// count of 0.
const char *const SignalEntryFields[] = {"char *name;",
                                         "int code;",
                                         "int variable_index;",
                                         "int present;",
                                         "struct __SourcePoint source_point;",
                                         "int number_of_emit_source_points;",
                                         "struct __SourcePoint* emit_source_point_array;",
                                         "int number_of_present_source_points;",
                                         "struct __SourcePoint* present_source_point_array;",
                                         "int number_of_access_source_points;",
                                         "struct __SourcePoint* access_source_point_array;",
                                         nullptr};
// Only the parameter list differs between the two forms, so the layout of the record is the same
// whether or not ANSI prototypes are asked for.
const char *const CheckFieldAnsi = "int (*p_check_input)(char*);";
const char *const CheckFieldKr = "int (*p_check_input)();";
const char *const ImplicationEntryFields[] = {"int master;", "int slave;", "struct __SourcePoint source_point;",
                                              nullptr};
const char *const ExclusionEntryFields[] = {"int *exclusion_list;", "struct __SourcePoint source_point;", nullptr};
const char *const VariableEntryFields[] = {"char *full_name;",
                                           "char *short_name;",
                                           "char *type_name;",
                                           "int type_code;",
                                           "int comment_kind;",
                                           "int is_initialized;",
                                           "char *p_variable;",
                                           "char *source_name;",
                                           "int written;",
                                           "unsigned char written_in_transition;",
                                           "unsigned char read_in_transition;",
                                           "struct __SourcePoint source_point;",
                                           nullptr};
const char *const ExecEntryFields[] = {"int task_index;", "int *var_indexes_array;", "char **p_values_array;",
                                       "struct __SourcePoint source_point;", nullptr};
const char *const HaltEntryFields[] = {"struct __SourcePoint source_point;", nullptr};
const char *const NetEntryFields[] = {"int known;", "int value;", "int number_of_source_points;",
                                      "struct __SourcePoint* source_point_array;", nullptr};

// The eleven tables of a module, in record order: entry type, field of the module record, table
// name (under the module's prefix).
struct TableKind {
    const char *entry;
    const char *field;
    const char *table;
};
// The position in this array is the table number k used everywhere below: in TableLength, in the
// BeginTable calls, in the printers array of PrintSimulTables and in the record written by
// PrintModuleData. A new table needs a change in each of them, and in the loops that run to 11.
const TableKind Tables[] = {
    {"__InstanceEntry", "instance_table", "InstanceTable"},
    {"__TaskEntry", "task_table", "TaskTable"},
    {"__SignalEntry", "signal_table", "SignalTable"},
    {"__InputEntry", "input_table", "InputTable"},
    {"__ReturnEntry", "return_table", "ReturnTable"},
    {"__ImplicationEntry", "implication_table", "ImplicationTable"},
    {"__ExclusionEntry", "exclusion_table", "ExclusionTable"},
    {"__VariableEntry", "variable_table", "VariableTable"},
    {"__ExecEntry", "exec_table", "ExecTable"},
    {"__HaltEntry", "halt_table", "HaltTable"},
    {"__NetEntry", "net_table", "NetTable"},
};

// PrintListDeclarations pairs these names by position with its sizes, and PrintModuleData writes
// them in this order into the seven list pointers of __ModuleEntry. The three orders must stay
// equal.
const char *const ListNames[] = {"HaltList", "AwaitedList", "EmittedList", "StartedList",
                                 "KilledList", "SuspendedList", "ActiveList"};

const char *const PredefinedSimulTypes[] = {"boolean", "integer", "string", "float", "double", "symbolic"};

// Run-wide: the records printed so far, and whether the runtime's declarations are out.
std::vector<std::string> ModuleDataNames;
int SimulationDeclarationsWritten = 0;
int TaskDeclarationsWritten = 0;
int CompilationTypeWritten = 0;

// Per automaton module: whether the list-update functions around its reaction were written.
int HasAnUpdateBeforeFunctionFlag = 0;
int HasAnUpdateAfterFunctionFlag = 0;

// The field list must end with nullptr, the only thing that stops the loop. Each entry is a whole
// C declaration with its own semicolon.
void PrintStruct(std::ostream &out, const char *name, const char *const *fields) {
    out << "struct " << name << " {";
    newline(out);
    for (; *fields; ++fields) {
        out << *fields;
        newline(out);
    }
    out << "};";
    newline(out);
}

// Inputs and returns share most fields, in the same order. An input adds is_a_sensor and multiple,
// a return adds exec_index after signal_index; PrintInputTable and PrintReturnTable write their
// rows to match.
void PrintInputLikeStruct(std::ostream &out, const Settings &settings, const char *name, bool isReturn) {
    std::vector<const char *> fields = {"char *name;", "int hash;", "char *type_name;"};
    if (!isReturn) fields.push_back("int is_a_sensor;");
    fields.push_back("int type_code;");
    if (!isReturn) fields.push_back("int multiple;");
    fields.push_back("int signal_index;");
    if (isReturn) fields.push_back("int exec_index;");
    fields.push_back(settings.ansiC ? CheckFieldAnsi : CheckFieldKr);
    fields.push_back("void (*p_input_function)();");
    fields.push_back("int present;");
    fields.push_back("struct __SourcePoint source_point;");
    fields.push_back(nullptr);
    PrintStruct(out, name, fields.data());
}

// The order built here is the order of the initialiser in PrintModuleData: version and name,
// sixteen counts, the state, seven lists, two error fields, seven functions, then the tables.
void PrintModuleEntryStruct(std::ostream &out, const Settings &settings) {
    std::vector<const char *> fields = {
        "char *version_id;", "char *name;", "int number_of_instances;", "int number_of_tasks;",
        "int number_of_signals;", "int number_of_inputs;", "int number_of_returns;", "int number_of_sensors;",
        "int number_of_outputs;", "int number_of_locals;", "int number_of_exceptions;",
        "int number_of_implications;", "int number_of_exclusions;", "int number_of_variables;",
        "int number_of_execs;", "int number_of_halts;", "int number_of_nets;", "int number_of_states;",
        "int state;", "unsigned short *halt_list;", "unsigned short *awaited_list;",
        "unsigned short *emitted_list;", "unsigned short *started_list;", "unsigned short *killed_list;",
        "unsigned short *suspended_list;", "unsigned short *active_list;", "int run_time_error_code;",
        "int error_info;"};
    if (settings.ansiC) {
        fields.insert(fields.end(), {"void (*init)();", "int (*run)();", "int (*reset)();",
                                     "char *(*show_variable)(int);", "void (*set_variable)(int, char*, char*);",
                                     "int (*check_value)(int, char*);"});
    } else {
        fields.insert(fields.end(), {"void (*init)();", "int (*run)();", "int (*reset)();",
                                     "char *(*show_variable)();", "void (*set_variable)();",
                                     "int (*check_value)();"});
    }
    fields.push_back("int (*execute_action)();");
    // The strings are all built before the next loop takes their c_str(). Taking the pointers
    // while the vector still grows would leave them dangling when it moves its elements. The
    // vector must also live until PrintStruct has run.
    std::vector<std::string> tables;
    for (const TableKind &t : Tables) tables.push_back(std::string("struct ") + t.entry + "* " + t.field + ";");
    for (const std::string &t : tables) fields.push_back(t.c_str());
    fields.push_back(nullptr);
    PrintStruct(out, "__ModuleEntry", fields.data());
}

// "extern ", [result, " "], name, "(", in ANSI the types joined by the separator, ");".
void PrintExtern(std::ostream &out, const Settings &settings, const std::string &name, const std::string &result,
                 const std::vector<std::string> &types, const char *separator = ", ") {
    // An empty result is dropped together with its blank, which lets VoidName() return nothing for
    // compilers without void.
    out << "extern " << (result.empty() ? "" : result + " ") << name << "(";
    // Without ANSI the parentheses stay empty, which is the K&R declaration. With ANSI an empty
    // type list gives the same text. The separator changes the layout only: " ," gives "(boolean
    // ,integer ,integer)".
    if (settings.ansiC)
        for (size_t i = 0; i < types.size(); ++i) out << (i ? separator : "") << types[i];
    out << ");";
    newline(out);
}

// Guarded by the function's own name, so that the user's C may define it as a macro.
void PrintGuardedExtern(std::ostream &out, const Settings &settings, const std::string &name, const std::string &result,
                        const std::vector<std::string> &types) {
    out << "#ifndef " << name << "\n";
    PrintExtern(out, settings, name, result, types);
    out << "#endif\n";
}

// A negative count is written as 0 in the module record. TableLength needs no such clamp, because
// its callers only ask whether the length is above 0.
int CountOf(int count) { return count > 0 ? count : 0; }

// This one test decides both whether the set and check functions get a real body and whether
// __SetVariable and __CheckValue are declared. The uses must keep the same condition, or the
// emitted code calls functions that were not declared.
bool HasTasks() { return TableCount(TheModulePointer->tasks) > 0; }

// User types are numbered from 0 up to this count, and TypeCode returns that number unchanged. The
// case labels of the emitted switches therefore equal the type codes in the tables.
int NumberOfUserTypes() { return TableCount(TheModulePointer->types); }

std::string TableName(int k) {
    return P(Tables[k].table);
}

// PrintSimulTables asks this to decide whether table k is written, PrintModuleData to decide
// between its name and 0. As both use the same answer, the record never names a table that was
// left out.
int TableLength(const Settings &settings, int k) {
    Module *m = TheModulePointer;
    switch (k) {
    case 0: return TableCount(m->instances);
    case 1: return TableCount(m->tasks);
    case 2: return TableCount(m->signals);
    case 3: return TheModulePointer->inputOrSensorSignals;
    case 4: return TheModulePointer->returnSignals;
    case 5: return TableCount(m->implications);
    case 6: return TableCount(m->exclusions);
    case 7: return TableCount(m->variables);
    case 8: return TableCount(m->execs);
    case 9: return TableCount(m->halts);
    default: return settings.Sc() && m->nets ? m->nets->NumberOfNets() : 0;  // nets: only sc modules have them
    }
}

// Null text becomes an empty C string literal, so that a row always has a value in its place.
std::string Quoted(const char *text) { return CString(text ? text : ""); }

std::string ZembrilTypeName(const Index &type) { return TypeName(type); }

// The header of a function with one parameter (Part of the declaration printers' forms).
void PrintOneParameterHead(std::ostream &out, const Settings &settings, const std::string &name,
                           const std::string &result, const std::string &parameter, const std::string &type,
                           bool isStatic) {
    // With ANSI the head reads "name (int __V) {", without it "name (__V) int __V; {". The opening
    // brace is part of the head; the caller writes the closing one.
    out << (isStatic ? "static " : "") << (result.empty() ? "" : result + " ") << name << " (";
    if (settings.ansiC) out << type << " " << parameter << ") {\n";
    else out << parameter << ") " << type << " " << parameter << "; {\n";
}

void PrintTwoParameterHead(std::ostream &out, const Settings &settings, const std::string &name,
                           const std::string &result, const char *first, const char *firstType, const char *second,
                           const char *secondType, bool isStatic) {
    out << (isStatic ? "static " : "") << (result.empty() ? "" : result + " ") << name << " (";
    if (settings.ansiC)
        out << firstType << " " << first << ", " << secondType << " " << second << ") {\n";
    else
        out << first << "," << second << ") \n" << firstType << " " << first << "; " << secondType << " " << second
            << "; {\n";
}

// The function has an empty body and stands under #ifndef NO_INIT, so a user who defines NO_INIT
// can supply another. The module record names it in either case, so that other function must be
// declared before the record.
void PrintInitFunction(std::ostream &out) {
    out << "/* INIT FUNCTION */";
    newline(out, 2);
    out << "#ifndef NO_INIT\n";
    std::string result = VoidName();
    out << (result.empty() ? "" : result + " ") << TheModulePointer->name << "_initialize () {\n";
    out << "}\n#endif\n";
}

// Builds a function that turns variable number __V into text. The sign of the type code picks the
// way: negative codes are undefined or predefined types and go to the runtime, the others select
// the _to_text function of a user type. __V must be a valid index of the variable table, as it is
// used directly.
void PrintShowVariableFunction(std::ostream &out, const Settings &settings) {
    out << "/* SHOW VARIABLE FUNCTION */";
    newline(out, 2);
    PrintOneParameterHead(out, settings, P("show_variable"), "char*", "__V", "int", false);
    // A module without variables has no VariableTable in the output, so the general body would
    // refer to an object that does not exist.
    if (TableCount(TheModulePointer->variables) == 0) {
        out << "return 0;";
        newline(out);
    } else {
        const std::string table = P("VariableTable");
        // The function is printed before the tables, so it declares the table itself. This works
        // because BeginTable defines the tables without static; a static definition after this
        // declaration would be refused by a C compiler.
        out << "extern struct __VariableEntry " << table << "[];";
        newline(out);
        out << "struct __VariableEntry* p_var = &" << table << "[__V];";
        newline(out);
        out << "if (p_var->type_code < 0) {return __PredefinedTypeToText(p_var->type_code, p_var->p_variable);";
        newline(out);
        out << "} else {";
        newline(out);
        out << "switch (p_var->type_code) {";
        newline(out);
        // For a user type T with number 2 this writes "case 2: return
        // _T_to_text(*(T*)p_var->p_variable);". The cast undoes the char pointer under which the
        // variable table keeps the address of each variable.
        for (int t = 0; t < NumberOfUserTypes(); ++t) {
            const std::string type = TypeName(Index(t, 0));
            out << "case " << t << ": return _" << type << "_to_text(*(" << type << "*)p_var->p_variable);";
            newline(out);
        }
        out << "default: return 0;";
        newline(out);
        out << "}";
        newline(out);
        out << "}";
        newline(out);
    }
    out << "}\n";
}

// The first parameter of the emitted function is a type code and not a variable index, unlike that
// of the show function; the address comes with the call.
void PrintSetVariableFunction(std::ostream &out, const Settings &settings) {
    out << "/* SET VARIABLE FUNCTION */";
    newline(out, 2);
    std::string result = VoidName();
    out << "static " << (result.empty() ? "" : result + " ") << P("set_variable") << "(";
    if (settings.ansiC) out << "int __Type, char* __pVar, char* __Text) {\n";
    else out << "__Type, __pVar, __Text)\nint __Type; char* __pVar; char* __Text; {\n";
    // User types are converted by their own _text_to_ function, and the default case leaves the
    // predefined ones, whose codes are negative, to __SetVariable. A module without tasks gets a
    // body that does nothing.
    if (HasTasks()) {
        out << "switch (__Type) {";
        newline(out);
        for (int t = 0; t < NumberOfUserTypes(); ++t) {
            const std::string type = TypeName(Index(t, 0));
            out << "case " << t << ": _text_to_" << type << "((" << type << "*)__pVar, __Text); break;";
            newline(out);
        }
        out << "default: __SetVariable(__Type, __pVar, __Text); break;";
        newline(out);
        out << "}\n";
    } else {
        // Users compile with their warnings on: a parameter the body does not read is one.
        out << "(void)__Type; (void)__pVar; (void)__Text;\n";
    }
    out << "}\n";
}

// Shaped like the set function: user types are checked by their own _check_ function, the rest by
// __CheckValue. In a module without tasks the emitted function always returns 0.
void PrintCheckValueFunction(std::ostream &out, const Settings &settings) {
    out << "/* CHECK VALUE FUNCTION */";
    newline(out, 2);
    PrintTwoParameterHead(out, settings, P("check_value"), "int", "__Type", "int", "__Text", "char*", true);
    if (!HasTasks()) {
        out << "(void)__Type; (void)__Text;\n";
        out << "return 0;";
        newline(out);
    } else {
        out << "switch (__Type) {";
        newline(out);
        for (int t = 0; t < NumberOfUserTypes(); ++t) {
            out << "case " << t << ": return _check_" << TypeName(Index(t, 0)) << "(__Text);";
            newline(out);
        }
        out << "default: return __CheckValue(__Type, __Text);";
        newline(out);
        out << "}\n";
        out << "return 0;";
        newline(out);
    }
    out << "}\n";
}

// The table gets external linkage, which the extern declaration inside the show function depends
// on.
void BeginTable(std::ostream &out, int k) {
    out << "struct " << Tables[k].entry << " " << TableName(k) << " [] = {";
    newline(out);
}

void EndTable(std::ostream &out) {
    out << "};";
    newline(out, 2);
}

// Each row ends with a comma, the last one too, which C allows in an initialiser. The number of
// the father is written as it stands, as an index into this same table.
void PrintInstanceTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    BeginTable(out, 0);
    for (int i = 0; i < TableCount(m->instances); ++i) {
        Instance *in = m->instances->Get(i);
        out << "{" << Quoted(in->instanceName) << "," << in->father.Value() << "," << Quoted(in->directory) << ","
            << Quoted(in->file) << "," << SourcePoint(in->lc) << "," << SourcePoint(in->endLc) << ","
            << SourcePoint(in->instanceLc) << "}" << ",";
        newline(out);
    }
    EndTable(out);
}

std::string TypeCodeArrayName(const Task &t) { return P(std::string("__task_type_codes_") + t.name); }

// Works in two passes because a row can only point to an array that is already defined: first one
// array of type codes per task, then the table that names them.
void PrintTaskTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    for (int i = 0; i < TableCount(m->tasks); ++i) {
        Task *t = m->tasks->Get(i);
        out << "static int " << TypeCodeArrayName(*t) << "[] = {";
        newline(out);
        // The codes of the reference arguments come before those of the value arguments. A reader
        // separates them with the two lengths in the row: with nb_args_ref 1 and nb_args_val 2,
        // element 0 is the reference and elements 1 and 2 are the values.
        bool any = false;
        for (const IndexList *list : {&t->references, &t->values}) {
            IndexListIterator next(*list);
            while (Index *type = next()) {
                out << TypeCode(*type) << ",";
                any = true;
            }
        }
        // ISO C has no empty initialiser list, so a task without arguments gets one filler
        // element. Both lengths in its row are 0, so the filler is not an argument.
        if (!any) out << "-1";
        newline(out);
        out << "};";
        newline(out);
    }
    BeginTable(out, 1);
    for (int i = 0; i < TableCount(m->tasks); ++i) {
        Task *t = m->tasks->Get(i);
        out << "{" << Quoted(t->name) << "," << t->references.Length() << "," << t->values.Length() << ","
            << TypeCodeArrayName(*t) << "," << SourcePoint(t->lc) << "}" << ",";
        newline(out);
    }
    EndTable(out);
}

// The points of one incarnation list of a signal, or nothing when it has none.
int PrintSourcePointArray(std::ostream &out, const PragmaList &list, const std::string &name) {
    // The list may hold LcPragma objects only, since each element is cast without a test. The text
    // is gathered first, so that nothing at all is written for an empty list; the returned count
    // tells the caller whether the array exists.
    int count = 0;
    PragmaListIterator next(list);
    std::string points;
    while (Pragma *p = next()) {
        if (count++) points += ",\n";
        points += SourcePoint(static_cast<const LcPragma &>(*p));
    }
    if (count) {
        out << "static struct __SourcePoint " << name << "[] = {\n" << points << "};";
        newline(out);
    }
    return count;
}

// The static arrays of source points must be complete before the table starts, as their
// definitions cannot stand inside its initialiser. The first loop writes them and keeps the
// counts, the second writes the rows from those counts.
void PrintSignalTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    int n = TableCount(m->signals);
    std::vector<int> emits(static_cast<size_t>(n)), presents(emits), accesses(emits);
    for (int i = 0; i < n; ++i) {
        Signal *s = m->signals->Get(i);
        emits[size_t(i)] = PrintSourcePointArray(out, s->sies, P("SESPA_" + std::to_string(i)));
        presents[size_t(i)] = PrintSourcePointArray(out, s->sips, P("SPSPA_" + std::to_string(i)));
        accesses[size_t(i)] = PrintSourcePointArray(out, s->sias, P("SASPA_" + std::to_string(i)));
    }
    // Names the array only when the first loop has written it; otherwise the row would refer to an
    // undeclared identifier.
    auto array = [](int count, const std::string &name) { return count ? name : std::string("(void*) NULL"); };
    BeginTable(out, 2);
    for (int i = 0; i < n; ++i) {
        Signal *s = m->signals->Get(i);
        if (i) {
            out << ",";
            newline(out);
        }
        const std::string k = std::to_string(i);
        out << "{" << Quoted(s->name) << "," << SignalCode(*s) << ","
            << (s->variable.IsDefined() ? s->variable.Value() : 0) << ",0," << SourcePoint(s->lc) << ","
            << emits[size_t(i)] << "," << array(emits[size_t(i)], P("SESPA_" + k)) << "," << presents[size_t(i)]
            << "," << array(presents[size_t(i)], P("SPSPA_" + k)) << "," << accesses[size_t(i)] << ","
            << array(accesses[size_t(i)], P("SASPA_" + k)) << "}";
    }
    EndTable(out);
}

// A pure signal carries no value, so its type name and its check function are written as 0, which
// is a null pointer in both fields.
std::string QuotedTypeName(const Signal &s) { return s.pure ? "0" : "\"" + ZembrilTypeName(s.type) + "\""; }
std::string CheckFunction(const Signal &s) { return s.pure ? "0" : "_check_" + TypeName(s.type); }
std::string SimulInputFunction(const Settings &settings, const Signal &s) {
    return I(settings, std::string("IS_") + s.name);
}

// The rows are the inputs and sensors only, so a row number is not a signal number; signal_index
// leads back. If signal 0 is local, 1 an input and 2 a sensor, the two rows hold the indexes 1 and
// 2. The module's inputOrSensorSignals must agree with this selection, as it decides whether the
// table is printed and which count the record gives.
void PrintInputTable(std::ostream &out, const Settings &settings) {
    Module *m = TheModulePointer;
    BeginTable(out, 3);
    bool first = true;
    for (int i = 0; i < TableCount(m->signals); ++i) {
        Signal *s = m->signals->Get(i);
        if (!s->input && !s->sensor) continue;
        if (!first) {
            out << ",";
            newline(out);
        }
        first = false;
        out << "{" << Quoted(s->name) << "," << Hash(s->name) << "," << QuotedTypeName(*s) << ","
            << (s->sensor ? 1 : 0) << "," << TypeCode(s->pure ? Index() : s->type) << "," << (s->multiple ? 1 : 0)
            << "," << i << "," << CheckFunction(*s) << "," << SimulInputFunction(settings, *s) << ",0,"
            << SourcePoint(s->lc) << "}";
    }
    EndTable(out);
}

// Selects the return signals in the same way as PrintInputTable does its own, with returnSignals
// as the count that must agree. An exec_index of -1 marks a return without an exec, since 0 is a
// valid exec number.
void PrintReturnTable(std::ostream &out, const Settings &settings) {
    Module *m = TheModulePointer;
    BeginTable(out, 4);
    bool first = true;
    for (int i = 0; i < TableCount(m->signals); ++i) {
        Signal *s = m->signals->Get(i);
        if (!s->ret) continue;
        if (!first) {
            out << ",";
            newline(out);
        }
        first = false;
        out << "{" << Quoted(s->name) << "," << Hash(s->name) << "," << QuotedTypeName(*s) << ","
            << TypeCode(s->pure ? Index() : s->type) << "," << i << ","
            << (s->exec.IsDefined() ? s->exec.Value() : -1) << "," << CheckFunction(*s) << ","
            << SimulInputFunction(settings, *s) << ",0," << SourcePoint(s->lc) << "}";
    }
    EndTable(out);
}

// The first signal of the pair lands in the field master and the second in slave, so exchanging
// them here would reverse the relation.
void PrintImplicationTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    BeginTable(out, 5);
    for (int i = 0; i < TableCount(m->implications); ++i) {
        Implication *x = m->implications->Get(i);
        if (i) out << ",";
        out << "{" << x->first.Value() << "," << x->second.Value() << "," << SourcePoint(x->lc) << "}";
        newline(out);
    }
    out << "};";
    newline(out, 2);
}

// Each exclusion becomes an array that starts with its own length: signals 1, 3 and 4 give
// {3,1,3,4}. The table then points to these arrays, which is why they are printed ahead of it.
void PrintExclusionTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    int n = TableCount(m->exclusions);
    for (int i = 0; i < n; ++i) {
        Exclusion *x = m->exclusions->Get(i);
        out << "static int " << P("ExclusionEntry" + std::to_string(i)) << "[] = {" << x->signals.Length();
        IndexListIterator next(x->signals);
        while (Index *s = next()) out << "," << s->Value();
        out << "};";
        newline(out);
    }
    newline(out);
    BeginTable(out, 6);
    for (int i = 0; i < n; ++i) {
        if (i) out << ",";
        out << "{" << P("ExclusionEntry" + std::to_string(i)) << "," << SourcePoint(m->exclusions->Get(i)->lc) << "}";
    }
    newline(out);
    EndTable(out);
}

void PrintVariableTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    BeginTable(out, 7);
    for (int i = 0; i < TableCount(m->variables); ++i) {
        Variable *v = m->variables->Get(i);
        if (i) out << ",";
        const std::string name = VariableName(v->index);
        const int initialized = v->IsInitialized() ? 1 : 0;
        // The initialized flag is written twice, as is_initialized and as written, so a variable
        // with an initial value counts as written from the start. The address is the variable's
        // own, cast to char*; a string variable gets neither cast nor &, because its name already
        // yields the pointer wanted. The short name is V with the index, such as V3.
        out << "{\"" << name << "\",\"V" << v->index.Value() << "\",\"" << ZembrilTypeName(v->type) << "\","
            << TypeCode(v->type) << "," << VariableKind(*v) << "," << initialized << ","
            << (v->type == StringTypeIndex ? "" : "(char*)&") << name << "," << Quoted(VariableCommentName(*v).c_str())
            << "," << initialized << ",0,0," << SourcePoint(v->lc) << "}";
        newline(out);
    }
    out << "};";
    newline(out, 2);
}

// A row only names the arrays of variable indexes and of values of its exec. Both must be declared
// earlier in the output, under names ending in the same exec number.
void PrintExecTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    BeginTable(out, 8);
    for (int i = 0; i < TableCount(m->execs); ++i) {
        Exec *x = m->execs->Get(i);
        if (i) out << ",";
        out << "{" << x->task.Value() << "," << P("exec_var_indexes_" + std::to_string(i)) << ","
            << P("exec_values_" + std::to_string(i)) << "," << SourcePoint(x->lc) << "}";
        newline(out);
    }
    out << "};";
    newline(out, 2);
}

// Halts have nothing but a source point, so the row number is what identifies a halt.
void PrintHaltTable(std::ostream &out, const Settings &) {
    Module *m = TheModulePointer;
    BeginTable(out, 9);
    for (int i = 0; i < TableCount(m->halts); ++i) {
        if (i) out << ",";
        out << "{" << SourcePoint(m->halts->Get(i)->lc) << "}";
        newline(out);
    }
    out << "};";
    newline(out, 2);
}

// The source points of all nets in one array, then one entry per net pointing into it; the two
// constant nets after the module's nets have none, so that a net number indexes the table. When
// no net has a point there is no array: ISO C has no array of no element.
void PrintNetTable(std::ostream &out, const Settings &) {
    NetTable &nets = *TheModulePointer->nets;
    const int n = nets.NumberOfNets();
    const std::string array = P("SPA");
    std::vector<int> counts(static_cast<size_t>(n), 0), offsets(counts);
    auto points = [&](int i) {
        const PragmaList *list = nets.Get(i)->GetSourcePragmaList();
        return list ? list->Length() : 0;
    };
    bool any = false;
    for (int i = 0; i < n && !any; ++i) any = points(i) > 0;
    if (any) out << "static struct __SourcePoint " << array << "[] = {";
    // The offset is the number of points written so far, and also tells whether a separator is
    // due. Nets with 2, 0 and 1 points get the offsets 0, 2 and 2; net 2 then points to the array
    // plus 2, while net 1 gets NULL because its count is 0.
    int offset = 0;
    for (int i = 0; i < n; ++i) {
        offsets[size_t(i)] = offset;
        if (points(i) == 0) continue;
        out << (offset ? ",\n" : "\n") << "/* Net " << i << "*/\n";
        PragmaListIterator next(*nets.Get(i)->GetSourcePragmaList());
        int count = 0;
        while (Pragma *p = next()) out << (count++ ? ",\n" : "") << SourcePoint(static_cast<const LcPragma &>(*p));
        counts[size_t(i)] = count;
        offset += count;
    }
    if (any) {
        out << "};";
        newline(out);
    }
    BeginTable(out, 10);
    for (int i = 0; i < n; ++i) {
        out << "{0,0," << counts[size_t(i)] << ","
            << (counts[size_t(i)] ? array + "+" + std::to_string(offsets[size_t(i)]) : std::string("(void*) NULL"))
            << "},";
        newline(out);
    }
    // The rows of the two constant nets. They are in the table but not in number_of_nets, which
    // the record takes from NumberOfNets().
    out << "{0,0,0,(void*) NULL},";
    newline(out);
    out << "{0,0,0,(void*) NULL}";
    newline(out);
    EndTable(out);
}

// The printers stand in the order of the table numbers. The test on the length also guards their
// preconditions: PrintNetTable dereferences the net table at once, and a length above 0 for table
// 10 implies an sc module that has one.
void PrintSimulTables(std::ostream &out, const Settings &settings) {
    out << "/* SIMULATION TABLES */";
    newline(out);
    void (*const printers[])(std::ostream &, const Settings &) = {
        PrintInstanceTable, PrintTaskTable,        PrintSignalTable,    PrintInputTable,
        PrintReturnTable,   PrintImplicationTable, PrintExclusionTable, PrintVariableTable,
        PrintExecTable,     PrintHaltTable,        PrintNetTable};
    for (int k = 0; k < 11; ++k)
        if (TableLength(settings, k) > 0) printers[k](out, settings);
}

}  // namespace

// Maps a type to one integer whose sign tells its origin. User types keep their number from 0 up,
// an undefined type is -1, and predefined type n becomes -n-2, so that 0 gives -2 and 3 gives -5
// and none meets the -1. The emitted show function relies on the sign.
int TypeCode(const Index &type) {
    if (type.IsUndefined()) return -1;
    if (type.IsPredefined()) return -type.Value() - 2;
    return type.Value();
}

// Packs the properties of a signal into independent bits, so several can hold at once: a pure
// input is 1 + 32 = 33, a valued signal that is both input and output is 3. The bit values are
// part of the interface, as they are written into the signal table.
unsigned SignalCode(const Signal &s) {
    return (s.input ? 1u : 0u) | (s.output ? 2u : 0u) | (s.sensor ? 4u : 0u) | (s.local ? 8u : 0u) |
           (s.exception ? 16u : 0u) | (s.pure ? 32u : 0u) | (s.multiple ? 64u : 0u) | (s.ret ? 128u : 0u) |
           (s.rendezvous ? 256u : 0u);
}

int VariableKind(const Variable &v) {
    if (v.sigVal.IsDefined()) {
        Signal *s = SignalOfIndex(v.sigVal);
        return s->sensor ? 4 : s->ret ? 7 : 1;
    }
    if (v.preVal.IsDefined()) return 10;
    if (v.sigBool.IsDefined()) {
        Signal *s = SignalOfIndex(v.sigBool);
        return s->sensor ? 5 : s->ret ? 6 : 2;
    }
    if (v.counter) return 3;
    if (v.pragmas->GetIsWire()) return 8;
    if (v.pragmas->GetIsRegister()) return 9;
    return 0;
}

// The signal links are tried in the same order as in VariableKind, so that kind and name speak of
// the same signal. The first defined link settles the name, even when that signal has none and the
// result is empty.
std::string VariableCommentName(const Variable &v) {
    for (const Index *signal : {&v.sigVal, &v.preVal, &v.sigBool}) {
        if (signal->IsDefined()) {
            const char *name = SignalOfIndex(*signal)->name;
            return name ? name : "";
        }
    }
    if (v.counter) return "0";
    return v.name ? v.name : "";
}

// Adds up the bytes of the name and takes the remainder by 101: "AB" gives 65 + 66 = 131, hence
// 30. The cast to signed char makes the result the same on hosts where plain char is unsigned.
// Null counts as the empty name and gives 0. Names with the same letters in another order collide,
// so the hash can only narrow a search.
int Hash(const char *name) {
    int sum = 0;
    for (const char *p = name ? name : ""; *p; ++p) sum += static_cast<signed char>(*p);
    return sum % 101;
}

std::string SourcePoint(const LcPragma &lc) {
    if (!lc.IsDefined()) return "{0,0,0,0}";
    return "{1," + std::to_string(lc.LineNum()) + "," + std::to_string(lc.ColumnNum()) + "," +
           std::to_string(lc.InstanceNum()) + "}";
}

// __SourcePoint has to be first, because the other entry types hold it by value and C needs the
// complete type for that. __ModuleEntry closes the list, after all the types it points to.
void PrintSimulationStructures(std::ostream &out, const Settings &settings) {
    PrintStruct(out, "__SourcePoint", SourcePointFields);
    PrintStruct(out, "__InstanceEntry", InstanceEntryFields);
    PrintStruct(out, "__TaskEntry", TaskEntryFields);
    PrintStruct(out, "__SignalEntry", SignalEntryFields);
    PrintInputLikeStruct(out, settings, "__InputEntry", false);
    PrintInputLikeStruct(out, settings, "__ReturnEntry", true);
    PrintStruct(out, "__ImplicationEntry", ImplicationEntryFields);
    PrintStruct(out, "__ExclusionEntry", ExclusionEntryFields);
    PrintStruct(out, "__VariableEntry", VariableEntryFields);
    PrintStruct(out, "__ExecEntry", ExecEntryFields);
    PrintStruct(out, "__HaltEntry", HaltEntryFields);
    PrintStruct(out, "__NetEntry", NetEntryFields);
    PrintModuleEntryStruct(out, settings);
}

void PrintSimulationPredefinedTypes(std::ostream &out, const Settings &settings) {
    out << "#define QUASM_H_LOADED\n";
    // The externs below take and return symbolic by value, so its typedef must precede them.
    // STRLEN must be defined by the time this line is compiled.
    out << "typedef struct {char text[STRLEN];} symbolic;\n";
    const std::string voidName = VoidName();
    for (const char *t : PredefinedSimulTypes) {
        const std::string type = t, pointer = type + "*";
        // The functions that assign a value take a pointer to their target. For integer that is
        // "integer*", but a string is passed as it is, being the address of its text already.
        const bool isString = type == "string";
        PrintExtern(out, settings, "_" + type, voidName, {isString ? type : pointer, type});
        PrintExtern(out, settings, "_eq_" + type, "boolean", {type, type});
        PrintExtern(out, settings, "_ne_" + type, "boolean", {type, type});
        PrintExtern(out, settings, "_cond_" + type, type, {"boolean", type, type}, " ,");
        PrintExtern(out, settings, "_" + type + "_to_text", "char*", {type});
        PrintExtern(out, settings, "_check_" + type, "int", {"char*"});
        PrintExtern(out, settings, "_text_to_" + type, voidName, {isString ? type : pointer, "char*"});
    }
    PrintExtern(out, settings, "__PredefinedTypeToText", "char*", {"int", "char*"});
}

// The functions of user types are declared again for each module, as each module has its own
// types; repeating a compatible extern is valid C. The runtime's functions do not depend on the
// module and are written once in the run.
void PrintExternSimulationDeclarations(std::ostream &out, const Settings &settings) {
    for (int t = 0; t < NumberOfUserTypes(); ++t) {
        const std::string type = TypeName(Index(t, 0));
        PrintGuardedExtern(out, settings, "_" + type + "_to_text", "char*", {type});
        PrintGuardedExtern(out, settings, "_check_" + type, "int", {"char*"});
        PrintGuardedExtern(out, settings, "_text_to_" + type, "void", {type + "*", "char*"});
    }
    const std::string voidName = VoidName();
    if (!SimulationDeclarationsWritten) {
        SimulationDeclarationsWritten = 1;
        PrintExtern(out, settings, "__CheckVariables", "int", {"int*"});
        PrintExtern(out, settings, "__VariablesDefined", "int", {});
        for (const char *f : {"__ResetInput", "__ResetExecs", "__ResetVariables", "__ResetVariableStatus"})
            PrintExtern(out, settings, f, voidName, {});
        PrintExtern(out, settings, "__AppendToList", voidName, {"unsigned short*", "unsigned short"});
        PrintExtern(out, settings, "__ListCopy", voidName, {"unsigned short*", "unsigned short**"});
        PrintExtern(out, settings, "__WriteVariable", voidName, {"int"});
        PrintExtern(out, settings, "__ResetVariable", voidName, {"int"});
        PrintExtern(out, settings, "__CheckSingleEmission", voidName, {"int"});
        PrintExtern(out, settings, "__ClearSingleEmission", voidName, {"int"});
        for (const char *f : {"__ResetModuleEntry", "__ResetModuleEntryBeforeReaction",
                              "__ResetModuleEntryAfterReaction"})
            PrintExtern(out, settings, f, voidName, {});
    }
    // The task functions come with the first module that has tasks, wherever it stands in the file.
    if (HasTasks() && !TaskDeclarationsWritten) {
        TaskDeclarationsWritten = 1;
        for (const char *f : {"__NotifyStart", "__NotifyKill", "__NotifySuspend", "__NotifyResume", "__NotifyReturn"})
            PrintExtern(out, settings, f, voidName, {"int"});
        PrintExtern(out, settings, "__Strdup", voidName, {"char**", "char*"});
        PrintExtern(out, settings, "__CheckValue", "int", {"int", "char*"});
        PrintExtern(out, settings, "__SetVariable", voidName, {"int", "char*", "char*"}, " ,");
    }
}

namespace {

// Writes one test per number, carried out when the emitted code runs: a variable that stands for
// signals 4 and 7 yields two lines, each appending its number to the list if the variable is then
// nonzero.
void PrintAppendLines(std::ostream &out, const Variable &v, const IndexList &numbers, const char *list) {
    IndexListIterator next(numbers);
    while (Index *n = next())
        out << "if (" << VariableName(v.index) << ") { __AppendToList(" << P(list) << "," << n->Value() << "); }\n";
}

// An automaton keeps registers and halts of its own in variables: a register set at the end of
// the last reaction stands for the signals it emits, the others add their signals and halts once
// the reaction is over.
void PrintListUpdateFunctions(std::ostream &out) {
    Module *m = TheModulePointer;
    // The flags describe the current module only, and without this reset a module would inherit
    // calls to functions that exist under another module's name.
    HasAnUpdateBeforeFunctionFlag = HasAnUpdateAfterFunctionFlag = 0;
    for (int i = 0; i < TableCount(m->variables); ++i) {
        const Variable *v = m->variables->Get(i);
        if (!v) continue;
        const PragmaList &p = *v->pragmas;
        // A register's emitted signals are due before the reaction. Halts of any variable, and the
        // emitted signals of the others, are due after it, so one register with both kinds sets
        // both flags.
        if (p.GetIsRegister() && !p.GetEmittedList().Empty()) HasAnUpdateBeforeFunctionFlag = 1;
        if (!p.GetHaltset().Empty() || (!p.GetIsRegister() && !p.GetEmittedList().Empty()))
            HasAnUpdateAfterFunctionFlag = 1;
    }
    // The function is written only if at least one line will go into it. The call printers below
    // test the same flag, so a call and its definition appear together or not at all.
    if (HasAnUpdateBeforeFunctionFlag) {
        out << "static void " << P("UpdateListsWithVariablesBeforeReaction") << " () {";
        newline(out);
        for (int i = 0; i < TableCount(m->variables); ++i)
            if (const Variable *v = m->variables->Get(i); v && v->pragmas->GetIsRegister())
                PrintAppendLines(out, *v, v->pragmas->GetEmittedList(), "EmittedList");
        out << "};";
        newline(out, 2);
    }
    if (HasAnUpdateAfterFunctionFlag) {
        out << "static void " << P("UpdateListsWithVariablesAfterReaction") << " () {";
        newline(out);
        for (int i = 0; i < TableCount(m->variables); ++i) {
            const Variable *v = m->variables->Get(i);
            if (!v) continue;
            PrintAppendLines(out, *v, v->pragmas->GetHaltset(), "HaltList");
            if (!v->pragmas->GetIsRegister()) PrintAppendLines(out, *v, v->pragmas->GetEmittedList(), "EmittedList");
        }
        out << "};";
        newline(out, 2);
    }
}

}  // namespace

// Must run after PrintListDeclarations for the same module, which sets the flag when it reads
// automaton code. For the other formats the flag keeps its initial 0 and nothing is printed.
void PrintListUpdateCallBeforeReaction(std::ostream &out) {
    if (HasAnUpdateBeforeFunctionFlag) out << P("UpdateListsWithVariablesBeforeReaction") << "();\n";
}

void PrintListUpdateCallAfterReaction(std::ostream &out) {
    if (HasAnUpdateAfterFunctionFlag) out << P("UpdateListsWithVariablesAfterReaction") << "();\n";
}

// Declares the seven lists that the module record points to. For automaton code it also writes the
// update functions, which name these lists and so must follow them.
void PrintListDeclarations(std::ostream &out, const Settings &settings) {
    Module *m = TheModulePointer;
    const int sizes[] = {TableCount(m->halts), TableCount(m->signals), TableCount(m->signals),
                         TableCount(m->execs), TableCount(m->execs),   TableCount(m->execs),
                         TableCount(m->execs)};
    for (int k = 0; k < 7; ++k) {
        // The extra element holds the length, which is kept in element 0, so a list over 5 signals
        // takes 6 elements. It also keeps the array from having size 0 when the module has no such
        // objects.
        out << "static unsigned short " << P(ListNames[k]) << "[" << sizes[k] + 1 << "];";
        newline(out);
    }
    if (!settings.Oc()) {
        const IndexList &all = PragmaList::GetAwaitedDefaultList();
        // The list is constant and shows the layout of all lists, the length first and then the
        // numbers: signals 2 and 5 give {2,2,5}. An empty list gives {0,}, whose trailing comma C
        // accepts.
        out << "static unsigned short " << P("AllAwaitedList") << "[" << TableCount(m->signals) + 1 << "]={"
            << all.Length() << ",";
        IndexListIterator next(all);
        bool first = true;
        while (Index *s = next()) {
            out << (first ? "" : ",") << s->Value();
            first = false;
        }
        out << "};";
        newline(out);
    }
    newline(out);
    if (settings.Oc()) PrintListUpdateFunctions(out);
}

// Set and check functions are static, so they must be defined here ahead of the record that takes
// their addresses.
void PrintSimulSpecificObjects(std::ostream &out, const Settings &settings) {
    PrintInitFunction(out);
    newline(out);
    PrintShowVariableFunction(out, settings);
    newline(out);
    PrintSetVariableFunction(out, settings);
    newline(out);
    PrintCheckValueFunction(out, settings);
    newline(out);
    PrintSimulTables(out, settings);
}

// Writes the module's record, filled by position, so each group below must follow the field order
// of PrintModuleEntryStruct. Its name is also kept for PrintModuleDataTable; calling this twice
// for one module would list the record twice.
void PrintModuleData(std::ostream &out, const Settings &settings) {
    const std::string record = P("ModuleData");
    ModuleDataNames.push_back(record);
    newline(out);
    out << "/* MODULE DATA FOR SIMULATION */";
    newline(out, 2);
    // The record takes the addresses of the reaction and reset functions, so both must be declared
    // by now. Empty parentheses serve the ANSI and the K&R form alike.
    out << "int " << TheModulePointer->name << "();";
    newline(out);
    out << "int " << TheModulePointer->name << "_reset();";
    newline(out, 2);
    out << "static struct __ModuleEntry " << record << " = {";
    newline(out);
    out << "\"Simulation interface release 5\"," << Quoted(TheModulePointer->name) << ",";
    newline(out);
    Module *m = TheModulePointer;
    // The sixteen counts in field order. The number of nets is 0 except for sc modules and the
    // number of states is 0 except for automata; the 0 written after the loop is the initial
    // state.
    const int counts[] = {TableCount(m->instances),   TableCount(m->tasks),      TableCount(m->signals),
                          m->inputOrSensorSignals,     m->returnSignals,          m->sensors,
                          m->outputSignals,            m->locals,                 m->exceptions,
                          TableCount(m->implications), TableCount(m->exclusions), TableCount(m->variables),
                          TableCount(m->execs),        TableCount(m->halts),      TableLength(settings, 10),
                          settings.Oc() ? m->states : 0};
    for (int c : counts) out << CountOf(c) << ",";
    out << "0,";
    newline(out);
    for (const char *list : ListNames) {
        out << P(list) << ",";
        newline(out);
    }
    out << "0,0,";
    newline(out);
    out << TheModulePointer->name << "_initialize," << TheModulePointer->name << "," << TheModulePointer->name << "_reset,\n";
    // The 0 at the end fills execute_action, which gets no function from here.
    out << P("show_variable") << "," << P("set_variable") << "," << P("check_value") << ",0,";
    newline(out);
    // These vary only in where the output breaks its lines. Eleven tables need ten separators,
    // hence the test on k before one is used.
    const char *const separators[] = {",\n", ",\n", ",", ",", ",\n", ",", ",\n", ",\n", ",\n", ",\n"};
    for (int k = 0; k < 11; ++k) {
        out << (TableLength(settings, k) > 0 ? TableName(k) : std::string("0"));
        if (k < 10) out << separators[k];
    }
    out << "};";
    newline(out);
}

// To be called once, when all modules are printed, since it closes the list of records. The
// records are static, so this table must go into the same C file as they do.
void PrintModuleDataTable(std::ostream &out) {
    newline(out);
    out << "int __NumberOfModules = " << ModuleDataNames.size() << ";";
    newline(out);
    out << "struct __ModuleEntry* __ModuleTable[] = {";
    newline(out);
    for (size_t i = 0; i < ModuleDataNames.size(); ++i) out << (i ? "," : "") << "&" << ModuleDataNames[i];
    newline(out);
    out << "};";
    newline(out);
}

// Only the first call in a run writes the definition; a second one would define CompilationType
// twice in the same output. The text thus describes the module that is current at that first call.
void PrintCompilationType(std::ostream &out, const Settings &settings) {
    if (CompilationTypeWritten) return;
    CompilationTypeWritten = 1;
    const char *kind = settings.Sc() ? "Interpreted Equations" : "Compiled Sorted Equations";
    std::string text = kind;
    if (settings.Oc()) {
        bool wire = false;
        for (int i = 0; i < TableCount(TheModulePointer->variables); ++i)
            if (VariableKind(*TheModulePointer->variables->Get(i)) == 8) wire = true;
        text = std::string("Compiled ") + (wire ? "Single State " : "") + "Automaton";
    }
    out << "char* CompilationType = \"" << text << "\";";
    newline(out);
}
