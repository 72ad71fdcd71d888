/*
 * Numbers a module's symbols and prints its declaration tables. SymbolTables::AddSymbol picks the
 * table, SymbolTable::Append gives the symbol its index and stores it, and streaming the
 * SymbolTables runs Table::print on the tables, which prints entries through PrintIth and the
 * symbol's own print. A symbol must be appended before a reference to it is printed.
 */
#include "front/tables.h"

#include "front/ic_put.h"
#include "front/identifier.h"
#include "tessil/hooks.h"

using namespace front;

SymbolTables *symbol_tables = nullptr;

void Table::PrintIth(std::ostream &, unsigned) {
    InternalError("tables", __LINE__, ": Table::PrintIth should not be used");
}

void Table::print(std::ostream &out) {
    if (count == 0) return;
    out << name;
    PutText(out, ": ");
    PutNumber(out, count);
    PutChar(out, '\n');
    for (unsigned i = 0; i < count; ++i) {
        // This number has to equal the index given by Append, which holds while first_number is 0.
        PutNumber(out, first_number + i);
        PutText(out, ": ");
        PrintIth(out, i);
        PutChar(out, '\n');
    }
    PutText(out, "end:\n\n");
}

std::ostream &operator<<(std::ostream &out, Table *table) {
    table->print(out);
    return out;
}

void SymbolTable::Append(Symbol *symbol) {
    // Capacity goes 0, 100, 200, 400, so the 101st symbol causes the second growth.
    if (count == capacity) Resize();
    // Taken before count is incremented, so the index is the symbol's position in items.
    symbol->SetTableIndex(new front::TableIndex(count));
    items[count++] = symbol;
}

void SymbolTable::PrintIth(std::ostream &out, unsigned i) { items[i]->print(out); }

SymbolTables::SymbolTables()
    : types(new UserDefTypeSymbolTable(new Identifier("types"))),
      variables(new AllVariableSymbolTable(new Identifier("variables"))),
      constants(new AllVariableSymbolTable(new Identifier("constants"))),
      signals(new UnnamedUntypedSignalSymbolTable(new Identifier("signals"))),
      implications(new ImplicationRelationSymbolTable(new Identifier("implications"))),
      exclusions(new IncompatibilityRelationSymbolTable(new Identifier("exclusions"))),
      functions(new FunctionSymbolTable(new Identifier("functions"))),
      procedures(new ProcedureSymbolTable(new Identifier("procedures"))),
      tasks(new TaskSymbolTable(new Identifier("tasks"))),
      execs(new ExecSymbolTable(new Identifier("execs"))),
      actions(new ActionSymbolTable(new Identifier("actions"))) {}

SymbolTables::~SymbolTables() {
    Table *all[] = {types, variables, constants, signals, implications, exclusions,
                    functions, procedures, tasks, execs, actions};
    // Deleting through Table pointers relies on its virtual destructor to reach the one that frees
    // the array.
    for (Table *table : all) delete table;
}

std::ostream &operator<<(std::ostream &out, SymbolTables *tables) {
    // The order here fixes the output, independently of the member order. A further table must be
    // listed both here and in the destructor, or it is not printed or not freed.
    Table *in_ic_order[] = {tables->types,    tables->constants,    tables->functions,
                            tables->procedures, tables->signals,    tables->implications,
                            tables->exclusions, tables->variables,  tables->tasks,
                            tables->execs,    tables->actions};
    for (Table *table : in_ic_order) out << table;
    return out;
}
