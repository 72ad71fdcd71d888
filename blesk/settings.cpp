/*
 * Fills Settings from the command line in two passes over the same argv. The common reader goes
 * first and nulls what it consumes; the loop here skips those holes and nulls what it recognises
 * in turn. Arguments neither pass knows stay in argv for the caller.
 */
#include "blesk/settings.h"

#include <cstring>

#include "blesk/messages.h"
#include "blesk/names.h"
#include "support/producer_files.h"
#include "tessil/information.h"
#include "tessil/program.h"

namespace blesk {

namespace {

bool Is(const char *argument, const char *option) { return argument && !std::strcmp(argument, option); }

// A heap copy kept for the run.
const char *Copy(const char *text) { return Form("%s", text); }

}  // namespace

void OptionAnalysis(int argc, char **argv, Settings &settings) {
    int statistics = 0, devNull = 0, verbose = 0, minorWarnings = 0;
    brame::ReadProducerOptions(argc, argv,
                               {statistics, devNull, verbose, minorWarnings,
                                [] { blifWarning.SetStream(nullptr); }, settings.dirName, settings.baseName,
                                Information::ProcessorName(), BadOptionD_Syst, BadOptionB_Syst});
    settings.statistics = statistics;
    settings.devNull = devNull;
    settings.verbose = verbose;
    settings.minorWarnings = minorWarnings;
    for (int i = 1; i < argc; ++i) {
        char *a = argv[i];
        if (!a) continue;
        // Options act in the order given, so the last one to set the script wins: "-speed -soft"
        // ends with Area, "-soft -speed" with Speed, and soft stays true in both.
        if (Is(a, "-K")) settings.k = true;
        else if (Is(a, "-hierarchy")) settings.hierarchy = true;
        else if (Is(a, "-makefile")) settings.makefile = true;
        else if (Is(a, "-soft")) settings.soft = true, settings.script = OptimiserScript::Area;
        else if (Is(a, "-area")) settings.script = OptimiserScript::Area;
        else if (Is(a, "-speed")) settings.script = OptimiserScript::Speed;
        else if (Is(a, "-h_speed")) settings.script = OptimiserScript::HierarchicalSpeed;
        else if (Is(a, "-script")) {
            // The common pass may have taken the next argument already (-script -v).
            if (i + 1 >= argc || !argv[i + 1]) BadOptionScript();
            // The option is nulled here and i moves on to the script's name, which the assignment
            // at the end of the loop then nulls.
            settings.script = OptimiserScript::User;
            settings.userScript = Copy(argv[i + 1]);
            argv[i++] = nullptr;
        } else {
            continue;
        }
        argv[i] = nullptr;
    }
}

}  // namespace blesk
