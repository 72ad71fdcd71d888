// Actions in C: each action of the module, grouped by kind, as a macro (inline mode, the only form
// of ssc code without simulation) or as a static function called through the action array.
#pragma once

#include <ostream>
#include <string>

#include "tessil/index.h"

void PrintActions(std::ostream &);
// The array of the action functions, indexed by the actions' renamed numbers.
void PrintActionArray(std::ostream &);
// The combined emission of a valued signal with a value text.
void PrintCombinationWithString(std::ostream &, const Index &signal, const std::string &value);
