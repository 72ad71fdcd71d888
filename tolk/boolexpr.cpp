#include "tolk/boolexpr.h"

#include "tessil/hooks.h"

const char *BooleanExpr::errorUnit = "exprlist";

BooleanExprList *BooleanExpr::Arguments() {
    InternalError(errorUnit, 530, ": BooleanExpr::Arguments should not be used");
    return new BooleanExprList;
}

void BooleanExpr::print(std::ostream &) {
    InternalError(errorUnit, 243, ": BooleanExpr::print should not be used");
}

std::ostream &operator<<(std::ostream &out, BooleanExpr *expr) {
    expr->print(out);
    return out;
}

BooleanExprList::BooleanExprList(BooleanExpr *expr) : BooleanExprList() {
    Append(expr);
}

BooleanExprList::~BooleanExprList() {
    BooleanExprCell *cell = head;
    while (cell != nullptr) {
        BooleanExprCell *next = cell->next;
        delete cell;
        cell = next;
    }
}

void BooleanExprList::Append(BooleanExpr *expr) {
    BooleanExprCell *cell = new BooleanExprCell(expr);
    if (tail == nullptr)
        head = cell;
    else
        tail->next = cell;
    tail = cell;
    count++;
}

void BooleanExprList::Append(BooleanExprList &other) {
    if (other.head == nullptr)
        return;
    if (tail == nullptr)
        head = other.head;
    else
        tail->next = other.head;
    tail = other.tail;
    count += other.count;
}

void BooleanExprList::Clear() {
    BooleanExprCell *cell = head;
    while (cell != nullptr) {
        BooleanExprCell *next = cell->next;
        cell->expr = nullptr;
        delete cell;
        cell = next;
    }
    Forget();
}

BooleanExpr *BooleanExprListIterator::operator()() {
    current = next;
    if (current == nullptr)
        return nullptr;
    next = current->next;
    return current->expr;
}

NaryBooleanExpr::NaryBooleanExpr()
    : operands(new BooleanExprList), absorbing(BaseKind), neutral(BaseKind) {}

NaryBooleanExpr::NaryBooleanExpr(BooleanExprList &list)
    : operands(&list), absorbing(BaseKind), neutral(BaseKind) {}

NaryBooleanExpr::~NaryBooleanExpr() {
    delete operands;
}

void NaryBooleanExpr::print(std::ostream &out) {
    if (operands->Length() < 2) {
        InternalError(ErrorUnit(), 284, ": BooleanNaryExpr::print size < 2");
        return;
    }
    BooleanExprListIterator next(*operands);
    const char *separator = "";
    while (BooleanExpr *e = next()) {
        out << separator << e;
        separator = ", ";
    }
}

void BooleanAnd::print(std::ostream &out) {
    out << "and:(";
    NaryBooleanExpr::print(out);
    out << ")";
}

void BooleanOr::print(std::ostream &out) {
    out << "or:(";
    NaryBooleanExpr::print(out);
    out << ")";
}

void BooleanUnary::PrintWrapped(std::ostream &out, const char *word) {
    out << word << "(" << operand << ")";
}
