// Locator pragmas (lc:, lc_end:, instance:) shared among the entries of one module.
//
// A module names the same place many times: a signal, its variable, its actions and the statements
// that emit it carry one locator. A locator read again in the same module is the object read first,
// so the module holds each place once. The pragmas are never changed once read, so sharing is not
// seen in the output.
//
// Only recent places are remembered, in a table of fixed size: the memory does not grow with the
// module, and most repeats are close together.
#pragma once

#include "tessil/pragma.h"

namespace tolk {

// Whether the pragma is of a kind that may be shared.
bool IsSharedLocator(const Pragma *p);

// The pragma the module holds for this place: a locator equal to one read in the module already is
// deleted, and the earlier one is answered; any other pragma is answered as it is.
Pragma *ShareLocator(Pragma *p);

// A module starts or is released: none of the places held so far may be answered again.
void ForgetSharedLocators();

}  // namespace tolk
