// Pins of the circuit: plain pins (primary inputs), registers and gates (or / and of signed
// inputs). Pins are built and wired while wrapping is unlocked, then numbered and printed while it
// is locked; numbering drops gates that add nothing (one positive input, or no input).
#pragma once

#include <cstddef>
#include <utility>

#include "brame/pin_name.h"
#include "brame/wire.h"
#include "tessil/arena.h"

namespace brame {

class RegPin;

extern const char *const TrueName;   // "TRUE_"
extern const char *const FalseName;  // "FALSE_"
const int FalseNum = -1;
const int TrueNum = -2;
const int UndefinedNum = -3;

// Pins have no virtual table: a million pins would carry a million pointers to a handful of
// tables. Their kind picks the behaviour instead, and the calls through Pin pass to the kind's own.
class Pin : public Wire {
public:
    enum Kind : unsigned { PlainKind, RegisterKind, OrKind, AndKind };

    explicit Pin(NameCode name, Kind kind = PlainKind);
    // Pins are made by the million and all freed with their module: their room comes from the
    // module's arena (see FreeModule), given back at once.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    Pin(const Pin &) = delete;
    Pin &operator=(const Pin &) = delete;

    static bool wrapping_locked;

    Kind PinKind() const { return Kind(pin_kind); }
    bool IsGate() const { return pin_kind == OrKind || pin_kind == AndKind; }
    // Gates only; nothing for the others.
    void DoNotOptimize();
    // Registers only; an internal error for the others.
    void Wrap(Wire &wire);
    void SetNum(int &counter);
    Wire &OutWire() { return *this; }
    Wire *POptimizedWire();
    const char *WireName();
    int WireNum();
    inline InPin *AsInPin();
    inline RegPin *AsRegPin();

    // Valid until a few more names have been asked for (see NameCode::Text).
    const char *PinName() const { return name.Text(); }
    int PinNum() const;
    // The number as it stands, UndefinedNum before numbering.
    int RawNum() const { return number; }
    void SetAnnotation(const char *text);
    const char *Annotation() const { return Parts() ? Parts()->annotation : nullptr; }

protected:
    // The numbering and the name of the pin itself, whatever its kind.
    void SetOwnNum(int &counter);

    int number;
    NameCode name;
};

class RegPin : public Pin {
public:
    RegPin(NameCode name, int init) : Pin(name, RegisterKind), init(init), input(nullptr) {}
    void Wrap(Wire &wire);
    int InitialValue() const { return init; }
    Wire *InputWire() const { return input; }

private:
    int init;
    Wire *input;
};

class Reg0Pin : public RegPin {
public:
    explicit Reg0Pin(NameCode name) : RegPin(name, 0) {}
};

class Reg1Pin : public RegPin {
public:
    explicit Reg1Pin(NameCode name) : RegPin(name, 1) {}
};

class InPin : public Pin {
public:
    typedef ListCell<SignedWire> InputCell;

    InPin(NameCode name, Kind kind);

    void DoNotOptimize();
    void SetNum(int &counter);
    Wire *POptimizedWire();
    const char *WireName();
    int WireNum();

    bool IsOrPin() const { return PinKind() == OrKind; }
    void Wrap(SignedWire input);
    void WrapNot(Wire &wire) { Wrap(SignedWire(wire, 1)); }
    // The first input; the gate has one at least.
    SignedWire FirstInput() const {
        if (inputs & RingTag) return LastCell()->next->item;
        if (inputs & PairTag) return SignedWire::FromBits(Pair()->first);
        return SignedWire::FromBits(inputs);
    }
    // f(input) for each input, in the order they were wired.
    template <class F>
    void EachInput(F f) const {
        if (inputs == 0) return;
        if (inputs & PairTag) {
            f(SignedWire::FromBits(Pair()->first));
            return f(SignedWire::FromBits(Pair()->second));
        }
        if (!(inputs & RingTag)) return f(FirstInput());
        const InputCell *last = LastCell();
        const InputCell *cell = last;
        do {
            cell = cell->next;
            f(cell->item);
        } while (cell != last);
    }
    // Counts the ring of a gate of several inputs.
    int Arity() const { return ArityUpTo(-1); }
    // The arity, or limit if it is larger (limit >= 1): the walk of a long ring stops there.
    int ArityUpTo(int limit) const;
    void AssertOptimized() const;
    using Pin::Wrap;

    // One positive input, free to collapse, and no access wire.
    bool UnaryOptimized() const;
    bool Optimized() const { return optimized != 0; }

    static InPin *TruePin();
    static InPin *FalsePin();
    static bool TruePinCreated() { return p_true_pin != nullptr; }
    static bool FalsePinCreated() { return p_false_pin != nullptr; }
    static InPin *p_true_pin;
    static InPin *p_false_pin;

private:
    // The first pin down the chain of collapsed gates.
    Pin *Surviving();
    // What numbering made of the gate itself (the numbered field of the wire's word): nothing
    // yet, a constant, or a net of its own.
    enum Numbered : unsigned { NotNumbered, Constant, OwnNet };
    // Wires and cells lie at multiples of 8: the one input keeps its sign in bit 0, a ring is
    // marked by bit 1, a pair by bit 2.
    static constexpr std::uintptr_t RingTag = 2;
    static constexpr std::uintptr_t PairTag = 4;
    // Two inputs side by side, in the room of one cell: most gates of several inputs have two.
    // A third input turns the pair into the first cell of a ring.
    struct InputPair {
        std::uintptr_t first, second;
    };
    static_assert(sizeof(InputPair) == sizeof(InputCell), "a pair becomes a cell in place");
    // Nothing, the one input itself (most gates have one), a pair of inputs, or the last cell of a
    // ring of inputs whose next is the first.
    std::uintptr_t inputs;
    bool OneInput() const { return inputs != 0 && !(inputs & (RingTag | PairTag)); }
    InputPair *Pair() const { return reinterpret_cast<InputPair *>(inputs & ~PairTag); }
    InputCell *LastCell() const { return reinterpret_cast<InputCell *>(inputs & ~RingTag); }
};

inline InPin *Pin::AsInPin() { return IsGate() ? static_cast<InPin *>(this) : nullptr; }
inline RegPin *Pin::AsRegPin() { return pin_kind == RegisterKind ? static_cast<RegPin *>(this) : nullptr; }

inline Pin *Wire::DrivingPin() { return static_cast<Pin *>(this); }
inline const Pin *Wire::DrivingPin() const { return static_cast<const Pin *>(this); }

class OrPin : public InPin {
public:
    explicit OrPin(NameCode name) : InPin(name, OrKind) {}
};

class AndPin : public InPin {
public:
    explicit AndPin(NameCode name) : InPin(name, AndKind) {}
};

void LockWrapping();
void UnlockWrapping();

// Pins made on the heap belong to the module being translated. Their room, and that of their
// names, input cells and rare parts, is the module's arena, given back whole; the blocks the rare
// parts hold are freed with the module (FreeModulePins, which also forgets the constant pins). So
// no pin needs its destructor run, and none is listed.
std::size_t ModulePinCount();
void CountModulePin();
template <class P, class... Args>
P *NewPin(Args &&...args) {
    P *pin = new P(std::forward<Args>(args)...);
    CountModulePin();
    return pin;
}
void FreeModulePins();

}  // namespace brame
