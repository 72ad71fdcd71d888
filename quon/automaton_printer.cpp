#include "quon/automaton_printer.h"

#include <string>
#include <vector>

#include "common/action.h"
#include "common/action_tree.h"
#include "common/frame.h"
#include "common/module.h"
#include "common/reader.h"
#include "quon/actions_printer.h"
#include "quon/messages.h"
#include "quon/names.h"
#include "quon/options.h"
#include "quon/simulation_printer.h"

namespace {

const int EntriesPerLine = 17;

int entriesOnLine = 0;
int entryCount = 0;        // of the module's arrays
int largestJumpValue = 0;  // of the run
int Chars = 0;             // the module's index type was narrowed to char
std::streampos indexTypePosition = -1;

// The renaming number that the generated code knows an action by.
int Rank(const Index &original) { return ActionOfIndex(original)->GetIndex().Value(); }

// A line break after a separator once the line holds more than the entries of a line.
void CutLine(std::ostream &out) {
    if (entriesOnLine > EntriesPerLine) {
        newline(out);
        entriesOnLine = 0;
    }
}

void Separator(std::ostream &out) {
    out << ",";
    CutLine(out);
}

void Entry(std::ostream &out, int value) {
    out << value;
    ++entriesOnLine;
    ++entryCount;
}

// The test (or the constant-false action) and the distance to skip when it fails.
void PrintTestAndJump(std::ostream &out, int test, int length) {
    out << test << "," << length + 1;
    if (length + 1 > largestJumpValue) largestJumpValue = length + 1;
    entriesOnLine += 2;
    entryCount += 2;
}

// The own actions of a node, separated; a separator after them when more entries follow.
void PrintSequence(std::ostream &out, const IndexList &actions, bool more) {
    IndexListIterator next(actions);
    bool first = true;
    while (Index *a = next()) {
        if (!first) Separator(out);
        Entry(out, Rank(*a));
        first = false;
    }
    if (!first && more) Separator(out);
}

// Work left while a tree is written: a subtree, or a separator (when the subtree after it is
// not empty), or the jump over an else-branch. Written with a stack of our own, since trees nest
// and chain as deep as the input says.
struct Work {
    enum Kind { Tree, Comma, Jump, Text } kind;
    const ActionTree *tree = nullptr;
    int value = 0;
    const char *text = nullptr;
};

void PrintArrayTree(std::ostream &out, const Settings &settings, const ActionTree &root) {
    std::vector<Work> stack{{Work::Tree, &root}};
    while (!stack.empty()) {
        Work work = stack.back();
        stack.pop_back();
        if (work.kind == Work::Comma) {
            Separator(out);
            continue;
        }
        if (work.kind == Work::Jump) {
            PrintTestAndJump(out, Rank(FalseActionIndex), work.value);
            continue;
        }
        const ActionTree &t = *work.tree;
        if (t.IsOpenTest() || t.IsClosedTest()) {
            auto &test = static_cast<const OpenTest &>(t);
            int jump = OpenTest::PossibleJumpLength(test.HasJump());
            PrintSequence(out, t.Actions(), true);
            PrintTestAndJump(out, Rank(test.Test()), test.Then()->Length() + jump);
            // Pushed last first: then-branch, jump, else-branch, continuation.
            if (const ActionTree *c = test.Continuation()) {
                stack.push_back({Work::Tree, c});
                if (c->Length()) stack.push_back({Work::Comma});
            }
            if (test.Else()->Length()) {
                stack.push_back({Work::Tree, test.Else()});
                stack.push_back({Work::Comma});
            }
            if (jump) {
                stack.push_back({Work::Jump, nullptr, test.Else()->Length()});
                stack.push_back({Work::Comma});
            }
            if (test.Then()->Length()) {
                stack.push_back({Work::Tree, test.Then()});
                stack.push_back({Work::Comma});
            }
        } else if (t.IsNewState() || t.IsNewClosedDag() || t.IsNewOpenDag()) {
            auto &leaf = static_cast<const NewState &>(t);
            PrintSequence(out, t.Actions(), true);
            Entry(out, leaf.GetGotoActionRank());
            Separator(out);
            Entry(out, leaf.Number());
            if (t.IsNewOpenDag()) {
                const ActionTree *c = static_cast<const NewOpenDag &>(t).Continuation();
                if (c && c->Length()) {
                    stack.push_back({Work::Tree, c});
                    stack.push_back({Work::Comma});
                }
            } else if (settings.simul) {
                // The signals the leaf emits itself, which the reaction copies for the simulator.
                Separator(out);
                Entry(out, leaf.LocalEmitted().Length());
                if (!leaf.LocalEmitted().Empty()) Separator(out);
                IndexListIterator next(leaf.LocalEmitted());
                bool first = true;
                while (Index *s = next()) {
                    if (!first) Separator(out);
                    Entry(out, s->Value());
                    first = false;
                }
            }
        } else {
            PrintSequence(out, t.Actions(), false);
        }
    }
}

void PrintActionNames(std::ostream &out, const IndexList &actions) {
    IndexListIterator next(actions);
    while (Index *a = next()) {
        out << ActionName(Index(Rank(*a), 0)) << ";";
        newline(out);
    }
}

void PrintInlineTree(std::ostream &out, const ActionTree &root) {
    std::vector<Work> stack{{Work::Tree, &root}};
    while (!stack.empty()) {
        Work work = stack.back();
        stack.pop_back();
        if (work.kind == Work::Text) {
            out << work.text;
            newline(out);
            continue;
        }
        const ActionTree &t = *work.tree;
        PrintActionNames(out, t.Actions());
        if (t.IsOpenTest() || t.IsClosedTest()) {
            auto &test = static_cast<const OpenTest &>(t);
            out << "if (" << ActionName(Index(Rank(test.Test()), 0)) << ") {";
            newline(out);
            if (const ActionTree *c = test.Continuation()) stack.push_back({Work::Tree, c});
            stack.push_back({Work::Text, nullptr, 0, "}"});
            if (!IsEmptyActionTree(test.Else())) {
                stack.push_back({Work::Tree, test.Else()});
                stack.push_back({Work::Text, nullptr, 0, "} else {"});
            }
            stack.push_back({Work::Tree, test.Then()});
        } else if (t.IsNewState()) {
            out << "return " << static_cast<const NewState &>(t).Number() << ";";
            newline(out);
        } else if (t.IsNewClosedDag() || t.IsNewOpenDag()) {
            auto &leaf = static_cast<const NewState &>(t);
            out << (t.IsNewClosedDag() ? "return " : "") << ActionName(Index(leaf.GetGotoActionRank(), 0)) << "("
                << leaf.Number() << ");";
            newline(out);
            // The code after an open sub-dag's call goes on once the sub-dag returns.
            if (t.IsNewOpenDag())
                if (const ActionTree *c = static_cast<const NewOpenDag &>(t).Continuation())
                    stack.push_back({Work::Tree, c});
        }
    }
}

std::string CodeName(const Settings &settings, const State &state) {
    return state.IsSubDag() ? DagCodeName(settings, state.Number()) : StateCodeName(settings, state.Number());
}

// The halts and awaited signals of a state, ahead of its code, for the simulator; the engine
// skips them with the constant-false test.
void PrintSimulationLists(std::ostream &out, const State &state) {
    int halts = state.Haltset().Length(), awaited = state.Awaited().Length();
    PrintTestAndJump(out, Rank(FalseActionIndex), halts + awaited + 2);
    Separator(out);
    for (const IndexList *list : {&state.Haltset(), &state.Awaited()}) {
        Entry(out, list->Length());
        Separator(out);
        IndexListIterator next(*list);
        while (Index *i = next()) {
            Entry(out, i->Value());
            Separator(out);
        }
    }
}

// Overwrites bytes of the written output in place, then goes on at its end.
void ChangeFile(std::ostream &out, std::streampos position, const char *text) {
    out.flush();
    std::streampos end = out.tellp();
    out.seekp(position);
    if (out.fail()) CannotLseekTheOutputFile_Syst();
    out << text;
    out.flush();
    out.seekp(end);
    if (out.fail()) CannotLseekTheOutputFile_Syst();
}

// Every entry of the module's arrays is an action number, a jump, a state or a sub-dag number:
// when all of them fit a byte, so does the index type.
void PossiblyChangeIndexType(std::ostream &out, const Settings &settings) {
    if (settings.simul || settings.inlineCode || indexTypePosition < 0) return;
    if (NumberOfUsefullActions > 255 || largestJumpValue > 255 || TheModulePointer->states > 255 || TheModulePointer->subDags > 255)
        return;
    ChangeFile(out, indexTypePosition, "char  ");
    Chars = 1;
}

void PrintCodeArray(std::ostream &out, const Settings &settings, const std::string &name, int count,
                    const char *separator, std::string (*codeName)(const Settings &, int)) {
    const std::string element = settings.inlineCode ? P("states") : P("indextype") + "*";
    // In inline mode the arrays were declared extern ahead of the state functions.
    out << (settings.inlineCode ? "" : "static ") << element << " " << name << " [] = {";
    newline(out);
    if (count == 0) out << "(" << element << ")0 /* no-sub-dags */";
    for (int i = 0; i < count; ++i) out << (i ? separator : "") << codeName(settings, i);
    newline(out);
    out << "};";
    newline(out);
}

}  // namespace

void PrintState(State &state, std::ostream &out, const Settings &settings) {
    const std::string name = CodeName(settings, state);
    if (settings.inlineCode) {
        out << "static int " << name << " () {";
        newline(out);
        PrintInlineTree(out, state.Tree());
        // An open sub-dag's value is never used; it returns one all the same.
        if (state.IsOpenSubDag()) {
            out << "return 0;";
            newline(out);
        }
        out << "}";
        newline(out, 2);
        return;
    }
    entriesOnLine = 0;
    out << "static " << P("indextype") << " " << name << " [] = {";
    newline(out);
    if (settings.simul) PrintSimulationLists(out, state);
    PrintArrayTree(out, settings, state.Tree());
    // An open sub-dag ends in 0, which returns from its call. The entry after it keeps the
    // engine's last read (the entry after the 0 it stops on) inside the array.
    if (state.IsOpenSubDag()) out << (state.Tree().Length() ? "," : "") << "0,0";
    newline(out);
    out << "};";
    newline(out);
}

void PrintEngineLoopPredeclaration(std::ostream &out) {
    out << "static int " << P("engine") << "();";
    newline(out);
}

void PrintAutomatonActionMacros(std::ostream &out, const Settings &settings, bool firstModule) {
    std::string call = "(*" + P("PActionArray") + "[i])()";
    // The simulator checks the variables of each action just before it runs.
    if (settings.simul) call = "__CheckVariables(" + P("PCheckArray") + "[i]);" + call;
    if (!firstModule) {
        out << "#undef __BASIC_ACT";
        newline(out);
    }
    out << "#define __BASIC_ACT(i) " << call;
    newline(out);
    PrintTraceAction(out, firstModule, {"__ACT"}, false);
}

void PrintAutomatonGenericTest(std::ostream &out, const Settings &settings) {
    if (settings.inlineCode) return;
    const std::string cp = P("cp");
    // A test that reads a variable never written is false in simulation code.
    out << "#define " << P("GENERIC_TEST") << "(TEST) {if (" << (settings.simul ? "__VariablesDefined() && (TEST)" : "TEST")
        << ") " << cp << "++; else " << cp << " += *" << cp << ";}";
    newline(out);
}

void PrintIndexTypeDeclaration(std::ostream &out, const Settings &settings) {
    if (settings.inlineCode) {
        out << "typedef int (*" << P("states") << ")();";
    } else {
        out << "typedef unsigned ";
        out.flush();
        indexTypePosition = out.tellp();
        out << "short " << P("indextype") << ";";
    }
    newline(out);
}

void PrintStateArrayPredeclarations(std::ostream &out, const Settings &settings) {
    if (!settings.inlineCode) return;
    out << "extern " << P("states") << " " << StateCodeName(settings) << "[];";
    newline(out);
    out << "extern " << P("states") << " " << DagCodeName(settings) << "[];";
    newline(out);
}

void PrintAutomatonTables(std::ostream &out, const Settings &settings) {
    PossiblyChangeIndexType(out, settings);
    indexTypePosition = -1;
    PrintCodeArray(out, settings, DagCodeName(settings), TheModulePointer->subDags, ", ", DagCodeName);
    PrintCodeArray(out, settings, StateCodeName(settings), TheModulePointer->states, ",\n ", StateCodeName);
    newline(out);
    if (settings.inlineCode) {
        out << "static int " << P("cp") << " = " << TheModulePointer->initialState << ";";
        newline(out);
        return;
    }
    out << "static " << P("indextype") << "* " << P("cp") << " = "
        << StateCodeName(settings, TheModulePointer->initialState) << ";";
    newline(out, 2);
    PrintActions(out, settings);
    PrintActionArray(out, settings);
}

void PrintAutomatonReaction(std::ostream &out, const Settings &settings) {
    const std::string cp = P("cp");
    out << "/* AUTOMATON ENGINE */";
    newline(out, 2);
    if (!settings.inlineCode) {
        out << "static int " << P("engine") << " () {\n";
        out << "register " << P("indextype") << " x;\n";
        out << "while ((x = *(" << cp << "++))) {\n";
        out << "__ACT(x);\n";
        out << "}\n";
        out << "return *" << cp << ";\n";
        out << "}\n";
        newline(out);
    }
    out << "int " << TheModulePointer->name << " () {";
    newline(out);
    if (!settings.inlineCode) {
        out << "int x;";
        newline(out, 2);
    }
    if (TableCount(TheModulePointer->execs)) {
        out << P("_reset_exec") << "();";
        newline(out);
    }
    if (settings.simul) {
        out << "__ResetModuleEntryBeforeReaction();";
        newline(out);
        PrintListUpdateCallBeforeReaction(out);
    }
    if (settings.inlineCode) {
        out << cp << " = " << StateCodeName(settings) << "[" << cp << "]();";
    } else {
        out << "x = " << P("engine") << "();";
        newline(out);
        if (settings.simul) {
            // The signals the leaf emitted follow the number of the next state.
            out << cp << "++;";
            newline(out);
            out << "__ListCopy(" << P("EmittedList") << ",&" << cp << ");";
            newline(out);
        }
        out << cp << " = " << StateCodeName(settings) << "[x]" << (settings.simul ? "+2" : "") << ";";
    }
    newline(out);
    if (settings.simul) {
        out << "__ResetModuleEntryAfterReaction();";
        newline(out);
        out << P("ModuleData") << ".state = x;";
        newline(out);
        PrintSimulationListCopies(out);
        PrintListUpdateCallAfterReaction(out);
    }
    out << P("_reset_input") << "();";
    newline(out);
    // 1 while the program lives, 0 once it reached its sink; without a sink it never ends.
    out << "return ";
    if (TheModulePointer->sinkState < 0 || TheModulePointer->sinkState == TheModulePointer->initialState) out << "1";
    else out << (settings.inlineCode ? cp : std::string("x")) << "!=" << TheModulePointer->sinkState;
    out << ";";
    newline(out);
    out << "}";
    newline(out);
}

void PrintCodePointerReset(std::ostream &out, const Settings &settings) {
    out << P("cp") << " = ";
    if (settings.inlineCode) out << TheModulePointer->initialState;
    else out << StateCodeName(settings, TheModulePointer->initialState) << (settings.simul ? "+2" : "");
    out << ";";
    newline(out);
}

void PrintSimulationListCopies(std::ostream &out) {
    for (const char *list : {"HaltList", "AwaitedList"}) {
        out << "__ListCopy(" << P(list) << ",&" << P("cp") << ");";
        newline(out);
    }
}

void PrintCodeSize(const Settings &settings) {
    if (!settings.size) return;
    if (settings.inlineCode) AutomatonSize_Trace(TheModulePointer->states, NumberOfUsefullActions);
    else if (Chars) CodeSizeInChar_Trace(TheModulePointer->states, NumberOfUsefullActions, entryCount);
    else CodeSizeInShort_Trace(TheModulePointer->states, NumberOfUsefullActions, entryCount);
}

void ResetCodeSizeCounters() {
    Chars = 0;
    entryCount = 0;
}
