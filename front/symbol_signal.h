// Signal and sensor symbols and the relations between input signals.
//
// A signal's class fixes what the checker lets it take part in (the property operations) and
// which auxiliary variables and actions the ic needs for it; the constructor makes those, and
// MakePragma, called once the signal has its table index, ties them to the signal.
#pragma once

#include <ostream>

#include "front/symbol_variable.h"

namespace front {
class Index;
class TableIndex;
class PredefinedSymbolIndex;
class PreviousPragma;
class NamePragma;
}  // namespace front

class TextPointerList;
class VirtualTypeSymbol;
class SingleChannelSymbol;
class UnnamedVariableSymbol;
class PresentAction;
class ActionSymbol;
class CallAction;
class OutputAction;

// The action that sets a presence boolean to false.
CallAction *NewBooleanReset(UnnamedVariableSymbol *variable, front::SourcePragma *pragma);
// The number of an action the symbol may lack, "-" when it has none.
void PrintActionOrDash(std::ostream &out, ActionSymbol *action);

class UnnamedUntypedSignalSymbol : public SourcePragmaSymbol {
public:
    explicit UnnamedUntypedSignalSymbol(front::SourcePragma *pragma) : SourcePragmaSymbol(pragma) {}
    explicit UnnamedUntypedSignalSymbol(front::PredefinedSymbolIndex *predefined);

    // Called once, after the symbol entered the signals table: previous signal and position.
    virtual void MakePragma(front::Index *previous, TextPointer *where);
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

protected:
    // ic8: "previous: " and the index; older dialects: the previous pragma.
    void PrintPrevious(std::ostream &out);

    front::Index *index = nullptr;
    front::Index *previous_index = nullptr;
    front::PreviousPragma *previous_pragma = nullptr;
};

class SignalSymbol : public UnnamedUntypedSignalSymbol {
public:
    SignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : UnnamedUntypedSignalSymbol(pragma), name(name), type(type) {}
    SignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::PredefinedSymbolIndex *predefined)
        : UnnamedUntypedSignalSymbol(predefined), name(name), type(type) {}

    void print(std::ostream &out) override;
    virtual int MayBeInRelation() { return 0; }
    virtual int WarningOnCurrent() { return 0; }
    virtual int MayBeInEmission() { return 0; }
    virtual int WarningOnEmission() { return 0; }
    virtual int MayBeInAwait() { return 0; }
    virtual int WarningOnAwait() { return 0; }
    virtual int IsSensor() { return 0; }
    int IsReturn() override { return 0; }
    int IsInPreviousTree() override { return 0; }
    virtual int IsLocalSignal() { return 0; }
    virtual int IsException() { return 0; }
    // The end of the signal's line: previous signal and source position.
    virtual void PrintRest(std::ostream &out);

    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return name; }
    VirtualTypeSymbol *GetType() const { return type; }

protected:
    Identifier *name;
    VirtualTypeSymbol *type;
};

// Inputs, returns and inputoutputs: a presence variable (none with a combined channel, whose
// boolean serves), its reset to false (ic8 only) and the presence test.
class InOrInOutSignalSymbol : public SignalSymbol {
public:
    InOrInOutSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma);

    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    int MayBeInRelation() override { return 1; }
    int MayBeInEmission() override { return 1; }
    int MayBeInAwait() override { return 1; }
    int IsInPreviousTree() override { return 1; }

    // The presence variable to print: its own, or the combined channel's.
    UnnamedVariableSymbol *BoolVar();
    void PrintBoolVar(std::ostream &out);
    PresentAction *GetPresentAction() const { return present_action; }
    CallAction *GetBoolResetAction() const { return bool_reset_action; }

protected:
    // The input part of MakePragma, shared by the subclasses.
    void MakeInputPragmas(front::Index *previous, TextPointer *where);

    UnnamedVariableSymbol *bool_variable = nullptr;
    PresentAction *present_action = nullptr;
    CallAction *bool_reset_action = nullptr;
};

class InputSignalSymbol : public InOrInOutSignalSymbol {
public:
    InputSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : InOrInOutSignalSymbol(name, type, pragma) {}
    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    int WarningOnEmission() override { return 1; }
};

class ReturnSignalSymbol : public InputSignalSymbol {
public:
    ReturnSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : InputSignalSymbol(name, type, pragma) {}
    void print(std::ostream &out) override;
    int MayBeInEmission() override { return 0; }
    int IsReturn() override { return 1; }
    TextPointerList *GetExecPositions() override { return exec_positions; }
    void SetExecPositions(TextPointerList *positions) override { exec_positions = positions; }

private:
    TextPointerList *exec_positions = nullptr;
};

class InputOutputSignalSymbol : public InOrInOutSignalSymbol {
public:
    InputOutputSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma);
    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    OutputAction *GetOutputAction() const { return output_action; }

private:
    OutputAction *output_action;
};

class OutputSignalSymbol : public SignalSymbol {
public:
    OutputSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma);
    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    int WarningOnCurrent() override { return 1; }
    int MayBeInEmission() override { return 1; }
    int MayBeInAwait() override { return 1; }
    int WarningOnAwait() override { return 1; }
    int IsInPreviousTree() override { return 1; }
    OutputAction *GetOutputAction() const { return output_action; }

private:
    OutputAction *output_action;
};

class LocalSignalSymbol : public SignalSymbol {
public:
    LocalSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : SignalSymbol(name, type, pragma) {}
    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    int MayBeInEmission() override { return 1; }
    int MayBeInAwait() override { return 1; }
    int IsInPreviousTree() override { return 1; }
    int IsLocalSignal() override { return 1; }

private:
    front::NamePragma *name_pragma = nullptr;
};

class SensorSymbol : public SignalSymbol {
public:
    SensorSymbol(Identifier *name, SingleChannelSymbol *type, front::SourcePragma *pragma);
    void MakePragma(front::Index *previous, TextPointer *where) override;
    void print(std::ostream &out) override;
    int IsSensor() override { return 1; }
    int IsInPreviousTree() override { return 1; }
    UnnamedVariableSymbol *BoolVar() const { return bool_variable; }
    CallAction *GetBoolResetAction() const { return bool_reset_action; }

private:
    UnnamedVariableSymbol *bool_variable;
    CallAction *bool_reset_action = nullptr;
};

class PredefinedSignalSymbol : public SignalSymbol {
public:
    PredefinedSignalSymbol(Identifier *name, VirtualTypeSymbol *type, front::PredefinedSymbolIndex *index)
        : SignalSymbol(name, type, index) {}
};

// The signal tick.
class PredefinedInputSignalSymbol : public PredefinedSignalSymbol {
public:
    PredefinedInputSignalSymbol(Identifier *name, VirtualTypeSymbol *type,
                                front::PredefinedSymbolIndex *index, int may_be_in_relation)
        : PredefinedSignalSymbol(name, type, index), may_be_in_relation(may_be_in_relation) {}
    int MayBeInRelation() override { return may_be_in_relation; }
    int MayBeInEmission() override { return 1; }
    int WarningOnEmission() override { return 1; }
    int MayBeInAwait() override { return 1; }

private:
    int may_be_in_relation;
};

class SignalSymbolList {
public:
    // In the arena at pointer alignment, given back with the module: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    SignalSymbolList(SignalSymbol *signal, SignalSymbolList *next) : signal(signal), next(next) {}
    // Links list at the end of this one; returns this one.
    SignalSymbolList *append(SignalSymbolList *list);

    SignalSymbol *signal;
    SignalSymbolList *next;
};

class ImplicationRelationSymbol : public SourcePragmaSymbol {
public:
    ImplicationRelationSymbol(SignalSymbol *left, SignalSymbol *right, front::SourcePragma *pragma)
        : SourcePragmaSymbol(pragma), left(left), right(right) {}
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

    SignalSymbol *left;
    SignalSymbol *right;

private:
    front::Index *index = nullptr;
};

class IncompatibilityRelationSymbol : public SourcePragmaSymbol {
public:
    IncompatibilityRelationSymbol(SignalSymbolList *signals, front::SourcePragma *pragma)
        : SourcePragmaSymbol(pragma), signals(signals) {}
    void print(std::ostream &out) override;
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

    SignalSymbolList *signals;

private:
    front::Index *index = nullptr;
};
