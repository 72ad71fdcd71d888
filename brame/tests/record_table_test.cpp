// Pin records by incarnation: made once per incarnation, visited newest first, freed with the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brame/record_table.h"
#include "tessil/test_hooks.h"

using brame::IncarnIndex;
using brame::RecordTable;

namespace {

// Checks the table through a small record type whose constructor and destructor move one shared
// counter, so a record made twice or never freed shows up as a wrong count. Each record carries a
// tag given in order of creation, and the visits are turned into text, so one string comparison
// covers both the order and the identity of the records. Misuse is seen as a rise in the internal
// error count.
int live = 0;

struct Record {
    explicit Record(int tag) : tag(tag) { live++; }
    ~Record() { live--; }
    int tag;
};

// The visits as "index/depth:tag", newest first.
std::string Visits(RecordTable<Record> &table) {
    std::string text;
    table.EachNewestFirst([&](Record &r, IncarnIndex ii) {
        text += std::to_string(ii.Index()) + "/" + std::to_string(ii.Depth()) + ":" + std::to_string(r.tag) + " ";
    });
    return text;
}

TEST(RecordTable, EmptyTableVisitsAndFindsNothing) {
    RecordTable<Record> table;
    EXPECT_EQ(Visits(table), "");
    EXPECT_EQ(table.Find(IncarnIndex()), nullptr);
    EXPECT_EQ(table.Find(IncarnIndex(3, 2)), nullptr);
    EXPECT_EQ(table.Made(), 0);
}

TEST(RecordTable, RecordIsMadeOncePerIncarnation) {
    struct Case {
        int depth;
        std::vector<int> gets;  // indexes asked for, in order (repeats included)
        std::string visits;
    };
    // In the case {1, {0, 1, 0}}, index 0 gets tag 0, index 1 gets tag 1 and the repeat makes
    // nothing, so the visits are "1/1:1 0/1:0 ".
    const Case cases[] = {
        {0, {0}, "0/0:0 "},
        {0, {0, 0, 0}, "0/0:0 "},
        {1, {1}, "1/1:0 "},
        {1, {0, 1, 0}, "1/1:1 0/1:0 "},
        {3, {2, 0, 3, 2, 1}, "1/3:3 3/3:2 0/3:1 2/3:0 "},
        {5, {5, 4, 3, 2, 1, 0}, "0/5:5 1/5:4 2/5:3 3/5:2 4/5:1 5/5:0 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        int before = tessil_test::internal_errors;
        {
            RecordTable<Record> table;
            int made = 0;
            std::vector<Record *> first(c.depth + 1, nullptr);
            for (int i : c.gets) {
                // The maker must run only when the index has no record yet: made++ would otherwise
                // use up a tag on a repeat.
                Record &r = table.Get(IncarnIndex(c.depth, i), [&] { return new Record(made++); });
                if (!first[i]) first[i] = &r;
                EXPECT_EQ(&r, first[i]) << "index " << i << " made twice";
                EXPECT_EQ(table.Find(IncarnIndex(c.depth, i)), &r);
            }
            EXPECT_EQ(table.Made(), made);
            EXPECT_EQ(live, made);
            EXPECT_EQ(Visits(table), c.visits);
            for (int i = 0; i <= c.depth; i++)
                EXPECT_EQ(table.Find(IncarnIndex(c.depth, i)), first[i]) << "index " << i;
            // Looking up an index of another depth answers null and, unlike Get, must not count as
            // an internal error.
            EXPECT_EQ(table.Find(IncarnIndex(c.depth + 1, c.depth + 1)), nullptr);
        }
        EXPECT_EQ(live, 0) << "records not freed with their table";
        EXPECT_EQ(tessil_test::internal_errors, before);
    }
}

TEST(RecordTable, IndexAtAnotherDepthIsAnInternalError) {
    struct Case {
        int depth, index;
    };
    // The first Get fixes the table at depth 2, so these fail by depth (1 and 3) or by index
    // beyond 0 to 2 (5 and -1).
    const Case cases[] = {{1, 1}, {3, 0}, {2, 5}, {2, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.depth));
        RecordTable<Record> table;
        table.Get(IncarnIndex(2, 1), [] { return new Record(7); });
        int before = tessil_test::internal_errors;
        table.Get(IncarnIndex(c.depth, c.index), [] { return new Record(8); });
        EXPECT_EQ(tessil_test::internal_errors, before + 1);
        EXPECT_EQ(tessil_test::last_text, "incarnation index outside the statement's table");
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
