// What the lc reader builds of one module, and the actions the grammar calls.
#pragma once

#include <unordered_map>

#include "support/instance.h"
#include "support/lexer.h"
#include "tessil/pragma_list.h"

// One signal line of the lc, as read.
struct SignalDeclaration {
    enum Kind { None, Input, Output, InputOutput, Sensor, Local, Trap, Return };
    int number = -1;
    Kind kind = None;
    const char *name = nullptr;
    int inputAction = -1, outputAction = -1;
    bool single = false, multiple = false;
    int variable = -1, resetAction = -1;
    int preVariable = -1, preReset = -1, preUpdate = -1;
    int boolVariable = -1, boolReset = -1;
    int previous = -1;
    PragmaList pragmas;
};

struct Exec {
    int first, second;
    int start = -1, kill = -1, ret = -1, suspend = -1, activate = -1;
    PragmaList pragmas;
};

extern const char *ModuleName;
extern int NumberOfInstances, RootInstanceNum;
extern int NumberOfSignals;
// Tables indexed by entry number. The counts are what the input declares, so an entry exists
// once its line is read (or, indexed, from then on; a number no line gives reads as null or 0).
template <class T> using TableByNumber = std::unordered_map<int, T>;
extern TableByNumber<SignalDeclaration *> &SignalTable;
extern int NumberOfExecs;
extern TableByNumber<Exec *> &ExecTable;
extern int NumberOfActions;
extern TableByNumber<int> ActionRankTable;
extern int NumberOfPauses;
extern int NumberOfStatements, StartpointNum, RootNum, CurrentStatementNum;
extern int NumberOfGoloops, CurrentGoloopIndex;
extern int *GoloopNumArray;
extern int ActionsFlag;

Instance *InstanceOfNum(int n);
Exec *ExecOfNum(int n);

bool CorrectVersionNumber(const char *word);
void CheckHeader(const char *word);
// zmblic -noic8 writes the ic7 dialect, which tolk binds under the same header: the lexer notes
// the words only that dialect writes (a "%previous:" pragma, "halts:"), and an error of such a
// module is reported as the dialect brame does not read, once per module.
void NoteIc7Word();
// Whether the module being read showed the ic7 dialect; the first call reports it.
bool Ic7Module(bool &firstReport);
// A module starts and ends: the lexer's echo of its declarations is switched on and off.
void StartModule(LineLexer &lexer, const char *name);
void EndModule(LineLexer &lexer);

// Range checks of the numbers read: a bad one is reported as a syntax error (false returned).
bool CheckNumber(int n, int count, const char *what);
// A line whose number an earlier line of its table gave: a syntax error (false returned).
bool CheckFresh(bool given, int n, const char *what);

// A variable's pragma naming the signal whose value, previous value or presence the variable holds
// (as the pragma reader read text) gives a signal of the module in decimal, a valued one for a value,
// once per variable; otherwise a syntax error, false. Several variables may name one signal: the
// binder writes one per instance that declares it. StartVariables takes the signal table read
// before; NextVariable comes after each variable's pragmas.
void StartVariables();
void NextVariable();
bool VariablePragmaFits(const Pragma &pragma, const char *text);

// Deletes what the tables of the module just written hold.
void FreeReaderTables();
// The signal declarations, once the module's signals are made of them: the circuit is built
// without them.
void FreeSignalDeclarations();

void CreateInstanceTable(int count, int root);
void StoreInstance(int n, Instance *instance);
void CreateSignalTable(int count);
void CreateExecTable(int count);
void CreateActionRankTable(int count);
void CreateStatementTable(int count);
void CreateGoloopNumArray(int count);
// At the end of the statements: the goloop count becomes the number read, and the goloop sets
// are sized for it.
void EndStatements();

// Signal lines; in sc6 the parser writes them itself.
void StartSignal(int n);
void SetCurrentSignalKind(SignalDeclaration::Kind kind, const char *name, int first, int second);
void SetCurrentSignalPure();
// A valued signal other than a sensor needs its reset action; otherwise a syntax error, false.
bool CheckResetAction(int action);
void SetCurrentSignalSingle(int a, int b, int c, int d, int e);
void SetCurrentSignalMultiple(int a, int b, int c, int d, int e, int combine);
void SetCurrentSignalBool(int a, int b);
void SetCurrentSignalPreviousSignalNum(int p);
void SetCurrentSignalPragmaList(PragmaList *pragmas);
void EndSignalSection(LineLexer &lexer);
void FlushPendingSignalText();

void StoreExec(int n, int first, int second, PragmaList *pragmas);
// start: 0, kill: 1, suspend: 2, activate: 3, return: 4
void SetExecAction(int exec, int kind, int action);

void StatementsHeader(int count, int startpoint, int goloops);
void AddGoloop(int statement);
void RunLeft(const char *module, const PragmaList &pragmas);
