// The statements of an lc program and the pins each owns: control statements (go in, wires out
// to the continuations) and the selection tree of statements that stay active across instants,
// whose inner nodes are the selection nodes and the synchronisers (parallels, scope ends, root).
//
// Pins owned once are built by the constructors; pins owned per incarnation are built on first
// demand into a table indexed by the incarnation index, whose list runs newest first.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "brame/arena_array.h"
#include "brame/exit_set.h"
#include "brame/goloop_set.h"
#include "brame/incarn_index.h"
#include "brame/pin.h"
#include "brame/record_table.h"
#include "tessil/arena.h"
#include "tessil/pragma_list.h"

namespace brame {

class SignalExpr;
class SelectionStatement;
class SelectionNode;
class SynchroNode;
class Parallel;
class EndScope;
class Fork;
class Watchdog;

// A signal named by a statement line, with the pragmas that follow it.
struct SignalNumPragmas {
    int signal;
    PragmaList pragmas;
};
typedef std::vector<SignalNumPragmas> SignalNumPragmasList;

class Statement {
public:
    explicit Statement(int number);
    virtual ~Statement() {
        if (DeepMarks()) delete[] deep_marks;
    }
    // Freed with their module, whose arena gives their room back at once (see FreeModule).
    static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
    static void operator delete(void *) {}
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    virtual void SetPragmaList(const PragmaList &list);
    // Leaves its answer in TheWalk.result once the steps it pushes have run.
    virtual void StaticGo(IncarnIndex idx, GoloopSet gs);
    virtual void WrapGo(Wire &go, IncarnIndex idx);
    virtual void SetNum(int &) {}
    virtual void ScComment(std::ostream &) {}
    virtual void Sc(std::ostream &) {}

    virtual SelectionStatement *AsSelectionStatement() { return nullptr; }
    virtual SelectionNode *AsSelectionNode() { return nullptr; }
    virtual SynchroNode *AsSynchroNode() { return nullptr; }
    virtual Parallel *AsParallel() { return nullptr; }
    virtual Fork *AsFork() { return nullptr; }
    virtual Watchdog *AsWatchdog() { return nullptr; }
    // Appends the statements control can go on to in the same instant (none past a pause).
    virtual void InstantSuccessors(std::vector<int> &) {}
    // The same for the search of loops that restart in the instant they started: a parallel is
    // summed up at its fork by the codes it can complete with in the instant it starts, so the
    // exits of its branches lead no further than the parallel.
    virtual void InstantPathSuccessors(std::vector<int> &next) { InstantSuccessors(next); }
    // Reports a statement number of the line that names no statement of the right kind.
    virtual void CheckReferences() {}
    // Parallel, scope and trap statements: not translated by every build.
    virtual bool IsConcurrent() const { return false; }

    int Number() const { return number; }
    int InstanceNum() const { return instance; }
    const PragmaList &Pragmas() const { return pragmas; }
    void AddGoloopIndex(int i) { LoopEntries() |= i; }
    void SetUsed() { used = true; }
    bool IsUsed() const { return used; }
    int StaticDepth() const { return static_depth; }
    // Whether the analysis walk reached the statement.
    bool StaticVisited() const { return visited; }

protected:
    // Trace line, visit marks, depth check; answers whether this is the first visit.
    bool StaticFirstStep(IncarnIndex idx, const GoloopSet &gs);
    bool Visited() const { return visited; }
    bool Marked(IncarnIndex idx) const {
        int i = idx.Index();
        return DeepMarks() ? deep_marks[i] != 0 : (mark_bits >> i & 1u) != 0;
    }
    void Mark(IncarnIndex idx) {
        int i = idx.Index();
        if (DeepMarks())
            deep_marks[i] = 1;
        else
            mark_bits |= std::uint64_t(1) << i;
    }
    // The marks of a statement visited at a depth past the bits of one word are an array.
    bool DeepMarks() const { return visited && static_depth >= 64; }
    void TraceWrapGo(Wire &go, IncarnIndex idx);
    // gs joined with the loop entries.
    GoloopSet WithEntries(const GoloopSet &gs) const;
    // The answer of the analysis and the loops entered here, in the analysis tables.
    GoloopSet &StaticResult() const;
    GoloopSet &LoopEntries() const;

    // Ordered so that a statement leaves no padding: a large module holds a million of them.
    PragmaList pragmas;
    int number;
    int instance;
    int static_depth = 0;
    bool used = false;
    bool visited = false;
    // Visit marks by incarnation index: bits of one word at the usual depths, an array beyond.
    union {
        std::uint64_t mark_bits = 0;
        char *deep_marks;
    };
};

// The analysis keeps its answer and the loop entries of each statement beside the statements,
// from the loop entries to the end of the analysis: the wiring and the writing that follow have
// no use for them.
void BeginAnalysisTables(int statements);
void EndAnalysisTables();

Statement &StatementOfNum(int n);
// Null when the module holds no statement of that number.
Statement *StatementOrNull(int n);
Parallel &ParallelOfNum(int n);
SynchroNode &SynchroNodeOfNum(int n);

// Pushes the walk of statement n (static analysis), or its wiring.
void CallStaticGo(int n, IncarnIndex idx, const GoloopSet &gs);
void CallWrapGo(int n, Wire &go, IncarnIndex idx);

class SingleContStatement : public Statement {
public:
    SingleContStatement(int number, int continuation) : Statement(number), continuation(continuation) {}
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void CheckReferences() override;
    void InstantSuccessors(std::vector<int> &next) override { next.push_back(continuation); }

protected:
    int continuation;
};

class Dummy : public SingleContStatement {
public:
    // An incarnation's pin lives in its record, in the module's arena (see FreeModule).
    struct DummyPin {
        explicit DummyPin(NameCode goName) : go(goName) {}
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin go;
        int wired = 0;
    };
    Dummy(int number, int continuation) : SingleContStatement(number, continuation) {}
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    virtual bool IgnorePragma() const { return false; }
    DummyPin &GetDummyPin(IncarnIndex idx);

protected:
    // Hands control on once per incarnation.
    void DummySteps(Wire &go, IncarnIndex idx);
    RecordTable<DummyPin> records;
};

class Goto : public Dummy {
public:
    using Dummy::Dummy;
};

class Goloop : public Dummy {
public:
    Goloop(int number, int continuation, int index) : Dummy(number, continuation), goloop_index(index) {}
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    int Continuation() const { return continuation; }
    // Ends the run with the error of a loop that can restart in the instant it started.
    void ReportInstantaneous();

private:
    int goloop_index;
};

class Emit : public Dummy {
public:
    Emit(int number, int continuation, int signal) : Dummy(number, continuation), signal(signal) {}
    void WrapGo(Wire &go, IncarnIndex idx) override;

private:
    int signal;
};

class Updated : public Dummy {
public:
    Updated(int number, int continuation, int signal) : Dummy(number, continuation), signal(signal) {}
    void WrapGo(Wire &go, IncarnIndex idx) override;
    bool IgnorePragma() const override { return true; }

private:
    int signal;
};

// The trace nets of an action or a test, made only when they are written: with -verify in sc6,
// and always in sc8.
bool TraceNets();
struct TracePins {
    TracePins(NameCode traceName, NameCode auxName);
    OrPin trace, aux;
};

class ActionStatement : public SingleContStatement {
public:
    // An incarnation's pins live in its record, in the module's arena (see FreeModule).
    struct ActionPins {
        ActionPins(NameCode goName, NameCode actName) : go(goName), act(actName) {}
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin go;
        OrPin act;
        int wired = 0;
    };
    ActionStatement(int number, int continuation, int action, int rank);
    ~ActionStatement() override { delete trace; }
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    ActionPins &GetActionPins(IncarnIndex idx);

private:
    int action, rank;
    TracePins *trace = nullptr;
    RecordTable<ActionPins> records;
};

class Access : public SingleContStatement {
public:
    // An incarnation's pins live in its record, in the module's arena (see FreeModule).
    struct AccessPins {
        explicit AccessPins(int number);
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin go;
        AndPin cont;
        int wired = 0;
    };
    Access(int number, int continuation, const SignalNumPragmasList &signals)
        : SingleContStatement(number, continuation), signals(signals) {}
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    AccessPins &GetAccessPins(IncarnIndex idx);

private:
    ArenaArray<SignalNumPragmas> signals;
    RecordTable<AccessPins> records;
};

class Fork : public Statement {
public:
    // An incarnation's pins live in its record, the action pins in one array beside it, all in
    // the module's arena (see FreeModule).
    struct ForkPin {
        explicit ForkPin(int number);
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin go;
        AndPin cont;
        OrPin *actions = nullptr;
        int action_count = 0;
        int branches_wired = 0;
        OrPin *begin() const { return actions; }
        OrPin *end() const { return actions + action_count; }
    };
    Fork(int number, int parallel, const std::vector<int> &branches);
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void CheckReferences() override;
    bool IsConcurrent() const override { return true; }
    Fork *AsFork() override { return this; }
    void InstantSuccessors(std::vector<int> &next) override { next.insert(next.end(), branches.begin(), branches.end()); }
    void InstantPathSuccessors(std::vector<int> &next) override;
    virtual bool NonSchizophrenicByConstruction() const { return false; }
    virtual void Schizophrenia();
    int ParallelNum() const { return parallel; }
    // A strong abort above the parallel can start it again in the instant it kills it.
    void SetRestartedByAbort() { restarted_by_abort = true; }
    bool RestartedByAbort() const { return restarted_by_abort; }
    ForkPin &GetForkPin(IncarnIndex idx);
    // Drops the loop sets, which only the analysis reads.
    void ForgetLoops() {
        loops_reaching = GoloopSet();
        loops_from_depth = GoloopSet();
    }

protected:
    // The fork steps of the wiring, after what a scope does first.
    void ForkSteps(Wire &go, IncarnIndex idx);

    ArenaArray<int> branches;
    int parallel;
    GoloopSet loops_reaching;
    GoloopSet loops_from_depth;
    int schizophrenic;
    bool restarted_by_abort = false;
    std::vector<int> fork_actions;
    int depth_continuations_pending = 1;
    RecordTable<ForkPin> records;
};

class Scope : public Fork {
public:
    Scope(int number, const SignalNumPragmasList &signals, int parallel, const std::vector<int> &branches)
        : Fork(number, parallel, branches), signals(signals) {}
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void CheckReferences() override;

protected:
    ArenaArray<SignalNumPragmas> signals;
};

class SigScope : public Scope {
public:
    using Scope::Scope;
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void ScComment(std::ostream &out) override;
    void Schizophrenia() override;
};

class TrapScope : public SigScope {
public:
    using SigScope::SigScope;
    void ScComment(std::ostream &out) override;
};

class Exit : public Statement {
public:
    Exit(int number, int code, int synchro) : Statement(number), code(code), synchro(synchro) {}
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void CheckReferences() override;
    bool IsConcurrent() const override { return true; }
    void InstantSuccessors(std::vector<int> &next) override { next.push_back(synchro); }

private:
    int code, synchro;
};

class Switch : public Statement {
public:
    // The pins of an incarnation live in its record: no pointer to each, one block for all.
    struct SwitchPins {
        SwitchPins(int number, NameCode thenName);
        // Freed with their module, as pins are (see FreeModule).
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin go;
        OrPin sigexpr;
        AndPin then;
        AndPin otherwise;
        int flag1 = 0, flag2 = 0;
    };
    Switch(int number, int thenCont, const PragmaList &thenPragmas, int elseCont, const PragmaList &elsePragmas)
        : Statement(number), then_cont(thenCont), then_pragmas(thenPragmas, 1), else_cont(elseCont),
          else_pragmas(elsePragmas, 1) {}
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void Sc(std::ostream &out) override;
    void CheckReferences() override;
    virtual bool IsPresent() const { return false; }
    virtual int ActionNum() const { return -1; }
    virtual int ActionRank() const { return -1; }
    virtual OrPin *PAuxTraceTestOrPin() { return nullptr; }
    void InstantSuccessors(std::vector<int> &next) override {
        next.push_back(then_cont);
        next.push_back(else_cont);
    }
    SwitchPins &GetSwitchPins(IncarnIndex idx);

protected:
    int then_cont;
    PragmaList then_pragmas;
    int else_cont;
    PragmaList else_pragmas;
    RecordTable<SwitchPins> records;
};

class Present : public Switch {
public:
    Present(int number, int thenCont, const PragmaList &thenPragmas, int elseCont, const PragmaList &elsePragmas,
            SignalExpr &expr)
        : Switch(number, thenCont, thenPragmas, elseCont, elsePragmas), expr(expr) {}
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    bool IsPresent() const override { return true; }

private:
    SignalExpr &expr;
};

class Test : public Switch {
public:
    Test(int number, int thenCont, const PragmaList &thenPragmas, int elseCont, const PragmaList &elsePragmas,
         int action, int rank);
    ~Test() override { delete trace; }
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    int ActionNum() const override { return action; }
    int ActionRank() const override { return rank; }
    OrPin *PAuxTraceTestOrPin() override { return trace ? &trace->aux : nullptr; }

private:
    int action, rank;
    TracePins *trace = nullptr;
};

class SelectionStatement : public Statement {
public:
    SelectionStatement(int number, int father);
    void SetNum(int &counter) override;
    void Sc(std::ostream &out) override;
    SelectionStatement *AsSelectionStatement() override { return this; }
    void CheckReferences() override;
    int SuperSynchroNodeNum();
    virtual int AuxSuperSynchroNodeNum() { return SuperSynchroNodeNum(); }
    SynchroNode &SuperSynchroNode();
    SelectionNode &SelectionFather();
    int SelectionFatherNum() const { return father; }
    // The incarnation nets that are not per incarnation are written with.
    IncarnIndex SelectionIncarn() const { return IncarnIndex(selection_depth, selection_index); }
    OrPin &Resume() { return resume; }

protected:
    void SetSelectionIncarn(IncarnIndex idx) {
        selection_depth = idx.Depth();
        selection_index = idx.Index();
        selection_incarn_set = true;
    }

    int father;
    int super_synchro = -1;
    // The incarnation as its two numbers: the object would add a table pointer to a statement of
    // which a large module holds a hundred thousand.
    int selection_depth = 0;
    int selection_index = 0;
    bool super_known = false;
    bool selection_incarn_set = false;
    // Marks of the selection nodes and watchdogs, in the room left before the pins.
    bool upper_static_done = false;
    // Whether a suspension lies above the node: -1 not known yet, then 0 or 1 (see SuspendedAbove).
    signed char suspended_above = -1;
    friend bool SuspendedAbove(class SelectionNode &node);
    bool upper_wrap_done = false;
    bool static_select_done = false;
    OrPin resume;
};

class Pause : public SelectionStatement {
public:
    // An incarnation's pins live in its record, in the module's arena (see FreeModule).
    struct PausePins {
        explicit PausePins(int number);
        static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
        static void operator delete(void *) {}
        OrPin go;
        OrPin kill_or;
        AndPin to_reg;
        int wired = 0;
        void WrapGo(Wire &go, IncarnIndex idx, OrPin &registerIn, SynchroNode &synchro);
    };
    Pause(int number, int continuation, int father, int rank);
    void SetPragmaList(const PragmaList &list) override;
    void StaticGo(IncarnIndex idx, GoloopSet gs) override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void CheckReferences() override;
    virtual void ScStartKillAccess(std::ostream &) {}
    PausePins &GetPausePins(IncarnIndex idx);

protected:
    void PauseNums(int &counter);
    void PauseNets(std::ostream &out);

    int continuation;
    int rank;
    AndPin cont;
    OrPin stay_or;
    AndPin stay;
    OrPin reg_in;
    Reg0Pin reg;
    RecordTable<PausePins> records;
};

class ExecPause : public Pause {
public:
    struct ExecPins {
        int exec;
        OrPin *present;
        OrPin *start;
        AndPin *kill;
        OrPin *suspend;
        AndPin *activate;
    };
    ExecPause(int number, const std::vector<int> &execs, int continuation, int father, int rank);
    ~ExecPause() override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;

private:
    std::vector<int> execs;
    OrPin stay_or_res;
    AndPin maintain, maintained, aux_start, aux_kill, aux_suspend;
    std::vector<ExecPins *> exec_pins;
};

class SelectionNode : public SelectionStatement {
public:
    SelectionNode(int number, int father);
    void SetNum(int &counter) override;
    void Sc(std::ostream &out) override;
    SelectionNode *AsSelectionNode() override { return this; }
    virtual bool IncompatibleSelectInputs() const { return true; }
    virtual void StaticSelect(IncarnIndex idx);
    void UpperStaticSelect(IncarnIndex idx);
    virtual void WrapSelect(SelectionStatement &child, Wire &select, IncarnIndex idx, OrPin &childResume);
    void UpperWrapSelect(IncarnIndex idx);
    OrPin &Select() { return select; }

    // The stay of the ancestors; see WrapStayChain.
    enum StayKind { PassStay, StayNode, ScopeStay, RootStay };
    virtual StayKind StayRole() const { return PassStay; }

protected:
    // The selection incarnation check and the SELECT input of SelectionNode::WrapSelect.
    void SelectSteps(Wire &select, IncarnIndex idx, int line);

    OrPin select;
};

// Gives pin p the stay wires of node and its ancestors; answers whether one of them suspends.
bool WrapStayChain(SelectionNode &node, InPin &p);

// Whether node or one of its selection ancestors is a suspension, so that a pause below it can be
// kept for one more instant. Each node is climbed once over the whole module.
bool SuspendedAbove(SelectionNode &node);

class Watchdog : public SelectionNode {
public:
    Watchdog(int number, int father, int test);
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void StaticSelect(IncarnIndex idx) override;
    void WrapSelect(SelectionStatement &child, Wire &select, IncarnIndex idx, OrPin &childResume) override;
    void CheckReferences() override;
    Watchdog *AsWatchdog() override { return this; }
    int TestNum() const { return test; }

private:
    int test;
    OrPin go;
    AndPin to_present;
    OrPin resume_out;
};

class Stay : public SelectionNode {
public:
    Stay(int number, int father);
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void StaticSelect(IncarnIndex idx) override;
    void WrapSelect(SelectionStatement &child, Wire &select, IncarnIndex idx, OrPin &childResume) override;
    StayKind StayRole() const override { return StayNode; }
    OrPin &StayPin() { return stay; }
    int stay_passed = 0;

private:
    OrPin stay;
};

class BranchSel : public SelectionNode {
public:
    BranchSel(int number, int branch, int father) : SelectionNode(number, father), branch(branch) {}
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void StaticSelect(IncarnIndex idx) override;
    void WrapSelect(SelectionStatement &child, Wire &select, IncarnIndex idx, OrPin &childResume) override;
    bool IsConcurrent() const override { return true; }

private:
    int branch;
};

class SynchroNode : public SelectionNode {
public:
    SynchroNode(int number, int father) : SelectionNode(number, father) {}
    SynchroNode *AsSynchroNode() override { return this; }
    int AuxSuperSynchroNodeNum() override { return number; }
    void StaticSelect(IncarnIndex idx) override;
    virtual bool IsParallel() const { return false; }
    virtual void StaticExit(IncarnIndex idx, int code) = 0;
    virtual void WrapPausing(Wire &, IncarnIndex) {}
    virtual void WrapExit(Wire &, IncarnIndex, int) {}
    virtual void WrapKill(OrPin &, IncarnIndex) {}
};

class Parallel : public SynchroNode {
public:
    struct ParallelPins {
        ParallelPins(int number, IncarnIndex idx, int arity, int codes, AndPin *dead);
        Wire &K1Wire();
        Wire &KillWire() { return kill->OutWire(); }
        OrPin *Min(int code, int branch) { return &mins[code * arity + branch]; }
        OrPin *Union(int code) { return &unions[code]; }
        AndPin *Cont(int code) { return &conts[code]; }
        // The codes whose union and continuation become nets: those the incarnation can complete
        // with, and code 1 once a local signal has read it (a false net when the incarnation never
        // pauses).
        bool NetOfCode(const ExitSet &completions, int k) const {
            return completions.Member(k) || (k == 1 && k1_read);
        }
        int HighestNet() const { return k1_read && highest_to_wire < 1 ? 1 : highest_to_wire; }
        int highest_to_wire = -1;
        bool k1_read = false;
        int continuations_wired[2] = {0, 0};
        int arity, codes;
        // Arrays of pins in the module's arena, freed with it: by code then branch (only for more
        // than one branch), and by code.
        OrPin *mins = nullptr;
        OrPin *unions;
        AndPin *conts;
        OrPin *kill;
    };
    Parallel(int number, int codes, int father, const std::vector<int> &continuations);
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void CheckReferences() override;
    Parallel *AsParallel() override { return this; }
    bool IsConcurrent() const override { return true; }
    bool IsParallel() const override { return true; }
    bool IncompatibleSelectInputs() const override { return false; }
    virtual bool IsEndScope() const { return false; }
    virtual void WrapResume(OrPin &r);

    void StaticExit(IncarnIndex idx, int code) override;
    // Reached by an exit: the continuations of the codes it can complete with, and the
    // synchroniser above when a code passes outward.
    void InstantSuccessors(std::vector<int> &next) override;
    // Its fork stands for it there: an exit that reaches it goes no further.
    void InstantPathSuccessors(std::vector<int> &) override {}
    // The continuations of the codes it can complete with in the instant its fork starts it.
    void SurfaceContinuations(std::vector<int> &next) const;
    int StaticEndBranch(IncarnIndex idx, int addZero);
    // Pushes the walk of the continuations; the answer lands in TheWalk.result.
    void StaticContinuations(IncarnIndex idx, GoloopSet gs);
    void Schizophrenia(int s);

    void WrapSelect(SelectionStatement &child, Wire &select, IncarnIndex idx, OrPin &childResume) override;
    void WrapPausing(Wire &w, IncarnIndex idx) override;
    void WrapExit(Wire &w, IncarnIndex idx, int code) override;
    void WrapKill(OrPin &k, IncarnIndex idx) override;
    void WrapContinuations(IncarnIndex idx, int depth);
    void WrapDeadBranchPins();
    // A fork that starts the parallel anew: no branch of the killed incarnation counts as dead.
    void WrapDeadBranchRestart(Wire &forkGo);
    ParallelPins &GetParallelPins(IncarnIndex idx);

    void SetForkArity(int arity);
    int BranchNum() const { return current_branch; }
    void SetBranchNum(int b) { current_branch = b; }
    bool CheckBranchNum(int b) const { return current_branch == b; }
    int Schizophrenic() const { return schizophrenic; }
    int CodeCount() const { return code_count; }

protected:
    void ParallelNums(int &counter);
    void ParallelNets(std::ostream &out);
    // The codes wired for an incarnation (the exit set of the sc text).
    ExitSet IncarnExitSet(IncarnIndex idx) const;
    void SelectionIncarnSteps(IncarnIndex idx, int line);

    int code_count;
    int fork_arity = 0;
    int current_branch = -1;
    int highest[2] = {0, 0};
    ExitSet potential[2];
    ExitSet branch_codes[2];
    int schizophrenic;
    // One per branch once a fork of the parallel is wired dead (never for a scope end).
    AndPin *dead = nullptr;
    RecordTable<ParallelPins> records;
    ArenaArray<int> continuations;  // code 0, none for code 1, then the trap handlers
};

class EndScope : public Parallel {
public:
    EndScope(int number, int codes, int father, const std::vector<int> &continuations);
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    bool IsEndScope() const override { return true; }
    bool IncompatibleSelectInputs() const override { return true; }
    void WrapResume(OrPin &r) override;
    StayKind StayRole() const override { return ScopeStay; }
    // The scope's own list, which lives as long as this statement.
    void SetSignalNumPragmasList(const ArenaArray<SignalNumPragmas> &list);
    void BuildActionPins();
    Wire &K1Wire(IncarnIndex idx) { return GetParallelPins(idx).K1Wire(); }
    Wire &KillWire(IncarnIndex idx) { return GetParallelPins(idx).KillWire(); }
    OrPin &StayPin() { return stay; }
    // The first stay request: the ancestors' answer, then the stay logic of the scope signals.
    int stay_asked = 0;
    int stay_answer = 0;
    void WrapSignalStays(bool stays);

private:
    const ArenaArray<SignalNumPragmas> *signals = nullptr;
    OrPin *action_pins = nullptr;
    int action_count = 0;
    AndPin res_after;
    OrPin stay;
};

class Root : public SynchroNode {
public:
    Root(int number, int code);
    void StaticExit(IncarnIndex idx, int code) override;
    void WrapGo(Wire &go, IncarnIndex idx) override;
    void WrapSelect(SelectionStatement &child, Wire &select, IncarnIndex idx, OrPin &childResume) override;
    void WrapPausing(Wire &w, IncarnIndex idx) override;
    void WrapExit(Wire &w, IncarnIndex idx, int code) override;
    void WrapKill(OrPin &k, IncarnIndex idx) override;
    void SetNum(int &counter) override;
    void ScComment(std::ostream &out) override;
    void Sc(std::ostream &out) override;
    void CheckReferences() override {}
    StayKind StayRole() const override { return RootStay; }

    void BuildInterfacePins();
    void BuildSignalActionPins();
    Wire &ActivationWire(IncarnIndex idx);
    Wire &KillWire(IncarnIndex) { return kill->OutWire(); }
    Wire &K1Wire(IncarnIndex) { return k1->OutWire(); }
    Wire *StayWire() { return stay ? &stay->OutWire() : nullptr; }
    OrPin &RootStayPin() { return *stay; }
    Wire &GoAfterInterfaceActions() { return go_after.OutWire(); }
    Wire &BootWire() { return go->OutWire(); }

private:
    int code;
    OrPin false_pin;
    RegPin *go = nullptr;
    std::vector<AndPin *> init_aux;
    std::vector<OrPin *> init_actions;
    std::vector<OrPin *> pre_init_actions;
    AndPin go_after;
    OrPin *res = nullptr;
    AndPin res_after;
    OrPin *kill = nullptr, *stay = nullptr, *k0 = nullptr, *k1 = nullptr;
    OrPin aux_k1;
};

}  // namespace brame
