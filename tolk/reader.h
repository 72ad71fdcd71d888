// Reads one ic input (standard input, reopened on each file by the main program).
#pragma once

namespace tolk {

void ParseInput();

}  // namespace tolk
