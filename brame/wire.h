// Wires of the circuit: each is driven by exactly one pin and read by gates.
#pragma once

#include "brame/lib/cell_list.h"
#include "tessil/pragma_list.h"

namespace brame {

class Pin;
class InPin;
class Wire;

struct SignedWire {
    SignedWire(Wire &wire, int negated) : wire(&wire), negated(negated) {}
    Wire *wire;
    int negated;  // 0 positive, 1 negated
};

inline SignedWire Not(SignedWire s) { return SignedWire(*s.wire, !s.negated); }

typedef CellList<InPin *> InPinList;
typedef CellList<Wire *> WireList;
typedef CellList<SignedWire> SignedWireList;

class Wire {
public:
    explicit Wire(Pin *driver) : driver(driver) {}
    Wire(const Wire &) = delete;
    Wire &operator=(const Wire &) = delete;

    Pin *DrivingPin() const { return driver; }
    const char *PinName() const;
    // The number under which the wire is printed (after numbering).
    int Num() const;

    void AddReader(InPin *gate) { readers.Append(gate); }
    const InPinList &Readers() const { return readers; }
    void AddAccessWire(Wire &wire) { access.Append(&wire); }
    const WireList &AccessWireList() const { return access; }
    bool EmptyAccessWireList() const { return access.Empty(); }

    // Appends unless the last pragma of the list equals it.
    void AppendPragma(Pragma &pragma);
    void AppendPragmaList(const PragmaList &list);
    const PragmaList &GetPragmaList() const { return pragmas ? *pragmas : NoPragmas; }

private:
    Pin *driver;
    InPinList readers;
    WireList access;
    // Most wires carry no pragma: the list is made with the first one.
    PragmaList *pragmas = nullptr;
    static const PragmaList NoPragmas;
};

}  // namespace brame
