// A caller of the reader for its unit tests, which takes every part of every module the reader
// comes to and logs it under the name of the part a program writes there ("PrintHeader" once the
// module is named, ...); a test can look at the module at those places.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ActionTree;
class State;

namespace test_back_end {
// One line per part or report, e.g. "CheckVersion ssc5:", "PrintHeader", "BadVersion".
extern std::vector<std::string> log;
// The name of each module the reader gave, in order.
extern std::vector<std::string> names;
// Headers the reader is set to read ("casc5:" as a cascade's).
extern std::vector<std::string> accepted;
// Run at PrintTabulatedObjects and at PrintEngine, while the module is alive.
extern std::function<void()> onTables;
extern std::function<void()> onEngine;
// Run at each state or sub-dag of automaton code the sink takes, which also logs a line such as
// "state 2 (5): 1 <3>" (see DescribeTree).
extern std::function<void(const State &)> onState;
// The reader's settings besides its headers (Reset keeps them).
extern bool AcceptSubDags;
extern unsigned EquationPragmaKinds;
extern bool CountLocalEmitted;
// A tree as text: own actions, then "<n>", "[n]" or "{n} continuation" for leaves,
// "t?(then|else) continuation" for open tests and "t!(then|else)" for closed ones; a bare
// sequence ends in ".". Numbers are the actions' original numbers.
std::string DescribeTree(const ActionTree &tree);
// Empties the log and the callbacks; accepts "ssc5:" only.
void Reset();
// Reads the text as one input; 0 when it was read to its end, else 1.
int Parse(const std::string &text);
// Reads each text as an input of its own: the readers are all made first, then each is read whole,
// the last made first; 0 when each was read to its end, else 1.
int ParseSideBySide(const std::vector<std::string> &texts);
}
