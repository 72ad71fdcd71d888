// Actions in C: each action of the module as a macro (inline mode, the form of ssc code without
// simulation) or as a static function, grouped by kind.
#pragma once

#include <ostream>
#include <string>

#include "tessil/index.h"

void PrintActions(std::ostream &);
// With -simul: the array of every action's check entry, by renaming number.
void PrintCheckArray(std::ostream &);
// The combined emission of a valued signal with a value text.
void PrintCombinationWithString(std::ostream &, const Index &signal, const std::string &value);
