// A back end for the reader's unit tests: every call the reader makes is logged, and a test can
// look at the module at the calls' places.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ActionTree;
class State;

namespace test_back_end {
// One line per call, e.g. "CheckVersion ssc5:", "PrintHeader", "Unsupported automaton".
extern std::vector<std::string> log;
// Headers CheckVersion accepts ("casc5:" also sets the cascade flag).
extern std::vector<std::string> accepted;
// Run at PrintTabulatedObjects and at PrintEngine, while the module is alive.
extern std::function<void()> onTables;
extern std::function<void()> onEngine;
// Run at each ProcessState (a state or sub-dag of automaton code), which also logs a line such
// as "state 2 (5): 1 <3>" (see DescribeTree).
extern std::function<void(const State &)> onState;
// A tree as text: own actions, then "<n>", "[n]" or "{n} continuation" for leaves,
// "t?(then|else) continuation" for open tests and "t!(then|else)" for closed ones; a bare
// sequence ends in ".". Numbers are the actions' original numbers.
std::string DescribeTree(const ActionTree &tree);
// Empties the log and the callbacks; accepts "ssc5:" only.
void Reset();
// Parses the text as one input; the reader's result.
int Parse(const std::string &text);
}
