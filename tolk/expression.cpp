#include "tolk/expression.h"

#include <cstring>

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

int ExprText::SameText(const ExprText &other) const {
    return text != nullptr && other.text != nullptr && strcmp(text, other.text) == 0;
}

void ExprFunctionCall::print(std::ostream &out) {
    out << function << " (";
    if (arguments != nullptr)
        out << *arguments;
    out << ")";
}

std::ostream &operator<<(std::ostream &out, Expression &e) {
    e.print(out);
    return out;
}

std::ostream &operator<<(std::ostream &out, ExpressionList &list) {
    slist_iterator next(&list);
    const char *separator = "";
    while (Expression *e = static_cast<Expression *>(next())) {
        out << separator << *e;
        separator = ",";
    }
    return out;
}

}  // namespace tolk
