// What the driver removes on the way out, and how it leaves.
//
// Temporary files are removed at every exit; the outputs being written by a running stage or code
// producer are removed when the run fails or is killed. The signal handler walks both stacks, so
// they are kept consistent at every step and hold plain (unquoted) names it can unlink directly.
#pragma once
#include <csignal>
#include <sys/types.h>

#include "support/string.h"

namespace zembril {

// A stack of owned String copies that a signal handler may read at any moment.
class StringStack {
public:
    StringStack() = default;
    StringStack(const StringStack &) = delete;
    StringStack &operator=(const StringStack &) = delete;
    ~StringStack();

    void Push(const String &s);
    // The top entry, now the caller's; null when the stack is empty.
    String *Pop();
    bool Empty() const { return count == 0; }
    int Count() const { return count; }
    // A copy of entry i, 0 being the bottom of the stack.
    String At(int i) const { return *entries[i]; }
    // Unlinks every file named on the stack; only calls unlink, so a signal handler may use it.
    void UnlinkAll() const;

private:
    void Resize();
    String *volatile *volatile entries = nullptr;
    volatile int capacity = 0;
    volatile sig_atomic_t count = 0;
};

extern StringStack TargetFiles;
extern StringStack TempFiles;

// Names here are plain file names, never the quoted forms of the commands.
void PushTargetFile(const String &name);
void PopTargetFile();
void RemoveTargetFiles();
void FreeTargetFiles();
void PushTempFile(const String &name);
void RemoveFile(const String &name);

// Removes the temporary files, and the target files too when status is not 0, then exits.
[[noreturn]] void CleanExit(int status);
// Ends the run after a stage; a failing one is reported and gives 10 + its status (at most 255).
[[noreturn]] void ExitAfterStage(const String &stage, int status);
// An error exit: removes the temporary files only (target files are the user's), then exits.
[[noreturn]] void ErrorExit(int status);
// 10 + a stage status, saturated so that no failure can wrap to success.
int StageExitStatus(int status);

// Handlers for hang-up, interrupt, quit, terminate and broken pipe, and for allocation failure.
// A signal the driver was started with ignored stays ignored.
void InstallSignalHandlers();
// The stage running now (0: none). A handled signal is passed on to its process group, and the
// driver waits for it to end before it removes the files and exits with 2.
void SetRunningStage(pid_t stage);
// Around fork: signals held back, then, in the child, the original dispositions back.
void BlockSignals();
void UnblockSignals();
void RestoreSignalsInChild();

}  // namespace zembril
