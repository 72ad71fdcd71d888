/*
 * Reads the command line in passes over one argv. The option passes take out the words they
 * consume by setting their slots to null, and FindNetlist then looks at what is left. It has to
 * run after both of them, because an option still standing before the netlist is reported as
 * unknown. ControlTableName builds on its result, deriving the table's name from the netlist's.
 */
#include "fimbo/options.h"

#include <cstring>

#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "support/lexer.h"
#include "support/producer_files.h"
#include "tessil/program.h"
#include "tessil/sform.h"

namespace fimbo {

using brame::IsOptionWord;

void CommonOptionAnalysis(int argc, char **argv, Settings &settings) {
    int statistics = 0, devNull = 0, verbose = 0, minorWarnings = 0;
    brame::ReadProducerOptions(argc, argv,
                               {statistics, devNull, verbose, minorWarnings, SilenceWarnings, settings.dirName,
                                settings.baseName, "fimbo", BadOptionD_Syst, BadOptionB_Syst});
    settings.statistics = statistics;
    settings.devNull = devNull;
    settings.verbose = verbose;
    settings.minorWarnings = minorWarnings;
}

void AnalyseFimboOptions(int argc, char **argv, Settings &settings) {
    for (int i = 1; i < argc; ++i) {
        char *word = argv[i];
        if (IsOptionWord(word, "-ctbl")) {
            if (i + 1 >= argc || !argv[i + 1]) BadOptionCtbl_Syst();
            settings.controlTableGiven = true;
            settings.controlTable = CopyText(argv[i + 1]);
            // Both slots are cleared, or FindNetlist would take the table's name for the netlist.
            argv[i] = argv[i + 1] = nullptr;
            ++i;
        } else if (IsOptionWord(word, "-noregwire")) {
            settings.interRegWires = false;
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
    // sizeof counts the terminating zero, so the second copy also ends the text. For a/b.ssc keep
    // is 3 and the name a/b.ctbl; for a.d/b the dot lies before the last slash, so nothing is cut
    // and the name is a.d/b.ctbl.
    char *name = new char[keep + sizeof ".ctbl"];
    std::memcpy(name, netlist, keep);
    std::memcpy(name + keep, ".ctbl", sizeof ".ctbl");
    return name;
}

}  // namespace fimbo
