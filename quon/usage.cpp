#include "quon/usage.h"

#include <algorithm>

#include "common/action.h"
#include "common/expression.h"
#include "common/module.h"
#include "quon/options.h"

namespace {

class Marker {
public:
    Marker(Usage &usage, const Settings &settings) : usage(usage), settings(settings) {}

    void Variable(const Index &v) { Mark(usage.variables, v); }

    // The constants the expression names, and the variables it reads, on a stack of our own:
    // an expression may be as deep as the program's.
    void Expression(const ::Expression *root) {
        if (root) stack.push_back(root);
        while (!stack.empty()) {
            const ::Expression *e = stack.back();
            stack.pop_back();
            if (e->IsConstantExpression()) {
                const Index &c = static_cast<const ConstantExpression *>(e)->GetIndex();
                if (Mark(usage.constants, c)) constants.push_back(c.Value());
            } else if (e->IsVariableExpression()) {
                Variable(static_cast<const VariableExpression *>(e)->GetIndex());
            } else if (e->IsSensorExpression()) {
                const Signal *s = SignalOfIndex(static_cast<const SensorExpression *>(e)->GetIndex());
                Variable(s->variable);
                // Without simulation the sensor's reader calls the sensor function at the first
                // read in a reaction.
                if (!settings.simul) {
                    Variable(s->boolean);
                    Mark(usage.sensors, s->index);
                }
            } else if (e->IsReferenceExpression()) {
                stack.push_back(&static_cast<const ReferenceExpression *>(e)->Referred());
            } else if (e->IsFunctionCallExpression()) {
                for (const ::Expression *a : static_cast<const FunctionCallExpression *>(e)->Arguments())
                    stack.push_back(a);
            }
        }
    }

    void Expressions(const ExpressionList *list) {
        if (!list) return;
        for (const ::Expression *e : *list) Expression(e);
    }

    void References(const IndexList &variables) {
        IndexListIterator next(variables);
        while (Index *v = next()) Variable(*v);
    }

    // What the action printer names for a body.
    void Body(const ActionBody &b) {
        if (b.IsPresent()) {
            Variable(SignalOfIndex(static_cast<const IndexBody &>(b).index)->boolean);
        } else if (b.IsOutput()) {
            const Signal *s = SignalOfIndex(static_cast<const IndexBody &>(b).index);
            if (!s->pure) Variable(s->variable);
        } else if (b.IsCall()) {
            const Call &call = static_cast<const Call &>(b);
            References(call.References());
            Expressions(call.values);
        } else if (b.IsCombine()) {
            const Combine &combine = static_cast<const Combine &>(b);
            const Signal *s = SignalOfIndex(combine.signal);
            Variable(s->variable);
            Variable(s->boolean);
            Expression(combine.expression);
        } else if (b.IsReset()) {
            const Index &v = static_cast<const IndexBody &>(b).index;
            const ::Variable *variable = VariableOfIndex(v);
            if (variable->initialValue) {
                Variable(v);
                Expression(variable->initialValue);
            }
        } else if (b.IsIf()) {
            Expression(static_cast<const If &>(b).expression);
        } else if (b.IsDsz()) {
            Variable(static_cast<const IndexBody &>(b).index);
        } else if (b.IsStart() || b.IsReturn()) {
            const Exec *exec = ExecOfIndex(static_cast<const IndexBody &>(b).index);
            References(exec->references);
            Expressions(exec->values);
        }
    }

    // A constant's value may name constants declared before it.
    void ConstantValues() {
        const Module *m = TheModulePointer;
        while (!constants.empty()) {
            const ::Constant *c = m->constants->Get(constants.back());
            constants.pop_back();
            if (c) Expression(c->value);
        }
    }

private:
    // True when newly marked.
    static bool Mark(std::unordered_set<int> &marks, const Index &i) {
        return i.IsDefined() && !i.IsPredefined() && i.Value() >= 0 && marks.insert(i.Value()).second;
    }

    Usage &usage;
    const Settings &settings;
    std::vector<const ::Expression *> stack;
    std::vector<int> constants;  // marked, their values not yet walked
};

// The marks of after that before lacks, in increasing order.
std::vector<int> Added(const std::unordered_set<int> &before, const std::unordered_set<int> &after) {
    std::vector<int> added;
    for (int n : after)
        if (!before.count(n)) added.push_back(n);
    std::sort(added.begin(), added.end());
    return added;
}

}  // namespace

Usage FindUsage(const Settings &settings) {
    const Module *m = TheModulePointer;
    Usage usage;
    usage.allVariables = settings.simul;
    Marker mark(usage, settings);
    // The reset function gives the initial values; the input-reset function clears every
    // presence; an input function writes its signal's value and presence. The tables are walked
    // by their entries: a declared count may be far larger.
    AllEntries(m->variables, [&](const Variable *v) {
        if (v->initialValue) {
            mark.Variable(v->index);
            mark.Expression(v->initialValue);
        }
        return true;
    });
    AllEntries(m->signals, [&](const Signal *s) {
        mark.Variable(s->boolean);
        if (s->input || s->ret || (s->sensor && settings.simul)) mark.Variable(s->variable);
        return true;
    });
    // The start functions of the execs pass their arguments.
    AllEntries(m->execs, [&](const Exec *exec) {
        mark.Expressions(exec->values);
        return true;
    });
    mark.ConstantValues();
    const Usage beforeActions = settings.inlineCode ? usage : Usage();
    AllEntries(m->actions, [&](const Action *a) {
        for (const ActionBody *b = a->First(); b; b = b->next) mark.Body(*b);
        return true;
    });
    mark.ConstantValues();
    if (settings.inlineCode) {
        usage.actionOnlyVariables = Added(beforeActions.variables, usage.variables);
        usage.actionOnlyConstants = Added(beforeActions.constants, usage.constants);
        usage.actionOnlySensors = Added(beforeActions.sensors, usage.sensors);
    }
    return usage;
}
