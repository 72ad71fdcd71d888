#include "quon/expression_printer.h"

#include <sstream>
#include <vector>

#include "common/action.h"
#include "common/equation.h"
#include "common/module.h"
#include "common/reader.h"
#include "tessil/hooks.h"
#include "tessil/plain_write.h"
#include "quon/names.h"
#include "quon/options.h"

extern const char *const PredefinedFunctionName[52];

namespace {

// Positions of the predefined functions written between their operands, and those of them that
// may chain without parentheses.
bool Infix(int k) {
    static const bool table[52] = {
        1, 1, 0, 1, 1, 0,                                      // boolean
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,                 // integer
        1, 1, 0,                                               // | & !
        0, 0, 0,                                               // string
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0,                    // float
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0,                    // double
        1, 1, 0};                                              // and, or of equations; __DSZ
    return k >= 0 && k < 52 && table[k];
}

bool Associative(int k) {
    switch (k) {
    case 3: case 4: case 13: case 15: case 19: case 20: case 32: case 34: case 44: case 46: case 49: case 50:
        return true;
    default:
        return false;
    }
}

// One step of the walk: an expression to print in the context of the infix call that encloses
// it (undefined when none does), or a text to write.
struct Step {
    const Expression *expression;
    std::string text;
    Index context;
};

}  // namespace

bool IsInfixFunction(const Index &f) { return f.IsPredefined() && Infix(f.Value()); }
bool IsAssociativeFunction(const Index &f) { return f.IsPredefined() && Associative(f.Value()); }

namespace {

// Expressions nest as deep as the input; the walk keeps its own stack. The stacks of the outermost
// walk serve from one expression to the next (a module prints millions): no heap block per call.
void PrintExpressionWith(std::ostream &out, const Expression &root, std::vector<Step> &stack,
                         std::vector<Step> &parts) {
    stack.clear();
    stack.push_back(Step{&root, {}, Index()});
    char last = 0;
    while (!stack.empty()) {
        Step step = std::move(stack.back());
        stack.pop_back();
        if (!step.expression) {
            // A minus before a negative operand would read as a decrement ("--"), a plus likewise.
            if (!step.text.empty() && (last == '-' || last == '+') && step.text[0] == last) tessil::PutChar(out, ' ');
            tessil::Put(out, step.text.data(), step.text.size());
            if (!step.text.empty()) last = step.text.back();
            continue;
        }
        const Expression *e = step.expression;
        const Index context = step.context;
        parts.clear();  // in writing order, pushed reversed at the end
        auto text = [&](std::string t) { parts.push_back(Step{nullptr, std::move(t), Index()}); };
        auto expression = [&](const Expression *x, const Index &in) { parts.push_back(Step{x, {}, in}); };
        if (e->IsIntegerExpression()) {
            text(std::to_string(static_cast<const IntegerExpression *>(e)->Value()));
        } else if (e->IsFloatExpression()) {
            text(std::string("(float)") + static_cast<const FloatExpression *>(e)->Text());
        } else if (e->IsDoubleExpression()) {
            text(static_cast<const DoubleExpression *>(e)->Text());
        } else if (e->IsStringExpression()) {
            text(CString(static_cast<const StringExpression *>(e)->Text()));
        } else if (e->IsConstantExpression()) {
            text(ConstantName(static_cast<const ConstantExpression *>(e)->GetIndex()));
        } else if (e->IsVariableExpression()) {
            text(VariableName(static_cast<const VariableExpression *>(e)->GetIndex()));
        } else if (e->IsReferenceExpression()) {
            auto r = static_cast<const ReferenceExpression *>(e);
            expression(&r->Referred(), context);
            text(std::string(".") + r->Field());
        } else if (e->IsSensorExpression()) {
            Signal *s = SignalOfIndex(static_cast<const SensorExpression *>(e)->GetIndex());
            std::string value = VariableName(s->variable);
            if (SimulFlag) {
                text(value);
            } else {
                // Read at the first use in a reaction; the boolean records that it was read.
                std::string b = VariableName(s->boolean);
                std::ostringstream call;
                PrintAssignmentWithString(call, s->type, value, SensorFunctionName(*s) + "()");
                text("_COND(" + b + "," + value + ",(" + b + "=" + TrueName + "," + call.str() + "," + value + "))");
            }
        } else if (e->IsEquationExpression()) {
            Equation *q = EquationOfNum(static_cast<const EquationExpression *>(e)->Number());
            if (q->IsInlined()) {
                expression(q->ArgumentExpression(), context);
            } else if (q->IsActionEquation()) {
                // An action equation has no storage: only sequential code may name its condition.
                if (!SequentialFlag) InternalError("equ_com", 259, "assertion failed");
                expression(q->ArgumentExpression(), context);
            } else {
                text(EquationCName(*q));
            }
        } else if (e->IsTestExpression()) {
            const Index &a = static_cast<const TestExpression *>(e)->GetAction().GetIndex();
            std::string t = "(";
            if (SimulFlag) t += "__CheckVariables(" + P("CheckArray") + "[" + std::to_string(a.Value()) + "]),";
            t += "\n#ifdef TRACE_ACTION\nfprintf(stderr, \"test " + std::to_string(a.Value()) + "\\n\"),\n#endif\n";
            t += ActionName(a) + (InlineFlag ? "" : "()") + ")";
            text(t);
        } else if (e->IsFunctionCallExpression()) {
            auto call = static_cast<const FunctionCallExpression *>(e);
            const Index &f = call->GetFunctionIndex();
            const ExpressionList &arguments = call->Arguments();
            if (!IsInfixFunction(f)) {
                text(FunctionName(f) + "(");
                bool first = true;
                for (const Expression *a : arguments) {
                    if (!first) text(", ");
                    first = false;
                    expression(a, context);
                }
                text(")");
            } else {
                // Bare at the top, or inside a chain of the same associative operator.
                bool bare = context.IsUndefined() || (context == f && IsAssociativeFunction(f));
                if (!bare) text("(");
                bool first = true;
                for (const Expression *a : arguments) {
                    if (!first) text(PredefinedFunctionName[f.Value()]);
                    first = false;
                    expression(a, f);
                }
                if (!bare) text(")");
            }
        }
        for (auto p = parts.rbegin(); p != parts.rend(); ++p) stack.push_back(std::move(*p));
    }
}

}  // namespace

void PrintExpression(std::ostream &out, const Expression &root) {
    static std::vector<Step> stack, parts;
    static bool busy = false;
    if (busy) {
        std::vector<Step> ownStack, ownParts;
        PrintExpressionWith(out, root, ownStack, ownParts);
        return;
    }
    busy = true;
    PrintExpressionWith(out, root, stack, parts);
    busy = false;
}

std::string ExpressionText(const Expression &e) {
    std::ostringstream text;
    PrintExpression(text, e);
    return text.str();
}

void PrintExpressionList(std::ostream &out, const ExpressionList &list, const char *separator) {
    bool first = true;
    for (const Expression *e : list) {
        if (!first) out << separator;
        first = false;
        PrintExpression(out, *e);
    }
}

void PrintBeginningOfAssignment(std::ostream &out, const Index &type, const std::string &target) {
    if (!type.IsPredefined()) out << ProcedureName(TypeOfIndex(type)->auxiliary[0]) << "(&" << target << ",";
    else if (type == StringTypeIndex) out << "strcpy(" << target << ",";
    else out << target << " = ";
}

void PrintEndOfAssignment(std::ostream &out, const Index &type) {
    if (!type.IsPredefined() || type == StringTypeIndex) out << ")";
}

void PrintAssignmentWithExpression(std::ostream &out, const Index &type, const Index &variable, const Expression &e) {
    PrintBeginningOfAssignment(out, type, VariableName(variable));
    PrintExpression(out, e);
    PrintEndOfAssignment(out, type);
}

void PrintAssignmentWithString(std::ostream &out, const Index &type, const std::string &target,
                               const std::string &value) {
    PrintBeginningOfAssignment(out, type, target);
    out << value;
    PrintEndOfAssignment(out, type);
}
