#include "brame/pin.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "tessil/hooks.h"
#include "tessil/sform.h"

namespace brame {

const char *const TrueName = "TRUE_";
const char *const FalseName = "FALSE_";

// One flag for all pins: the whole circuit is either being wired or being numbered and printed.
bool Pin::wrapping_locked = false;
InPin *InPin::p_true_pin = nullptr;
InPin *InPin::p_false_pin = nullptr;

void LockWrapping() { Pin::wrapping_locked = true; }
void UnlockWrapping() { Pin::wrapping_locked = false; }

static std::size_t ModulePinsMade = 0;

std::size_t ModulePinCount() { return ModulePinsMade; }
void CountModulePin() { ModulePinsMade++; }

// The rare parts of the module's wires that hold blocks of their own, whether their pins are made
// on the heap or are members of statements and signals.
static std::vector<Wire::RareParts *> &ModuleRareParts() {
    // The vector is on the heap and never deleted, so it stays usable while static objects are
    // destroyed at exit.
    static std::vector<Wire::RareParts *> &parts = *new std::vector<Wire::RareParts *>;
    return parts;
}

// Has to run before the first block is stored, while OwnsBlocks is still false. That enters each
// part once; a second entry would have its destructor run twice in FreeModulePins.
void Wire::RareParts::WillOwnBlocks() {
    if (!OwnsBlocks()) ModuleRareParts().push_back(this);
}

// Runs only the destructors, since the room of the parts is the arena's; the arena must therefore
// still be in place. The constant pins lie there too, so their pointers are cleared and the next
// module makes new ones.
void FreeModulePins() {
    std::vector<Wire::RareParts *> parts;
    parts.swap(ModuleRareParts());
    for (Wire::RareParts *p : parts) p->~RareParts();
    ModulePinsMade = 0;
    InPin::p_true_pin = nullptr;
    InPin::p_false_pin = nullptr;
}

static char *Copy(const char *text) {
    char *copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

static void PinError(int line, const char *format, const char *name) {
    InternalError("pin", line, SForm(format, name));
}

Wire::RareParts &Wire::Rare() {
    if (RareParts *parts = Parts()) return *parts;
    RareParts *parts = new RareParts;
    parts->first_pragma = OnlyPragma();
    rare = reinterpret_cast<std::uintptr_t>(parts);
    return *parts;
}

const char *Wire::PinName() const { return DrivingPin()->PinName(); }

int Wire::Num() { return DrivingPin()->WireNum(); }

const WireList Wire::NoAccess;

void Wire::AppendPragma(Pragma &pragma) {
    // Pragmas are objects of their own, never at an odd address.
    if (!rare && (reinterpret_cast<std::uintptr_t>(&pragma) & 1u) == 0) {
        rare = reinterpret_cast<std::uintptr_t>(&pragma) | 1u;
        return;
    }
    if (Pragma *only = OnlyPragma())
        if (*only == pragma) return;
    RareParts &parts = Rare();
    if (!parts.first_pragma) {
        parts.first_pragma = &pragma;
        return;
    }
    if (*parts.LastPragma() == pragma) return;
    if (!parts.second_pragma) {
        parts.second_pragma = &pragma;
        return;
    }
    if (!parts.more_pragmas) parts.WillOwnBlocks();
    parts.more_pragmas = PragmaRun::Append(parts.more_pragmas, &pragma);
}

// Returns the run to use from now on, which the caller must store: a full run is copied to a block
// of twice the room, say 8 for 4, and the old one is freed. Only the pointers are copied.
Wire::PragmaRun *Wire::PragmaRun::Append(PragmaRun *run, Pragma *pragma) {
    if (!run || run->count == run->room) {
        std::uint32_t room = run ? run->room * 2 : FirstRoom;
        void *block = ::operator new(sizeof(PragmaRun) + room * sizeof(Pragma *));
        PragmaRun *grown = static_cast<PragmaRun *>(block);
        grown->count = run ? run->count : 0;
        grown->room = room;
        if (run) std::memcpy(grown->Items(), run->Items(), run->count * sizeof(Pragma *));
        Free(run);
        run = grown;
    }
    run->Items()[run->count++] = pragma;
    return run;
}

void Wire::AppendPragmasOf(const Wire &other) {
    Pragma *first = other.FirstPragma();
    if (&other == this || !first) return;
    AppendPragma(*first);
    if (RareParts *parts = other.Parts()) parts->EachLaterPragma([this](Pragma *pragma) { AppendPragma(*pragma); });
}

PragmaList Wire::GetPragmaList() const {
    PragmaList list;
    Pragma *first = FirstPragma();
    if (!first) return list;
    list.Append(first);
    if (RareParts *parts = Parts()) parts->EachLaterPragma([&list](Pragma *pragma) { list.Append(pragma); });
    return list;
}

// An access wire keeps a gate from collapsing or becoming a constant, so it has to be added before
// the gate is numbered.
void Wire::AddAccessWire(Wire &wire) {
    RareParts &parts = Rare();
    if (!parts.access) {
        parts.WillOwnBlocks();
        parts.access = new WireList;
    }
    parts.access->Append(&wire);
}

void Wire::AppendPragmaList(const PragmaList &list) {
    PragmaListIterator next(list);
    while (Pragma *pragma = next()) AppendPragma(*pragma);
}

Pin::Pin(NameCode name, Kind kind) : number(UndefinedNum), name(name) { pin_kind = kind; }

void Pin::DoNotOptimize() {
    if (InPin *gate = AsInPin()) gate->DoNotOptimize();
}

void Pin::Wrap(Wire &wire) {
    if (RegPin *reg = AsRegPin())
        reg->Wrap(wire);
    else
        InternalError("pin", __LINE__, "Pin::Wrapped called");
}

void Pin::SetNum(int &counter) {
    if (InPin *gate = AsInPin()) return gate->SetNum(counter);
    SetOwnNum(counter);
}

// Plain pins and registers come straight here and so take a number at every call; a gate comes
// only after InPin::SetNum has found that it needs its own net.
void Pin::SetOwnNum(int &counter) {
    if (!wrapping_locked) PinError(__LINE__, "Calling Pin::SetNum for %s before locking wrapping", PinName());
    number = counter++;
}

Wire *Pin::POptimizedWire() {
    if (InPin *gate = AsInPin()) return gate->POptimizedWire();
    return this;
}

const char *Pin::WireName() {
    if (InPin *gate = AsInPin()) return gate->WireName();
    if (!wrapping_locked) PinError(__LINE__, "Calling Pin::WireName for %s before locking wrapping", PinName());
    return PinName();
}

int Pin::WireNum() {
    if (InPin *gate = AsInPin()) return gate->WireNum();
    return PinNum();
}

int Pin::PinNum() const {
    if (!wrapping_locked) InternalError("pin", __LINE__, "calling Pin::Num before locking wrapping");
    if (number == UndefinedNum) PinError(__LINE__, "Calling Pin::Num for unnumbered pin %s", PinName());
    return number;
}

void Pin::SetAnnotation(const char *text) {
    RareParts &parts = Rare();
    // Copied before the old annotation is deleted, so text may be that annotation itself.
    char *copy = Copy(text);
    parts.WillOwnBlocks();
    delete[] parts.annotation;
    parts.annotation = copy;
}

void RegPin::Wrap(Wire &wire) {
    if (wrapping_locked) PinError(__LINE__, "attempt to wrap RegPin %s after locking wrapping", PinName());
    if (input) PinError(__LINE__, "attempt to wrap register %s twice", PinName());
    input = &wire;
}

InPin::InPin(NameCode name, Kind kind)
    : Pin(name, kind), inputs(0) {}

// Counting starts at 1 on the first cell. A ring of five with limit 3 stops after two steps and
// gives 3; limit -1 is never met, so the walk goes on to the last cell and gives 5.
int InPin::ArityUpTo(int limit) const {
    if (inputs == 0) return 0;
    if (limit == 1 || OneInput()) return 1;
    if (inputs & PairTag) return 2;
    const InputCell *last = LastCell();
    const InputCell *cell = last->next;
    int count = 1;
    while (cell != last && count != limit) {
        cell = cell->next;
        count++;
    }
    return count;
}


void InPin::DoNotOptimize() {
    if (wrapping_locked) PinError(__LINE__, "Calling InPin::DoNotOptimize for %s after locking wrapping", PinName());
    do_not_optimize = true;
}

// Cells take their room in the module's arena, as the pin does.
static InPin::InputCell *NewInputCell(SignedWire input) {
    return new (tessil::ArenaAllocatePacked(sizeof(InPin::InputCell))) InPin::InputCell{input, nullptr};
}

// The form of inputs grows with the arity. Wiring a, b, c gives the bare input a, then the pair
// (a, b), then the ring a, b, c with inputs pointing at c, whose next is a. Keeping the last cell
// gives both ends without a walk. A wire wired twice counts as two inputs.
void InPin::Wrap(SignedWire input) {
    if (wrapping_locked) PinError(__LINE__, "attempt to wrap InPin %s after locking wrapping", PinName());
    if (inputs == 0) {
        inputs = input.Bits();
    } else if (OneInput()) {
        InputPair *pair = new (tessil::ArenaAllocatePacked(sizeof(InputPair))) InputPair{inputs, input.Bits()};
        inputs = reinterpret_cast<std::uintptr_t>(pair) | PairTag;
    } else {
        InputCell *cell = NewInputCell(input);
        if (inputs & PairTag) {
            // The pair's room becomes the first cell, its second input the next.
            InputPair held = *Pair();
            // Building this cell overwrites the pair, which is why its inputs were copied to held
            // first.
            InputCell *first = new (Pair()) InputCell{SignedWire::FromBits(held.first), nullptr};
            InputCell *second = NewInputCell(SignedWire::FromBits(held.second));
            first->next = second;
            second->next = cell;
            cell->next = first;
        } else {
            InputCell *last = LastCell();
            // The new cell must take the link to the first cell before the old last cell gives it
            // up.
            cell->next = last->next;
            last->next = cell;
        }
        inputs = reinterpret_cast<std::uintptr_t>(cell) | RingTag;
    }
    input.Target()->AddReader(this);
}

// A negated input rules out the collapse, as the gate's value is then the opposite of its input's.
bool InPin::UnaryOptimized() const {
    return !do_not_optimize && OneInput() && !FirstInput().Negated() &&
           EmptyAccessWireList();
}

// Follows collapsed gates down to the first pin that is printed (or to a gate without input).
// Once wrapping is locked the chains no longer change: each gate of the walk then takes the
// answer as its input (the same net, as the gates between collapse onto it), so that a long chain
// is walked once.
Pin *InPin::Surviving() {
    static std::vector<InPin *> path;  // kept between calls: most walks are one or two steps
    path.clear();
    Pin *pin = this;
    for (;;) {
        InPin *gate = pin->AsInPin();
        if (!gate || !gate->UnaryOptimized()) break;
        path.push_back(gate);
        pin = gate->FirstInput().Target()->DrivingPin();
    }
    // With g1 fed by g2 and g2 by a kept pin p, both gates now take p directly, and a later walk
    // from g1 is one step. Before the lock this would be wrong: g2 could still get a second input
    // and become a net.
    if (wrapping_locked)
        for (InPin *gate : path) gate->inputs = SignedWire(pin->OutWire(), 0).Bits();
    return pin;
}

// Three outcomes: a free gate without input becomes a constant, a unary one collapses, and any
// other takes a number. From 20 on, a two-input gate gets 20, a collapsed one nothing, the next
// kept one 21.
void InPin::SetNum(int &counter) {
    if (!wrapping_locked) PinError(__LINE__, "Calling InPin::SetNum for %s before locking wrapping", PinName());
    if (inputs == 0 && !do_not_optimize && EmptyAccessWireList()) {
        optimized = true;
        numbered = Constant;
        return;
    }
    if (UnaryOptimized()) {
        optimized = true;
        if (Wire *target = POptimizedWire()) target->AppendPragmasOf(*this);
        return;
    }
    SetOwnNum(counter);
    numbered = OwnNet;
}

Wire *InPin::POptimizedWire() {
    Pin *pin = Surviving();
    InPin *gate = pin->AsInPin();
    if (gate && gate->inputs == 0) return nullptr;
    return &pin->OutWire();
}

const char *InPin::WireName() {
    if (!wrapping_locked) PinError(__LINE__, "Calling InPin::WireName for %s before locking wrapping", PinName());
    Pin *pin = Surviving();
    // A gate that survives itself answers by what SetNum made of it, with null if it has not been
    // numbered. An OR without input is false, an AND without input true.
    if (pin == this) return numbered == OwnNet ? PinName() : numbered == Constant ? (IsOrPin() ? FalseName : TrueName) : nullptr;
    return pin->WireName();
}

int InPin::WireNum() {
    if (!wrapping_locked) PinError(__LINE__, "Calling InPin::WireNum for %s before locking wrapping", PinName());
    Pin *pin = Surviving();
    if (pin == this) return numbered == OwnNet ? number : numbered == Constant ? (IsOrPin() ? FalseNum : TrueNum) : UndefinedNum;
    return pin->WireNum();
}

void InPin::AssertOptimized() const {
    if (!optimized) PinError(__LINE__, "InPin %s should have been optimized", PinName());
}

// An AND gate that is never given an input: numbering turns it into the constant. It is made at
// the first request and then shared by the module.
InPin *InPin::TruePin() {
    if (!p_true_pin) p_true_pin = NewPin<AndPin>(TrueName);
    return p_true_pin;
}

InPin *InPin::FalsePin() {
    if (!p_false_pin) p_false_pin = NewPin<OrPin>(FalseName);
    return p_false_pin;
}

}  // namespace brame
