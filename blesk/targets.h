// The files a run of blesk writes. Every file opened for output, and every file a writer announces
// (those the optimiser will make), is a target; a failing or interrupted run removes all of them,
// so only a complete run leaves files behind.
#pragma once

#include <fstream>

namespace blesk {

// Opens name for writing, truncated, with the creation mode 0666 less the umask (the null device
// under -s); registers it as a target. Failure: system error "cannot open output file".
std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name);
// The same on a new stream that the caller owns.
std::ofstream *OpenAuxiliaryOutputFile(const char *name);
// Flushes and closes a stream opened above; a failed write is the system error of its file.
void CloseAuxiliaryOutputFile(std::ofstream &stream, const char *name);
// DirName/BaseName.SuffixName, or the null device under -s.
const char *MainOutputFileName();
// Registers a file that the run will make or announce (nothing under -s).
void AddTarget(const char *name);
// Removes every target, in the order registered; failures are ignored.
void CleanupFiles();
// Removes the targets and ends with status 2 on hang-up, interrupt, quit and terminate.
void InstallSignalHandlers();

}  // namespace blesk
