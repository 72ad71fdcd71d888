// Sections 1 and 2 of a dump: the memory allocation (one line per variable, with what it stands
// for) and the actions grouped by kind, each with its bodies.
#pragma once

#include <ostream>
#include <string>

class Action;
class ActionBody;

namespace dobra {

struct Options;

void PrintMemoryAllocation(std::ostream &, const Options &);
void PrintActions(std::ostream &, const Options &);
void PrintAction(std::ostream &, const Options &, const Action &);

// The width an action takes in a wrapped list: its name and a blank, and with -names the signal
// names its tests and emissions add.
int ActionLength(const Options &, const Action &);

// What a body tests, emits or does to a task, as written after an action's name with -names: a
// signal in brackets (test) or braces (emission), a task in angle brackets; empty for the others.
std::string BodyAuxiliaryText(const ActionBody &);
// That of every body of the action, in order, when -names is on.
void PrintActionAuxiliary(std::ostream &, const Options &, const Action &);

}  // namespace dobra
