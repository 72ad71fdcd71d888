// The binder's number maps: a local number outside its map is an input error, never a read past it.
#include <gtest/gtest.h>

#include <vector>

#include "tolk/binder.h"
#include "tolk/messages.h"
#include "tolk/run.h"

using namespace tolk;

namespace {

TEST(BinderMaps, IndexThroughMap) {
    Module m(const_cast<char *>("M"));
    NumberMap<Index> map;
    map.assign(2, Index());
    map[0] = Index(7, Index::Integer);
    error.SetStream(nullptr);
    struct Case {
        Index local;
        Index expected;
        int errors;
    } cases[] = {
        {Index(0, Index::Integer), Index(7, Index::Integer), 0},
        {Index(1, Index::Integer), Index(), 0},
        {Index(3, Index::Predefined), Index(3, Index::Predefined), 0},  // predefined objects are their own
        {Index(), Index(), 0},
        {Index(2, Index::Integer), Index(), 1},  // one past the map
        {Index(9, Index::Integer), Index(), 1},
    };
    for (const Case &c : cases) {
        int before = NumberOfErrors;
        Index bound = GiveFinalIndex(c.local, map, &m, "signal");
        EXPECT_EQ(bound.Type(), c.expected.Type()) << c.local.Value();
        EXPECT_EQ(bound.Value(), c.expected.Value()) << c.local.Value();
        EXPECT_EQ(NumberOfErrors - before, c.errors) << c.local.Value();
    }
}

TEST(BinderMaps, NumberThroughMap) {
    Module m(const_cast<char *>("M"));
    NumberMap<int> map;
    map.assign(2, 4);
    map[1] = -2;
    error.SetStream(nullptr);
    struct Case {
        int local, expected, errors;
    } cases[] = {{0, 4, 0}, {1, -2, 0}, {2, -1, 1}, {-1, -1, 1}};
    for (const Case &c : cases) {
        int before = NumberOfErrors;
        EXPECT_EQ(GiveFinalNumber(c.local, map, &m, "variable"), c.expected) << c.local;
        EXPECT_EQ(NumberOfErrors - before, c.errors) << c.local;
    }
}

// A map is refilled whole by each assign, whether it shrinks, keeps its room or grows past it.
TEST(BinderMaps, AssignRefillsTheMap) {
    NumberMap<int> map;
    EXPECT_TRUE(map.empty());
    struct Step {
        int size, value;
    } steps[] = {{3, 5}, {1, -1}, {3, 8}, {6, 2}, {0, 9}, {4, 7}};
    for (const Step &s : steps) {
        map.assign(s.size, s.value);
        ASSERT_EQ(map.size(), size_t(s.size));
        for (int i = 0; i < s.size; i++)
            EXPECT_EQ(map[i], s.value) << s.size << " " << i;
        for (int v : std::vector<int>(map.begin(), map.end()))
            EXPECT_EQ(v, s.value);
        // The entries are the map's own: writing one leaves the others.
        if (s.size > 1) {
            map[0] = 100;
            EXPECT_EQ(map[1], s.value);
        }
    }
}

// An instance's path names each step by the local name of the Run that made it, or else by its module.
TEST(BinderMaps, InstancePath) {
    Module top(const_cast<char *>("main")), middle(const_cast<char *>("mid")), leaf(const_cast<char *>("leaf"));
    RunStat named, plain;
    named.local_name = const_cast<char *>("left");
    ExpansionEntry root, a, b, c, d;
    root.module = &top;
    a.module = &middle;
    a.father = &root;
    a.run = &named;
    b.module = &leaf;
    b.father = &a;
    b.run = &plain;  // a Run without a local name
    c.module = &leaf;
    c.father = &b;  // no Run: as a son of a net's father would be
    d.module = &middle;
    d.father = &root;
    d.run = &plain;
    struct Case {
        const ExpansionEntry *instance;
        const char *path;
    } cases[] = {{&root, "/main"}, {&a, "/main/left"}, {&b, "/main/left/leaf"}, {&c, "/main/left/leaf/leaf"},
                 {&d, "/main/mid"}};
    for (const Case &k : cases)
        EXPECT_EQ(k.instance->Path(), k.path);
}

// An instance without declarations reads empty maps that no other instance can fill: its first map of
// some entries gives it maps of its own.
TEST(BinderMaps, DeclarationMapsAreOwnOnceFilled) {
    ExpansionEntry a, b;
    a.renum.Declared(0).types.assign(0, Index());
    a.renum.Declared(0).execs.assign(0, -1);
    EXPECT_EQ(a.renum.declared, &NoDeclarations);
    EXPECT_EQ(a.renum.declared->types.size(), 0u);
    b.renum.Declared(2).types.assign(2, Index(5, Index::Integer));
    ASSERT_NE(b.renum.declared, &NoDeclarations);
    EXPECT_EQ(b.renum.declared->types.size(), 2u);
    EXPECT_EQ(b.renum.declared->types[1], Index(5, Index::Integer));
    // The shared maps stay empty, and a's own maps, once made, are apart from b's.
    EXPECT_EQ(NoDeclarations.types.size(), 0u);
    EXPECT_EQ(a.renum.declared->types.size(), 0u);
    a.renum.Declared(1).execs.assign(1, 4);
    ASSERT_NE(a.renum.declared, b.renum.declared);
    EXPECT_EQ(a.renum.declared->execs[0], 4);
    EXPECT_EQ(b.renum.declared->execs.size(), 0u);
    EXPECT_EQ(NoDeclarations.execs.size(), 0u);
    // A later map of none keeps what the instance has.
    b.renum.Declared(0).functions.assign(0, Index());
    EXPECT_EQ(b.renum.declared->types.size(), 2u);
}

}  // namespace
