// The queries on the records beside the network: instances and user names from pragmas, signal
// codes, input hashes and source points.
#include <gtest/gtest.h>

#include "causality/tests/network_fixture.h"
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

// Rows are kinds and columns are directions. In the first six columns kind 0 is the kind 1 code
// plus 32 and kind 2 is that code plus 64, as in 3, 35 and 67. Direction 6 has a code for kind 1
// alone.
TEST(Records, SignalCodes) {
    const int expected[3][7] = {{33, 35, 34, 160, 48, 40, -1},
                                {1, 3, 2, 128, 16, 8, 4},
                                {65, 67, 66, 192, 80, 72, -1}};
    for (int kind = 0; kind < 3; kind++)
        for (int direction = 0; direction < 7; direction++)
            EXPECT_EQ(SignalChannelGetCode(kind, direction), expected[kind][direction]) << kind << " " << direction;
    // An index one past the end gives the same -1 as a pair without a code, so the result doesn't
    // tell the two apart.
    EXPECT_EQ(SignalChannelGetCode(3, 0), -1);
    EXPECT_EQ(SignalChannelGetCode(0, 7), -1);
}

// 65 + 66 is 131, which leaves 30 modulo 101. A negative sum stays negative, so a hash can be
// below zero.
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
    // The numbers are read as signal, one that is not returned, line, column and instance.
    ASSERT_TRUE(GetLineColumnSignalInstanceFromPragma("%sips: 2 0 10 4 1%", &line, &column, &signal, &instance));
    EXPECT_EQ(signal, 2);
    EXPECT_EQ(line, 10);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(instance, 1);
    // A plain locator has no signal. The variables still hold the results of the call before, so
    // -1 shows that the signal is written and not just left at 2.
    ASSERT_TRUE(GetLineColumnSignalInstanceFromPragma("%lc: 3 6 0%", &line, &column, &signal, &instance));
    EXPECT_EQ(signal, -1);
    EXPECT_EQ(line, 3);
    EXPECT_FALSE(GetLineColumnSignalInstanceFromPragma("%inst: 0%", &line, &column, &signal, &instance));
}

// A vertex's record is its own: a vertex of another network in the same place has none, and a
// vertex deleted takes its record along and leaves no link to it in the others.
namespace {
class RecordTableTest : public vetch_test::NetworkTest {};
}  // namespace

TEST_F(RecordTableTest, RecordsBelongToTheirVertex) {
    Build({"a <", "b = a"});
    auto record = [](int kind) {
        auto info = std::make_unique<ScInfo>();
        info->kind = kind;
        return info;
    };
    ScNetworkSetScInfoOfVertex(V("a"), record(InputNet), scNetwork);
    ScNetworkSetScInfoOfVertex(V("b"), record(Wire), scNetwork);
    ASSERT_NE(ScNetworkGetScInfoOfVertex(V("a"), scNetwork), nullptr);
    EXPECT_EQ(ScNetworkGetScInfoOfVertex(V("a"), scNetwork)->kind, InputNet);
    // Every vertex with a record, the clock too: each vertex of a copy meets a place in use.
    Vzz_Vertex clock = ScNetworkGetClock(scNetwork);
    ScNetworkSetScInfoOfVertex(clock, record(Wire), scNetwork);
    Vzz_Network copy = Vzz_NetworkCreateFromNetwork(scNetwork->network);
    const Vzz_ListStruct *twins = Vzz_NetworkGetConstVertexList(copy);
    EXPECT_GE(Vzz_ListGetSize(twins), 3);
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(twins); cell; cell = Vzz_CellGetNext(cell))
        EXPECT_EQ(ScNetworkGetScInfoOfVertex(static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell)), scNetwork), nullptr);
    Vzz_VzzDelete(copy);
    // The clock's record goes here so that the count at the end covers a, b and x alone.
    scNetwork->vtxToScInfoTable.Erase(clock);

    Vzz_Vertex extra = V("x");
    Vzz_VertexDeclareAsInput(extra);
    ScNetworkSetScInfoOfVertex(extra, record(IftInput), scNetwork);
    // The link is a plain vertex handle, so deleting x would leave it dangling until the forget
    // step below clears it.
    ScNetworkGetScInfoOfVertex(V("b"), scNetwork)->partner = extra;
    Vzz_VertexDelete(extra);
    ScNetworkForgetFreedVertices(scNetwork);
    EXPECT_EQ(ScNetworkGetScInfoOfVertex(V("b"), scNetwork)->partner, nullptr);
    // The new x may be given the storage of the freed one, so a stale table entry could show up
    // here as its record.
    Vzz_Vertex again = V("x");
    EXPECT_EQ(ScNetworkGetScInfoOfVertex(again, scNetwork), nullptr) << "a new vertex of the same name";
    int records = 0;
    scNetwork->vtxToScInfoTable.ForEach([&records](ScInfo *) { ++records; });
    EXPECT_EQ(records, 2);
}
