// How the analysers that refuse a cycle of the circuit (sorvex's static cycles, vetch's unstable
// ones) say where it is, so that a user reads both reports alike: the message's text ends with
// CYCLE_DESCRIPTION_TEXT, whose list argument names each signal of the cycle once, "O<0>", and each
// source place of the cycle follows the text on a line of its own,
//     - "src/m.zmbl", line 4, col 5, M<0>
//
//   const char *const texts[] = {"statically cyclic program ...\n\n" CYCLE_DESCRIPTION_TEXT, nullptr};
//   DescribeCycle(errors, signals, places);
//   errors.Print(1);
#pragma once

#include <string>
#include <vector>

#include "tessil/message.h"

#define CYCLE_DESCRIPTION_TEXT "Description of the cycle below.\nSignals<instance>: %1"

// A signal on the cycle, in one instance of its module; a signal the source does not name (a local
// signal of the circuit) goes by its number.
struct CycleSignal {
    std::string name;  // empty when the source gives none
    int number = 0;
    int instance = 0;
};

// A place in the source: the instance's folder (empty for the working folder) and file, the line
// and column, the instance's module and its number.
struct CyclePlace {
    std::string directory, file;
    int line = 0, column = 0;
    std::string module;
    int instance = 0;
};

// Gives the message the signals, in order of their first appearance and each signal of an instance
// once, as its list argument, and the places, in order, as the lines after its text. The message is
// printed by the caller.
void DescribeCycle(MessagePackage &message, const std::vector<CycleSignal> &signals,
                   const std::vector<CyclePlace> &places);
