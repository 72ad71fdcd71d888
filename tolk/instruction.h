// Instructions: the control statements of an ic module's statement table. Each holds the
// numbers of the statements that follow it.
#pragma once

#include <ostream>

#include "tessil/index.h"
#include "tessil/pragma_list.h"
#include "tolk/boolexpr.h"
#include "tolk/containers.h"
#include "tolk/plain_out.h"
#include "tolk/slist.h"

namespace tolk {

// Code that handles an instruction switches on giveType and then casts statically to the class of
// that kind, so a new class must return a kind of its own. A class that overrides neither method
// prints nothing and reports BaseKind.
class Instruction {
public:
    // The kinds count up from 0 to WatchdogKind at 16 and then jump to 20 for StayKind, which
    // makes EndScopeKind 24.
    enum Kind {
        BaseKind = 0, GotoKind, GoloopKind, ActionKind, EmitKind, UpdatedKind, PauseKind, ResetKind, AccessKind,
        TestKind, PresentKind, ParallelKind, ForkKind, ExitKind, ReturnKind, HaltKind, WatchdogKind,
        StayKind = 20, BranchselKind, SigscopeKind, TrapscopeKind, EndScopeKind
    };
    virtual ~Instruction() {}
    virtual void print(std::ostream &) {}
    virtual int giveType() { return BaseKind; }
};

// The next statement is a local number of the module. When an instance is written in the bound
// module, a 0 here becomes the place where control goes on after the instance's Run.
class UnaryInstruction : public Instruction {
public:
    explicit UnaryInstruction(int n) : next(n) {}
    int next;
};

// Both successors are local statement numbers, and either may be 0 with the same meaning as in
// UnaryInstruction.
class BinaryInstruction : public Instruction {
public:
    BinaryInstruction(int f, int s) : first(f), second(s) {}
    int first;
    int second;
};

// No successor to fall through to; a derived class may still hold statement numbers, as Halt and
// Watchdog do with their targets.
class ZeroInstruction : public Instruction {};

struct SignalAccess {
    SignalAccess(int s, const PragmaList &p) : signal(s), pragmas(p, 1) {}
    int signal;
    PragmaList pragmas;
};

// Readers cast what the list iterator returns straight to SignalAccess, so nothing else may be put
// into this list.
class SignalAccessList : public slist {
public:
    explicit SignalAccessList(SignalAccess *a) : slist(a) {}
};

// Accesses as the signal number, " " and the pragmas, separated by ", ".
std::ostream &operator<<(std::ostream &out, SignalAccessList &list);

class Goto : public UnaryInstruction {
public:
    explicit Goto(int n) : UnaryInstruction(n) {}
    void print(std::ostream &out) override { PlainOut(out) << "Goto: (" << next << ") "; }
    int giveType() override { return GotoKind; }
};

class Goloop : public UnaryInstruction {
public:
    explicit Goloop(int n) : UnaryInstruction(n) {}
    void print(std::ostream &out) override { PlainOut(out) << "Goloop: (" << next << ") "; }
    int giveType() override { return GoloopKind; }
};

// The two numbers belong to different tables: action counts in the action table, next in the
// statement table. The constructor takes the action first.
class ActionInst : public UnaryInstruction {
public:
    ActionInst(int a, int n) : UnaryInstruction(n), action(a) {}
    void print(std::ostream &out) override { PlainOut(out) << "Action: [" << action << "] (" << next << ") "; }
    int giveType() override { return ActionKind; }
    int action;
};

// Emit, Updated and Reset: one signal, then the next statement.
class SignalInstruction : public UnaryInstruction {
public:
    // The signal is an Index and not an int because it may be predefined; the writer of the bound
    // module turns an Emit or Updated of such a signal into a Goto.
    SignalInstruction(Index s, int n) : UnaryInstruction(n), signal(s) {}
    Index signal;

protected:
    // Emit of signal 4 going on to statement 7 comes out as "Emit: [4] (7) ".
    void PrintAs(std::ostream &out, const char *word) { out << word << "[" << signal << "] (" << next << ") "; }
};

class Emit : public SignalInstruction {
public:
    using SignalInstruction::SignalInstruction;
    void print(std::ostream &out) override { PrintAs(out, "Emit: "); }
    int giveType() override { return EmitKind; }
};

class Updated : public SignalInstruction {
public:
    using SignalInstruction::SignalInstruction;
    void print(std::ostream &out) override { PrintAs(out, "Updated: "); }
    int giveType() override { return UpdatedKind; }
};

class Reset : public SignalInstruction {
public:
    using SignalInstruction::SignalInstruction;
    void print(std::ostream &out) override { PrintAs(out, "Reset: "); }
    int giveType() override { return ResetKind; }
};

// Two statement numbers are kept apart by their brackets: next stands in parentheses and target
// between angles. They are also renumbered by different rules when local 0 is met. A null execs
// means no exec list.
class Pause : public UnaryInstruction {
public:
    Pause(IntList *e, int n, int t, int h) : UnaryInstruction(n), target(t), halt(h), execs(e) {}
    void print(std::ostream &out) override;
    int giveType() override { return PauseKind; }
    int target;
    int halt;
    IntList *execs;
};

// The list is dereferenced without a test, so it must not be null when print runs.
class Access : public UnaryInstruction {
public:
    Access(SignalAccessList *a, int n) : UnaryInstruction(n), accesses(a) {}
    void print(std::ostream &out) override { PlainOut(out) << "Access: [" << *accesses << "] (" << next << ") "; }
    int giveType() override { return AccessKind; }
    SignalAccessList *accesses;
};

// Test and Present: two branches, each with its own pragmas.
class BranchInstruction : public BinaryInstruction {
public:
    BranchInstruction(const PragmaList &p1, const PragmaList &p2, int f, int s)
        : BinaryInstruction(f, s), first_pragmas(p1, 1), second_pragmas(p2, 1) {}
    PragmaList first_pragmas;
    PragmaList second_pragmas;

protected:
    void PrintBranches(std::ostream &out);
};

class Test : public BranchInstruction {
public:
    Test(int a, const PragmaList &p1, const PragmaList &p2, int f, int s) : BranchInstruction(p1, p2, f, s), action(a) {}
    void print(std::ostream &out) override;
    int giveType() override { return TestKind; }
    int action;
};

// The condition is kept as a pointer, so the expression must live as long as the instruction.
class Present : public BranchInstruction {
public:
    Present(BooleanExpr *c, const PragmaList &p1, const PragmaList &p2, int f, int s)
        : BranchInstruction(p1, p2, f, s), condition(c) {}
    void print(std::ostream &out) override;
    int giveType() override { return PresentKind; }
    BooleanExpr *condition;
};

// The code is copied to the bound module unchanged, while the branches and the target are
// statement numbers and get renumbered.
class Parallel : public Instruction {
public:
    Parallel(int c, IntList *b, int t) : code(c), branches(b), target(t) {}
    void print(std::ostream &out) override { PrintAs(out, "Parallel: "); }
    int giveType() override { return ParallelKind; }
    int code;
    IntList *branches;
    int target;

protected:
    void PrintAs(std::ostream &out, const char *word);
};

// Same data as Parallel; the kind must differ because the writer chooses the word and the brackets
// by it.
class EndScope : public Parallel {
public:
    using Parallel::Parallel;
    void print(std::ostream &out) override { PrintAs(out, "Endscope: "); }
    int giveType() override { return EndScopeKind; }
};

// The synchroniser is a statement number too and is renumbered like the branches.
class Fork : public Instruction {
public:
    Fork(int s, IntList *b) : synchroniser(s), branches(b) {}
    void print(std::ostream &out) override { PlainOut(out) << "Fork: {" << synchroniser << "} (" << *branches << ") "; }
    int giveType() override { return ForkKind; }
    int synchroniser;
    IntList *branches;
};

// The constructor takes the synchroniser first, but print writes the code first. The synchroniser
// is a statement number; the code is a plain value that binding leaves alone.
class Exit : public ZeroInstruction {
public:
    Exit(int s, int c) : synchroniser(s), code(c) {}
    void print(std::ostream &out) override { PlainOut(out) << "Exit: [" << code << "] {" << synchroniser << "} "; }
    int giveType() override { return ExitKind; }
    int synchroniser;
    int code;
};

class Return : public ZeroInstruction {
public:
    explicit Return(int h) : halt(h) {}
    void print(std::ostream &out) override { PlainOut(out) << "Return: 0 "; }
    int giveType() override { return ReturnKind; }
    int halt;
};

// Unlike Pause, the execs come last and in braces; null means there are none.
class Halt : public ZeroInstruction {
public:
    Halt(int t, int h, IntList *e) : target(t), halt(h), execs(e) {}
    void print(std::ostream &out) override;
    int giveType() override { return HaltKind; }
    int target;
    int halt;
    IntList *execs;
};

// Both numbers name statements: test is renumbered as a continuation and target as a target, so a
// local 0 may lead to different places.
class Watchdog : public ZeroInstruction {
public:
    Watchdog(int t, int g) : test(t), target(g) {}
    void print(std::ostream &out) override { PlainOut(out) << "Watchdog: {" << test << "} <" << target << "> "; }
    int giveType() override { return WatchdogKind; }
    int test;
    int target;
};

class Stay : public ZeroInstruction {
public:
    explicit Stay(int t) : target(t) {}
    void print(std::ostream &out) override { PlainOut(out) << "Stay: <" << target << "> "; }
    int giveType() override { return StayKind; }
    int target;
};

// The branch is copied as it is; the target is a statement number.
class Branchsel : public ZeroInstruction {
public:
    Branchsel(int b, int t) : branch(b), target(t) {}
    void print(std::ostream &out) override { PlainOut(out) << "Branchsel: [" << branch << "] <" << target << "> "; }
    int giveType() override { return BranchselKind; }
    int branch;
    int target;
};

// Sigscope and Trapscope: the scope's signals or traps, the statement that closes it, the next one.
class ScopeInstruction : public UnaryInstruction {
public:
    // The closing statement comes before the next one in the arguments, the same order in which
    // they are printed.
    ScopeInstruction(SignalAccessList *a, int s, int n) : UnaryInstruction(n), accesses(a), synchroniser(s) {}
    SignalAccessList *accesses;
    int synchroniser;

protected:
    // Dereferences the access list, so it must not be null here.
    void PrintAs(std::ostream &out, const char *word) {
        out << word << "[" << *accesses << "] {" << synchroniser << "} (" << next << ") ";
    }
};

// Differs from Trapscope in its word and its kind alone.
class Sigscope : public ScopeInstruction {
public:
    using ScopeInstruction::ScopeInstruction;
    void print(std::ostream &out) override { PrintAs(out, "Sigscope: "); }
    int giveType() override { return SigscopeKind; }
};

class Trapscope : public ScopeInstruction {
public:
    using ScopeInstruction::ScopeInstruction;
    void print(std::ostream &out) override { PrintAs(out, "Trapscope: "); }
    int giveType() override { return TrapscopeKind; }
};

}  // namespace tolk
