// Signals and variables of blesk's model. A signal keeps its kind's flags and channel; its input
// and output names are the nets that carry its presence in and out of the circuit.
#pragma once

#include "common/module.h"

namespace blesk {

class Counter;
class Module;
class Expression;

// ::SignalType of the object-code model numbers the kinds: input 0, output 1, inputoutput 2,
// local 3, exception 4, sensor 5, return 6.
class Signal : public NameIndexEntry {
public:
    Signal(SignalType kind, const Index &index, char *name, const SignalChannel &channel, const Index &boolean,
           PragmaList *pragmas);
    SignalType Kind() const { return kind; }

    // The action that tells the signal present (inputs, inputoutputs; the action of a return
    // signal); an internal error for the other kinds.
    virtual Index InputActionIndex() const;
    // The used-in-relation flag of inputs and inputoutputs; an internal error for the others.
    virtual void UsedInRelation();
    virtual int IsUsedInRelation() const;
    virtual const char *InName() const { return name; }
    virtual const char *OutName() const { return name; }

    int isInput, isOutput, isLocal, isException, isSensor, isReturn;
    SignalChannel channel;
    Index boolean;     // the "bool:" variable, undefined when absent
    Index valueType;   // undefined when built
    Index previous;    // of the "previous:" pragma
    int previousUndefined;
    int emitted = 0;  // an emission of the signal was distributed

private:
    SignalType kind;
};

class InputSignal : public Signal {
public:
    InputSignal(const Index &index, char *name, const Index &inputAction, const SignalChannel &channel,
                const Index &boolean, PragmaList *pragmas)
        : Signal(InputSignalType, index, name, channel, boolean, pragmas), inputAction(inputAction) {}
    Index InputActionIndex() const override { return inputAction; }
    void UsedInRelation() override { usedInRelation = 1; }
    int IsUsedInRelation() const override { return usedInRelation; }

protected:
    InputSignal(SignalType kind, const Index &index, char *name, const Index &inputAction,
                const SignalChannel &channel, const Index &boolean, PragmaList *pragmas)
        : Signal(kind, index, name, channel, boolean, pragmas), inputAction(inputAction) {}

private:
    int usedInRelation = 0;
    Index inputAction;
};

class OutputSignal : public Signal {
public:
    OutputSignal(const Index &index, char *name, const Index &action, const SignalChannel &channel,
                 const Index &boolean, PragmaList *pragmas)
        : Signal(OutputSignalType, index, name, channel, boolean, pragmas), action(action) {}
    const Index &ActionIndex() const { return action; }

private:
    Index action;
};

class InputOutputSignal : public InputSignal {
public:
    InputOutputSignal(const Module &module, const Index &index, char *name, const Index &inputAction,
                      const Index &secondAction, const SignalChannel &channel, const Index &boolean,
                      PragmaList *pragmas);
    // "<name>_IO_I" and "<name>_IO_O", giving way to the other signals' names (names.cpp).
    const char *InName() const override;
    const char *OutName() const override;
    const Index &SecondActionIndex() const { return secondAction; }

private:
    const Module &module;
    Index secondAction;
};

class SensorSignal : public Signal {
public:
    SensorSignal(const Index &index, char *name, const SignalChannel &channel, const Index &boolean,
                 PragmaList *pragmas)
        : Signal(SensorSignalType, index, name, channel, boolean, pragmas) {}
};

// Local and exception signals are named by their "name:" pragma, when they have one.
class LocalSignal : public Signal {
public:
    LocalSignal(const Index &index, const SignalChannel &channel, const Index &boolean, PragmaList *pragmas)
        : Signal(LocalSignalType, index, pragmas->GetName(), channel, boolean, pragmas) {}
};

class ExceptionSignal : public Signal {
public:
    ExceptionSignal(const Index &index, const SignalChannel &channel, const Index &boolean, PragmaList *pragmas)
        : Signal(ExceptionSignalType, index, pragmas->GetName(), channel, boolean, pragmas) {}
};

class ReturnSignal : public Signal {
public:
    ReturnSignal(const Index &index, char *name, const Index &action, const SignalChannel &channel,
                 const Index &boolean, PragmaList *pragmas)
        : Signal(ReturnSignalType, index, name, channel, boolean, pragmas), action(action) {}
    Index InputActionIndex() const override { return action; }

private:
    Index action;
};

// What a variable holds, from its pragmas.
enum VariableKind {
    UnknownVariableKind = 0,
    SensorValueKind = 1,    // the value of a sensor
    SensorStatusKind = 2,   // the status of a sensor
    CounterKind = 3,        // a counter, set by a call and counted down by dsz tests
    SignalValueKind = 4,    // the value of a signal
    SignalStatusKind = 5,   // the status of an ordinary signal
    ReturnStatusKind = 6,   // the status of a return signal
    PlainVariableKind = 7,
};

class Variable : public NameIndexEntry {
public:
    Variable(const Index &index, const Index &type, Expression *initialValue, PragmaList *pragmas)
        : NameIndexEntry(index, pragmas->GetName(), pragmas), type(type), initialValue(initialValue) {}
    // The kind from the pragmas (and the signal they name, which must be given); a counter variable
    // gets its counter, added to the module's counter table.
    void UpdateFields(Module &module, Signal *signal);

    Index type;
    Expression *initialValue;  // null without "value:"
    VariableKind kind = UnknownVariableKind;
    Signal *signal = nullptr;    // of the "sigval:" or "sigbool:" pragma
    Counter *counter = nullptr;  // of a counter variable
};

}  // namespace blesk
