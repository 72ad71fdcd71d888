// Wires of the circuit: each is driven by exactly one pin and read by gates.
//
// A wire is the output side of its pin (a pin is its wire), so it costs no driver pointer. The
// rare parts, the access wires, the pragmas and the pin's annotation, live in a block made with
// the first of them: most of the million pins of a large module carry none, and most of the others
// one pragma only, which the word of the block holds in its place.
#pragma once

#include <cstdint>

#include "support/cell_list.h"
#include "tessil/arena.h"
#include "tessil/pragma_list.h"

namespace brame {

class Pin;
class InPin;
class Wire;

// A wire and its sign, in one word: the sign is the low bit of the wire's address.
class SignedWire {
public:
    SignedWire(Wire &wire, int negated)
        : bits(reinterpret_cast<std::uintptr_t>(&wire) | (negated ? 1u : 0u)) {}
    Wire *Target() const { return reinterpret_cast<Wire *>(bits & ~std::uintptr_t(1)); }
    // 0 positive, 1 negated.
    int Negated() const { return int(bits & 1u); }
    // The word itself, for a holder that keeps it with other words.
    std::uintptr_t Bits() const { return bits; }
    static SignedWire FromBits(std::uintptr_t bits) { return SignedWire(bits); }

private:
    explicit SignedWire(std::uintptr_t bits) : bits(bits) {}
    std::uintptr_t bits;
};

inline SignedWire Not(SignedWire s) { return SignedWire(*s.Target(), !s.Negated()); }

typedef CellList<InPin *> InPinList;
typedef CellList<Wire *> WireList;
typedef CellList<SignedWire> SignedWireList;

class Wire {
public:
    Wire() : readers(0), pin_kind(0), do_not_optimize(0), optimized(0), numbered(0) {}
    Wire(const Wire &) = delete;
    Wire &operator=(const Wire &) = delete;

    Pin *DrivingPin();
    const Pin *DrivingPin() const;
    const char *PinName() const;
    // The number under which the wire is printed (after numbering).
    int Num();

    // Only the number of the gates that read the wire is kept.
    // The count stops at its largest value rather than wrap.
    void AddReader(InPin *) {
        if (readers != MaxReaders) readers++;
    }
    int ReaderCount() const { return int(readers); }
    void AddAccessWire(Wire &wire);
    const WireList &AccessWireList() const { return Parts() && Parts()->access ? *Parts()->access : NoAccess; }
    bool EmptyAccessWireList() const { return !Parts() || !Parts()->access || Parts()->access->Empty(); }

    // Appends unless the last pragma of the list equals it.
    void AppendPragma(Pragma &pragma);
    void AppendPragmaList(const PragmaList &list);
    void AppendPragmasOf(const Wire &other);
    // The pragmas in order, as a list made for the asking (most wires hold one or none).
    PragmaList GetPragmaList() const;

    // The pragmas after a wire's first: their count and room, then the pragmas, in one block that
    // doubles when full (a vector would be a block of its own and another for its items).
    class PragmaRun {
    public:
        // Appends to run, making or growing it; answers the run now holding the pragma.
        static PragmaRun *Append(PragmaRun *run, Pragma *pragma);
        static void Free(PragmaRun *run) { ::operator delete(run); }
        Pragma *const *begin() const { return Items(); }
        Pragma *const *end() const { return Items() + count; }
        Pragma *Last() const { return Items()[count - 1]; }

    private:
        static constexpr unsigned FirstRoom = 3;
        Pragma **Items() const { return reinterpret_cast<Pragma **>(const_cast<PragmaRun *>(this) + 1); }
        std::uint32_t count;
        std::uint32_t room;
    };

    static_assert(sizeof(PragmaRun) % alignof(Pragma *) == 0, "the pragmas follow the run's header");

    // In the module's arena, given back with it; a block that comes to hold blocks of its own
    // (more than two pragmas, access wires, an annotation) is listed so that FreeModulePins frees
    // them. Most blocks hold two pragmas and nothing else.
    struct RareParts {
        Pragma *first_pragma = nullptr;
        Pragma *second_pragma = nullptr;
        PragmaRun *more_pragmas = nullptr;  // those after the second
        WireList *access = nullptr;
        char *annotation = nullptr;
        RareParts() = default;
        RareParts(const RareParts &) = delete;
        RareParts &operator=(const RareParts &) = delete;
        static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
        static void operator delete(void *) {}
        bool OwnsBlocks() const { return more_pragmas || access || annotation; }
        // Lists the block before the first block of its own is set in it.
        void WillOwnBlocks();
        Pragma *LastPragma() const {
            return more_pragmas ? more_pragmas->Last() : second_pragma ? second_pragma : first_pragma;
        }
        // f(pragma) for the pragmas after the first, in order.
        template <class F>
        void EachLaterPragma(F f) const {
            if (!second_pragma) return;
            f(second_pragma);
            if (more_pragmas)
                for (Pragma *pragma : *more_pragmas) f(pragma);
        }
        ~RareParts() {
            PragmaRun::Free(more_pragmas);
            delete access;
            delete[] annotation;
        }
    };

protected:
    // Null, a block, or with the low bit set the wire's one pragma and nothing else.
    std::uintptr_t rare = 0;
    RareParts *Parts() const { return rare & 1u ? nullptr : reinterpret_cast<RareParts *>(rare); }
    Pragma *OnlyPragma() const { return rare & 1u ? reinterpret_cast<Pragma *>(rare & ~std::uintptr_t(1)) : nullptr; }
    Pragma *FirstPragma() const { return rare & 1u ? OnlyPragma() : rare ? Parts()->first_pragma : nullptr; }
    // The block, made on demand (holding the one pragma if there was one).
    RareParts &Rare();
    // The kind of the pin and a gate's marks (see InPin) share the word of the reader count, so
    // that a gate is four words: pins have no virtual table.
    static constexpr unsigned MaxReaders = (1u << 26) - 1;
    unsigned readers : 26;
    unsigned pin_kind : 2;
    unsigned do_not_optimize : 1;
    unsigned optimized : 1;
    unsigned numbered : 2;

private:
    static const WireList NoAccess;
};

}  // namespace brame
