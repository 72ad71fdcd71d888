// Reads one ic input (standard input, reopened on each file by the main program).
#pragma once

namespace tolk {

// The format check of each named lc file (by its suffix), before any input is read: the first fault
// is reported as the file's syntax error and ends the run with status 1, nothing written. The ic
// files are left to the grammar.
void CheckLcInputs();

// A named file that holds no module is a syntax error at its end; standard input may be empty.
void ParseInput(bool named = false);

}  // namespace tolk
