#include "support/run_context.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace runcontext {

namespace {

const char *const variable = "ZEMBRIL_RUN";
// The first record of every context: a file that does not begin so is none.
const char header[] = "Czembril run";

std::string Identity(const struct stat &st) { return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino); }

// The identity of the regular file name leads to, links followed; empty for any other.
std::string RegularIdentity(const char *name) {
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    return Identity(st);
}

// This program's command-line inputs, by identity.
std::unordered_map<std::string, std::string> ownInputs;

// The context, once looked for: its descriptor (-1: none), what has been read of it (whole records
// only, read once each: a run of many inputs writes many files) and where the driver's notes of
// the running program begin.
struct Context {
    bool looked = false;
    int fd = -1;
    off_t read = 0;
    off_t notes = 0;
    std::unordered_map<std::string, std::string> inputs, outputs;
    std::unordered_map<std::string, std::string> sources;  // a temporary's name: the user's files
};
Context context;

bool Write(const std::string &record) {
    const char *data = record.data();
    std::size_t left = record.size();
    while (left > 0) {
        ssize_t written = write(context.fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= std::size_t(written);
    }
    return true;
}

// The bytes of the context from offset on, whole records only.
std::string ReadFrom(off_t offset) {
    struct stat st;
    if (context.fd < 0 || fstat(context.fd, &st) != 0 || st.st_size <= offset) return std::string();
    std::string text(std::size_t(st.st_size - offset), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = pread(context.fd, &text[got], text.size() - got, offset + off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    text.resize(got);
    std::size_t end = text.rfind('\0');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

// Reads the records added since the last look.
void Refresh() {
    std::string text = ReadFrom(context.read);
    context.read += off_t(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\0', at);
        char kind = text[at];
        std::size_t space = text.find(' ', at);
        if ((kind == 'I' || kind == 'W') && space < end) {
            auto &kept = kind == 'I' ? context.inputs : context.outputs;
            kept.insert_or_assign(text.substr(at + 1, space - at - 1), text.substr(space + 1, end - space - 1));
        }
        std::size_t line = text.find('\n', at);
        if (kind == 'S' && line < end)
            context.sources.insert_or_assign(text.substr(at + 1, line - at - 1), text.substr(line + 1, end - line - 1));
        at = end + 1;
    }
}

// Whether the variable's text names a context this process holds: see the header.
int Attach(const char *text) {
    char *end;
    errno = 0;
    long fd = std::strtol(text, &end, 10);
    // Standard input, output and error are never the context: a program started with one of them
    // closed opens it on the null device first, and the driver puts the context above them.
    if (errno || end == text || *end != ':' || fd <= STDERR_FILENO || fd > 1 << 20) return -1;
    std::string identity = end + 1;
    struct stat st;
    if (fstat(int(fd), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 0 ||
        Identity(st) != identity)
        return -1;
    int flags = fcntl(int(fd), F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) != O_RDWR || !(flags & O_APPEND)) return -1;
    char first[sizeof header];
    if (pread(int(fd), first, sizeof first, 0) != off_t(sizeof first) || std::memcmp(first, header, sizeof header) != 0)
        return -1;
    return int(fd);
}

// The context of the run this process is part of, when there is one.
bool InContext() {
    if (!context.looked) {
        context.looked = true;
        const char *text = std::getenv(variable);
        if (text && *text) context.fd = Attach(text);
    }
    return context.fd >= 0;
}

}  // namespace

bool MakeRunContext(const std::string &folder, const std::vector<std::string> &inputs) {
    // Interrupting signals wait while the folder exists, so that none is left.
    sigset_t all, previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    std::string made = folder + "/zembril-run.XXXXXX";
    int fd = -1;
    if (mkdtemp(&made[0])) {
        std::string file = made + "/context";
        fd = open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd >= 0) unlink(file.c_str());
        if (fd >= 0 && fd <= STDERR_FILENO) {
            // A closed standard descriptor's number would make the context a stage's output.
            int above = fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
            close(fd);
            fd = above;
        }
        rmdir(made.c_str());
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return false;
    context.looked = true;
    context.fd = fd;
    std::string records(header, sizeof header);
    for (const std::string &input : inputs) {
        std::string identity = RegularIdentity(input.c_str());
        if (identity.empty()) continue;
        records += 'I' + identity + ' ' + input;
        records.push_back('\0');
    }
    if (!Write(records)) return false;
    setenv(variable, (std::to_string(fd) + ':' + Identity(st)).c_str(), 1);
    return true;
}

bool InRun() { return InContext(); }

void StartNotes() {
    struct stat st;
    if (InContext() && fstat(context.fd, &st) == 0) context.notes = st.st_size;
}

std::vector<std::string> Notes() {
    std::vector<std::string> notes;
    if (!InContext()) return notes;
    std::string text = ReadFrom(context.notes);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\0', at);
        std::string record = text.substr(at, end - at);
        if (!record.empty() && record[0] == 'W') {
            std::size_t space = record.find(' ');
            record = 'W' + record.substr(space == std::string::npos ? 1 : space + 1);
        }
        if (record.size() > 1 && record[0] != 'I' && record[0] != 'S') notes.push_back(record);
        at = end + 1;
    }
    return notes;
}

void KeepInput(const char *name) {
    std::string identity = RegularIdentity(name);
    if (!identity.empty()) ownInputs.insert_or_assign(identity, name);
}

Replaced WhatWritingReplaces(const char *name) {
    Replaced replaced;
    std::string identity = RegularIdentity(name);
    if (identity.empty()) return replaced;
    // The run's files first: a program's input that an earlier program of the run wrote is that
    // program's output, which the driver reports as such.
    // A file recorded counts only while its name still leads to it: a file removed since gives its
    // identity up to the next file made, which is another.
    auto still = [&](const std::unordered_map<std::string, std::string> &kept) {
        auto entry = kept.find(identity);
        return entry != kept.end() && RegularIdentity(entry->second.c_str()) == identity ? &entry->second : nullptr;
    };
    if (InContext()) {
        Refresh();
        if (const std::string *input = still(context.inputs)) return {Kept::Input, *input};
        if (const std::string *output = still(context.outputs)) return {Kept::Output, *output};
    }
    if (const std::string *own = still(ownInputs)) return {Kept::Input, *own};
    return replaced;
}

void Note(char kind, const char *name) {
    if (!InContext()) return;
    std::string record(1, kind);
    if (kind == 'W') {
        struct stat st;
        record += (stat(name, &st) == 0 ? Identity(st) : std::string("0:0")) + ' ';
    }
    record += name;
    record.push_back('\0');
    Write(record);
}

void NoteSources(const char *temporary, const std::string &sources) {
    if (!InContext()) return;
    std::string record = std::string("S") + temporary + '\n' + sources;
    record.push_back('\0');
    Write(record);
}

std::string SourcesOf(const char *name) {
    if (!InContext()) return std::string();
    Refresh();
    auto found = context.sources.find(name);
    return found == context.sources.end() ? std::string() : found->second;
}

}  // namespace runcontext
