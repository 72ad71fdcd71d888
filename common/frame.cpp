#include "common/frame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "common/hooks.h"
#include "common/lexer.h"
#include "support/output_files.h"
#include "tessil/information.h"
#include "tessil/input_file.h"
#include "tessil/sform.h"


namespace {

std::fstream *outputFile = nullptr;
const std::size_t OutputBlockSize = std::size_t(1) << 20;
std::string finalName;
std::string targetName;     // finalName, or the file it leads to when it is a link
std::string temporaryName;  // empty when the output is the null device or already final

// The temporary file's name while it exists, for the signal handlers: an interrupted run leaves no
// partial file behind. The text is a copy of its own, never changed while it is pointed to.
char *volatile pendingTemporary = nullptr;
const int ending_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

void RemoveTemporaryAndDie(int sig) {
    if (char *name = pendingTemporary) unlink(name);
    std::signal(sig, SIG_DFL);
    raise(sig);
}

void WatchTemporary(const std::string &name) {
    char *copy = new char[name.size() + 1];
    std::memcpy(copy, name.c_str(), name.size() + 1);
    pendingTemporary = copy;
    for (int sig : ending_signals) {
        struct sigaction now = {}, before = {};
        // A signal the caller chose to ignore (a run in the background of a shell) stays ignored.
        if (sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        now.sa_handler = RemoveTemporaryAndDie;
        sigemptyset(&now.sa_mask);
        sigaction(sig, &now, nullptr);
    }
}

void ForgetTemporary() {
    char *name = pendingTemporary;
    pendingTemporary = nullptr;
    delete[] name;
}

}  // namespace

int CommonOptionLength(int argc, char **argv, int i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "-version") || !std::strcmp(a, "-info") || !std::strcmp(a, "-messages") ||
        !std::strcmp(a, "-stat") || !std::strcmp(a, "-s") || !std::strcmp(a, "-v"))
        return 1;
    if (!std::strcmp(a, "-D") || !std::strcmp(a, "-B")) return i + 1 < argc ? 2 : 1;
    return 0;
}

// A repeated -D or -B replaces the earlier text.
void CommonOptionAnalysis(int argc, char **argv, FrameSettings &settings) {
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (!std::strcmp(a, "-version")) {
            Information::DisplayVersion();
            std::exit(0);
        } else if (!std::strcmp(a, "-info")) {
            Information::DisplayInfo();
            std::exit(0);
        } else if (!std::strcmp(a, "-messages")) {
            PrintAllMessages(std::cout);
            std::cout.flush();
            std::exit(std::cout ? 0 : 1);
        } else if (!std::strcmp(a, "-stat")) {
            settings.statistics = true;
        } else if (!std::strcmp(a, "-s")) {
            settings.devNull = true;
        } else if (!std::strcmp(a, "-v")) {
            settings.verbose = true;
        } else if (!std::strcmp(a, "-D")) {
            if (i + 1 >= argc) BadOptionD_Syst();
            else settings.dirName = argv[++i];
        } else if (!std::strcmp(a, "-B")) {
            if (i + 1 >= argc) {
                BadOptionB_Syst();
            } else {
                settings.baseName = argv[++i];
                settings.hasBaseName = true;
            }
        }
    }
}

static void OutOfStore() { outOfStore_Syst(); }

void CommonMain(int argc, char **argv, const char *processorName, const char *format, FrameSettings &settings) {
    std::set_new_handler(OutOfStore);
    Information::SetProcessorInformation(processorName, format);
    CommonOptionAnalysis(argc, argv, settings);
    InitializeLexicalAnalyzer();
}

const char *DevNullName() { return "/dev/null"; }

char *DefaultBaseName(const char *processorName) { return DForm("%s_out", processorName); }

char *StandardOutputFileName(const char *dir, const char *base, const char *suffix) {
    return DForm("%s/%s.%s", dir, base, suffix);
}

std::ostream &OpenMainOutputFile(FrameSettings &settings) {
    if (!settings.hasBaseName) {
        settings.baseName = DefaultBaseName(Information::ProcessorName());
        settings.hasBaseName = true;
    }
    const char *dir = settings.dirName.c_str(), *base = settings.baseName.c_str(), *suffix = settings.suffix.c_str();
    finalName = settings.devNull ? DevNullName() : StandardOutputFileName(dir, base, suffix);
    outputFile = new std::fstream;
    // The C of a large module is hundreds of megabytes: written out a megabyte at a time rather than
    // in the few kilobytes of the file's own buffer. Given before the file is opened, as it must be;
    // the block lives as long as the stream, which lives for the run.
    outputFile->rdbuf()->pubsetbuf(new char[OutputBlockSize], std::streamsize(OutputBlockSize));
    if (settings.devNull) {
        outputFile->open(finalName, std::ios::out);
    } else {
        // A fresh file of our own beside the final one (beside the file it leads to when it is a
        // link); its mode becomes the usual one at the end.
        if (!brame::MakeTemporaryBeside(finalName.c_str(), targetName, temporaryName)) temporaryName.clear();
        if (!temporaryName.empty()) {
            WatchTemporary(temporaryName);
            outputFile->open(temporaryName, std::ios::in | std::ios::out);
        }
    }
    if (!outputFile->is_open() || outputFile->fail()) {
        DiscardMainOutputFile();
        CannotOpenOutputFile_Syst(finalName.c_str());
    }
    return *outputFile;
}

const char *MainOutputFileName() { return finalName.c_str(); }

bool CloseMainOutputFile() {
    if (!outputFile) return true;
    outputFile->flush();
    bool good = !outputFile->fail();
    outputFile->close();
    good = good && !outputFile->fail();
    if (temporaryName.empty()) return good;
    if (!good) {
        DiscardMainOutputFile();
        return false;
    }
    mode_t mask = umask(0);
    umask(mask);
    if (chmod(temporaryName.c_str(), 0664 & ~mask) != 0 || rename(temporaryName.c_str(), targetName.c_str()) != 0) {
        DiscardMainOutputFile();
        return false;
    }
    ForgetTemporary();
    temporaryName.clear();
    return true;
}

void DiscardMainOutputFile() {
    if (temporaryName.empty()) return;
    if (outputFile && outputFile->is_open()) outputFile->close();
    unlink(temporaryName.c_str());
    ForgetTemporary();
    temporaryName.clear();
}

FILE *OpenInputChannel(const char *fileName) {
    if (!fileName) {
        if (ReadableInput(fileno(stdin))) return stdin;
        CannotOpenInputFile_Syst("stdin");
        return nullptr;
    }
    FILE *input = std::fopen(fileName, "r");
    if (!input || !ReadableInput(fileno(input))) {
        if (input) std::fclose(input);
        CannotOpenInputFile_Syst(fileName);
        return nullptr;
    }
    return input;
}

void CloseInputChannel(FILE *input) {
    if (input && input != stdin) std::fclose(input);
}

void InitStatistics() {}
void PrintStatistics() {}
void PrintMemStats() {}

void newline(std::ostream &os, int n) {
    for (int i = 0; i < n; ++i) os << '\n';
}

void PrintText(std::ostream &os, const char *const *lines) {
    for (; *lines; ++lines) {
        os << *lines;
        newline(os);
    }
}

const char *CommonLibInfo() { return "common (p48)"; }
