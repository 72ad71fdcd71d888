// The instance a pragma places its line in, checked against the instance table by every reader of
// the chain's object code and of its sorted equations.
#pragma once

#include "tessil/pragma.h"

// Whether the instance of an "inst:" pragma, or of a locator (where -1 places the line nowhere), is
// one of a table of the given count. Pragmas of other kinds, and every pragma of a module without an
// instance table (count 0), fit.
inline bool PragmaInstanceFits(const Pragma &pragma, int instances) {
    if (instances <= 0) return true;
    // The kinds of the instance-numbered pragmas (InstanceNumPragma and the classes made of it):
    // told by the kind, which is cheaper than a cast that walks the class tree for every pragma.
    switch (pragma.Kind()) {
    case Pragma::InstanceNumPragmaKind: case Pragma::LcPragmaKind: case Pragma::LcEndPragmaKind:
    case Pragma::InstancePragmaKind: case Pragma::SipPragmaKind: case Pragma::SiuPragmaKind:
    case Pragma::SiesPragmaKind: case Pragma::SiusPragmaKind: case Pragma::SipsPragmaKind:
    case Pragma::SiasPragmaKind:
        break;
    default:
        return true;
    }
    const auto *source = static_cast<const InstanceNumPragma *>(&pragma);
    const int instance = source->InstanceNum();
    return (instance >= 0 && instance < instances) ||
           (instance == -1 && pragma.Kind() != Pragma::InstanceNumPragmaKind);
}
