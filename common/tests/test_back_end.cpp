/*
 * Runs the object-code reader over text held in memory and logs the steps a program would take for
 * each module. Parse and ParseSideBySide build their readers from the current globals, pass them
 * to ReadModules, which takes each module through declarations, body and end, and return 0 when
 * the input was read whole. The log, callbacks and flags are shared and outlive a call, so a test
 * resets first, sets what it needs, then parses and looks at the log. Of the message hooks at the
 * bottom, three add a line to that log.
 */
#include "common/tests/test_back_end.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "common/action_tree.h"
#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "common/reader.h"

// Leaks kept: what the reader made for a module it stopped in at an error (the module, its names
// and pragmas) stays, as in the programs, where the error ends the run; every test that reads
// through here keeps it too.

namespace test_back_end {
std::vector<std::string> log;
std::vector<std::string> accepted;
std::vector<std::string> names;
std::function<void()> onTables;
std::function<void()> onEngine;
std::function<void(const State &)> onState;
bool AcceptSubDags = false;
bool CountLocalEmitted = false;
unsigned EquationPragmaKinds = ~0u;

// Recursive: the node's own actions come first, each with a space after it, then its ending.
// Actions 1 and 2 followed by new state 3 give "1 2 <3>".
std::string DescribeTree(const ActionTree &tree) {
    std::ostringstream text;
    IndexListIterator next(tree.Actions());
    while (Index *a = next()) text << a->Value() << " ";
    if (tree.IsLinearActionTree()) {
        text << ".";
    } else if (tree.IsNewState() || tree.IsNewClosedDag() || tree.IsNewOpenDag()) {
        // One cast serves all three leaf kinds, so closed and open dags must derive from NewState
        // as well.
        int n = static_cast<const NewState &>(tree).Number();
        if (tree.IsNewState()) text << "<" << n << ">";
        if (tree.IsNewClosedDag()) text << "[" << n << "]";
        if (tree.IsNewOpenDag()) {
            text << "{" << n << "}";
            if (auto c = static_cast<const NewOpenDag &>(tree).Continuation()) text << " " << DescribeTree(*c);
        }
    } else {
        // Whatever is left must be a test with both branches present; only its continuation may be
        // null. Test 4 that leads to state 1 or state 2 reads "4?(<1>|<2>)".
        auto &test = static_cast<const OpenTest &>(tree);
        text << test.Test().Value() << (tree.IsClosedTest() ? "!(" : "?(") << DescribeTree(*test.Then()) << "|"
             << DescribeTree(*test.Else()) << ")";
        if (test.Continuation()) text << " " << DescribeTree(*test.Continuation());
    }
    return text.str();
}

// Dropping the callbacks matters because they may hold references to locals of a test that has
// ended.
void Reset() {
    log.clear();
    names.clear();
    accepted = {"ssc5:"};
    onTables = nullptr;
    onEngine = nullptr;
    onState = nullptr;
}

namespace {

// Logs each state.
class LogSink : public StateSink {
public:
    void TakeState(State &state) override {
        const char *kind = state.IsOpenSubDag() ? "open dag " : state.IsClosedSubDag() ? "closed dag " : "state ";
        log.push_back(kind + std::to_string(state.Number()) + " (" + std::to_string(state.Tree().Length()) +
                      "): " + DescribeTree(state.Tree()));
        // Called after the line is logged, so the callback finds its own state as the last entry.
        if (onState) onState(state);
    }
};

// The three flags are copied here, so they must be set before parsing starts, while the accepted
// headers are looked up each time the reader asks about a word.
ReaderSettings LoggedSettings() {
    ReaderSettings settings;
    settings.header = [](const char *word) {
        // Logged before the lookup, so a refused word shows up too.
        log.push_back(std::string("CheckVersion ") + word);
        for (const std::string &h : accepted)
            if (h == word) return h == "casc5:" ? ReaderSettings::Header::Cascade : ReaderSettings::Header::Module;
        return ReaderSettings::Header::Refused;
    };
    settings.acceptSubDags = AcceptSubDags;
    settings.equationPragmaKinds = EquationPragmaKinds;
    settings.countLocalEmitted = CountLocalEmitted;
    return settings;
}

// Takes the parts of each module in turn, as a program does.
void ReadModules(ObjectCodeReader &reader) {
    LogSink sink;
    while (Module *module = reader.NextModule()) {
        names.push_back(module->name);
        log.push_back(module->cascade ? "PrintCascadeHeader" : "PrintHeader");
        // A failure here ends the whole loop: EndModule is not called and later modules of this
        // input are not visited.
        if (!reader.ReadDeclarations()) break;
        if (!module->cascade) {
            log.push_back("PrintTabulatedObjects");
            if (onTables) onTables();
        }
        switch (reader.ReadBody(sink)) {
        case ObjectCodeReader::Body::Engine:
            log.push_back("PrintEngine");
            if (onEngine) onEngine();
            break;
        case ObjectCodeReader::Body::Statements:
            log.push_back("PrintEngine");
            if (onEngine) onEngine();
            log.push_back("PrintFooter");
            // Statements get their footer line here; the other bodies get one only if EndModule
            // returns true.
            break;
        case ObjectCodeReader::Body::Cascade:
            log.push_back("PrintCascCode");
            break;
        case ObjectCodeReader::Body::None:
            break;
        }
        if (reader.EndModule()) log.push_back("PrintFooter");
    }
}

}  // namespace

int Parse(const std::string &text) {
    // Whatever test runs first: the keywords must be known before any text is read.
    static bool keywords = (InitializeLexicalAnalyzer(), true);
    (void)keywords;
    FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    // Declared outside the block so that the result survives the reader, which must be gone before
    // its stream is closed.
    bool whole;
    {
        ObjectCodeReader reader(LoggedSettings(), input, "test");
        ReadModules(reader);
        whole = reader.ReadToEnd();
    }
    std::fclose(input);
    return whole ? 0 : 1;
}

int ParseSideBySide(const std::vector<std::string> &texts) {
    static bool keywords = (InitializeLexicalAnalyzer(), true);
    (void)keywords;
    // The streams read straight from these strings, so the copies must neither move nor change
    // until the streams are closed.
    std::vector<std::string> copies = texts;
    std::vector<FILE *> inputs;
    for (std::string &text : copies) inputs.push_back(fmemopen(text.data(), text.size(), "r"));
    bool whole = true;
    {
        const ReaderSettings settings = LoggedSettings();
        std::vector<std::unique_ptr<ObjectCodeReader>> readers;
        for (FILE *input : inputs) readers.push_back(std::make_unique<ObjectCodeReader>(settings, input, "test"));
        for (auto reader = readers.rbegin(); reader != readers.rend(); ++reader) {
            ReadModules(**reader);
            // Once one input has fallen short, ReadToEnd is no longer called for the rest, though
            // their modules are still read and logged.
            whole = whole && (*reader)->ReadToEnd();
        }
    }
    for (FILE *input : inputs) std::fclose(input);
    return whole ? 0 : 1;
}
}  // namespace test_back_end

using namespace test_back_end;

// This returns to the reader instead of ending the run, so a test can check the log afterwards.
void BadVersion_Fatal() { log.push_back("BadVersion"); }
void CannotHandleSubDags_Fatal() { log.push_back("CannotHandleSubDags"); }
void SyntaxError_Syntax(const char *, int, const char *) {}
void ProducingCodeForModule_Verb(const char *) {}
void CannotOpenInputFile_Syst(const char *) {}
void CannotOpenOutputFile_Syst(const char *) {}
void BadOptionB_Syst() {}
void BadOptionD_Syst() {}
void UnknownOption_Warn(const char *word) { log.push_back(std::string("UnknownOption ") + word); }
void outOfStore_Syst() {}
void PrintAllMessages(std::ostream &) {}
