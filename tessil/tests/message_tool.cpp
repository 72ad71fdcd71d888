// Prints messages of one package built from the command line, as a program of the chain would.
//
//   tessil_message_tool PROCESSOR LEVEL TEXT... -- ACTION...
//
// The texts (in order, "-" for a missing one) form the package's table; the package prints on
// standard error. Actions, run in order:
//   -arg TEXT  -num N  -list TEXT  -newlist      add arguments
//   -loc FILE LINE  -locc FILE LINE COL         add locator lines
//   -trail FILE LINE COL NAME INSTANCE          add a trailing line
//   -as PROCESSOR                               ChangeProcessorName
//   -silent                                     SetStream(null)
//   -print N                                    Print(N); the hook writes "(hook)" on standard output
//   -messages                                   PrintAllMessages on standard error
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "tessil/message.h"

static void Hook() { std::cout << "(hook)" << std::endl; }

static int Usage() {
    fprintf(stderr, "usage: tessil_message_tool PROCESSOR LEVEL TEXT... -- ACTION...\n");
    return 1;
}

int main(int argc, char **argv) {
    if (argc < 3) return Usage();
    int processor = atoi(argv[1]);
    int level = atoi(argv[2]);
    if (level < 0 || level >= MessageLevelCount) return Usage();
    std::vector<const char *> texts;
    int i = 3;
    for (; i < argc && strcmp(argv[i], "--"); ++i) texts.push_back(strcmp(argv[i], "-") ? argv[i] : "");
    texts.push_back(nullptr);
    if (i == argc) return Usage();
    Message package(processor, level, texts.data(), Hook);
    for (++i; i < argc; ++i) {
        const char *action = argv[i];
        int left = argc - i - 1;
        if (!strcmp(action, "-arg") && left >= 1) {
            package.Arg(argv[++i]);
        } else if (!strcmp(action, "-num") && left >= 1) {
            package.Arg(strtol(argv[++i], nullptr, 10));
        } else if (!strcmp(action, "-list") && left >= 1) {
            package.AddListArg(argv[++i]);
        } else if (!strcmp(action, "-newlist")) {
            package.NewListArg();
        } else if (!strcmp(action, "-loc") && left >= 2) {
            package.FileLine(argv[i + 1], atoi(argv[i + 2]));
            i += 2;
        } else if (!strcmp(action, "-locc") && left >= 3) {
            package.FileLineColumn(argv[i + 1], atoi(argv[i + 2]), atoi(argv[i + 3]));
            i += 3;
        } else if (!strcmp(action, "-trail") && left >= 5) {
            package.FileLineColumnInstance2(argv[i + 1], atoi(argv[i + 2]), atoi(argv[i + 3]),
                                            argv[i + 4], atoi(argv[i + 5]));
            i += 5;
        } else if (!strcmp(action, "-as") && left >= 1) {
            package.ChangeProcessorName(atoi(argv[++i]));
        } else if (!strcmp(action, "-silent")) {
            package.SetStream(nullptr);
        } else if (!strcmp(action, "-print") && left >= 1) {
            package.Print(atoi(argv[++i]));
        } else if (!strcmp(action, "-messages")) {
            package.PrintAllMessages(std::cerr);
        } else {
            return Usage();
        }
    }
    return 0;
}
