/*
 * Gathers one module of the intermediate code into global tables as its lines are parsed, then
 * hands it on for translation. StartModule releases the previous module and resets per-module
 * state; the Create functions take the declared counts, and the store and set functions fill
 * entries by number. A signal is built in steps through one shared pointer: StartSignal, then its
 * kind, then its value, since the value setters consult the kind. In sc6 the same calls also print
 * the signal lines, holding some text back until the next signal or the section's end. EndModule
 * translates what was gathered.
 */
#include "brame/reader.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <unordered_map>

#include "brame/goloop_set.h"
#include "brame/lc_lexer.h"
#include "brame/messages.h"
#include "brame/module.h"
#include "brame/settings.h"
#include "brame/signal.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

const char *ModuleName = nullptr;
int NumberOfInstances = 0, RootInstanceNum = 0;
// Instances by number, as their lines arrive: the count is only what the input declares.
// The tables, like every object of the last module, are left to the end of the run: never
// destroyed, so that what they hold stays reachable rather than freed one by one at exit.
static std::unordered_map<int, Instance *> &InstanceTable = *new std::unordered_map<int, Instance *>;
int NumberOfSignals = 0;
TableByNumber<SignalDeclaration *> &SignalTable = *new TableByNumber<SignalDeclaration *>;
int NumberOfExecs = 0;
TableByNumber<Exec *> &ExecTable = *new TableByNumber<Exec *>;
int NumberOfActions = -1;  // no actions section
TableByNumber<int> ActionRankTable;
int NumberOfPauses = 0;
int NumberOfStatements = 0, StartpointNum = -1, RootNum = -1, CurrentStatementNum = -1;
int NumberOfGoloops = 0, CurrentGoloopIndex = 0;
int *GoloopNumArray = nullptr;
int ActionsFlag = 0;

// The signal that the SetCurrentSignal functions fill in. They use it without a test, so
// StartSignal has to come first.
static SignalDeclaration *PCurrentSignal = nullptr;
static const char *PendingName = nullptr;
static int PendingPrevious = 0;  // a "previous:" pragma is waiting
static int PendingPreviousNum = -1;
static PragmaList *PendingPragmaList = nullptr;
// The array grows as goloop statements arrive, up to the declared count.
static int GoloopNumCapacity = 0;

// Looks the number up with find, as indexing would insert a null entry. The result is null both
// for a number outside the declared count and for one whose line has not been read.
Instance *InstanceOfNum(int n) {
    auto found = InstanceTable.find(n);
    return n >= 0 && n < NumberOfInstances && found != InstanceTable.end() ? found->second : nullptr;
}

Exec *ExecOfNum(int n) {
    auto found = ExecTable.find(n);
    return n >= 0 && n < NumberOfExecs && found != ExecTable.end() ? found->second : nullptr;
}

// The word is compared whole, colon included.
bool CorrectVersionNumber(const char *word) { return std::string(word) == "ic8:"; }

void CheckHeader(const char *word) {
    if (!CorrectVersionNumber(word)) BrameError("incorrect intermediate code (should be ic8)");
}

static bool Ic7Words = false, Ic7Reported = false;

void NoteIc7Word() { Ic7Words = true; }

// Once an ic7 word was noted, the first call reports the dialect and sets firstReport; later calls
// for the same module still return true but with firstReport false, so that a caller can drop the
// errors that follow from it.
bool Ic7Module(bool &firstReport) {
    firstReport = Ic7Words && !Ic7Reported;
    if (firstReport)
        BrameError(SForm("module %s is in the ic7 dialect (zmblic -noic8): brame reads ic8 statement modules only",
                         ModuleName ? ModuleName : "?"));
    Ic7Reported = Ic7Reported || Ic7Words;
    return Ic7Words;
}

void StartModule(LineLexer &lexer, const char *name) {
    // The module before is freed only now: after the last one the run ends, and freeing a
    // million pins just before exit would be time lost.
    brame::FreeModule();
    NewTokenTextGeneration();
    // A module skipped in its signals may have left the text of its last signal waiting.
    PendingName = nullptr;
    PendingPrevious = 0;
    PendingPragmaList = nullptr;
    // The pointer is kept, not the text: error messages print it later, so the name has to outlive
    // the reading of the module.
    ModuleName = name;
    Ic7Words = Ic7Reported = false;
    // -1 tells a module without an actions section from one whose section declares 0 actions.
    NumberOfActions = -1;
    ActionRankTable.clear();
    SetInitialTime();
    std::cout << (Sc6Flag ? "sc6:" : "sc8:") << '\n';
    if (Sc8Flag && MainFlag) std::cout << "main: ";
    std::cout << "module: " << name;
    lexer.echoing = true;
}

void EndModule(LineLexer &lexer) {
    lexer.echoing = false;
    SetIntermediateTime();
    brame::TranslateModule();
    PrintStatistics();
}

// Valid numbers run from 0 to count - 1: a count of 3 accepts 0, 1 and 2, and a count of 0 accepts
// none.
bool CheckNumber(int n, int count, const char *what) {
    if (n >= 0 && n < count) return true;
    yyerror(SForm("%s number %d out of range", what, n));
    return false;
}

// The caller works out given before it stores the entry; afterwards the number would look taken by
// its own line.
bool CheckFresh(bool given, int n, const char *what) {
    if (!given) return true;
    yyerror(SForm("%s number %d given twice", what, n));
    return false;
}

// The variables' pragmas are checked against the signal table read before them.
static VariablePragmaCheck &VariablePragmas = *new VariablePragmaCheck;

void StartVariables() {
    VariablePragmas.ClearSignals();
    // The flag passed is true for a signal that is neither single nor multiple, that is, one
    // without a value. The signal section must therefore be complete by now.
    for (const auto &entry : SignalTable)
        VariablePragmas.Signal(entry.first, !entry.second->single && !entry.second->multiple);
    VariablePragmas.NextVariable();
}

void NextVariable() { VariablePragmas.NextVariable(); }

bool VariablePragmaFits(const Pragma &pragma, const char *text) {
    if (const char *misfit = VariablePragmas.Misfit(pragma, text)) {
        yyerror(misfit);
        return false;
    }
    return true;
}

template <class T>
static void DeleteEntries(TableByNumber<T *> &table) {
    for (auto &entry : table) delete entry.second;
    // Swapping with an empty table gives the bucket memory back too, which clear() need not do.
    TableByNumber<T *>().swap(table);
}

// The table is left empty, so a later FreeReaderTables finds nothing here to delete a second time.
void FreeSignalDeclarations() { DeleteEntries(SignalTable); }

void FreeReaderTables() {
    DeleteEntries(InstanceTable);
    DeleteEntries(SignalTable);
    DeleteEntries(ExecTable);
    TableByNumber<int>().swap(ActionRankTable);
    delete[] GoloopNumArray;
    GoloopNumArray = nullptr;
    GoloopNumCapacity = 0;
}

void CreateInstanceTable(int count, int root) {
    NumberOfInstances = count;
    RootInstanceNum = root;
    InstanceTable.clear();
    SourcePragma::SetRootInstanceNum(root);
}

void StoreInstance(int n, Instance *instance) { InstanceTable[n] = instance; }

void CreateSignalTable(int count) {
    NumberOfSignals = count;
    SignalTable.clear();
    // StartSignal and SetVar refill this list for the new module, and Root::Sc later walks it by
    // position, so numbers of an earlier module must not remain.
    brame::InterfaceValuedSignalNums.clear();
    brame::SignalExprUniqueNum = 0;
}

void CreateExecTable(int count) {
    NumberOfExecs = count;
    ExecTable.clear();
}

void CreateActionRankTable(int count) {
    NumberOfActions = count;
    ActionRankTable.clear();
}

void CreateStatementTable(int count) {
    NumberOfStatements = count;
    brame::CreateStatementObjectTable(count);
}


// Allocates nothing: with a capacity of 0 the first AddGoloop makes the array, so a large declared
// count costs no memory.
void CreateGoloopNumArray(int count) {
    NumberOfGoloops = count;
    GoloopNumCapacity = 0;
    GoloopNumArray = nullptr;
    CurrentGoloopIndex = 0;
}

void FlushPendingSignalText() {
    if (PendingName) {
        std::cout << "%name:" << PendingName << "% ";
        PendingName = nullptr;
    }
    if (PendingPrevious) {
        // Any negative number is passed on as -1.
        PreviousPragma previous(PendingPreviousNum > -1 ? PendingPreviousNum : -1);
        std::cout << previous << ' ';
        PendingPrevious = 0;
    }
    if (PendingPragmaList) {
        std::cout << *PendingPragmaList;
        PendingPragmaList = nullptr;
    }
}

// Replaces whatever the table held under n, so a repeated number has to be turned away by
// CheckFresh before this call.
void StartSignal(int n) {
    SignalTable[n] = new SignalDeclaration;
    SignalTable[n]->number = n;
    PCurrentSignal = SignalTable[n];
    if (Sc6Flag) {
        // The text held for the signal before belongs on its line, so it goes out ahead of the
        // line break and the new number.
        FlushPendingSignalText();
        std::cout << '\n' << n << ':';
    }
}

// What first and second mean depends on the kind: first is the input action of an input, return or
// inputoutput signal but the output action of an output signal; second counts for inputoutput
// alone. Sensors, locals and traps ignore both.
void SetCurrentSignalKind(SignalDeclaration::Kind kind, const char *name, int first, int second) {
    SignalDeclaration &s = *PCurrentSignal;
    s.kind = kind;
    s.name = name;
    if (kind == SignalDeclaration::Input || kind == SignalDeclaration::Return ||
        kind == SignalDeclaration::InputOutput)
        s.inputAction = first;
    if (kind == SignalDeclaration::Output) s.outputAction = first;
    if (kind == SignalDeclaration::InputOutput) s.outputAction = second;
    if (!Sc6Flag) return;
    switch (kind) {
    case SignalDeclaration::Input: std::cout << " input: " << name << ' ' << first << ' '; break;
    case SignalDeclaration::Output: std::cout << " output: " << name << ' ' << first << ' '; break;
    case SignalDeclaration::Return: std::cout << " return: " << name << ' ' << first << ' '; break;
    case SignalDeclaration::InputOutput:
        std::cout << " inputoutput: " << name << ' ' << first << ' ' << second << ' ';
        break;
    case SignalDeclaration::Sensor: std::cout << " sensor: " << name << ' '; break;
    // The names of locals and traps are held for FlushPendingSignalText, while the interface kinds
    // print theirs at once.
    case SignalDeclaration::Local:
        std::cout << " local: ";
        PendingName = name;
        break;
    case SignalDeclaration::Trap:
        std::cout << " exception: ";
        PendingName = name;
        break;
    case SignalDeclaration::None: break;
    }
}

void SetCurrentSignalPure() {
    if (Sc6Flag) std::cout << "pure: ";
}

bool CheckResetAction(int action) {
    if (action >= 0 || PCurrentSignal->kind == SignalDeclaration::Sensor) return true;
    yyerror("valued signal without reset action");
    return false;
}

// Interface signals that carry a value are also listed in reading order, for the root's
// initialisation nets. The kind must be set already, or the signal would be left out of the list.
static void SetVar(int a, int b) {
    PCurrentSignal->variable = a;
    PCurrentSignal->resetAction = b;
    switch (PCurrentSignal->kind) {
    case SignalDeclaration::Input:
    case SignalDeclaration::Output:
    case SignalDeclaration::InputOutput:
    case SignalDeclaration::Return: brame::InterfaceValuedSignalNums.push_back(PCurrentSignal->number); break;
    default: break;
    }
}

static void SetPre(int c, int d, int e) {
    // A negative variable means that the signal keeps no previous value; reset and update are then
    // dropped and the three fields stay -1.
    if (c < 0) return;
    PCurrentSignal->preVariable = c;
    PCurrentSignal->preReset = d;
    PCurrentSignal->preUpdate = e;
}

void SetCurrentSignalSingle(int a, int b, int c, int d, int e) {
    PCurrentSignal->single = true;
    SetVar(a, b);
    SetPre(c, d, e);
    if (Sc6Flag) std::cout << "single: " << a << ' ';
}

void SetCurrentSignalMultiple(int a, int b, int c, int d, int e, int combine) {
    PCurrentSignal->multiple = true;
    SetVar(a, b);
    SetPre(c, d, e);
    if (Sc6Flag) {
        std::cout << "multiple: " << a << ' ';
        // A negative combine number is an encoded one, written after a dollar sign: -1 gives $0
        // and -3 gives $2. Others are written as they are.
        if (combine < 0)
            std::cout << '$' << -(combine + 1);
        else
            std::cout << combine;
        std::cout << ' ';
    }
}

void SetCurrentSignalBool(int a, int b) {
    PCurrentSignal->boolVariable = a;
    PCurrentSignal->boolReset = b;
    if (Sc6Flag) std::cout << "bool: " << a << ' ';
}

void SetCurrentSignalPreviousSignalNum(int p) {
    PCurrentSignal->previous = p;
    if (Sc6Flag) {
        PendingPrevious = 1;
        PendingPreviousNum = p;
    }
}

void SetCurrentSignalPragmaList(PragmaList *pragmas) {
    PCurrentSignal->pragmas = *pragmas;
    // The declaration has its own copy, but the text is printed from the caller's list, which must
    // therefore live until the next flush.
    if (Sc6Flag) PendingPragmaList = pragmas;
}

void EndSignalSection(LineLexer &lexer) {
    if (Sc6Flag) {
        FlushPendingSignalText();
        std::cout << "\nend:";
    }
    lexer.echoing = true;
}

void StoreExec(int n, int first, int second, PragmaList *pragmas) {
    Exec *exec = new Exec;
    exec->first = first;
    exec->second = second;
    exec->pragmas = PragmaList(*pragmas, 1);
    ExecTable[n] = exec;
}

// The kinds are numbered as in the header; 4 falls to the default, as would any other number.
void SetExecAction(int exec, int kind, int action) {
    Exec *e = ExecOfNum(exec);
    if (!e) return;  // a line that no exec line gave
    switch (kind) {
    case 0: e->start = action; break;
    case 1: e->kill = action; break;
    case 2: e->suspend = action; break;
    case 3: e->activate = action; break;
    default: e->ret = action; break;
    }
}

void StatementsHeader(int count, int startpoint, int goloops) {
    CreateStatementTable(count);
    brame::ClearGoloopSets();
    CreateGoloopNumArray(goloops);
    StartpointNum = startpoint;
}

void EndStatements() {
    // The goloop sets are sized by the goloops read, not by the declared count: their memory
    // grows with the square of the size.
    NumberOfGoloops = CurrentGoloopIndex;
    brame::DefineGoloopSetSize(NumberOfGoloops);
    // The ranks are given as the statements are read; none is asked for after.
    TableByNumber<int>().swap(ActionRankTable);
}

void AddGoloop(int statement) {
    // Also true on the first call, when both are 0: 16 places are made, then 32, 64 and so on.
    // Copying the empty range and deleting the null array are harmless then.
    if (CurrentGoloopIndex == GoloopNumCapacity) {
        int capacity = GoloopNumCapacity ? 2 * GoloopNumCapacity : 16;
        int *grown = new int[capacity];
        std::copy(GoloopNumArray, GoloopNumArray + CurrentGoloopIndex, grown);
        delete[] GoloopNumArray;
        GoloopNumArray = grown;
        GoloopNumCapacity = capacity;
    }
    GoloopNumArray[CurrentGoloopIndex++] = statement;
}

void RunLeft(const char *module, const PragmaList &pragmas) {
    // tolk leaves a run whose module it cannot find: its source place is where the name is misspelt.
    std::string text = SForm("module %s should be fully expanded - run %s left", ModuleName, module);
    if (auto *where = static_cast<const LcPragma *>(pragmas.GetPragmaOfKind(Pragma::LcPragmaKind)))
        BrameError(text.c_str(), *where);
    else
        BrameError(text.c_str());
}
