// Prints the program information as a program of the chain would.
//
//   tessil_info_tool [-name NAME] [-formats TEXT] [-lib LABEL]... (-version | -info)...
//
// -name and -formats are given to SetProcessorInformation (before it, the name reads XXX);
// each -lib registers a library label; -version and -info print on standard error.
#include <cstdio>
#include <cstring>

#include "tessil/information.h"

int main(int argc, char **argv) {
    const char *name = nullptr;
    const char *formats = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-name") && i + 1 < argc) {
            name = argv[++i];
            Information::SetProcessorInformation(name, formats);
        } else if (!strcmp(argv[i], "-formats") && i + 1 < argc) {
            formats = argv[++i];
            if (name) Information::SetProcessorInformation(name, formats);
        } else if (!strcmp(argv[i], "-lib") && i + 1 < argc) {
            Information::UseLibrary(argv[++i]);
        } else if (!strcmp(argv[i], "-version")) {
            Information::DisplayVersion();
        } else if (!strcmp(argv[i], "-info")) {
            Information::DisplayInfo();
        } else {
            fprintf(stderr, "usage: %s [-name NAME] [-formats TEXT] [-lib LABEL]... (-version | -info)...\n",
                    argv[0]);
            return 1;
        }
    }
    return 0;
}
