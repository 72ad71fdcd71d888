// Section 3 of an ssc dump: the wire and register arrays, the sorted equations and the halting
// condition.
#pragma once

#include <ostream>

namespace dobra {

void PrintEquationSection(std::ostream &);

}  // namespace dobra
