#include "zembril/cleanup.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "zembril/messages.h"

namespace zembril {

StringStack TargetFiles;
StringStack TempFiles;

namespace {
void Fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }
}  // namespace

StringStack::~StringStack() {
    int n = count;
    count = 0;
    Fence();
    for (int i = 0; i < n; ++i) delete entries[i];
    delete[] entries;
}

void StringStack::Resize() {
    int bigger = capacity + 10;
    String **grown = new String *[bigger];
    for (int i = 0; i < count; ++i) grown[i] = entries[i];
    String *volatile *old = entries;
    Fence();
    entries = grown;  // complete before it is seen
    capacity = bigger;
    Fence();
    delete[] old;
}

void StringStack::Push(const String &s) {
    if (count == capacity) Resize();
    entries[count] = new String(s);
    Fence();  // the entry is complete before the count includes it
    count = count + 1;
}

String *StringStack::Pop() {
    if (count == 0) return nullptr;
    count = count - 1;
    Fence();
    return entries[count];
}

void StringStack::UnlinkAll() const {
    for (int i = 0; i < count; ++i) unlink(entries[i]->toCharPtr());
}

void PushTargetFile(const String &name) { TargetFiles.Push(name); }

void PopTargetFile() { delete TargetFiles.Pop(); }

void RemoveTargetFiles() {
    while (String *name = TargetFiles.Pop()) {
        RemoveFile(*name);
        delete name;
    }
}

void FreeTargetFiles() {
    while (!TargetFiles.Empty()) PopTargetFile();
}

void PushTempFile(const String &name) { TempFiles.Push(name); }

void RemoveFile(const String &name) { unlink(name.toCharPtr()); }

namespace {
void RemoveTempFiles() {
    while (String *name = TempFiles.Pop()) {
        RemoveFile(*name);
        delete name;
    }
}
}  // namespace

void CleanExit(int status) {
    BlockSignals();  // from here on the exit status is decided; the handler's data goes away
    RemoveTempFiles();
    if (status != 0) RemoveTargetFiles();
    std::exit(status);
}

void ErrorExit(int status) {
    BlockSignals();
    RemoveTempFiles();
    std::exit(status);
}

int StageExitStatus(int status) { return status > 245 ? 255 : status + 10; }

void ExitAfterStage(const String &stage, int status) {
    if (status != 0) {
        finalMessage.Arg(stage.toCharPtr()).Arg(status).Print(1);
        CleanExit(StageExitStatus(status));
    }
    CleanExit(0);
}

namespace {

// A broken pipe (the reader of the driver's messages gone) ends the run as a terminate does, its
// temporaries removed.
const int handledSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};
bool ignoredAtStart[NSIG];

// The reports are written before they are needed: a handler may only write, unlink and exit.
std::string killedReport[NSIG];
std::string outOfMemoryReport;

std::string Report(int n, long argument, bool withArgument) {
    std::ostringstream text;
    std::ostream *was = systemError.GetStream();
    systemError.SetStream(&text);
    if (withArgument) systemError.Arg(argument);
    systemError.Print(n);
    systemError.SetStream(was);
    return text.str();
}

void WriteAll(const std::string &text) {
    const char *p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(STDERR_FILENO, p, left);
        if (n <= 0) break;
        p += n;
        left -= n;
    }
}

// The stage running now (its process group has the same number); 0 between stages.
volatile sig_atomic_t runningStage = 0;

// The stage gets the signal the driver got and ends before the driver removes its files, so
// nothing keeps writing into them.
void StopRunningStage(int sig) {
    pid_t stage = runningStage;
    if (stage <= 0) return;
    kill(-stage, sig);
    kill(stage, sig);
    kill(-stage, SIGCONT);  // a stopped stage could not act on the signal
    int status;
    while (waitpid(stage, &status, 0) < 0 && errno == EINTR) {
    }
    runningStage = 0;
}

[[noreturn]] void OnSignal(int sig) {
    if (sig > 0 && sig < NSIG) WriteAll(killedReport[sig]);
    StopRunningStage(sig);
    TempFiles.UnlinkAll();
    TargetFiles.UnlinkAll();
    _exit(2);
}

[[noreturn]] void OnOutOfMemory() {
    WriteAll(outOfMemoryReport);
    TempFiles.UnlinkAll();
    _exit(1);
}

sigset_t HandledSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : handledSignals) sigaddset(&set, sig);
    return set;
}

}  // namespace

void InstallSignalHandlers() {
    outOfMemoryReport = Report(1, 0, false);
    std::set_new_handler(OnOutOfMemory);
    for (int sig : handledSignals) {
        killedReport[sig] = Report(2, sig, true);
        struct sigaction was;
        sigaction(sig, nullptr, &was);
        ignoredAtStart[sig] = was.sa_handler == SIG_IGN;
        if (ignoredAtStart[sig]) continue;
        struct sigaction act = {};
        act.sa_handler = OnSignal;
        sigfillset(&act.sa_mask);  // one clean-up at a time
        sigaction(sig, &act, nullptr);
    }
}

void SetRunningStage(pid_t stage) { runningStage = stage; }

void BlockSignals() {
    sigset_t set = HandledSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void UnblockSignals() {
    sigset_t set = HandledSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void RestoreSignalsInChild() {
    for (int sig : handledSignals) signal(sig, ignoredAtStart[sig] ? SIG_IGN : SIG_DFL);
    UnblockSignals();
}

}  // namespace zembril
