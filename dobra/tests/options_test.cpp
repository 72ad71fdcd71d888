// The command line made into the value main hands along: the mode from the program's name and the
// mode options (the last one wins), and the switches each option sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/action.h"
#include "dobra/options.h"

namespace {

dobra::Options Analyse(std::vector<std::string> words) {
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    const int saved[] = {FalseActionFlag, ChangeDagActionFlag, IgnoreUninitializedResetFlag};
    dobra::Options options = dobra::AnalyseDobraOptions(int(argv.size()), argv.data());
    FalseActionFlag = saved[0];
    ChangeDagActionFlag = saved[1];
    IgnoreUninitializedResetFlag = saved[2];
    return options;
}

TEST(Options, ModeFromTheNameAndTheLastModeOption) {
    using dobra::Mode;
    const struct {
        std::vector<std::string> words;
        Mode mode;
        bool onlyTables;
        const char *processor;
    } cases[] = {
        {{"dobra"}, Mode::Oc, false, "dobra"},
        {{"/x/bin/sscdebug"}, Mode::Ssc, false, "sodra"},
        {{"lcdebug"}, Mode::Lc, true, "lodra"},               // lc mode only dumps tables
        {{"ocdebug", "-ssc"}, Mode::Ssc, false, "sodra"},     // an option overrides the name
        {{"sscdebug", "-lc", "-oc"}, Mode::Oc, false, "dobra"},  // the last one wins
        {{"dobra", "-B", "-ssc", "f.oc"}, Mode::Oc, false, "dobra"},  // the value of -B is no option
    };
    for (const auto &c : cases) {
        const dobra::Options o = Analyse(c.words);
        EXPECT_EQ(o.mode, c.mode) << c.words.back();
        EXPECT_EQ(o.onlyTables, c.onlyTables) << c.words.back();
        EXPECT_STREQ(o.ProcessorName(), c.processor) << c.words.back();
    }
}

TEST(Options, EachOptionSetsItsSwitches) {
    const dobra::Options none = Analyse({"dobra", "file.oc"});
    EXPECT_FALSE(none.latex || none.names || none.variableNames || none.halts || none.emitted || none.started ||
                 none.onlyTables || none.cascade || none.simul);
    const dobra::Options all = Analyse({"dobra", "-latex", "-names", "-var_names", "-halts", "-emitted", "-tasks",
                                        "-tables", "-cascade", "-simul", "-unknown"});
    EXPECT_TRUE(all.latex && all.names && all.variableNames && all.halts && all.emitted && all.onlyTables &&
                all.cascade && all.simul);
    // -tasks lists every task list of a leaf.
    EXPECT_TRUE(all.started && all.killed && all.suspended && all.activated);
}

}  // namespace
