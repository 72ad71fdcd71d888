// The C file frame, written part by part as the reader comes to each part of a module: which
// headers each input format takes, the module's header, declarations, reaction and reset
// functions, footer, and the end of the run (the include directive is blanked when no module
// needs the user's header).
#include "quon/code_producer.h"

#include <cstring>
#include <sstream>
#include <string>

#include "common/equation.h"
#include "common/net.h"
#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "common/reader.h"
#include "quon/actions_printer.h"
#include "quon/automaton_printer.h"
#include "quon/declarations_printer.h"
#include "quon/equations_printer.h"
#include "quon/expression_printer.h"
#include "quon/messages.h"
#include "quon/names.h"
#include "quon/net_printer.h"
#include "quon/options.h"
#include "quon/simulation_printer.h"
#include "quon/usage.h"
#include "tessil/hooks.h"

namespace {

// Written once per run, by the first module's header. The #ifndef lines keep a STRLEN or NULL that
// is already defined, and the closing nullptr ends the text.
const char *const AuxiliaryText[] = {
    "/* AUXILIARY DECLARATIONS */",
    "",
    "#ifndef STRLEN",
    "#define STRLEN 81",
    "#endif",
    "#define _COND(A,B,C) ((A)?(B):(C))",
    "#include <string.h>",
    "#ifdef TRACE_ACTION",
    "#include <stdio.h>",
    "#endif",
    "#ifndef NULL",
    "#define NULL ((char*)0)",
    "#endif",
    nullptr,
};

// The guard covers the type alone, so a header that defines the same guard name does not declare
// __ExecStatus twice. __ResetExecStatus must save active and suspended before it clears them: a
// status with active 1 leaves with prev_active 1 and active 0.
const char *const TaskStatusText[] = {
    "",
    "#ifndef __EXEC_STATUS_H_LOADED",
    "#define __EXEC_STATUS_H_LOADED",
    "",
    "typedef struct {",
    "unsigned int start:1;",
    "unsigned int kill:1;",
    "unsigned int active:1;",
    "unsigned int suspended:1;",
    "unsigned int prev_active:1;",
    "unsigned int prev_suspended:1;",
    "unsigned int exec_index;",
    "unsigned int task_exec_index;",
    "void (*pStart)();",
    "void (*pRet)();",
    "} __ExecStatus;",
    "",
    "#endif",
    "#define __ResetExecStatus(status) {\\",
    "   status.prev_active = status.active; \\",
    "   status.prev_suspended = status.suspended; \\",
    "   status.start = status.kill = status.active = status.suspended = 0; }",
    nullptr,
};

}  // namespace

void CodeProducer::PrintTitle(std::ostream &out) const {
    if (!firstModule) newline(out);
    out << "/* " << ProcessorName(settings.format) << " : C CODE OF "
        << (settings.Oc() ? "AUTOMATON " : settings.Sc() ? "EQUATIONS " : "SORTED EQUATIONS ") << TheModulePointer->name
        << (settings.inlineCode ? " - INLINE MODE" : "") << (settings.simul ? " - SIMULATION MODE" : "") << " */";
    newline(out, 2);
}

// With multInclude each module includes a header named after itself. Otherwise one directive,
// named after baseName, serves the whole run: the first module writes it and notes its place, so
// that FinishRun can blank it.
void CodeProducer::PrintIncludeDirective(std::ostream &out) {
    includeDirectiveWritten = true;
    if (settings.multInclude) {
        out << "#include " << CString((std::string(TheModulePointer->name) + ".h").c_str());
    } else {
        if (!firstModule) return;
        std::string text = "#include " + CString((baseName + ".h").c_str());
        out.flush();
        includePosition = out.tellp();
        // The 2 stands beyond the text itself. A directive of 16 characters gives 18, and
        // FinishRun writes one blank less, 17: the text and one character of line end.
        includeLength = long(text.size()) + 2;
        out << text;
    }
    newline(out);
}

// Only ever raises keepInclude, so a single module that needs the user's header keeps the
// directive for the whole run. Constants count only beyond those given a value in the C text: 5
// constants with 5 initialised need no header, 5 with 3 do. PrintTabulatedObjects must have set
// initializedConstants for this module before.
void CodeProducer::ComputeIncludeDirectiveFlag() {
    Module *m = TheModulePointer;
    // Tested piece by piece: the declared counts may be as large as a number can be.
    if (TableCount(m->types) > 0 || TableCount(m->constants) > initializedConstants ||
        TableCount(m->functions) > 0 || TableCount(m->procedures) > 0 || (TableCount(m->tasks) > 0 && !settings.simul))
        keepInclude = true;
}

namespace {

// The function is written even when no signal has a boolean, with an empty body, because the
// reaction and reset functions call it unconditionally. Empty table slots are skipped.
void PrintSignalBooleanResetFunction(std::ostream &out) {
    Module *m = TheModulePointer;
    out << "static void " << P("_reset_input") << " () {\n";
    for (int i = 0; i < TableCount(m->signals); ++i)
        if (Signal *s = m->signals->Get(i); s && s->boolean.IsDefined())
            out << VariableName(s->boolean) << " = " << FalseName << ";\n";
    out << "}\n";
}

// Written only for a module with execs, the same condition under which the reaction functions
// write the call to it.
void PrintExecStatusResetFunction(std::ostream &out, const Settings &settings) {
    out << "static void " << P("_reset_exec") << " () {\n";
    for (int i = 0; i < TableCount(TheModulePointer->execs); ++i)
        out << "__ResetExecStatus(" << ExecStatusVariableName(settings, Index(i, 0)) << ");\n";
    out << "}\n";
}

// The reaction for equation input. Declarations and equation functions go out at file level first,
// then the reaction function itself, which either calls those functions or holds the equations in
// its own body.
void PrintReactionFunction(std::ostream &out, const Settings &settings, bool firstModule) {
    EquationTable &equations = *TheModulePointer->equations;
    out << "/* REDEFINABLE BIT TYPE */";
    newline(out, 2);
    if (firstModule) out << "#ifndef __SSC_BIT_TYPE_DEFINED\ntypedef char __SSC_BIT_TYPE;\n#endif";
    newline(out, 2);
    out << "/* REGISTER VARIABLES */";
    newline(out, 2);
    PrintRegisterArrayDeclaration(out, settings, equations);
    newline(out);
    std::ostringstream body;
    bool passesWires = false;
    // This must run before the reaction function is opened, since C functions do not nest. It also
    // settles passesWires, which the declaration of E needs. A result of 0 means that the
    // equations are in the body buffer, to be copied into the reaction below; otherwise calls to
    // the chunks take their place.
    const int chunks = PrintEquationFunctions(out, settings, equations, body, passesWires);
    out << "/* AUTOMATON ENGINE */";
    newline(out, 2);
    out << "int " << TheModulePointer->name << " () {";
    newline(out);
    out << "/* AUXILIARY VARIABLES */";
    newline(out, 2);
    // Every wire inlined: no array, unless functions take it (ISO C has no array of no element,
    // and an unused one is a warning).
    const int wires = equations.NumberOfVariables();
    if (wires > 0 || passesWires) out << "static __SSC_BIT_TYPE E[" << (wires > 0 ? wires : 1) << "];\n";
    if (!settings.inlineCode) newline(out);
    // The call precedes the equations, so that the active and suspended bits left by the last
    // reaction have moved to their prev_ fields by the time the equations run.
    if (TableCount(TheModulePointer->execs)) out << P("_reset_exec") << "();\n";
    if (settings.simul) {
        // The simulator's list pointer is on AwaitedList only while the reaction runs; it goes to
        // AllAwaitedList once the equations and the halting test are done.
        out << P("ModuleData") << ".awaited_list = " << P("AwaitedList") << ";\n";
        out << "__ResetModuleEntryBeforeReaction();\n";
        PrintRegisterUpdate(out, equations);
    }
    if (chunks) PrintEquationChunkCalls(out, chunks);
    else out << body.str();
    if (settings.simul) {
        PrintHaltingTest(out, settings, equations);
        out << "__ResetModuleEntryAfterReaction();\n";
        out << P("ModuleData") << ".awaited_list = " << P("AllAwaitedList") << ";\n";
    }
    // Signal booleans are cleared only after the equations; cleared any earlier, the inputs of
    // this reaction would be lost.
    out << P("_reset_input") << "();\n";
    out << "return ";
    PrintExpression(out, settings, *equations.Halting());
    out << ";\n}\n";
}

// Writes the module's reset function, which returns 0. Its steps are ordered: code pointer,
// simulator data, variables with an initial value, registers, then the signal booleans.
void PrintResetFunction(std::ostream &out, const Settings &settings, const std::vector<std::string> &actionOnlyStatics) {
    Module *m = TheModulePointer;
    out << "/* AUTOMATON RESET */";
    newline(out, 2);
    out << "int " << TheModulePointer->name << "_reset () {";
    newline(out);
    // The pointer has to be set before the list copies below, which read through it. In simulation
    // it starts 2 entries into the state, past the test and jump pair, right on the halt list that
    // is copied first.
    if (settings.Oc()) PrintCodePointerReset(out, settings);
    if (settings.simul) {
        if (!settings.Oc()) out << P("ModuleData") << ".awaited_list = " << P("AwaitedList") << ";\n";
        out << "__ResetModuleEntry();\n";
        if (settings.Oc()) PrintSimulationListCopies(out);
        else out << P("ModuleData") << ".awaited_list = " << P("AllAwaitedList") << ";\n";
        out << P("ModuleData") << ".state = " << TheModulePointer->initialState << ";\n";
    }
    if (settings.Sc()) out << "__SCRESET__();\n";
    // Assignments follow table order, so an initial value that reads another variable finds it set
    // only if that one stands earlier in the table. Variables without an initial value are left
    // untouched.
    for (int i = 0; i < TableCount(m->variables); ++i) {
        Variable *v = m->variables->Get(i);
        if (!v || !v->initialValue) continue;
        PrintAssignmentWithExpression(out, settings, v->type, v->index, *v->initialValue);
        out << ";\n";
    }
    // Automaton modules get no register code: PrintEngine refuses them when they carry nets or
    // equations.
    if (settings.Sc()) PrintNetRegisterInitialization(out);
    else if (m->equations) PrintRegisterInitialization(out, settings, *m->equations);
    // The statics that only unexpanded actions would name are named here, so that the C compiles
    // without a warning whatever actions the equations or states expand.
    for (const std::string &name : actionOnlyStatics) out << "(void)" << name << ";\n";
    out << P("_reset_input") << "();\nreturn 0;\n}\n";
}

// The names of the statics declared that only actions name: variables, initialised constants and
// sensor readers.
std::vector<std::string> ActionOnlyStatics(const Usage &usage) {
    // Constants without a value are left out, because the reset function may name only what this C
    // text defines. The result is kept from PrintTabulatedObjects until PrintEngine writes the
    // reset function.
    const Module *m = TheModulePointer;
    std::vector<std::string> names;
    for (int v : usage.actionOnlyVariables) names.push_back(VariableName(Index(v, 0)));
    for (int c : usage.actionOnlyConstants)
        if (const Constant *constant = m->constants->Get(c); constant && constant->value) names.push_back(constant->name);
    for (int s : usage.actionOnlySensors) names.push_back(SensorReaderName(*SignalOfIndex(Index(s, 0))));
    return names;
}

}  // namespace

// Texts under firstModule are written once, as all modules share one C file and its types must not
// be declared twice. The include directive comes last, so that the user's header can use the basic
// types and macros defined above it.
void CodeProducer::PrintHeader() {
    CheckModuleName(TheModulePointer->name, ReportedFile());
    PrintTitle(out);
    if (firstModule) {
        PrintText(out, AuxiliaryText);
        PrintText(out, TaskStatusText);
        // The macro changes its argument: a counter at 3 gives false at 2 and at 1, then true when
        // the third evaluation brings it to 0.
        out << "#define __DSZ(V) (--(V)<=0)";
        newline(out);
    }
    if (settings.Oc()) {
        // Every module's own: the change to an open sub-dag calls the module's engine loop. Inline
        // code has no engine loop: a static function declared and never defined is a warning.
        if (!settings.inlineCode) PrintEngineLoopPredeclaration(out);
        PrintAutomatonActionMacros(out, settings, firstModule);
    }
    if (settings.Sc()) PrintNetActionMacros(out, settings, firstModule);
    if (firstModule) {
        out << "#define BASIC_TYPES_DEFINED\n";
        out << "typedef int boolean;\ntypedef int integer;\ntypedef char* string;\n";
        if (settings.simul) PrintSimulationPredefinedTypes(out, settings);
        out << "#define " << TrueName << " 1\n";
        out << "#define " << FalseName << " 0\n";
    }
    if (settings.Oc()) {
        PrintAutomatonGenericTest(out, settings);
        PrintIndexTypeDeclaration(out, settings);
    } else {
        // Here a test is a function that returns its value, where the automaton form moves the
        // code pointer instead. In simulation the variable check stands first, so that && skips
        // the test itself when the check fails.
        out << "#define " << P("GENERIC_TEST") << "(TEST) return "
            << (settings.simul ? "__VariablesDefined() && (TEST);\n" : "TEST;\n");
    }
    out << "typedef void (*" << P("APF") << ")();";
    newline(out);
    if (settings.Sc()) {
        out << "typedef int (*" << P("TAPF") << ")();";
        newline(out);
    }
    // Only the action array's readers declare its pointer: an unused static one is a warning of
    // every C compiler, and users build the code with their warnings on.
    if (settings.Sc() || (settings.Oc() && !settings.inlineCode)) {
        out << (settings.ansiC ? "static " : "extern ") << P("APF") << " *" << P("PActionArray") << ";";
        newline(out);
    }
    if (settings.simul) {
        // The equations read the check array itself.
        if (!settings.Ssc()) {
            out << (settings.ansiC ? "static " : "extern ") << "int **" << P("PCheckArray") << ";";
            newline(out);
        }
        if (firstModule) PrintSimulationStructures(out, settings);
    }
    if (settings.Oc()) PrintStateArrayPredeclarations(out, settings);
    newline(out);
    PrintIncludeDirective(out);
    newline(out);
}

void CodeProducer::PrintCascadeHeader() { PrintTitle(out); }

// One usage result serves the constants, the variables and the sensor readers, so that they agree
// on what is used. Two results outlive the call: initializedConstants for PrintFooter and
// actionOnlyStatics for PrintEngine.
void CodeProducer::PrintTabulatedObjects() {
    PrintExternDeclarations(out, settings);
    newline(out);
    const Usage usage = FindUsage(settings);
    initializedConstants = PrintStandardInitializedConstants(out, settings, usage);
    newline(out);
    PrintStandardMemoryAllocation(out, settings, usage);
    PrintSensorReaders(out, settings, usage);
    actionOnlyStatics = ActionOnlyStatics(usage);
    newline(out);
    PrintInputFunctions(out, settings);
    newline(out);
    // Inline actions are macros and must be defined before the code that expands them. In
    // automaton array mode they are functions whose tests use the code pointer, so
    // PrintAutomatonTables writes them after its declaration.
    if (settings.inlineCode) PrintActions(out, settings);
    PrintExecInfos(out, settings);
    newline(out);
    out << "/* AUTOMATON (STATE ACTION-TREES) */";
    newline(out, 2);
}

// Each state goes out as soon as it is read, ahead of the tables in PrintAutomatonTables that list
// it by name.
void CodeProducer::TakeState(State &state) { PrintState(state, out, settings); }

void CodeProducer::PrintEngine() {
    // A body of another format than the one this run reads.
    Module &m = *TheModulePointer;
    // Nets are required for sc, equations for ssc, and neither may be present for oc. The
    // functions below rely on this and use the equations without testing the pointer again.
    if ((settings.Sc() && !m.nets) || (settings.Ssc() && !m.equations) || (settings.Oc() && (m.nets || m.equations)))
        BadVersion_Fatal();
    if (settings.Oc()) {
        PrintAutomatonTables(out, settings);
    } else if (settings.Sc()) {
        CountNetModule();
        PrintActions(out, settings);
        PrintActionArray(out, settings);
    } else if (!settings.inlineCode) {
        // In inline mode PrintTabulatedObjects has already written these actions.
        PrintActions(out, settings);
    }
    if (settings.simul) PrintCheckArray(out, settings);
    newline(out);
    if (settings.simul) PrintSimulSpecificObjects(out, settings);
    newline(out);
    PrintSignalBooleanResetFunction(out);
    newline(out);
    if (TableCount(TheModulePointer->execs)) {
        PrintExecStatusResetFunction(out, settings);
        newline(out);
    }
    if (settings.simul) {
        PrintModuleData(out, settings);
        newline(out);
    }
    // Stops after the data: the module then has neither a reaction nor a reset function.
    if (settings.tablesOnly) return;
    if (settings.Oc()) PrintAutomatonReaction(out, settings);
    else if (settings.Sc()) PrintNetReactionFunction(out, settings, firstModule);
    else PrintReactionFunction(out, settings, firstModule);
    newline(out);
    PrintResetFunction(out, settings, actionOnlyStatics);
}

void CodeProducer::PrintCascCode() { CascadeWithoutCascadeMode_Fatal(); }

// Runs while TheModulePointer is still on the finished module. The size trace must come before the
// reset, which clears the entry count and the char mark it reads.
void CodeProducer::PrintFooter() {
    ComputeIncludeDirectiveFlag();
    PrintCodeSize(settings);
    ResetCodeSizeCounters();
    firstModule = false;
    if (settings.simul) PrintCompilationType(out, settings);
    if (settings.Sc()) AppendNetInterpreter(out);
}

// Blanks the directive only when there is a single one, no module needs it and its place is known;
// tellp gives -1 on an output that cannot seek, such as a pipe.
void CodeProducer::FinishRun() {
    if (settings.simul) PrintModuleDataTable(out);
    if (!includeDirectiveWritten || keepInclude || settings.multInclude || includePosition < 0) return;
    // Nothing lives in the user's header: the directive and its line end become blanks.
    out.flush();
    std::streampos end = out.tellp();
    out.seekp(includePosition);
    if (out.fail()) CannotLseekTheOutputFile_Syst();
    // Blanks replace the text one for one, so nothing written after it moves. The position then
    // returns to the saved end, where later output belongs.
    out << std::string(size_t(includeLength - 1), ' ');
    out.seekp(end);
    if (out.fail()) CannotLseekTheOutputFile_Syst();
}
