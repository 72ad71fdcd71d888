// The stage runner: each processor of the chain runs as one command, given its arguments one by
// one, whose standard output goes into a kept or a temporary file.
#pragma once
#include "support/string.h"
#include "zembril/file_type.h"
#include "zembril/shell_quote.h"

namespace zembril {

// What the stages produced (quoted names).
extern String NewIcFiles, NewLcFile, NewScFile, NewSscFile, NewOcFile;

// Shows the command (with -v or -n) and, unless -n, runs it: the program named by its first
// argument, with the others as its arguments and standard output into the command's file,
// without a shell. The result is the program's exit status, 128 + n for a program killed by
// signal n, 127 when it could not be started and 255 when no process could be made.
int System(const Command &command);

// Creates a new temporary file TmpDir/<kind><pid>_<six unique characters><extension> (mode 0600,
// never an existing file) and registers it for removal; returns its quoted name.
String MakeTempFile(const String &kind, const String &extension);

// Error 10 (and status 1) unless path is a program; nothing is checked with -n.
void CheckProgram(const String &path);
// A program that ended well but left file empty: the files being written are removed and
// error 12 ends the run.
[[noreturn]] void RefuseEmptyOutput(const String &program, const String &file);

// Error 4 for the first file the run would write under a user's name (a kept or stopping
// output, a code producer's file) that is one of its inputs, by name or as the same file through
// a link or another spelling; called before any stage runs, so that a refused run writes nothing.
void CheckClobbering();

// One stage: runs processor with its options on inputs, writing output (a quoted name, or
// empty with -s at the stop format); the list and count of the kind grow by the output.
int RunProcessor(const String &path, const Arguments &options, const String &inputs, String &output,
                 FileType kind);

int ZmblIcExec();
int TolkExec();
int BrameExec();
int SorvexExec();
int VetchExec();
int TrovExec();

// The chain of stages and code producers; ends the run.
[[noreturn]] void RunChain();

// -backup: a root directory, or name:path for one processor or producer prefix.
bool GoodBackupPath(const String &value);
void BackupOption(const String &value);

// Runs option (-version, -info, -messages) on every processor and code producer installed.
void FanOut(const String &option);

}  // namespace zembril
