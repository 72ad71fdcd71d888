// The queries on the records beside the network: instances and user names from pragmas, signal
// codes, input hashes and source points.
#include <gtest/gtest.h>

#include "causality/vetch.h"

using namespace vetch;

TEST(Records, InstanceFromPragmas) {
    struct Case {
        WordList pragmas;
        int instance;
    } cases[] = {
        {{"%inst: 12%"}, 12},
        {{"%inst:12%"}, 12},
        {{"%lc: 1 2 3%", "%inst:  4%", "%inst: 5%"}, 4},
        {{"%lc: 1 2 3%"}, 7},
        {{}, 7},
    };
    for (auto &c : cases) EXPECT_EQ(GetInstanceFromPragmaList(c.pragmas, 7), c.instance) << c.pragmas.size();
}

TEST(Records, UserNameFromPragmas) {
    struct Case {
        WordList pragmas;
        bool found;
        const char *name;
    } cases[] = {
        {{"%name: S %"}, true, "S "},
        {{"%lc: 1 1 0%", "%name:Long_Name%"}, true, "Long_Name"},
        {{"%name: %"}, false, ""},
        {{"%lc: 1 1 0%"}, false, ""},
    };
    for (auto &c : cases) {
        std::string name;
        EXPECT_EQ(SignalPragmaListGetUserName(c.pragmas, &name), c.found);
        if (c.found) { EXPECT_EQ(name, c.name); }
    }
}

TEST(Records, SignalCodes) {
    const int expected[3][7] = {{33, 35, 34, 160, 48, 40, -1},
                                {1, 3, 2, 128, 16, 8, 4},
                                {65, 67, 66, 192, 80, 72, -1}};
    for (int kind = 0; kind < 3; kind++)
        for (int direction = 0; direction < 7; direction++)
            EXPECT_EQ(SignalChannelGetCode(kind, direction), expected[kind][direction]) << kind << " " << direction;
    EXPECT_EQ(SignalChannelGetCode(3, 0), -1);
    EXPECT_EQ(SignalChannelGetCode(0, 7), -1);
}

TEST(Records, InputHash) {
    EXPECT_EQ(HashString("A"), 65);
    EXPECT_EQ(HashString("AB"), (65 + 66) % 101);
    EXPECT_EQ(HashString("\xff"), -1);  // characters count as signed bytes
    EXPECT_EQ(HashString(""), 0);
}

TEST(Records, SourcePoints) {
    __SourcePoint point{};
    ASSERT_TRUE(ReadSourcePoint("%lc: 12 5 3%", &point));
    EXPECT_EQ(point.linkback, 1);
    EXPECT_EQ(point.line, 12);
    EXPECT_EQ(point.column, 5);
    EXPECT_EQ(point.instance_index, 3);
    EXPECT_FALSE(ReadSourcePoint("%inst: 0%", &point));
    // the end of an instance is a locator too
    ASSERT_TRUE(ReadSourcePoint("%lc_end: 14 2 0%", &point));
    EXPECT_EQ(point.line, 14);
    EXPECT_EQ(point.column, 2);
    ASSERT_TRUE(LastLocator({"%lc: 1 1 0%", "%sip: 0 0 3 7 0%", "%lc: 9 8 1%"}, &point));
    EXPECT_EQ(point.line, 9);

    int line = 0, column = 0, signal = 0, instance = 0;
    ASSERT_TRUE(GetLineColumnSignalInstanceFromPragma("%sips: 2 0 10 4 1%", &line, &column, &signal, &instance));
    EXPECT_EQ(signal, 2);
    EXPECT_EQ(line, 10);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(instance, 1);
    ASSERT_TRUE(GetLineColumnSignalInstanceFromPragma("%lc: 3 6 0%", &line, &column, &signal, &instance));
    EXPECT_EQ(signal, -1);
    EXPECT_EQ(line, 3);
    EXPECT_FALSE(GetLineColumnSignalInstanceFromPragma("%inst: 0%", &line, &column, &signal, &instance));
}
