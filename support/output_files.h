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

// No writer replaces one of its own command-line inputs (runcontext::KeepInput), one of the run's
// inputs or a file another writer of the run put in place (support/run_context.h), whatever name
// its output takes (a link, a hard link, another spelling): the output is refused before anything
// is written, and checked again before it is put in place. Each file put in place or written in
// place, and each refusal, is noted in the run's context for the driver.
//
// The input that the output last refused would have replaced, as it was named; null when the last
// output was not refused as an input. The caller's report names it.
const char *RefusedInput();
// Nor do two outputs of one writer meet: an output that would go where another of its outputs not
// yet in place goes (the same name, a symbolic link to it, a dangling one included) or replace the
// file that one replaces (a hard link) is refused before anything is written. The earlier output
// the last output met, as it was named; null when the last output met none.
const char *MetOutput();
// A writer's report of an output it could not make: its message isInput naming the input when the
// output was refused as one, its message meets naming the earlier output and this one when it met
// another of its outputs, else its message cannotOpen naming the output. A writer of one output
// gives no meets.
template <class Package, class Number>
void ReportUnmadeOutput(Package &systemError, Number cannotOpen, Number isInput, Number meets, const char *output) {
    if (const char *input = RefusedInput()) systemError.Arg(input).Print(isInput);
    else if (const char *other = MetOutput()) systemError.Arg(other).Arg(output).Print(meets);
    else systemError.Arg(output).Print(cannotOpen);
}
template <class Package, class Number>
void ReportUnmadeOutput(Package &systemError, Number cannotOpen, Number isInput, const char *output) {
    if (const char *input = RefusedInput()) systemError.Arg(input).Print(isInput);
    else systemError.Arg(output).Print(cannotOpen);
}
// Where writing name puts the file, links followed (a dangling link included): the identity of the
// folder and the name in it, as one text; two names with one text are one file. Empty when name
// leads nowhere (a loop of links, a missing folder).
std::string WrittenPlace(const char *name);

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
// temporary cannot be made, or when writing name would replace a file kept as above (errno
// EEXIST, and the driver is told) or meet another output (errno EEXIST).
const char *MakeOutputFile(const char *name, mode_t mode);
// The null device under -s (nothing made or listed), else OpenOutputFile.
bool OpenOutputFileOrNull(std::ofstream &stream, const char *name, mode_t mode, bool devNull);
// Flushes and closes; false when a write failed.
bool CloseOutputFile(std::ofstream &stream);
// At the end of a successful run: gives each temporary its mode (the one asked less the umask) and
// renames it over its final name, in the order opened; none is renamed when one of them would
// replace a kept file. Returns null, or the final name that could not be given (the caller reports it; RemoveOutputFiles then removes what is left).
const char *CommitOutputFiles();
// Hang-up, interrupt, quit and terminate remove the registered files and end with status 2, unless
// the caller ignores them (they stay ignored). A write past the file-size limit or into a closed
// pipe fails instead of ending the run (SIGXFSZ and SIGPIPE ignored): the writer reports it and
// the run removes its files.
void RemoveOutputFilesOnSignals();

}  // namespace brame
