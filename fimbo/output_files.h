// The output files of a run; those made are removed when the run fails.
#pragma once

#include <fstream>


namespace fimbo {

// Opens the stream for writing (created with mode 0664, truncated); under -s on /dev/null.
// Failure: system error "cannot open output file". Unless -s the file is removed if the run fails.
std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name);
// The main output's name: DirName/BaseName.ssc, or /dev/null under -s.
const char *MainOutputFileName();
// Opens mainOutputStream on MainOutputFileName().
void OpenMainOutputFile();
// Flushes and closes the main output; a failed write is system error "cannot open output file".
void CloseMainOutputFile();
// Removes the files made (nothing under -s).
void CleanupFiles();

}  // namespace fimbo
