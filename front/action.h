// The elementary actions of a module's ic: presence and data tests, counter tests, procedure calls
// (assignments included), emissions, resets, combined emissions and the operations on task
// executions. Each is entered into the actions table as soon as it is made, which gives it its
// number; statements refer to actions by that number.
#pragma once

#include <ostream>

#include "front/symbol_base.h"

namespace front {
class Index;
class TableIndex;
class SourcePragma;
}  // namespace front

class UnnamedUntypedSignalSymbol;
class SignalSymbol;
class ExpressionSymbol;
class ExpressionSymbolList;
class UnnamedVariableSymbol;
class AllVariableSymbol;
class AllVariableSymbolList;
class ProcedureSymbol;
class ExecSymbol;

class ActionSymbol : public Symbol {
public:
    explicit ActionSymbol(front::SourcePragma *pragma) : source_pragma(pragma) {}
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }
    front::SourcePragma *GetSourcePragma() const { return source_pragma; }
    void SetSourcePragma(front::SourcePragma *pragma) { source_pragma = pragma; }

protected:
    front::Index *index = nullptr;
    front::SourcePragma *source_pragma;
};

class TestActionSymbol : public ActionSymbol {
public:
    using ActionSymbol::ActionSymbol;
    void print(std::ostream &out) override;
};

// The presence test of an input, return or inputoutput signal.
class PresentAction : public TestActionSymbol {
public:
    PresentAction(UnnamedUntypedSignalSymbol *signal, front::SourcePragma *pragma)
        : TestActionSymbol(pragma), signal(signal) {}
    void print(std::ostream &out) override;
    UnnamedUntypedSignalSymbol *signal;
};

class IfAction : public TestActionSymbol {
public:
    IfAction(ExpressionSymbol *expression, front::SourcePragma *pragma)
        : TestActionSymbol(pragma), expression(expression) {}
    void print(std::ostream &out) override;
    ExpressionSymbol *expression;
};

// counter > 0, with the integer ">" function.
class IfGtZeroAction : public IfAction {
public:
    IfGtZeroAction(UnnamedVariableSymbol *counter, front::SourcePragma *pragma);
};

// Decrements the counter and tests it for zero.
class DszAction : public TestActionSymbol {
public:
    DszAction(UnnamedVariableSymbol *counter, front::SourcePragma *pragma)
        : TestActionSymbol(pragma), counter(counter) {}
    void print(std::ostream &out) override;
    UnnamedVariableSymbol *counter;
};

class LinearActionSymbol : public ActionSymbol {
public:
    using ActionSymbol::ActionSymbol;
    void print(std::ostream &out) override;
};

// A procedure call; an assignment is a call of the target type's assignment procedure.
class CallAction : public LinearActionSymbol {
public:
    CallAction(ProcedureSymbol *procedure, AllVariableSymbolList *references, ExpressionSymbolList *values,
               front::SourcePragma *pragma)
        : LinearActionSymbol(pragma), procedure(procedure), references(references), values(values) {}
    CallAction(ProcedureSymbol *procedure, AllVariableSymbol *variable, ExpressionSymbol *value,
               front::SourcePragma *pragma);
    void print(std::ostream &out) override;
    ProcedureSymbol *procedure;
    AllVariableSymbolList *references;
    ExpressionSymbolList *values;
};

class OutputAction : public LinearActionSymbol {
public:
    OutputAction(SignalSymbol *signal, front::SourcePragma *pragma) : LinearActionSymbol(pragma), signal(signal) {}
    void print(std::ostream &out) override;
    SignalSymbol *signal;
};

class ResetAction : public LinearActionSymbol {
public:
    ResetAction(AllVariableSymbol *variable, front::SourcePragma *pragma)
        : LinearActionSymbol(pragma), variable(variable) {}
    void print(std::ostream &out) override;
    AllVariableSymbol *variable;
};

// A valued emission or exit into a combined channel.
class CombineAction : public LinearActionSymbol {
public:
    CombineAction(SignalSymbol *signal, ExpressionSymbol *expression, front::SourcePragma *pragma)
        : LinearActionSymbol(pragma), signal(signal), expression(expression) {}
    void print(std::ostream &out) override;
    SignalSymbol *signal;
    ExpressionSymbol *expression;
};

class ExecActionSymbol : public ActionSymbol {
public:
    ExecActionSymbol(ExecSymbol *exec, front::SourcePragma *pragma) : ActionSymbol(pragma), exec(exec) {}
    void print(std::ostream &out) override;
    ExecSymbol *exec;

protected:
    void PrintTaskLine(std::ostream &out, const char *word);
};

#define FRONT_TASK_ACTION(Name)                                                                 \
    class Name : public ExecActionSymbol {                                                      \
    public:                                                                                     \
        Name(ExecSymbol *exec, front::SourcePragma *pragma) : ExecActionSymbol(exec, pragma) {} \
        void print(std::ostream &out) override;                                                 \
    }
FRONT_TASK_ACTION(TaskStartAction);
FRONT_TASK_ACTION(TaskKillAction);
FRONT_TASK_ACTION(TaskReturnAction);
FRONT_TASK_ACTION(TaskSuspendAction);
FRONT_TASK_ACTION(TaskActivateAction);
#undef FRONT_TASK_ACTION

// The resets and initialisations a declaration or a scope executes on entry, in order.
class ResetActionList {
public:
    ResetActionList() = default;
    ResetActionList(const ResetActionList &) = delete;
    ResetActionList &operator=(const ResetActionList &) = delete;
    ~ResetActionList();

    void append(ActionSymbol *action);
    ActionSymbol *last() const { return tail ? tail->action : nullptr; }
    bool empty() const { return head == nullptr; }

private:
    struct Cell {
        ActionSymbol *action;
        Cell *next;
    };
    Cell *head = nullptr;
    Cell *tail = nullptr;
    friend class ResetActionListIterator;
};

class ResetActionListIterator {
public:
    explicit ResetActionListIterator(ResetActionList &list) : cell(list.head) {}
    // The next action, null after the last.
    ActionSymbol *operator()();

private:
    ResetActionList::Cell *cell;
};
