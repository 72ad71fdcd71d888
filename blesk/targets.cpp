#include "blesk/targets.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "blesk/messages.h"
#include "blesk/settings.h"
#include "blesk/names.h"

namespace blesk {

namespace {

// The targets, linked in the order registered. A cell is complete before it is linked, and cells
// are never freed, so the signal handler may walk the list at any moment.
struct Target {
    char *name;
    std::atomic<Target *> next;
};
std::atomic<Target *> first{nullptr};
Target *last = nullptr;
int count = 0;

mode_t creationMode = 0;
bool modeKnown = false;

mode_t CreationMode() {
    if (!modeKnown) {
        mode_t mask = umask(0);
        umask(mask);
        creationMode = 0666 & ~mask;
        modeKnown = true;
    }
    return creationMode;
}

void RemoveTargets() {
    for (Target *t = first.load(); t; t = t->next.load()) unlink(t->name);
}

extern "C" void OnSignal(int) {
    // unlink and _exit only: both may run inside a handler.
    RemoveTargets();
    _exit(2);
}

// Signals held off while a file is created and registered, so that none is left unregistered.
class HoldSignals {
public:
    HoldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &previous);
    }
    ~HoldSignals() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

private:
    sigset_t previous;
};

}  // namespace

void AddTarget(const char *name) {
    if (DevNull) return;
    std::size_t length = std::strlen(name);
    Target *t = new Target{new char[length + 1], {nullptr}};
    std::memcpy(t->name, name, length + 1);
    if (last) last->next.store(t);
    else first.store(t);
    last = t;
    ++count;
}

int NumberOfTargets() { return count; }

void CleanupFiles() {
    if (DevNull) return;
    RemoveTargets();
}

std::ofstream &OpenAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    if (DevNull) {
        stream.open("/dev/null");
        if (!stream.is_open()) CannotOpenOutputFile_Syst(name);
        return stream;
    }
    HoldSignals hold;
    // Created with the mode first, then opened by the stream, truncating.
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, CreationMode());
    if (fd < 0) CannotOpenOutputFile_Syst(name);
    close(fd);
    AddTarget(name);
    stream.open(name, std::ios::out | std::ios::trunc);
    if (!stream.is_open()) CannotOpenOutputFile_Syst(name);
    return stream;
}

std::ofstream *OpenAuxiliaryOutputFile(const char *name) {
    auto *stream = new std::ofstream;
    OpenAuxiliaryOutputFile(*stream, name);
    return stream;
}

void CloseAuxiliaryOutputFile(std::ofstream &stream, const char *name) {
    stream.flush();
    bool good = !stream.fail();
    stream.close();
    if (!good || stream.fail()) CannotWriteOutputFile_Syst(name);
}

const char *MainOutputFileName() {
    if (DevNull) return "/dev/null";
    return Form("%s/%s.%s", DirName, BaseName, SuffixName);
}

void InstallSignalHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&action.sa_mask, s);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaction(s, &action, nullptr);
}

}  // namespace blesk
