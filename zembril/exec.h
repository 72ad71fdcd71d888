// The stage runner: each processor of the chain runs as one command, given its arguments one by
// one, whose standard output goes into a kept or a temporary file.
#pragma once
#include <vector>

#include "support/string.h"
#include "zembril/file_type.h"
#include "zembril/settings.h"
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

// One step of the run: a stage of the chain, or the code producers of the target format.
struct Step {
    StageId stage;     // StageCount: the code producers
    bool passThrough;  // tolk given the one lc file to bind: nothing runs
};
// The steps the run reaches, in their order, up to its stop. Running the chain, listing the files
// the run writes under the user's names and refusing options of the stages reached all read it.
std::vector<Step> RunPlan();

// Before the options are checked against the files: makes the run's context (support/run_context.h)
// with the run's inputs, which every program the run starts (and the driver's own writer) reads,
// and in which they tell what they wrote; none with -n.
void ShareInputs();
// Starts the notes of the program about to run.
void ClearOutputNote();
// When the program that ran last refused an output: error 4 when it would have replaced one of the
// run's inputs, error 19 when another writer of the run put that file in place, naming the file;
// the files being written are removed first.
void RefuseReplacedInput();
// The files the program that ran last wrote, as it named them.
std::vector<String> NotedOutputs();

// Before any stage runs, so that a refused run writes nothing: error 4 for the first kept or
// stopping output of the plan that is one of the run's inputs, by name or as the same file
// through a link or another spelling; error 19 for a name two outputs would take (two sources of
// one name under -ic or -K), or one file reached by two output names (a link, a dangling one
// included).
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
