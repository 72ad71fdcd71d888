// The files a run writes, which only a successful run puts in place. Shared by every program of
// the chain that writes a user's file; it needs the C library only.
#pragma once

#include <fstream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brame {

// A run never destroys a file it fails to remake: each output is written under a temporary name
// beside its final one (".name.<pid>.<n>.tmp", made new with mode 0600, name cut short when the
// whole would not fit in a folder entry) and renamed over the final name only when the whole run
// succeeds (CommitOutputFiles). A failing or interrupted run removes its temporaries and leaves
// every earlier file as it was. A device or pipe named as output is written in place. An output
// named by a symbolic link is the file the link leads to: the temporary is made beside that file
// and replaces it, the link stays.

// Under the driver no program of the run replaces one of the run's inputs, whatever names its
// outputs take (a file a producer names after the program, a link to the source): the driver
// names the inputs' identities in the environment and every output made below is checked against
// them. The driver also hears of each output through a note file: "W<name>" for a file put in place
// or written in place, "R<name>" for a file refused as one of the inputs, each ended by a NUL.
//
// Sets, for the programs this process starts (and for this one), the run's inputs, by identity
// (a name that leads to no file is no input), and the note file (none: empty).
void ShareRunInputs(const std::vector<std::string> &inputs, const std::string &note);
// Whether writing name would replace one of the run's inputs, links followed.
bool IsRunInput(const char *name);
// Whether this program runs under the driver, which shares a note file with every program it starts.
bool UnderDriver();
// The records of the note file, in order: each a letter ('W' or 'R') then a name.
std::vector<std::string> ReadOutputNote(const std::string &note);

// Lists a file the run announces (another program makes it later); a failing run leaves it alone.
// The list may be walked by a signal handler at any moment: a cell is complete before it is linked
// and is never freed.
void RegisterOutputFile(const char *name);
// Removes the temporaries of the files not yet committed; failures are ignored. Safe in a signal
// handler.
void RemoveOutputFiles();
int NumberOfOutputFiles();
// Makes the temporary of name, lists it and opens stream on it; the interrupting signals wait
// meanwhile, so that no temporary is left made but unlisted. False when the temporary cannot be
// made or opened: the caller reports it.
bool OpenOutputFile(std::ofstream &stream, const char *name, mode_t mode);
// The same for a file another process writes: makes and lists the temporary of name and returns
// the name to write into (name itself for a device or pipe, which is not listed); null when the
// temporary cannot be made, or when name is one of the run's inputs (errno EEXIST, and the driver
// is told).
const char *MakeOutputFile(const char *name, mode_t mode);
// The null device under -s (nothing made or listed), else OpenOutputFile.
bool OpenOutputFileOrNull(std::ofstream &stream, const char *name, mode_t mode, bool devNull);
// Flushes and closes; false when a write failed.
bool CloseOutputFile(std::ofstream &stream);
// At the end of a successful run: gives each temporary its mode (the one asked less the umask) and
// renames it over its final name, in the order opened. Returns null, or the final name that could
// not be given (the caller reports it; RemoveOutputFiles then removes what is left).
const char *CommitOutputFiles();
// Hang-up, interrupt, quit and terminate remove the registered files and end with status 2, unless
// the caller ignores them (they stay ignored). A write past the file-size limit or into a closed
// pipe fails instead of ending the run (SIGXFSZ and SIGPIPE ignored): the writer reports it and
// the run removes its files.
void RemoveOutputFilesOnSignals();

}  // namespace brame
