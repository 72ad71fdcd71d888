/*
 * Reads the options common to the producers and keeps the list of files a run writes, so that they
 * can be unlinked, even from a signal handler. ReadProducerOptions nulls the words it takes in
 * argv and leaves the others to its caller. OpenOutputFile makes and registers a file with the
 * interrupting signals held off. The list only grows, and RemoveOutputFiles leaves its entries in
 * place, so a second call tries the same names again.
 */
#include "brame/lib/producer_files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "brame/lib/lexer.h"
#include "tessil/program.h"
#include "tessil/sform.h"

namespace brame {

bool IsOptionWord(const char *word, const char *option) { return word && !std::strcmp(word, option); }

void ReadProducerOptions(int argc, char **argv, const ProducerSettings &settings) {
    for (int i = 1; i < argc; ++i) {
        char *word = argv[i];
        if (!word) continue;
        if (tessil::StandardRequest(word)) continue;  // -version, -info and -messages end the run
        if (IsOptionWord(word, "-stat")) {
            settings.statistics = 1;
        } else if (IsOptionWord(word, "-s")) {
            settings.devNull = 1;
        } else if (IsOptionWord(word, "-v")) {
            settings.verbose = 1;
        } else if (IsOptionWord(word, "-w")) {
            settings.silenceWarnings();
        } else if (IsOptionWord(word, "-W")) {
            settings.minorWarnings = 1;
        } else if (IsOptionWord(word, "-D") || IsOptionWord(word, "-B")) {
            bool folder = IsOptionWord(word, "-D");
            if (i + 1 >= argc || !argv[i + 1]) {
                folder ? settings.missingDirName() : settings.missingBaseName();
                return;
            }
            (folder ? settings.dirName : settings.baseName) = CopyText(argv[i + 1]);
            argv[i] = argv[i + 1] = nullptr;
            ++i;
            continue;
        } else {
            continue;
        }
        argv[i] = nullptr;
    }
    // Set after the loop, so it applies only when no -B gave a name; processor "prod" yields
    // "prod_out".
    if (!settings.baseName) settings.baseName = DForm("%s_out", settings.processor);
}

namespace {

struct OutputFile {
    char *name;
    std::atomic<OutputFile *> next;
};
std::atomic<OutputFile *> first{nullptr};
// Used by the appending code only; the handler's walk starts at first and reads neither last nor
// count.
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

}  // namespace

void RegisterOutputFile(const char *name) {
    // The entry is complete, with its name copied and next null, before a store links it. A
    // handler that interrupts the append therefore walks either the old list or the new one.
    OutputFile *file = new OutputFile{CopyText(name), {nullptr}};
    if (last)
        last->next.store(file);
    else
        first.store(file);
    last = file;
    ++count;
}

void RemoveOutputFiles() {
    for (OutputFile *file = first.load(); file; file = file->next.load()) unlink(file->name);
}

int NumberOfOutputFiles() { return count; }

bool OpenOutputFile(std::ofstream &stream, const char *name, mode_t mode) {
    {
        // A signal between open and RegisterOutputFile would otherwise end the run with a file
        // made but not listed. The destructor restores the mask on the failure return too.
        HoldSignals hold;
        // The stream cannot choose the mode of a file it creates: the file is made first.
        int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, mode);
        if (fd < 0) return false;
        close(fd);
        RegisterOutputFile(name);
    }
    stream.open(name, std::ios::out | std::ios::trunc);
    return stream.is_open();
}

bool OpenOutputFileOrNull(std::ofstream &stream, const char *name, mode_t mode, bool devNull) {
    if (!devNull) return OpenOutputFile(stream, name, mode);
    // Not registered, since RemoveOutputFiles would then try to unlink the device.
    stream.open("/dev/null", std::ios::out | std::ios::trunc);
    return stream.is_open();
}

bool CloseOutputFile(std::ofstream &stream) {
    // Buffered text may reach the file only here, so a write error can first show at this point or
    // at the close; both are checked.
    stream.flush();
    bool good = !stream.fail();
    stream.close();
    return good && !stream.fail();
}

void RemoveOutputFilesOnSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Holds off the other interrupting signals while the handler runs, so one removal is not
    // interrupted by another.
    for (int s : interrupting) sigaddset(&action.sa_mask, s);
    for (int s : interrupting) sigaction(s, &action, nullptr);
}

}  // namespace brame
