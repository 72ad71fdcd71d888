#include "support/output_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_set>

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
};
std::atomic<OutputFile *> first{nullptr};
OutputFile *last = nullptr;
int count = 0;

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

void Append(const char *name, const char *target, char *temporary, mode_t mode) {
    OutputFile *file =
        new OutputFile{CopyText(name), CopyText(target), temporary, {temporary != nullptr}, mode, {nullptr}};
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

const char *const inputsVariable = "ZEMBRIL_RUN_INPUTS";
const char *const noteVariable = "ZEMBRIL_OUTPUT_NOTE";

// One record to the driver's note, when there is one; a note that cannot be written tells nothing.
void Note(char kind, const char *name) {
    const char *note = std::getenv(noteVariable);
    if (!note || !*note) return;
    std::string record = kind + std::string(name);
    record.push_back('\0');
    int fd = open(note, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    ssize_t written = write(fd, record.data(), record.size());
    (void)written;
    close(fd);
}

}  // namespace

void ShareRunInputs(const std::vector<std::string> &inputs, const std::string &note) {
    std::string identities;
    for (const std::string &input : inputs) {
        struct stat st;
        if (stat(input.c_str(), &st) != 0) continue;
        if (!identities.empty()) identities += ' ';
        identities += std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino);
    }
    setenv(inputsVariable, identities.c_str(), 1);
    setenv(noteVariable, note.c_str(), 1);
}

bool UnderDriver() {
    const char *note = std::getenv(noteVariable);
    return note && *note;
}

bool IsRunInput(const char *name) {
    const char *identities = std::getenv(inputsVariable);
    struct stat st;
    if (!identities || !*identities || stat(name, &st) != 0) return false;
    // Read once per value of the variable: a run with many inputs writes many files.
    static std::string read;
    static std::unordered_set<std::string> inputs;
    if (read != identities) {
        read = identities;
        inputs.clear();
        std::istringstream words(read);
        for (std::string word; words >> word;) inputs.insert(word);
    }
    return inputs.count(std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino)) > 0;
}

std::vector<std::string> ReadOutputNote(const std::string &note) {
    std::vector<std::string> records;
    std::ifstream in(note, std::ios::binary);
    for (std::string record; std::getline(in, record, '\0');)
        if (!record.empty()) records.push_back(record);
    return records;
}

void RegisterOutputFile(const char *name) { Append(name, name, nullptr, 0); }

void RemoveOutputFiles() {
    for (OutputFile *file = first.load(); file; file = file->next.load())
        if (file->pending.exchange(false)) unlink(file->temporary);
}

int NumberOfOutputFiles() { return count; }

const char *MakeOutputFile(const char *name, mode_t mode) {
    if (IsRunInput(name)) {
        Note('R', name);
        errno = EEXIST;
        return nullptr;
    }
    if (IsSpecialFile(name)) {
        Note('W', name);
        return name;
    }
    std::string target;
    if (!FollowLinks(name, target)) return nullptr;
    HoldSignals hold;
    char *made = MakeTemporary(target);
    if (made) Append(name, target.c_str(), made, mode);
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
    for (OutputFile *file = first.load(); file; file = file->next.load()) {
        if (!file->pending.load()) continue;
        char *temporary = file->temporary;
        if (chmod(temporary, file->mode & ~mask) != 0 || rename(temporary, file->target) != 0) return file->name;
        file->pending.store(false);
        Note('W', file->name);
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
