#include "common/tests/test_back_end.h"

#include <cstdio>
#include <sstream>

#include "common/action_tree.h"
#include "common/back_end.h"
#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "common/reader.h"

// Leaks kept: the object-code reader keeps the modules, names and pragmas it reads for the whole
// run; every test that parses through here keeps them too.

namespace test_back_end {
std::vector<std::string> log;
std::vector<std::string> accepted;
std::function<void()> onTables;
std::function<void()> onEngine;
std::function<void(const State &)> onState;

std::string DescribeTree(const ActionTree &tree) {
    std::ostringstream text;
    IndexListIterator next(tree.Actions());
    while (Index *a = next()) text << a->Value() << " ";
    if (tree.IsLinearActionTree()) {
        text << ".";
    } else if (tree.IsNewState() || tree.IsNewClosedDag() || tree.IsNewOpenDag()) {
        int n = static_cast<const NewState &>(tree).Number();
        if (tree.IsNewState()) text << "<" << n << ">";
        if (tree.IsNewClosedDag()) text << "[" << n << "]";
        if (tree.IsNewOpenDag()) {
            text << "{" << n << "}";
            if (auto c = static_cast<const NewOpenDag &>(tree).Continuation()) text << " " << DescribeTree(*c);
        }
    } else {
        auto &test = static_cast<const OpenTest &>(tree);
        text << test.Test().Value() << (tree.IsClosedTest() ? "!(" : "?(") << DescribeTree(*test.Then()) << "|"
             << DescribeTree(*test.Else()) << ")";
        if (test.Continuation()) text << " " << DescribeTree(*test.Continuation());
    }
    return text.str();
}

void Reset() {
    log.clear();
    accepted = {"ssc5:"};
    onTables = nullptr;
    onEngine = nullptr;
    onState = nullptr;
}

namespace {

// Logs each call the reader makes.
class LogBackEnd : public BackEnd {
public:
    int CheckVersion(char *header) override {
        log.push_back(std::string("CheckVersion ") + header);
        InCascFlag = std::string(header) == "casc5:";
        for (const std::string &h : accepted)
            if (h == header) return 1;
        return 0;
    }
    void PrintHeader(std::ostream &) override { log.push_back("PrintHeader"); }
    void PrintCascadeHeader(std::ostream &) override { log.push_back("PrintCascadeHeader"); }
    void PrintTabulatedObjects(std::ostream &) override {
        log.push_back("PrintTabulatedObjects");
        if (onTables) onTables();
    }
    void ProcessState(State &state, std::ostream &) override {
        const char *kind = state.IsOpenSubDag() ? "open dag " : state.IsClosedSubDag() ? "closed dag " : "state ";
        log.push_back(kind + std::to_string(state.Number()) + " (" + std::to_string(state.Tree().Length()) +
                      "): " + DescribeTree(state.Tree()));
        if (onState) onState(state);
    }
    void PrintEngine(std::ostream &) override {
        log.push_back("PrintEngine");
        if (onEngine) onEngine();
    }
    void PrintCascCode(std::ostream &) override { log.push_back("PrintCascCode"); }
    void PrintFooter(std::ostream &) override { log.push_back("PrintFooter"); }
};

}  // namespace

int Parse(const std::string &text) {
    // Whatever test runs first: the keywords must be known before any text is read.
    static bool keywords = (InitializeLexicalAnalyzer(), true);
    (void)keywords;
    static std::ostringstream sink;
    MainOutputStream = &sink;
    FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    ObjectCodeInput = input;
    LineNumber = 1;
    ResetObjectCodeLexer();
    delete TakeCurrentPragmaList();  // pragmas an earlier parse that failed left waiting for an item
    LogBackEnd backEnd;
    int result = ObjectCodeParse(backEnd);
    ResetObjectCodeLexer();
    ObjectCodeInput = nullptr;
    std::fclose(input);
    return result;
}
}  // namespace test_back_end

using namespace test_back_end;

void BadVersion_Fatal() { log.push_back("BadVersion"); }
void CannotHandleSubDags_Fatal() { log.push_back("CannotHandleSubDags"); }
void UnsupportedBody_Fatal(const char *kind) { log.push_back(std::string("Unsupported ") + kind); }
void SyntaxError_Syntax(const char *, int, const char *) {}
void ProducingCodeForModule_Verb(const char *) {}
void CannotOpenInputFile_Syst(const char *) {}
void CannotOpenOutputFile_Syst(const char *) {}
void BadOptionB_Syst() {}
void BadOptionD_Syst() {}
void outOfStore_Syst() {}
void PrintAllMessages(std::ostream &) {}
