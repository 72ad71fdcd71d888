/*
 * Writes the automaton one state or dag at a time as indented text: a heading, then the tree of
 * actions, tests and transitions. DumpState prints the headings and hands the tree to PrintTree,
 * which pops steps from a stack of its own; PrintLeaf and PrintTest write their part and push what
 * must follow. The margin and the width of the current line live in the layout functions, not in
 * the arguments, so an IncrIndentation without its DecrIndentation would shift all later output. A
 * flag shared by the calls remembers whether the section title is out, and StartAutomatonDump
 * clears it between modules.
 */
#include "dobra/automaton_dump.h"

#include <string>
#include <vector>

#include "common/action.h"
#include "common/action_tree.h"
#include "common/frame.h"
#include "common/module.h"
#include "dobra/actions_dump.h"
#include "dobra/layout.h"
#include "dobra/names.h"
#include "dobra/options.h"

namespace dobra {

namespace {

// Set once a dag or state numbered 0 has been dumped. A state 0 that finds it set follows the
// dags, which is how DumpState knows to write the 3.2 title.
bool AutomatonHeaderPrinted = false;

// What is left to write of a tree: a subtree, a margin move, or the lines that close a branch of a
// test. Trees nest and chain as deep as the automaton (a continuation after every test), so the
// walk keeps its own stack.
struct Step {
    // Only Tree steps carry a pointer; the other kinds are pushed with nullptr, so the tree field
    // may be read for Tree alone.
    enum What { Tree, Indent, Dedent, Else, End } what;
    const ActionTree *tree;
};

// A null branch and a branch without content count alike, so PrintTest writes neither "then" nor
// "else" for them.
bool IsEmpty(const ActionTree *tree) { return !tree || IsEmptyActionTree(tree); }

void PrintActionList(std::ostream &out, const Options &options, const ActionTree &tree) {
    const IndexList &actions = tree.Actions();
    if (actions.Length() == 0) return;
    Indentation(out);
    IndexListIterator next(actions);
    while (Index *index = next()) {
        const Action &a = *ActionOfIndex(*index);
        if (a.IsIgnored()) continue;
        // The width is announced before the text is written, so that a line can be broken ahead of
        // the name and not within it. It has to cover what the next lines write: the name, the
        // blank and the -names text.
        IncrLine(out, ActionLength(options, a));
        out << ActionName(a);
        PrintActionAuxiliary(out, options, a);
        out << ' ';
    }
    newline(out);
    ResetLine();
}

// The name of a list element, empty when it has none to show.
std::string EmittedName(const Index &signal) {
    const Signal &s = *SignalOfIndex(signal.Value());
    // An empty result makes PrintList pass over the signal, so only named outputs, locals and
    // exceptions appear.
    return (s.output || s.local || s.exception) && HasName(s) ? std::string(s.name) : std::string();
}
std::string TaskName(const Index &exec) { return ExecName(exec); }

void PrintList(std::ostream &out, const IndexList &list, const char *title, std::string (*name)(const Index &)) {
    // One column more than the title, for the opening parenthesis, so that wrapped lines start
    // under the first element: "killed: " has 8 characters and gives 9.
    const int width = int(std::string(title).size()) + 1;
    Indentation(out);
    out << "(" << title;
    IncrIndentation(width);
    IndexListIterator next(list);
    int remaining = list.Length();
    while (Index *element = next()) {
        // Counted down before the test for an empty name, so skipped elements count too; the last
        // element of the list gets no blank after it.
        --remaining;
        const std::string text = name(*element);
        if (text.empty()) continue;
        IncrLine(out, int(text.size()));
        out << text;
        if (remaining > 0) {
            IncrLine(out, 1);
            out << ' ';
        }
    }
    out << ")";
    newline(out);
    ResetLine();
    DecrIndentation(width);
}

// Serves the three kinds of leaf through NewState: a state, a closed dag and an open dag, whose
// jump is written as a gosub.
void PrintLeaf(std::ostream &out, const Options &options, const NewState &leaf, std::vector<Step> &stack) {
    PrintActionList(out, options, leaf);
    Indentation(out);
    out << (leaf.IsNewOpenDag() ? "gosub dag" : leaf.IsNewClosedDag() ? "goto dag" : "goto state") << ' '
        << leaf.Number();
    newline(out);
    // A gosub comes back, so what follows it is pushed for PrintTree to write next at the same
    // margin; a long chain of gosubs thus adds no call depth. The signal and task lists below are
    // written for the two goto forms only.
    if (leaf.IsNewOpenDag()) {
        if (const ActionTree *c = static_cast<const NewOpenDag &>(leaf).Continuation()) stack.push_back({Step::Tree, c});
        return;
    }
    auto list = [&](bool on, const IndexList &l, const char *title, std::string (*name)(const Index &)) {
        if (on && l.Length() > 0) PrintList(out, l, title, name);
    };
    list(options.emitted, leaf.Emitted(), "emitted: ", EmittedName);
    list(options.started, leaf.Started(), "started: ", TaskName);
    list(options.killed, leaf.Killed(), "killed: ", TaskName);
    list(options.suspended, leaf.Suspended(), "suspended: ", TaskName);
    list(options.activated, leaf.Activated(), "activated: ", TaskName);
}

void PrintTest(std::ostream &out, const Options &options, const OpenTest &test, std::vector<Step> &stack) {
    PrintActionList(out, options, test);
    Indentation(out);
    const Action &tested = *ActionOfIndex(test.Test());
    out << "if " << ActionName(tested);
    if (options.names) {
        // Only the last body contributes its text. The loop reads last->next at once, so a tested
        // action must have at least one body.
        const ActionBody *last = tested.First();
        while (last->next) last = last->next;
        out << BodyAuxiliaryText(*last);
    }
    // Pushed in reverse: then-branch, else-branch, "end;", continuation.
    if (test.Continuation()) stack.push_back({Step::Tree, test.Continuation()});
    stack.push_back({Step::End, nullptr});
    // These come off the stack as Else, Indent, the tree, Dedent; the Dedent lies under the tree,
    // so it waits for everything the tree pushes.
    if (!IsEmpty(test.Else())) {
        stack.push_back({Step::Dedent, nullptr});
        stack.push_back({Step::Tree, test.Else()});
        stack.push_back({Step::Indent, nullptr});
        stack.push_back({Step::Else, nullptr});
    }
    // Pushed last and so written first. With an empty then-branch the "if" line is left open here,
    // and the Else or End step that is popped next ends it.
    if (!IsEmpty(test.Then())) {
        out << " then";
        newline(out);
        ResetLine();
        stack.push_back({Step::Dedent, nullptr});
        stack.push_back({Step::Tree, test.Then()});
        stack.push_back({Step::Indent, nullptr});
    }
}

// For a test with both branches and a continuation the steps come out as Indent, then-tree,
// Dedent, Else, Indent, else-tree, Dedent, End, continuation. Whatever a subtree pushes lands
// above the steps already waiting, so it is finished before the enclosing branch closes.
void PrintTree(std::ostream &out, const Options &options, const ActionTree &root) {
    std::vector<Step> stack{{Step::Tree, &root}};
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        switch (step.what) {
        case Step::Indent: IncrIndentation(3); break;
        case Step::Dedent: DecrIndentation(3); break;
        case Step::Else:
        case Step::End:
            Indentation(out);
            out << (step.what == Step::Else ? " else" : "end;");
            newline(out);
            ResetLine();
            break;
        case Step::Tree: {
            const ActionTree &tree = *step.tree;
            // PrintLeaf and PrintTest write the node's own actions before anything else; a node of
            // another kind has just its action list to show.
            if (tree.IsNewState() || tree.IsNewOpenDag() || tree.IsNewClosedDag())
                PrintLeaf(out, options, static_cast<const NewState &>(tree), stack);
            else if (tree.IsOpenTest() || tree.IsClosedTest())
                PrintTest(out, options, static_cast<const OpenTest &>(tree), stack);
            else
                PrintActionList(out, options, tree);
            break;
        }
        }
    }
}

// Closes the verbatim block that DumpState opens under the same option; the two must stay paired.
void PutStateSeparator(std::ostream &out, const Options &options) {
    if (!options.latex) return;
    out << "\\end{verbatim}";
    newline(out);
    out << "\\medskip";
    newline(out);
}

}  // namespace

// Without this reset, number 0 of the next module would get no "3. Automaton" title.
void StartAutomatonDump() { AutomatonHeaderPrinted = false; }

void DumpState(const State &state, std::ostream &out, const Options &options) {
    if (options.onlyTables) return;
    // Number 0 starts a run of dags or of states. If dag 0 comes first it writes "3. Automaton"
    // and "3.1 Dags", and state 0 later adds "3.2 States"; if state 0 comes first, only "3.
    // Automaton" is written.
    if (state.Number() == 0) {
        const bool titled = AutomatonHeaderPrinted;
        if (!titled) {
            if (options.latex) {
                out << "\\bigskip";
                newline(out);
            }
            PrintSectionHeader(out, options, "3. Automaton");
        }
        if (state.IsSubDag()) PrintSectionHeader(out, options, "3.1 Dags");
        else if (titled) PrintSectionHeader(out, options, "3.2 States");
        AutomatonHeaderPrinted = true;
    }
    if (options.latex) out << "{\\bf ";
    out << (state.IsSubDag() ? "Dag" : "State") << ' ' << state.Number();
    IncrIndentation(3);
    if (options.latex) out << "}";
    if (options.halts) {
        out << ", " << "haltset: ";
        state.Haltset().Print(out, " ", nullptr, nullptr, 0);
    }
    // The verbatim block opens only after the heading, because LaTeX would print the bold command
    // literally inside it.
    if (options.latex) {
        newline(out);
        out << "\\medskip";
        newline(out);
        out << "\\begin{verbatim}";
    }
    newline(out);
    ResetLine();
    PrintTree(out, options, state.Tree());
    DecrIndentation(3);
    newline(out);
    PutStateSeparator(out, options);
}

}  // namespace dobra
