/*
 * Keeps the program-wide settings and fills them from the command line. AnalyzeCommandLine walks
 * the words after the program name: one that starts with a dash goes to AnalyzeOption, which
 * answers the index to go on from, and the others are queued in order as input files. The last two
 * functions check standard input or reopen it on a named file.
 */
#include "tolk/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <sys/stat.h>

#include "tessil/input_file.h"
#include "tessil/program.h"
#include "tolk/hash_table.h"
#include "tolk/messages.h"

namespace tolk {

int ParseOnly = 0;
int SilentFlag = 0;
int Statistics = 0;
int NoWarning = 0;
int MinorWarning = 0;
int VerboseFlag = 0;
int DebugLevel = 0;
int TraceLevel = 0;
slist MainModuleList;
slist InputFileList;
const char *CodeFileName = "stdin";
int LineNumber = 1;

namespace {

const int AllTraceClasses = 63;

// Each known letter sets its class; an empty text selects every class.
int TraceLetters(const char *letters) {
    // A bare "-i" leaves an empty text and gives 63, while "-itk" gives 1 | 32 = 33; a letter not
    // listed adds nothing.
    if (*letters == '\0')
        return AllTraceClasses;
    int mask = 0;
    for (const char *p = letters; *p; p++) {
        switch (*p) {
        case 't': mask |= TypeTrace; break;
        case 'f': mask |= FunctionTrace; break;
        case 'p': mask |= ProcedureTrace; break;
        case 'c': mask |= ConstantTrace; break;
        case 's': mask |= SignalTrace; break;
        case 'k': mask |= TaskTrace; break;
        default: break;
        }
    }
    return mask;
}

void UnknownOption(const char *word) {
    error.Arg(word + 1).Print(ErrorNo::UnknownOption);
}

}  // namespace

void AnalyzeCommandLine(int argc, char **argv) {
    int i = 1;
    while (i < argc) {
        if (argv[i][0] == '-')
            i = AnalyzeOption(argc, argv, i);
        else
            InputFileList.append(argv[i++]);
    }
}

int AnalyzeOption(int argc, char **argv, int i) {
    const char *word = argv[i];
    if (tessil::StandardRequest(word))
        return i + 1;
    switch (word[1]) {
    case 'v':
        if (strcmp(word, "-v") == 0) {
            VerboseFlag = 1;
            verbose.SetStream(&std::cerr);
        } else {
            // The -v, -i and -R words add to one mask: "-vt" followed by "-Rs" leaves 1 | 16 = 17.
            TraceLevel |= TraceLetters(word + 2);
        }
        break;
    case 'i':
        TraceLevel |= TraceLetters(word + 2);
        break;
    case 'R':
        TraceLevel |= TraceLetters(word + 2);
        break;
    case 'd':
        DebugLevel = atoi(word + 2);
        // atoi gives 0 for a bare "-d" as well as for "-d0"; both become -1, so a -d word leaves
        // the level nonzero.
        if (DebugLevel == 0)
            DebugLevel = -1;
        break;
    case 's':
        if (strcmp(word, "-s") == 0)
            SilentFlag = 1;
        else if (strcmp(word, "-stat") == 0)
            Statistics = 1;
        break;
    case 'm':
        if (strcmp(word, "-main") == 0) {
            if (i + 1 < argc) {
                MainModuleList.append(SaveIdentifier(argv[i + 1]));
                // Steps over the module name too, or the caller's loop would queue it as an input
                // file: with "-main" at 1, reading goes on at 3.
                return i + 2;
            }
            // "-main" as the last word names no module: it is ignored.
        }
        break;
    case 'p':
        if (strcmp(word, "-parseonly") == 0)
            ParseOnly = 1;
        break;
    case 'w':
        NoWarning = 1;
        break;
    case 'W':
        MinorWarning = 1;
        break;
    default:
        UnknownOption(word);
        break;
    }
    return i + 1;
}

void RequireReadableStdin() {
    if (!ReadableInput(fileno(stdin)))
        systemError.Arg(CodeFileName).Print(SystemErrorNo::CannotOpenInputFile);
}

const char *RedirectInput(const char *name) {
    if (name == nullptr || *name == '\0') {
        systemError.Print(SystemErrorNo::CannotReopenInput);
        return name;
    }
    // The order matters: the descriptor of stdin is looked at only once freopen has succeeded.
    if (freopen(name, "r", stdin) == nullptr || !ReadableInput(fileno(stdin)))
        systemError.Arg(name).Print(SystemErrorNo::CannotOpenInputFile);
    return name;
}

}  // namespace tolk
