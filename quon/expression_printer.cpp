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

// One step of the walk: an expression, an equation's packed argument or one packed term to print
// in the context of the infix call that encloses it (undefined when none does), the operands of a
// call from one on, or a text to write that lives as long as the walk (a literal, an operator of
// the table, a field name of the module). Packed terms print as the expressions they stand for
// would.
struct Step {
    enum What : unsigned char { Text, Tree, Argument, Term, TreeOperands, PackedOperands };
    What what;
    int number;  // a packed term, or the position of the next operand
    const void *object;  // the expression, text, equation (of a packed argument) or call
    Index context;       // of what is printed, or of the operands

    const Expression *Expr() const { return static_cast<const Expression *>(object); }
    const char *Chars() const { return static_cast<const char *>(object); }
    const Equation *Owner() const { return static_cast<const Equation *>(object); }
    const FunctionCallExpression *Call() const { return static_cast<const FunctionCallExpression *>(object); }

    static Step Of(What what, const void *object, int number, const Index &context) {
        Step step;
        step.what = what;
        step.number = number;
        step.object = object;
        step.context = context;
        return step;
    }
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

// What an equation computes: its packed terms, or its expression when it has one.
Step ArgumentStep(const Equation &e, const Index &context) {
    if (e.IsPacked()) return Step::Of(Step::Argument, &e, 0, context);
    return Step::Of(Step::Tree, e.ArgumentExpression(), 0, context);
}

// Expressions nest as deep as the input; the walk keeps its own stack. The stacks of the outermost
// walk serve from one expression to the next (a module prints millions): no heap block per call.
// A piece that comes first in what an expression writes is written at once; the rest is pushed.
void PrintExpressionWith(std::ostream &out, const Settings &settings, const Step &root, std::vector<Step> &stack,
                         std::vector<Step> &parts) {
    stack.clear();
    stack.push_back(root);
    char last = 0;
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        if (step.what == Step::Text) {
            Write(out, step.Chars(), std::strlen(step.Chars()), last);
            continue;
        }
        const Index context = step.context;
        parts.clear();  // in writing order, pushed reversed at the end
        auto text = [&](const char *t) { parts.push_back(Step::Of(Step::Text, t, 0, Index())); };
        auto expression = [&](const Expression *x, const Index &in) { parts.push_back(Step::Of(Step::Tree, x, 0, in)); };
        auto term = [&](int code, const Index &in) { parts.push_back(Step::Of(Step::Term, nullptr, code, in)); };
        // A call of f on count operands: one operand is printed at once, more are the step of
        // operands from the first on (a call may have as many operands as the input gives it).
        auto call = [&](const Index &f, int count, Step::What what, const void *of, auto single) {
            const bool infix = IsInfixFunction(f);
            // Bare at the top, or inside a chain of the same associative operator.
            const bool bare = infix && (context.IsUndefined() || (context == f && IsAssociativeFunction(f)));
            if (!infix) Write(out, FunctionName(f) + "(", last);
            else if (!bare) Write(out, "(", 1, last);
            const Index in = infix ? f : context;
            if (count == 1) single(in);
            else if (count > 1) parts.push_back(Step::Of(what, of, 0, in));
            if (!bare) text(")");
        };
        // An equation named: its argument when inlined, else its variable.
        auto equation = [&](int number) {
            Equation *q = EquationOfNum(number);
            if (q->IsInlined()) {
                parts.push_back(ArgumentStep(*q, context));
            } else if (q->IsActionEquation()) {
                // An action equation has no storage: only sequential code may name its condition.
                if (!TheModulePointer->sequential) InternalError("equ_com", 259, "assertion failed");
                parts.push_back(ArgumentStep(*q, context));
            } else {
                Write(out, EquationCName(*q), last);
            }
        };
        auto test = [&](const Index &a) {
            // Made in a text kept from one test to the next: a module prints millions.
            static std::string t;
            const std::string number = std::to_string(a.Value());
            t = "(";
            if (settings.simul)
                t.append("__CheckVariables(").append(P("CheckArray")).append("[").append(number).append("]),");
            t.append("\n#ifdef TRACE_ACTION\nfprintf(stderr, \"test ").append(number).append("\\n\"),\n#endif\n");
            t.append(ActionName(a)).append(settings.inlineCode ? ")" : "())");
            Write(out, t, last);
        };
        if (step.what == Step::TreeOperands || step.what == Step::PackedOperands) {
            // Operand number of the call, with the separator before it, then the step of the next.
            const int i = step.number;
            const Index &f = step.what == Step::TreeOperands ? step.Call()->GetFunctionIndex()
                                                              : EquationArgument::Function(step.Owner()->PackedOperator());
            int count;
            if (step.what == Step::TreeOperands) {
                count = step.Call()->Arguments().Length();
                expression(step.Call()->Arguments().Nth(i), context);
            } else {
                count = step.Owner()->Terms().count;
                term(step.Owner()->Terms().first[i], context);
            }
            if (i > 0) {
                const char *separator = IsInfixFunction(f) ? PredefinedFunctionName[f.Value()] : ", ";
                Write(out, separator, std::strlen(separator), last);
            }
            if (i + 1 < count) {
                Step next = step;
                next.number = i + 1;
                parts.push_back(next);
            }
        } else if (step.what == Step::Argument) {
            const Equation *q = step.Owner();
            PackedTerms terms = q->Terms();
            if (q->PackedOperator() == EquationArgument::Single) {
                term(terms.first[0], context);
            } else {
                call(EquationArgument::Function(q->PackedOperator()), terms.count, Step::PackedOperands, q,
                     [&](const Index &in) { term(terms.first[0], in); });
            }
        } else if (step.what == Step::Term) {
            const EquationTerm t = EquationTerm::Unpack(step.number);
            if (t.negations > 0) {
                const int inner = step.number - (1 << 2);
                call(BooleanNotFunctionIndex, 1, Step::Term, nullptr, [&](const Index &in) { term(inner, in); });
            } else if (t.kind == EquationTerm::Wire) {
                equation(t.value);
            } else if (t.kind == EquationTerm::Constant) {
                Write(out, ConstantName(t.value ? TrueConstantIndex : FalseConstantIndex), last);
            } else {
                test(ActionOfNum(t.value)->GetIndex());
            }
        }
        const Expression *e = step.Expr();
        if (step.what != Step::Tree) {
        } else if (e->IsIntegerExpression()) {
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
            // With simulation the simulator has stored the value; else the sensor's reader reads it
            // at its first use in the reaction: a call, so that two reads in one expression are
            // sequenced.
            if (settings.simul) Write(out, VariableName(s->variable), last);
            else Write(out, SensorReaderName(*s) + "()", last);
        } else if (e->IsEquationExpression()) {
            equation(static_cast<const EquationExpression *>(e)->Number());
        } else if (e->IsTestExpression()) {
            test(static_cast<const TestExpression *>(e)->GetAction().GetIndex());
        } else if (e->IsFunctionCallExpression()) {
            auto c = static_cast<const FunctionCallExpression *>(e);
            const ExpressionList &arguments = c->Arguments();
            call(c->GetFunctionIndex(), arguments.Length(), Step::TreeOperands, c,
                 [&](const Index &in) { expression(arguments.Nth(0), in); });
        }
        for (auto p = parts.rbegin(); p != parts.rend(); ++p) stack.push_back(*p);
    }
}

void PrintStep(std::ostream &out, const Settings &settings, const Step &root) {
    static std::vector<Step> stack, parts;
    static bool busy = false;
    if (busy) {
        std::vector<Step> ownStack, ownParts;
        PrintExpressionWith(out, settings, root, ownStack, ownParts);
        return;
    }
    busy = true;
    PrintExpressionWith(out, settings, root, stack, parts);
    busy = false;
}

}  // namespace

void PrintExpression(std::ostream &out, const Settings &settings, const Expression &root) {
    PrintStep(out, settings, Step::Of(Step::Tree, &root, 0, Index()));
}

std::string ExpressionText(const Settings &settings, const Expression &e) {
    std::ostringstream text;
    PrintExpression(text, settings, e);
    return text.str();
}

void PrintEquationArgument(std::ostream &out, const Settings &settings, const Equation &e) {
    PrintStep(out, settings, ArgumentStep(e, Index()));
}

std::string EquationArgumentText(const Settings &settings, const Equation &e) {
    std::ostringstream text;
    PrintEquationArgument(text, settings, e);
    return text.str();
}

void PrintExpressionList(std::ostream &out, const Settings &settings, const ExpressionList &list,
                         const char *separator) {
    bool first = true;
    for (const Expression *e : list) {
        if (!first) out << separator;
        first = false;
        PrintExpression(out, settings, *e);
    }
}

void PrintBeginningOfAssignment(std::ostream &out, const Index &type, const std::string &target) {
    if (!type.IsPredefined()) {
        out << ProcedureName(TypeOfIndex(type)->auxiliary[0]) << "(&" << target << ",";
    } else if (type == StringTypeIndex) {
        out << "strcpy(" << target << ",";
    } else {
        // The usual case, by the million: plain writes.
        tessil::Put(out, target.data(), target.size());
        tessil::PutText(out, " = ");
    }
}

void PrintEndOfAssignment(std::ostream &out, const Index &type) {
    if (!type.IsPredefined() || type == StringTypeIndex) tessil::PutChar(out, ')');
}

void PrintAssignmentWithExpression(std::ostream &out, const Settings &settings, const Index &type,
                                   const Index &variable, const Expression &e) {
    PrintBeginningOfAssignment(out, type, VariableName(variable));
    PrintExpression(out, settings, e);
    PrintEndOfAssignment(out, type);
}

void PrintAssignmentWithString(std::ostream &out, const Index &type, const std::string &target,
                               const std::string &value) {
    PrintBeginningOfAssignment(out, type, target);
    out << value;
    PrintEndOfAssignment(out, type);
}
