// One lc module as the reader built it, and the passes that translate it into its sc circuit.
#pragma once

#include <ostream>
#include <vector>

#include "brame/incarn_index.h"
#include "brame/pin.h"
#include "brame/walk.h"

namespace brame {

class Signal;
class Statement;
class Fork;
class Goloop;
class Root;
class SignalExpr;

class Module {
public:
    Module(const char *name, int signals, int statements, Statement **statementTable, int goloops,
           const int *goloopArray, int root, int startpoint);
    // Deletes the signals; the statements are the reader's (FreeModule).
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // Static analysis, interface pins, wiring, numbering, then the sc body on out.
    void Process(std::ostream &out);

    Wire &ActivationWire(IncarnIndex ii);
    Wire &RootK1Wire(IncarnIndex ii);
    Wire &RootKillWire(IncarnIndex ii);
    Wire &RootStayWire();
    void NewRegister() { registers++; }
    int NumberOfGoloops() const { return goloops; }
    int NumberOfSignals() const { return int(signals.size()); }

    Signal &SignalOfNum(int n) { return *signals[n]; }
    Statement &StatementOfNum(int n) { return *statements[n]; }
    Goloop &GoloopOfIndex(int i);
    std::vector<Fork *> &Forks() { return forks; }
    Root &TheRoot();
    Walk &TheWalk() { return walk; }

private:
    void SetGoloopSets();
    void CheckStatements();
    void Static();
    void FindInstantaneousLoops();
    void FindAbortRestarts();
    void ClearAnalysisSets();
    void Wrap();
    void SetNum();
    void Sc(std::ostream &out);

    const char *name;
    std::vector<Signal *> signals;
    int statement_count;
    Statement **statements;
    int goloops;
    std::vector<int> goloop_array;
    std::vector<Fork *> forks;
    int registers = 1;  // the boot register of the root
    int root;
    int startpoint;
    int nets = 0;
    Walk walk;
};

Module &TheModule();
Goloop &GoloopOfIndex(int i);

// The reader's side: the statement table of the module being read, the forks in reading order.
void CreateStatementObjectTable(int count);
void StoreStatement(int n, Statement *statement);
void AppendFork(Fork *fork);
// At "endmodule:": builds the module from the reader's tables and processes it.
void TranslateModule();
// When the next module starts (the module before is written by then): frees all that module was
// made of, so that a long file of modules needs the memory of its largest one only. Every module
// that the reader starts goes through here before its tables are made.
void FreeModule();

// What the reader makes for the module being read and nothing else owns; freed with the module.
Pragma *KeepPragma(Pragma *pragma);
// The pragma of a text read, kept by the module; a text equal to the one read just before gives
// the same pragma (the lines made of one source statement repeat its place).
Pragma *ReadPragma(char *text);
SignalExpr *KeepSignalExpr(SignalExpr *expr);
PragmaList *NewModulePragmaList();
// A list the reader has copied into what it made: emptied, and served again by NewModulePragmaList.
void ReuseModulePragmaList(PragmaList *list);
// The list of every place that names no pragma: read only, shared.
PragmaList *EmptyPragmaList();

}  // namespace brame
