// Where the running program and the rest of the chain live.
//
// An installed chain is found from the program's own executable, as compiler drivers find
// theirs, so an install tree copied or installed under any prefix works as it is:
//   <prefix>/bin/zembril             the driver; the chain is <prefix>/lib/zembril
//   <prefix>/lib/zembril/bin/<prog>  every other program; the chain is <prefix>/lib/zembril
//   <build>/bin/<prog>               a build tree; the chain is <build>
// The environment variable ZEMBRIL, when set and not empty, overrides all of these.
#pragma once

#include <string>

namespace tessil {

// The folder that holds the running executable (links resolved); empty when it cannot be read.
std::string ExecutableFolder();
// The chain folder (the one whose bin folder holds the programs) found from the running
// executable; empty when the executable sits in neither layout.
std::string ChainFolderOfExecutable();
// The same for a program in the folder bin.
std::string ChainFolderOf(const std::string &bin);
// ZEMBRIL when set and not empty (one trailing "/" removed), else ChainFolderOfExecutable().
std::string ChainFolder();

}  // namespace tessil
