/*
 * Turns an expression tree into text without recursion. PrintExpression keeps a stack of pending
 * steps; Expand replaces an expression by its pieces, some finished text and some subexpressions
 * that are expanded in their turn. The other two functions build on that walk, one for separated
 * lists and one for a string. Expressions are only pointed to, so they must stay alive during the
 * walk.
 */
#include "dobra/expression_printer.h"

#include <sstream>
#include <vector>

#include "common/action.h"
#include "common/equation.h"
#include "common/module.h"
#include "dobra/actions_dump.h"
#include "dobra/names.h"
#include "dobra/options.h"

namespace dobra {

namespace {

// One step of the walk: a text to write, or an expression. Expressions nest as deep as the input
// makes them (a chain of inlined wires is as long as the module), so the walk keeps its own stack.
struct Step {
    // Null marks a text step; otherwise the text is empty and unused.
    const Expression *expression;
    std::string text;
};

void PushText(std::vector<Step> &stack, std::string text) { stack.push_back(Step{nullptr, std::move(text)}); }
void PushExpression(std::vector<Step> &stack, const Expression *e) { stack.push_back(Step{e, std::string()}); }

// The pieces of one expression, in writing order; the walk pushes them reversed.
void Expand(const Options &options, const Expression &e, std::vector<Step> &pieces) {
    // The kinds are tried in turn and the first match wins; an expression that matches none adds
    // no pieces and so prints nothing.
    if (e.IsIntegerExpression()) {
        PushText(pieces, std::to_string(static_cast<const IntegerExpression &>(e).Value()));
    } else if (e.IsFloatExpression() || e.IsDoubleExpression() || e.IsStringExpression()) {
        PushText(pieces, static_cast<const TextExpression &>(e).Text());
    } else if (e.IsConstantExpression()) {
        PushText(pieces, ConstantName(static_cast<const ConstantExpression &>(e).GetIndex()));
    } else if (e.IsVariableExpression()) {
        PushText(pieces, VariableName(options, static_cast<const VariableExpression &>(e).GetIndex()));
    } else if (e.IsReferenceExpression()) {
        auto &reference = static_cast<const ReferenceExpression &>(e);
        // The referred expression comes before the dot and field name, and may itself be a
        // reference, which gives chains such as a.b.c.
        PushExpression(pieces, &reference.Referred());
        PushText(pieces, std::string(".") + reference.Field());
    } else if (e.IsSensorExpression()) {
        const Signal &s = *SignalOfIndex(static_cast<const SensorExpression &>(e).GetIndex().Value());
        const std::string presence = VariableName(options, s.boolean), value = VariableName(options, s.variable);
        // With presence P, value V and sensor function F this gives (P ? V : (P := true,V :=
        // F())), where TrueName supplies the word for true. The text thus shows the sensor being
        // called only while P is false, and its value reused afterwards.
        PushText(pieces, "(" + presence + " ? " + value + " : (" + presence + " := " + TrueName + "," + value +
                             " := " + SensorFunctionName(s) + "()))");
    } else if (e.IsFunctionCallExpression()) {
        auto &call = static_cast<const FunctionCallExpression &>(e);
        const Index &f = call.GetFunctionIndex();
        const ExpressionList &arguments = call.Arguments();
        // Infix form needs two operands or more: three arguments of + give (a + b + c). With
        // fewer, even an infix function is written as a call, such as -(a).
        if (IsInfixFunction(f) && arguments.Length() >= 2) {
            PushText(pieces, "(");
            for (int i = 0; i < arguments.Length(); ++i) {
                if (i) PushText(pieces, " " + FunctionName(f) + " ");
                PushExpression(pieces, arguments.Nth(i));
            }
            PushText(pieces, ")");
        } else {
            PushText(pieces, FunctionName(f) + "(");
            for (int i = 0; i < arguments.Length(); ++i) {
                if (i) PushText(pieces, ", ");
                PushExpression(pieces, arguments.Nth(i));
            }
            PushText(pieces, ")");
        }
    } else if (e.IsEquationExpression()) {
        const Equation &equation = *EquationOfNum(static_cast<const EquationExpression &>(e).Number());
        // An inlined equation has no line in the equation list, so its expression is written here;
        // the parentheses keep it apart from the operators around it.
        if (equation.IsInlined()) {
            PushText(pieces, "(");
            PushExpression(pieces, equation.ArgumentExpression());
            PushText(pieces, ")");
        } else if (equation.IsActionEquation()) {
            // Only sequential code names an action equation, and means its condition: the
            // equation has no variable of its own.
            PushExpression(pieces, equation.ArgumentExpression());
        } else {
            PushText(pieces, EquationName(equation));
        }
    } else if (e.IsTestExpression()) {
        const Action &action = static_cast<const TestExpression &>(e).GetAction();
        std::string names;
        if (options.names) {
            // The names of the action's last body only.
            const ActionBody *last = action.First();
            while (last->next) last = last->next;
            names = BodyAuxiliaryText(*last);
        }
        PushText(pieces, "(test action " + ActionName(action) + names + ")");
    }
}

}  // namespace

// For a + b, Expand yields "(", a, " + ", b, ")". They are pushed from last to first, so "(" is
// popped and written first, and a is fully expanded before " + " appears.
void PrintExpression(std::ostream &out, const Options &options, const Expression &root) {
    std::vector<Step> stack, pieces;
    PushExpression(stack, &root);
    while (!stack.empty()) {
        // The step is moved out before the pop, because the pushes below may reallocate the stack
        // and would invalidate a reference into it.
        Step step = std::move(stack.back());
        stack.pop_back();
        if (!step.expression) {
            out << step.text;
            continue;
        }
        // The vector is reused between rounds; its old entries have been moved from and must go
        // before Expand appends.
        pieces.clear();
        Expand(options, *step.expression, pieces);
        for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) stack.push_back(std::move(*p));
    }
}

void PrintExpressionList(std::ostream &out, const Options &options, const ExpressionList &list, const char *separator) {
    bool first = true;
    for (const Expression *e : list) {
        // The separator goes before each expression but the first, so an empty list writes nothing
        // and none trails at the end.
        if (!first) out << separator;
        first = false;
        PrintExpression(out, options, *e);
    }
}

std::string ExpressionText(const Options &options, const Expression &e) {
    std::ostringstream text;
    PrintExpression(text, options, e);
    return text.str();
}

}  // namespace dobra
