/*
 * Tests literals against the predefined types and against each other, and prints expressions as
 * text. A call drives its own printing with a stack of half-printed argument lists and hands other
 * expressions to their virtual print. The stream operators lead into the same print methods, so
 * nested calls take one route from either entry.
 */
#include "tolk/expression.h"

#include <cstring>
#include <vector>

namespace tolk {

namespace {

int IsPredefinedType(Index type, int n) {
    return type.IsPredefined() && type.Value() == n;
}

}  // namespace

int ExprInt::CheckType(Index type) {
    return IsPredefinedType(type, 1);
}

int ExprString::CheckType(Index type) {
    return IsPredefinedType(type, 2);
}

int ExprFloat::CheckType(Index type) {
    return IsPredefinedType(type, 3);
}

int ExprDouble::CheckType(Index type) {
    return IsPredefinedType(type, 4);
}

// Compares spelling, not numeric value: 1.0 and 1.00 differ. A null text equals nothing, not even
// another null.
int ExprText::SameText(const ExprText &other) const {
    return text != nullptr && other.text != nullptr && strcmp(text, other.text) == 0;
}

void ExprFunctionCall::print(std::ostream &stream) {
    PlainOut out(stream);
    // Calls nest as deep as the input (the front end writes long sums as nested calls): the
    // argument lists being printed wait on an explicit stack.
    struct Arguments {
        slist_iterator next;
        bool first;
    };
    std::vector<Arguments> open;
    // Prints the head of a call; a null list is closed at once, as in g (), and pushes nothing.
    auto start = [&](ExprFunctionCall *call) {
        out << call->function << " (";
        if (call->arguments != nullptr)
            open.push_back({slist_iterator(call->arguments), true});
        else
            out << ")";
    };
    start(this);
    while (!open.empty()) {
        Expression *e = static_cast<Expression *>(open.back().next());
        if (e == nullptr) {
            out << ")";
            open.pop_back();
            continue;
        }
        if (!open.back().first)
            out << ",";
        // Cleared before start, which may push the nested call's list and make open.back() another
        // entry.
        open.back().first = false;
        if (auto *call = dynamic_cast<ExprFunctionCall *>(e))
            start(call);
        else
            e->print(out.stream);
    }
}

std::ostream &operator<<(std::ostream &out, Expression &e) {
    e.print(out);
    return out;
}

std::ostream &operator<<(std::ostream &stream, ExpressionList &list) {
    PlainOut out(stream);
    slist_iterator next(&list);
    const char *separator = "";
    while (Expression *e = static_cast<Expression *>(next())) {
        out << separator << *e;
        separator = ",";
    }
    return stream;
}

}  // namespace tolk
