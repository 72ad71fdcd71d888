// Signals, their value channels, and incarnations.
#pragma once

#include <ostream>

#include "automaton/object.h"
#include "automaton/pragma.h"

namespace trov {

// Describes signals by three small hierarchies: the channel that tells whether and how a signal
// carries a value, the signal itself, and the incarnation that numbers copies. Callers hold base
// pointers and ask the Is methods, which answer false unless a subclass overrides them. A Signal
// owns its channel, identifier and indexes and deletes them, so none may be shared between two
// signals. Getters lend pointers that stay valid only as long as their owner.
class SignalChannel {
public:
    virtual ~SignalChannel() = default;
    virtual void Print(std::ostream &out) const = 0;
    virtual bool IsPure() const { return false; }
    virtual bool IsSingle() const { return false; }
    virtual bool IsMultiple() const { return false; }
    virtual bool IsValued() const { return false; }
    // These defaults return one shared index instead of null, so a caller can ask without testing
    // the kind first. It must never be deleted by the caller.
    virtual Index *VariableIdx() const { return GlobalUndefinedIndex; }
    virtual Index *VariableInitActionIdx() const { return GlobalUndefinedIndex; }
    virtual Index *PreVariableIdx() const { return GlobalUndefinedIndex; }
    virtual Index *PreVariableInitActionIdx() const { return GlobalUndefinedIndex; }
    virtual Index *PreActionIdx() const { return GlobalUndefinedIndex; }
    virtual Index *CombineIdx() const { return GlobalUndefinedIndex; }
};

class PureSignalChannel : public SignalChannel {
public:
    void Print(std::ostream &out) const override;
    bool IsPure() const override { return true; }
};

// Common part of the single and multiple channels: it owns five indexes and prints them. It stays
// abstract through String(), so only the two derived classes can be created.
class ValuedSignalChannel : public SignalChannel {
public:
    ValuedSignalChannel(Index *var, Index *variableInitAction, Index *preVariable,
                        Index *preVariableInitAction, Index *preAction)
        : _var(var), variableInitAction(variableInitAction), preVariable(preVariable),
          preVariableInitAction(preVariableInitAction), preAction(preAction) {}
    ~ValuedSignalChannel() override;
    void Print(std::ostream &out) const override;
    bool IsValued() const override { return true; }
    // Asserts that the variable is set, unlike the base method, which answers with the undefined
    // index.
    Index *VariableIdx() const override;
    // The word that opens the printed channel, colon included; Print adds the space after it.
    virtual const char *String() const = 0;

protected:
    Index *_var;
    Index *variableInitAction;
    Index *preVariable;
    Index *preVariableInitAction;
    Index *preAction;
};

class SingleSignalChannel : public ValuedSignalChannel {
public:
    using ValuedSignalChannel::ValuedSignalChannel;
    bool IsSingle() const override { return true; }
    const char *String() const override { return "single:"; }
};

// Adds a combine index, which it owns and prints after the base fields. IsValued stays true as
// well, so test IsSingle or IsMultiple to tell the two valued kinds apart.
class MultipleSignalChannel : public ValuedSignalChannel {
public:
    MultipleSignalChannel(Index *var, Index *variableInitAction, Index *preVariable,
                          Index *preVariableInitAction, Index *preAction, Index *combine)
        : ValuedSignalChannel(var, variableInitAction, preVariable, preVariableInitAction,
                              preAction),
          _combine(combine) {}
    ~MultipleSignalChannel() override { delete _combine; }
    void Print(std::ostream &out) const override;
    bool IsMultiple() const override { return true; }
    Index *CombineIdx() const override;
    const char *String() const override { return "multiple:"; }

private:
    Index *_combine;
};

// Base of the signal kinds. It holds what they share, while a subclass adds its action indexes,
// answers its own Is method and prints its own opening through PrintKind.
class Signal : public ZembrilObject {
public:
    // Takes ownership of every pointer except those handed to ZembrilObject, whose handling is
    // that class's own. Print dereferences the identifier in the SC6 style, and the channel
    // always, so neither may be null.
    Signal(Index *index, Ident *ident, SignalChannel *channel, Index *boolVariable,
           Index *boolInitAction, Index *previous, PragmaList *pragmas);
    // For a signal without a boolean variable: both boolean indexes become null, not undefined
    // indexes.
    Signal(Index *index, Ident *ident, SignalChannel *channel, Index *previous,
           PragmaList *pragmas);
    ~Signal() override;
    void Print(std::ostream &out) const override;
    virtual bool IsInput() const { return false; }
    virtual bool IsOutput() const { return false; }
    virtual bool IsInputOutput() const { return false; }
    virtual bool IsReturn() const { return false; }
    virtual bool IsSensor() const { return false; }
    virtual bool IsLocal() const { return false; }
    virtual bool IsTrap() const { return false; }
    // Print calls this first and writes the channel straight after it, so an override must end its
    // text with a space.
    virtual void PrintKind(std::ostream &out) const = 0;

    Ident *GetIdent() const { return _ident; }
    SignalChannel *Channel() const { return _channel; }
    // May be null or an undefined index, depending on the constructor used; test for both, as
    // Print does.
    Index *BoolVariable() const { return boolVariable; }
    Index *BoolInitAction() const { return boolInitAction; }
    Index *Previous() const { return previous; }
    // Null until the first AddPresenceNet, not an empty list. The signal keeps ownership of the
    // list and its indexes.
    IndexList *PresenceNets() const { return _presenceNets; }
    void AddPresenceNet(Index *net);

protected:
    Ident *_ident;
    Index *boolVariable;
    Index *boolInitAction;
    Index *previous;
    SignalChannel *_channel;
    IndexList *_presenceNets = nullptr;
};

// A signal with one input action, which it owns. The destructor asserts that the action was given,
// so pass an index even if it is an undefined one.
class InputSignal : public Signal {
public:
    InputSignal(Index *index, Ident *ident, Index *inputAction, SignalChannel *channel,
                Index *boolVariable, Index *boolInitAction, Index *previous, PragmaList *pragmas)
        : Signal(index, ident, channel, boolVariable, boolInitAction, previous, pragmas),
          _inputAction(inputAction) {}
    ~InputSignal() override;
    bool IsInput() const override { return true; }
    void PrintKind(std::ostream &out) const override;
    Index *GetInputActionIndex() const { return _inputAction; }

protected:
    Index *_inputAction;
};

// Derives from InputSignal, so IsInput is true here too. Code that treats the two differently must
// test IsReturn first.
class ReturnSignal : public InputSignal {
public:
    using InputSignal::InputSignal;
    bool IsReturn() const override { return true; }
    void PrintKind(std::ostream &out) const override;
};

class OutputSignal : public Signal {
public:
    OutputSignal(Index *index, Ident *ident, Index *outputAction, SignalChannel *channel,
                 Index *boolVariable, Index *boolInitAction, Index *previous, PragmaList *pragmas)
        : Signal(index, ident, channel, boolVariable, boolInitAction, previous, pragmas),
          outputAction(outputAction) {}
    // Leaves the boolean variable and its init action null through the shorter Signal constructor.
    OutputSignal(Index *index, Ident *ident, Index *outputAction, SignalChannel *channel,
                 Index *previous, PragmaList *pragmas)
        : Signal(index, ident, channel, previous, pragmas), outputAction(outputAction) {}
    ~OutputSignal() override { delete outputAction; }
    bool IsOutput() const override { return true; }
    void PrintKind(std::ostream &out) const override;
    Index *GetOutputActionIndex() const { return outputAction; }

private:
    Index *outputAction;
};

// Derives from Signal directly, so IsInput and IsOutput are both false for it. Code that wants all
// signals with an input action must test IsInputOutput as well as IsInput.
class InputOutputSignal : public Signal {
public:
    InputOutputSignal(Index *index, Ident *ident, Index *inputAction, Index *outputAction,
                      SignalChannel *channel, Index *boolVariable, Index *boolInitAction,
                      Index *previous, PragmaList *pragmas)
        : Signal(index, ident, channel, boolVariable, boolInitAction, previous, pragmas),
          inputAction(inputAction), outputAction(outputAction) {}
    ~InputOutputSignal() override {
        delete inputAction;
        delete outputAction;
    }
    bool IsInputOutput() const override { return true; }
    void PrintKind(std::ostream &out) const override;
    Index *GetInputActionIndex() const { return inputAction; }
    Index *GetOutputActionIndex() const { return outputAction; }

private:
    Index *inputAction;
    Index *outputAction;
};

// Has no action index of its own: its printed kind is just the word and the identifier.
class SensorSignal : public Signal {
public:
    SensorSignal(Index *index, Ident *ident, SignalChannel *channel, Index *boolVariable,
                 Index *boolInitAction, Index *previous, PragmaList *pragmas)
        : Signal(index, ident, channel, boolVariable, boolInitAction, previous, pragmas) {}
    bool IsSensor() const override { return true; }
    void PrintKind(std::ostream &out) const override;
};

// Adds no data to Signal. Unlike the interface kinds, its identifier is not always part of the
// printed kind, since that depends on the output style.
class LocalSignal : public Signal {
public:
    LocalSignal(Index *index, Ident *ident, SignalChannel *channel, Index *boolVariable,
                Index *boolInitAction, Index *previous, PragmaList *pragmas)
        : Signal(index, ident, channel, boolVariable, boolInitAction, previous, pragmas) {}
    LocalSignal(Index *index, Ident *ident, SignalChannel *channel, Index *previous,
                PragmaList *pragmas)
        : Signal(index, ident, channel, previous, pragmas) {}
    bool IsLocal() const override { return true; }
    void PrintKind(std::ostream &out) const override;
};

// A trap has no previous signal, and Print leaves that field out for it in every style.
class TrapSignal : public Signal {
public:
    // The undefined index for previous is a new object, not the shared global one, because the
    // Signal destructor deletes it.
    TrapSignal(Index *index, Ident *ident, SignalChannel *channel, Index *boolVariable,
               Index *boolInitAction, PragmaList *pragmas)
        : Signal(index, ident, channel, boolVariable, boolInitAction, new UndefinedIndex,
                 pragmas) {}
    TrapSignal(Index *index, Ident *ident, SignalChannel *channel, PragmaList *pragmas)
        : Signal(index, ident, channel, new UndefinedIndex, pragmas) {}
    bool IsTrap() const override { return true; }
    void PrintKind(std::ostream &out) const override;
};

// Tells which copy of a statement an object belongs to, either by numbers or as a trace. The
// virtual destructor is needed because surfaces and depths delete theirs through this base.
class Incarnation {
public:
    virtual ~Incarnation() = default;
    virtual void Print(std::ostream &out) const = 0;
    // "trace:" or "surface/incarnations" in one static buffer that the next call overwrites.
    virtual const char *MakeString() const = 0;
    virtual bool IsTrace() const { return false; }
    virtual bool IsNormal() const { return false; }
    virtual bool IsSurface() const { return false; }
    virtual bool IsDepth() const { return false; }
    // The value -1 stands for no number; a trace incarnation answers it for both counts.
    virtual int GetSurface() const { return -1; }
    virtual int NumIncarnations() const { return -1; }
    // Returns a new object that the caller owns, so that each holder can delete its own
    // incarnation.
    virtual Incarnation *Clone() const = 0;
};

// Carries no numbers, and is neither surface nor depth: both tests keep the false of the base.
class TraceIncarnation : public Incarnation {
public:
    void Print(std::ostream &out) const override;
    // A literal, so later calls do not change it. It is the same in every style, whereas Print
    // writes only in the SC8 style and adds a space.
    const char *MakeString() const override { return "trace:"; }
    bool IsTrace() const override { return true; }
    Incarnation *Clone() const override { return new TraceIncarnation; }
};

// Immutable pair of numbers. Print gives "0/2 " with a trailing space, or just "0" in the SC6
// style; MakeString gives "0/2" in any style.
class NormalIncarnation : public Incarnation {
public:
    NormalIncarnation(int surface, int incarnations) : surface(surface), incarnations(incarnations) {}
    void Print(std::ostream &out) const override;
    const char *MakeString() const override;
    bool IsNormal() const override { return true; }
    // Both conditions count: 0 of 2 is a surface, while 1 of 2 and 0 of 0 are not.
    bool IsSurface() const override { return surface == 0 && incarnations > 0; }
    // The exact complement of IsSurface, so a normal incarnation is always one or the other: 1 of
    // 2 is a depth, and so is 0 of 0.
    bool IsDepth() const override { return !IsSurface(); }
    int GetSurface() const override { return surface; }
    int NumIncarnations() const override { return incarnations; }
    Incarnation *Clone() const override { return new NormalIncarnation(surface, incarnations); }

private:
    int surface;
    int incarnations;
};

}  // namespace trov
