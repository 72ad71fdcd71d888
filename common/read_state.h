// The state of one read of object code, which the grammar's actions read and change, and the
// parts of a module the grammar has come to, which the reader hands its caller one at a time.
// Private to the reader (reader.cpp and grammar.y).
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/action.h"
#include "common/action_tree.h"
#include "common/equation.h"
#include "common/lexer.h"
#include "common/reader.h"

// Highest predefined number of each kind of table: types, constants, functions, procedures.
enum { LastPredefinedType = 4, LastPredefinedConstant = 1, LastPredefinedFunction = 51,
       LastPredefinedProcedure = 4 };

// Checks every index of the module's declarations and actions against its table once the
// tables are read; on the first bad one, sets the text that names it and returns false.
bool CheckModuleReferences(const char *&what);

/* A sub-dag line that ends in "{j};" at its top level reads two ways: an open sub-dag whose last
   item calls open sub-dag j, or a sub-dag that goes on in sub-dag j to its end, as the automaton
   generator writes a reference to a sub-dag that refers to others in turn. Sub-dag j's own kind
   tells which, so the line takes that kind; while j is not read yet, the line waits with its
   parts, and is built and handed on when j is. */
struct WaitingDag {
    int number;              // of the line
    ActionTreeList *items;   // its open items before the call (null: none)
    IndexList *actions;      // run just before the call
    int target;              // the sub-dag called
    PragmaList *pragmas;     // of the call
    ListSet *set;            // the line's lists, which the call gathers
};

struct ReadState {
    ReadState(const ReaderSettings &settings, FILE *input, const char *name)
        : settings(settings), lexer(input, name) {}
    ~ReadState();
    ReadState(const ReadState &) = delete;
    ReadState &operator=(const ReadState &) = delete;

    const ReaderSettings &settings;
    ObjectCodeLexer lexer;

    // The parts of a module the grammar has come to and the caller has not taken yet, in order,
    // with the syntax errors met after them (the texts in errors), which are reported once the
    // caller has taken the parts before: what the caller writes of a part comes before them, as
    // the part comes before them in the input.
    enum class Part { Named, Declared, Engine, Statements, Cascade, End, EndWithFooter, Error };
    std::deque<Part> parts;
    std::deque<std::string> errors;
    // The module ended and is freed before the next one is read; whether the parser had read the
    // token after it then (whose text the module's store keeps).
    bool ended = false;
    bool lookAheadText = false;
    // Where the current state or sub-dag goes (null outside a body).
    StateSink *sink = nullptr;

    // The input.
    std::string lastHeader;  // of the latest module of the input
    bool lastSequential = false;
    bool moduleInInput = false;    // the input has begun a module
    bool skipToEndmodule = false;  // the rest of the module is read and dropped (lc statements)
    bool silentError = false;      // the input ended while skipping: no report

    // The module's header, kept until the module is named.
    bool sequential = false;
    bool cascade = false;

    // Whether the module's signal and halt tables are declared yet: a pragma's signal or halt
    // number is checked from then on (a variable's haltset comes before the halts).
    bool signalsDeclared = false;
    bool haltsDeclared = false;
    // The halts named by pragmas before the halt table (a variable's haltset).
    std::vector<int> earlyHalts;
    // The signal a variable's pragma names, checked as the lexer reads the pragma.
    VariablePragmaCheck variablePragmas;
    // The pragmas read up to the number of the variable row being read: its pragmas follow its type.
    long pragmasBeforeVariable = 0;
    // The line of the last row's number: a row refused once its pragmas are read (the look-ahead
    // then stands on a later line) is refused at its own line.
    int rowLine = 0;
    // The declared actions come before the predefined ones the reader adds.
    int declaredActions = 0;

    // Equations. The wires the equation being read uses (null outside the equations), in one array
    // reused from equation to equation.
    std::vector<int> usedWires;
    std::vector<int> *usedWireList = nullptr;
    int equationHasTests = 0;
    int singleWireInput = 0;
    int registerRank = 0;
    // The operands of the equation being read, and the same packed.
    std::vector<EquationTerm> terms;
    std::vector<int> packedOperands;
    // The equation whose line is being read, and the first register's number: a wire or action
    // equation reads only equations above it and registers, as the sorter writes them.
    int equationBeingRead = -1;
    int firstRegisterEquation = 0;
    int equationCount = 0;

    // Automaton bodies.
    bool dagsSectionRead = false;
    std::map<int, int> readDags;                // number -> 1 when open, 0 when closed, -1 while waiting
    std::vector<std::pair<int, int>> dagCalls;  // calls of sub-dags not read yet: number, open
    std::set<int> readStates;
    int largestDagStateCall = -1;  // states named by sub-dags, read before the states section
    std::multimap<int, WaitingDag> waitingDags;  // by the sub-dag they wait for
    WaitingDag *tailCall = nullptr;              // the call that ends the line being read
    int currentSubDag = -1;                      // the sub-dag being read
    // The pragma set the actions of the current path fill, and the awaited pragma of the latest
    // leaf.
    ListSet *listSet = nullptr;
    Pragma *awaitedPragma = nullptr;

    // Steps of the grammar (grammar.y).
    void Error(const char *text);
    // Reports the errors before the next part the caller has not taken.
    void ReportErrors();
    void ModuleStart(char *header, bool sequential);
    void ModuleName(char *name);
    void ModuleEnd(bool footer, bool lookAheadText);
    // Frees the module that ended.
    void ReleaseModule();
    void ResetAutomaton();
    void ForgetWaitingDags();
    bool NoteStateCall(int number);
    bool NoteDagCall(int number, int open);
    bool DagCallsFit();
    void ForgetAwaitedPragma();
    void TakeAwaitedPragma(PragmaList &pragmas);
    void EndBranch();
    // For an action number met in automaton code: adds what the action does to the current pragma
    // set unless it is ignored; returns whether it is ignored.
    int ProcessActionIndex(int n);
    void HandOn(State *state);
    void ProcessTree(State *state);
    void WriteTailCallDag(WaitingDag first, int open);
    void EndTailCallDag();
    void DagLineRead(int number, int open);
    void StartActions(int count);
    void StartEquation(int number);
    EquationArgument ReadArgument(int op);
    bool NamesValue(const EquationTable &table, int number) const;
    bool EquationReferencesFit(const EquationTable &table) const;
    PragmaList *KeptEquationPragmas(PragmaList *pragmas) const;
    // Null when the numbers of the pragmas fit their tables, else what does not.
    const char *PragmaNumbersMisfit(const PragmaList &pragmas);
    const char *PragmaNumbersMisfit(const Pragma &pragma);
    bool EarlyHaltsFit();
};

// The grammar's push parser (grammar.y): gives it the next token of the input; 0 once the input
// is read whole, 1 when the parse stopped at an error, YYPUSH_MORE when it takes more.
struct ocpstate;
int PushNextToken(ReadState &r, ocpstate *parser);
