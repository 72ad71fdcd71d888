// What the producers that read the chain's line formats (blesk, fimbo) share on their command line
// and in their output: the options every one of them reads before its own, and the list of the
// files a run writes (output_files.h), which only a successful run puts in place.
#pragma once

#include <string>

#include "support/base_name.h"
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

// Whether a command-line word (null when taken) is the option.
bool IsOptionWord(const char *word, const char *option);

}  // namespace brame
