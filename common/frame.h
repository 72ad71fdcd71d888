// The frame of the programs that embed the object-code reader: common options, the main output
// file, and the input channels, each read by a reader of its own (common/reader.h).
//
//   FrameSettings frame;                         // main owns it
//   frame.suffix = "c";
//   CommonMain(argc, argv, "quon", "sc6/ssc5/oc5 --> C/C+simul", frame);
//   ... own checks, then std::ostream &out = OpenMainOutputFile(frame);
//   for each input file (standard input when none):
//       if (FILE *input = OpenInputChannel(file)) { ObjectCodeReader reader(settings, input, file); ...
//                                                   CloseInputChannel(input); }
//   CloseMainOutputFile();
//
// The main output is written under a temporary name beside its final one and takes the final
// name only when CloseMainOutputFile succeeds, so a failing run leaves no partial file and keeps
// an older file of that name intact (support/output_files.h: links, devices and pipes, signals).
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The settings of a run that the common options give, and the main output's name.
struct FrameSettings {
    bool verbose = false;     // -v: a line per module read
    bool statistics = false;  // -stat
    bool devNull = false;     // -s: the main output goes to the null device
    std::string dirName = ".";  // -D
    bool hasBaseName = false;   // -B given; else OpenMainOutputFile sets the processor's default
    std::string baseName;
    std::string suffix = "c";   // of the main output file
};

// The common options read into the settings, and the keyword table filled.
void CommonMain(int argc, char **argv, const char *processorName, const char *format, FrameSettings &settings);
// Reads the common options; -version, -info and -messages end the run once answered.
void CommonOptionAnalysis(int argc, char **argv, FrameSettings &settings);
// Whether argv[i] is a common option, and so how many arguments it takes (0 when it is none).
// -w and -W are among them: the driver passes them to every producer.
int CommonOptionLength(int argc, char **argv, int i);
// The words beginning with '-' that neither the common options nor the program's own scan took:
// each is named in the program's warning (UnknownOption_Warn), none when -w is on the line. The
// run goes on as if they were absent, so a caller passing an obsolete option still gets its file.
void WarnUnknownOptions(int argc, char **argv, const std::vector<const char *> &unknown);
// Opens the main output, dir/base.suffix (the null device under -s), and gives the stream the
// program writes; the base name becomes the processor's default when none was given.
std::ostream &OpenMainOutputFile(FrameSettings &settings);
// Flushes and gives the output its final name; false after a failed write.
bool CloseMainOutputFile();
// Removes the unfinished output (the exit hooks of a failing run call it); safe to call twice.
void DiscardMainOutputFile();
// The name the main output gets (valid once OpenMainOutputFile ran).
const char *MainOutputFileName();

// Opens the named input (standard input when null); null after reporting one that cannot be
// read.
FILE *OpenInputChannel(const char *fileName);
// Closes what OpenInputChannel opened (standard input stays open).
void CloseInputChannel(FILE *input);

const char *DevNullName();
char *DefaultBaseName(const char *processorName);
char *StandardOutputFileName(const char *dir, const char *base, const char *suffix);
void InitStatistics();
void PrintStatistics();
void PrintMemStats();
// n line ends. The stream is flushed where it matters (before a patch, at the close), not per line.
void newline(std::ostream &os, int n = 1);
// Each text of the null-terminated array followed by a line end.
void PrintText(std::ostream &os, const char *const *lines);
const char *CommonLibInfo();
