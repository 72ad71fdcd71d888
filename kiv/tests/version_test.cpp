// The runtime's identity and the releases of the simulation interface it accepts.
#include <gtest/gtest.h>

#include <string>

#include "kiv/version.h"

namespace {

// Pins the texts by which the runtime identifies itself and the interface release it accepts. The
// display functions write to stderr, so their output is captured and compared, for the long form
// with what InfoToString builds.
TEST(Version, AcceptedReleases) {
    // Letter case is ignored, but the whole text must match: a trailing blank is enough to refuse
    // it. Null is refused too.
    const struct {
        const char *version;
        int accepted;
    } cases[] = {
        {"Simulation interface release 5", 1}, {"SIMULATION INTERFACE RELEASE 5", 1},
        {"simulation interface release 5", 1}, {"Simulation interface release 4", 0},
        {"Simulation interface release 5 ", 0}, {"", 0}, {nullptr, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(CanSimulateVersion(c.version), c.accepted) << (c.version ? c.version : "null");
    EXPECT_STREQ(GetAcceptedVersionList(), "Simulation interface release 5");
    EXPECT_STREQ(KivLibInfo(), "kiv (q49)");
}

TEST(Version, VersionIsOneLine) {
    // Capture has to start before the call, or the text goes to the real stderr.
    testing::internal::CaptureStderr();
    DisplayVersion();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "--- kiv: Zembril version r7_03\n");
}

TEST(Version, InfoFollowsTheHeaderOnItsLine) {
    char buffer[KIV_INFO_SIZE];
    const std::string info = InfoToString(buffer);
    const std::string first = "version r7_03 for Zembril Simulation interface release 5\n"
                              "         released: 26Oct2000\n"
                              "         rcs name: q49\n"
                              "      compiled on: ";
    // Only the part up to "compiled on: " is compared exactly; for the build details after it,
    // just the labels are looked for.
    EXPECT_EQ(info.substr(0, first.size()), first);
    for (const char *label : {"\n             with: ", "\n             date: ", "\n               by: "})
        EXPECT_NE(info.find(label), std::string::npos) << label;
    EXPECT_EQ(info.back(), '\n');
    testing::internal::CaptureStderr();
    DisplayInfo();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "--- kiv: " + info);
}

}  // namespace
