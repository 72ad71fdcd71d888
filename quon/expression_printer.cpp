#include "quon/expression_printer.h"

#include <cstring>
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
// it (undefined when none does), or a text to write that lives as long as the walk (a literal,
// an operator of the table, a field name of the module).
struct Step {
    const Expression *expression;
    const char *text;
    Index context;
};

}  // namespace

bool IsInfixFunction(const Index &f) { return f.IsPredefined() && Infix(f.Value()); }
bool IsAssociativeFunction(const Index &f) { return f.IsPredefined() && Associative(f.Value()); }

namespace {

// Writes one piece of the expression; last is the last character written.
void Write(std::ostream &out, const char *text, std::size_t length, char &last) {
    if (length == 0) return;
    // A minus before a negative operand would read as a decrement ("--"), a plus likewise.
    if ((last == '-' || last == '+') && text[0] == last) tessil::PutChar(out, ' ');
    tessil::Put(out, text, length);
    last = text[length - 1];
}

void Write(std::ostream &out, const std::string &text, char &last) { Write(out, text.data(), text.size(), last); }

// Expressions nest as deep as the input; the walk keeps its own stack. The stacks of the outermost
// walk serve from one expression to the next (a module prints millions): no heap block per call.
// A piece that comes first in what an expression writes is written at once; the rest is pushed.
void PrintExpressionWith(std::ostream &out, const Expression &root, std::vector<Step> &stack,
                         std::vector<Step> &parts) {
    stack.clear();
    stack.push_back(Step{&root, nullptr, Index()});
    char last = 0;
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        if (!step.expression) {
            Write(out, step.text, std::strlen(step.text), last);
            continue;
        }
        const Expression *e = step.expression;
        const Index context = step.context;
        parts.clear();  // in writing order, pushed reversed at the end
        auto text = [&](const char *t) { parts.push_back(Step{nullptr, t, Index()}); };
        auto expression = [&](const Expression *x, const Index &in) { parts.push_back(Step{x, nullptr, in}); };
        if (e->IsIntegerExpression()) {
            Write(out, std::to_string(static_cast<const IntegerExpression *>(e)->Value()), last);
        } else if (e->IsFloatExpression()) {
            Write(out, std::string("(float)") + static_cast<const FloatExpression *>(e)->Text(), last);
        } else if (e->IsDoubleExpression()) {
            const char *t = static_cast<const DoubleExpression *>(e)->Text();
            Write(out, t, std::strlen(t), last);
        } else if (e->IsStringExpression()) {
            Write(out, CString(static_cast<const StringExpression *>(e)->Text()), last);
        } else if (e->IsConstantExpression()) {
            Write(out, ConstantName(static_cast<const ConstantExpression *>(e)->GetIndex()), last);
        } else if (e->IsVariableExpression()) {
            Write(out, VariableName(static_cast<const VariableExpression *>(e)->GetIndex()), last);
        } else if (e->IsReferenceExpression()) {
            auto r = static_cast<const ReferenceExpression *>(e);
            expression(&r->Referred(), context);
            text(".");
            text(r->Field());
        } else if (e->IsSensorExpression()) {
            Signal *s = SignalOfIndex(static_cast<const SensorExpression *>(e)->GetIndex());
            std::string value = VariableName(s->variable);
            if (SimulFlag) {
                Write(out, value, last);
            } else {
                // Read at the first use in a reaction; the boolean records that it was read.
                std::string b = VariableName(s->boolean);
                std::ostringstream call;
                PrintAssignmentWithString(call, s->type, value, SensorFunctionName(*s) + "()");
                Write(out, "_COND(" + b + "," + value + ",(" + b + "=" + TrueName + "," + call.str() + "," + value + "))",
                      last);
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
                Write(out, EquationCName(*q), last);
            }
        } else if (e->IsTestExpression()) {
            const Index &a = static_cast<const TestExpression *>(e)->GetAction().GetIndex();
            std::string t = "(";
            if (SimulFlag) t += "__CheckVariables(" + P("CheckArray") + "[" + std::to_string(a.Value()) + "]),";
            t += "\n#ifdef TRACE_ACTION\nfprintf(stderr, \"test " + std::to_string(a.Value()) + "\\n\"),\n#endif\n";
            t += ActionName(a) + (InlineFlag ? "" : "()") + ")";
            Write(out, t, last);
        } else if (e->IsFunctionCallExpression()) {
            auto call = static_cast<const FunctionCallExpression *>(e);
            const Index &f = call->GetFunctionIndex();
            const ExpressionList &arguments = call->Arguments();
            if (!IsInfixFunction(f)) {
                Write(out, FunctionName(f) + "(", last);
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
                if (!bare) Write(out, "(", 1, last);
                bool first = true;
                for (const Expression *a : arguments) {
                    if (!first) text(PredefinedFunctionName[f.Value()]);
                    first = false;
                    expression(a, f);
                }
                if (!bare) text(")");
            }
        }
        for (auto p = parts.rbegin(); p != parts.rend(); ++p) stack.push_back(*p);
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
