// The instance a pragma places its line in, checked against the instance table by every reader of
// the chain's object code and of its sorted equations.
#pragma once

#include "tessil/pragma.h"

// Whether the instance of an "inst:" pragma, or of a locator (where -1 places the line nowhere), is
// one of a table of the given count. Pragmas of other kinds, and every pragma of a module without an
// instance table (count 0), fit.
inline bool PragmaInstanceFits(const Pragma &pragma, int instances) {
    const auto *source = dynamic_cast<const InstanceNumPragma *>(&pragma);
    if (instances <= 0 || !source) return true;
    const int instance = source->InstanceNum();
    return (instance >= 0 && instance < instances) ||
           (instance == -1 && pragma.Kind() != Pragma::InstanceNumPragmaKind);
}
