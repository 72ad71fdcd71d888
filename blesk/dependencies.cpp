#include "blesk/dependencies.h"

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
void ComputeVariablesSets(Action &action, int nVariables, int nActions) {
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
        if (Exec *exec = FindExec(static_cast<ExecAction &>(body).ExecIndex())) {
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
    action.NewActionsSet(nActions);
}

// Two actions are correlated when one writes what the other reads or writes. Instead of comparing
// every pair, the actions are listed by the variables they read and write, and each writer of a
// variable is joined with the other readers and writers of that variable only.
void CorrelateActions(::Table<Action> &actions, int nVariables) {
    std::vector<std::vector<int>> readers(static_cast<std::size_t>(nVariables));
    std::vector<std::vector<int>> writers(static_cast<std::size_t>(nVariables));
    int nActions = actions.Count();
    for (int i = 0; i < nActions; ++i) {
        Action *a = actions.Get(i);
        if (!a) continue;
        IntSetIterator read(*a->readVariables);
        for (int v = read(); v >= 0; v = read()) readers[std::size_t(v)].push_back(i);
        IntSetIterator written(*a->writtenVariables);
        for (int v = written(); v >= 0; v = written()) writers[std::size_t(v)].push_back(i);
    }
    auto join = [&actions](int i, int j) {
        if (i == j) return;
        actions.Get(i)->ActionsSet() |= j;
        actions.Get(j)->ActionsSet() |= i;
    };
    for (int v = 0; v < nVariables; ++v) {
        for (int w : writers[std::size_t(v)]) {
            for (int r : readers[std::size_t(v)]) join(w, r);
            for (int o : writers[std::size_t(v)]) join(w, o);
        }
    }
}

// The action-calls sets of equations and of the expressions in them, n being the number of calls.
class CallSets {
public:
    explicit CallSets(int n) : n(n), none(n) {}

    // The calls an equation's value depends on; an empty set when it has not been computed.
    const IntSet &Of(const Equation &equation) const {
        return equation.actionCalls ? *equation.actionCalls : none;
    }

    void Compute(Equation &equation) {
        if (auto *wire = dynamic_cast<WireEquation *>(&equation)) {
            equation.actionCalls = &Compute(*wire->GetExpression(), *new IntSet(n));
        } else if (auto *act = dynamic_cast<ActionEquation *>(&equation)) {
            IntSet &condition = Compute(*act->GetCondition(), *new IntSet(n));
            ActionExpression &call = *act->GetActionExpression();
            Compute(call, condition);
            auto *own = new IntSet(n);
            *own |= call.NumCall();
            equation.actionCalls = own;
        } else {
            // A register cuts every dependency.
            equation.actionCalls = new IntSet(n);
        }
    }

    // The calls the expression's value depends on, given those of what comes before it.
    IntSet &Compute(Expression &expression, IntSet &in) {
        switch (expression.Kind()) {
        case WireExpressionKind: {
            auto &wire = static_cast<WireExpression &>(expression);
            auto *set = new IntSet(Of(EquationOfIndex(wire.Slot())));
            if (!in.IsEmpty()) *set |= in;
            wire.SetActionCallsSet(set);
            return *set;
        }
        case FunctionCallExpressionKind:
            // An argument sees the calls of the arguments to its left.
            for (Expression *argument : static_cast<FunctionCallExpression &>(expression).Arguments()) {
                IntSet &r = Compute(*argument, in);
                if (&r != &in && !r.IsEmpty()) in |= r;
            }
            return in;
        case ActionExpressionKind: {
            auto &call = static_cast<ActionExpression &>(expression);
            Action &action = *call.GetAction();
            action.AddCallInstance(n, call.NumCall());
            // A presence test follows nothing that comes before it.
            if (action.Kind() == PresentKind && !call.ActionCallsSet()) call.SetActionCallsSet(new IntSet(n));
            else call.SetActionCallsSet(new IntSet(in));
            auto *result = new IntSet(in.UpperBound());
            *result |= call.NumCall();
            return *result;
        }
        default:
            return in;  // constant wires, literals
        }
    }

private:
    int n;
    IntSet none;
};

// Call c follows every earlier call of its own action and of every correlated action.
void AddActionCalls(ActionExpression &call, int n) {
    Action &action = *call.GetAction();
    int c = call.NumCall();
    if (!call.ActionCallsSet()) {
        // A call no equation reaches through its logic (one inside a register's input): it still
        // orders the later calls of its action.
        call.SetActionCallsSet(new IntSet(n));
        action.AddCallInstance(n, c);
    }
    IntSet &dependencies = *call.ActionCallsSet();
    IntSetIterator correlated(action.ActionsSet());
    for (int b = correlated(); b >= 0; b = correlated()) {
        Action *other = FindAction(b);
        if (other && !other->CallInstancesSet().IsEmpty()) dependencies |= other->CallInstancesSet();
    }
    if (!action.CallInstancesSet().IsEmpty()) dependencies |= action.CallInstancesSet();
    IntSet *earlier = dependencies.SubSet(0, c);
    *earlier -= c;
    call.SetActionCallsSet(earlier);
}

}  // namespace

void ComputeDependencies(int nCalls, int nVariables, const std::vector<ActionExpression *> &calls,
                         ::Table<Action> &actions) {
    int nActions = actions.Count();
    for (int i = 0; i < nActions; ++i) {
        Action *a = actions.Get(i);
        if (!a) continue;
        ComputeVariablesSets(*a, nVariables, nActions);
    }
    CorrelateActions(actions, nVariables);
    CallSets sets(nCalls);
    for (int e = 0; e < NumberOfEquations; ++e) sets.Compute(EquationOfIndex(e));
    std::vector<ActionExpression *> table(std::size_t(nCalls), nullptr);
    for (ActionExpression *call : calls) {
        int c = call->NumCall();
        if (c < 0 || c >= nCalls) InternalError("dependencies", __LINE__, "call number outside the list");
        AddActionCalls(*call, nCalls);
        table[std::size_t(c)] = call;
    }
    // From the highest number down: the sets taken away are those of the earlier calls, not reduced
    // yet, so a call keeps exactly the dependencies no other of its dependencies implies.
    for (int k = nCalls - 1; k >= 0; --k) {
        ActionExpression *call = table[std::size_t(k)];
        if (!call) continue;
        IntSet &dependencies = *call->ActionCallsSet();
        IntSetIterator next(dependencies);
        for (int i = next(); i >= 0 && i < k; i = next())
            if (table[std::size_t(i)]) dependencies -= *table[std::size_t(i)]->ActionCallsSet();
    }
}

}  // namespace blesk
