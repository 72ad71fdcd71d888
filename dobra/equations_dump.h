// Section 3 of an ssc dump: the wire and register arrays, the sorted equations and the halting
// condition.
#pragma once

#include <ostream>

namespace dobra {

struct Options;

void PrintEquationSection(std::ostream &, const Options &);

}  // namespace dobra
