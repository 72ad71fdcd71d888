// Command-line options of zmblic and the flags they set.
#pragma once

#include <vector>

extern int ic8_mode;
extern int v3_mode;
extern int weakdog_mode;
extern int shared_var;
extern int unary_parallel_on_signal_decl;
extern int silent_mode;
extern int time_statistics_mode;
extern int verbose_mode;
extern int warning_mode;
extern int minor_warning_mode;
extern int main_mode;
extern int BaseNameSpecified;
extern int DirectoryNameSpecified;

// The source files named on the command line, in order.
extern std::vector<const char *> InputFileList;

// Reads the words after the program name. -version, -info, -messages and usage errors end the run.
void ParseOptions(int argc, char **argv);
// Binds the warning, minor warning and verbose packages to standard error or to nothing.
void SetTcStreams();
