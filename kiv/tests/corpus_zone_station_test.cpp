// zone_station: seven instances on three levels, sensors and execs, through its -simul C.
#include <gtest/gtest.h>

#include <algorithm>

#include "kiv/simulation_library.h"
#include "kiv/tests/corpus_helpers.h"

namespace {

// Runs the zone_station program's generated module through the library's accessors and checks its
// tables and one event. The fixture selects the module and runs it once with no input given, so a
// test that calls __ModuleRun itself is looking at the second reaction. The tests then compare the
// listing, the instance tree and the values left by the event.
class ZoneStation : public ::testing::Test {
protected:
    void SetUp() override {
        UseGeneratedModule();
        ASSERT_EQ(__ModuleRun(), 1);
    }
};

TEST_F(ZoneStation, ListsEqualTheSource) { EXPECT_EQ(ModuleListing(), ExpectedListing(KIV_CORPUS_EXPECTED)); }

TEST_F(ZoneStation, InstancesAndFathers) {
    EXPECT_EQ(__RootInstanceIndex(), 0);
    // Starts at 1 because the root is checked apart; a father index below i means that climbing
    // from father to father ends at 0.
    for (int i = 1; i < __NumberOfInstances; ++i) {
        const int father = __InstanceFatherInstanceIndex(i);
        ASSERT_GE(father, 0);
        ASSERT_LT(father, i);
        EXPECT_EQ(std::string(__InstancePath(i)).rfind(__InstancePath(father), 0), 0u) << i;
        EXPECT_EQ(__SourcePointInstanceIndex(__PInstanceInstancePoint(i)), father) << i;
        EXPECT_STREQ(__SourcePointFileName(__PInstanceSourcePoint(i)), "zone_station.zmbl");
    }
}

TEST_F(ZoneStation, OneLeafAlarmCountsOnce) {
    GiveInput("TICK");
    GiveInput("LEVEL_A", "12");
    GiveInput("LEVEL_B", "0");
    GiveInput("LEVEL_C", "1");
    GiveInput("LEVEL_D", "2");
    ASSERT_EQ(__ModuleRun(), 1);
    EXPECT_EQ(__ModuleRunTimeErrorCode(), 0) << __ModuleErrorInfo();
    const std::vector<std::string> emitted = EmittedNames();
    for (const char *name : {"TOTAL", "ALARMS"})
        EXPECT_NE(std::find(emitted.begin(), emitted.end(), name), emitted.end()) << name;
    EXPECT_EQ(SignalValue("ALARMS"), "1");
    // 12 + 0 + 1 + 2 = 15, the sum of the four levels given.
    EXPECT_EQ(SignalValue("TOTAL"), "15");
    int started = 0;
    for (int e = 0; e < __NumberOfExecs; ++e) started += __IsStartedExec(e);
    EXPECT_EQ(started, 1);
}

}  // namespace
