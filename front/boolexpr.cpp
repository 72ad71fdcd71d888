#include "front/boolexpr.h"

#include "front/code.h"
#include "front/index.h"
#include "front/messages.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tc_module.h"
#include "front/tree.h"
#include "front/type_symbol.h"

namespace front {

void BooleanVariable::print(std::ostream &out) { out << index; }

// Sweeps an operand taken out of its owner; the old operand goes when another one comes back.
static BooleanExpr *SweepTaken(BooleanExpr *operand) {
    BooleanExpr *swept = operand->Sweep();
    if (swept != operand) delete operand;
    return swept;
}

BooleanExpr *BooleanNot::Sweep() {
    BooleanExpr *swept = SweepTaken(Detach());
    switch (swept->Kind()) {
    case NotKind: {
        BooleanExpr *inner = static_cast<BooleanUnary *>(swept)->Detach();
        delete swept;
        return inner;
    }
    case TrueKind:
        delete swept;
        return new BooleanConstant(0);
    case FalseKind:
        delete swept;
        return new BooleanConstant(1);
    default:
        SetOperand(swept);
        return this;
    }
}

BooleanExpr *BooleanPre::Sweep() {
    SetOperand(SweepTaken(Detach()));
    return this;
}

// One pass over the operands, building the new operand list. A node of the absorbing kind decides
// the whole expression; one of the neutral kind is dropped; a nested node of the same kind gives
// its operands. The operands still in the old list when the pass stops early go with the node.
static BooleanExpr *SweepNary(NaryBooleanExpr *node) {
    BooleanExprList *swept = new BooleanExprList;
    BooleanExprListIterator next(node->Arguments());
    while (BooleanExpr *operand = next()) {
        BooleanExpr *result = SweepTaken(operand);
        next.Cell()->expr = nullptr;
        if (result->Kind() == node->Neutral()) {
            delete result;
        } else if (result->Kind() == node->Absorbing()) {
            delete result;
            delete swept;
            return new BooleanConstant(node->Kind() == BooleanExpr::OrKind);
        } else if (result->Kind() == node->Kind()) {
            BooleanExprList *inner = result->Arguments();
            swept->Append(*inner);
            inner->Forget();
            delete result;
        } else {
            swept->Append(result);
        }
    }
    if (swept->Empty()) {
        delete swept;
        return new BooleanConstant(node->Kind() == BooleanExpr::AndKind);
    }
    if (swept->Length() == 1) {
        BooleanExpr *only = swept->First();
        swept->Clear();
        delete swept;
        return only;
    }
    BooleanExprList *old = node->Arguments();
    node->SetArguments(swept);
    delete old;
    return node;
}

BooleanExpr *BooleanAnd::Sweep() { return SweepNary(this); }

BooleanExpr *BooleanOr::Sweep() { return SweepNary(this); }

// Walks the expression with an explicit stack: event chains grow with the source.
bool HasPreOfConstant(BooleanExpr *expression) {
    struct Item {
        BooleanExpr *expr;
        bool under_pre;
    };
    Item *stack = new Item[16];
    int capacity = 16, size = 0;
    auto push = [&](BooleanExpr *e, bool under_pre) {
        if (size == capacity) {
            Item *grown = new Item[capacity * 2];
            for (int i = 0; i < size; ++i) grown[i] = stack[i];
            delete[] stack;
            stack = grown;
            capacity *= 2;
        }
        stack[size++] = {e, under_pre};
    };
    bool found = false;
    push(expression, false);
    while (size > 0 && !found) {
        Item item = stack[--size];
        BooleanExpr *e = item.expr;
        if (e == nullptr) continue;
        switch (e->Kind()) {
        case BooleanExpr::TrueKind:
        case BooleanExpr::FalseKind:
            found = item.under_pre;
            break;
        case BooleanExpr::PreKind:
        case BooleanExpr::NotKind:
            push(static_cast<BooleanUnary *>(e)->Operand(), item.under_pre || e->Kind() == BooleanExpr::PreKind);
            break;
        case BooleanExpr::AndKind:
        case BooleanExpr::OrKind: {
            BooleanExprListIterator next(e->Arguments());
            while (BooleanExpr *operand = next()) push(operand, item.under_pre);
            break;
        }
        default:
            break;
        }
    }
    delete[] stack;
    return found;
}

}  // namespace front

// ---------------------------------------------------------------------------------------------
// Events as presence tests

BooleanExpr *SignalEvent::ToBooleanExpr() {
    if (code::IsTick(signal)) return new front::BooleanConstant(1);
    return new front::BooleanVariable(signal_symbol->MyIndex());
}

BooleanExpr *ExceptionEvent::ToBooleanExpr() { return new front::BooleanVariable(exception_symbol->MyIndex()); }

BooleanExpr *SubEvent::ToBooleanExpr() { return event->ToBooleanExpr(); }

BooleanExpr *NotEvent::ToBooleanExpr() { return new front::BooleanNot(event->ToBooleanExpr()); }

BooleanExpr *PreEvent::ToBooleanExpr() { return new front::BooleanPre(event->ToBooleanExpr()); }

BooleanExpr *OrEvent::ToBooleanExpr() {
    front::BooleanOr *expression = new front::BooleanOr;
    expression->Append(left->ToBooleanExpr());
    expression->Append(right->ToBooleanExpr());
    return expression;
}

BooleanExpr *AndEvent::ToBooleanExpr() {
    front::BooleanAnd *expression = new front::BooleanAnd;
    expression->Append(left->ToBooleanExpr());
    expression->Append(right->ToBooleanExpr());
    return expression;
}

// Whether an event folds to a constant whatever the signals do (tick, not tick, S or tick ...):
// 1 true, 0 false, -1 not constant.
static int ConstantValue(Event *event) {
    if (SignalEvent *signal = dynamic_cast<SignalEvent *>(event)) return code::IsTick(signal->signal) ? 1 : -1;
    if (dynamic_cast<PreEvent *>(event) != nullptr) return -1;
    if (NotEvent *negation = dynamic_cast<NotEvent *>(event)) {
        int value = ConstantValue(negation->event);
        return value < 0 ? value : !value;
    }
    if (UnaryEvent *unary = dynamic_cast<UnaryEvent *>(event)) return ConstantValue(unary->event);
    if (BinaryEvent *binary = dynamic_cast<BinaryEvent *>(event)) {
        int absorbing = dynamic_cast<OrEvent *>(event) != nullptr ? 1 : 0;
        int left = ConstantValue(binary->left), right = ConstantValue(binary->right);
        if (left == absorbing || right == absorbing) return absorbing;
        if (left >= 0 && right >= 0) return !absorbing;
        return -1;
    }
    return -1;
}

VirtualTypeSymbol *PreEvent::TypeCheck() {
    VirtualTypeSymbol *type = event->TypeCheck();
    if (ConstantValue(event) >= 0) {
        tc_error_NotYetImplemented(position, "pre(tick)");
        type_check_ok = 0;
        return &type_check_failure;
    }
    return type;
}
