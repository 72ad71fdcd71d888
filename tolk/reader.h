// Reads one ic input (standard input, reopened on each file by the main program).
#pragma once

namespace tolk {

// A named file that holds no module is a syntax error at its end; standard input may be empty.
void ParseInput(bool named = false);

}  // namespace tolk
