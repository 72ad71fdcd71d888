#include "blesk/dependencies.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <unordered_map>

#include "blesk/int_set.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// Adds a variable read or written. A signal without a boolean or a value variable names none; a
// number outside the variable table names none either.
void AddVariable(IntSet &set, const Index &variable, int nVariables) {
    if (!variable.IsInteger()) return;
    int v = variable.Value();
    if (v >= 0 && v < nVariables) set |= v;
}

// The variable that holds a signal's value: none for a pure signal.
Index VariableIndex(const Signal &signal) { return signal.channel.pure ? Index() : signal.channel.variable; }

void AddReferences(IntSet &set, const IndexList &references, int nVariables) {
    IndexListIterator next(references);
    while (Index *reference = next()) AddVariable(set, *reference, nVariables);
}

void UpDateReadVariables(const Expression &expression, IntSet &read, int nVariables);

void UpDateReadVariables(const ExpressionList &list, IntSet &read, int nVariables) {
    for (const Expression *e : list) UpDateReadVariables(*e, read, nVariables);
}

void UpDateReadVariables(const Expression &expression, IntSet &read, int nVariables) {
    switch (expression.Kind()) {
    case VariableExpressionKind:
        AddVariable(read, static_cast<const VariableExpression &>(expression).GetVariable()->index, nVariables);
        return;
    case SensorExpressionKind:
        AddVariable(read, VariableIndex(*static_cast<const SensorExpression &>(expression).Sensor()), nVariables);
        return;
    case FunctionCallExpressionKind:
        UpDateReadVariables(static_cast<const FunctionCallExpression &>(expression).Arguments(), read, nVariables);
        return;
    case ReferenceExpressionKind:
        UpDateReadVariables(*static_cast<const ReferenceExpression &>(expression).Record(), read, nVariables);
        return;
    default:
        return;  // literals, constants, wires, action references, temporaries
    }
}

// What the action's body reads and writes.
void ComputeVariablesSets(Action &action, int nVariables) {
    auto *read = new IntSet(nVariables);
    auto *written = new IntSet(nVariables);
    action.readVariables = read;
    action.writtenVariables = written;
    ActionBody &body = *action.Body();
    switch (action.Kind()) {
    case PresentKind: {
        const Signal &signal = *static_cast<Present &>(body).GetSignal();
        AddVariable(*read, signal.boolean, nVariables);
        AddVariable(*read, VariableIndex(signal), nVariables);
        break;
    }
    case OutputKind:
        AddVariable(*written, VariableIndex(*static_cast<Output &>(body).GetSignal()), nVariables);
        break;
    case CallKind: {
        auto &call = static_cast<Call &>(body);
        UpDateReadVariables(call.Values(), *read, nVariables);
        AddReferences(*read, call.References(), nVariables);
        AddReferences(*written, call.References(), nVariables);
        break;
    }
    case CombineKind: {
        auto &combine = static_cast<Combine &>(body);
        UpDateReadVariables(*combine.GetExpression(), *read, nVariables);
        AddVariable(*written, VariableIndex(*combine.GetSignal()), nVariables);
        break;
    }
    case ResetKind:
        AddVariable(*written, static_cast<Reset &>(body).GetVariable()->index, nVariables);
        break;
    case IfKind:
        UpDateReadVariables(*static_cast<If &>(body).GetExpression(), *read, nVariables);
        break;
    case DszKind: {
        const Index &counted = static_cast<Dsz &>(body).GetVariable()->index;
        AddVariable(*read, counted, nVariables);
        AddVariable(*written, counted, nVariables);
        break;
    }
    case StartKind:
    case ReturnKind:
        if (Exec *exec = action.GetModule().FindExec(static_cast<ExecAction &>(body).ExecIndex())) {
            if (action.Kind() == StartKind) {
                UpDateReadVariables(exec->values, *read, nVariables);
                AddReferences(*read, exec->references, nVariables);
            } else {
                AddReferences(*written, exec->references, nVariables);
            }
        }
        break;
    default:
        break;  // goto, kill, suspend, activate touch no variable
    }
}

// The action-calls sets of equations and of the calls in them, n being the number of calls. An
// equation's set is dropped once the last equation that reads it has its own: the calls keep
// what they follow, the equations only what is still to be read, so the sets alive stay few where
// each wire is read close to where it is made.
class CallSets {
public:
    CallSets(const Module &module, int n, int equations)
        : module(module), n(n), none(n), lastReader(std::size_t(equations), -1) {
        for (int e = 0; e < equations; ++e) {
            Equation &equation = module.EquationOfIndex(e);
            if (auto *wire = dynamic_cast<WireEquation *>(&equation)) Readers(*wire->GetExpression(), e);
            else if (auto *act = dynamic_cast<ActionEquation *>(&equation)) Readers(*act->GetCondition(), e);
        }
    }

    // The calls an equation's value depends on; an empty set when it has not been computed.
    const IntSet &Of(const Equation &equation) const {
        return equation.actionCalls ? *equation.actionCalls : none;
    }

    // The set of equation e, then the sets that no equation after e reads.
    void Compute(int e) {
        read.clear();
        Equation &equation = module.EquationOfIndex(e);
        if (auto *wire = dynamic_cast<WireEquation *>(&equation)) {
            auto *set = new IntSet(n);
            Gather(*wire->GetExpression(), *set);
            equation.actionCalls = set;
        } else if (auto *act = dynamic_cast<ActionEquation *>(&equation)) {
            IntSet condition(n);
            Gather(*act->GetCondition(), condition);
            ActionExpression &call = *act->GetActionExpression();
            Meet(call, condition);
            auto *own = new IntSet(n);
            *own |= call.NumCall();
            equation.actionCalls = own;
        } else {
            // A register cuts every dependency.
            equation.actionCalls = new IntSet(n);
        }
        read.push_back(e);
        for (int r : read) {
            if (std::size_t(r) >= lastReader.size()) continue;
            Equation &done = module.EquationOfIndex(r);
            if (std::max(r, lastReader[std::size_t(r)]) != e || !done.actionCalls) continue;
            delete done.actionCalls;
            done.actionCalls = nullptr;
        }
    }

private:
    // Adds to `in` the calls the expression's value depends on, leaf by leaf from the left: a call
    // met on the way follows what `in` holds when it is met, so an argument of an and or an or
    // follows the calls of the arguments to its left.
    void Gather(Expression &expression, IntSet &in) {
        switch (expression.Kind()) {
        case WireExpressionKind: {
            int slot = static_cast<WireExpression &>(expression).Slot();
            in |= Of(module.EquationOfIndex(slot));
            read.push_back(slot);
            return;
        }
        case FunctionCallExpressionKind:
            for (Expression *argument : static_cast<FunctionCallExpression &>(expression).Arguments())
                Gather(*argument, in);
            return;
        case ActionExpressionKind: {
            auto &call = static_cast<ActionExpression &>(expression);
            Meet(call, in);
            in |= call.NumCall();
            return;
        }
        default:
            return;  // constant wires, literals
        }
    }

    // The call follows the calls in `in`; a presence test follows nothing that comes before it.
    void Meet(ActionExpression &call, const IntSet &in) {
        if (call.GetAction()->Kind() == PresentKind && !call.ActionCallsSet()) call.SetActionCallsSet(new IntSet(n));
        else call.SetActionCallsSet(new IntSet(in));
    }

    // The last equation that reads each equation's set through a wire.
    void Readers(const Expression &expression, int e) {
        if (expression.Kind() == WireExpressionKind) {
            std::size_t slot = std::size_t(static_cast<const WireExpression &>(expression).Slot());
            if (slot < lastReader.size()) lastReader[slot] = std::max(lastReader[slot], e);
        } else if (expression.Kind() == FunctionCallExpressionKind) {
            for (const Expression *argument : static_cast<const FunctionCallExpression &>(expression).Arguments())
                Readers(*argument, e);
        }
    }

    const Module &module;
    int n;
    IntSet none;
    std::vector<int> lastReader;
    std::vector<int> read;  // the equations the one being computed reads
};

// The final dependencies of every call. Call c depends on the calls below c that its condition
// depends on and on those of its own action or of an action correlated with it (one writes a
// variable the other reads or writes); it keeps those that no other of its dependencies depends on
// in turn. Correlation is looked up through the variables, never as a table of pairs; the work
// for a call follows the sizes of its set and of the conditions of its members, never the number
// of calls, and the buffers are made once for all calls. The set is walked from the top and left
// as soon as every call below is sure to be taken away, so that a call of an action that many
// earlier calls conflict with (an emission of an output emitted all over) looks at the last few.
class Reduction {
public:
    Reduction(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls, ::Table<Action> &actions)
        : held(std::size_t(nCalls), nullptr), below(std::size_t(nCalls), 0),
          listOf(std::size_t(nCalls), -1), readCalls(std::size_t(nVariables)), writeCalls(std::size_t(nVariables)),
          callAction(std::size_t(nCalls), -1), inD(std::size_t(nCalls), 0), covered(std::size_t(nCalls), 0),
          seenWrite(std::size_t(nVariables), 0), seenAccess(std::size_t(nVariables), 0) {
        actions.All([&](Action *a) {
            Id(a);
            return true;
        });
        for (ActionExpression *call : calls) {
            int c = call->NumCall();
            int a = Id(call->GetAction());
            callAction[std::size_t(c)] = a;
            instances[std::size_t(a)].push_back(c);
        }
        // By variable, the calls of the actions that read it and of those that write it, in
        // increasing order: the calls a call conflicts with are the calls below it in a few of
        // these lists, already sorted.
        for (int c = 0; c < nCalls; ++c) {
            int a = callAction[std::size_t(c)];
            if (a < 0) continue;
            for (int v : read[std::size_t(a)]) readCalls[std::size_t(v)].push_back(c);
            for (int v : written[std::size_t(a)]) writeCalls[std::size_t(v)].push_back(c);
        }
        seenAction.assign(read.size(), 0);
        // The variables of each call's action, laid out in call order: the reduction goes through
        // the calls of a set in order, and so through this table.
        callVariables.assign(std::size_t(nCalls) + 1, 0);
        callWrites.assign(std::size_t(nCalls), 0);
        for (std::size_t c = 0; c < std::size_t(nCalls); ++c) {
            callVariables[c] = int(variables.size());
            int a = callAction[c];
            if (a < 0) continue;
            const std::vector<int> &w = written[std::size_t(a)], &r = read[std::size_t(a)];
            variables.insert(variables.end(), w.begin(), w.end());
            variables.insert(variables.end(), r.begin(), r.end());
            callWrites[c] = int(w.size());
        }
        callVariables[std::size_t(nCalls)] = int(variables.size());
    }

    // By call number, the calls its condition depends on: the first one keeps them. Calls whose
    // conditions share one list of elements share its number.
    void SetConditions(int c, const IntSet &conditions) {
        const std::vector<int> &list = conditionSets.emplace_back(conditions).Elements();
        held[std::size_t(c)] = list.data();
        below[std::size_t(c)] = std::size_t(std::lower_bound(list.begin(), list.end(), c) - list.begin());
        if (list.empty()) return;
        auto [at, added] = lists.emplace(&list, int(lists.size()));
        (void)added;
        listOf[std::size_t(c)] = at->second;
        scanned.resize(lists.size(), 0);
    }

    // The final set of call c, in increasing order; valid until the next call's.
    const std::vector<int> &Reduce(int c) {
        ++epoch;
        // d: the set of c: its condition's calls below c, and the calls below c of its own action,
        // of the actions that read or write what it writes and of those that write what it reads,
        // which are the parts below c of a few sorted lists. d is walked from the highest down; j
        // is taken away when a later call of d is of its action or of one correlated with it.
        const int *conditions = held[std::size_t(c)];
        std::size_t n = below[std::size_t(c)];
        for (std::size_t k = 0; k < n; ++k) inD[std::size_t(conditions[k])] = epoch;
        int a = callAction[std::size_t(c)];
        runs.clear();
        auto run = [&](const std::vector<int> &calls, int variable, bool writers) {
            auto end = std::lower_bound(calls.begin(), calls.end(), c);
            if (end == calls.begin()) return;
            for (const Run &r : runs)
                if (r.from == calls.data()) return;
            runs.push_back({calls.data(), calls.data() + (end - calls.begin()), variable, writers});
        };
        run(instances[std::size_t(a)], -1, false);
        for (int v : written[std::size_t(a)]) {
            run(readCalls[std::size_t(v)], v, false);
            run(writeCalls[std::size_t(v)], v, true);
        }
        for (int v : read[std::size_t(a)]) run(writeCalls[std::size_t(v)], v, true);
        auto lower = [](const Run &l, const Run &r) { return l.to[-1] < r.to[-1]; };
        std::make_heap(runs.begin(), runs.end(), lower);
        d.clear();
        std::size_t nextCondition = n;  // the conditions below it are still to be walked
        bool runsSettled = false;
        for (;;) {
            int j = -1;
            bool condition = false;
            if (!runs.empty()) j = runs.front().to[-1];
            if (nextCondition > 0 && conditions[nextCondition - 1] > j) {
                j = conditions[--nextCondition];
                condition = true;
            } else if (j >= 0) {
                std::pop_heap(runs.begin(), runs.end(), lower);
                if (--runs.back().to == runs.back().from) runs.pop_back();
                else std::push_heap(runs.begin(), runs.end(), lower);
                // A call in several lists, or in the condition, is met once.
                if (inD[std::size_t(j)] == epoch) continue;
                inD[std::size_t(j)] = epoch;
            } else {
                break;
            }
            d.push_back(j);
            int b = callAction[std::size_t(j)];
            bool settling = false;
            if (seenAction[std::size_t(b)] == epoch) {
                covered[std::size_t(j)] = epoch;
            } else {
                if (Correlated(j)) covered[std::size_t(j)] = epoch;
                See(j);
                if (!runsSettled) settling = runsSettled = Settled();
            }
            // The calls of the condition left are looked at when the lists settle, then again as
            // each one is walked once they are few.
            if ((settling || (runsSettled && condition && nextCondition <= 16)) &&
                ConditionsCovered(conditions, nextCondition)) {
                // Every call left is taken away: those of the lists by what has been seen, those of
                // the condition by that or by a condition of a call walked.
                for (std::size_t k = 0; k < nextCondition; ++k) covered[std::size_t(conditions[k])] = epoch;
                break;
            }
        }
        std::reverse(d.begin(), d.end());
        // The rest, open, loses what the condition of a call i of d holds below i. Each list is
        // looked at once, from its call of d with the highest number (the widest part of it); it
        // is walked when it is short beside the open calls below i, else each open call is looked
        // up in it. Going down d, the open calls below i end at a point that only moves down.
        open.clear();
        for (int j : d)
            if (covered[std::size_t(j)] != epoch) open.push_back(j);
        std::size_t dead = 0, openEnd = open.size();
        for (auto at = d.rbegin(); at != d.rend() && dead < open.size(); ++at) {
            int i = *at;
            int list = listOf[std::size_t(i)];
            if (list < 0 || scanned[std::size_t(list)] == epoch) continue;
            scanned[std::size_t(list)] = epoch;
            const int *from = held[std::size_t(i)], *to = from + below[std::size_t(i)];
            while (openEnd > 0 && open[openEnd - 1] >= i) --openEnd;
            // No open call lies below i, nor below any call further down d.
            if (openEnd == 0) break;
            if (std::size_t(to - from) <= 16 * openEnd) {
                for (const int *x = from; x != to; ++x) {
                    std::size_t e = std::size_t(*x);
                    if (inD[e] == epoch && covered[e] != epoch) covered[e] = epoch, ++dead;
                }
            } else {
                for (std::size_t k = 0; k < openEnd; ++k) {
                    std::size_t e = std::size_t(open[k]);
                    if (covered[e] != epoch && std::binary_search(from, to, open[k])) covered[e] = epoch, ++dead;
                }
            }
            // Drop the closed calls once they are a quarter of the list.
            if (4 * dead >= open.size() && dead) {
                open.erase(std::remove_if(open.begin(), open.end(),
                                          [this](int j) { return covered[std::size_t(j)] == epoch; }),
                           open.end());
                dead = 0;
                openEnd = std::size_t(std::lower_bound(open.begin(), open.end(), i) - open.begin());
            }
        }
        kept.clear();
        for (int j : open)
            if (covered[std::size_t(j)] != epoch) kept.push_back(j);
        return kept;
    }

private:
    // The part below the call being reduced of a list of calls, walked from its end; variable
    // is -1 for the calls of the action itself, else the variable the list's actions read or
    // write (writers).
    struct Run {
        const int *from, *to;
        int variable;
        bool writers;
    };

    // Whether every call left in the lists is taken away by what has been seen: a call of c's
    // action once that action is seen, a writer of a variable once anything that touches it is,
    // a reader once a writer is.
    bool Settled() const {
        for (const Run &r : runs) {
            int v = r.variable;
            if (v < 0 ? seenAction[std::size_t(callAction[std::size_t(*r.from)])] != epoch
                      : (r.writers ? seenAccess : seenWrite)[std::size_t(v)] != epoch)
                return false;
        }
        return true;
    }

    // Whether each of the first `left` calls of the condition is taken away by what has been seen
    // or lies in the condition of one of the first calls walked (the highest of d).
    bool ConditionsCovered(const int *conditions, std::size_t left) const {
        for (std::size_t k = 0; k < left; ++k) {
            int y = conditions[k];
            if (seenAction[std::size_t(callAction[std::size_t(y)])] == epoch || Correlated(y)) continue;
            bool inList = false;
            for (std::size_t i = 0; i < d.size() && i < 4 && !inList; ++i) {
                const int *from = held[std::size_t(d[i])], *to = from + below[std::size_t(d[i])];
                inList = std::binary_search(from, to, y);
            }
            if (!inList) return false;
        }
        return true;
    }

    int Id(Action *action) {
        auto [at, added] = idOf.emplace(action, int(read.size()));
        if (added) {
            read.push_back(Variables(action->readVariables));
            written.push_back(Variables(action->writtenVariables));
            instances.emplace_back();
        }
        return at->second;
    }
    static std::vector<int> Variables(const IntSet *set) { return set ? set->Elements() : std::vector<int>(); }
    // Whether the action of call j is correlated with that of a call of d seen so far.
    bool Correlated(int j) const {
        const int *v = variables.data() + callVariables[std::size_t(j)];
        const int *reads = v + callWrites[std::size_t(j)], *end = variables.data() + callVariables[std::size_t(j) + 1];
        for (; v != reads; ++v)
            if (seenAccess[std::size_t(*v)] == epoch) return true;
        for (; v != end; ++v)
            if (seenWrite[std::size_t(*v)] == epoch) return true;
        return false;
    }
    // The action of call j and its variables are seen.
    void See(int j) {
        seenAction[std::size_t(callAction[std::size_t(j)])] = epoch;
        const int *v = variables.data() + callVariables[std::size_t(j)];
        const int *reads = v + callWrites[std::size_t(j)], *end = variables.data() + callVariables[std::size_t(j) + 1];
        for (; v != reads; ++v) seenWrite[std::size_t(*v)] = seenAccess[std::size_t(*v)] = epoch;
        for (; v != end; ++v) seenAccess[std::size_t(*v)] = epoch;
    }

    // By call, its condition's calls (a list shared with the call's set, which may go), their
    // first element and how many of them lie below the call.
    std::deque<IntSet> conditionSets;
    std::vector<const int *> held;
    std::vector<std::size_t> below;
    // By call, the number of its condition's list; -1 for none.
    std::vector<int> listOf;
    std::unordered_map<const std::vector<int> *, int> lists;
    std::vector<int> scanned;
    std::unordered_map<const Action *, int> idOf;
    std::vector<std::vector<int>> read, written;  // by action, the variables
    std::vector<std::vector<int>> instances;  // by action, its call numbers in increasing order
    std::vector<std::vector<int>> readCalls, writeCalls;  // by variable, the calls of its readers, of its writers
    std::vector<Run> runs;  // the lists whose parts below the call being reduced it conflicts with
    std::vector<int> callAction;
    // By call, where its action's variables start in `variables` (written ones first) and how many
    // it writes.
    std::vector<int> callVariables, callWrites, variables;
    // The buffers of the call being reduced.
    std::vector<int> d, open, kept;
    // Marks of the call being reduced, valid when equal to epoch.
    int epoch = 0;
    std::vector<int> inD, covered, seenAction, seenWrite, seenAccess;
};

}  // namespace

void ComputeDependencies(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls,
                         const Module &module, const DependencySink &sink) {
    ::Table<Action> &actions = *module.actions;
    actions.All([&](Action *a) {
        ComputeVariablesSets(*a, nVariables);
        return true;
    });
    int equations = module.equations ? module.equations->GetSize() : 0;
    CallSets sets(module, nCalls, equations);
    for (int e = 0; e < equations; ++e) sets.Compute(e);
    int last = -1;
    for (ActionExpression *call : calls) {
        int c = call->NumCall();
        if (c <= last || c >= nCalls) InternalError("dependencies", __LINE__, "call number outside the list");
        last = c;
        // A call no equation reaches through its logic (one inside a register's input) has no
        // condition to follow.
        if (!call->ActionCallsSet()) call->SetActionCallsSet(new IntSet(nCalls));
    }
    Reduction reduction(nCalls, nVariables, calls, actions);
    for (ActionExpression *call : calls) reduction.SetConditions(call->NumCall(), *call->ActionCallsSet());
    for (ActionExpression *call : calls) sink(*call, reduction.Reduce(call->NumCall()));
}

void ComputeDependencies(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls,
                         const Module &module) {
    ComputeDependencies(nCalls, nVariables, calls, module,
                        [nCalls](ActionExpression &call, const std::vector<int> &dependencies) {
                            call.SetActionCallsSet(new IntSet(nCalls, dependencies));
                        });
}

}  // namespace blesk
