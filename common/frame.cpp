#include "common/frame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "common/hooks.h"
#include "common/lexer.h"
#include "support/output_files.h"
#include "support/producer_files.h"
#include "support/run_context.h"
#include "tessil/information.h"
#include "tessil/input_file.h"
#include "tessil/sform.h"


namespace {

std::fstream *outputFile = nullptr;
const std::size_t OutputBlockSize = std::size_t(1) << 20;
std::string finalName;

}  // namespace

int CommonOptionLength(int argc, char **argv, int i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "-version") || !std::strcmp(a, "-info") || !std::strcmp(a, "-messages") ||
        !std::strcmp(a, "-stat") || !std::strcmp(a, "-s") || !std::strcmp(a, "-v") || !std::strcmp(a, "-w") ||
        !std::strcmp(a, "-W"))
        return 1;
    if (!std::strcmp(a, "-D") || !std::strcmp(a, "-B")) return i + 1 < argc ? 2 : 1;
    return 0;
}

void WarnUnknownOptions(int argc, char **argv, const std::vector<const char *> &unknown) {
    for (int i = 1; i < argc; i += std::max(CommonOptionLength(argc, argv, i), 1))
        if (!std::strcmp(argv[i], "-w")) return;
    for (const char *word : unknown) UnknownOption_Warn(word);
}

// A repeated -D or -B replaces the earlier text; a folder in -B goes with -D (support/producer_files.h).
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
    if (settings.hasBaseName && !brame::PlaceBaseName(settings.dirName, settings.baseName)) BadOptionB_Syst();
}

static void OutOfStore() { outOfStore_Syst(); }

void CommonMain(int argc, char **argv, const char *processorName, const char *format, FrameSettings &settings) {
    std::set_new_handler(OutOfStore);
    Information::SetProcessorInformation(processorName, format);
    CommonOptionAnalysis(argc, argv, settings);
    // The files named on the command line are the program's inputs: its output replaces none.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) ++i;
        else if (argv[i][0] != '-') runcontext::KeepInput(argv[i]);
    }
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
    // Written as every program of the chain writes a user's file: a fresh temporary beside the final
    // file (beside the file a link leads to) that takes its place at the end; a device or pipe is
    // written in place. Interrupting signals remove the temporary; a write past the file-size limit
    // or into a closed pipe fails and is reported.
    brame::RemoveOutputFilesOnSignals();
    if (settings.devNull) {
        outputFile->open(finalName, std::ios::out);
    } else if (const char *name = brame::MakeOutputFile(finalName.c_str(), 0664)) {
        outputFile->open(name, std::ios::out);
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
    if (!good || brame::CommitOutputFiles()) {
        DiscardMainOutputFile();
        return false;
    }
    return true;
}

void DiscardMainOutputFile() {
    if (outputFile && outputFile->is_open()) outputFile->close();
    brame::RemoveOutputFiles();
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
