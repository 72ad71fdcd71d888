// brame's options: one word each, taken in command-line order.
#include <cstring>

#include "brame/messages.h"
#include "brame/settings.h"
#include "support/command_line.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/program.h"

// Returns the index of the next argument to read, so an option that takes a word moves on by two.
// The first character of the argument is skipped untested, and the names below are compared
// without it.
int AnalyzeOption(char **argv, int index) {
    const char *name = argv[index] + 1;
    struct Flag {
        const char *name;
        int *flag;
        int value;
    };
    static const Flag flags[] = {
        {"s", &SilentFlag, 1},      {"stat", &StatisticsFlag, 1}, {"trace", &TraceFlag, 1},
        {"parano", &ParanoidFlag, 1}, {"verify", &VerifyFlag, 1},   {"acc", &AccFlag, 1},
        {"cbuf", &CbufFlag, 1},
    };
    for (const Flag &f : flags) {
        if (std::strcmp(name, f.name) == 0) {
            *f.flag = f.value;
            return index + 1;
        }
    }
    // Each of these two clears the other's flag, so the later one wins: sc6 followed by sc8 leaves
    // Sc6Flag 0 and Sc8Flag 1.
    if (std::strcmp(name, "sc6") == 0) {
        Sc6Flag = 1;
        Sc8Flag = 0;
    } else if (std::strcmp(name, "sc8") == 0) {
        Sc6Flag = 0;
        Sc8Flag = 1;
    } else if (std::strcmp(name, "main") == 0) {
        // The module name is not used; a missing one is simply absent.
        return argv[index + 1] ? index + 2 : index + 1;
    } else if (!std::strcmp(name, "v") || !std::strcmp(name, "w") || !std::strcmp(name, "W")) {
    } else if (tessil::StandardRequest(argv[index])) {
    } else if (*name == 0) {
        TheInputFileList.Append(name);
    } else {
        UnkownOption_Syst(name);
    }
    // v, w and W arrive here with nothing changed: they are accepted and ignored.
    return index + 1;
}
