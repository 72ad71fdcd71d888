// Tasks (external activities a module declares) and their executions (exec statements).
#pragma once

#include <ostream>

#include "front/symbol_variable.h"

namespace front {
class Index;
class TableIndex;
}  // namespace front

class UserTypeSymbolList;
class ReturnSignalSymbol;
class ExpressionSymbolList;
class Exec;

// One declared task: its name and the types of its parameters, which the checks of an exec compare
// with the arguments one by one, in list order.
class TaskSymbol : public SourcePragmaSymbol {
public:
    TaskSymbol(Identifier *name, UserTypeSymbolList *reference_types, UserTypeSymbolList *value_types,
               front::SourcePragma *pragma)
        : SourcePragmaSymbol(pragma), name(name), reference_types(reference_types), value_types(value_types) {}

    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return name; }
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

    Identifier *name;
    UserTypeSymbolList *reference_types;  // null for none
    UserTypeSymbolList *value_types;      // null for none

private:
    // Null until SetTableIndex is called, so MyIndex is of use only after the symbol has been
    // given its table entry.
    front::Index *index = nullptr;
};

// One execution of a task. Its argument lists follow the order of the task's parameter lists, and
// its task actions print its index, so it must be in its table before they are printed.
class ExecSymbol : public SourcePragmaSymbol {
public:
    ExecSymbol(TaskSymbol *task, ReturnSignalSymbol *return_signal, AllVariableSymbolList *reference_args,
               ExpressionSymbolList *value_args, Exec *statement, front::SourcePragma *pragma)
        : SourcePragmaSymbol(pragma), task(task), return_signal(return_signal),
          reference_args(reference_args), value_args(value_args), statement(statement) {}

    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

    TaskSymbol *task;
    ReturnSignalSymbol *return_signal;
    AllVariableSymbolList *reference_args;
    ExpressionSymbolList *value_args;

private:
    front::Index *index = nullptr;

public:
    // Not used when printing, so it may be null in a symbol built only for its table row.
    Exec *statement;
};
