#include "front/boolexpr.h"

#include <vector>

#include "front/check.h"
#include "front/code.h"
#include "front/event_walk.h"
#include "front/index.h"
#include "front/messages.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tree.h"
#include "front/type_symbol.h"

namespace front {

void BooleanVariable::print(std::ostream &out) { out << index; }

// The simplification walks the expression with an explicit stack of frames, in the order the
// recursive definition would: an operand is swept before its owner combines it, and the operands
// of and/or from first to last, stopping at the first absorbing one. Negations, previous values
// and and/or nest as deep as the source.
namespace {

struct SweepFrame {
    BooleanExpr *expr;             // the expression being swept
    BooleanExprList *swept;        // and/or: the new operand list
    BooleanExprListIterator next;  // and/or: the operands still to sweep
};

bool IsNot(BooleanExpr *e) { return dynamic_cast<BooleanNot *>(e) != nullptr; }
bool IsPre(BooleanExpr *e) { return dynamic_cast<BooleanPre *>(e) != nullptr; }
bool IsNary(BooleanExpr *e) {
    return dynamic_cast<BooleanAnd *>(e) != nullptr || dynamic_cast<BooleanOr *>(e) != nullptr;
}

// A negation over its swept operand: double negation goes, a negated constant folds.
BooleanExpr *FinishNot(BooleanNot *node, BooleanExpr *swept) {
    switch (swept->Kind()) {
    case BooleanExpr::NotKind: {
        BooleanExpr *inner = static_cast<BooleanUnary *>(swept)->Detach();
        delete swept;
        return inner;
    }
    case BooleanExpr::TrueKind:
        delete swept;
        return new BooleanConstant(0);
    case BooleanExpr::FalseKind:
        delete swept;
        return new BooleanConstant(1);
    default:
        node->SetOperand(swept);
        return node;
    }
}

// Takes one swept operand of and/or into the new list; returns the whole result when the operand
// decides the expression, else null.
BooleanExpr *TakeSwept(NaryBooleanExpr *node, SweepFrame &frame, BooleanExpr *result) {
    frame.next.Cell()->expr = nullptr;
    if (result->Kind() == node->Neutral()) {
        delete result;
    } else if (result->Kind() == node->Absorbing()) {
        delete result;
        delete frame.swept;
        return new BooleanConstant(node->Kind() == BooleanExpr::OrKind);
    } else if (result->Kind() == node->Kind()) {
        BooleanExprList *inner = result->Arguments();
        frame.swept->Append(*inner);
        inner->Forget();
        delete result;
    } else {
        frame.swept->Append(result);
    }
    return nullptr;
}

// And/or once every operand is swept. The operands still in the old list when the pass stops
// early go with the node.
BooleanExpr *FinishNary(NaryBooleanExpr *node, BooleanExprList *swept) {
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

BooleanExpr *SweepTree(BooleanExpr *root) {
    std::vector<SweepFrame> frames;
    // Opens a frame, or returns the swept form at once for an expression without operands.
    auto enter = [&frames](BooleanExpr *e) -> bool {
        if (IsNot(e) || IsPre(e)) {
            frames.push_back({e, nullptr, BooleanExprListIterator(static_cast<BooleanExprList *>(nullptr))});
            return true;
        }
        if (IsNary(e)) {
            frames.push_back({e, new BooleanExprList, BooleanExprListIterator(e->Arguments())});
            return true;
        }
        return false;
    };
    BooleanExpr *result = nullptr;
    bool returning = false;  // result holds the swept form of the last finished frame
    if (!enter(root)) return root->Sweep();
    while (!frames.empty()) {
        SweepFrame &frame = frames.back();
        BooleanExpr *node = frame.expr;
        BooleanExpr *child = nullptr;  // the operand to sweep next
        BooleanExpr *done = nullptr;   // the frame's result
        if (IsNot(node) || IsPre(node)) {
            BooleanUnary *unary = static_cast<BooleanUnary *>(node);
            if (!returning) {
                child = unary->Detach();
            } else if (IsNot(node)) {
                done = FinishNot(static_cast<BooleanNot *>(node), result);
            } else {
                unary->SetOperand(result);
                done = node;
            }
        } else {
            NaryBooleanExpr *nary = static_cast<NaryBooleanExpr *>(node);
            if (returning) done = TakeSwept(nary, frame, result);
            if (done == nullptr) {
                child = frame.next();
                if (child == nullptr) done = FinishNary(nary, frame.swept);
            }
        }
        returning = false;
        if (child != nullptr) {
            if (enter(child)) continue;
            // A leaf sweeps itself; the old operand goes when another one comes back.
            result = child->Sweep();
            if (result != child) delete child;
            returning = true;
            continue;
        }
        frames.pop_back();
        // The frame's own expression goes when another one comes back, except the root: the caller
        // decides about it.
        if (done != node && !frames.empty()) delete node;
        result = done;
        returning = true;
    }
    return result;
}

}  // namespace

BooleanExpr *BooleanNot::Sweep() { return SweepTree(this); }

BooleanExpr *BooleanPre::Sweep() { return SweepTree(this); }

BooleanExpr *BooleanAnd::Sweep() { return SweepTree(this); }

BooleanExpr *BooleanOr::Sweep() { return SweepTree(this); }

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

// Builds the test bottom-up; parentheses give their operand's test.
static BooleanExpr *BuildTest(Event *root) {
    return front::FoldEvent<BooleanExpr *>(
        root,
        [](Event *event, BooleanExpr *&test) {
            if (front::HasOperands(event)) return false;
            test = event->ToBooleanExpr();
            return true;
        },
        [](UnaryEvent *event, BooleanExpr *operand) -> BooleanExpr * {
            if (dynamic_cast<SubEvent *>(event) != nullptr) return operand;
            if (dynamic_cast<NotEvent *>(event) != nullptr) return new front::BooleanNot(operand);
            return new front::BooleanPre(operand);
        },
        [](BinaryEvent *event, BooleanExpr *left, BooleanExpr *right) -> BooleanExpr * {
            NaryBooleanExpr *both;
            if (dynamic_cast<OrEvent *>(event) != nullptr)
                both = new front::BooleanOr;
            else
                both = new front::BooleanAnd;
            both->Append(left);
            both->Append(right);
            return both;
        });
}

BooleanExpr *SubEvent::ToBooleanExpr() { return BuildTest(this); }

BooleanExpr *NotEvent::ToBooleanExpr() { return BuildTest(this); }

BooleanExpr *PreEvent::ToBooleanExpr() { return BuildTest(this); }

BooleanExpr *OrEvent::ToBooleanExpr() { return BuildTest(this); }

BooleanExpr *AndEvent::ToBooleanExpr() { return BuildTest(this); }

// Whether an event folds to a constant whatever the signals do (tick, not tick, S or tick ...):
// 1 true, 0 false, -1 not constant. A previous value is never constant, so the walk stops there.
static int ConstantValue(Event *root) {
    return front::FoldEvent<int>(
        root,
        [](Event *event, int &value) {
            if (SignalEvent *signal = dynamic_cast<SignalEvent *>(event)) {
                value = code::IsTick(signal->signal) ? 1 : -1;
                return true;
            }
            if (dynamic_cast<PreEvent *>(event) != nullptr || !front::HasOperands(event)) {
                value = -1;
                return true;
            }
            return false;
        },
        [](UnaryEvent *event, int operand) {
            if (dynamic_cast<NotEvent *>(event) != nullptr && operand >= 0) return static_cast<int>(!operand);
            return operand;
        },
        [](BinaryEvent *event, int left, int right) {
            int absorbing = dynamic_cast<OrEvent *>(event) != nullptr ? 1 : 0;
            if (left == absorbing || right == absorbing) return absorbing;
            if (left >= 0 && right >= 0) return static_cast<int>(!absorbing);
            return -1;
        });
}

bool PreEvent::HasConstantOperand() { return ConstantValue(event) >= 0; }
