// The sc reader: what the grammar hands to its builders, and the reader object itself.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "causality/vetch.h"
#include "tessil/pragma.h"
#include "tessil/table_rows.h"

namespace vetch {

struct Literal {
    bool negative;
    const char *net;
};
// A net expression: one literal, a two-operand form of sc5_2, or a literal list.
struct NetExpression {
    enum Form { Single, And2, AndNot2, AndList, OrList };
    int form = Single;
    std::vector<Literal> literals;
};
struct Channel {
    int kind = PureChannel;
    const char *variable = nullptr;
    const char *combine = nullptr;
};
struct SignalForm {
    int direction = 0;
    const char *name = nullptr;
    const char *in = nullptr, *out = nullptr;
    Channel channel;
    const char *boolVariable = nullptr;
};
struct ActionForm {
    int kind = 0;
    const char *word = nullptr;   // signal, variable or index
    WordList refs;
    std::vector<std::unique_ptr<Expression>> expressions;
};
struct NetForm {
    int kind = Wire;
    bool selectroot = false;
    const char *signal = nullptr, *word = nullptr;
    std::unique_ptr<WordList> access;
    std::unique_ptr<NetExpression> expression;
    int initial = 0;           // registers
    const char *halt = nullptr;
};

// One reading of an sc module: the lexer, the echo of the declarations into the header file and
// the builders the grammar's actions call, with the state they share while the module is read.
class ScReader {
 public:
    // The declarations go to header (none: not copied); the settings say whether the echo is
    // wanted (not with -s) and which pragmas give source points (with -cycles).
    ScReader(const Settings &settings, FILE *input, FILE *header);
    // Reads one module and hands its network over. Ends the run on an error.
    ScNetwork *Read();

    // The next token; a word's interned text goes to *text.
    int Lex(const char **text);
    [[noreturn]] void SyntaxError(const char *text);
    int Format() const { return format_; }
    void SetFormat(int format) { format_ = format; }

    // Builders called by the grammar's actions.
    void NewModule(const char *name);
    void SetInstances(const char *count, const char *root);
    void EndInstances();
    void AddInstance(const char *number, const char *module, const char *father, const char *dir,
                     const char *file, WordList *pragmas);
    // A table row's number, as soon as it is read: within the table's count, and given once.
    void Row(const char *number);
    void SetTypes(const char *count);
    void AddType(const char *number, const char *name, WordList *pragmas);
    void EndTypes();
    void SetSignalNumber(const char *count);
    void AddSignal(const char *number, SignalForm *form, WordList *pragmas);
    void EndSignals();
    void SetImplicationNumber(const char *count);
    void EndImplications();
    void AddImplication(const char *first, const char *second, WordList *pragmas);
    void SetExclusionNumber(const char *count);
    void EndExclusions();
    void AddExclusion(WordList *signals, WordList *pragmas);
    void SetVariables(const char *count);
    void AddVariable(const char *number, const char *type, WordList *pragmas);
    void EndVariables();
    void SetExecs(const char *count);
    void EndExecs();
    void AddExec(const char *number, const char *signal, WordList *refs,
                 std::vector<std::unique_ptr<Expression>> *args);
    void SetActions(const char *count);
    void AddAction(const char *number, ActionForm *form, WordList *pragmas);
    void EndActions();
    void SetHaltNumber(const char *count);
    void EndHalts();
    void AddHalt(WordList *pragmas);
    void SetNetNumber(const char *count, const char *registers);
    void EndNets();
    void AddNet(const char *number, const char *name, NetForm *form, WordList *pragmas);
    void CheckExpressionFormat(const NetExpression *expression);

 private:
    // The lexer.
    void BuildKeywords();
    void FlushEcho();
    int Next();
    int Peek();
    void Take(int c);
    void CheckPlainNumber(const char *digits);
    int RawToken();
    [[noreturn]] void SyntaxErrorAt(int line, const std::string &text, const char *token);
    // The checks of counts and rows.
    int Count(const char *word);
    void CheckCount(const char *section, int declared, std::size_t rows);
    void CheckVariablePragma();
    // What the builders share.
    void VariablesOf(const Expression &expression, WordList *out);
    std::unique_ptr<WordList> SortedVariables(const std::vector<std::unique_ptr<Expression>> &expressions);
    void AddNetEntry(int index, const WordList &pragmas);
    Vzz_Vertex Vertex(const char *name);
    Vzz_Vertex Mention(const char *name);
    Vzz_Vertex Buffer(Vzz_Vertex vertex);
    Vzz_CsStruct *Cover(const NetExpression &expression, bool bufferRule);

    const Settings &settings_;
    const char *fileName_;  // none for standard input
    FILE *input_;
    // The input is read in blocks: the lexer takes and looks at its characters here.
    std::vector<char> block_;
    std::size_t at_ = 0, end_ = 0;
    bool Fill();
    FILE *header_;
    int line_ = 1;
    int pragmaLine_ = 1;  // the line of the last pragma read
    bool echo_ = false;
    bool skipSection_ = false;
    // Set while the variables are read: each pragma is checked as it is read, at its line.
    bool readingVariables_ = false;
    VariablePragmaCheck variablePragmas_;
    std::string token_;
    std::unordered_map<std::string, int> keywords_;
    // What the lexer echoes waits here until the token it belongs to is known: the word "nets" is
    // taken back when it turns out to be the keyword that ends the echo.
    std::string echoText_;
    int format_ = Sc6Format;
    int root_ = 0;

    ScNetwork *network_ = nullptr;
    __ModuleEntry *record_ = nullptr;
    // The declared count of the section being read; its rows wait in vectors, and its table is made
    // at the section's end, when the count has matched them.
    int declared_ = 0;
    tessil::TableRows tableRows_;
    int haltListIndex_ = 0;
    std::vector<__InstanceEntry> instanceRows_;
    std::vector<__SignalEntry> signalRows_;
    std::vector<__ImplicationEntry> implicationRows_;
    std::vector<__ExclusionEntry> exclusionRows_;
    std::vector<__HaltEntry> haltRows_;
    std::vector<std::pair<int, __NetEntry>> netRows_;
    std::vector<int> netNumbers_;
    int typeRows_ = 0, variableRows_ = 0, execRows_ = 0, actionRows_ = 0, registerRows_ = 0, declaredRegisters_ = 0;
    bool reorderOnRead_ = false;  // the kit reorders the variables (-sift), off while the module is read
    std::vector<__InputEntry> inputEntries_;
    // The nets expressions name, each with the line of its first mention, in the order first met.
    std::vector<std::pair<Vzz_Vertex, int>> netMentions_;
    Vzz_VertexSet mentioned_{nullptr};
    std::unordered_map<const char *, ExecInfo> execTable_;
    Vzz_VertexSet netDefined_{nullptr};
    std::size_t netsDefined_ = 0;
};

}  // namespace vetch
