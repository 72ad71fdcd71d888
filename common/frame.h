// The frame of the programs that embed the object-code reader: common options, the main output
// file, and the input channels, each read by a reader of its own (common/reader.h).
//
//   SuffixName = "c";
//   CommonMain(argc, argv, "quon", "sc6/ssc5/oc5 --> C/C+simul");
//   ... own checks, then OpenMainOutputFile();
//   for each input file (standard input when none):
//       if (FILE *input = OpenInputChannel(file)) { ObjectCodeReader reader(settings, input); ...
//                                                   CloseInputChannel(input); }
//   CloseMainOutputFile();
//
// The main output is written under a temporary name beside its final one and takes the final
// name only when CloseMainOutputFile succeeds, so a failing run leaves no partial file and keeps
// an older file of that name intact.
#pragma once

#include <cstdio>
#include <fstream>

extern int Verbose;
extern int Statistics;
extern int DevNull;
extern const char *DirName;
extern const char *BaseName;
extern const char *SuffixName;
extern int OpenStandardOutputFileFlag;
// The stream every output hook receives (the main output file; tests may set their own).
extern std::ostream *MainOutputStream;

void CommonMain(int argc, char **argv, const char *processorName, const char *format);
int CommonOptionAnalysis(int argc, char **argv);
// Whether argv[i] is a common option, and so how many arguments it takes (0 when it is none).
int CommonOptionLength(int argc, char **argv, int i);
void OpenMainOutputFile();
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
void PrintVerbose(const char *moduleName);
void InitStatistics();
void PrintStatistics();
void PrintMemStats();
// n line ends. The stream is flushed where it matters (before a patch, at the close), not per line.
void newline(std::ostream &os, int n = 1);
// Each text of the null-terminated array followed by a line end.
void PrintText(std::ostream &os, const char *const *lines);
const char *CommonLibInfo();
