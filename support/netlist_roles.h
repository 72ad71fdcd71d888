// The wires the verifier gives a role by their names alone, and the comment line that gives a wire
// its role whatever its name. Every writer of a netlist for the verifier and the verifier itself
// apply these: a program may name its signals as the circuit names its own wires.
#pragma once

#include <string>

namespace netlistroles {

// The circuit's termination wires under their own names.
extern const char *const ReturnWire;   // "ROOT_RETURN_"
extern const char *const HaltingWire;  // "ROOT_HALTING_"

// An output read as an action wire ("ACT_", "PRE_ACT" or "ACTION_" in front), a wire read as a data
// test ("TEST_" in front).
bool IsActionWireName(const char *name);
bool IsTestWireName(const char *name);
// One of the names above or a termination wire's: a program signal of such a name needs a role
// line "none" in the netlist, and the netlist the lines of its termination wires.
bool TakesARole(const char *name);

// "#%role: <role> <wire>%", without its line end: role is "return", "halting" or "none".
std::string RoleLine(const char *role, const std::string &wire);

}  // namespace netlistroles
