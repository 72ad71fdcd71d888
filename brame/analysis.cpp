// Static analysis: one walk of the control flow before any pin is wired. It finds loops that can
// restart in the instant they started, the completion codes each synchroniser can produce in its
// surface and its depth, and the parallels that need a second incarnation.
#include <iostream>
#include <vector>

#include "brame/messages.h"
#include "brame/module.h"
#include "brame/settings.h"
#include "brame/signal.h"
#include "brame/statement.h"
#include "brame/walk.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {



std::ostream &TraceLine() { return std::cerr << "--- brame : "; }

void CallStaticGo(int n, IncarnIndex idx, const GoloopSet &gs) {
    TheWalk().Push([n, idx, gs] { StatementOfNum(n).StaticGo(idx, gs); });
}

bool Statement::StaticFirstStep(IncarnIndex idx, const GoloopSet &gs) {
    if (TraceFlag) TraceLine() << "StaticGo " << number << " index " << idx.FullName() << " goloopSet " << gs << '\n';
    if (!visited) {
        visited = true;
        static_depth = idx.Depth();
        if (idx.Size() > 64) deep_marks = new char[idx.Size()]();
        return true;
    }
    if (idx.Depth() != static_depth) InternalError("static", 107, "Inconsistent IncarnIndex depth value");
    return false;
}

void Statement::StaticGo(IncarnIndex idx, GoloopSet gs) {
    StaticFirstStep(idx, gs);
    TheWalk().result = GoloopSet();
}

void SingleContStatement::StaticGo(IncarnIndex idx, GoloopSet gs) {
    StaticFirstStep(idx, gs);
    if (Marked(idx)) {
        TheWalk().result = StaticResult();
        return;
    }
    Mark(idx);
    TheWalk().Push([this] {
        StaticResult() = TheWalk().result;
        TheWalk().result = StaticResult();
    });
    CallStaticGo(continuation, idx, WithEntries(gs));
}

void Goloop::ReportInstantaneous() {
    if (LcPragma *where = static_cast<LcPragma *>(pragmas.GetPragmaOfKind(Pragma::LcPragmaKind)))
        BrameError("potentially instantaneous loop", *where);
    BrameError("potentially instantaneous loop");
}

// A goloop reached with its own loop open on the path is an instantaneous loop; the search after
// the walk finds it with every other, so the walk goes on as for any statement.
void Goloop::StaticGo(IncarnIndex idx, GoloopSet gs) {
    int g = goloop_index;
    TheWalk().Push([g] { TheWalk().result = GoloopSet(g) | TheWalk().result; });
    SingleContStatement::StaticGo(idx, gs);
}

void Switch::StaticGo(IncarnIndex idx, GoloopSet gs) {
    StaticFirstStep(idx, gs);
    if (Marked(idx)) {
        TheWalk().result = StaticResult();
        return;
    }
    Mark(idx);
    GoloopSet t = WithEntries(gs);
    TheWalk().Push([this] {
        StaticResult() = TheWalk().saved.back() | TheWalk().result;
        TheWalk().saved.pop_back();
        TheWalk().result = StaticResult();
    });
    CallStaticGo(else_cont, idx, t);
    TheWalk().Push([] { TheWalk().saved.push_back(TheWalk().result); });
    CallStaticGo(then_cont, idx, t);
}

void Present::StaticGo(IncarnIndex idx, GoloopSet gs) {
    expr.SetPreDepth(0, idx);
    Switch::StaticGo(idx, gs);
}

void Exit::StaticGo(IncarnIndex idx, GoloopSet gs) {
    StaticFirstStep(idx, gs);
    SynchroNodeOfNum(synchro).StaticExit(idx, code);
    TheWalk().result = GoloopSet();
}

void Pause::StaticGo(IncarnIndex idx, GoloopSet gs) {
    bool first = !Visited();
    StaticFirstStep(idx, gs);
    if (!Marked(idx)) {
        Mark(idx);
        SuperSynchroNode().StaticExit(idx, 1);
    }
    TheWalk().Push([] { TheWalk().result = GoloopSet(); });
    if (first) {
        // A pause that a suspension keeps pauses again in its depth incarnation: the synchroniser
        // must hear of that code, or the depth of a parallel started anew by a loop never pauses.
        if (SuspendedAbove(SelectionFather())) SuperSynchroNode().StaticExit(DepthIncarnIndex(idx), 1);
        TheWalk().Push([this, idx = IncarnWord(idx)] { SelectionFather().StaticSelect(idx); });
        CallStaticGo(continuation, DepthIncarnIndex(idx), GoloopSet());
    }
}

bool SuspendedAbove(SelectionNode &start) {
    std::vector<SelectionNode *> climbed;
    SelectionNode *node = &start;
    bool answer = false;
    for (;;) {
        if (node->suspended_above >= 0) {
            answer = node->suspended_above != 0;
            break;
        }
        climbed.push_back(node);
        SelectionNode::StayKind role = node->StayRole();
        if (role == SelectionNode::StayNode) {
            answer = true;
            break;
        }
        if (role == SelectionNode::RootStay) break;
        node = &node->SelectionFather();
    }
    for (SelectionNode *n : climbed) n->suspended_above = answer ? 1 : 0;
    return answer;
}

void Fork::StaticGo(IncarnIndex idx, GoloopSet gs) {
    bool first = !Visited();
    StaticFirstStep(idx, gs);
    Parallel &p = ParallelOfNum(parallel);
    loops_reaching |= WithEntries(gs);
    if (first) p.SetForkArity(int(branches.size()));
    TheWalk().Push([this] {
        if (!AccFlag) StaticResult() |= loops_from_depth;
        TheWalk().result = StaticResult();
    });
    TheWalk().Push([&p, idx = IncarnWord(idx)] { p.UpperStaticSelect(idx); });
    if (Marked(idx)) return;
    Mark(idx);
    IncarnIndex s = Push(idx);
    IncarnIndex dp = DepthIncarnIndex(s);
    if (p.BranchNum() != -1) InternalError("static", 236, SForm("StaticGo reentrance on fork %d\n", number));
    GoloopSet b0;
    if (first) {
        TheWalk().Push([this] { loops_from_depth = TheWalk().result; });
        TheWalk().Push([&p, dp] { p.StaticContinuations(dp, GoloopSet()); });
    }
    TheWalk().Push([this] { StaticResult() = TheWalk().result; });
    TheWalk().Push([this, &p, s] { p.StaticContinuations(s, loops_reaching); });
    TheWalk().Push([&p] { p.SetBranchNum(-1); });
    for (int b = int(branches.size()) - 1; b >= 0; b--) {
        TheWalk().Push([&p, s, dp, first] {
            int z = p.StaticEndBranch(s, 0);
            if (first) p.StaticEndBranch(dp, z);
        });
        CallStaticGo(branches[b], s, b0);
        TheWalk().Push([&p, b] { p.SetBranchNum(b); });
    }
}

void SigScope::StaticGo(IncarnIndex idx, GoloopSet gs) {
    for (SignalNumPragmas &s : signals) SignalOfNum(s.signal).StoreOrCheckStaticDepthIncarnIndex(DepthIncarnIndex(Push(idx)));
    Fork::StaticGo(idx, gs);
}

// Loops that restart in the instant they started. The walk above sees a goloop reached with its
// own loop open on the path, but it answers a statement it reached before with the result kept
// from that first walk, and at a depth index (the top level's is one) a pause walks what follows it,
// in a later instant, under the same incarnation as what came before it. A statement first reached
// that way (the join after a test whose one branch pauses) then answers the other branch without a
// look at the loop that branch holds open. So the question is settled after the walk alone, once
// every parallel's codes are known: a body that can end in the instant it starts is a cycle among
// the statements that control passes in one instant, and one depth-first search finds any such
// cycle, visiting each statement once. Every incarnation of a statement goes on to the same
// statements in one instant (a step keeps the index, a fork pushes it and its continuations pop it
// back), so searching the statements searches all their incarnations.

void Fork::InstantPathSuccessors(std::vector<int> &next) {
    next.insert(next.end(), branches.begin(), branches.end());
    ParallelOfNum(parallel).SurfaceContinuations(next);
}

void Parallel::SurfaceContinuations(std::vector<int> &next) const {
    int n = int(continuations.size());
    for (int k = 0; k < n; k++)
        if (k != 1 && potential[0].Member(k)) next.push_back(continuations[k]);
}

void Module::FindInstantaneousLoops() {
    std::vector<char> goloop(std::size_t(statement_count), 0);
    for (int g : goloop_array) goloop[std::size_t(g)] = 1;
    // 0 not seen yet, 1 on the current path, 2 every path from it searched.
    std::vector<char> state(std::size_t(statement_count), 0);
    // The path: each statement with the size of `next` before its successors were appended; the
    // successors still to try are those above it.
    std::vector<std::pair<int, std::size_t>> path;
    std::vector<int> next;
    long visited = 0;
    for (int start = 0; start < statement_count; start++) {
        if (!statements[start] || !statements[start]->StaticVisited() || state[std::size_t(start)]) continue;
        path.emplace_back(-1, next.size());
        next.push_back(start);
        while (!path.empty()) {
            if (next.size() == path.back().second) {
                if (path.back().first >= 0) state[std::size_t(path.back().first)] = 2;
                path.pop_back();
                continue;
            }
            int n = next.back();
            next.pop_back();
            if (n < 0 || n >= statement_count || !statements[n]) continue;
            char &seen = state[std::size_t(n)];
            if (seen == 2) continue;
            if (seen == 1) {
                // Back on the path: the cycle runs from n to the top of the path, through a goloop
                // (or only through gotos that lead back, which a hand-written program may hold).
                for (std::size_t i = path.size(); i-- > 0 && path[i].first >= 0;) {
                    int on = path[i].first;
                    if (goloop[std::size_t(on)]) static_cast<Goloop *>(statements[on])->ReportInstantaneous();
                    if (on == n) break;
                }
                BrameError("potentially instantaneous loop");
            }
            seen = 1;
            visited++;
            path.emplace_back(n, next.size());
            statements[n]->InstantPathSuccessors(next);
        }
    }
    if (TraceFlag) TraceLine() << "StaticInstantPaths statements " << visited << '\n';
}

// Completion codes at the synchronisers.

void Parallel::StaticExit(IncarnIndex idx, int code) {
    if (TraceFlag)
        TraceLine() << "StaticExit parallel " << number << " index " << idx.FullName() << " exitCode " << code << '\n';
    int d = idx.IsDepth() ? 1 : 0;
    branch_codes[d] |= code;
    if (code > highest[d]) highest[d] = code;
}

void Root::StaticExit(IncarnIndex, int c) {
    if (c != 1) InternalError("static", 630, "StaticExit on Root called!");
}

int Parallel::StaticEndBranch(IncarnIndex idx, int addZero) {
    if (TraceFlag)
        TraceLine() << "StaticEndBranch parallel " << number << " branch " << current_branch << " index "
                    << idx.FullName() << " addZeroCode " << addZero << '\n';
    int d = idx.IsDepth() ? 1 : 0;
    if (addZero && !branch_codes[1].Isempty()) {
        if (!idx.IsDepth()) InternalError("static", 575, SForm("WrongsurfaceCanTerminate, parallel %d", number));
        branch_codes[1] |= 0;
    }
    if (!branch_codes[d].Isempty()) potential[d].ChopToMaxiMin(branch_codes[d]);
    int terminates = branch_codes[d].Member(0);
    branch_codes[d] = ExitSet();
    return terminates;
}

void Parallel::StaticContinuations(IncarnIndex idx, GoloopSet gs) {
    if (TraceFlag)
        TraceLine() << "StaticContinuations parallel " << number << " index " << idx.FullName() << " goloop set " << gs
                    << '\n';
    int d = idx.IsDepth() ? 1 : 0;
    int n = int(continuations.size());
    IncarnIndex u = Pop(idx);
    TheWalk().saved.push_back(GoloopSet());
    TheWalk().Push([this, d, n, u] {
        GoloopSet answer = TheWalk().saved.back();
        TheWalk().saved.pop_back();
        ExitSet codes = potential[d];
        int top = highest[d];
        if (codes.Member(1)) SuperSynchroNode().StaticExit(u, 1);
        for (int k = n; k <= top; k++)
            if (codes.Member(k)) SuperSynchroNode().StaticExit(u, k - n + 2);
        TheWalk().result = answer;
    });
    for (int k = n - 1; k >= 0; k--) {
        if (k == 1) continue;
        TheWalk().Push([this, d, k, u, gs] {
            if (!potential[d].Member(k)) return;
            TheWalk().Push([] { TheWalk().saved.back() |= TheWalk().result; });
            CallStaticGo(continuations[k], u, gs);
        });
    }
}

// Selection: activity in later instants goes up the selection tree.

void SelectionNode::StaticSelect(IncarnIndex idx) {
    if (TraceFlag) TraceLine() << "StaticSelect " << number << " index " << idx.FullName() << '\n';
}

void SynchroNode::StaticSelect(IncarnIndex idx) { SelectionNode::StaticSelect(idx); }

void BranchSel::StaticSelect(IncarnIndex idx) { SelectionNode::StaticSelect(idx); }

void Watchdog::StaticSelect(IncarnIndex idx) {
    SelectionNode::StaticSelect(idx);
    if (static_select_done) return;
    static_select_done = true;
    TheWalk().Push([this, idx = IncarnWord(idx)] { UpperStaticSelect(idx); });
    TheWalk().Push([this, idx = IncarnWord(idx)] {
        CallStaticGo(test, DepthIncarnIndex(idx), GoloopSet());
    });
}

void Stay::StaticSelect(IncarnIndex idx) {
    SelectionNode::StaticSelect(idx);
    UpperStaticSelect(idx);
}

void SelectionNode::UpperStaticSelect(IncarnIndex idx) {
    if (upper_static_done) return;
    upper_static_done = true;
    TheWalk().Push([this, idx = IncarnWord(idx)] { SelectionFather().StaticSelect(idx); });
}

// Schizophrenia, decided fork by fork after the walk.

void Fork::Schizophrenia() {
    if (TraceFlag)
        TraceLine() << "StaticForkSchizophrenia " << number << " from loops " << loops_reaching
                    << " loops reachable from depth" << loops_from_depth << '\n';
    if (NonSchizophrenicByConstruction()) {
        schizophrenic = 0;
    } else {
        // Walk the members rather than every loop of the module: forks times loops is quadratic.
        for (int g = loops_reaching.Next(0); g >= 0; g = loops_reaching.Next(g + 1)) {
            if (!loops_from_depth.Member(g)) continue;
            Goloop &loop = GoloopOfIndex(g);
            if (loop.StaticDepth() != static_depth) InternalError("static", 739, "Fork::Schizophrenia depth error");
            if (TraceFlag)
                TraceLine() << "StaticForkFoundSchizophrenic " << number << " w.r.t. loop " << loop.Number() << '\n';
            schizophrenic = 1;
        }
    }
    ParallelOfNum(parallel).Schizophrenia(schizophrenic);
}

void SigScope::Schizophrenia() {
    for (SignalNumPragmas &s : signals)
        if (SignalOfNum(s.signal).IsPreUsed()) schizophrenic = 1;
    Fork::Schizophrenia();
}

// Restarts by strong aborts. A watchdog whose test fires kills the statements below it without
// running them, and its test may lead back into its body in the same instant (loop ... each,
// every, an abort in a loop). A parallel below it started again by that path shares the
// incarnation of the killed one unless it is schizophrenic: its fork must tell its synchroniser
// that the branches ended in the killed incarnation do not count as dead.
//
// One walk from all the tests at once visits each statement once: a walk per watchdog went over
// the statements it shares with the others again, as many times as there are watchdogs around a
// loop. So a fork is flagged when any test reaches it in the instant and any watchdog lies above
// its parallel, not only when the test of a watchdog above it reaches it. The flag adds a negated
// operand that is false only when the parallel is started again while selected, which in one
// incarnation happens only after a kill: the forks flagged beyond those react as they did.

void Parallel::InstantSuccessors(std::vector<int> &next) {
    ExitSet codes = potential[0] | potential[1];
    int n = continuations.size();
    for (int k = 0; k < n; k++)
        if (k != 1 && codes.Member(k)) next.push_back(continuations[k]);
    int top = highest[0] > highest[1] ? highest[0] : highest[1];
    if (top >= n) next.push_back(SuperSynchroNodeNum());
}

// Whether a watchdog lies above the selection node numbered start; each node is climbed once over
// the module (answers: -1 not known yet, 0 or 1).
static bool WatchdogAbove(int start, std::vector<signed char> &above) {
    std::vector<int> climbed;
    int node = start;
    bool answer = false;
    for (int f = StatementOfNum(node).AsSelectionStatement()->SelectionFatherNum(); f >= 0;
         f = StatementOfNum(node).AsSelectionStatement()->SelectionFatherNum()) {
        if (above[std::size_t(node)] >= 0) {
            answer = above[std::size_t(node)] != 0;
            break;
        }
        climbed.push_back(node);
        if (StatementOfNum(f).AsWatchdog()) {
            answer = true;
            break;
        }
        node = f;
    }
    for (int n : climbed) above[std::size_t(n)] = answer ? 1 : 0;
    return answer;
}

void Module::FindAbortRestarts() {
    // Every parallel has its own incarnations under -parano.
    if (ParanoidFlag) return;
    std::vector<char> reached(std::size_t(statement_count), 0);
    std::vector<int> stack;
    long visited = 0;
    for (int w = 0; w < statement_count; w++)
        if (Watchdog *dog = statements[w] ? statements[w]->AsWatchdog() : nullptr) stack.push_back(dog->TestNum());
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        if (n < 0 || n >= statement_count || !statements[n] || reached[std::size_t(n)]) continue;
        reached[std::size_t(n)] = 1;
        visited++;
        statements[n]->InstantSuccessors(stack);
    }
    // The work of the search, which a test holds to the size of the program.
    if (TraceFlag) TraceLine() << "StaticRestartSearch statements " << visited << '\n';
    std::vector<signed char> above(std::size_t(statement_count), -1);
    for (Fork *fork : forks) {
        if (!reached[std::size_t(fork->Number())]) continue;
        Parallel &p = ParallelOfNum(fork->ParallelNum());
        if (p.IsEndScope() || p.Schizophrenic() || !WatchdogAbove(p.Number(), above)) continue;
        fork->SetRestartedByAbort();
        if (TraceFlag) TraceLine() << "StaticForkRestartedByAbort " << fork->Number() << '\n';
    }
}

void Parallel::Schizophrenia(int s) {
    schizophrenic = schizophrenic || s;
    if (TraceFlag)
        TraceLine() << "StaticParallelSchizophrenia " << number << " schizophrenic " << schizophrenic
                    << " surface potential " << potential[0] << " depth potential " << potential[1] << '\n';
}

}  // namespace brame
