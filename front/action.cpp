#include "front/action.h"

#include "front/env_tables.h"
#include "front/ic_put.h"
#include "front/index.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tree.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "action";

void ActionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": ActionSymbol::print should not be used");
}

void ActionSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

void TestActionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": TestActionSymbol::print should not be used");
}

void LinearActionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": LinearActionSymbol::print should not be used");
}

// word, the index of what the action acts on, and the source of the action.
static void PrintLine(std::ostream &out, const char *word, Index *index, Pragma *source) {
    PutText(out, word);
    out << index;
    PutChar(out, ' ');
    out << source;
}

void PresentAction::print(std::ostream &out) {
    PrintLine(out, ic8_mode ? "input: " : "present: ", signal->MyIndex(), source_pragma);
}

void IfAction::print(std::ostream &out) {
    PutText(out, "if: ");
    out << expression;
    PutChar(out, ' ');
    out << source_pragma;
}

// The 0 every counter is compared with: one constant for all, outside the modules' room.
static ExpressionSymbol *Zero() {
    // Both objects are built on the first call, literal first because zero is made from its
    // address. They last until the program ends, so an expression that holds zero does not own it.
    static IntegerConstantAtom literal(0);
    static IntegerConstantAtomSymbol zero(&literal);
    return &zero;
}

// The counter is the left operand and Zero() the right: a counter of 3 passes, a counter of 0
// fails.
IfGtZeroAction::IfGtZeroAction(UnnamedVariableSymbol *counter, SourcePragma *pragma)
    : IfAction(new BinaryExpressionSymbol(TheIntegerSymbol->BinOpFunctionIndex(GreaterOperator),
                                          new IdConstantSymbol(counter), Zero()),
               pragma) {}

void DszAction::print(std::ostream &out) { PrintLine(out, "dsz: ", counter->MyIndex(), source_pragma); }

// Wraps the variable and the value in lists of one cell, so print and AccessExpressionOf treat
// this call like one with many arguments.
CallAction::CallAction(ProcedureSymbol *procedure, AllVariableSymbol *variable, ExpressionSymbol *value,
                       SourcePragma *pragma)
    : LinearActionSymbol(pragma), procedure(procedure), references(new AllVariableSymbolList(variable, nullptr)),
      values(new ExpressionSymbolList(value, nullptr)) {}

void CallAction::print(std::ostream &out) {
    PutText(out, "call: ");
    out << procedure->MyIndex();
    PutText(out, " (");
    out << references;
    PutText(out, ") (");
    out << values;
    PutText(out, ") ");
    out << source_pragma;
}

void OutputAction::print(std::ostream &out) { PrintLine(out, "output: ", signal->MyIndex(), source_pragma); }

void ResetAction::print(std::ostream &out) { PrintLine(out, "reset: ", variable->MyIndex(), source_pragma); }

void CombineAction::print(std::ostream &out) {
    PutText(out, "combine: ");
    out << signal->MyIndex();
    PutChar(out, ' ');
    out << expression;
    PutChar(out, ' ');
    out << source_pragma;
}

// Frees the cells but not the actions, which the list merely refers to.
ResetActionList::~ResetActionList() {
    while (head != nullptr) {
        Cell *next = head->next;
        delete head;
        head = next;
    }
}

void ResetActionList::append(ActionSymbol *action) {
    Cell *cell = new Cell{action, nullptr};
    if (tail != nullptr)
        tail->next = cell;
    else
        head = cell;
    tail = cell;
}

// Moves on before returning, and keeps returning null once past the end. The list must outlive the
// iterator.
ActionSymbol *ResetActionListIterator::operator()() {
    if (cell == nullptr) return nullptr;
    ActionSymbol *action = cell->action;
    cell = cell->next;
    return action;
}
