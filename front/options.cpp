/*
 * Turns the command line into global flags and a list of source files that the rest of the program
 * reads. ParseOptions first takes in every word, then checks and adjusts combinations, so the
 * order of the options seldom matters. SetTcStreams turns the finished flags into message streams
 * and so must run after it.
 */
#include "front/options.h"

#include <cstring>
#include <iostream>
#include <string>

#include "front/messages.h"
#include "front/tree.h"
#include "tessil/program.h"

int ic8_mode = 1;
int v3_mode = 0;
int weakdog_mode = 0;
int shared_var = 0;
// Set by -p1 or -noic8, but cleared after the loop whenever ic8 mode is on, so -p1 counts only
// together with -noic8.
int unary_parallel_on_signal_decl = 0;
int silent_mode = 0;
int time_statistics_mode = 0;
int verbose_mode = 0;
int warning_mode = 1;
int minor_warning_mode = 0;
// Doubles as the "already given" mark that TakeArgument checks for -main.
int main_mode = 0;
int BaseNameSpecified = 0;
int DirectoryNameSpecified = 0;

// Holds argv's own pointers, not copies.
std::vector<const char *> InputFileList;

// An option followed by one word, accepted once.
static const char *TakeArgument(int argc, char **argv, int &i, int &given, const char *option) {
    if (given) GiveUsage((std::string("option ") + option + " should be specified only once").c_str());
    if (i + 1 >= argc) GiveUsage((std::string("option ") + option + " takes an argument").c_str());
    given = 1;
    // Moves the caller's loop index too: for "-main m a", i goes from 1 to 2, and the loop resumes
    // at "a".
    return argv[++i];
}

void ParseOptions(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const char *word = argv[i];
        if (word[0] != '-') {
            InputFileList.push_back(word);
            continue;
        }
        // The empty branch is deliberate: the call itself does the work.
        if (tessil::StandardRequest(word)) {
        } else if (std::strcmp(word, "-main") == 0) {
            Module::SetMainModule(TakeArgument(argc, argv, i, main_mode, "-main"));
        } else if (std::strcmp(word, "-ic8") == 0) {
            ic8_mode = 1;  // the default, as the usage text lists it
        } else if (std::strcmp(word, "-noic8") == 0) {
            ic8_mode = 0;
            unary_parallel_on_signal_decl = 1;
        } else if (std::strcmp(word, "-stat") == 0) {
            time_statistics_mode = 1;
        } else if (std::strcmp(word, "-v") == 0) {
            verbose_mode = 1;
        } else if (std::strcmp(word, "-w") == 0) {
            warning_mode = 0;
        } else if (std::strcmp(word, "-weakdog") == 0) {
            weakdog_mode = 1;
        } else if (std::strcmp(word, "-W") == 0) {
            minor_warning_mode = 1;
        } else if (std::strcmp(word, "-col") == 0) {
            ObsoleteOptionWarning(word);
        } else if (std::strcmp(word, "-p1") == 0) {
            unary_parallel_on_signal_decl = 1;
        } else if (std::strcmp(word, "-s") == 0) {
            silent_mode = 1;
        } else if (std::strcmp(word, "-v3") == 0) {
            v3_mode = 1;
        } else if (std::strcmp(word, "-shared_var") == 0) {
            shared_var = 1;
        } else if (std::strcmp(word, "-B") == 0) {
            // Consuming the word here keeps it from being listed as an input file.
            TakeArgument(argc, argv, i, BaseNameSpecified, "-B");
        } else if (std::strcmp(word, "-D") == 0) {
            TakeArgument(argc, argv, i, DirectoryNameSpecified, "-D");
        } else if (std::strcmp(word, "-debug") == 0 || std::strcmp(word, "-cpp") == 0 ||
                   std::strcmp(word, "-oldcausality") == 0) {
            // Accepted for old command lines; no effect.
        } else {
            GiveUsage((std::string("unknown option: ") + word).c_str());
        }
    }
    // As ic8 is the default, -v3 alone ends here.
    if (v3_mode && ic8_mode) GiveUsage("-v3 option requires -noic8");
    if (ic8_mode) unary_parallel_on_signal_decl = 0;
    if (weakdog_mode && !ic8_mode) GiveUsage("incompatible -weakdog and -noic8 options");
    // Without ic8, -main is dropped silently and the module name already stored is withdrawn.
    if (main_mode && !ic8_mode) {
        main_mode = 0;
        Module::SetMainModule(nullptr);
    }
}

void SetTcStreams() {
    // -w overrides -W, in whichever order they came.
    front::minor_warning.SetStream(minor_warning_mode && warning_mode ? &std::cerr : nullptr);
    front::warning.SetStream(warning_mode ? &std::cerr : nullptr);
    front::verbose.SetStream(verbose_mode ? &std::cerr : nullptr);
}
