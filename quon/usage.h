// Which variables and initialised constants of the current module the C refers to. Users build
// the code with their warnings on, and a static that nothing reads or writes is a warning of every
// C compiler: such a variable or constant is not declared at all.
#pragma once

#include <unordered_set>
#include <vector>

#include "tessil/index.h"

struct Settings;

// The numbers of the variables and constants named; a set, since a table's declared count may
// be far larger than the entries it holds.
struct Usage {
    bool allVariables = false;
    std::unordered_set<int> variables;
    std::unordered_set<int> constants;
    std::unordered_set<int> sensors;  // the sensors an expression reads, by signal number
    // Inline code expands an action only where an equation or a state performs it: the variables,
    // constants and sensors that nothing but actions names, which the C compiled may then never
    // name. Found for inline code only, in increasing numbers.
    std::vector<int> actionOnlyVariables, actionOnlyConstants, actionOnlySensors;
    bool Variable(const Index &v) const { return allVariables || Marked(variables, v); }
    bool Constant(const Index &c) const { return Marked(constants, c); }
    bool Sensor(const Index &s) const { return Marked(sensors, s); }

private:
    static bool Marked(const std::unordered_set<int> &marks, const Index &i) {
        return i.IsDefined() && !i.IsPredefined() && marks.count(i.Value()) > 0;
    }
};

// Every place the printers may name a variable or a constant counts, whether or not the text that
// names it ends up compiled (an action macro that no state expands): what is kept may be more than
// the C needs, never less. The simulator's variable table names every variable.
Usage FindUsage(const Settings &);
