#include "fimbo/options.h"

#include <cstring>

#include "brame/lib/lexer.h"
#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "tessil/program.h"
#include "tessil/sform.h"

namespace fimbo {

namespace {

bool Is(const char *word, const char *option) { return word && !std::strcmp(word, option); }

char *Copy(const char *text) {
    std::size_t n = std::strlen(text);
    char *copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

void CommonOptionAnalysis(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        char *word = argv[i];
        if (!word) continue;
        if (tessil::StandardRequest(word)) continue;  // -version, -info and -messages end the run
        if (Is(word, "-stat")) {
            Statistics = 1;
        } else if (Is(word, "-s")) {
            DevNull = 1;
            SilentFlag = 1;
        } else if (Is(word, "-v")) {
            Verbose = 1;
        } else if (Is(word, "-w")) {
            SilenceWarnings();
        } else if (Is(word, "-W")) {
            MinorWarningFlag = 1;
        } else if (Is(word, "-D") || Is(word, "-B")) {
            bool dir = Is(word, "-D");
            if (i + 1 >= argc || !argv[i + 1]) dir ? BadOptionD_Syst() : BadOptionB_Syst();
            (dir ? DirName : BaseName) = Copy(argv[i + 1]);
            argv[i] = argv[i + 1] = nullptr;
            ++i;
            continue;
        } else {
            continue;
        }
        argv[i] = nullptr;
    }
    if (!BaseName) BaseName = DForm("%s_out", "fimbo");
}

void AnalyseFimboOptions(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        char *word = argv[i];
        if (Is(word, "-ctbl")) {
            if (i + 1 >= argc || !argv[i + 1]) BadOptionCtbl_Syst();
            AuxiliaryCodeFileFlag = 1;
            AuxiliaryCodeFileName = Copy(argv[i + 1]);
            argv[i] = argv[i + 1] = nullptr;
            ++i;
        } else if (Is(word, "-noregwire")) {
            InterRegWireFlag = 0;
            argv[i] = nullptr;
        }
    }
}

const char *FindNetlist(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const char *word = argv[i];
        if (!word) continue;
        if (word[0] == '-') UnknownOption_Syst(word);
        return word;
    }
    MissingInputFile_Syst();
}

char *ControlTableName(const char *netlist) {
    const char *slash = std::strrchr(netlist, '/');
    const char *component = slash ? slash + 1 : netlist;
    const char *dot = std::strrchr(component, '.');
    // A dot that starts the component is part of the name, not a suffix.
    std::size_t keep = dot && dot != component ? std::size_t(dot - netlist) : std::strlen(netlist);
    char *name = new char[keep + sizeof ".ctbl"];
    std::memcpy(name, netlist, keep);
    std::memcpy(name + keep, ".ctbl", sizeof ".ctbl");
    return name;
}

}  // namespace fimbo
