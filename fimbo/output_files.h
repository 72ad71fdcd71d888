// The output files of a run. Each is written under a temporary name beside its own and put in place
// only when the run succeeds: a failing run removes the temporaries and leaves an earlier file with
// the output's name as it was.
#pragma once

#include <fstream>

#include "fimbo/settings.h"

namespace fimbo {

// Opens the stream on the file's temporary (the file gets mode 0664 less the umask when put in
// place); under -s on /dev/null. Failure: system error "cannot open output file".
std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name, const Settings &settings);
// The main output's name: dir/base.ssc, or /dev/null under -s.
const char *MainOutputFileName(const Settings &settings);
// Opens the stream on MainOutputFileName().
void OpenMainOutputFile(std::ofstream &stream, const Settings &settings);
// Flushes and closes the main output; a failed write is system error "cannot open output file".
void CloseMainOutputFile(std::ofstream &stream, const Settings &settings);
// Removes the temporaries of the files made (there are none under -s).
void CleanupFiles();
// Puts the files made in place, at the end of a successful run; one that cannot be put in place
// is system error "cannot open output file".
void CommitFiles();

}  // namespace fimbo
