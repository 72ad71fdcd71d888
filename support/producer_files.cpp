/*
 * Takes the option words it knows out of argv and records their effect through settings, then
 * settles the output folder and base name. Each slot it consumes is set to null, so the words
 * still standing are those it did not take. The names are settled only after the whole line is
 * read, so -D and -B may come in either order.
 */
#include "support/producer_files.h"

#include <cstring>

#include "support/lexer.h"
#include "tessil/program.h"
#include "tessil/sform.h"

namespace brame {

bool IsOptionWord(const char *word, const char *option) { return word && !std::strcmp(word, option); }

void ReadProducerOptions(int argc, char **argv, const ProducerSettings &settings) {
    for (int i = 1; i < argc; ++i) {
        char *word = argv[i];
        if (!word) continue;
        if (tessil::StandardRequest(word)) continue;  // -version, -info and -messages end the run
        if (IsOptionWord(word, "-stat")) {
            settings.statistics = 1;
        } else if (IsOptionWord(word, "-s")) {
            settings.devNull = 1;
        } else if (IsOptionWord(word, "-v")) {
            settings.verbose = 1;
        } else if (IsOptionWord(word, "-w")) {
            settings.silenceWarnings();
        } else if (IsOptionWord(word, "-W")) {
            settings.minorWarnings = 1;
        } else if (IsOptionWord(word, "-D") || IsOptionWord(word, "-B")) {
            bool folder = IsOptionWord(word, "-D");
            // A slot already null counts as a missing value too; returning here leaves the default
            // base name unset.
            if (i + 1 >= argc || !argv[i + 1]) {
                folder ? settings.missingDirName() : settings.missingBaseName();
                return;
            }
            (folder ? settings.dirName : settings.baseName) = CopyText(argv[i + 1]);
            // The value is consumed with its option, so "-B -s" names the base "-s" and leaves
            // devNull alone.
            argv[i] = argv[i + 1] = nullptr;
            ++i;
            continue;
        } else {
            continue;
        }
        argv[i] = nullptr;
    }
    // Must come before base is built below, since a std::string cannot be made from null; a
    // processor "abc" gives "abc_out".
    if (!settings.baseName) settings.baseName = DForm("%s_out", settings.processor);
    std::string dir = settings.dirName ? settings.dirName : ".", base = settings.baseName;
    if (!PlaceBaseName(dir, base)) {
        settings.missingBaseName();
        return;
    }
    // When base comes back unchanged, a null dirName stays null rather than becoming ".".
    if (base != settings.baseName) {
        settings.dirName = CopyText(dir.c_str());
        settings.baseName = CopyText(base.c_str());
    }
}

}  // namespace brame
