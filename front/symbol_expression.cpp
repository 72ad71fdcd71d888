#include "front/symbol_expression.h"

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

std::ostream &operator<<(std::ostream &out, ExpressionSymbol *expression) {
    expression->print(out);
    return out;
}

void ConstantAtomSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": ConstantAtomSymbol::print should not be used");
}

int IdConstantSymbol::ExpressionIsConstant() { return !symbol->IsSetAble(); }

void IdConstantSymbol::print(std::ostream &out) { symbol->PrintIndex(out); }

IntegerConstantAtomSymbol::IntegerConstantAtomSymbol(IntegerConstantAtom *literal)
    : ConstantAtomSymbol(literal->GetTextPointer()), literal(literal) {}

void IntegerConstantAtomSymbol::print(std::ostream &out) {
    out << (literal->negative ? "#-" : "#") << literal->value;
}

FloatConstantAtomSymbol::FloatConstantAtomSymbol(FloatConstantAtom *literal)
    : ConstantAtomSymbol(literal->GetTextPointer()), literal(literal) {}

void FloatConstantAtomSymbol::print(std::ostream &out) {
    out << (literal->negative ? "#-" : "#") << literal->text;
}

DoubleConstantAtomSymbol::DoubleConstantAtomSymbol(DoubleConstantAtom *literal)
    : ConstantAtomSymbol(literal->GetTextPointer()), literal(literal) {}

void DoubleConstantAtomSymbol::print(std::ostream &out) {
    out << (literal->negative ? "#-" : "#") << literal->text;
}

StringConstantAtomSymbol::StringConstantAtomSymbol(StringConstantAtom *literal)
    : ConstantAtomSymbol(literal->GetTextPointer()), literal(literal) {}

void StringConstantAtomSymbol::print(std::ostream &out) { out << '#' << literal->text; }

BooleanConstantAtomSymbol::BooleanConstantAtomSymbol(BooleanConstantAtom *literal)
    : ConstantAtomSymbol(literal->GetTextPointer()), literal(literal) {}

void BooleanConstantAtomSymbol::print(std::ostream &out) { out << (literal->value ? "@$1" : "@$0"); }

// A sensor is read through "?" and its signal index; other signals through their value variable.
void CurrentExpressionSymbol::print(std::ostream &out) {
    if (signal->IsSensor())
        out << '?' << signal->MyIndex();
    else
        out << signal->GetType()->ChannelValueVar()->MyIndex();
}

PreExpressionSymbol::PreExpressionSymbol(SignalSymbol *signal, TextPointer *position)
    : CurrentExpressionSymbol(signal, position) {
    signal->GetType()->NeedPreSupport(signal);
}

void PreExpressionSymbol::print(std::ostream &out) { out << signal->GetType()->ChannelPreValueVar()->MyIndex(); }

void UnaryExpressionSymbol::print(std::ostream &out) { out << function << " (" << operand << ')'; }

void BinaryExpressionSymbol::print(std::ostream &out) {
    out << function << " (" << left << ',' << right << ')';
}

FunctionCallExpressionSymbol::FunctionCallExpressionSymbol(UserFunctionSymbol *function,
                                                           ExpressionSymbolList *arguments)
    : ExpressionSymbol(function->name->GetTextPointer()), function(function), arguments(arguments) {}

void FunctionCallExpressionSymbol::print(std::ostream &out) {
    out << function->MyIndex() << " (" << arguments << ')';
}

ExpressionSymbolList *ExpressionSymbolList::append(ExpressionSymbolList *list) {
    if (list == nullptr) return this;
    ExpressionSymbolList *last = list;
    while (last->next != nullptr) last = last->next;
    last->next = this;
    return list;
}

std::ostream &operator<<(std::ostream &out, ExpressionSymbolList *list) {
    for (ExpressionSymbolList *cell = list; cell != nullptr; cell = cell->next) {
        if (cell != list) out << ',';
        out << cell->expression;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The signal values an expression reads.

void CurrentExpressionSymbol::CodeAccesses(SignalIndexInfoList &list) {
    list.append(new SignalIndexInfo(position, signal->MyIndex()));
}

void FunctionCallExpressionSymbol::CodeAccesses(SignalIndexInfoList &list) {
    if (arguments != nullptr) arguments->CodeAccesses(list);
}

void ExpressionSymbolList::CodeAccesses(SignalIndexInfoList &list) {
    for (ExpressionSymbolList *cell = this; cell != nullptr; cell = cell->next) cell->expression->CodeAccesses(list);
}
