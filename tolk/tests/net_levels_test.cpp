// Connexion sets of a run of nets: which are accepted, and the levels the son instance stands for.
#include <gtest/gtest.h>

#include <vector>

#include "tolk/net_binder.h"
#include "tolk/nets.h"

using namespace tolk;

namespace {

// A run and its connexion sets, which the module tables would own: the test frees them.
struct OwnedRun {
    RunNet *run;
    OwnedRun(const OwnedRun &) = delete;
    ~OwnedRun() {
        for (auto &level : run->sets)
            for (ConnexionSet *set : level.second)
                delete set;
        delete run;
    }
};

// A run whose sets have the given levels, all of depth top (every level at most top).
OwnedRun MakeRun(int top, const std::vector<int> &levels) {
    RunNet *run = new RunNet;
    run->top = top;
    for (int level : levels) {
        ConnexionSet *set = new ConnexionSet;
        set->incarnation = IncarnIndex(level, top);
        set->id = run->set_count++;
        if (level <= top)
            run->sets[level].push_back(set);
        else
            delete set;
    }
    return OwnedRun{run};
}

TEST(NetLevels, CheckRunNetList) {
    struct Case {
        int top;
        std::vector<int> levels;
        int ok, lower, level_zero;
    } cases[] = {
        {1, {0, 1}, 1, 1, 1},
        {1, {1}, 1, 0, 0},
        {2, {0, 1, 2}, 1, 2, 1},
        {2, {2, 1}, 1, 1, 0},
        {2, {0, 0, 2}, 0, 2, 1},  // two sets of level 0
        {2, {0, 1}, 0, 2, 1},     // none of the highest level
        {1, {1, 1}, 0, 0, 0},     // two of the highest level
    };
    for (const Case &c : cases) {
        OwnedRun owned = MakeRun(c.top, c.levels);
        RunNet *run = owned.run;
        EXPECT_EQ(CheckRunNetList(run), c.ok) << c.top << " " << c.levels.size();
        EXPECT_EQ(run->lower, c.lower) << c.top << " " << c.levels.size();
        EXPECT_EQ(run->level_zero, c.level_zero) << c.top << " " << c.levels.size();
    }
}

// The son's level list: the father's whole list for a set of level 0, one moved level for each other
// lower set; the son's local level 1 sits at the run's highest level.
TEST(NetLevels, SonLevelList) {
    struct Case {
        int top;
        std::vector<int> sets;
        int father_first;
        std::vector<int> father_levels;
        int first;
        std::vector<int> levels;
    } cases[] = {
        {1, {1}, 1, {0}, 1, {}},                   // no level-0 set: the son's level-0 nets take no number
        {2, {0, 1, 2}, 2, {0, 4, 5}, 3, {0, 4, 5, 2}},
        {1, {0, 1}, 1, {0}, 1, {0}},
        {3, {3, 2, 1}, 1, {0}, 3, {1, 2}},
    };
    for (const Case &c : cases) {
        Module father_module(const_cast<char *>("F")), son_module(const_cast<char *>("S"));
        ExpansionEntry father, son;
        father.module = &father_module;
        father.first_level = c.father_first;
        father.Net().levels = c.father_levels;
        OwnedRun owned = MakeRun(c.top, c.sets);
        RunNet *run = owned.run;
        ASSERT_EQ(CheckRunNetList(run), 1);
        son.module = &son_module;
        son.father = &father;
        son.run = run;
        son.level = 1;
        ExpandedModule root(0);
        TreatTheNet(&root, &son);
        EXPECT_EQ(son.first_level, c.first) << c.top;
        EXPECT_EQ(son.Net().levels, c.levels) << c.top;
        // Local level 1 and the highest connexion level name the same bound level.
        EXPECT_EQ(GiveFinalLevel(1, &son, -1), c.top + c.father_first - 1);
        for (size_t k = 0; k < c.levels.size(); k++)
            EXPECT_EQ(GiveFinalLevel(0, &son, int(k)), c.levels[k]);
    }
}

}  // namespace
