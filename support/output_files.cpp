#include "support/output_files.h"

#include "support/run_context.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace brame {

namespace {

// A name kept for the life of the run (a signal handler may read it at any moment).
char *CopyText(const char *text) {
    std::size_t length = std::strlen(text);
    char *copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// A file of the run. A made file is written under its temporary name, beside the final one, and
// takes the final name only when the run succeeds; an announced file (made later by another
// program) is only listed.
struct OutputFile {
    char *name;
    char *target;                 // the file name leads to, links followed: the temporary's new name
    char *temporary;              // null for an announced file; kept (and reachable) for the run
    std::atomic<bool> pending;    // the temporary is there, neither renamed nor removed
    mode_t mode;
    std::atomic<OutputFile *> next;
    // Where the file goes and the file it replaces, as it was when made: two outputs of one
    // program must stay apart (see MeetsOwnOutput).
    std::string place;
    std::string identity;
};
std::atomic<OutputFile *> first{nullptr};
OutputFile *last = nullptr;
// No file before this one is pending: a file once renamed or removed stays so, so that a program
// that makes many files one after another (the driver's kept outputs) looks at the new ones only.
OutputFile *firstPending = nullptr;
int count = 0;

// The first pending file, or null.
OutputFile *FirstPending() {
    if (!firstPending) firstPending = first.load();
    while (firstPending && !firstPending->pending.load()) {
        OutputFile *next = firstPending->next.load();
        if (!next) break;
        firstPending = next;
    }
    return firstPending && firstPending->pending.load() ? firstPending : nullptr;
}

extern "C" void OnSignal(int) {
    // unlink and _exit only: both may run inside a handler.
    RemoveOutputFiles();
    _exit(2);
}

const int interrupting[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The interrupting signals held off for the life of the object.
class HoldSignals {
public:
    HoldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : interrupting) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &previous);
    }
    ~HoldSignals() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

private:
    sigset_t previous;
};

void Append(const char *name, const char *target, char *temporary, mode_t mode, const std::string &place = {},
            const std::string &identity = {}) {
    OutputFile *file = new OutputFile{
        CopyText(name), CopyText(target), temporary, {temporary != nullptr}, mode, {nullptr}, place, identity};
    if (last)
        last->next.store(file);
    else
        first.store(file);
    last = file;
    ++count;
}

// The file that writing name reaches: name, or the file its symbolic link leads to, link after link
// (a relative link read from the link's folder). False for a loop of links, which no writing passes.
bool FollowLinks(const char *name, std::string &target) {
    target = name;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char text[PATH_MAX];
        ssize_t length = readlink(target.c_str(), text, sizeof text - 1);
        if (length <= 0) return false;
        text[length] = 0;
        std::size_t slash = target.rfind('/');
        if (text[0] == '/' || slash == std::string::npos) target = text;
        else target = target.substr(0, slash + 1) + text;
    }
    return false;
}

// "dir/.name.<pid>.<n>.tmp" beside "dir/name", made new (mode 0600) so that nobody else's file is
// taken; null when none can be made. The name is cut so that the temporary's fits wherever name's
// does; two names cut alike differ by <n>.
char *MakeTemporary(const std::string &name) {
    std::size_t slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tail = "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
        std::size_t room = NAME_MAX - 1 - tail.size();
        std::string temporary = folder + "." + stem.substr(0, room) + tail;
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            close(fd);
            return CopyText(temporary.c_str());
        }
        if (errno != EEXIST) break;
    }
    return nullptr;
}

// A device, a pipe or a socket (or a link to one) is written in place: it cannot be replaced.
bool IsSpecialFile(const char *name) {
    struct stat st;
    return stat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

std::string refusedInput;
bool refused = false;
const char *metOutput = nullptr;

// The identity of the regular file name leads to, links followed; empty for any other.
std::string RegularIdentity(const char *name) {
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino);
}

// Whether writing name would put the file where another output of this program, not yet in place,
// goes (one name, a link to it, a dangling one included), or replace the file that one replaces (a
// hard link): the later would take the earlier's place and the earlier would be lost. If so, the
// run's context is told as of two writers' outputs ('O') and errno is EEXIST.
bool MeetsOwnOutput(const char *name, const std::string &place, const std::string &identity) {
    for (OutputFile *file = FirstPending(); file; file = file->next.load()) {
        if (!file->pending.load()) continue;
        if ((!place.empty() && place == file->place) || (!identity.empty() && identity == file->identity)) {
            metOutput = file->name;
            runcontext::Note('O', name);
            errno = EEXIST;
            return true;
        }
    }
    return false;
}

// Whether writing name would replace a kept file; if so, the run's context is told (kind 'R' an
// input, 'O' another writer's output) and errno is EEXIST.
bool Refused(const char *name) {
    runcontext::Replaced replaced = runcontext::WhatWritingReplaces(name);
    refused = replaced.kept == runcontext::Kept::Input;
    if (refused) refusedInput = replaced.name;
    if (replaced.kept == runcontext::Kept::Nothing) return false;
    runcontext::Note(refused ? 'R' : 'O', name);
    errno = EEXIST;
    return true;
}

}  // namespace

std::string WrittenPlace(const char *name) {
    std::string target;
    if (!FollowLinks(name, target)) return std::string();
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return std::string();
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + '/' + target.substr(slash + 1);
}

const char *RefusedInput() { return refused ? refusedInput.c_str() : nullptr; }

const char *MetOutput() { return metOutput; }

void RegisterOutputFile(const char *name) { Append(name, name, nullptr, 0); }

void RemoveOutputFiles() {
    for (OutputFile *file = first.load(); file; file = file->next.load())
        if (file->pending.exchange(false)) unlink(file->temporary);
}

int NumberOfOutputFiles() { return count; }

const char *MakeOutputFile(const char *name, mode_t mode) {
    metOutput = nullptr;
    if (Refused(name)) return nullptr;
    if (IsSpecialFile(name)) {
        runcontext::Note('W', name);
        return name;
    }
    std::string target;
    if (!FollowLinks(name, target)) return nullptr;
    std::string place = WrittenPlace(name), identity = RegularIdentity(name);
    if (MeetsOwnOutput(name, place, identity)) return nullptr;
    HoldSignals hold;
    char *made = MakeTemporary(target);
    if (made) Append(name, target.c_str(), made, mode, place, identity);
    return made;
}

bool OpenOutputFile(std::ofstream &stream, const char *name, mode_t mode) {
    const char *target = MakeOutputFile(name, mode);
    if (!target) return false;
    stream.open(target, std::ios::out | std::ios::trunc);
    return stream.is_open();
}

bool OpenOutputFileOrNull(std::ofstream &stream, const char *name, mode_t mode, bool devNull) {
    if (!devNull) return OpenOutputFile(stream, name, mode);
    stream.open("/dev/null", std::ios::out | std::ios::trunc);
    return stream.is_open();
}

bool CloseOutputFile(std::ofstream &stream) {
    stream.flush();
    bool good = !stream.fail();
    stream.close();
    return good && !stream.fail();
}

const char *CommitOutputFiles() {
    HoldSignals hold;
    mode_t mask = umask(0);
    umask(mask);
    // An input named later than the output (or a file another writer put in place meanwhile).
    OutputFile *pending = FirstPending();
    for (OutputFile *file = pending; file; file = file->next.load())
        if (file->pending.load() && Refused(file->name)) return file->name;
    for (OutputFile *file = pending; file; file = file->next.load()) {
        if (!file->pending.load()) continue;
        char *temporary = file->temporary;
        if (chmod(temporary, file->mode & ~mask) != 0 || rename(temporary, file->target) != 0) return file->name;
        file->pending.store(false);
        runcontext::Note('W', file->name);
    }
    return nullptr;
}

void RemoveOutputFilesOnSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : interrupting) sigaddset(&action.sa_mask, s);
    for (int s : interrupting) {
        // A signal the caller ignores (a hang-up under nohup) stays ignored.
        struct sigaction was;
        if (sigaction(s, nullptr, &was) == 0 && !(was.sa_flags & SA_SIGINFO) && was.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
    // A write past the file-size limit (EFBIG) or into a pipe whose reader has gone (EPIPE) fails
    // like any other: the run reports it and removes its files instead of being killed with them.
    signal(SIGXFSZ, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace brame
