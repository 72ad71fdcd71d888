/*
 * Boolean expression trees are printed and destroyed here with explicit stacks, so deep nesting
 * does not deepen the call stack. PrintTree pops parts and lets each expression push what remains
 * of its own form, while DestroyTree empties each expression through ReleaseOperands before
 * deleting it. The destructors of the cells and of the expressions lead back to DestroyTree, which
 * returns at once on null; ownership is therefore handed over by setting the old pointer to null.
 */
#include "tolk/boolexpr.h"

#include <algorithm>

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

// For an and over a and b, PrintOpening writes "and:(" and leaves ")", b, ", ", a on the stack;
// popping from the back gives "and:(a, b)".
void PrintTree(BooleanExpr *expr, std::ostream &out) {
    BooleanPrintStack rest{{expr, nullptr}};
    while (!rest.empty()) {
        // Copied by value, because PrintOpening pushes onto the same vector and may move its
        // storage.
        BooleanPrintPart part = rest.back();
        rest.pop_back();
        if (part.expr == nullptr)
            out << part.text;
        else if (!part.expr->PrintOpening(out, rest))
            part.expr->print(out);
    }
}

void DestroyTree(BooleanExpr *expr) {
    if (expr == nullptr)
        return;
    std::vector<BooleanExpr *> pending{expr};
    while (!pending.empty()) {
        BooleanExpr *e = pending.back();
        pending.pop_back();
        // This must come before the delete: an expression that still held operands would destroy
        // them from its destructor, one nested call per level.
        e->ReleaseOperands(pending);
        delete e;
    }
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
    // An empty other list has a null tail, which would overwrite this list's tail below and lose
    // the end of the chain.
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
        // The cell's destructor destroys its expression, so the pointer is cleared first to keep
        // the expression alive.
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
    // The next cell is read before returning, so the caller may change or free the current one.
    next = current->next;
    return current->expr;
}

NaryBooleanExpr::NaryBooleanExpr()
    : operands(new BooleanExprList), absorbing(BaseKind), neutral(BaseKind) {}

NaryBooleanExpr::NaryBooleanExpr(BooleanExprList &list)
    : operands(&list), absorbing(BaseKind), neutral(BaseKind) {}

NaryBooleanExpr::~NaryBooleanExpr() {
    std::vector<BooleanExpr *> pending;
    // With the cells emptied first, deleting the list frees only the cells; the operands are
    // destroyed afterwards from pending.
    ReleaseOperands(pending);
    delete operands;
    for (BooleanExpr *e : pending)
        DestroyTree(e);
}

void NaryBooleanExpr::ReleaseOperands(std::vector<BooleanExpr *> &out) {
    if (operands == nullptr)
        return;
    for (BooleanExprCell *cell = operands->Head(); cell != nullptr; cell = cell->next) {
        if (cell->expr != nullptr)
            out.push_back(cell->expr);
        cell->expr = nullptr;
    }
}

// The operands joined by ", ", pushed last first.
bool NaryBooleanExpr::PrintOpening(std::ostream &, BooleanPrintStack &rest) {
    if (operands->Length() < 2) {
        InternalError(ErrorUnit(), 284, ": BooleanNaryExpr::print size < 2");
        // True even here: on false PrintTree would call print, which calls PrintTree again without
        // end.
        return true;
    }
    size_t first = rest.size();
    BooleanExprListIterator next(*operands);
    const char *separator = nullptr;
    while (BooleanExpr *e = next()) {
        if (separator != nullptr)
            rest.push_back({nullptr, separator});
        rest.push_back({e, nullptr});
        separator = ", ";
    }
    // Only the parts from first on are reversed; the ")" pushed earlier by the caller stays
    // beneath them and comes out last.
    std::reverse(rest.begin() + first, rest.end());
    return true;
}

bool BooleanAnd::PrintOpening(std::ostream &out, BooleanPrintStack &rest) {
    out << "and:(";
    rest.push_back({nullptr, ")"});
    return NaryBooleanExpr::PrintOpening(out, rest);
}

bool BooleanOr::PrintOpening(std::ostream &out, BooleanPrintStack &rest) {
    out << "or:(";
    rest.push_back({nullptr, ")"});
    return NaryBooleanExpr::PrintOpening(out, rest);
}

bool BooleanUnary::PrintWrapped(std::ostream &out, BooleanPrintStack &rest, const char *word) {
    out << word << "(";
    rest.push_back({nullptr, ")"});
    rest.push_back({operand, nullptr});
    return true;
}

void BooleanUnary::ReleaseOperands(std::vector<BooleanExpr *> &out) {
    // DestroyTree calls through each pending entry unchecked, so a null operand must not be
    // pushed.
    if (operand != nullptr)
        out.push_back(operand);
    operand = nullptr;
}
