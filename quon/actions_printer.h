// Actions in C: each action of the module, grouped by kind, as a macro (inline mode, the only form
// of ssc code without simulation) or as a static function called through the action array.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>

#include "tessil/index.h"

struct Settings;

// Every action of the module, group by group: macros in inline mode, else static functions.
void PrintActions(std::ostream &, const Settings &);
// With -simul: the array of every action's check entry, by renaming number.
void PrintCheckArray(std::ostream &, const Settings &);
// The array through which code entries call the action functions: entry i is action i.
void PrintActionArray(std::ostream &, const Settings &);
// The block of action macros that TRACE_ACTION selects: each macro `M` of `macros` (say __ACT) then
// prints the module's action number on standard error before it runs `__BASIC` + the rest of its
// name (__BASIC_ACT). `expression` makes each one C expression (the trace, a comma, the action),
// else a statement followed by the action. Without TRACE_ACTION, the first module defines each
// macro as its basic form; a later module takes each back before it defines it again.
void PrintTraceAction(std::ostream &, bool firstModule, std::initializer_list<const char *> macros, bool expression);
// The combined emission of a valued signal with a value text.
void PrintCombinationWithString(std::ostream &, const Index &signal, const std::string &value);
