// The files a run of blesk writes. Every file opened for output, and every file a writer announces
// (those the optimiser will make), is a target. A file opened is written under a temporary name and
// put in place only when the run completes: a failing or interrupted run removes the temporaries
// and leaves the files of an earlier run, and the user's, as they were.
#pragma once

#include <fstream>

namespace blesk {

struct Settings;

// Opens name's temporary for writing (the null device under -s); the file gets the mode 0666 less
// the umask when put in place; registers it as a target. Failure: system error "cannot open output file".
std::ofstream &OpenAuxiliaryOutputFile(const Settings &settings, std::ofstream &stream, const char *name);
// Flushes and closes a stream opened above; a failed write is the system error of its file.
void CloseAuxiliaryOutputFile(std::ofstream &stream, const char *name);
// dir/base.blif, or the null device under -s.
const char *MainOutputFileName(const Settings &settings);
// Registers a file that the run will make or announce (nothing under -s).
void AddTarget(const Settings &settings, const char *name);
// Removes the temporaries of the files opened (none under -s); failures are ignored.
void CleanupFiles();
// At the end of a complete run: puts every file opened in place. A file that cannot be put in
// place is the system error "cannot open output file".
void CommitFiles();
// Removes the targets and ends with status 2 on hang-up, interrupt, quit and terminate.
void InstallSignalHandlers();

}  // namespace blesk
