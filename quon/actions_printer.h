// Actions in C: each action of the module as a macro (inline mode, the only form of ssc code
// without simulation), grouped by kind.
#pragma once

#include <ostream>
#include <string>

#include "tessil/index.h"

class ActionBody;

// Every action of the module, group by group: macros in inline mode, else static functions.
void PrintActions(std::ostream &);
// The array through which code entries call the action functions: entry i is action i.
void PrintActionArray(std::ostream &);
// The C text of one body: as a macro body, or inside the action's function.
void PrintActionBody(std::ostream &, const ActionBody &, bool functionForm);
// The combined emission of a valued signal with a value text.
void PrintCombinationWithString(std::ostream &, const Index &signal, const std::string &value);
