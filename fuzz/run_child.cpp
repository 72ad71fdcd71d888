#include "fuzz/run_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned kSecondsPerInput = 10;
constexpr size_t kMemoryLimit = size_t(1) << 30;

// Coverage counters of the instrumented build. The child's counts are copied back to the parent
// so that libFuzzer sees what the child reached; without instrumentation these are null.
extern "C" __attribute__((weak)) uint8_t __start___sancov_cntrs[];
extern "C" __attribute__((weak)) uint8_t __stop___sancov_cntrs[];

// Sanitizer hooks, present only in sanitizer builds.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*)(void));
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*)(const volatile void *, size_t), void (*)(const volatile void *));
extern "C" __attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes();
extern "C" __attribute__((weak)) int __lsan_do_recoverable_leak_check();
extern "C" __attribute__((weak)) void __lsan_do_leak_check();
// Defined by libFuzzer only: the fuzzing programs have it, the replays do not.
extern "C" __attribute__((weak)) void __libfuzzer_is_present();
// Runs the handlers the exit would run (all of them for a null argument): the destructors of the
// static objects among them.
extern "C" int __cxa_finalize(void *);

#ifdef ZEMBRIL_FUZZ_EXIT_CHECKED
constexpr bool kCheckAfterExitHandlers = true;
#else
constexpr bool kCheckAfterExitHandlers = false;
#endif

uint8_t *shared_counters = nullptr;
bool in_child = false;

size_t CounterBytes() {
    if (!__start___sancov_cntrs || !__stop___sancov_cntrs) return 0;
    return size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
}

void SaveCounters() {
    if (shared_counters) std::memcpy(shared_counters, __start___sancov_cntrs, CounterBytes());
}

void Die() { abort(); }

void CheckAllocated(const volatile void *, size_t size) {
    static bool reported = false;
    if (reported) return;
    if (size > kMemoryLimit || __sanitizer_get_current_allocated_bytes() > kMemoryLimit) {
        reported = true;
        std::fprintf(stderr, "==fuzz== the program holds more than %zu MB\n", kMemoryLimit >> 20);
        abort();
    }
}

void NoFree(const volatile void *) {}

// In the child: limits, standard streams, then the program itself.
[[noreturn]] void RunChild(ProgramMain program, std::vector<char *> &argv, int input, int errors) {
    in_child = true;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The fuzzer's own handlers would treat the child's end as the parent's.
    for (int sig : {SIGABRT, SIGALRM, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGXFSZ}) signal(sig, SIG_DFL);
    alarm(kSecondsPerInput);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(Die);
    if (__sanitizer_install_malloc_and_free_hooks && __sanitizer_get_current_allocated_bytes) {
        __sanitizer_install_malloc_and_free_hooks(CheckAllocated, NoFree);
    } else {
        struct rlimit limit = {kMemoryLimit * 2, kMemoryLimit * 2};
        setrlimit(RLIMIT_AS, &limit);
    }
    int null = open("/dev/null", O_WRONLY);
    dup2(input, 0);
    dup2(null, 1);
    dup2(errors, 2);
    close(input);
    close(null);
    close(errors);
    std::exit(program(int(argv.size()) - 1, argv.data()));
}

int MemoryFile(const char *name) {
    int fd = memfd_create(name, 0);
    if (fd < 0) {
        std::perror("memfd_create");
        abort();
    }
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    return text;
}

}  // namespace

// The harnesses link with --wrap=exit: the child must not run the handlers the fuzzer registered
// in the parent (they report the exit as the fuzzer's own and may wait on the parent's locks).
extern "C" [[noreturn]] void __real_exit(int status);
//
// The child's end is also where its leaks are looked for (with detect_leaks=1). The programs keep
// their objects until exit, but held: from their globals, or from the frames still below the exit
// called in the middle of a parse. Only a block no pointer reaches any more is reported, the same
// blocks a leak check at the end of an ordinary run would report. That check comes after the
// destructors of the static objects, and a static list that frees its cells at the exit loses what
// they pointed to: in the replay of a harness built with ZEMBRIL_FUZZ_EXIT_CHECKED, which has no
// fuzzer's handlers, the child runs the exit's handlers and looks again. A fuzzing child looks only
// before them.
extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (!in_child) __real_exit(status);
    static bool finishing = false;
    // A destructor that exits again ends the child as it is.
    if (finishing) _exit(status);
    finishing = true;
    std::fflush(nullptr);
    SaveCounters();
    auto lost = [] {
        if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check()) {
            std::fprintf(stderr, "==fuzz== the program lost memory it had allocated\n");
            std::fflush(stderr);
            abort();
        }
    };
    lost();
    if (kCheckAfterExitHandlers && !__libfuzzer_is_present) {
        // The sanitizer's own check is one of the handlers and would end the child without naming
        // the loss: done now, when it finds what the check above found (nothing), it is not done
        // again.
        if (__lsan_do_leak_check) __lsan_do_leak_check();
        __cxa_finalize(nullptr);
        std::fflush(nullptr);
        lost();
    }
    _exit(status);
}

// Whether a message of the report starts a line with `head` and, when `text` is given, has that
// text as the next line (messages put their text on an indented line of its own).
static bool HasReportLine(const std::string &report, const std::string &head, const std::string &text) {
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (report.compare(start, head.size(), head) == 0) {
            if (text.empty()) return true;
            size_t next = end + 1, next_end = report.find('\n', next);
            if (next_end == std::string::npos) next_end = report.size();
            if (next < report.size()) {
                size_t first = report.find_first_not_of(" \t", next);
                if (first < next_end && report.compare(first, next_end - first, text) == 0) return true;
            }
        }
        start = end + 1;
    }
    return false;
}

void RunProgramOnInput(ProgramMain program, std::initializer_list<const char *> args,
                       const uint8_t *data, size_t size, const char *unfinished) {
    size_t counters = CounterBytes();
    if (counters && !shared_counters) {
        void *map = mmap(nullptr, counters, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) {
            std::perror("mmap");
            abort();
        }
        shared_counters = static_cast<uint8_t *>(map);
    }
    if (shared_counters) std::memcpy(shared_counters, __start___sancov_cntrs, counters);

    int input = MemoryFile("input");
    for (size_t done = 0; done < size;) {
        ssize_t n = write(input, data + done, size - done);
        if (n <= 0) {
            std::perror("write");
            abort();
        }
        done += size_t(n);
    }
    lseek(input, 0, SEEK_SET);
    int errors = MemoryFile("stderr");

    std::vector<std::string> words(args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        abort();
    }
    if (child == 0) RunChild(program, argv, input, errors);
    close(input);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("waitpid");
            abort();
        }
    }
    if (shared_counters) std::memcpy(__start___sancov_cntrs, shared_counters, counters);

    std::string report = ReadAll(errors);
    close(errors);
    // Bad input must never reach an internal error. The report's first line is matched, not its
    // text: a syntax error may quote that text from the input.
    const std::string name = args.begin()[0];
    bool internal = HasReportLine(report, "*** " + name + ": Internal error #", "");
    if (internal && unfinished && report.find(unfinished) != std::string::npos) internal = false;
    // Inputs of a few kilobytes never need the memory limit: running out means a declared count
    // drove the allocation (without sanitizers the limit makes the program report it). Only the
    // program's own system error counts: a syntax error may quote the words from the input.
    bool memory = HasReportLine(report, "*** " + name + ": System error #", "out of memory");
    if (WIFSIGNALED(status) || internal || memory) {
        std::fwrite(report.data(), 1, report.size(), stderr);
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "==fuzz== %s ended by signal %d (%s)\n", args.begin()[0],
                         WTERMSIG(status), strsignal(WTERMSIG(status)));
        else if (internal)
            std::fprintf(stderr, "==fuzz== %s reported an internal error\n", args.begin()[0]);
        else
            std::fprintf(stderr, "==fuzz== %s ran out of memory\n", args.begin()[0]);
        abort();
    }
}
