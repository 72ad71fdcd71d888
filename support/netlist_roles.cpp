/*
 * Matches wire names against fixed prefixes or whole names and builds the comment line that states
 * a role outright; TakesARole combines the tests.
 */
#include "support/netlist_roles.h"

#include <cstring>

namespace netlistroles {

const char *const ReturnWire = "ROOT_RETURN_";
const char *const HaltingWire = "ROOT_HALTING_";

bool IsActionWireName(const char *name) {
    // "ACTION_" needs its own entry: "ACTION_1" differs from "ACT_" at the fourth character.
    for (const char *prefix : {"ACT_", "PRE_ACT", "ACTION_"})
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

bool IsTestWireName(const char *name) { return std::strncmp(name, "TEST_", 5) == 0; }

bool TakesARole(const char *name) {
    return IsActionWireName(name) || IsTestWireName(name) || !std::strcmp(name, ReturnWire) ||
           !std::strcmp(name, HaltingWire);
}

std::string RoleLine(const char *role, const std::string &wire) {
    return std::string("#%role: ") + role + ' ' + wire + '%';
}

}  // namespace netlistroles
