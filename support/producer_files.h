// What the producers that read the chain's line formats (blesk, fimbo) share on their command line
// and in their output: the options every one of them reads before its own, and the list of the
// files a run writes, which only a successful run puts in place.
#pragma once

#include <fstream>
#include <sys/types.h>

namespace brame {

// Where a producer keeps what the common options say, and how it answers the two usage errors.
struct ProducerSettings {
    int &statistics;      // -stat sets 1
    int &devNull;         // -s sets 1: the outputs go to the null device
    int &verbose;         // -v sets 1
    int &minorWarnings;   // -W sets 1
    void (*silenceWarnings)();  // -w
    const char *&dirName;       // -D folder (a copy kept for the run)
    const char *&baseName;      // -B name (the same); "<processor>_out" when never given
    const char *processor;
    void (*missingDirName)();   // -D or -B ends the command line; the calls end the run
    void (*missingBaseName)();
};

// Reads -version, -info and -messages (each ends the run), -stat, -s, -v, -w, -W, and -D and -B
// with the word after them. Every word taken is set to null in argv; the others are left for the
// program's own options and its inputs.
void ReadProducerOptions(int argc, char **argv, const ProducerSettings &settings);

// Whether a command-line word (null when taken) is the option.
bool IsOptionWord(const char *word, const char *option);

// A run never destroys a file it fails to remake: each output is written under a temporary name
// beside its final one (".name.<pid>.<n>.tmp", made new with mode 0600) and renamed over the final
// name only when the whole run succeeds (CommitOutputFiles). A failing or interrupted run removes
// its temporaries and leaves every earlier file as it was. A device or pipe named as output is
// written in place.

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
// temporary cannot be made.
const char *MakeOutputFile(const char *name, mode_t mode);
// The null device under -s (nothing made or listed), else OpenOutputFile.
bool OpenOutputFileOrNull(std::ofstream &stream, const char *name, mode_t mode, bool devNull);
// Flushes and closes; false when a write failed.
bool CloseOutputFile(std::ofstream &stream);
// At the end of a successful run: gives each temporary its mode (the one asked less the umask) and
// renames it over its final name, in the order opened. Returns null, or the final name that could
// not be given (the caller reports it; RemoveOutputFiles then removes what is left).
const char *CommitOutputFiles();
// Hang-up, interrupt, quit and terminate remove the registered files and end with status 2.
void RemoveOutputFilesOnSignals();

}  // namespace brame
