// Actions in C: each action of the module, grouped by kind, as a macro (inline mode, the only form
// of ssc code without simulation) or as a static function called through the action array.
#pragma once

#include <ostream>
#include <string>

#include "tessil/index.h"

// Every action of the module, group by group: macros in inline mode, else static functions.
void PrintActions(std::ostream &);
// With -simul: the array of every action's check entry, by renaming number.
void PrintCheckArray(std::ostream &);
// The array through which code entries call the action functions: entry i is action i.
void PrintActionArray(std::ostream &);
// The combined emission of a valued signal with a value text.
void PrintCombinationWithString(std::ostream &, const Index &signal, const std::string &value);
