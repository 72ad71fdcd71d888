// What the producers that read the chain's line formats (blesk, fimbo) share on their command line
// and in their output: the options every one of them reads before its own, and the list of the
// files a run writes (output_files.h), which only a successful run puts in place.
#pragma once

#include <string>

#include "support/output_files.h"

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
    void (*missingDirName)();   // -D or -B ends the command line, or -B names no file; the calls
    // end the run
    void (*missingBaseName)();
};

// Reads -version, -info and -messages (each ends the run), -stat, -s, -v, -w, -W, and -D and -B
// with the word after them; a -B that names no file is answered as a missing one. Every word taken is set to null in argv; the others are left for the
// program's own options and its inputs.
void ReadProducerOptions(int argc, char **argv, const ProducerSettings &settings);

// Whether a -B text names a file: its part after the last "/" is neither empty nor "." or "..",
// which would name the file by its suffix alone (out/.c) or by dots (out/...c). Every program that
// takes -B, the driver included, refuses such a text before it writes anything.
bool NamesAFile(const std::string &baseName);

// "-B dir/name" is "-D dir -B name": the folder part of a base name goes under the -D folder, or
// stands alone when absolute, and the base name keeps its last part. Every producer names its
// files so, as the driver does. False, with both left as they are, when the base name names no
// file (NamesAFile): the caller answers with its "usage: -B basename".
[[nodiscard]] bool PlaceBaseName(std::string &dirName, std::string &baseName);

// Whether a command-line word (null when taken) is the option.
bool IsOptionWord(const char *word, const char *option);

}  // namespace brame
