#include "common/tests/test_back_end.h"

#include <cstdio>
#include <sstream>

#include "common/action_tree.h"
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
    int result = ObjectCodeParse(HookBackEnd());
    ResetObjectCodeLexer();
    ObjectCodeInput = nullptr;
    std::fclose(input);
    return result;
}
}  // namespace test_back_end

using namespace test_back_end;

int CheckVersion(char *header) {
    log.push_back(std::string("CheckVersion ") + header);
    InCascFlag = std::string(header) == "casc5:";
    for (const std::string &h : accepted)
        if (h == header) return 1;
    return 0;
}
void BadVersion_Fatal() { log.push_back("BadVersion"); }
void PrintHeader(std::ostream &) { log.push_back("PrintHeader"); }
void PrintCascadeHeader(std::ostream &) { log.push_back("PrintCascadeHeader"); }
void PrintTabulatedObjects(std::ostream &) {
    log.push_back("PrintTabulatedObjects");
    if (onTables) onTables();
}
void PrintEngine(std::ostream &) {
    log.push_back("PrintEngine");
    if (onEngine) onEngine();
}
void PrintCascCode(std::ostream &) { log.push_back("PrintCascCode"); }
void PrintFooter(std::ostream &) { log.push_back("PrintFooter"); }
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

void State::Process(std::ostream &) {
    const char *kind = IsOpenSubDag() ? "open dag " : IsClosedSubDag() ? "closed dag " : "state ";
    log.push_back(kind + std::to_string(Number()) + " (" + std::to_string(Tree().Length()) + "): " +
                  DescribeTree(Tree()));
    if (onState) onState(*this);
}
