/*
 * Prints expression trees as ic text, gathers the signals they read and tells whether they are
 * constant. Operators and calls hand these jobs to shared walks that keep their pending nodes in a
 * vector, so a deeply nested expression does not deepen the call stack. The walks call virtual
 * methods on leaves only, and Operands gives them the children of the other nodes. A leaf must
 * therefore do its own work: one that passed itself back to a walk would recurse without end.
 */
#include "front/symbol_expression.h"

#include <vector>

#include "front/ic_put.h"
#include "front/index.h"
#include "front/statement.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tree.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tables";

void ExpressionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": ExpressionSymbol::print should not be used");
}

// A walk's stack, kept from one walk to the next so that a walk costs no allocation. A walk
// started inside another (a leaf printing itself) finds the kept one taken and makes its own.
template <class T>
class KeptStack {
public:
    explicit KeptStack(std::vector<T> &kept) : kept(kept) {
        // The swap leaves kept empty, which is how a nested walk comes to start with a vector of
        // its own. The clear drops what an earlier walk left when it returned early, as
        // AllLeavesConstant does, but keeps the capacity.
        items.swap(kept);
        items.clear();
    }
    ~KeptStack() {
        // The larger buffer survives. If a nested walk has put back room for 8 items and this one
        // holds room for 64, the 64 are kept and the 8 are freed with items.
        if (items.capacity() > kept.capacity()) items.swap(kept);
    }
    KeptStack(const KeptStack &) = delete;
    KeptStack &operator=(const KeptStack &) = delete;
    std::vector<T> &operator*() { return items; }

private:
    std::vector<T> &kept;
    std::vector<T> items;
};

// The operands of an operator or call, left to right (none for a leaf).
static void Operands(ExpressionSymbol *expression, std::vector<ExpressionSymbol *> &operands) {
    // The callers reuse one vector for every node, so the operands of the previous node must go
    // first.
    operands.clear();
    // The casts below are unchecked: GetShape must agree with the real class of the node.
    switch (expression->GetShape()) {
    case ExpressionSymbol::LeafShape:
        return;
    case ExpressionSymbol::UnaryShape:
        operands.push_back(static_cast<UnaryExpressionSymbol *>(expression)->operand);
        return;
    case ExpressionSymbol::BinaryShape: {
        auto *binary = static_cast<BinaryExpressionSymbol *>(expression);
        operands.push_back(binary->left);
        operands.push_back(binary->right);
        return;
    }
    case ExpressionSymbol::CallShape:
        // A call without arguments has a null list and yields no operands, so it prints as "f ()".
        for (ExpressionSymbolList *cell = static_cast<FunctionCallExpressionSymbol *>(expression)->arguments;
             cell != nullptr; cell = cell->next)
            operands.push_back(cell->expression);
        return;
    }
}

static bool IsLeaf(ExpressionSymbol *expression) { return expression->GetShape() == ExpressionSymbol::LeafShape; }

// "f (a,b)" for every operator and call; a leaf prints itself.
static void PrintExpression(std::ostream &out, ExpressionSymbol *root) {
    struct Item {
        ExpressionSymbol *expression;  // null: text
        const char *text;
    };
    // Shared by all calls of this function and swapped without a lock, so these walks must stay on
    // one thread.
    static std::vector<Item> kept_stack;
    static std::vector<ExpressionSymbol *> kept_operands;
    KeptStack<Item> stack_room(kept_stack);
    KeptStack<ExpressionSymbol *> operands_room(kept_operands);
    std::vector<Item> &stack = *stack_room;
    std::vector<ExpressionSymbol *> &operands = *operands_room;
    // A null expression marks a text item, so root and every operand must be non-null: a null one
    // would be taken for text.
    stack.push_back({root, nullptr});
    while (!stack.empty()) {
        // Copied before the pop, since the pushes below may overwrite or move the stack's storage.
        Item item = stack.back();
        stack.pop_back();
        if (item.expression == nullptr) {
            PutText(out, item.text);
            continue;
        }
        ExpressionSymbol *expression = item.expression;
        switch (expression->GetShape()) {
        case ExpressionSymbol::LeafShape:
            // The continue goes on with the next item, past the parenthesis and operand code that
            // the other shapes reach by break.
            expression->print(out);
            continue;
        case ExpressionSymbol::UnaryShape:
            out << static_cast<UnaryExpressionSymbol *>(expression)->function;
            break;
        case ExpressionSymbol::BinaryShape:
            out << static_cast<BinaryExpressionSymbol *>(expression)->function;
            break;
        case ExpressionSymbol::CallShape:
            out << static_cast<FunctionCallExpressionSymbol *>(expression)->function->MyIndex();
            break;
        }
        PutText(out, " (");
        Operands(expression, operands);
        // Pushed in reverse of the printed order. For operands a and b the stack receives ")", b,
        // ",", a, and so gives back a, ",", b, ")". The operands vector is free again after this
        // loop, so one serves all levels.
        stack.push_back({nullptr, ")"});
        // The test comes before the decrement, so the unsigned index does not wrap inside the
        // body, and an empty vector skips the loop.
        for (size_t i = operands.size(); i-- > 0;) {
            stack.push_back({operands[i], nullptr});
            if (i > 0) stack.push_back({nullptr, ","});
        }
    }
}

// The leaves in reading order.
static void CollectAccesses(ExpressionSymbol *root, SignalIndexInfoGather &reads) {
    static std::vector<ExpressionSymbol *> kept_stack, kept_operands;
    KeptStack<ExpressionSymbol *> stack_room(kept_stack), operands_room(kept_operands);
    std::vector<ExpressionSymbol *> &stack = *stack_room, &operands = *operands_room;
    stack.push_back(root);
    while (!stack.empty()) {
        ExpressionSymbol *expression = stack.back();
        stack.pop_back();
        if (IsLeaf(expression)) {
            expression->CodeAccesses(reads);
            continue;
        }
        Operands(expression, operands);
        // The last operand is pushed first, so the leftmost is popped next and its whole subtree
        // is finished before its right neighbour: f (a,g (b),c) adds a, b, c.
        for (size_t i = operands.size(); i-- > 0;) stack.push_back(operands[i]);
    }
}

// Constant when no call is met and every leaf is constant.
static int AllLeavesConstant(ExpressionSymbol *root) {
    static std::vector<ExpressionSymbol *> kept_stack, kept_operands;
    KeptStack<ExpressionSymbol *> stack_room(kept_stack), operands_room(kept_operands);
    std::vector<ExpressionSymbol *> &stack = *stack_room, &operands = *operands_room;
    stack.push_back(root);
    while (!stack.empty()) {
        ExpressionSymbol *expression = stack.back();
        stack.pop_back();
        // Tested before the operands are looked at: a call without arguments pushes nothing, and
        // would otherwise pass as constant for want of a leaf that says no.
        if (expression->GetShape() == ExpressionSymbol::CallShape) return 0;
        if (IsLeaf(expression)) {
            if (!expression->ExpressionIsConstant()) return 0;
            continue;
        }
        Operands(expression, operands);
        for (size_t i = operands.size(); i-- > 0;) stack.push_back(operands[i]);
    }
    return 1;
}

std::ostream &operator<<(std::ostream &out, ExpressionSymbol *expression) {
    PrintExpression(out, expression);
    return out;
}

void ConstantAtomSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": ConstantAtomSymbol::print should not be used");
}

// A name is constant exactly when the symbol behind it cannot be set.
int IdConstantSymbol::ExpressionIsConstant() { return !symbol->IsSetAble(); }

void IdConstantSymbol::print(std::ostream &out) { symbol->PrintIndex(out); }

// Value and sign are copied here, whereas the float, double, string and boolean symbols keep the
// literal itself and read it when printing, so that tree node must live as long as they do.
IntegerConstantAtomSymbol::IntegerConstantAtomSymbol(IntegerConstantAtom *literal)
    : value(literal->value), negative(literal->negative) {}

void IntegerConstantAtomSymbol::print(std::ostream &out) {
    // The sign is held apart from the value: value 5 with negative set prints "#-5".
    PutText(out, negative ? "#-" : "#");
    PutNumber(out, value);
}

FloatConstantAtomSymbol::FloatConstantAtomSymbol(FloatConstantAtom *literal)
    : literal(literal) {}

void FloatConstantAtomSymbol::print(std::ostream &out) {
    PutText(out, literal->negative ? "#-" : "#");
    // The stored text goes out as it is; with no conversion to a number, no digits are lost to
    // rounding.
    PutText(out, literal->text);
}

DoubleConstantAtomSymbol::DoubleConstantAtomSymbol(DoubleConstantAtom *literal)
    : literal(literal) {}

void DoubleConstantAtomSymbol::print(std::ostream &out) {
    PutText(out, literal->negative ? "#-" : "#");
    PutText(out, literal->text);
}

StringConstantAtomSymbol::StringConstantAtomSymbol(StringConstantAtom *literal)
    : literal(literal) {}

void StringConstantAtomSymbol::print(std::ostream &out) {
    // Only the "#" is added here, no quotes or escapes.
    PutChar(out, '#');
    PutText(out, literal->text);
}

BooleanConstantAtomSymbol::BooleanConstantAtomSymbol(BooleanConstantAtom *literal)
    : literal(literal) {}

void BooleanConstantAtomSymbol::print(std::ostream &out) { PutText(out, literal->value ? "@$1" : "@$0"); }

// A sensor is read through "?" and its signal index; other signals through their value variable.
void CurrentExpressionSymbol::print(std::ostream &out) {
    if (signal->IsSensor()) {
        PutChar(out, '?');
        out << signal->MyIndex();
    } else
        out << signal->GetType()->ChannelValueVar()->MyIndex();
}

PreExpressionSymbol::PreExpressionSymbol(SignalSymbol *signal, TextPointer *position)
    : CurrentExpressionSymbol(signal, position) {
    // Building the symbol already has an effect: it asks the signal's type for pre support, well
    // before print asks that type for its pre value variable.
    signal->GetType()->NeedPreSupport(signal);
}

// Unlike the current value, this has no separate form for sensors.
void PreExpressionSymbol::print(std::ostream &out) { out << signal->GetType()->ChannelPreValueVar()->MyIndex(); }

// The walk writes inner operators itself instead of calling their print, so this starts one walk
// for the whole tree and not one per level.
void UnaryExpressionSymbol::print(std::ostream &out) { PrintExpression(out, this); }
void UnaryExpressionSymbol::CodeAccesses(SignalIndexInfoGather &reads) { CollectAccesses(this, reads); }
int UnaryExpressionSymbol::ExpressionIsConstant() { return AllLeavesConstant(this); }

void BinaryExpressionSymbol::print(std::ostream &out) { PrintExpression(out, this); }
void BinaryExpressionSymbol::CodeAccesses(SignalIndexInfoGather &reads) { CollectAccesses(this, reads); }
int BinaryExpressionSymbol::ExpressionIsConstant() { return AllLeavesConstant(this); }

FunctionCallExpressionSymbol::FunctionCallExpressionSymbol(UserFunctionSymbol *function,
                                                           ExpressionSymbolList *arguments)
    : function(function), arguments(arguments) {}

void FunctionCallExpressionSymbol::print(std::ostream &out) { PrintExpression(out, this); }

// Adds this cell, with whatever follows it, at the end of list and returns the head: c.append(a,b)
// gives a,b,c, and a null list makes this cell the head. The cell must not be in list already, or
// the chain would close into a loop. Each call walks the whole list to find its end.
ExpressionSymbolList *ExpressionSymbolList::append(ExpressionSymbolList *list) {
    if (list == nullptr) return this;
    ExpressionSymbolList *last = list;
    while (last->next != nullptr) last = last->next;
    last->next = this;
    return list;
}

std::ostream &operator<<(std::ostream &out, ExpressionSymbolList *list) {
    for (ExpressionSymbolList *cell = list; cell != nullptr; cell = cell->next) {
        // The comma goes before every cell but the first, so a null list prints nothing and a
        // single cell has no comma.
        if (cell != list) PutChar(out, ',');
        PrintExpression(out, cell->expression);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The signal values an expression reads.

void CurrentExpressionSymbol::CodeAccesses(SignalIndexInfoGather &reads) {
    // Sensors and other signals are recorded alike, by signal index and source position, even
    // though print writes them differently.
    reads.Add(position, signal->MyIndex());
}

void FunctionCallExpressionSymbol::CodeAccesses(SignalIndexInfoGather &reads) { CollectAccesses(this, reads); }

void ExpressionSymbolList::CodeAccesses(SignalIndexInfoGather &reads) {
    // Arguments are taken in list order. An operator or call among them starts its own walk, while
    // a leaf adds its access directly.
    for (ExpressionSymbolList *cell = this; cell != nullptr; cell = cell->next) cell->expression->CodeAccesses(reads);
}
