#include "brame/module.h"

#include <deque>
#include <string>
#include <iostream>

#include "brame/messages.h"
#include "brame/reader.h"
#include "brame/settings.h"
#include "brame/signal.h"
#include "brame/statement.h"
#include "brame/walk.h"
#include "support/errors.h"
#include "tessil/arena.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {

static Module *TheModulePointer = nullptr;
// Grows as statements are read: the declared count is a bound, not an allocation.
static std::vector<Statement *> StatementObjects;
static std::vector<Fork *> ForkObjects;

Module &TheModule() { return *TheModulePointer; }
Walk &TheWalk() { return TheModulePointer->TheWalk(); }
Statement &StatementOfNum(int n) { return TheModule().StatementOfNum(n); }
Statement *StatementOrNull(int n) { return n >= 0 && n < int(StatementObjects.size()) ? StatementObjects[n] : nullptr; }
Signal &SignalOfNum(int n) { return TheModule().SignalOfNum(n); }
Goloop &GoloopOfIndex(int i) { return TheModule().GoloopOfIndex(i); }
Parallel &ParallelOfNum(int n) { return *StatementOfNum(n).AsParallel(); }
SynchroNode &SynchroNodeOfNum(int n) { return *StatementOfNum(n).AsSynchroNode(); }

void CreateStatementObjectTable(int) {
    StatementObjects.clear();
    ForkObjects.clear();
}

void StoreStatement(int n, Statement *statement) {
    // Lines come in order as a rule: the next one is appended.
    if (n == int(StatementObjects.size())) return StatementObjects.push_back(statement);
    if (n > int(StatementObjects.size())) StatementObjects.resize(n + 1, nullptr);
    StatementObjects[n] = statement;
}

void AppendFork(Fork *fork) { ForkObjects.push_back(fork); }

// Never destroyed: the last module is left to the end of the run, its objects still reachable.
static std::deque<Pragma *> &ModulePragmas = *new std::deque<Pragma *>;
static std::deque<SignalExpr *> &ModuleSignalExprs = *new std::deque<SignalExpr *>;
// Held in blocks: one per pragma group of the input, most of them empty.
static std::deque<PragmaList> ModulePragmaLists;

Pragma *KeepPragma(Pragma *pragma) {
    ModulePragmas.push_back(pragma);
    return pragma;
}

// The text read last and its pragma, forgotten with the module.
static std::string &LastPragmaText = *new std::string;
static Pragma *LastPragma = nullptr;

Pragma *ReadPragma(char *text) {
    if (LastPragma && LastPragmaText == text) return LastPragma;
    LastPragma = nullptr;
    LastPragmaText = text;  // before the parse, which may move through the text
    int errors = NumberOfErrors;
    Pragma *pragma = KeepPragma(Pragma::Parse(text));
    // A wrong text is reported on every line that gives it.
    if (NumberOfErrors == errors) LastPragma = pragma;
    return pragma;
}

SignalExpr *KeepSignalExpr(SignalExpr *expr) {
    ModuleSignalExprs.push_back(expr);
    return expr;
}

PragmaList *EmptyPragmaList() {
    static PragmaList empty;
    return &empty;
}

// Lists given back after their copy: a module's statements need as many lists as one line holds.
static std::vector<PragmaList *> FreeModulePragmaLists;

PragmaList *NewModulePragmaList() {
    if (!FreeModulePragmaLists.empty()) {
        PragmaList *list = FreeModulePragmaLists.back();
        FreeModulePragmaLists.pop_back();
        return list;
    }
    ModulePragmaLists.emplace_back();
    return &ModulePragmaLists.back();
}

void ReuseModulePragmaList(PragmaList *list) {
    if (list == EmptyPragmaList()) return;
    *list = PragmaList();
    FreeModulePragmaLists.push_back(list);
}

template <class T>
static void DeleteAll(std::deque<T *> &objects) {
    std::deque<T *> taken;
    taken.swap(objects);
    for (T *object : taken) delete object;
}

// Where the arena stood when the module being read started: its pins, names, statements and
// signals take their room from there on.
static tessil::ArenaMark ModuleStart;
static bool ModuleStarted = false;

void FreeModule() {
    delete TheModulePointer;
    TheModulePointer = nullptr;
    for (Statement *statement : StatementObjects) delete statement;
    std::vector<Statement *>().swap(StatementObjects);
    std::vector<Fork *>().swap(ForkObjects);
    FreeModulePins();
    DeleteAll(ModuleSignalExprs);
    std::vector<PragmaList *>().swap(FreeModulePragmaLists);
    std::deque<PragmaList>().swap(ModulePragmaLists);
    LastPragma = nullptr;
    DeleteAll(ModulePragmas);
    FreeReaderTables();
    if (ModuleStarted) tessil::ArenaRelease(ModuleStart);
    ModuleStart = tessil::ArenaPosition();
    ModuleStarted = true;
}

void TranslateModule() {
    TheModulePointer = new Module(ModuleName, NumberOfSignals, int(StatementObjects.size()), StatementObjects.data(),
                                  NumberOfGoloops, GoloopNumArray, RootNum, StartpointNum);
    FreeSignalDeclarations();
    TheModulePointer->Forks().swap(ForkObjects);
    TheModulePointer->Process(std::cout);
}

Module::Module(const char *name, int signalCount, int statementCount, Statement **statementTable, int goloopCount,
               const int *goloopArray, int root, int startpoint)
    : name(name), statement_count(statementCount), statements(statementTable), goloops(goloopCount),
      goloop_array(goloopArray, goloopArray + goloopCount), root(root), startpoint(startpoint) {
    TheModulePointer = this;
    for (int n = 0; n < signalCount; n++) {
        if (!SignalTable[n]) BrameError(SForm("module %s declares no signal %d", name, n));
        signals.push_back(new Signal(n, *SignalTable[n]));
    }
}

Module::~Module() {
    for (Signal *s : signals) delete s;
}

Goloop &Module::GoloopOfIndex(int i) { return static_cast<Goloop &>(StatementOfNum(goloop_array[i])); }

Root &Module::TheRoot() { return static_cast<Root &>(StatementOfNum(root)); }

Wire &Module::ActivationWire(IncarnIndex ii) { return TheRoot().ActivationWire(ii); }
Wire &Module::RootK1Wire(IncarnIndex ii) { return TheRoot().K1Wire(ii); }
Wire &Module::RootKillWire(IncarnIndex ii) { return TheRoot().KillWire(ii); }

Wire &Module::RootStayWire() {
    Wire *stay = TheRoot().StayWire();
    if (!stay) InternalError("module", 174, "Calling RootStayWire with no root stay pin");
    return *stay;
}

// A module whose lines name statements it does not hold cannot be translated; say so rather
// than follow a missing entry.
void Module::CheckStatements() {
    if (goloops != CurrentGoloopIndex)
        BrameError(SForm("module %s announces %d goloops and holds %d", name, goloops, CurrentGoloopIndex));
    if (root < 0 || root >= statement_count || !statements[root])
        BrameError(SForm("module %s has no Return: statement", name));
    if (startpoint < 0 || startpoint >= statement_count || !statements[startpoint])
        BrameError(SForm("module %s starts at statement %d, which it does not hold", name, startpoint));
    for (int n = 0; n < statement_count; n++)
        if (statements[n]) statements[n]->CheckReferences();
}

void Module::SetGoloopSets() {
    for (int i = 0; i < goloops; i++) {
        Goloop &g = GoloopOfIndex(i);
        int c = g.Continuation();
        StatementOfNum(c).AddGoloopIndex(i);
        if (TraceFlag) std::cerr << "Set " << c << " entry of loop " << g.Number() << " of index " << i << '\n';
    }
}

void Module::Static() {
    CallStaticGo(startpoint, IncarnIndex(), GoloopSet());
    TheWalk().Run();
    FindInstantaneousLoops();
    for (Fork *fork : forks) fork->Schizophrenia();
    FindAbortRestarts();
}

// The goloop sets serve the analysis only: once every set still held is dropped, their arrays
// are freed, before the wiring makes the module's pins.
void Module::ClearAnalysisSets() {
    for (Fork *fork : forks) fork->ForgetLoops();
    walk.result = GoloopSet();
    std::vector<GoloopSet>().swap(walk.saved);
    ClearGoloopSets();
}

void Module::Wrap() {
    IncarnIndex start = ParanoidFlag ? BaseSurfaceIncarnIndex : IncarnIndex();
    CallWrapGo(startpoint, TheRoot().GoAfterInterfaceActions(), start);
    TheWalk().Run();
    for (Signal *s : signals) s->WrapUnstayedPreRegister();
}

void Module::SetNum() {
    int counter = 0;
    if (InPin::TruePinCreated()) InPin::TruePin()->SetNum(counter);
    if (InPin::FalsePinCreated()) InPin::FalsePin()->SetNum(counter);
    for (Signal *s : signals) s->SetNum(counter);
    for (int n = 0; n < statement_count; n++)
        if (statements[n]) statements[n]->SetNum(counter);
    nets = counter;
}

void Module::Sc(std::ostream &out) {
    out << "\n\nnets: " << nets << "\nregisters: " << registers << "\nsignals: " << signals.size() << "\n\n";
    if (InPin::TruePinCreated()) InPin::TruePin()->AssertOptimized();
    if (InPin::FalsePinCreated()) InPin::FalsePin()->AssertOptimized();
    for (Signal *s : signals) s->Sc(out);
    for (int n = 0; n < statement_count; n++)
        if (statements[n]) statements[n]->Sc(out);
    out << "\nend:\n\nendmodule:\n";
}

void Module::Process(std::ostream &out) {
    int errors_before = NumberOfErrors;
    CheckStatements();
    // The constant pins belong to the module being translated.
    InPin::p_true_pin = nullptr;
    InPin::p_false_pin = nullptr;
    BeginAnalysisTables(statement_count);
    SetGoloopSets();
    Static();
    EndAnalysisTables();
    ClearAnalysisSets();
    TheRoot().BuildInterfacePins();
    for (Signal *s : signals) s->PerformInterfaceWrapping();
    TheRoot().BuildSignalActionPins();
    Wrap();
    // Exit levels that disagree leave pins unwired: no circuit to write.
    if (NumberOfErrors != errors_before) BadExit(1);
    LockWrapping();
    SetNum();
    Sc(out);
    UnlockWrapping();
}

}  // namespace brame
