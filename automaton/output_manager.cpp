/*
 * Formats trov's messages on the error stream, stamps process times and lists the numbered message
 * texts. Fatal and internal errors flush pending output, print their text and end the process with
 * status 69, while warnings and verbose lines return to the caller. The variadic methods pass
 * their arguments on as a va_list, which Vprint prints. A shared flag records that a progress line
 * is still open, so that the next error, warning or verbose line starts on a fresh one.
 */
#include "automaton/output_manager.h"

#include <sys/times.h>
#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "automaton/information.h"
#include "automaton/object.h"
#include "automaton/options.h"

namespace trov {

namespace {

// A text's position is its TROVErrorNo value, so a new text goes in the same place as its
// enumerator. PrintCatalogue shows these numbers, so an insertion in the middle renumbers the
// texts behind it.
const char *const error_texts[] = {
    nullptr,  // numbers start at 1
    "SC file expected.",
    "Main module expected",
    "Could not redirect input from [%s]...",
    "Could not redirect output to [%s]...",
    "Output filename expected",
    "Incoherence between command-line options %s and %s: DAGs need the cache.",
    "Could not write the output...",
    "stopped after errors",
    "The circuit could not be stabilized, because of non-constructive cycles.\nRun zembril -causal to debug.\n",
    "Didn't find as many input nets as expected.",
    "Didn't find as many output nets as expected.",
    "Didn't find as many register nets as expected.",
    "Too many \"go after resets\" nets.",
    "\tUnexpected method call.\n",
    // What a hand-made net table can get wrong: no net of the module's control, or one driven by
    // nothing but constants.
    "Didn't find the K0 net (circuit termination).",
    "Didn't find the K1 net (circuit pause).",
    "Too many K0 nets (%s).",
    "Too many K1 nets (%s).",
    "Unexpected action (%d) driven by constant.",
    "Unexpected internal signal (%d) driven by constant.",
    "Unexpected test (%d) driven by constant.",
    "K0 and K1 are both true.",
    "K0 and K1 are both false.",
    "Output file is an input file: [%s]...",
};
// Catches a text added without raising Count: 24 numbers and the unused slot 0 need 25 entries.
// Two swapped texts still pass.
static_assert(std::size(error_texts) == size_t(TROVErrorNo::Count) + 1, "one number a text");

const char *const warning_texts[] = {
    nullptr,  // numbers start at 1
    "all input signals are not used.",
};
static_assert(std::size(warning_texts) == size_t(TROVWarningNo::Count) + 1, "one number a text");

// Taken once at start-up, before main.
struct ProcessClock {
    ProcessClock() {
        struct tms t;
        // times() counts from an arbitrary point, so this value has a meaning only when subtracted
        // from a later one.
        start = times(&t);
        // Scale from clock ticks to milliseconds: at 100 ticks a second it is 0.1, and 25 ticks
        // divided by 0.1 give 250 ms.
        ticksPerMillisecond = sysconf(_SC_CLK_TCK) / 1000.0;
    }
    clock_t start;
    double ticksPerMillisecond;
};
const ProcessClock processClock;

// Two libraries write to one stream here, so cerr is flushed before stdio prints and stderr after
// it, which keeps the text in call order. The va_list is used up on return; the caller may only
// end it.
void Vprint(const char *format, va_list args) {
    std::cerr.flush();
    std::vfprintf(stderr, format, args);
    std::fflush(stderr);
}

// Leaves the flag set; the callers that return to the program clear it once their own line is out.
void CloseProgressLine() {
    if (TROVOutputManager::bLastOutputOnSameLine) std::cerr << "\n";
}

void PrintPrefix(const char *mark) {
    std::cerr << mark << Information::processor_name << ": ";
    for (int i = 0; i < TROVOutputManager::iCurrentVerboseGap; ++i) std::cerr << ' ';
}

// Runs before an error message, so that normal output still held in a buffer comes out ahead of
// it.
void FlushAll() {
    DiscardOutputFile();
    std::cout.flush();
    std::fflush(stdout);
    std::cerr.flush();
    std::fflush(stderr);
}

}  // namespace

TROVProcessInfo::TROVProcessInfo() {
    struct tms t;
    clock_t now = times(&t);
    double scale = processClock.ticksPerMillisecond;
    real_ = static_cast<int>((now - processClock.start) / scale);
    // Includes child processes that have ended and been waited for, which times() counts apart
    // from the process itself.
    user_ = static_cast<int>((t.tms_utime + t.tms_cutime) / scale);
    kernel_ = static_cast<int>((t.tms_stime + t.tms_cstime) / scale);
    CheckInvariant();
}

namespace {
void PrintTable(std::ostream &out, const char *kind, const char *const *texts, size_t count) {
    out << "--------------------------------------------------\n\t\"*** " << Information::processor_name
        << " " << kind << "\"\n--------------------------------------------------\n\n";
    // Slot 0 is a null pointer, from which no std::string may be built, so the loop starts at 1.
    for (size_t n = 1; n < count; ++n) {
        out << "*** " << Information::processor_name << " " << kind << " #" << n << ": ";
        // One text a line: the line ends and tabs of a text are shown as blanks.
        std::string text = texts[n];
        // Outer white space goes, inner line ends become blanks: text 14 loses its tab and line
        // end, and text 9 keeps its two sentences on one line. Conversions such as %s are shown as
        // written.
        text.erase(0, text.find_first_not_of(" \t\r\n"));
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        for (char c : text) {
            if (c == '\r') continue;
            out << (c == '\n' || c == '\t' ? ' ' : c);
        }
        out << "\n";
    }
    out << "\n";
}
}  // namespace

void TROVOutputManager::PrintCatalogue(std::ostream &out) {
    PrintTable(out, "error", error_texts, std::size(error_texts));
    PrintTable(out, "warning", warning_texts, std::size(warning_texts));
}

// The lowest level still printed: with 1, a warning of level 0 is dropped and those of level 1 and
// above appear.
int TROVOutputManager::iWarningLevel = 1;
int TROVOutputManager::bVerboseModeEnabled = 0;
int TROVOutputManager::bLastOutputOnSameLine = 0;
// Number of blanks between the processor name and the text of a verbose line.
int TROVOutputManager::iCurrentVerboseGap = 0;

[[noreturn]] static void Fatal(const char *format, va_list args) {
    FlushAll();
    CloseProgressLine();
    std::cerr << "*** " << Information::processor_name << " error: ";
    Vprint(format, args);
    std::cerr << std::endl;
    // std::exit destroys static objects but not the locals of the functions still running, so no
    // cleanup may depend on the latter.
    std::exit(69);
}

void TROVOutputManager::FatalError(const char *format, ...) {
    va_list args;
    va_start(args, format);
    Fatal(format, args);
}

// This form has no format attribute, so the compiler does not check the arguments against the
// text: IncoherentOptions needs two strings, ActionDrivenByConstant one int, MainModuleExpected
// none.
void TROVOutputManager::FatalError(TROVErrorNo n, ...) {
    va_list args;
    va_start(args, n);
    Fatal(error_texts[int(n)], args);
}

void TROVOutputManager::InternalError(const char *format, ...) {
    FlushAll();
    CloseProgressLine();
    std::cerr << "\n\n*** " << Information::processor_name << " internal error *****\n"
              << "Internal error occured, please report bug to zembril-bugs@zembril.org, including :\n"
              << "  - details about the version of the compiler that you use (run it with -info) ;\n"
              << "  - the command-line used to launch the compiler and the appropriate source files ;\n"
              << "  - the following error message.\n"
              << "Please note that providing a minimal input file that produces this error will "
                 "result in faster bug processing...\n"
              << "Thank you for your support !\n"
              << "\n"
              << "The command-line was :\n";
    // Prints nothing while iArgCount has its start value 0, so the null strArgs is not read. Code
    // that records the command line must set both.
    for (int i = 0; i < TROVOptions::iArgCount; ++i)
        std::cerr << "\t" << TROVOptions::strArgs[i] << "\n";
    std::cerr << "\nThe internal error message is :\n";
    va_list args;
    va_start(args, format);
    Vprint(format, args);
    va_end(args);
    std::cerr << std::endl;
    std::exit(69);
}

static void WarningLine(int level, const char *format, va_list args) {
    if (TROVOutputManager::iWarningLevel > level) return;
    CloseProgressLine();
    std::cerr << "*** " << Information::processor_name << " warning: ";
    Vprint(format, args);
    std::cerr << std::endl;
    TROVOutputManager::bLastOutputOnSameLine = 0;
}

void TROVOutputManager::Warning(int level, const char *format, ...) {
    va_list args;
    va_start(args, format);
    WarningLine(level, format, args);
    va_end(args);
}

// The arguments must fit the catalogue text, as for the numbered FatalError.
void TROVOutputManager::Warning(int level, TROVWarningNo n, ...) {
    va_list args;
    va_start(args, n);
    WarningLine(level, warning_texts[int(n)], args);
    va_end(args);
}

static void VerboseLine(const char *format, va_list args) {
    CloseProgressLine();
    PrintPrefix("--- ");
    Vprint(format, args);
    std::cerr << std::endl;
    TROVOutputManager::bLastOutputOnSameLine = 0;
}

void TROVOutputManager::VerboseOutput(const char *format, ...) {
    if (!bVerboseModeEnabled) return;
    va_list args;
    va_start(args, format);
    VerboseLine(format, args);
    va_end(args);
}

void TROVOutputManager::VerboseOutput_always(const char *format, ...) {
    va_list args;
    va_start(args, format);
    VerboseLine(format, args);
    va_end(args);
}

void TROVOutputManager::VerboseOutputOnSameLine_always(const char *format, ...) {
    // The carriage return goes back to the start of the open line, so the new text is written over
    // the previous progress text.
    if (bLastOutputOnSameLine) std::cerr << "\r";
    PrintPrefix("--- ");
    va_list args;
    va_start(args, format);
    Vprint(format, args);
    va_end(args);
    std::cerr.flush();
    bLastOutputOnSameLine = 1;
    CheckInvariant();
}

void TROVOutputManager::PrintStats(const char *label, const TROVProcessInfo &a,
                                   const TROVProcessInfo &b) {
    // Absolute differences let the two stamps come in either order: 1500 ms and 250 ms print as
    // 1.250s. The line appears even when verbose mode is off.
    VerboseOutput_always("%s: real: %.3fs, user: %.3fs, kernel: %.3fs", label,
                         std::abs(a.Real() - b.Real()) / 1000.0,
                         std::abs(a.User() - b.User()) / 1000.0,
                         std::abs(a.Kernel() - b.Kernel()) / 1000.0);
}

}  // namespace trov
