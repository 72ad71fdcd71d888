// The checks of each format, behind CheckInput: each reads its format from the first token to the
// end of the input and leaves its first fault in the scanner (Scanner::Fail). Private to the check.
#pragma once

#include "support/format_scanner.h"

namespace formatcheck {

// The object-code family: lc, sc, ssc and oc.
void CheckLc(Scanner &scanner);
void CheckSc(Scanner &scanner);
void CheckSsc(Scanner &scanner);
void CheckOc(Scanner &scanner);
// The automaton generator's own input.
void CheckSc8(Scanner &scanner);

}  // namespace formatcheck
